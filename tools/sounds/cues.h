#pragma once
// The game's sound files: one entry per file, with how to make it. How loud each sits comes from
// its class (classes.h).
#include <functional>
#include <string>
#include <vector>

#include "classes.h"
#include "synth.h"

namespace snd {

struct Cue {
    std::string file;              // file name inside Sounds/, e.g. "79.wav"
    std::function<Buffer()> make;  // renders the raw sound
};

// Finished sound ready to write: DC removed, highs above 13 kHz taken out, silence before it cut,
// edges faded, brought to its class's loudness with its true peak under the ceiling.
Buffer finish(const Cue& cue, const ClassTarget& target);

// Scales (and where the peaks demand it, limits) a finished sound to the target loudness with its
// true peak at or below the ceiling.
void level(Buffer& b, const ClassTarget& target);

// Every file the game plays, in a fixed order.
std::vector<Cue> allCues();

// By topic (cues_*.cpp).
void addInterfaceCues(std::vector<Cue>& out);
void addEventCues(std::vector<Cue>& out);
void addRoomCues(std::vector<Cue>& out);
void addMusicCues(std::vector<Cue>& out);

}  // namespace snd
