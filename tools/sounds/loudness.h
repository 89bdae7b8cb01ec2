#pragma once
// Loudness and true peak of a mono buffer, measured with libebur128 (EBU R 128 / ITU-R BS.1770),
// the mono channel counted on both speakers.
#include <cmath>
#include <cstddef>

namespace snd {

struct Loudness {
    double momentaryMax = -HUGE_VAL;  // LUFS, loudest 400 ms window, the file padded with 0.5 s of silence
    double integrated = -HUGE_VAL;    // LUFS, gated, over the whole file
    double truePeakDb = -HUGE_VAL;    // dBTP
    bool ok = false;                  // false: the library refused (out of memory, bad rate)
};

Loudness measureLoudness(const float* samples, std::size_t count, int rate);

}  // namespace snd
