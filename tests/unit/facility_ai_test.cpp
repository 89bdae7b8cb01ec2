/*
 * Tests one decision step of the facility AI, aiStep, in its PREPARE and TAKEOVER states: ordering
 * research, paying for it, starting a rebellion and closing the info panel. It also tests the
 * board switches read by boardValue and toggled by platineClick. The fixture starts the program,
 * names the AI, sets aiTick past the boot and marks every AI machine type researched. Each test
 * then marks some types "False" to leave them open.
 */
#include "ai/facility_ai.h"

#include <gtest/gtest.h>

#include "ai/rs232.h"
#include "record/room_catalogue.h"
#include "support/test_game.h"

namespace {

struct FacilityAiTest : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    GameState& s = t.s();
    void SetUp() override {
        programStart(g);
        s.aiName = "OSIRIS";
        s.aiTick = 100;  // the boot is long over
        for (int type : aiMachineTypes()) s.typeStatus[type] = "True";
    }
};

// The pick does not follow the order of c.open: {33, 20, 15} orders 15 and {32, 20} orders 20.
TEST_F(FacilityAiTest, ThePreparingAiOrdersTheFirstOpenAiMachine) {
    struct Case {
        std::vector<int> open;
        int ordered;
    } cases[] = {
        {{33, 20, 15}, 15},
        {{32, 20}, 20},
        {{33}, 33},
    };
    for (const Case& c : cases) {
        // All types are reset at the top of each case because the fixture's state carries over
        // between cases.
        for (int type : aiMachineTypes()) s.typeStatus[type] = "True";
        for (int type : c.open) s.typeStatus[type] = "False";
        s.aiState = "PREPARE";
        s.researchDays = 0;
        s.resources = 400;
        s.aiResearchType = 0;
        aiStep(g);
        EXPECT_EQ(s.aiState, "PREPARE") << c.ordered;
        EXPECT_EQ(s.aiResearchType, c.ordered);
    }
}

TEST_F(FacilityAiTest, TheAiPaysItsOrderEvenBelowTheCost) {
    s.typeStatus[16] = "False";
    s.typeResearchCost[16] = 1000;  // dearer than what is stored
    s.aiState = "PREPARE";
    s.researchDays = 0;
    s.resources = 450;
    aiStep(g);
    EXPECT_EQ(s.researchType, 16);
    // The AI pays in full even when short: 450 - 1000 leaves -550.
    EXPECT_EQ(s.resources, -550);
    EXPECT_FALSE(s.aiResearchOrder);
    EXPECT_EQ(s.researchDays, s.typeResearchDays[16]);

    // While its project runs the AI waits, then turns to the takeover once nothing is left.
    s.typeStatus[16] = "True";
    aiStep(g);
    EXPECT_EQ(s.aiState, "PREPARE");
    s.researchDays = 0;
    s.resources = 400;
    aiStep(g);
    EXPECT_EQ(s.aiState, "TAKEOVER");
}

// A rebellion needs both an AI level above 7 and a takeover count above 10. 7/11 and 7.01/10 fail,
// 7.01/10.5 starts one. Starting it sets the count to -100 and the RS232 tag to "False".
TEST_F(FacilityAiTest, TheRebellionNeedsALevelAboveSevenAndMoreThanTenSteps) {
    struct Case {
        double level, count;
        bool starts;
    } cases[] = {
        {7, 11, false}, {7.01, 10, false}, {7.01, 10.5, true}, {12, 11, true}, {-100, 50, false},
    };
    for (const Case& c : cases) {
        s.aiState = "PREPARE";
        s.resources = 0;  // no research, no takeover: only the rebellion test runs
        s.aiLevel = c.level;
        s.takeoverCount = c.count;
        s.rebelBroadcast.clear();
        g.ui.get("RS232").tag = "True";
        aiStep(g);
        EXPECT_EQ(s.rebelBroadcast, c.starts ? "REBELL" : "") << c.level << "/" << c.count;
        EXPECT_EQ(g.ui.get("RS232").tag, c.starts ? "False" : "True");
        EXPECT_EQ(s.takeoverCount, c.starts ? -100 : c.count);
    }
}

// A rebellion while the info panel is open sets its tag to MOVECLOSE and its end position and
// step, then enables the BIMover timer to animate the close.
TEST_F(FacilityAiTest, TheRebellionClosesAnOpenInfoPanel) {
    Control& info = g.ui.get("KavrekInfo");
    info.tag = "OPEN";
    g.ui.setTimer(TimerId::BIMover, false);
    s.aiState = "TAKEOVER";
    s.resources = 0;
    s.aiLevel = 8;
    s.takeoverCount = 11;
    aiStep(g);
    EXPECT_EQ(info.tag, "MOVECLOSE");
    EXPECT_EQ(s.infoPanelEndLeft, -130);
    EXPECT_EQ(s.infoPanelStep, -5);
    EXPECT_TRUE(g.ui.timer(TimerId::BIMover).enabled);
}

// Switch 7 alone reads 128; adding switch 0 makes 129, equal to rs232Code, which grants consent.
// Indices 8 and -1 name no switch and change nothing.
TEST_F(FacilityAiTest, TheBoardValueCountsSwitchZeroAsOne) {
    s.rs232Code = 129;
    for (int k = 0; k <= 7; ++k) g.ui.at("Platine", k).tag = "OFF";
    platineClick(g, 7);
    EXPECT_EQ(boardValue(g), 128);
    EXPECT_FALSE(s.rs232Consent);
    platineClick(g, 0);
    EXPECT_EQ(g.ui.get("PlatineText").caption, "129");
    EXPECT_TRUE(s.rs232Consent);
    platineClick(g, 8);  // no such switch
    platineClick(g, -1);
    EXPECT_TRUE(s.rs232Consent);
}

}  // namespace
