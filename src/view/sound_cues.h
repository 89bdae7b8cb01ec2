#pragma once
// Sound cues: named cues and the numbered channel player.
struct Game;
struct Dispatch;

void playNamedCue(Game& g);
void playChannelCue(Game& g);

void registerSoundCues(Dispatch& d);
