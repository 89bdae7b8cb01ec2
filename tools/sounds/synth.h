#pragma once
// Small offline synthesiser for the game's sound effects. Everything works on mono float buffers
// at one fixed rate (48 kHz, the rate the sound output opens the device at); the cue definitions combine these pieces.
// Deterministic: all noise comes from seeded generators, never from the clock.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

inline int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline double seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

// Frequency of a MIDI note number (69 = A 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// xorshift64*: tiny, fast and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double bi() { return 2.0 * uni() - 1.0; }                                                // [-1,1)
    double range(double lo, double hi) { return lo + (hi - lo) * uni(); }

private:
    std::uint64_t s_;
};

// Phase accumulator, so a frequency may change from sample to sample without clicks.
struct Phase {
    double p = 0.0;  // 0..1
    double step(double hz) {
        double cur = p;
        p += hz / kRate;
        p -= std::floor(p);
        return cur;
    }
};

inline double sineAt(double phase) { return std::sin(kTwoPi * phase); }
inline double triAt(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }  // 1 at 0, -1 at 0.5

// Band-limited saw and square (polyBLEP), so high notes do not alias.
double sawBlep(double phase, double inc);
double squareBlep(double phase, double inc, double duty = 0.5);

// Oscillators with their own phase.
struct SineOsc {
    Phase ph;
    double operator()(double hz) { return sineAt(ph.step(hz)); }
};
struct SawOsc {
    Phase ph;
    double operator()(double hz) { return sawBlep(ph.step(hz), hz / kRate); }
};
struct SquareOsc {
    Phase ph;
    double operator()(double hz, double duty = 0.5) { return squareBlep(ph.step(hz), hz / kRate, duty); }
};
struct TriOsc {
    Phase ph;
    double operator()(double hz) { return triAt(ph.step(hz)); }
};

// RBJ biquad filters; coefficients may be changed per sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    Biquad() = default;
    Biquad(Kind k, double hz, double q, double gainDb = 0.0) { set(k, hz, q, gainDb); }
    void set(Kind k, double hz, double q, double gainDb = 0.0);
    double operator()(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoothing low pass (cheap rumble, envelope followers).
struct OnePole {
    double a = 0.0, y = 0.0;
    explicit OnePole(double hz = 1000.0) { setHz(hz); }
    void setHz(double hz) { a = std::exp(-kTwoPi * hz / kRate); }
    double operator()(double x) { return y = (1.0 - a) * x + a * y; }
};

// --- Envelopes (t in seconds) ---
// Attack-decay-sustain-release over a note that is held for `hold` seconds.
double adsr(double t, double a, double d, double s, double r, double hold);
// Linear attack then exponential decay with time constant tau.
double perc(double t, double attack, double tau);
// 0 before start, 1 after start+len, smooth (raised cosine) in between.
double smoothStep(double t, double start, double len);

// Fade the last few milliseconds to zero, so a sound cut while still ringing does not click.
void fadeTail(Buffer& b, double sec = 0.005);

// --- Building blocks that return whole buffers ---
Buffer silence(double sec);
// Render `sec` seconds, calling f(t) per sample.
template <class F>
Buffer render(double sec, F&& f) {
    Buffer b(static_cast<std::size_t>(samplesFor(sec)));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    fadeTail(b);
    return b;
}

// A struck bell by two-operator FM (ratio 1.4 gives the inharmonic ring). The index is lowered
// for high notes so the sidebands stay below 0.45 of the rate instead of folding back.
Buffer bell(double hz, double sec, double ratio = 1.4, double index = 2.5, double tau = 0.6);
// Plucked string (Karplus-Strong) with a seeded excitation.
Buffer pluck(double hz, double sec, std::uint64_t seed, double damping = 0.996);
// Brass-like tone: saw through a low pass that opens with the attack, slight vibrato.
Buffer brass(double hz, double sec, double brightness = 1.0);
// Soft pad: three detuned saws, slow attack, low pass.
Buffer pad(double hz, double sec, double cutoff = 1200.0);
// Short metallic hit (inharmonic partials) for clanks, hammers and dishes.
Buffer metalHit(double hz, double sec, std::uint64_t seed, double tau = 0.08);
// Noise burst shaped by a band pass, with exponential decay (clicks, ticks, snaps).
Buffer noiseTick(double centreHz, double q, double tau, std::uint64_t seed, double sec = 0.05);
// A falling or rising sine sweep with exponential glide.
Buffer sweep(double fromHz, double toHz, double sec, double tau = 0.0);

// --- Editing ---
void mixInto(Buffer& dst, const Buffer& src, double atSec, double gain = 1.0);
void scale(Buffer& b, double gain);
Buffer reversed(const Buffer& b);
// Feedback echo.
void echo(Buffer& b, double delaySec, double feedback, double wet);
// Small Schroeder room: four combs and two all-passes.
void room(Buffer& b, double size, double wet);
// Short raised-cosine fades at both ends so nothing starts or ends with a click.
void fadeEdges(Buffer& b, double inSec = 0.003, double outSec = 0.01);
// Scale so the highest peak is `peak` (full scale 1.0). Silent buffers stay silent.
void normalize(Buffer& b, double peak = 0.89);
// Cut a tail that has fallen below `threshold` of the peak (reverb and echo ring-outs).
void trimTail(Buffer& b, double threshold = 0.001);
// Remove DC offset with a gentle high pass (about 20 Hz).
void removeDc(Buffer& b);
// Fourth-order Butterworth low pass over the whole buffer.
void lowPass(Buffer& b, double hz);
// Cut silence before the sound, keeping `keepSec` before its first sample within `belowPeakDb`
// of its peak.
void trimHead(Buffer& b, double belowPeakDb = 50.0, double keepSec = 0.001);
// Peak limiter with a short look-ahead: no sample above `ceiling` (full scale 1.0), the gain
// eased down before a peak and back up over about `releaseSec`.
void limit(Buffer& b, double ceiling, double releaseSec = 0.05);

// --- Output ---
// 16-bit PCM mono WAV. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const Buffer& b, int rate = kRate);

}  // namespace snd
