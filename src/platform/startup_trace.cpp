#include "platform/startup_trace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace startupTrace {
namespace {

bool fromEnvironment() {
    const char* v = std::getenv("KAVREK_STARTUP_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
}

// The process's start in seconds since boot: field 22 of /proc/self/stat, in clock ticks.
double processStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in field 2 may hold spaces; the fields after it start past its ')'.
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) return std::strtod(field.c_str(), nullptr) / double(sysconf(_SC_CLK_TCK));
    return -1;
}

double bootSeconds() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct State {
    bool on = fromEnvironment();
    double start = on ? processStartSeconds() : -1;
    bool framed = false;
};

State& state() {
    static State s;
    return s;
}

// Read before main: the first mark then sees what loading the program and its libraries took.
[[maybe_unused]] const bool kEarly = state().on;

}  // namespace

bool on() { return state().on; }

double sinceProcessStart() {
    const State& s = state();
    return s.start < 0 ? 0 : (bootSeconds() - s.start) * 1000.0;
}

void mark(const char* phase) {
    if (!on()) return;
    std::fprintf(stderr, "startup: %s %.1f ms\n", phase, sinceProcessStart());
}

void firstFrame() {
    State& s = state();
    if (!s.on || s.framed) return;
    s.framed = true;
    // The work of the window's own thread besides: on a busy machine the wall time says little.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "startup: first frame %.1f ms (window thread %.1f ms of work)\n", sinceProcessStart(),
                 double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6);
}

void peakMemory() {
    if (!on()) return;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::fprintf(stderr, "startup: peak memory %ld kB\n", std::strtol(line.c_str() + 6, nullptr, 10));
            return;
        }
    }
}

}  // namespace startupTrace
