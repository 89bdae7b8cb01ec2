/*
 * Builds each texture as a Buffer, mostly by handing render a per-sample lambda that captures
 * oscillators, filters and an Rng by reference, so their phase and history carry from sample to
 * sample. Longer textures lay down a continuous bed, mixInto it shorter events made here (bubble,
 * beep, noiseTick, thump), then trim back to samplesFor(sec). In the seeded generators, the seed
 * drives every random choice, so the same arguments give the same sound.
 */
#include "textures.h"

#include <algorithm>
#include <array>

namespace snd {

Buffer hum(double baseHz, int harmonics, double sec, double wobble) {
    // A small speaker plays little below 200 Hz; the harmonics up to 600 Hz carry the hum there
    // (the ear hears the missing fundamental), so a low hum has more of them and its lowest ones
    // are held back.
    harmonics = std::max(harmonics, static_cast<int>(std::ceil(600.0 / baseHz)));
    // One oscillator per harmonic, so each keeps its own phase.
    std::vector<SineOsc> osc(static_cast<std::size_t>(harmonics));
    SineOsc lfo;
    return render(sec, [&](double t) {
        double w = 1.0 + wobble * lfo(0.7);
        double v = 0.0;
        for (int k = 0; k < harmonics; ++k) {
            const double hz = baseHz * (k + 1);
            const double low = hz < 200.0 ? 0.5 : 1.0;
            // Harmonic k is also scaled by 1/(1 + 0.5k), so the third (k = 2) plays at half the
            // fundamental's level.
            v += low * osc[static_cast<std::size_t>(k)](hz * w) / (1.0 + k * 0.5);
        }
        return v * smoothStep(t, 0.0, 0.08) * (1.0 - smoothStep(t, sec - 0.15, 0.15));
    });
}

Buffer fan(double sec, double bladeHz, double cutoffHz, std::uint64_t seed) {
    Rng rng(seed);
    Biquad lp(Biquad::Kind::LowPass, cutoffHz, 0.8);
    Biquad bp(Biquad::Kind::BandPass, cutoffHz * 0.6, 2.0);
    SineOsc blade;
    return render(sec, [&](double t) {
        double n = rng.bi();
        double pulse = 0.75 + 0.25 * blade(bladeHz);
        return pulse * (lp(n) + 0.5 * bp(n)) * smoothStep(t, 0.0, 0.12) * (1.0 - smoothStep(t, sec - 0.2, 0.2));
    });
}

Buffer bubble(double hz, double sec) {
    SineOsc o;
    return render(sec, [&](double t) { return o(hz * (1.0 + 2.5 * t / sec)) * perc(t, 0.002, sec * 0.35); });
}

Buffer water(double sec, double centreHz, int bubbles, std::uint64_t seed) {
    Rng rng(seed);
    Biquad bp;
    SineOsc wander;
    Buffer b = render(sec, [&](double t) {
        // Retuned every sample: the centre swings up to 30% either side of centreHz at 1.3 Hz.
        bp.set(Biquad::Kind::BandPass, centreHz * (1.0 + 0.3 * wander(1.3)), 1.2);
        return 0.8 * bp(rng.bi()) * smoothStep(t, 0.0, 0.1) * (1.0 - smoothStep(t, sec - 0.2, 0.2));
    });
    for (int i = 0; i < bubbles; ++i)
        mixInto(b, bubble(rng.range(centreHz * 0.4, centreHz * 1.2), rng.range(0.03, 0.08)), rng.range(0.02, sec - 0.1),
                0.35);
    // Fixes the result at exactly samplesFor(sec) samples, whatever length the mixing left.
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer murmur(double sec, std::uint64_t seed, double pitch) {
    Rng rng(seed);
    Biquad f1(Biquad::Kind::BandPass, 500.0 * pitch, 4.0), f2(Biquad::Kind::BandPass, 1400.0 * pitch, 5.0);
    Biquad f3(Biquad::Kind::BandPass, 2500.0 * pitch, 6.0);
    SawOsc voice;
    double syl = 0.0, target = 0.0;
    OnePole smooth(8.0);
    return render(sec, [&](double t) {
        // syl counts down the seconds left in the current syllable.
        syl -= 1.0 / kRate;
        if (syl <= 0.0) {
            syl = rng.range(0.08, 0.22);
            // Seven in ten syllables get a level of 0.5 to 1.0 and the rest 0.15; smooth then
            // glides g toward the target instead of jumping.
            target = rng.uni() < 0.7 ? rng.range(0.5, 1.0) : 0.15;
        }
        double g = smooth(target);
        double src = 0.6 * rng.bi() + 0.4 * voice(120.0 * pitch * (1.0 + 0.1 * g));
        return g * (f1(src) + 0.7 * f2(src) + 0.3 * f3(src)) * smoothStep(t, 0.0, 0.15) *
               (1.0 - smoothStep(t, sec - 0.2, 0.2));
    });
}

Buffer birds(double sec, int chirps, std::uint64_t seed) {
    Rng rng(seed);
    Buffer b = silence(sec);
    for (int i = 0; i < chirps; ++i) {
        double base = rng.range(2800.0, 4200.0);
        double len = rng.range(0.05, 0.11);
        SineOsc o;
        Buffer c = render(len, [&](double t) {
            double x = t / len;
            // For base 3000 the pitch falls to about 2257 Hz at x = 0.25 and to 0.65·base just
            // before the midpoint, then jumps to 1.35·base and glides back. The sin(πx) factor
            // fades the chirp in and out.
            double f = base * (1.0 + 0.35 * std::sin(kPi * x) * (x < 0.5 ? -1.0 : 1.0));
            return o(f) * std::sin(kPi * x);
        });
        mixInto(b, c, rng.range(0.0, sec - len - 0.02), rng.range(0.4, 0.8));
    }
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer dataChatter(double sec, int blips, std::uint64_t seed, double lowHz, double highHz) {
    Rng rng(seed);
    Buffer b = silence(sec);
    double at = 0.0;
    // Example: sec 2 and 9 blips give gap 0.2, so blips land 0.1 to 0.28 s apart.
    const double gap = sec / (blips + 1);
    for (int i = 0; i < blips; ++i) {
        at += gap * rng.range(0.5, 1.4);
        // Blips that would start in the last 0.05 s are dropped, so fewer than blips may sound.
        if (at > sec - 0.05) break;
        double hz = rng.range(lowHz, highHz);
        hz = std::round(hz / 100.0) * 100.0;  // quantised pitches sound more like a machine
        mixInto(b, beep(hz, rng.range(0.02, 0.05), 0.7), at, 0.5);
    }
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer beep(double hz, double sec, double squareness) {
    SineOsc s;
    SquareOsc q;
    // Cutoff is four times the pitch, capped at 9000 Hz (a 3000 Hz beep already reaches the cap),
    // softening the square's upper harmonics.
    Biquad lp(Biquad::Kind::LowPass, std::min(hz * 4.0, 9000.0), 0.7);
    Buffer b = render(sec, [&](double) { return (1.0 - squareness) * s(hz) + squareness * 0.6 * lp(q(hz)); });
    // The end fade is capped at 30% of the length: a 0.02 s beep gets 0.006 s.
    fadeEdges(b, 0.003, std::min(0.015, sec * 0.3));
    return b;
}

Buffer fire(double sec, int crackles, std::uint64_t seed) {
    Rng rng(seed);
    Biquad lp(Biquad::Kind::LowPass, 700.0, 0.7);
    OnePole flick(6.0);
    Buffer b = render(sec, [&](double t) {
        double f = flick(rng.uni());
        return lp(rng.bi()) * (0.6 + 0.8 * f) * smoothStep(t, 0.0, 0.25) * (1.0 - smoothStep(t, sec - 0.4, 0.4));
    });
    // Each crackle seeds noiseTick with seed*97 + i, so crackles differ from each other yet repeat
    // for the same seed.
    for (int i = 0; i < crackles; ++i)
        mixInto(b,
                noiseTick(rng.range(1500.0, 5000.0), 1.5, rng.range(0.002, 0.008),
                          seed * 97 + static_cast<std::uint64_t>(i), 0.03),
                rng.range(0.0, sec - 0.05), rng.range(0.6, 1.6));
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer thump(double hz, double sec, double tau) {
    SineOsc o;
    // Pitch starts at 2.5×hz and settles with a 15 ms time constant: at 260 Hz it starts at 650 Hz
    // and is near 403 Hz after 15 ms.
    return render(sec, [&](double t) { return o(hz * (1.0 + 1.5 * std::exp(-t / 0.015))) * perc(t, 0.002, tau); });
}

Buffer sparks(double sec, int pops, std::uint64_t seed) {
    Rng rng(seed);
    SawOsc buzz;
    Biquad bp(Biquad::Kind::BandPass, 900.0, 1.0);
    Buffer b = render(sec, [&](double t) {
        // A fresh draw each sample passes the buzz at full level 30% of the time and at 0.2
        // otherwise, giving a ragged sound.
        double gate = rng.uni() < 0.3 ? 1.0 : 0.2;
        return 0.35 * bp(buzz(120.0) * gate) * (1.0 - smoothStep(t, sec * 0.5, sec * 0.5));
    });
    for (int i = 0; i < pops; ++i)
        mixInto(b,
                noiseTick(rng.range(2000.0, 7000.0), 0.8, rng.range(0.001, 0.004),
                          seed * 131 + static_cast<std::uint64_t>(i), 0.02),
                rng.range(0.0, sec - 0.03), rng.range(0.5, 1.2));
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer servo(double fromHz, double toHz, double sec) {
    SawOsc s;
    Biquad lp(Biquad::Kind::LowPass, 1800.0, 1.5);
    return render(sec, [&](double t) {
        double x = t / sec;
        double hz = fromHz + (toHz - fromHz) * smoothStep(x, 0.0, 1.0);
        return lp(s(hz)) * smoothStep(t, 0.0, 0.03) * (1.0 - smoothStep(t, sec - 0.05, 0.05));
    });
}

Buffer typeKey(std::uint64_t seed) {
    Buffer b = noiseTick(3200.0, 2.5, 0.004, seed, 0.04);
    // The thock starts at time 0 under the tick, at 0.6 gain.
    mixInto(b, thump(260.0, 0.04, 0.008), 0.0, 0.6);
    return b;
}

}  // namespace snd
