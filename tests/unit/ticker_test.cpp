/*
 * Unit tests for the news ticker. They cover the status report that appends lines to newsText, the
 * scrolling Scroller line, the queue limit, the side bars, the room outlines and the final-phase
 * pulse. Each test runs on a RunningGame whose state starts from quietFacility, so only the health
 * and security rows fire. tickerStep is driven through s.scrollStep: at 1 the next tick is a text
 * step. A text step moves one character from newsText into the caption and, at the right
 * statusCountdown, runs statusReport. Lengths count characters, not bytes, so umlauts tell the two
 * apart.
 */
#include "rules/ticker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "presentation/signals.h"
#include "support/running_game.h"

namespace {

// Concatenates n copies of piece; the tests use it to build runs of two-byte characters such as
// "ä".
std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

struct TickerTest : ::testing::Test {
    RunningGame run;
    TestGame& t = run.t;
    Game& g = run.g();
    GameState& s = run.s();
    void SetUp() override { quietFacility(); }
    // A facility where no status row fires except the health and security lines: nine residents
    // well housed and fed, health exactly 0.7, security exactly 5, resources exactly 100.
    void quietFacility() {
        s.population = 9;
        s.unassignedResidents = 0;
        s.housingCapacity = 20;
        s.foodProduced = 100;
        s.waterSurplus = 100;
        s.airProducedDay = 100;
        s.healthCare = 6;
        s.securityPoints = 110;
        s.resources = 100;
        s.storageCapacity = 5000;
        s.dayCount = 50;
        s.aiLevel = 1;
        s.trust = 50;
        s.moraleMinus = 0;
        s.moralePlus = 0;
        s.crimeRate = 40;
        s.sickResidents = 0;
        s.strikers = 0;
        s.sealed = false;
        s.newsText = "";
        s.healthWord = "Gesund";
    }
    // The caption is the text the line shows and left is its horizontal position, which the scroll
    // tests follow.
    Control& scroller() { return g.ui.get("Scroller"); }
    // The canvas of THE_KAVREK, on which the side bars and room outlines are drawn.
    Canvas& background() { return *g.ui.get("THE_KAVREK").canvas; }
    // Runs ticks up to and including the next text step.
    void textStep() {
        s.scrollStep = 1;
        tickerStep(g);
    }
};

// Each row starts from quietFacility and changes one input. It then compares the whole queue, the
// change of moraleMinus and the change of trust from 50. Most rows put their own line before the
// health line, while the strike and AI-level lines follow the security line. The health and
// security rows change only morale and trust, never the text.
TEST_F(TickerTest, StatusReportRows) {
    const std::string health = "* Gesundheit: Gesund *";
    const std::string security = "* Sicherheit: Gelegentliche Verbrechen *";
    struct Row {
        const char* name;
        std::function<void(GameState&)> setup;
        std::string text;  // the whole queue afterwards
        double morale;     // change of moraleMinus
        double trust;
    } rows[] = {
        {"quiet", [](GameState&) {}, health + security, 0, 0},
        // The boredom line is long: the security line no longer fits under 100 characters.
        {"idle residents", [](GameState& s) { s.unassignedResidents = 101; },
         "* Die unbeschäftigten Bewohner langweilen sich, die Stimmung ist sehr angespannt *" + health, 10, -0.3},
        {"sealed", [](GameState& s) { s.sealed = true; }, "# Kavrek abgeriegelt #" + health + security, 0, 0},
        {"housing", [](GameState& s) { s.housingCapacity = 8.9; }, "* Wenig Wohnraum verfügbar *" + health + security,
         4.18, -1},
        {"food", [](GameState& s) { s.foodProduced = 8; }, "* Wenig Nahrung vorhanden *" + health + security, 9.18, -1},
        {"water", [](GameState& s) { s.waterSurplus = 3.5; }, "* Trinkwasser ist knapp *" + health + security, 9.18,
         -1},
        {"air", [](GameState& s) { s.airProducedDay = 8; }, "* Die Atemluft ist verbraucht *" + health + security, 12,
         -0.1},
        {"health poor", [](GameState& s) { s.healthCare = 5; }, health + security, 8.18, -0.3},
        {"health fair", [](GameState& s) { s.healthCare = 8; }, health + security, 2, 0.3},
        {"health plenty", [](GameState& s) { s.healthCare = 10; }, health + security, 0, 0.3},
        {"security low", [](GameState& s) { s.securityPoints = 109; }, health + security, 20, -0.3},
        {"security high", [](GameState& s) { s.securityPoints = 111; }, health + security, -10, 0.3},
        {"strike", [](GameState& s) { s.dayCount = 101; },
         health + security + "* Wegen der schlechten Moral sind einige Bewohner in den Streik getreten *", 3, -0.5},
        {"ai level", [](GameState& s) { s.aiLevel = 3.07; }, health + security + "* KI-Level: 3.07 *", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        quietFacility();
        r.setup(s);
        statusReport(g);
        EXPECT_EQ(s.newsText, r.text);
        EXPECT_NEAR(s.moraleMinus, r.morale, 1e-9);
        EXPECT_NEAR(s.trust, 50 + r.trust, 1e-9);
        // Only the strike row, which moves dayCount past 100, should leave strikers at 2.
        EXPECT_EQ(s.strikers, std::string(r.name) == "strike" ? 2 : 0);
        EXPECT_FALSE(s.gameOver);
    }
}

// 501 idle residents with no workers raise crimeRate from 40 to 55 and take 2 of 500 resources,
// leaving 498.
TEST_F(TickerTest, IdleResidentsRaiseCrimeAndFromFiveHundredCostResources) {
    s.unassignedResidents = 501;
    s.workers = 0;
    s.resources = 500;
    statusReport(g);
    EXPECT_EQ(s.crimeRate, 55);
    EXPECT_EQ(s.resources, 498);
}

// 5200 resources against a capacity of 5000 are cut to 5000, and the storage line comes first in
// the queue.
TEST_F(TickerTest, OverfullStorageLosesTheSurplus) {
    s.resources = 5200;
    statusReport(g);
    EXPECT_EQ(s.resources, 5000);
    EXPECT_EQ(s.newsText.rfind("* Zu wenig Lagerplatz *", 0), 0u);
}

// Each exact bound (10, 100, 400, 1000, 2000) gives no resource line, while 11, 101, 401 and 1999
// each give one. Only the 401 and 1999 lines change trust, by 0.3 and 0.5.
TEST_F(TickerTest, ResourceLinesLeaveOutTheExactBounds) {
    struct Row {
        double resources;
        const char* line;
        double trust;
    } rows[] = {{10, nullptr, 0},   {11, "* Ressourcen-Menge: MINIMAL *", 0},
                {100, nullptr, 0},  {101, "* Ressourcen-Menge: Gering *", 0},
                {400, nullptr, 0},  {401, "* Ressourcen-Menge: Ausreichend *", 0.3},
                {1000, nullptr, 0}, {1999, "* Ressourcen-Vorrat: Reichlich *", 0.5},
                {2000, nullptr, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.resources);
        quietFacility();
        s.resources = r.resources;
        statusReport(g);
        EXPECT_EQ(s.newsText.find("Ressourcen-") != std::string::npos, r.line != nullptr);
        if (r.line) {
            EXPECT_NE(s.newsText.find(r.line), std::string::npos);
        }
        EXPECT_NEAR(s.trust, 50 + r.trust, 1e-9);
    }
}

// With 95 characters waiting, the 22-character health line still enters, which takes the queue to
// 117. The security, resource and strike lines are then dropped, with their trust and strikers
// effects. The AI-level line is appended anyway.
TEST_F(TickerTest, LinesAfterAHundredWaitingCharactersAreSkipped) {
    s.newsText = std::string(95, '.');
    s.resources = 500;
    s.dayCount = 101;
    s.aiLevel = 2.5;
    statusReport(g);
    EXPECT_EQ(s.newsText, std::string(95, '.') + "* Gesundheit: Gesund ** KI-Level: 2.5 *");
    // The strike line is skipped with the others, and with it its effects.
    EXPECT_EQ(s.strikers, 0);
    EXPECT_NEAR(s.trust, 50, 1e-9);

    // Characters, not bytes: 99 umlauts still let a line in.
    quietFacility();
    // 99 umlauts are 198 bytes; a byte count would reject the health line as well.
    s.newsText = repeat("ä", 99);
    statusReport(g);
    EXPECT_EQ(s.newsText, repeat("ä", 99) + "* Gesundheit: Gesund *");
}

// The report runs on the text step that finds statusCountdown at 150, not on the step that raises
// it to 150, and the counter wraps from 300 to 0.
TEST_F(TickerTest, TheReportRunsOnceEveryThreeHundredTextSteps) {
    s.statusCountdown = 149;
    textStep();
    EXPECT_EQ(s.statusCountdown, 150);
    EXPECT_EQ(s.newsText, "");  // the blank went into the line
    textStep();
    EXPECT_EQ(s.statusCountdown, 151);
    EXPECT_NE(s.newsText.find("Gesundheit"), std::string::npos);

    s.statusCountdown = 300;
    textStep();
    EXPECT_EQ(s.statusCountdown, 0);
}

// Housing costs 1 trust, so 5.5 becomes 4.5 and the game ends inside the report. The food penalty
// is never applied and statusCountdown is not advanced. The Scroller jumps back to left 225, and
// the queue then begins with the ending text "Nach ...".
TEST_F(TickerTest, TrustLostInTheReportEndsTheGameAndTheLineStandsStill) {
    s.trust = 5.5;
    s.housingCapacity = 5;  // -1 trust
    s.foodProduced = 5;     // would be the next penalty
    s.statusCountdown = 150;
    scroller().caption = "abc";
    s.scrollStep = 1;
    tickerStep(g);
    EXPECT_TRUE(s.gameOver);
    EXPECT_NEAR(s.trust, 4.5, 1e-9);
    EXPECT_EQ(s.statusCountdown, 150);
    EXPECT_EQ(scroller().left, 225);
    const std::string ending = s.newsText;
    EXPECT_EQ(ending.find("Nahrung"), std::string::npos);  // the report stops with the game
    EXPECT_EQ(ending.rfind("Nach ", 0), 0u);

    // Afterwards only the ending text scrolls; no report, no background drawing.
    const double maintenance = s.maintenanceIndex;
    const std::string line = scroller().caption;
    s.scrollStep = 1;
    tickerStep(g);
    EXPECT_EQ(scroller().caption, line + ending.substr(0, 1));
    EXPECT_EQ(s.maintenanceIndex, maintenance);
}

// From scrollStep 11 the line moves one pixel left per tick for ten ticks, from 224 down to 215.
// The eleventh tick is a text step: it snaps the line back to 225 and, with the queue empty,
// appends a blank.
TEST_F(TickerTest, AnEmptyQueueKeepsTheLineMoving) {
    s.newsText = "";
    scroller().caption = "x";
    s.scrollStep = 11;
    const int expectedLeft[] = {224, 223, 222, 221, 220, 219, 218, 217, 216, 215, 225, 224};
    for (int left : expectedLeft) {
        tickerStep(g);
        EXPECT_EQ(scroller().left, left);
    }
    EXPECT_EQ(scroller().caption, "x ");
    EXPECT_EQ(s.newsText, "");
}

// The caption keeps its last 77 characters. 76 dashes plus "ä" just fit, and the next character
// pushes out the first dash. The queue loses one character per text step.
TEST_F(TickerTest, CharactersEnterOneAtATimeAndTheLineKeepsItsLast77) {
    scroller().caption = std::string(76, '-');
    s.newsText = "äb";
    textStep();
    EXPECT_EQ(scroller().caption, std::string(76, '-') + "ä");  // 77 characters, 78 bytes
    EXPECT_EQ(s.newsText, "b");
    textStep();
    EXPECT_EQ(scroller().caption, std::string(75, '-') + "äb");
    EXPECT_EQ(s.newsText, "");
}

// 1990 "a" plus 20 "ö" is 2010 characters. One step moves an "a" into the line and trims the tail
// to 2000 characters, dropping 9 "ö". At 1999 characters, the next step trims nothing.
TEST_F(TickerTest, TheQueueHoldsAtMost2000Characters) {
    s.newsText = std::string(1990, 'a') + repeat("ö", 20);
    textStep();
    EXPECT_EQ(s.newsText, std::string(1989, 'a') + repeat("ö", 11));
    textStep();
    EXPECT_EQ(s.newsText, std::string(1988, 'a') + repeat("ö", 11));
}

// While the caption shows the end of the broadcast, the font is underlined. Once the caption
// begins with the code, the next tick sets rebelBroadcast to "RAGEagainstKI" and clears the
// underline.
TEST_F(TickerTest, RebelBroadcastIsUnderlinedUntilItsCodePasses) {
    s.rebelBroadcast = "REBELL";
    s.scrollStep = 5;
    scroller().caption = "### ÜBERTRAGUNG BEENDET ### 4381 ###";
    tickerStep(g);
    EXPECT_TRUE(scroller().font.underline);
    scroller().caption = "4381 ###     ";
    tickerStep(g);
    EXPECT_EQ(s.rebelBroadcast, "RAGEagainstKI");
    EXPECT_FALSE(scroller().font.underline);
}

// smoothMaintenance changes maintenanceIndex stepwise with maintenancePoints. 1 with 101 gains 10,
// 170 with 500 gains 5, 50 with 0 loses 1, 0 with 0 ends at 1, and 40 with 40 stays.
// storageFillShown follows storageFillTarget by at most one per draw, so ten draws from 0 toward
// 20 reach 10.
TEST_F(TickerTest, SideBarsAndMaintenanceSmoothing) {
    struct Case {
        double index, points, after;
    } cases[] = {{1, 101, 11}, {50, 0, 49}, {0, 0, 1}, {170, 500, 175}, {40, 40, 40}};
    for (const Case& c : cases) {
        s.maintenanceIndex = c.index;
        s.maintenancePoints = c.points;
        smoothMaintenance(s);
        EXPECT_NEAR(s.maintenanceIndex, c.after, 1e-9) << c.index << " toward " << c.points;
    }

    s.storageFillShown = 0.5;
    s.storageFillTarget = 0;
    drawTickerBars(g);
    EXPECT_EQ(s.storageFillShown, 0);
    s.storageFillTarget = 20;
    for (int i = 0; i < 10; ++i) drawTickerBars(g);
    EXPECT_EQ(s.storageFillShown, 10);

    // The background is cleared first, so the checked pixels can only come from this draw. At
    // maintenance 20, y 706 is the top of its bar and y 705 lies above it.
    background().clear();
    s.maintenanceIndex = 60;
    s.maintenancePoints = 60;
    s.resourceTrend = 4;
    drawTickerBars(g);
    EXPECT_EQ(background().point(1185, 717), (Rgb{250, 167, 33}));  // storage fill 11
    EXPECT_EQ(background().point(1186, 715), (Rgb{250, 167, 33}));
    EXPECT_EQ(background().point(1210, 706), (Rgb{110, 200, 200}));  // maintenance 60 / 3 = 20
    EXPECT_NE(background().point(1210, 705), (Rgb{110, 200, 200}));
    EXPECT_EQ(background().point(1158, 716), (Rgb{250, 250, 250}));
}

// In phase 4 no outlines are drawn. From phase 5 a text step outlines a destroyed room in red at
// (left-2, top-2) and marks sleeping and idle rooms green and purple at offset (120, 72). Once
// slot 10 is active, the next text step restores the background under its outline, while slot 11
// keeps its mark.
TEST_F(TickerTest, RoomOutlinesFromPhaseFiveVanishAtTheNextTextStep) {
    const Control& tile = *g.ui.kavrek[10];
    const Rgb before = background().point(tile.left - 2, tile.top - 2);
    s.slotState[10] = SlotState::Destroyed;
    s.slotState[11] = SlotState::Sleep;
    s.slotState[12] = SlotState::Idle;
    s.storyPhase = 4;
    textStep();
    EXPECT_EQ(background().point(tile.left - 2, tile.top - 2), before);

    s.storyPhase = 5;
    textStep();
    auto corner = [&](int slot) {
        const Control& c = *g.ui.kavrek[slot];
        return background().point(c.left + 120, c.top + 72);
    };
    EXPECT_EQ(background().point(tile.left - 2, tile.top - 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(corner(11), (Rgb{0, 255, 0}));
    EXPECT_EQ(corner(12), (Rgb{192, 0, 192}));

    s.slotState[10] = SlotState::Aktiv;
    textStep();
    EXPECT_EQ(background().point(tile.left - 2, tile.top - 2), before);
    EXPECT_EQ(corner(11), (Rgb{0, 255, 0}));
}

// In phase 10 greenPulse is left alone. In phase 11 each tick raises it by 3 and paints the
// OperationCenter canvas in that green. A value past its top starts again at 50, so 249 becomes
// 50.
TEST_F(TickerTest, CommandRoomPulsesGreenInTheFinalPhase) {
    Canvas& centre = *g.ui.get("OperationCenter").canvas;
    s.storyPhase = 10;
    s.greenPulse = 100;
    s.scrollStep = 5;
    tickerStep(g);
    EXPECT_EQ(s.greenPulse, 100);

    s.storyPhase = 11;
    tickerStep(g);
    EXPECT_EQ(s.greenPulse, 103);
    EXPECT_EQ(centre.point(8, 3), (Rgb{0, 103, 0}));
    EXPECT_EQ(centre.point(32, 14), (Rgb{0, 103, 0}));
    s.greenPulse = 249;
    tickerStep(g);
    EXPECT_EQ(s.greenPulse, 50);
    EXPECT_EQ(centre.point(8, 10), (Rgb{0, 50, 0}));
}

}  // namespace
