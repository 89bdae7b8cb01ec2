#include "simulation/supply.h"

#include "state/game.h"

void dailyReset(Game&) {}  // not built yet
void productionPass(Game&) {}  // not built yet
void dayBalances(Game&) {}  // not built yet
void consumptionPass(Game&) {}  // not built yet
void emergencyDeposit(Game&) {}  // not built yet
void dailyDrifts(Game&) {}  // not built yet
void addRoomOutput(Game&, int) {}  // not built yet
void supplyRoom(Game&, int, int) {}  // not built yet

void registerSupply(Dispatch& d) {
    d.routine0("dailyReset", dailyReset);
    d.routine0("productionPass", productionPass);
    d.routine0("dayBalances", dayBalances);
    d.routine0("consumptionPass", consumptionPass);
    d.routine0("emergencyDeposit", emergencyDeposit);
    d.routine0("dailyDrifts", dailyDrifts);
}
