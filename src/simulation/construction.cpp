#include "simulation/construction.h"

#include "state/game.h"

void constructionCountdown(Game&) {}  // not built yet
void advanceResearch(Game&) {}  // not built yet
void researchCompleted(Game&) {}  // not built yet

void registerConstruction(Dispatch& d) {
    d.routine0("constructionCountdown", constructionCountdown);
    d.routine0("advanceResearch", advanceResearch);
    d.routine0("researchCompleted", researchCompleted);
}
