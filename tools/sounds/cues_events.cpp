// Events in the facility: fire, alarms, explosions, floods, failures, riots, and the quiet sounds
// of empty and burnt slots.
#include "cues.h"
#include "textures.h"

namespace snd {

namespace {

// Noise through a low pass whose cutoff starts at 3700 Hz (200 + 3500) and decays toward 200 Hz
// with a 0.15 s time constant, about 1490 Hz at t = 0.15 s, so the blast dulls as it fades. The
// filter is retuned on each call of the lambda, which is why it is built outside it and captured
// by reference.
Buffer explosion(double sec, std::uint64_t seed, double boomHz) {
    Rng rng(seed);
    Biquad lp;
    Buffer b = render(sec, [&](double t) {
        lp.set(Biquad::Kind::LowPass, 200.0 + 3500.0 * std::exp(-t / 0.15), 0.8);
        return lp(rng.bi()) * perc(t, 0.004, sec * 0.25);
    });
    // The boom starts at twice boomHz and glides down to boomHz with a 0.1 s time constant: for
    // boomHz 45 it falls from 90 Hz toward 45 Hz. The oscillator lives in the init-capture, and
    // mutable lets it change between calls.
    Buffer boom = render(sec, [&, o = SineOsc{}](double t) mutable {
        return o(boomHz * (1.0 + std::exp(-t / 0.1))) * perc(t, 0.003, 0.35);
    });
    mixInto(b, boom, 0.0, 0.9);
    return b;
}

Buffer debris(double sec, int pieces, std::uint64_t seed, double lowHz, double highHz) {
    Rng rng(seed);
    Buffer b = silence(sec);
    for (int i = 0; i < pieces; ++i) {
        // The start time multiplies two draws, so hits bunch toward the start: with sec 1.4 the
        // first draw lies in 0–1.25 s, and draws of 1.0 and 0.5 put the hit at 0.5 s. The 0.15 s
        // margin matches each hit's length.
        double at = rng.range(0.0, sec - 0.15) * rng.range(0.4, 1.0);
        // Each piece gets its own seed, seed + 10 + i, so the pieces of one call differ from each
        // other.
        mixInto(
            b,
            metalHit(rng.range(lowHz, highHz), 0.15, seed + 10 + static_cast<std::uint64_t>(i), rng.range(0.02, 0.05)),
            at, rng.range(0.2, 0.6));
    }
    // Sets the length to exactly sec seconds of samples, whatever length the mixed hits left.
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

}  // namespace

// Appends the event cues in a fixed order under the game's file names. Seeds given to Rng and the
// texture helpers are literal numbers, distinct between cues.
void addEventCues(std::vector<Cue>& out) {
    // Empty slots: a drip in the hall, a draught, a creak of the structure.
    out.push_back({"0a.wav", [] {
                       Buffer b = silence(1.2);
                       mixInto(b, bubble(900.0, 0.05), 0.1, 1.0);
                       mixInto(b, bubble(1150.0, 0.04), 0.62, 0.7);
                       room(b, 2.5, 0.5);
                       return b;
                   }});
    out.push_back({"0b.wav", [] {
                       Rng rng(2);
                       Biquad bp;
                       SineOsc gust;
                       return render(1.5, [&](double t) {
                           // The band centre moves around 350 Hz by 200 Hz times a 0.8 Hz sine.
                           // The envelope sin(pi t / 1.5) is zero at both ends, so the draught
                           // starts and stops without a click.
                           bp.set(Biquad::Kind::BandPass, 350.0 + 200.0 * gust(0.8), 3.0);
                           return bp(rng.bi()) * std::sin(kPi * t / 1.5);
                       });
                   }});
    out.push_back({"0c.wav", [] {
                       // Stick-slip: an impulse train whose rate bends, through a resonant band.
                       Biquad bp1(Biquad::Kind::BandPass, 700.0, 8.0), bp2(Biquad::Kind::BandPass, 1650.0, 10.0);
                       double ph = 0.0;
                       Buffer b = render(1.0, [&](double t) {
                           // The rate is 35 at the ends and 60 at t = 0.5 s. ph gains rate/kRate
                           // on each call, and when it reaches 1 a single unit impulse is emitted
                           // and 1 is subtracted, keeping the remainder so the spacing stays even.
                           double rate = 35.0 + 25.0 * std::sin(kPi * t / 1.0);
                           ph += rate / kRate;
                           double imp = 0.0;
                           if (ph >= 1.0) {
                               ph -= 1.0;
                               imp = 1.0;
                           }
                           return (bp1(imp) + 0.6 * bp2(imp)) * std::sin(kPi * t / 1.0);
                       });
                       room(b, 2.0, 0.35);
                       return b;
                   }});
    // Flooding water, and the pump that drains it.
    out.push_back({"50.wav", [] {
                       Buffer b = water(0.9, 700.0, 14, 50);
                       mixInto(b, thump(90.0, 0.3, 0.08), 0.0, 0.6);
                       return b;
                   }});
    out.push_back({"51.wav", [] {
                       Buffer b = water(1.6, 500.0, 10, 51);
                       scale(b, 0.6);
                       // Four pump strokes 0.38 s apart, at 0.05, 0.43, 0.81 and 1.19 s, each a
                       // thump with a quiet metal hit; seeds 510–513 keep the hits distinct.
                       for (int i = 0; i < 4; ++i) {
                           mixInto(b, thump(55.0, 0.3, 0.1), 0.05 + 0.38 * i, 0.9);
                           mixInto(b, metalHit(300.0, 0.1, 510 + static_cast<std::uint64_t>(i), 0.02), 0.05 + 0.38 * i,
                                   0.2);
                       }
                       return b;
                   }});
    out.push_back({"60.wav", [] {
                       Buffer b = explosion(1.6, 60, 45.0);
                       // The 1.4 s of debris enters 0.2 s in and so ends with the 1.6 s explosion.
                       mixInto(b, debris(1.4, 8, 61, 300.0, 1400.0), 0.2, 0.5);
                       room(b, 1.8, 0.25);
                       return b;
                   }});
    // The Ecto field hits: a falling cluster and a zap.
    out.push_back({"62.wav", [] {
                       std::array<SineOsc, 4> osc{};
                       const double base[] = {660.0, 698.0, 741.0, 990.0};
                       Buffer b = render(1.4, [&](double t) {
                           double v = 0.0;
                           for (int k = 0; k < 4; ++k)
                               v += osc[static_cast<std::size_t>(k)](base[k] * std::pow(0.45, t / 1.4));
                           return 0.25 * v * perc(t, 0.05, 0.5);
                       });
                       mixInto(b, sparks(0.4, 10, 620), 0.0, 0.7);
                       room(b, 1.5, 0.3);
                       return b;
                   }});
    // Terraformer output falling or rising.
    out.push_back({"66.wav", [] {
                       // 66 and 67 mirror each other: the same two sweeps an octave apart, 330→220
                       // Hz with 165→110 Hz at half gain, reversed for the rise.
                       Buffer b = sweep(330.0, 220.0, 0.6);
                       mixInto(b, sweep(165.0, 110.0, 0.6), 0.0, 0.5);
                       return b;
                   }});
    out.push_back({"67.wav", [] {
                       Buffer b = sweep(220.0, 330.0, 0.6);
                       mixInto(b, sweep(110.0, 165.0, 0.6), 0.0, 0.5);
                       return b;
                   }});
    // A room fails: arcing, then a heavy clunk.
    out.push_back({"72.wav", [] {
                       Buffer b = sparks(0.6, 14, 72);
                       mixInto(b, thump(70.0, 0.4, 0.12), 0.45, 0.9);
                       mixInto(b, metalHit(250.0, 0.4, 721, 0.08), 0.45, 0.5);
                       return b;
                   }});
    // A ruin cleared: rubble pushed aside.
    out.push_back({"75.wav", [] {
                       Rng rng(75);
                       Biquad lp(Biquad::Kind::LowPass, 900.0, 0.7);
                       Buffer b = render(1.0, [&](double t) { return 0.5 * lp(rng.bi()) * std::sin(kPi * t / 1.0); });
                       mixInto(b, debris(1.0, 18, 750, 150.0, 700.0), 0.0, 1.0);
                       return b;
                   }});
    out.push_back({"76.wav", [] { return fire(2.0, 40, 76); }});
    // Klaxon: two alternating tones.
    out.push_back({"77.wav", [] {
                       SquareOsc q;
                       Biquad lp(Biquad::Kind::LowPass, 2500.0, 0.9);
                       return render(1.6, [&](double t) {
                           // step counts 0.2 s slots. Even slots play 660 Hz and odd ones 880 Hz,
                           // so 1.6 s holds eight tones. The low pass softens the square wave, and
                           // the two smoothSteps fade it in at the start and out near 1.55 s.
                           int step = static_cast<int>(t / 0.2);
                           double hz = step % 2 == 0 ? 660.0 : 880.0;
                           return lp(q(hz)) * smoothStep(t, 0.0, 0.02) * (1.0 - smoothStep(t, 1.55, 0.05));
                       });
                   }});
    // Riot: a crowd and breaking glass.
    out.push_back({"85.wav", [] {
                       Buffer b = murmur(1.6, 85, 1.2);
                       mixInto(b, murmur(1.6, 851, 0.9), 0.0, 0.8);
                       mixInto(b, debris(0.6, 12, 852, 2500.0, 5000.0), 0.5, 0.8);
                       mixInto(b, noiseTick(4500.0, 0.7, 0.05, 853, 0.3), 0.5, 0.8);
                       return b;
                   }});
    // A room torn down: a machine, not a blast. A grinder saws through the frame, its ratchet
    // stuttering, bolts and plates drop, and the last section lands with a clunk.
    out.push_back({"86.wav", [] {
                       SawOsc saw;
                       SquareOsc ratchet;
                       Biquad lp(Biquad::Kind::LowPass, 3200.0, 1.4);
                       Buffer b = render(1.15, [&](double t) {
                           // The saw falls from 240 Hz toward 130 Hz as smoothStep climbs from 0
                           // to 1. A 17 Hz square swings the level between 0.3 and 1.0 for the
                           // stutter.
                           const double hz = 240.0 - 110.0 * smoothStep(t, 0.1, 0.9);
                           const double stutter = 0.65 + 0.35 * ratchet(17.0);
                           return lp(saw(hz)) * stutter * smoothStep(t, 0.0, 0.02) * (1.0 - smoothStep(t, 0.95, 0.2));
                       });
                       scale(b, 0.5);
                       Rng rng(861);
                       // Six drops about 0.16 s apart from 0.15 s, each nudged up to 0.05 s later.
                       // The last falls between 0.95 and 1.0 s, before the clunk at 1.12 s.
                       for (int i = 0; i < 6; ++i)
                           mixInto(b,
                                   metalHit(rng.range(600.0, 1700.0), 0.2, 862 + static_cast<std::uint64_t>(i), 0.05),
                                   0.15 + 0.16 * i + rng.range(0.0, 0.05), rng.range(0.35, 0.6));
                       mixInto(b, thump(150.0, 0.3, 0.06), 1.12, 0.7);
                       mixInto(b, metalHit(320.0, 0.35, 869, 0.09), 1.12, 0.6);
                       return b;
                   }});
    // A burnt slot smoulders: a low glow that breathes, a dull settle of ash and one tick of
    // cooling metal. Nothing bright, so it is not mistaken for a fire that spreads.
    out.push_back({"89.wav", [] {
                       Rng rng(89);
                       Biquad glow(Biquad::Kind::BandPass, 170.0, 3.0);
                       SineOsc breath;
                       Buffer b = render(1.2, [&](double t) {
                           // The 170 Hz band of noise swells with a 0.8 Hz sine between 0.2 and
                           // 1.0, so it breathes. The quiet gains below, 0.12, 0.1 and 0.03, keep
                           // the settle and the tick under it.
                           const double swell = 0.6 + 0.4 * breath(0.8);
                           return glow(rng.bi()) * swell * smoothStep(t, 0.0, 0.12) * (1.0 - smoothStep(t, 0.85, 0.35));
                       });
                       mixInto(b, thump(110.0, 0.12, 0.03), 0.35, 0.12);
                       mixInto(b, thump(95.0, 0.12, 0.03), 0.78, 0.1);
                       mixInto(b, metalHit(1900.0, 0.12, 891, 0.025), 0.58, 0.03);
                       return b;
                   }});
    // Extinguishing: the flood valves blast and the steam hisses out.
    out.push_back({"Kill_Fire.wav", [] {
                       Rng rng(401);
                       Biquad bp;
                       Buffer b = render(1.5, [&](double t) {
                           // The hiss band starts at 4500 Hz and sinks toward 2500 Hz with a 0.4 s
                           // time constant.
                           bp.set(Biquad::Kind::BandPass, 2500.0 + 2000.0 * std::exp(-t / 0.4), 0.8);
                           return bp(rng.bi()) * perc(t, 0.03, 0.6);
                       });
                       mixInto(b, thump(60.0, 0.3, 0.08), 0.0, 0.6);
                       mixInto(b, water(1.2, 600.0, 8, 402), 0.1, 0.4);
                       return b;
                   }});
    // Construction: hammer blows, a ratchet, a drill.
    out.push_back({"Build.wav", [] {
                       Buffer b = silence(1.4);
                       // Three blows at 0, 0.22 and 0.44 s. The drill then enters at 0.75 s for
                       // 0.6 s and ends at 1.35 s, inside the 1.4 s buffer. Its pitch wobbles 60
                       // Hz around 380 Hz at 40 rad/s.
                       for (int i = 0; i < 3; ++i) {
                           mixInto(b, metalHit(950.0, 0.25, 900 + static_cast<std::uint64_t>(i), 0.05), 0.22 * i, 0.8);
                           mixInto(b, thump(120.0, 0.15, 0.03), 0.22 * i, 0.6);
                       }
                       SawOsc drill;
                       Biquad bp(Biquad::Kind::BandPass, 1400.0, 2.0);
                       Buffer d = render(0.6, [&](double t) {
                           return bp(drill(380.0 + 60.0 * std::sin(40.0 * t))) * std::sin(kPi * t / 0.6);
                       });
                       mixInto(b, d, 0.75, 0.7);
                       return b;
                   }});
    // Repair: a ratchet wrench, then a tap to check the fit.
    out.push_back({"Repair.wav", [] {
                       Buffer b = silence(1.1);
                       // Ten ticks 0.06 s apart, with a 0.15 s pause added from the sixth on. That
                       // places them at 0–0.24 s and 0.45–0.69 s, before the check tap at 0.8 s.
                       for (int i = 0; i < 10; ++i)
                           mixInto(b, noiseTick(3000.0, 4.0, 0.004, 950 + static_cast<std::uint64_t>(i), 0.03),
                                   0.06 * i + (i >= 5 ? 0.15 : 0.0), 0.8);
                       mixInto(b, metalHit(1250.0, 0.35, 960, 0.09), 0.8, 0.7);
                       return b;
                   }});
}

}  // namespace snd
