#include "simulation/fast_steps.h"

#include "state/game.h"

void animationFastStep(Game&) {}  // not built yet
void animationRandomStep(Game&) {}  // not built yet

void registerFastSteps(Dispatch& d) {
    d.routine0("animationFastStep", animationFastStep);
    d.routine0("animationRandomStep", animationRandomStep);
}
