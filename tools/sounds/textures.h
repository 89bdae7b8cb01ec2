#pragma once
// Reusable sound textures built from the synth primitives: machine hums, fans, water, voices,
// beeps. The room, event and interface cues are assembled from these.
#include "synth.h"

namespace snd {

// Mains hum: a fundamental with decaying harmonics and a slight slow wobble.
Buffer hum(double baseHz, int harmonics, double sec, double wobble = 0.0);
// Fan or air flow: low-passed noise whose loudness pulses at the blade rate.
Buffer fan(double sec, double bladeHz, double cutoffHz, std::uint64_t seed);
// Running water: band-passed noise with a wandering centre and bubbles on top.
Buffer water(double sec, double centreHz, int bubbles, std::uint64_t seed);
// One bubble: a short sine that glides upward.
Buffer bubble(double hz, double sec = 0.06);
// Crowd murmur: noise through voice formants with syllable-rate loudness changes.
Buffer murmur(double sec, std::uint64_t seed, double pitch = 1.0);
// Bird chirps (fast downward-upward sine sweeps).
Buffer birds(double sec, int chirps, std::uint64_t seed);
// Computer chatter: short square blips at random pitches.
Buffer dataChatter(double sec, int blips, std::uint64_t seed, double lowHz = 900.0, double highHz = 2600.0);
// Clean electronic beep with soft edges.
Buffer beep(double hz, double sec, double squareness = 0.0);
// Fire: low roar plus random crackles.
Buffer fire(double sec, int crackles, std::uint64_t seed);
// Heavy low thump (door slam, footsteps, pump stroke).
Buffer thump(double hz, double sec, double tau);
// Electrical arcing: random pops and a buzzing saw.
Buffer sparks(double sec, int pops, std::uint64_t seed);
// Servo motor: a buzzing saw gliding between two pitches.
Buffer servo(double fromHz, double toHz, double sec);
// Typewriter key: a sharp tick on a dull thock.
Buffer typeKey(std::uint64_t seed);

}  // namespace snd
