#include "view/panels.h"

#include "state/game.h"

void updateHoverInfo(Game&) {}  // not built yet
void updateGaugeTooltips(Game&) {}  // not built yet
void refreshIndicators(Game&) {}  // not built yet

void registerPanels(Dispatch& d) {
    d.routine0("updateHoverInfo", updateHoverInfo);
    d.routine0("updateGaugeTooltips", updateGaugeTooltips);
    d.routine0("refreshIndicators", refreshIndicators);
}
