/*
 * Refreshes the panels on the ShowAnzeigen timer. It counts idle residents, draws the people and
 * day-night panels and lets the trust rules grant thanks. It then moves eight gauges toward their
 * targets, each drawn at a scaled value plus 18. If the thanks ended the game by morale or by
 * food, it stops at that gauge. The administration tooltips are only updated when every gauge was
 * drawn.
 */
#include "rules/indicator_step.h"

#include <algorithm>
#include <string>

#include "presentation/panels.h"
#include "record/convert.h"
#include "record/indices.h"
#include "rules/trust.h"
#include "window/game.h"

void refreshIndicators(Game& g) {
    GameState& s = g.s;
    countIdleResidents(s);
    drawPeoplePanel(g);
    drawDayNightPanel(g);
    // The residents' thanks come before the gauges; a game they end shows no further gauges.
    const PanelTrust thanks = grantPanelTrust(g);

    s.energyGauge = std::max(s.energyGauge, 1.0);
    // The energy needle closes a twentieth of the gap per tick: gauge 100 and surplus 300 give
    // 110.
    s.energyGauge += (s.energySurplus - s.energyGauge) / 20;
    drawGauge(g, 0, s.energyGauge / 15 + 18);

    s.waterGauge = std::max(s.waterGauge, 0.0);
    // The step is the gap in whole hundreds. Surplus 850 and gauge 200 give intPart(8.5 − 2) = 6.
    // The needle stops once the gap is under 100.
    const double waterStep = intPart(s.waterSurplus / 100 - s.waterGauge / 100);
    if (s.waterSurplus != s.waterGauge) s.waterGauge += waterStep;
    drawGauge(g, 1, intPart(s.waterGauge / 8 + 18));
    Control& debugBox = g.ui.get("Text1");
    std::string stepText = numText(waterStep);
    if (debugBox.caption != stepText) debugBox.caption = std::move(stepText);

    const double morale = s.moralePlus - s.moraleMinus;
    s.moraleGauge = std::max(s.moraleGauge, 1.0);
    // Negative morale is shown as 0.
    moveToward(s.moraleGauge, std::max(morale, 0.0), 1);
    drawGauge(g, 2, s.moraleGauge / 5 + 18);
    if (thanks == PanelTrust::EndedByMorale) return;

    s.airGauge = std::max(s.airGauge, 1.0);
    const double airTarget = s.airProduced - s.population;
    // Air falls by 1 but rises by 2 per tick.
    if (s.airGauge > airTarget)
        s.airGauge -= 1;
    else if (s.airGauge < airTarget)
        s.airGauge += 2;
    drawGauge(g, 3, s.airGauge / 5 + 18);

    s.foodGauge = std::max(s.foodGauge, 1.0);
    moveToward(s.foodGauge, s.foodProduced - s.population, 2);
    drawGauge(g, 4, intPart(s.foodGauge / 5 + 18));
    if (thanks == PanelTrust::EndedByFood) return;

    s.healthGauge = std::max(s.healthGauge, 0.01);
    // The health target is 18·(care+1)/(population+1). Care 9 with population 19 gives 9.
    moveToward(s.healthGauge, 18 * (s.healthCare + 1) / (s.population + 1), 0.5);
    drawGauge(g, 5, intPart(s.healthGauge + 18));

    s.iqGauge = std::max(s.iqGauge, 1.0);
    moveToward(s.iqGauge, s.iqPoints - s.population / 2, 2);
    drawGauge(g, 6, intPart(s.iqGauge / 5 + 18));

    s.securityGauge = std::max(s.securityGauge, 1.0);
    moveToward(s.securityGauge, s.securityPoints, 2);
    drawGauge(g, 7, intPart(s.securityGauge / 5 + 18));

    updateAdminTooltips(g);
}

void registerIndicatorStep(Dispatch& d) {
    d.routine0("refreshIndicators", refreshIndicators);
    d.timer(TimerId::ShowAnzeigen, refreshIndicators);
}
