#include "commands/building.h"

#include "state/game.h"

void refreshBuildList(Game&) {}  // not built yet
void paintBuildList(Game&) {}  // not built yet
void composeRoomInfo(Game&) {}  // not built yet
void drawSlotNumbers(Game&) {}  // not built yet
void offerBuild(Game&) {}  // not built yet

void registerBuilding(Dispatch& d) {
    d.routine0("refreshBuildList", refreshBuildList);
    d.routine0("paintBuildList", paintBuildList);
    d.routine0("composeRoomInfo", composeRoomInfo);
    d.routine0("drawSlotNumbers", drawSlotNumbers);
    d.routine0("offerBuild", offerBuild);
}
