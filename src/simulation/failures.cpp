#include "simulation/failures.h"

#include "state/game.h"

void firePass(Game&) {}  // not built yet
void failureChance(Game&) {}  // not built yet
void failureDraw(Game&) {}  // not built yet
void floodLevel7(Game&) {}  // not built yet
void pumpOutLevel7(Game&) {}  // not built yet
void chainExplosion(Game&) {}  // not built yet

void registerFailures(Dispatch& d) {
    d.routine0("firePass", firePass);
    d.routine0("failureChance", failureChance);
    d.routine0("failureDraw", failureDraw);
    d.routine0("floodLevel7", floodLevel7);
    d.routine0("pumpOutLevel7", pumpOutLevel7);
    d.routine0("chainExplosion", chainExplosion);
}
