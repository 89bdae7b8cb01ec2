#pragma once
// Construction and repair countdown and research progress.
#include <string>

struct Game;
struct GameState;
struct Dispatch;

// Daily: counts down the work on every slot, draws the progress bar on the tile and puts
// finished rooms into service. The day tick skips it while the doors are sealed.
void constructionCountdown(Game& g);
// Daily: advances the lab's project while the lab works and finishes it on its last day.
void advanceResearch(Game& g);
// Finishes the project researchType: mail, the type becomes buildable and is marked new in the list.
void researchCompleted(Game& g);

// A room type's title in capitals, as the research mail and the lab tooltip show it; empty for a
// type out of range.
std::string typeTitleInCapitals(const GameState& s, int type);

void registerConstruction(Dispatch& d);
