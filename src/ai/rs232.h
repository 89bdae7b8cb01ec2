#pragma once
// The RS-232 access: the cover the rebels unlock and the eight switches of the circuit board.
struct Game;
struct Dispatch;

// The cover: only clicks while locked; once unlocked it breaks open and shows the switches.
void rs232Click(Game& g);
// Switch k (0 leftmost, worth 1; 7 rightmost, worth 128): toggles it; the board agrees to the
// shutdown while it shows rs232Code.
void platineClick(Game& g, int k);
// The number the switches show.
int boardValue(Game& g);

void registerRs232(Dispatch& d);
