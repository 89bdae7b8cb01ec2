#pragma once
// Program start, new game and continue.
struct Game;
struct Dispatch;

// The window's load event: every field to its new-game value, the catalogue, the start screen.
void programStart(Game& g);
void startNewGame(Game& g);
void continueGame(Game& g);
void startGame(Game& g);

void registerStartup(Dispatch& d);
