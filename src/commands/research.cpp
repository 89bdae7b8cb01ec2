#include "commands/research.h"

#include "state/game.h"

void startResearch(Game&) {}  // not built yet

void registerResearch(Dispatch& d) {
    d.routine0("startResearch", startResearch);
}
