#pragma once
// With KAVREK_STARTUP_TRACE=1 the program tells on stderr how long its start took: milliseconds
// from the start of the process (as the kernel counts it, so loading the libraries is included)
// to each phase and to the first painted frame, and the peak memory when it ends. Without the
// variable every call costs a flag test.
namespace startupTrace {

bool on();
// "startup: <phase> <ms> ms", counted from the start of the process.
void mark(const char* phase);
// The first painted frame, told once, with the processor time the calling thread took so far.
void firstFrame();
// "startup: peak memory <kB> kB" (VmHWM), when the program ends.
void peakMemory();
// Milliseconds since the process started; the kernel counts its start in ticks of 10 ms and
// rounds down, so this may be up to 10 ms long.
double sinceProcessStart();

}  // namespace startupTrace
