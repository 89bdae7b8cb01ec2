#include "simulation/population.h"

#include "state/game.h"

void populationTimers(Game&) {}  // not built yet
void fever(Game&) {}  // not built yet
void unrestDecay(Game&) {}  // not built yet
void moraleLimits(Game&) {}  // not built yet

void registerPopulation(Dispatch& d) {
    d.routine0("populationTimers", populationTimers);
    d.routine0("fever", fever);
    d.routine0("unrestDecay", unrestDecay);
    d.routine0("moraleLimits", moraleLimits);
}
