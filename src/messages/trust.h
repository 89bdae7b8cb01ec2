#pragma once
// Trust, and the end of the game when it is lost.
struct Game;
struct Dispatch;

void changeTrust(Game& g);

void registerTrust(Dispatch& d);
