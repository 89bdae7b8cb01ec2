/*
 * Implements the synthesiser's pieces on mono float buffers at kRate: polyBLEP corrections for the
 * saw and square oscillators, RBJ biquad coefficients, envelope shapes, generators that return
 * whole buffers, in-place editing passes and a 16-bit WAV writer. Most generators go through
 * render(), whose per-sample lambda captures oscillators and filters by reference so their phase
 * and filter history carry from one sample to the next. Noise comes only from Rng objects seeded
 * by the caller, so equal arguments give equal buffers. Several edits (mixInto, echo, room)
 * lengthen the buffer, while trimTail and trimHead shorten it.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace snd {

namespace {

// polyBLEP residual: smooths the step of a naive waveform over one sample on each side.
double blep(double t, double dt) {
    // A zero or negative increment leaves the naive waveform uncorrected and avoids dividing by
    // zero.
    if (dt <= 0.0) return 0.0;
    // Just after the wrap, t is scaled to 0..1 and the residual 2t - t*t - 1 runs from -1 to 0; at
    // t = 0.5*dt it is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap, t is mapped to -1..0 and the residual (t+1)^2 rises from 0 to 1 at
    // phase 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// The naive saw drops from +1 to -1 at the wrap; at phase 0 it gives -1 - (-1) = 0, the middle of
// the step.
double sawBlep(double phase, double inc) { return 2.0 * phase - 1.0 - blep(phase, inc); }

// The rising step at phase 0 gets +blep; the falling step at duty is moved to phase 0 via p2 and
// gets -blep. With duty 0.5 at phase 0.5, p2 wraps to 0 and v = -1 - (-1) = 0.
double squareBlep(double phase, double inc, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += blep(phase, inc);
    double p2 = phase + 1.0 - duty;
    p2 -= std::floor(p2);
    v -= blep(p2, inc);
    return v;
}

void Biquad::set(Kind k, double hz, double q, double gainDb) {
    // The upper clamp (21600 Hz) keeps w below pi; the q floor bounds alpha = sin(w)/(2q).
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    q = std::max(q, 0.05);
    const double w = kTwoPi * hz / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (k) {
        case Kind::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Kind::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Kind::BandPass:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Kind::Peak: {
            // A is the square root of the linear gain, shared between numerator and denominator so
            // the response at hz reaches gainDb; +6 dB gives A of about 1.41.
            const double A = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * A;
            b1 = -2 * cw;
            b2 = 1 - alpha * A;
            a0 = 1 + alpha / A;
            a1 = -2 * cw;
            a2 = 1 - alpha / A;
            break;
        }
    }
    // Dividing by a0 lets operator() run the difference equation with a0 = 1.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double adsr(double t, double a, double d, double s, double r, double hold) {
    if (t < 0) return 0.0;
    double level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0 - (1.0 - s) * (t - a) / d;
    else
        level = s;
    // Once t passes hold, the release starts from the level the envelope had at hold, even
    // mid-attack: with a = 0.04 and hold = 0.02 it falls linearly from 0.5 to zero over r.
    if (t > hold) {
        // Release from the level reached at `hold`.
        double atHold = hold < a ? hold / a : (hold < a + d ? 1.0 - (1.0 - s) * (hold - a) / d : s);
        double x = (t - hold) / r;
        level = x >= 1.0 ? 0.0 : atHold * (1.0 - x);
    }
    return level;
}

double perc(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    // At t = attack + tau the level is about 0.37.
    return std::exp(-(t - attack) / tau);
}

double smoothStep(double t, double start, double len) {
    if (t <= start) return 0.0;
    if (t >= start + len) return 1.0;
    // Halfway, at start + len/2, this gives 0.5.
    return 0.5 - 0.5 * std::cos(kPi * (t - start) / len);
}

Buffer silence(double sec) { return Buffer(static_cast<std::size_t>(samplesFor(sec)), 0.0f); }

Buffer bell(double hz, double sec, double ratio, double index, double tau) {
    // Sidebands that matter reach about (index + 2) modulator steps above the carrier.
    index = std::clamp((kRate * 0.45 - hz) / (hz * ratio) - 2.0, 0.0, index);
    SineOsc mod;
    Phase car;
    return render(sec, [&](double t) {
        double env = perc(t, 0.002, tau);
        // The modulation depth decays twice as fast as the amplitude, so the tone starts bright
        // and settles towards the carrier.
        double m = mod(hz * ratio) * index * perc(t, 0.001, tau * 0.5);
        double p = car.step(hz);
        return env * std::sin(kTwoPi * p + m);
    });
}

Buffer pluck(double hz, double sec, std::uint64_t seed, double damping) {
    Rng rng(seed);
    // The loop length is a whole number of samples, so pitch is rounded: 440 Hz gives 109 samples,
    // about 440.37 Hz.
    const int n = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<double> line(static_cast<std::size_t>(n));
    // A soft excitation: low-passed noise, so the attack is a pluck and not a click.
    OnePole lp(std::min(hz * 8.0, kRate * 0.4));
    // The warm-up lets the one-pole settle first, so the excitation does not begin with the
    // filter's ramp up from zero.
    for (int warm = 0; warm < 64; ++warm) lp(rng.bi());
    for (auto& v : line) v = 3.0 * lp(rng.bi());
    Buffer b(static_cast<std::size_t>(samplesFor(sec)));
    std::size_t pos = 0;
    for (auto& out : b) {
        std::size_t next = (pos + 1) % line.size();
        double v = line[pos];
        // Averaging neighbours is a low pass inside the loop, so highs die first; damping below 1
        // makes the whole note decay.
        line[pos] = damping * 0.5 * (line[pos] + line[next]);
        out = static_cast<float>(v);
        pos = next;
    }
    // This buffer is not built with render(), so it gets its own edge fades.
    fadeEdges(b, 0.001, 0.05);
    return b;
}

Buffer brass(double hz, double sec, double brightness) {
    SawOsc a, b;
    SineOsc vib;
    Biquad lp;
    return render(sec, [&](double t) {
        // Short notes shrink the release and attack: sec = 0.2 gives attack 0.04, release 0.07 and
        // hold 0.13.
        const double release = std::min(0.12, sec * 0.35);
        const double attack = std::min(0.04, sec * 0.3);
        double env = adsr(t, attack, 0.12, 0.75, release, sec - release);
        double v = 1.0 + 0.004 * vib(5.5) * smoothStep(t, 0.15, 0.2);
        // Only coefficients change here, so the filter keeps its history while the cutoff follows
        // the envelope, up to 6.5 times hz at full level with brightness 1.
        lp.set(Biquad::Kind::LowPass, hz * (1.5 + 5.0 * brightness * env), 0.9);
        return env * lp(0.6 * a(hz * v) + 0.4 * b(hz * v * 1.003));
    });
}

Buffer pad(double hz, double sec, double cutoff) {
    SawOsc a, b, c;
    Biquad lp(Biquad::Kind::LowPass, cutoff, 0.7);
    // Seven cents up and down, a factor of about 1.004.
    const double up = std::pow(2.0, 7.0 / 1200.0), down = 1.0 / up;
    return render(sec, [&](double t) {
        double env =
            adsr(t, std::min(0.4, sec * 0.3), 0.2, 0.8, std::min(0.6, sec * 0.4), sec - std::min(0.6, sec * 0.4));
        return env * lp((a(hz) + b(hz * up) + c(hz * down)) / 3.0);
    });
}

Buffer metalHit(double hz, double sec, std::uint64_t seed, double tau) {
    Rng rng(seed);
    static constexpr std::array<double, 6> ratios{1.0, 1.47, 2.76, 3.9, 5.4, 8.93};
    std::array<SineOsc, 6> osc{};
    std::array<double, 6> detune{}, amp{};
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        // Per-partial detune of up to 2% and amplitude falling with k both come from the seed.
        detune[k] = 1.0 + 0.02 * rng.bi();
        amp[k] = (0.6 + 0.4 * rng.uni()) / (1.0 + 0.5 * static_cast<double>(k));
    }
    // A separate generator for the strike noise, seeded from the same seed.
    Rng noise(seed * 31 + 7);
    Biquad hp(Biquad::Kind::HighPass, 2500.0, 0.7);
    return render(sec, [&](double t) {
        double v = 0.0;
        for (std::size_t k = 0; k < ratios.size(); ++k) {
            double f = hz * ratios[k] * detune[k];
            // Partials above 0.45 of the rate are skipped rather than aliased.
            if (f > kRate * 0.45) continue;
            // Higher partials decay faster: partial 5 uses tau/2.5.
            v += amp[k] * osc[k](f) * std::exp(-t / (tau / (1.0 + 0.3 * static_cast<double>(k))));
        }
        v += 0.6 * hp(noise.bi()) * std::exp(-t / 0.004);
        return v;
    });
}

Buffer noiseTick(double centreHz, double q, double tau, std::uint64_t seed, double sec) {
    Rng rng(seed);
    Biquad bp(Biquad::Kind::BandPass, centreHz, q);
    return render(sec, [&](double t) { return bp(rng.bi()) * perc(t, 0.0005, tau); });
}

Buffer sweep(double fromHz, double toHz, double sec, double tau) {
    SineOsc osc;
    return render(sec, [&](double t) {
        // Exponential glide: halfway through, 1000 to 250 Hz is at 500 Hz.
        double f = fromHz * std::pow(toHz / fromHz, t / sec);
        double env = tau > 0.0 ? perc(t, 0.005, tau) : 1.0;
        return env * osc(f);
    });
}

void mixInto(Buffer& dst, const Buffer& src, double atSec, double gain) {
    // A negative start time is clamped to the buffer start.
    const auto at = static_cast<std::size_t>(std::max(0, samplesFor(atSec)));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    // Pieces often stop while still ringing (a decay cut at its buffer's end); a 5 ms fade-out
    // keeps that from clicking. Attacks are left sharp.
    const std::size_t n = src.size();
    // The fade is at most a quarter of src, so short pieces are not mostly faded; 5 ms is 240
    // samples.
    const std::size_t fade = std::min(n / 4, static_cast<std::size_t>(samplesFor(0.005)));
    for (std::size_t i = 0; i < n; ++i) {
        double g = gain;
        // The ramp reaches exactly 0 on src's last sample (n-1-i = 0).
        if (n - i <= fade) g *= static_cast<double>(n - 1 - i) / static_cast<double>(fade);
        dst[at + i] += static_cast<float>(g * src[i]);
    }
}

void scale(Buffer& b, double gain) {
    for (auto& v : b) v = static_cast<float>(v * gain);
}

Buffer reversed(const Buffer& b) { return Buffer(b.rbegin(), b.rend()); }

void echo(Buffer& b, double delaySec, double feedback, double wet) {
    const auto d = static_cast<std::size_t>(std::max(1, samplesFor(delaySec)));
    // Room for the echoes to ring out.
    int repeats = 1;
    // Counts the feedback powers above 0.05, capped at 12: feedback 0.5 gives 5, so the buffer
    // grows by five delays.
    for (double g = feedback; g > 0.05 && repeats < 12; g *= feedback) ++repeats;
    b.resize(b.size() + d * static_cast<std::size_t>(repeats), 0.0f);
    std::vector<float> line(b.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float delayed = i >= d ? line[i - d] : 0.0f;
        // line is written from b[i] before the wet echo is added, so only the dry signal plus
        // recirculated echoes feed back, and the dry signal keeps full level.
        line[i] = b[i] + static_cast<float>(feedback) * delayed;
        b[i] += static_cast<float>(wet) * delayed;
    }
}

void room(Buffer& b, double size, double wet) {
    static constexpr std::array<double, 4> combSec{0.0297, 0.0371, 0.0411, 0.0437};
    static constexpr std::array<double, 2> apSec{0.005, 0.0017};
    // Room for the tail, 0.5 s per unit of size.
    b.resize(b.size() + static_cast<std::size_t>(samplesFor(0.5 * size)), 0.0f);
    Buffer out(b.size(), 0.0f);
    for (double cs : combSec) {
        const auto d = static_cast<std::size_t>(std::max(1, samplesFor(cs * size)));
        std::vector<double> line(d, 0.0);
        std::size_t p = 0;
        double damp = 0.0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            double y = line[p];
            damp = 0.7 * y + 0.3 * damp;  // lose highs in the tail
            // Feedback 0.78 through the one-pole damp sets the decay; each of the four combs adds
            // a quarter.
            line[p] = b[i] + 0.78 * damp;
            p = (p + 1) % d;
            out[i] += static_cast<float>(y * 0.25);
        }
    }
    for (double as : apSec) {
        const auto d = static_cast<std::size_t>(std::max(1, samplesFor(as * size)));
        std::vector<double> line(d, 0.0);
        std::size_t p = 0;
        for (auto& v : out) {
            double buf = line[p];
            // Two series all-passes with gain 0.7 smear the comb echoes without colouring the
            // level.
            double y = -0.7 * v + buf;
            line[p] = v + 0.7 * y;
            p = (p + 1) % d;
            v = static_cast<float>(y);
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>((1.0 - wet) * b[i] + wet * out[i]);
}

void fadeTail(Buffer& b, double sec) {
    const std::size_t n = b.size();
    const std::size_t fade = std::min(n / 4, static_cast<std::size_t>(samplesFor(sec)));
    // Linear, capped at a quarter of the buffer; the last sample is multiplied by 0.
    for (std::size_t i = 0; i < fade; ++i)
        b[n - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
}

void fadeEdges(Buffer& b, double inSec, double outSec) {
    const auto n = b.size();
    // Fades are capped at the buffer length and may overlap on short buffers, multiplying each
    // other.
    const auto fi = std::min(n, static_cast<std::size_t>(samplesFor(inSec)));
    const auto fo = std::min(n, static_cast<std::size_t>(samplesFor(outSec)));
    for (std::size_t i = 0; i < fi; ++i)
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fi)));
    for (std::size_t i = 0; i < fo; ++i)
        b[n - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fo)));
}

void normalize(Buffer& b, double peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A near-silent buffer is left alone rather than scaled by a huge factor.
    if (m < 1e-9f) return;
    scale(b, peak / m);
}

void trimTail(Buffer& b, double threshold) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    // The limit is relative to the peak; an all-zero buffer is cut to at most 10 ms.
    const float limit = static_cast<float>(threshold) * m;
    std::size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) <= limit) --end;
    // Keep a few milliseconds after the last audible sample for the fade-out.
    end = std::min(b.size(), end + static_cast<std::size_t>(samplesFor(0.01)));
    b.resize(end);
}

void removeDc(Buffer& b) {
    Biquad hp(Biquad::Kind::HighPass, 20.0, 0.7);
    for (auto& v : b) v = static_cast<float>(hp(v));
}

void lowPass(Buffer& b, double hz) {
    // These Q values are the two stages of a fourth-order Butterworth.
    Biquad a(Biquad::Kind::LowPass, hz, 0.5412), c(Biquad::Kind::LowPass, hz, 1.3066);
    for (auto& v : b) v = static_cast<float>(c(a(v)));
}

void trimHead(Buffer& b, double belowPeakDb, double keepSec) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    // 50 dB below the peak is about 0.0032 times the peak.
    const float limitValue = m * static_cast<float>(std::pow(10.0, -belowPeakDb / 20.0));
    std::size_t first = 0;
    while (first < b.size() && std::fabs(b[first]) < limitValue) ++first;
    const auto keep = static_cast<std::size_t>(samplesFor(keepSec));
    // Nothing is cut when the sound starts within keepSec (48 samples at 1 ms) of the beginning.
    if (first > keep) b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(first - keep));
}

void limit(Buffer& b, double ceiling, double releaseSec) {
    const std::size_t n = b.size();
    if (n == 0) return;
    // The gain each sample needs, spread over the look-ahead on both sides, then averaged over half
    // of it: the average around a peak takes only values at or below that peak's own need.
    const auto look = static_cast<std::size_t>(std::max(2, samplesFor(0.0015)));
    std::vector<double> need(n), spread(n), gain(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::fabs(b[i]);
        // A sample of 1.5 with ceiling 1.0 needs gain 0.667.
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Spreading by the minimum over plus or minus look starts the gain reduction before the
        // peak arrives.
        const std::size_t lo = i > look ? i - look : 0, hi = std::min(n - 1, i + look);
        spread[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(lo),
                                      need.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
    }
    const std::size_t half = look / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i > half ? i - half : 0, hi = std::min(n - 1, i + half);
        double sum = 0.0;
        for (std::size_t k = lo; k <= hi; ++k) sum += spread[k];
        gain[i] = sum / static_cast<double>(hi - lo + 1);
    }
    // Back up slowly after a peak, never faster than the averaged need allows.
    const double rel = 1.0 - std::exp(-1.0 / (releaseSec * kRate));
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Gain drops at once to the averaged need but recovers only exponentially.
        g = std::min(gain[i], g + (1.0 - g) * rel);
        b[i] = static_cast<float>(b[i] * g);
    }
}

namespace {

// WAV fields are little-endian.
void put16(std::FILE* f, std::uint16_t v) {
    unsigned char c[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(c, 1, 2, f);
}
void put32(std::FILE* f, std::uint32_t v) {
    unsigned char c[4] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>((v >> 8) & 0xff),
                          static_cast<unsigned char>((v >> 16) & 0xff), static_cast<unsigned char>(v >> 24)};
    std::fwrite(c, 1, 4, f);
}

}  // namespace

bool writeWav(const std::string& path, const Buffer& b, int rate) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) return false;
    const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f.get());
    // The RIFF size counts everything after it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the
    // data header and the samples.
    put32(f.get(), 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f.get());
    put32(f.get(), 16);
    put16(f.get(), 1);  // PCM
    put16(f.get(), 1);  // mono
    put32(f.get(), static_cast<std::uint32_t>(rate));
    // Byte rate and block align for mono 16-bit: two bytes per sample.
    put32(f.get(), static_cast<std::uint32_t>(rate * 2));
    put16(f.get(), 2);
    put16(f.get(), 16);
    std::fwrite("data", 1, 4, f.get());
    put32(f.get(), dataBytes);
    std::vector<unsigned char> pcm(b.size() * 2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double v = std::clamp(static_cast<double>(b[i]), -1.0, 1.0);
        // Scaling by 32767 maps -1.0 to -32767, keeping the range symmetric.
        auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
        auto u = static_cast<std::uint16_t>(s);
        pcm[2 * i] = static_cast<unsigned char>(u & 0xff);
        pcm[2 * i + 1] = static_cast<unsigned char>(u >> 8);
    }
    if (!pcm.empty() && std::fwrite(pcm.data(), 1, pcm.size(), f.get()) != pcm.size()) return false;
    // Header writes are not checked one by one; ferror after the flush reports any of them.
    return std::fflush(f.get()) == 0 && !std::ferror(f.get());
}

}  // namespace snd
