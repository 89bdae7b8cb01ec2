#include "view/sound_cues.h"

#include "state/game.h"

// A first channel player: the cue written at soundChannel plays on its own alias. The named-cue
// table comes with the sound work.
void playChannelCue(Game& g) {
    GameState& s = g.s;
    int ch = s.soundChannel;
    if (ch < 1 || ch > 99) ch = 1;
    std::string alias = "K31_" + std::to_string(ch);
    g.io.sound->closeAlias(alias);
    g.io.sound->openAlias(alias, s.channelCue[ch] + ".wav");
    g.io.sound->playAlias(alias);
    s.channelAlias[ch] = alias;
    s.soundChannel = ch >= 99 ? 1 : ch + 1;
}

void playNamedCue(Game&) {}  // not built yet

void registerSoundCues(Dispatch& d) {
    d.routine0("playNamedCue", playNamedCue);
    d.routine0("playChannelCue", playChannelCue);
}
