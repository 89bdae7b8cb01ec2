#include "ai/facility_ai.h"

#include "state/game.h"

void aiStep(Game&) {}  // not built yet

void registerFacilityAi(Dispatch& d) {
    d.routine0("aiStep", aiStep);
}
