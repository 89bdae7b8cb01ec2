// The rooms' own sounds (file = room type number). Heard when the mouse rests on a running room,
// when a room is switched on and near the end of construction, so they are short loops of the
// room's work and sit below the interface sounds.
#include <array>

#include "cues.h"
#include "textures.h"

namespace snd {

namespace {

// Shared length of the room loops: mix and most makers start from silence(kLen), and several trim
// back to it with resize.
constexpr double kLen = 1.4;

// Lays each buffer from time zero, at its paired gain, onto kLen of silence.
Buffer mix(std::initializer_list<std::pair<Buffer, double>> parts) {
    Buffer b = silence(kLen);
    for (const auto& [buf, gain] : parts) mixInto(b, buf, 0.0, gain);
    return b;
}

// Turbine whine on top of a mains hum.
Buffer turbine(double humHz, double whineHz, double sec, std::uint64_t seed) {
    SineOsc w, w2;
    // The hum is the base. The whine fades in and out over 0.2 s at each end and is mixed low at
    // 0.15, and its second partial at 2.01× beats slightly against an exact octave.
    Buffer b = hum(humHz, 6, sec, 0.003);
    Buffer whine = render(sec, [&](double t) {
        return (w(whineHz) + 0.4 * w2(whineHz * 2.01)) * smoothStep(t, 0.0, 0.2) *
               (1.0 - smoothStep(t, sec - 0.2, 0.2));
    });
    mixInto(b, whine, 0.0, 0.15);
    mixInto(b, fan(sec, 12.0, 300.0, seed), 0.0, 0.6);
    return b;
}

// Regular strokes of a pump or press.
Buffer strokes(double sec, double period, double hz, std::uint64_t seed) {
    Buffer b = silence(sec);
    int i = 0;
    // A stroke every period from 0.05 s, none starting within 0.2 s of the end, with a noise tick
    // halfway between strokes. With sec 1.4 and period 0.6 this gives strokes at 0.05 and 0.65 s
    // only.
    for (double at = 0.05; at < sec - 0.2; at += period, ++i) {
        mixInto(b, thump(hz, 0.25, 0.07), at, 1.0);
        mixInto(b, noiseTick(900.0, 1.0, 0.03, seed + static_cast<std::uint64_t>(i), 0.15), at + period * 0.5, 0.4);
    }
    return b;
}

// Spaced beeps of a monitor.
Buffer monitor(double sec, double hz, const std::vector<double>& at) {
    Buffer b = silence(sec);
    for (double t : at) mixInto(b, beep(hz, 0.09), t, 1.0);
    return b;
}

Buffer sprinkler(double sec, double period, std::uint64_t seed) {
    Buffer b = silence(sec);
    int i = 0;
    // Ticks run from 0.02 s until 0.05 s before the end. With period 0.18 over 1.4 s that makes
    // eight ticks, the last at 1.28 s.
    for (double at = 0.02; at < sec - 0.05; at += period, ++i)
        mixInto(b, noiseTick(5000.0, 1.5, 0.01, seed + static_cast<std::uint64_t>(i), 0.05), at, 0.7);
    return b;
}

Buffer organ(const std::vector<double>& notes, double sec) {
    // Each note has its own four oscillators for harmonics 1 to 4, weighted 1, 0.5, 0.3 and 0.2.
    std::vector<std::array<SineOsc, 4>> osc(notes.size());
    return render(sec, [&](double t) {
        double v = 0.0;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            double hz = noteHz(notes[n]);
            v += osc[n][0](hz) + 0.5 * osc[n][1](hz * 2) + 0.3 * osc[n][2](hz * 3) + 0.2 * osc[n][3](hz * 4);
        }
        return v * adsr(t, 0.12, 0.2, 0.85, 0.35, sec - 0.35);
    });
}

Buffer squeaks(double sec, int n, std::uint64_t seed) {
    Rng rng(seed);
    Buffer b = silence(sec);
    for (int i = 0; i < n; ++i) {
        // Each squeak gets a fresh oscillator and a random base of 3200–4800 Hz with a 30 Hz
        // vibrato of ±20%. A half-sine envelope spans its own length, and start times leave 0.1 s
        // before the end.
        double base = rng.range(3200.0, 4800.0), len = rng.range(0.04, 0.09);
        SineOsc o;
        mixInto(b,
                render(len,
                       [&](double t) {
                           return o(base * (1.0 + 0.2 * std::sin(kTwoPi * 30.0 * t))) * std::sin(kPi * t / len);
                       }),
                rng.range(0.0, sec - 0.1), 0.6);
    }
    // Sets the length to exactly sec, whatever the mixed squeaks left.
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer clatter(double sec, int n, std::uint64_t seed, double lowHz, double highHz) {
    Rng rng(seed);
    Buffer b = silence(sec);
    // Hit starts stop 0.2 s before the end, and seeds run seed + 1 + i.
    for (int i = 0; i < n; ++i)
        mixInto(
            b, metalHit(rng.range(lowHz, highHz), 0.2, seed + 1 + static_cast<std::uint64_t>(i), rng.range(0.03, 0.08)),
            rng.range(0.0, sec - 0.2), rng.range(0.3, 0.7));
    b.resize(static_cast<std::size_t>(samplesFor(sec)));
    return b;
}

Buffer footsteps(double sec, double period) {
    Buffer b = silence(sec);
    int i = 0;
    // The tick seeds are fixed at 2900 + i, so every footsteps call has the same ticks. Period 0.4
    // over 1.4 s gives steps at 0.1, 0.5 and 0.9 s, and period 0.3 gives four steps up to 1.0 s.
    for (double at = 0.1; at < sec - 0.15; at += period, ++i) {
        mixInto(b, thump(90.0, 0.12, 0.03), at, 0.8);
        mixInto(b, noiseTick(1800.0, 1.2, 0.01, 2900 + static_cast<std::uint64_t>(i), 0.06), at, 0.3);
    }
    return b;
}

// Scanner: a sine sweeping up and down.
Buffer scanner(double sec, double lowHz, double highHz, double rate) {
    SineOsc o;
    return render(sec, [&](double t) {
        // x rises from 0 to 1 and back once every 1/rate seconds, and the pitch moves
        // exponentially between lowHz and highHz with it. With rate 1.4 over 1.4 s the sweep runs
        // nearly twice.
        double x = 0.5 - 0.5 * std::cos(kTwoPi * rate * t);
        return o(lowHz * std::pow(highHz / lowHz, x)) * smoothStep(t, 0.0, 0.05) *
               (1.0 - smoothStep(t, sec - 0.1, 0.1));
    });
}

// Force field: detuned saws with a fast shimmer.
Buffer forceField(double sec, double hz) {
    SawOsc a, b, c;
    SineOsc trem;
    Biquad bp(Biquad::Kind::BandPass, hz * 6.0, 1.0);
    return render(sec, [&](double t) {
        // Three saws at 1, 1.007 and 1.4925 times hz beat against each other. The band pass sits
        // at six times hz, and a 13 Hz sine moves the level between 0.4 and 1.0.
        double v = a(hz) + b(hz * 1.007) + c(hz * 1.5 * 0.995);
        return bp(v) * (0.7 + 0.3 * trem(13.0)) * smoothStep(t, 0.0, 0.15) * (1.0 - smoothStep(t, sec - 0.25, 0.25));
    });
}

Buffer radioSquelch(double sec, std::uint64_t seed) {
    Rng rng(seed);
    Biquad bp(Biquad::Kind::BandPass, 1800.0, 1.2);
    return render(sec, [&](double t) {
        // The squelch is open only from 0.05 to 0.3 s and from 0.7 to 0.85 s; elsewhere the noise
        // is multiplied by zero.
        double gate = (t > 0.05 && t < 0.3) || (t > 0.7 && t < 0.85) ? 1.0 : 0.0;
        return bp(rng.bi()) * gate;
    });
}

// Pairs each room type number with its maker, running from 1 to 34 in order. addRoomCues turns the
// number into the file name, so 7 becomes "7.wav".
std::vector<std::pair<int, std::function<Buffer()>>> rooms() {
    return {
        {1, [] { return turbine(50.0, 880.0, kLen, 1); }},  // Kraftwerk
        {2,
         [] {
             return mix({{water(kLen, 800.0, 10, 2), 0.8}, {strokes(kLen, 0.6, 60.0, 20), 0.5}});
         }},  // Wasserwerk
        {3,
         [] {
             return mix({{fan(kLen, 0.8, 500.0, 3), 0.6}, {sprinkler(kLen, 0.18, 30), 0.4}});
         }},  // Acker
        {4,
         [] {
             return mix({{fan(kLen, 0.5, 400.0, 4), 0.4}, {birds(kLen, 5, 40), 0.7}});
         }},  // Garten
        {5,
         [] {
             return mix({{murmur(kLen, 5), 0.5}, {fan(kLen, 3.0, 250.0, 50), 0.6}});
         }},  // Zeltlager
        {6,
         [] {
             return mix({{clatter(kLen, 5, 6, 600.0, 1100.0), 0.8}, {fan(kLen, 2.0, 150.0, 60), 0.8}});
         }},  // Bergwerk
        {7,
         [] {  // Wohneinheit
             Buffer b = mix({{murmur(kLen, 7, 1.1), 0.4}});
             const double tune[] = {79, 76, 72, 76, 79};
             // Five bells 0.22 s apart from 0.1 s. The last starts at 0.98 s and, 0.4 s long, runs
             // to 1.38 s; the resize then holds the loop at kLen.
             for (int i = 0; i < 5; ++i) mixInto(b, bell(noteHz(tune[i]), 0.4, 3.0, 0.8, 0.15), 0.1 + 0.22 * i, 0.35);
             b.resize(static_cast<std::size_t>(samplesFor(kLen)));
             return b;
         }},
        {8, [] { return fan(kLen, 22.0, 900.0, 8); }},  // Luftfilter
        {9,
         [] {  // Werkstatt
             Buffer b = silence(kLen);
             mixInto(b, metalHit(1200.0, 0.4, 90, 0.1), 0.05, 0.9);
             mixInto(b, metalHit(1180.0, 0.4, 91, 0.1), 0.4, 0.8);
             SawOsc d;
             Biquad bp(Biquad::Kind::BandPass, 2000.0, 3.0);
             mixInto(b, render(0.6, [&](double t) { return bp(d(450.0)) * std::sin(kPi * t / 0.6); }), 0.75, 0.6);
             return b;
         }},
        {10,
         [] {  // Schule
             Buffer b = bell(noteHz(76), 1.2, 3.5, 1.2, 0.4);
             mixInto(b, bell(noteHz(72), 1.0, 3.5, 1.2, 0.4), 0.35, 0.9);
             mixInto(b, murmur(kLen, 10, 1.4), 0.0, 0.25);
             return b;
         }},
        {11,
         [] {  // Badehaus
             Buffer b = water(kLen, 1100.0, 18, 11);
             // The resize after room() holds the loop at kLen.
             room(b, 2.2, 0.4);
             b.resize(static_cast<std::size_t>(samplesFor(kLen)));
             return b;
         }},
        {12,
         [] {  // Labor, also "research done"
             Buffer b = water(kLen, 500.0, 20, 12);
             scale(b, 0.5);
             const double notes[] = {79, 83, 86};
             // Three rising beeps at 0.8, 0.93 and 1.06 s over the halved water.
             for (int i = 0; i < 3; ++i) mixInto(b, beep(noteHz(notes[i]), 0.12, 0.2), 0.8 + 0.13 * i, 0.6);
             return b;
         }},
        {13,
         [] {  // Kraftwerk II
             Buffer b = turbine(40.0, 1180.0, kLen, 13);
             mixInto(b, strokes(kLen, 0.45, 45.0, 130), 0.0, 0.4);
             return b;
         }},
        {14,
         [] {
             return mix({{monitor(kLen, 1000.0, {0.1, 0.8}), 0.5}, {fan(kLen, 0.3, 1500.0, 14), 0.3}});
         }},  // Krankenhaus
        {15,
         [] {
             return mix({{fan(kLen, 30.0, 1100.0, 15), 0.7}, {dataChatter(kLen, 6, 150), 0.4}});
         }},  // KI-Luftfilter
        {16,
         [] {
             return mix({{turbine(60.0, 1400.0, kLen, 16), 0.8}, {dataChatter(kLen, 7, 160), 0.35}});
         }},  // KI-Kraftwerk
        {17,
         [] {
             return mix({{water(kLen, 650.0, 14, 17), 0.9}, {strokes(kLen, 0.35, 50.0, 170), 0.6}});
         }},  // Wasserwerk II
        {18,
         [] {
             return mix({{fan(kLen, 28.0, 1300.0, 18), 0.7}, {fan(kLen, 9.0, 400.0, 180), 0.7}});
         }},  // Luftfilter II
        {19,
         [] {  // Wachhaus
             Buffer b = radioSquelch(kLen, 19);
             // The beep at 0.32 s lands just after the first squelch closes at 0.3 s.
             mixInto(b, beep(1400.0, 0.12), 0.32, 0.4);
             mixInto(b, footsteps(kLen, 0.4), 0.0, 0.5);
             return b;
         }},
        {20,
         [] {
             return mix({{scanner(kLen, 600.0, 1800.0, 1.4), 0.4},
                         {dataChatter(kLen, 5, 200), 0.4},
                         {hum(80.0, 4, kLen), 0.3}});
         }},  // KI-Wachhaus
        {21,
         [] {
             return mix({{monitor(kLen, 1320.0, {0.1, 0.25, 0.4}), 0.5}, {fan(kLen, 0.3, 2000.0, 21), 0.25}});
         }},  // Medi-Station
        {22,
         [] {  // Kapelle
             Buffer b = organ({57, 64, 69, 73}, kLen);
             room(b, 2.5, 0.35);
             b.resize(static_cast<std::size_t>(samplesFor(kLen)));
             return b;
         }},
        {23,
         [] {  // Rattenfänger
             Buffer b = squeaks(kLen, 5, 23);
             mixInto(b, noiseTick(3000.0, 0.7, 0.01, 230, 0.08), 1.0, 1.0);
             mixInto(b, metalHit(1800.0, 0.2, 231, 0.04), 1.0, 0.7);
             return b;
         }},
        {24,
         [] {
             return mix({{clatter(kLen, 9, 24, 2000.0, 4500.0), 0.6}, {murmur(kLen, 240), 0.5}});
         }},  // Kantine
        {25,
         [] {
             return mix(
                 {{sprinkler(kLen, 0.1, 25), 0.4}, {fan(kLen, 0.5, 3000.0, 250), 0.2}, {birds(kLen, 3, 251), 0.5}});
         }},  // Treibhaus
        {26,
         [] {  // Universität
             Buffer b = murmur(kLen, 26, 0.9);
             scale(b, 0.5);
             const double chord[] = {72, 76, 79};
             for (int i = 0; i < 3; ++i) mixInto(b, bell(noteHz(chord[i]), 1.0, 3.5, 1.0, 0.5), 0.05 + 0.12 * i, 0.4);
             b.resize(static_cast<std::size_t>(samplesFor(kLen)));
             return b;
         }},
        {27,
         [] {  // KI V3.0
             Buffer b = dataChatter(kLen, 14, 27, 600.0, 3000.0);
             const double notes[] = {60, 67, 72, 79};
             for (int i = 0; i < 4; ++i) mixInto(b, beep(noteHz(notes[i]), 0.2, 0.5), 0.3 + 0.18 * i, 0.4);
             mixInto(b, hum(55.0, 5, kLen), 0.0, 0.3);
             return b;
         }},
        {28, [] { return forceField(kLen, 110.0); }},  // Ecto-Schild
        {29,
         [] {
             return mix({{murmur(kLen, 29, 0.8), 0.5}, {footsteps(kLen, 0.3), 0.7}});
         }},  // Baracken
        {30,
         [] {  // Lager
             Buffer b = silence(kLen);
             // Three beeps at 0.05, 0.35 and 0.65 s, then the load lands at 0.95 s with a thump
             // and a metal hit together.
             for (int i = 0; i < 3; ++i) mixInto(b, beep(1000.0, 0.15, 0.6), 0.05 + 0.3 * i, 0.4);
             mixInto(b, thump(70.0, 0.4, 0.1), 0.95, 0.9);
             mixInto(b, metalHit(300.0, 0.3, 300, 0.06), 0.95, 0.4);
             return b;
         }},
        {31,
         [] {
             return mix({{strokes(kLen, 0.5, 45.0, 31), 0.9}, {water(kLen, 450.0, 12, 310), 0.7}});
         }},  // Wasserpumpe
        {32,
         [] {
             return mix(
                 {{water(kLen, 900.0, 10, 32), 0.7}, {dataChatter(kLen, 6, 320), 0.35}, {hum(75.0, 3, kLen), 0.3}});
         }},  // KI-Wasserwerk
        {33,
         [] {
             return mix({{sprinkler(kLen, 0.12, 33), 0.4},
                         {dataChatter(kLen, 6, 330, 1500.0, 3000.0), 0.35},
                         {fan(kLen, 0.5, 2500.0, 331), 0.2}});
         }},  // KI-Treibhaus
        {34,
         [] {  // Terraformer
             // Layers a 30 Hz hum, a slow fan, a 200→800 Hz sweep across the whole loop and a 220
             // Hz force field.
             Buffer b = hum(30.0, 8, kLen, 0.01);
             mixInto(b, fan(kLen, 4.0, 120.0, 34), 0.0, 1.0);
             mixInto(b, sweep(200.0, 800.0, kLen), 0.0, 0.12);
             mixInto(b, forceField(kLen, 220.0), 0.0, 0.25);
             return b;
         }},
    };
}

}  // namespace

void addRoomCues(std::vector<Cue>& out) {
    // Each room maker becomes a Cue named after its type number, in the list's order.
    for (auto& [type, make] : rooms()) out.push_back({std::to_string(type) + ".wav", make});
}

}  // namespace snd
