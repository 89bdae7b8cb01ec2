#include "simulation/random_events.h"

#include "state/game.h"

void ratEvents(Game&) {}  // not built yet
void riotCheck(Game&) {}  // not built yet
void crime(Game&) {}  // not built yet
void departmentMails(Game&) {}  // not built yet
void postponeEvents(Game&) {}  // not built yet
void sabotageAfterEffect(Game&) {}  // not built yet

void registerRandomEvents(Dispatch& d) {
    d.routine0("ratEvents", ratEvents);
    d.routine0("riotCheck", riotCheck);
    d.routine0("crime", crime);
    d.routine0("departmentMails", departmentMails);
    d.routine0("postponeEvents", postponeEvents);
    d.routine0("sabotageAfterEffect", sabotageAfterEffect);
}
