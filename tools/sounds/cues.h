#pragma once
// The game's sound files: one entry per file, with how to make it and how loud it should sit.
// Ambient room sounds stay quieter than alarms and interface sounds.
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace snd {

struct Cue {
    std::string file;              // file name inside Sounds/, e.g. "79.wav"
    std::function<Buffer()> make;  // renders the raw sound
    double peak = 0.8;             // target peak after normalising (full scale 1.0)
};

// Finished sound ready to write: DC removed, normalised to the cue's peak, edges faded.
Buffer finish(const Cue& cue);

// Every file the game plays, in a fixed order.
std::vector<Cue> allCues();

// By topic (cues_*.cpp).
void addInterfaceCues(std::vector<Cue>& out);
void addEventCues(std::vector<Cue>& out);
void addRoomCues(std::vector<Cue>& out);
void addMusicCues(std::vector<Cue>& out);

}  // namespace snd
