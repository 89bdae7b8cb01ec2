// Interface and machine-room control sounds: buttons, switches, panels, mail, the AI's voice,
// doors and power.
#include "cues.h"
#include "textures.h"

namespace snd {

namespace {

// Relay click: a sharp tick on a small metal body.
Buffer relay(std::uint64_t seed, double hz = 1500.0) {
    Buffer b = noiseTick(4000.0, 1.2, 0.003, seed, 0.05);
    mixInto(b, metalHit(hz, 0.06, seed + 1, 0.012), 0.0, 0.5);
    return b;
}

// A switch slot: relay then a short gliding blip, upward when switching on.
Buffer slotSwitch(bool on) {
    Buffer b = relay(on ? 711 : 710);
    SineOsc o;
    const double from = on ? 320.0 : 900.0, to = on ? 900.0 : 300.0;
    Buffer blip =
        render(0.18, [&](double t) { return o(from * std::pow(to / from, t / 0.18)) * perc(t, 0.005, 0.07); });
    mixInto(b, blip, 0.02, 0.6);
    return b;
}

// Sliding panel: servo run and a latch at the end; the closing run glides down.
Buffer panelSlide(bool open) {
    Buffer b = servo(open ? 260.0 : 480.0, open ? 480.0 : 240.0, 0.32);
    scale(b, 0.5);
    mixInto(b, fan(0.32, 40.0, 1200.0, open ? 741 : 742), 0.0, 0.5);
    mixInto(b, relay(open ? 743 : 744, open ? 1300.0 : 1000.0), 0.3, 0.9);
    return b;
}

// Power ramp of a machine: saw through a low pass whose pitch and brightness follow.
Buffer powerRamp(double fromHz, double toHz, double sec, double tailFade) {
    SawOsc s;
    Biquad lp;
    return render(sec, [&](double t) {
        double x = t / sec;
        double hz = fromHz * std::pow(toHz / fromHz, x);
        lp.set(Biquad::Kind::LowPass, hz * 3.0, 1.2);
        return lp(s(hz)) * smoothStep(t, 0.0, 0.04) * (1.0 - smoothStep(t, sec - tailFade, tailFade));
    });
}

// A soft gliding sine with a touch of its octave, 0.2 s.
Buffer softGlide(double fromHz, double toHz) {
    SineOsc a, b;
    constexpr double kSec = 0.2;
    return render(kSec, [&](double t) {
        const double hz = fromHz * std::pow(toHz / fromHz, smoothStep(t, 0.0, 0.14));
        return (a(hz) + 0.2 * b(hz * 2.0)) * perc(t, 0.012, 0.06);
    });
}

Buffer typewriter(double sec, int keys, std::uint64_t seed) {
    Rng rng(seed);
    Buffer b = silence(sec);
    double at = 0.05;
    for (int i = 0; i < keys && at < sec - 0.1; ++i) {
        mixInto(b, typeKey(seed + static_cast<std::uint64_t>(i)), at, rng.range(0.6, 1.0));
        at += rng.range(0.055, 0.11);
    }
    return b;
}

}  // namespace

void addInterfaceCues(std::vector<Cue>& out) {
    // Hardware switch on the console.
    out.push_back({"Button_1.wav", [] { return relay(101, 1800.0); }});
    // Press and release of a rocker.
    out.push_back({"Button_2.wav", [] {
                       Buffer b = relay(102, 2200.0);
                       mixInto(b, relay(103, 1600.0), 0.055, 0.6);
                       return b;
                   }});
    // Soft dialog click.
    out.push_back({"Button_3.wav", [] {
                       Buffer b = beep(1250.0, 0.035);
                       mixInto(b, noiseTick(2500.0, 2.0, 0.003, 104, 0.03), 0.0, 0.5);
                       return b;
                   }});
    out.push_back({"radar_bleep_2.wav", [] {
                       SineOsc o;
                       Buffer b = render(0.25, [&](double t) { return o(1320.0) * perc(t, 0.004, 0.06); });
                       echo(b, 0.16, 0.35, 0.5);
                       return b;
                   }});
    out.push_back({"74.wav", [] { return panelSlide(true); }});
    out.push_back({"74r.wav", [] { return panelSlide(false); }});
    out.push_back({"71.wav", [] { return slotSwitch(false); }});
    out.push_back({"71r.wav", [] { return slotSwitch(true); }});
    // A room on standby: low hum, a status lamp ticking.
    out.push_back({"73.wav", [] {
                       Buffer b = hum(60.0, 4, 1.2);
                       mixInto(b, beep(2000.0, 0.02), 0.3, 0.15);
                       mixInto(b, beep(2000.0, 0.02), 0.9, 0.15);
                       return b;
                   }});
    // Page turn of the info panel: a short swish.
    out.push_back({"93.wav", [] {
                       Rng rng(93);
                       Biquad bp;
                       return render(0.14, [&](double t) {
                           bp.set(Biquad::Kind::BandPass, 1500.0 + 3500.0 * t / 0.14, 1.5);
                           return bp(rng.bi()) * std::sin(kPi * t / 0.14);
                       });
                   }});
    // A build-list entry taken: two rising blips.
    out.push_back({"52.wav", [] {
                       Buffer b = beep(880.0, 0.07, 0.4);
                       mixInto(b, beep(1320.0, 0.1, 0.4), 0.08);
                       return b;
                   }});
    // Refused: a low double buzz.
    out.push_back({"61.wav", [] {
                       Buffer b = beep(185.0, 0.14, 1.0);
                       mixInto(b, beep(147.0, 0.2, 1.0), 0.17);
                       // The octave above keeps the buzz heavy on a small speaker.
                       mixInto(b, beep(370.0, 0.14, 1.0), 0.0, 0.4);
                       mixInto(b, beep(294.0, 0.2, 1.0), 0.17, 0.4);
                       return b;
                   }});
    // New mail: a soft two-note chime.
    out.push_back({"79.wav", [] {
                       Buffer b = bell(1318.5, 1.3, 3.5, 0.7, 0.35);
                       mixInto(b, bell(987.8, 1.3, 3.5, 0.7, 0.4), 0.16, 0.9);
                       room(b, 1.0, 0.2);
                       return b;
                   }});
    // The AI writes: typewriter keys and a small carriage bell.
    out.push_back({"KI_Message.wav", [] {
                       Buffer b = typewriter(1.0, 11, 300);
                       mixInto(b, bell(2637.0, 0.3, 1.0, 0.6, 0.12), 0.88, 0.25);
                       return b;
                   }});
    // The grown AI: faster keys over a dark drone and machine chatter.
    out.push_back({"KImail2.wav", [] {
                       Buffer b = typewriter(1.1, 16, 320);
                       Buffer drone = hum(55.0, 6, 1.1, 0.01);
                       mixInto(b, drone, 0.0, 0.35);
                       mixInto(b, dataChatter(1.1, 8, 321, 400.0, 1200.0), 0.0, 0.35);
                       return b;
                   }});
    // The AI machine starts: rising drive, fan swelling, three ready beeps.
    out.push_back({"Startup_1.wav", [] {
                       Buffer b = powerRamp(70.0, 520.0, 1.4, 0.3);
                       scale(b, 0.6);
                       mixInto(b, fan(1.8, 30.0, 900.0, 330), 0.0, 0.5);
                       for (int i = 0; i < 3; ++i) mixInto(b, beep(1046.5, 0.07), 1.35 + 0.13 * i, 0.5);
                       return b;
                   }});
    out.push_back({"power_down_1.wav", [] {
                       Buffer b = powerRamp(560.0, 35.0, 1.8, 0.5);
                       Buffer f = fan(1.8, 30.0, 900.0, 331);
                       for (std::size_t i = 0; i < f.size(); ++i)
                           f[i] *= static_cast<float>(1.0 - static_cast<double>(i) / static_cast<double>(f.size()));
                       mixInto(b, f, 0.0, 0.5);
                       return b;
                   }});
    // AI boot begins: disk seeks and a slow swell.
    out.push_back(
        {"80.wav", [] {
             Buffer b = pad(noteHz(45), 1.6, 700.0);
             Rng rng(80);
             for (int i = 0; i < 14; ++i)
                 mixInto(b, noiseTick(rng.range(1800.0, 3200.0), 3.0, 0.004, 800 + static_cast<std::uint64_t>(i), 0.03),
                         0.1 + 0.1 * i * rng.range(0.7, 1.0), 0.8);
             return b;
         }});
    // AI ready: an upward arpeggio.
    out.push_back({"81.wav", [] {
                       Buffer b = silence(0.8);
                       const double notes[] = {72, 76, 79, 84};
                       for (int i = 0; i < 4; ++i) mixInto(b, beep(noteHz(notes[i]), 0.12, 0.3), 0.09 * i, 0.6);
                       mixInto(b, hum(110.0, 3, 0.8), 0.0, 0.2);
                       return b;
                   }});
    // The AI asks for attention (refusals, greeting).
    out.push_back({"82.wav", [] {
                       Buffer b = beep(noteHz(81), 0.11, 0.5);
                       mixInto(b, beep(noteHz(76), 0.16, 0.5), 0.13);
                       return b;
                   }});
    // A room runs dry and stops, or runs again. Heard often and often both at once, so each is a
    // short, soft glide of a few notes' width: down when it stops, up when it runs.
    out.push_back({"83.wav", [] { return softGlide(560.0, 360.0); }});
    out.push_back({"84.wav", [] { return softGlide(360.0, 560.0); }});
    // Doors sealed: hydraulics hiss, then the bulkhead slams.
    out.push_back({"87.wav", [] {
                       Rng rng(87);
                       Biquad hp(Biquad::Kind::HighPass, 3000.0, 0.7);
                       Buffer b = render(0.6, [&](double t) { return 0.3 * hp(rng.bi()) * smoothStep(t, 0.0, 0.3); });
                       mixInto(b, thump(55.0, 0.8, 0.25), 0.6, 1.0);
                       mixInto(b, metalHit(160.0, 0.7, 871, 0.2), 0.6, 0.6);
                       room(b, 1.6, 0.3);
                       return b;
                   }});
    // Doors unsealed: the bolt clunks back, pressure hisses out.
    out.push_back({"88.wav", [] {
                       Buffer b = metalHit(220.0, 0.4, 881, 0.1);
                       mixInto(b, thump(80.0, 0.3, 0.08), 0.0, 0.7);
                       Rng rng(88);
                       Biquad hp(Biquad::Kind::HighPass, 2500.0, 0.7);
                       mixInto(b, render(0.8, [&](double t) { return 0.4 * hp(rng.bi()) * perc(t, 0.02, 0.25); }),
                               0.25);
                       room(b, 1.4, 0.25);
                       return b;
                   }});
    // Lights on: the main breaker, tubes flickering up, then their buzz.
    out.push_back({"LightOn.wav", [] {
                       Buffer b = thump(70.0, 0.4, 0.1);
                       mixInto(b, metalHit(400.0, 0.3, 401, 0.05), 0.0, 0.6);
                       Rng rng(402);
                       double at = 0.25;
                       for (int i = 0; i < 5; ++i) {
                           Buffer flick = hum(100.0, 8, rng.range(0.05, 0.12));
                           mixInto(b, flick, at, 0.35);
                           mixInto(b, noiseTick(5000.0, 1.0, 0.002, 403 + static_cast<std::uint64_t>(i), 0.02), at,
                                   0.5);
                           at += rng.range(0.08, 0.16);
                       }
                       mixInto(b, hum(100.0, 8, 0.8), at, 0.3);
                       room(b, 1.8, 0.3);
                       return b;
                   }});
    // Circuit board cracked open: a snap and dying sparks.
    out.push_back({"Platine.wav", [] {
                       Buffer b = noiseTick(2500.0, 0.5, 0.006, 500, 0.08);
                       mixInto(b, metalHit(900.0, 0.15, 501, 0.03), 0.0, 0.5);
                       mixInto(b, sparks(0.5, 9, 502), 0.05, 0.6);
                       return b;
                   }});
}

}  // namespace snd
