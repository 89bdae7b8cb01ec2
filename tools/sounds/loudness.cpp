#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace snd {

Loudness measureLoudness(const float* samples, std::size_t count, int rate) {
    Loudness out;
    const unsigned mode = EBUR128_MODE_M | EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK;
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> st(ebur128_init(1, static_cast<unsigned long>(rate), mode),
                                                                [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!st || ebur128_set_channel(st.get(), 0, EBUR128_DUAL_MONO) != EBUR128_SUCCESS) return out;
    // Fed in 5 ms steps, looking at the last 400 ms after each, so a short cue's loudest window is
    // found wherever it lies.
    const std::size_t step = static_cast<std::size_t>(rate / 200);
    const std::size_t padded = count + static_cast<std::size_t>(rate / 2);
    std::vector<float> chunk(step);
    for (std::size_t at = 0; at < padded; at += step) {
        const std::size_t n = std::min(step, padded - at);
        for (std::size_t i = 0; i < n; ++i) chunk[i] = at + i < count ? samples[at + i] : 0.0f;
        if (ebur128_add_frames_float(st.get(), chunk.data(), n) != EBUR128_SUCCESS) return out;
        double m = 0.0;
        if (ebur128_loudness_momentary(st.get(), &m) == EBUR128_SUCCESS)
            out.momentaryMax = std::max(out.momentaryMax, m);
    }
    double tp = 0.0;
    if (ebur128_true_peak(st.get(), 0, &tp) != EBUR128_SUCCESS) return out;
    out.truePeakDb = tp > 0.0 ? 20.0 * std::log10(tp) : -HUGE_VAL;
    // Integrated loudness over the file alone, without the padding's silence (gating ignores it
    // anyway, but the measure should not depend on that).
    double i = 0.0;
    if (ebur128_loudness_global(st.get(), &i) != EBUR128_SUCCESS) return out;
    out.integrated = i;
    out.ok = true;
    return out;
}

}  // namespace snd
