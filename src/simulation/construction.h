#pragma once
// Construction and repair countdown and research progress.
struct Game;
struct Dispatch;

void constructionCountdown(Game& g);
void advanceResearch(Game& g);
void researchCompleted(Game& g);

void registerConstruction(Dispatch& d);
