#pragma once
// The sound output's last stage: a peak limiter on the mixed stream, so sounds that start together
// never sum past the ceiling and clip. It looks ahead a little over a millisecond (the stream is
// delayed by as much) and eases the gain down to meet each peak; the gain recovers over about a
// tenth of a second. Below the ceiling the stream passes untouched.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

class SoundLimiter {
public:
    // ceiling: the highest sample it lets through (full scale 1.0); lookahead in samples.
    explicit SoundLimiter(int rate, double ceiling = 0.891, std::size_t lookahead = 64)
        : ceiling_(static_cast<float>(ceiling)),
          look_(std::max<std::size_t>(1, lookahead)),
          delay_(look_ + 1, 0.0f),
          need_(look_ + 1, 1.0f),
          release_(1.0f - static_cast<float>(std::exp(-1.0 / (0.1 * rate)))) {}

    // Limits `n` mono samples in place.
    void process(float* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            // The newest sample enters the window; the oldest leaves it as output.
            const float in = s[i];
            const float a = std::fabs(in);
            delay_[at_] = in;
            if (need_[at_] < 1.0f) --over_;  // the sample that was output last leaves the window
            need_[at_] = a > ceiling_ ? ceiling_ / a : 1.0f;
            if (need_[at_] < 1.0f) ++over_;
            // The gain each sample in the window allows now, its need reached by a straight ramp
            // over the samples still between it and the output.
            float allowed = 1.0f;
            for (std::size_t k = 0; over_ > 0 && k <= look_; ++k) {
                const std::size_t idx = (at_ + look_ + 1 - k) % (look_ + 1);  // k samples older than the newest
                const float r = need_[idx];
                if (r >= 1.0f) continue;
                const float distance = static_cast<float>(look_ - k);  // samples until it is output
                allowed = std::min(allowed, r + (1.0f - r) * distance / static_cast<float>(look_));
            }
            gain_ = std::min(allowed, gain_ + (1.0f - gain_) * release_);
            at_ = (at_ + 1) % (look_ + 1);
            s[i] = delay_[at_] * gain_;  // the oldest sample, `look_` behind the newest
        }
    }

    float gain() const { return gain_; }

private:
    float ceiling_;
    std::size_t look_;
    std::vector<float> delay_, need_;
    float release_;
    float gain_ = 1.0f;
    std::size_t at_ = 0;
    std::size_t over_ = 0;  // samples in the window above the ceiling
};
