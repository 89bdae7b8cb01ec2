#include "commands/repair.h"

#include "state/game.h"

void repairSlot(Game&) {}  // not built yet

void registerRepair(Dispatch& d) {
    d.routine0("repairSlot", repairSlot);
}
