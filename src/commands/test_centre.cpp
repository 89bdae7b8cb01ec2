/*
 * Gives the hidden test centre's buttons their effects: toggling the disaster area, burning or
 * destroying the selected room, flooding, ending the game by trust, or adding resources. Each
 * handler ignores the click index.
 */
#include "commands/test_centre.h"

#include "record/game_data.h"
#include "rules/failures.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

// The room on the selected slot, if there is one to act on.
bool selectedRoom(Game& g, int& slot) {
    slot = g.s.selectedSlot;
    // Only a valid slot holding a room type above zero that validType accepts; an empty slot (type
    // 0) leaves the fire and destruction buttons without effect.
    return validSlot(slot) && g.s.slotType[slot] > 0 && validType(g.s.slotType[slot]);
}

void startFire(Game& g, int) {
    int slot;
    if (selectedRoom(g, slot)) g.s.slotState[slot] = SlotState::Burning;
}

void startFlood(Game& g, int) {
    g.s.floodLevel = 10;
    floodLevel7(g);
}

void destroyRoom(Game& g, int) {
    int slot;
    if (!selectedRoom(g, slot)) return;
    g.s.slotState[slot] = SlotState::Destroyed;
    // A destroyed room costs half its build cost to repair, e.g. 300 to build gives 150.
    g.s.slotRepairCost[slot] = g.s.typeBuildCost[g.s.slotType[slot]] / 2.0;
}

void endGame(Game& g, int) {
    g.s.trust = 0;
    changeTrust(g, 0, lastingGameText("test_centre.trust.game_over"));
}

void addResources(Game& g, int) { g.s.resources += 2000; }

void openArea(Game& g, int) {
    Control& area = g.ui.get("DesasterArea");
    area.visible = !area.visible;
}

}  // namespace

void registerTestCentre(Dispatch& d) {
    d.click("TestCenter", openArea);
    d.click("DesasterFeuer", startFire);
    d.click("DesasterFlut", startFlood);
    d.click("DesasterZerstoerung", destroyRoom);
    d.click("DesasterGameOver", endGame);
    d.click("DesasterRessourcen", addResources);
}
