/*
 * Checks animationFastStep and animationRandomStep through a TestGame fixture, whose Game and
 * GameState each test reaches by reference. A test sets slot types and states and a few state
 * fields, calls a step function one or more times, and then checks state fields, tile tooltips and
 * pictures, UI controls and the sounds started. The fast step works in two halves, so some effects
 * appear only on every second call, and fullFastCycle makes both calls. SetUp runs programStart
 * before each test, so every test starts from the same program state.
 */
#include "rules/fast_steps.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

struct FastStepTest : ::testing::Test {
    TestGame t;
    // Members are initialised in declaration order, so t must stay above g and s: these references
    // bind into t after it is built.
    Game& g = t.g();
    GameState& s = t.s();
    // SetUp runs after the members are built, once per test, so each test gets a fresh program
    // start.
    void SetUp() override { programStart(g); }
    // Sets the type and state of one slot together; both arrays are indexed by the slot number.
    void room(int slot, int type, SlotState st) {
        s.slotType[slot] = type;
        s.slotState[slot] = st;
    }
    // Dereferences the slot's control pointer and returns a reference, so tests can read or preset
    // its tooltip and picture.
    Control& tile(int slot) { return *g.ui.kavrek[slot]; }
    // Both halves of the fast step once.
    void fullFastCycle() {
        animationFastStep(g);
        animationFastStep(g);
    }
};

// Each row pins the level, tooltip and AI-room buttons for one power/years pair after a single
// step; in these rows the five buttons are enabled only where the level is above 1.
TEST_F(FastStepTest, AiLevelFollowsPowerAndYearsWhileTheAiRuns) {
    struct Case {
        double power;
        int years;
        double level;
        const char* tooltip;
        bool listEnabled;
    } cases[] = {
        {250, 3, 3.53, "KI-Level: 3.53", true},  {100, 1, 2.01, "KI-Level: 2.01", true},
        {37, 13, 1.5, "KI-Level: 1.5", true},    {0, 0, 1, "KI-Level: 1", false},
        {-60, 2, 0.42, "KI-Level: 0.42", false},
    };
    // The KI timer must run, or the step leaves the level alone (see the next test).
    g.ui.setTimer(TimerId::KI, true);
    for (const Case& c : cases) {
        // Reset the buttons before every case so that each expectation comes from this case's step
        // and not from the one before.
        for (int type : {15, 16, 20, 32, 33}) g.ui.lbutton[type]->enabled = false;
        s.aiPower = c.power;
        s.yearsElapsed = c.years;
        animationFastStep(g);
        EXPECT_DOUBLE_EQ(s.aiLevel, c.level) << c.power << "/" << c.years;
        EXPECT_EQ(g.ui.get("KI_Controll").tooltip, c.tooltip);
        for (int type : {15, 16, 20, 32, 33}) EXPECT_EQ(g.ui.lbutton[type]->enabled, c.listEnabled) << type;
    }
}

TEST_F(FastStepTest, WithoutTheAiTimerTheLevelStandsAndAiRoomsCannotBeOrdered) {
    g.ui.setTimer(TimerId::KI, false);
    s.aiLevel = 4.2;
    s.aiPower = 500;
    for (int type : {15, 16, 20, 32, 33}) g.ui.lbutton[type]->enabled = true;
    animationFastStep(g);
    // A power of 500 has no effect while the timer is off.
    EXPECT_EQ(s.aiLevel, 4.2);
    for (int type : {15, 16, 20, 32, 33}) EXPECT_FALSE(g.ui.lbutton[type]->enabled) << type;

    // Even with the timer off, the "FRIEND" state sets the level to 1.1 on the next step.
    s.aiState = "FRIEND";
    animationFastStep(g);
    EXPECT_EQ(s.aiLevel, 1.1);
}

// The rows rise to full power and then fall back to 20, so both the rising sound and the falling
// sound get exercised.
TEST_F(FastStepTest, TerraformerPowerPictureAndSoundFollowTheEnergySurplus) {
    room(20, 34, SlotState::Aktiv);
    struct Case {
        double surplus;
        int power;
        const char* picture;
    } cases[] = {
        {100, 0, "PicStore_Terra1:pressed"},   {101, 20, "PicStore_Terra1:pressed"},
        {301, 40, "PicStore_Terra1:normal"},   {601, 60, "PicStore_Terra2:disabled"},
        {801, 70, "PicStore_Terra2:disabled"}, {1201, 80, "PicStore_Terra2:pressed"},
        {2001, 90, "PicStore_Terra2:pressed"}, {2501, 100, "PicStore_Terra2:normal"},
        {300, 20, "PicStore_Terra1:pressed"},
    };
    // Power from the previous case; it starts at 0, so the first case, at power 0, expects no
    // sound.
    int last = 0;
    for (const Case& c : cases) {
        // Reaching 100 moves storyPhase to 10, after which the surplus is pinned, so each case
        // resets the phase to read its own surplus.
        s.storyPhase = 0;  // before an evacuation the surplus is what the day left over
        s.energySurplus = c.surplus;
        // Clear the recorded sounds, so each case sees only the sounds its own step started.
        t.sound.started.clear();
        animationFastStep(g);
        EXPECT_EQ(tile(20).pictureText(), c.picture) << c.surplus;
        EXPECT_EQ(tile(20).tooltip, "Terraform-Schild läuft mit " + std::to_string(c.power) + " Prozent Leistung.");
        EXPECT_EQ(s.terraPowerLast, c.power);
        std::vector<std::string> expected;
        // 66.wav when power drops and 67.wav when it rises; equal power plays nothing.
        if (c.power < last) expected = {"66.wav"};
        if (c.power > last) expected = {"67.wav"};
        if (c.power == 100) expected.insert(expected.begin(), "79.wav");  // the evacuation mail arrives first
        EXPECT_EQ(t.sound.started, expected) << c.surplus;
        last = c.power;
    }
    EXPECT_EQ(g.ui.get("Text1").caption, "Power: 4");
    EXPECT_TRUE(g.ui.get("TerraPower").visible);
}

// A surplus of 2600 gives full power, which sets storyPhase 10, sends mail from sender 2 and
// clears the news text.
TEST_F(FastStepTest, FullPowerStartsTheEvacuationOnceAndPinsTheSurplus) {
    room(20, 34, SlotState::Idle);  // whatever its own state
    s.energySurplus = 2600;
    s.newsText = "alte Meldung";
    animationFastStep(g);
    EXPECT_EQ(s.storyPhase, 10);
    EXPECT_EQ(s.mailSender, 2);
    EXPECT_EQ(s.mailSubject, "Ein Wunder ...");
    // rfind with start 0 returns 0 only when the body begins with the given sentence.
    EXPECT_EQ(s.mailBody.rfind("Boss! Wir haben es geschafft! Der Terraformer läuft!!", 0), 0u);
    EXPECT_NE(s.mailBody.find("\r\nBoss, noch ein letzter Gefallen:"), std::string::npos);
    EXPECT_EQ(s.newsText, "");

    // Clear the subject so that a second mail would show; in phase 10 the step pins the surplus at
    // 9000 and sends no new mail.
    s.mailSubject.clear();
    s.energySurplus = 10;
    animationFastStep(g);
    EXPECT_EQ(s.energySurplus, 9000);
    EXPECT_EQ(s.mailSubject, "");
}

// Under construction, the slot neither starts the evacuation nor gets a tooltip.
TEST_F(FastStepTest, ATerraformerUnderConstructionStartsNothing) {
    room(20, 34, SlotState::Construct);
    s.energySurplus = 2600;
    animationFastStep(g);
    EXPECT_EQ(s.storyPhase, 0);
    EXPECT_EQ(tile(20).tooltip, "");
}

// Two active chapels, capacity 3: believers rise by one per chapel per step (0 to 2) and then stop
// at the capacity (3).
TEST_F(FastStepTest, ChapelsGatherTheUnemployedUpToTheirCapacity) {
    s.typeDescription[22] = "Kapelle.";
    room(1, 22, SlotState::Aktiv);
    room(2, 22, SlotState::Aktiv);
    s.churchCapacity = 3;
    s.unemployed = 6;
    animationFastStep(g);
    EXPECT_EQ(s.believers, 2);  // one per chapel
    // The tooltip is the type's description followed by the believer count.
    EXPECT_EQ(tile(2).tooltip, "Kapelle. (2 Gläubige)");
    animationFastStep(g);
    EXPECT_EQ(s.believers, 3);

    // With only 2 unemployed, believers fall from 3 to 1 in one step.
    s.unemployed = 2;
    animationFastStep(g);
    EXPECT_EQ(s.believers, 1);
    s.unemployed = 4;  // between 3 and 5 nothing moves
    animationFastStep(g);
    EXPECT_EQ(s.believers, 1);

    // Start again from a full chapel to see what the states of slot 2 do.
    s.believers = 3;
    s.slotState[2] = SlotState::Destroyed;  // a ruin changes nothing
    s.unemployed = 4;
    animationFastStep(g);
    EXPECT_EQ(s.believers, 3);
    s.slotState[2] = SlotState::Idle;  // an idle chapel sends everyone home
    animationFastStep(g);
    EXPECT_EQ(s.believers, 0);
}

// Slots 12 (Sleep) and 13 (Destroyed) take no part; after a full cycle, medicalCare is 3, the sick
// drop by 0.07 and medi-packs rise by 0.005.
TEST_F(FastStepTest, HospitalsAndMediStationsHealEveryOtherStep) {
    room(10, 14, SlotState::Aktiv);
    room(11, 21, SlotState::Aktiv);
    room(12, 14, SlotState::Sleep);
    room(13, 21, SlotState::Destroyed);
    s.sickResidents = 10;
    s.mediPacks = 50;
    animationFastStep(g);  // first half only
    EXPECT_EQ(s.sickResidents, 10);
    animationFastStep(g);
    EXPECT_EQ(s.medicalCare, 3);
    EXPECT_NEAR(s.sickResidents, 9.93, 1e-9);
    EXPECT_NEAR(s.mediPacks, 50.005, 1e-9);
    // Tooltips show the counts as whole numbers: 9.93 sick shows as 9 and 50.005 packs as 50.
    EXPECT_EQ(tile(10).tooltip,
              "Versorgt Kranke (9) effektiver, produziert aber nur wenige Medi-Packs (50) gegen das Kavrekfieber.");
    EXPECT_EQ(tile(11).tooltip,
              "Produziert regelmäßig Medi-Packs (50) gegen das Kavrekfieber, behandelt Patienten (9) nur langsam.");

    // A cut larger than the remaining 0.03 ends at exactly 0, not at a negative count.
    s.sickResidents = 0.03;
    fullFastCycle();
    EXPECT_EQ(s.sickResidents, 0);
}

// One type-30 slot on a base of 2300 gives 2800 after a full cycle; the tooltip cuts 1900.7 down
// to 1900 instead of rounding it.
TEST_F(FastStepTest, LagerShowsStockAndSpaceAsTheLastSlowHalfCountedIt) {
    room(2, 30, SlotState::Aktiv);
    s.resources = 1900.7;
    s.storageBase = 2300;
    fullFastCycle();
    EXPECT_EQ(s.storageCapacity, 2800);
    // The tooltip appears on the next call, using the capacity the last slow half computed.
    animationFastStep(g);
    EXPECT_EQ(tile(2).tooltip, "Ressourcen/Lagerplatz: 1900/2800");
}

// Each full cycle moves the frame on by one: from 3 to 4, then from 4 back to 1.
TEST_F(FastStepTest, AirFilterFramesCountOnTheSlowHalf) {
    room(5, 8, SlotState::Aktiv);
    s.slotLastFrame[5] = 3;
    fullFastCycle();
    EXPECT_EQ(s.slotLastFrame[5], 4);
    fullFastCycle();
    EXPECT_EQ(s.slotLastFrame[5], 1);
}

// An Awake slot whose tooltip reads "-DEAKTIVIERT-" is emptied on the next step, and its tooltip
// and picture are reset.
TEST_F(FastStepTest, ADeactivatedLitSlotBecomesEmpty) {
    room(7, 0, SlotState::Awake);
    tile(7).tooltip = "-DEAKTIVIERT-";
    animationFastStep(g);
    EXPECT_EQ(s.slotState[7], SlotState::Empty);
    EXPECT_EQ(tile(7).tooltip, "");
    EXPECT_EQ(tile(7).pictureText(), "EMPTY_ROOMS:disabled");
}

// An active pump in slot 3 goes to Sleep when floodLevel is 0, while slots 54 and 55 keep their
// states.
TEST_F(FastStepTest, AnActivePumpWithoutAFloodSleepsButLeavesTheLowestLevelAlone) {
    room(3, 31, SlotState::Aktiv);
    room(54, 5, SlotState::Aktiv);
    room(55, 0, SlotState::Awake);
    animationFastStep(g);
    EXPECT_EQ(s.slotState[3], SlotState::Sleep);
    EXPECT_EQ(s.floodLevel, 0);
    EXPECT_EQ(s.slotState[54], SlotState::Aktiv);
    EXPECT_EQ(s.slotState[55], SlotState::Awake);
}

TEST_F(FastStepTest, TheWaterGaugeCreepsTowardTheSupply) {
    s.waterSurplus = 260;  // target 5
    // The shown level moves 0.3 per step: three steps from 0 give 0.9.
    for (int k = 0; k < 3; ++k) animationFastStep(g);
    EXPECT_NEAR(s.waterLevelShown, 0.9, 1e-9);
    for (int k = 0; k < 30; ++k) animationFastStep(g);
    EXPECT_NEAR(s.waterLevelShown, 5.1, 1e-9);  // in steps of 0.3 it swings between 4.8 and 5.1
    s.waterSurplus = -500;
    // From 5.1 with a surplus of -500, the gauge settles at 1 within 30 steps.
    for (int k = 0; k < 30; ++k) animationFastStep(g);
    EXPECT_NEAR(s.waterLevelShown, 1, 1e-9);
}

// Same fixture under its own name, grouping the animationRandomStep tests.
struct RandomStepTest : FastStepTest {};

// The tooltip shows the project's title in capitals with researchDays; the Research control is
// tagged WORKING and enabled.
TEST_F(RandomStepTest, TheLabShowsItsProjectAndWorksOnlyInService) {
    s.typeDescription[12] = "Labor.";
    s.typeTitle[13] = "Kraftwerk II";
    s.researchType = 13;
    s.researchDays = 12;
    s.researchProgress = 10;
    room(30, 12, SlotState::Aktiv);
    animationRandomStep(g);
    EXPECT_TRUE(s.labWorking);
    EXPECT_EQ(tile(30).tooltip, "Die Entwicklung von Forschungsprojekt KRAFTWERK II dauert noch 12 Tage.");
    EXPECT_EQ(g.ui.get("Research").tag, "WORKING");
    EXPECT_TRUE(g.ui.get("Research").enabled);
    EXPECT_EQ(s.labBarShown, 1.5);  // +1, and +0.5 while still far behind

    // labWorking is set true before each step, so each of these states must clear it.
    for (SlotState st : {SlotState::Sleep, SlotState::Idle, SlotState::Destroyed, SlotState::Burning}) {
        s.labWorking = true;
        s.slotState[30] = st;
        animationRandomStep(g);
        EXPECT_FALSE(s.labWorking) << int(st);
    }

    // Level 7 under water: a lab down there does not work either.
    s.slotState[30] = SlotState::Empty;
    // Empty slot 30, so that the sleeping lab in slot 56 is the only lab left.
    s.slotType[30] = 0;
    room(56, 12, SlotState::Sleep);
    s.level7Flooded = true;
    s.labWorking = true;
    animationRandomStep(g);
    EXPECT_FALSE(s.labWorking);
}

// With researchProgress 0, the tooltip is only the type description and Research is tagged IDLE.
TEST_F(RandomStepTest, TheLabTooltipIsPlainWithoutAProject) {
    s.typeDescription[12] = "Labor.";
    s.researchProgress = 0;
    room(30, 12, SlotState::Aktiv);
    animationRandomStep(g);
    EXPECT_EQ(tile(30).tooltip, "Labor.");
    EXPECT_EQ(g.ui.get("Research").tag, "IDLE");
}

// While slot 3 is active the shield counts; a destroyed shield in the later slot 9 overrides it,
// and once slot 9 is Reconstruct, slot 3 decides again.
TEST_F(RandomStepTest, TheLastShieldInSlotOrderDecides) {
    room(3, 28, SlotState::Aktiv);
    animationRandomStep(g);
    EXPECT_TRUE(s.ectoShieldBuilt);
    room(9, 28, SlotState::Destroyed);
    animationRandomStep(g);
    EXPECT_FALSE(s.ectoShieldBuilt);
    s.slotState[9] = SlotState::Reconstruct;  // skipped while rebuilt
    animationRandomStep(g);
    EXPECT_TRUE(s.ectoShieldBuilt);
}

// The level rises 0.02 on the first step, stays the same for three steps, and rises again on the
// fifth.
TEST_F(RandomStepTest, FloodWaterRisesEveryFourthStepUpToSeventeen) {
    s.level7Flooded = true;
    s.floodAnimStep = 300;  // as the flood leaves it: the first step draws at once
    s.floodLevel = 5;
    animationRandomStep(g);
    EXPECT_NEAR(s.floodLevel, 5.02, 1e-9);
    for (int k = 0; k < 3; ++k) animationRandomStep(g);
    EXPECT_NEAR(s.floodLevel, 5.02, 1e-9);
    animationRandomStep(g);
    EXPECT_NEAR(s.floodLevel, 5.04, 1e-9);
    // From 16.99, one rise stops at 17 instead of going to 17.01.
    s.floodLevel = 16.99;
    for (int k = 0; k < 4; ++k) animationRandomStep(g);
    EXPECT_EQ(s.floodLevel, 17);
}

}  // namespace
