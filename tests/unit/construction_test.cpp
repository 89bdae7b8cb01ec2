/*
 * Tests the daily construction countdown and the research advance on a started game.
 * constructionCountdown lowers a slot's days even when no bar is drawn. On slots under
 * construction or repair it draws a green progress bar at x 99, growing upwards from y 37 with a
 * lighter tip, and copies the Build_Maker sign onto the tile. advanceResearch moves research only
 * on days the lab works, and on the last day frees the project for building and reports it.
 * typeTitleInCapitals is checked on its own state.
 */
#include "rules/construction.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

// The colour of the bar's body; the tip above it is lighter.
constexpr Rgb kGreen{22, 250, 22};

struct ConstructionTest : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    GameState& s = t.s();
    // Only programStart runs; each test sets the state fields it needs itself.
    void SetUp() override { programStart(g); }
    Canvas& tile(int slot) { return *g.ui.kavrek[slot]->canvas; }
    // Length of the green bar at x 99, counted upwards from y 37.
    int barLength(int slot) {
        // The count goes upwards at most 30 pixels.
        int k = 0;
        while (k < 30 && tile(slot).point(99, 37 - k) == kGreen) ++k;
        return k;
    }
};

TEST_F(ConstructionTest, ProgressBarGrowsWithTheWorkAndCarriesTheSiteSign) {
    g.ui.get("Build_Maker").canvas->pset(0, 0, {1, 2, 3});
    g.ui.get("Build_Maker").canvas->pset(4, 21, {4, 5, 6});
    s.typeBuildDays[1] = 15;
    s.slotType[4] = 1;
    s.slotState[4] = SlotState::Construct;
    s.slotDaysLeft[4] = 15;

    constructionCountdown(g);  // 14 days left: 16 - 14 = 2 pixels
    EXPECT_EQ(barLength(4), 2);
    // The tip sits one pixel above the bar, at 37 - 2 = 35.
    EXPECT_EQ(tile(4).point(99, 35), (Rgb{180, 250, 180}));
    // The Build_Maker sign is copied with an offset of (97, 21): its (0, 0) lands at (97, 21) and
    // its (4, 21) at (101, 42).
    EXPECT_EQ(tile(4).point(97, 21), (Rgb{1, 2, 3}));
    EXPECT_EQ(tile(4).point(101, 42), (Rgb{4, 5, 6}));

    for (int day = 2; day <= 14; ++day) constructionCountdown(g);  // last drawing at 1 day left
    EXPECT_EQ(barLength(4), 15);
    EXPECT_EQ(tile(4).point(99, 22), (Rgb{180, 250, 180}));
    // The call that leaves 0 days turns the site into a working room.
    EXPECT_EQ(s.slotState[4], SlotState::Aktiv);
}

TEST_F(ConstructionTest, RepairBarUsesTheShortenedDaysAndStaysOnTheTile) {
    // Catalogue 5 days, maintenance 175: the order took the minimum of 3 days.
    s.typeRepairDays[6] = 5;
    s.maintenanceIndex = 175;
    s.slotType[9] = 6;
    s.slotState[9] = SlotState::Reconstruct;
    s.slotDaysLeft[9] = 3;
    constructionCountdown(g);  // 2 left of 3: 16 - 10 = 6 pixels
    EXPECT_EQ(barLength(9), 6);
    // With a 6-pixel bar the tip is at 37 - 6 = 31, and nothing green lies above it.
    EXPECT_EQ(tile(9).point(99, 31), (Rgb{182, 250, 182}));
    EXPECT_NE(tile(9).point(99, 30), kGreen);
}

TEST_F(ConstructionTest, NothingIsDrawnOnSlotsThatAreNotUnderWork) {
    s.slotType[11] = 13;
    s.slotState[11] = SlotState::Burning;
    s.slotDaysLeft[11] = 3;
    constructionCountdown(g);
    EXPECT_EQ(barLength(11), 0);
    // The burning slot still loses a day.
    EXPECT_EQ(s.slotDaysLeft[11], 2);
}

TEST_F(ConstructionTest, ASiteWithAnUnknownTypeEndsAsAnEmptySlot) {
    s.slotType[8] = 77;
    s.slotState[8] = SlotState::Construct;
    s.slotDaysLeft[8] = 2;
    s.soundChannel = 5;
    constructionCountdown(g);
    EXPECT_EQ(s.slotState[8], SlotState::Empty);
    // The unknown type leaves the slot empty and writes "0" into the cue of the current sound
    // channel.
    EXPECT_EQ(s.channelCue[5], "0");
}

TEST_F(ConstructionTest, ResearchCountsOnlyWorkingLabDaysAndFinishesOnTheLastOne) {
    s.typeTitle[26] = "Universität";
    s.typeStatus[26] = "False";
    s.researchType = 26;
    s.researchDays = 4;
    s.researchRate = 15;
    s.researchProgress = 0;
    s.moraleMinus = 300;
    g.ui.setTimer(TimerId::TimerCount, true);

    s.labWorking = false;  // lab switched off: nothing moves
    advanceResearch(g);
    EXPECT_EQ(s.researchDays, 4);
    EXPECT_EQ(s.researchProgress, 0);

    s.labWorking = true;
    advanceResearch(g);
    EXPECT_EQ(s.researchDays, 3);
    EXPECT_EQ(s.researchProgress, 15);
    // While research runs, the Labor entry is disabled and hidden.
    EXPECT_FALSE(g.ui.lbutton[12]->enabled);
    EXPECT_FALSE(g.ui.lbutton[12]->visible);
    EXPECT_EQ(s.postponeDays, 0);

    advanceResearch(g);  // two days before the end the pending events move
    EXPECT_EQ(s.postponeDays, 5);
    advanceResearch(g);
    EXPECT_EQ(s.typeStatus[26], "False");

    // On the finishing day the type becomes buildable and new, and a mail from sender 2 names it
    // in capitals. moraleMinus drops by 100, the timer stops and the screen opens.
    advanceResearch(g);
    EXPECT_EQ(s.researchDays, 0);
    EXPECT_EQ(s.typeStatus[26], "True");
    EXPECT_EQ(g.ui.lbutton[26]->tag, "UNBUILD");
    EXPECT_EQ(s.mailSender, 2);
    EXPECT_EQ(s.mailSubject, "Forschung");
    EXPECT_EQ(s.mailBody,
              "Boss, das aktuelle Forschungsprojekt 'UNIVERSITÄT' wurde abgeschlossen und kann nun gebaut werden.");
    EXPECT_EQ(s.moraleMinus, 200);
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
    EXPECT_TRUE(g.ui.get("Screen").visible);
    EXPECT_EQ(g.ui.get("Research").tag, "IDLE");
    EXPECT_EQ(g.ui.get("Research").pictureText(), g.ui.lbutton[35]->pictureText());
    EXPECT_EQ(s.typeDescription[12],
              "Im Labor arbeiten kluge Köpfe an der Technologie der Zukunft. Schalten Sie das Labor ab, um "
              "Ressourcen, Energie und Wasser zu sparen.");
    // The finished project leaves the rate at -1, so the display value falls from the same day on.
    EXPECT_EQ(s.researchRate, -1);
    EXPECT_EQ(s.researchProgress, -1);
}

TEST_F(ConstructionTest, ProgressStopsAtSixty) {
    s.labWorking = true;
    s.researchDays = 10;
    s.researchRate = 25;
    s.researchProgress = 50;
    advanceResearch(g);
    EXPECT_EQ(s.researchProgress, 60);
    EXPECT_EQ(s.researchRate, 0);
    EXPECT_EQ(s.researchDays, 9);
}

TEST(TypeTitleInCapitals, CapitalisesUmlautsAndKeepsSharpS) {
    GameState s;
    s.typeTitle[3] = "Große Äcker über öde Wüste";
    EXPECT_EQ(typeTitleInCapitals(s, 3), "GROßE ÄCKER ÜBER ÖDE WÜSTE");
    // Indices outside the type list give an empty title.
    EXPECT_EQ(typeTitleInCapitals(s, 35), "");
    EXPECT_EQ(typeTitleInCapitals(s, -1), "");
}

}  // namespace
