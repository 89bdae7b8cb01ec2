#pragma once
// Sound cues. Named cues ("BUILD", "KIMAIL", ...) go to the one-shot player, where a new sound
// cuts off the previous one; numbered cues ("79", "0a", room type numbers) each play on their own
// alias of the channel player, up to 99 at once. File names are given without the folder
// ("79.wav"); the sound output finds them in the Sounds folder beside the program.
#include <string>
#include <vector>

struct Game;
struct Dispatch;

// Plays a named cue ("BUILD", "KIMAIL", ...) and keeps its name in soundCue. Unknown names play
// nothing.
void playNamedCue(Game& g, const std::string& cue);
// Plays channelCue[soundChannel]: restarts the alias when the cue is already open on a channel,
// otherwise takes channel soundChannel for it and moves the counter on (99 wraps to 1).
void playChannelCue(Game& g);
// Writes the cue at the current channel and plays it.
void playNumberedCue(Game& g, const std::string& cue);
// The own sound of the room type on a slot; the slot is kept in cueSlot.
void playTypeCue(Game& g, int slot);
// A file on the one-shot player, e.g. "50.wav".
void playSoundFile(Game& g, const std::string& file);
// The ambient sound of a slot the mouse rests on; the same cue is not repeated from one slot to
// the next (lastAmbientCue), except the burnt room's crackle.
void playAmbientCue(Game& g, int slot);
// Wave output volume for a game, set at every start.
void setWaveVolume(Game& g);

// Every file a named cue can play, for checking the sound set.
std::vector<std::string> namedCueFiles();

void registerSoundCues(Dispatch& d);
