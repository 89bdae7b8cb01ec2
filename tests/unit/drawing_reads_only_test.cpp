#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/ai_eye.h"
#include "presentation/build_list.h"
#include "presentation/panels.h"
#include "presentation/signals.h"
#include "presentation/tile_animation.h"
#include "record/field_registry.h"
#include "record/indices.h"
#include "rules/ticker.h"
#include "support/running_game.h"

namespace {

// Every rule and catalogue value as text, entry by entry.
std::vector<std::string> ruleFields(const GameState& s) {
    std::vector<std::string> v;
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group == FieldGroup::View) continue;
        for (int i = f.lo; i <= f.hi; ++i) v.push_back(std::string(f.name) + "=" + fieldText(s, {&f, i}));
    }
    return v;
}

// A game a while into its course, with figures that the drawing used to act upon: a stale idle
// count, maintenance away from its smoothed value, a morale and food surplus that earn trust.
TEST(Drawing, ChangesNoRuleField) {
    RunningGame r;
    Game& g = r.g();
    GameState& s = r.s();
    g.advanceTime(30000);
    s.unemployed = 12345;
    s.maintenancePoints = 90;
    s.maintenanceIndex = 10;
    s.moralePlus = 500;
    s.foodProduced = s.population + 1000;
    s.trust = 50;
    s.peopleSignature = "-1";  // the panels draw again
    s.dayNightSignature = "";

    const std::vector<std::string> before = ruleFields(s);
    drawPeoplePanel(g);
    drawDayNightPanel(g);
    for (int k = 0; k <= 7; ++k) drawGauge(g, k, 10 * k);
    drawTickerBars(g);
    drawRoomOutlines(g);
    drawCommandRoomCall(g);
    drawAiPulse(g);
    drawTerraformerBar(g, 60);
    drawDoorLight(g);
    drawWorkProgress(g, 3, kKraftwerk);
    drawEye(g);
    drawSlotNumbers(g);
    paintBuildList(g);
    moveFastParticles(g);
    moveDustPool(g);
    moveDrops(g);
    drawFloodWater(g);
    for (int i = 0; i <= kLastSlot; ++i) {
        drawFastTile(g, i);
        drawRandomTile(g, i);
    }
    const std::vector<std::string> after = ruleFields(s);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(before[k], after[k]);
}

// The panel timer still applies what moved out of the drawing, in its old order.
TEST(Drawing, PanelTimerCountsIdleAndGrantsTrustBeforeTheGauges) {
    RunningGame r;
    Game& g = r.g();
    GameState& s = r.s();
    s.unemployed = 12345;
    s.moralePlus = s.moraleMinus + 101;
    s.foodProduced = s.population + 201;
    s.trust = 50;
    g.fireTimer(TimerId::ShowAnzeigen);
    EXPECT_EQ(s.unemployed, idleResidents(s));
    EXPECT_DOUBLE_EQ(s.trust, 50.011);

    // Thanks that cannot lift trust back above the limit end the game; the later gauges stay as
    // they were.
    s.trust = 1;
    s.securityGauge = 7;
    g.fireTimer(TimerId::ShowAnzeigen);
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(s.securityGauge, 7);
}

}  // namespace
