/*
 * Drives the research menu of a running game through its buttons and checks the state each step
 * leaves: the list of open projects, the arrow position and its sound cues, the cost text and its
 * colour, and the charge made on start, stop and restart. Each test gets a RunningGame whose SetUp
 * gives trust 50 and marks three types open with "False". The menu sorts them by type number, so
 * entries 1, 2 and 3 are types 6, 19 and 30. choose(n) opens the menu and presses the plus arrow n
 * times, which is how most tests reach an entry. startResearch and advanceResearch are also called
 * directly, to cover an AI order and the daily progress.
 */
#include "commands/research.h"

#include <gtest/gtest.h>

#include "rules/construction.h"
#include "support/running_game.h"

namespace {

struct ResearchTest : ::testing::Test {
    RunningGame run;
    // t, g and s are references into run, so run has to be declared before them: members are
    // initialised in declaration order, and these would otherwise bind to an object not yet built.
    TestGame& t = run.t;
    Game& g = run.g();
    GameState& s = run.s();
    void SetUp() override {
        // Trust starts at 50 so that the start bonus shows up as exactly 50.5 in the test that
        // starts a project.
        s.trust = 50;
        // Three open projects, announced out of type order: Lager, Bergwerk, Wachhaus.
        for (int type : {30, 6, 19}) s.typeStatus[type] = "False";
    }
    // Returns the live caption by reference, so each call shows the text as it stands after the
    // latest click.
    const std::string& screenText() { return g.ui.get("ScreenLabel").caption; }
    // Opens the menu and steps to entry n.
    void choose(int n) {
        g.click("Research", -1);
        // Opening the menu leaves the position at 0, so n presses land on entry n: choose(3)
        // reaches type 30.
        for (int i = 0; i < n; ++i) g.click("ProjektPlus", -1);
    }
};

TEST_F(ResearchTest, MenuListsOpenProjectsInTypeOrderAndShowsNoneUntilAnArrow) {
    g.click("Research", -1);
    // The list is 1-based, and the types were announced in the order 30, 6, 19 but come out
    // sorted.
    EXPECT_EQ(s.researchListCount, 3);
    EXPECT_EQ(s.researchList[1], 6);
    EXPECT_EQ(s.researchList[2], 19);
    EXPECT_EQ(s.researchList[3], 30);
    // Position 0 means no entry is shown yet, which is also why the research button stays hidden
    // until an arrow is pressed.
    EXPECT_EQ(s.researchListPos, 0);
    EXPECT_TRUE(g.ui.get("Screen").visible);
    EXPECT_TRUE(g.ui.get("ProjektPlus").visible);
    EXPECT_TRUE(g.ui.get("CloseScreen").visible);
    EXPECT_FALSE(g.ui.get("BOX_RESEARCH").visible);
    EXPECT_EQ(g.ui.get("Passbild").pictureText(), "Passbild2:normal");
    EXPECT_EQ(screenText().rfind("    -Forschungslabor-\r\n\r\n\r\n\r\nBoss, ", 0), 0u);
    // The day timer stays off while the menu is open.
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);

    g.click("ProjektPlus", -1);
    EXPECT_EQ(s.researchListPos, 1);
    EXPECT_TRUE(g.ui.get("BOX_RESEARCH").visible);
    // Entry 1 is type 6, costing 200 and taking 180 days, and the type's catalogue comment is
    // appended to the text.
    EXPECT_EQ(screenText(),
              "3 Projekte gefunden.\r\n\r\n1: Bergwerk für Ressourcen\r\n\r\nEntwicklungskosten: 200 "
              "Ressourcen.\r\n Entwicklungsdauer: 180 Tage.\r\n\r\n" +
                  s.typeComment[6]);
}

TEST_F(ResearchTest, ArrowsStopAtBothEnds) {
    g.click("Research", -1);
    struct Step {
        const char* arrow;
        int pos;
        const char* cue;
    } steps[] = {{"ProjektMinus", 1, "BUTTON2"}, {"ProjektPlus", 2, "BUTTON3"},  {"ProjektPlus", 3, "BUTTON3"},
                 {"ProjektPlus", 3, "BUTTON2"},  {"ProjektMinus", 2, "BUTTON3"}, {"ProjektMinus", 1, "BUTTON3"},
                 {"ProjektMinus", 1, "BUTTON2"}};
    for (const Step& st : steps) {
        g.click(st.arrow, -1);
        EXPECT_EQ(s.researchListPos, st.pos) << st.arrow;
        EXPECT_EQ(s.soundCue, st.cue) << st.arrow << " to " << st.pos;
    }
}

TEST_F(ResearchTest, NoOpenProjectsOffersOnlyOk) {
    // Every open type, not only the three from SetUp, is turned to "Wait" so that nothing is
    // listed.
    for (int type = 0; type <= kLastType; ++type)
        if (s.typeStatus[type] == "False") s.typeStatus[type] = "Wait";
    // The plus press on an empty list leaves a bare count header, and only an OK button instead of
    // the research button.
    choose(1);
    EXPECT_EQ(s.researchListCount, 0);
    EXPECT_EQ(screenText(), "0 Projekte gefunden.\r\n\r\n");
    EXPECT_TRUE(g.ui.get("BOX_OK").visible);
    EXPECT_FALSE(g.ui.get("BOX_RESEARCH").visible);
}

TEST_F(ResearchTest, ProjectTextTurnsRedWhenTheResourcesFallShort) {
    // Resources equal to the cost still count as enough, so the text stays grey. One resource
    // fewer turns it red.
    s.resources = 200;
    choose(1);  // Bergwerk, 200
    EXPECT_EQ(g.ui.get("ScreenLabel").foreColor, (Rgb{64, 64, 64}));
    s.resources = 199;
    // The colour is worked out only when an entry is drawn, so plus followed by minus redraws
    // entry 1 with the new amount.
    g.click("ProjektPlus", -1);
    g.click("ProjektMinus", -1);
    EXPECT_EQ(g.ui.get("ScreenLabel").foreColor, (Rgb{200, 10, 10}));
}

TEST_F(ResearchTest, ExactlyTheCostStartsTheProject) {
    // Two switched-off labs (type 12), one in slot 0 and one in slot 40. Starting research has to
    // wake both, and slot 0 checks that the first slot is not skipped.
    s.slotType[0] = 12;
    s.slotState[0] = SlotState::Sleep;  // a Labor switched off, in the very first slot
    s.slotType[40] = 12;
    s.slotState[40] = SlotState::Sleep;
    // Exactly the 250 the project costs, so the start leaves 0 behind.
    s.resources = 250;
    s.newsText = "";
    choose(3);  // Lager: 250 resources, 40 days
    g.click("BOX_RESEARCH", -1);
    EXPECT_EQ(s.resources, 0);
    EXPECT_EQ(s.researchType, 30);
    EXPECT_EQ(s.researchDays, 40);
    // 1.5 matches 60 divided by the project's 40 days.
    EXPECT_DOUBLE_EQ(s.researchRate, 1.5);
    EXPECT_EQ(s.researchProgress, 0);
    EXPECT_EQ(s.typeStatus[30], "False");  // only completion changes the status
    EXPECT_DOUBLE_EQ(s.trust, 50.5);
    EXPECT_EQ(s.newsText, "* Forschungsprojekt RESSOURCEN-LAGER gestartet *");
    EXPECT_EQ(s.slotState[0], SlotState::Aktiv);
    EXPECT_EQ(s.slotState[40], SlotState::Aktiv);
    EXPECT_FALSE(g.ui.get("Screen").visible);
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(g.ui.get("Research").pictureText(), "Raum(0):disabled");  // the yellow lamp
    EXPECT_EQ(s.soundCue, "RESEARCH");
}

TEST_F(ResearchTest, OneResourceShortIsRefusedAndPostponesTheEvents) {
    s.resources = 249;
    s.randomEventDays = 100;
    // Sets the channel counter to a known value, so the refusal's cue can be looked up at a fixed
    // index.
    s.soundChannel = 40;
    choose(3);
    g.click("BOX_RESEARCH", -1);
    EXPECT_EQ(s.resources, 249);
    EXPECT_EQ(s.researchDays, 0);
    // A refused start moves the next random event 15 days closer, from 100 to 85, and charges
    // nothing.
    EXPECT_EQ(s.randomEventDays, 85);
    EXPECT_EQ(s.trust, 50);
    EXPECT_TRUE(g.ui.get("Screen").visible);
    EXPECT_TRUE(g.ui.get("BOX_OK").visible);
    EXPECT_EQ(screenText(),
              "Boss, unsere Ressourcen\r\nreichen nicht aus, um das\r\ngewünschte Forschungs-\r\nprojekt "
              "zu starten!\r\n (250 Ressourcen nötig)");
    EXPECT_EQ(s.channelCue[41], "82");  // 40 was the button's own click
}

TEST_F(ResearchTest, TheAiOrdersAndPaysWithoutAsking) {
    // The AI order bypasses the menu and the affordability check: the 200 is charged from 50,
    // leaving -150, and the order flag is cleared.
    s.resources = 50;
    s.aiResearchOrder = true;
    s.aiResearchType = 16;  // KI-Kraftwerk: 200 resources, 95 days
    s.researchListPos = 0;
    startResearch(g);
    EXPECT_EQ(s.resources, -150);
    EXPECT_EQ(s.researchType, 16);
    EXPECT_EQ(s.researchDays, 95);
    EXPECT_FALSE(s.aiResearchOrder);
    // The news is searched rather than compared, because newsText was not cleared first and may
    // hold earlier news.
    EXPECT_EQ(s.newsText.find("* Forschungsprojekt KI-KRAFTWERK gestartet *") != std::string::npos, true);
}

TEST_F(ResearchTest, StoppingLosesThePaymentAndARestartChargesAgain) {
    s.resources = 1000;
    choose(1);
    g.click("BOX_RESEARCH", -1);
    EXPECT_EQ(s.resources, 800);

    // A WORKING tag and days left put the lab into the state where the Research button opens a
    // stop prompt instead of the list.
    g.ui.get("Research").tag = "WORKING";  // the lab has made progress
    s.researchDays = 100;
    g.click("Research", -1);
    EXPECT_TRUE(g.ui.get("BOX_STOP").visible);
    EXPECT_EQ(g.ui.get("BOX_CANCEL").caption, "Weiter");
    EXPECT_EQ(screenText(),
              "    -Forschungslabor-\r\n\r\n\r\n\r\nBoss, das Labor arbeitet gerade an dem Projekt BERGWERK "
              "FÜR RESSOURCEN.\r\nWir können die Entwicklung stoppen, verlieren aber die investierten "
              "Ressourcen.\r\nSoll die aktuelle Forschung wirklich beendet werden?");
    // Stopping clears the days, sets the rate to -1 and the tag to IDLE, and refunds nothing. The
    // type stays "False", so it is listed again.
    g.click("BOX_STOP", -1);
    EXPECT_EQ(s.researchDays, 0);
    EXPECT_EQ(s.researchRate, -1);
    EXPECT_EQ(g.ui.get("Research").tag, "IDLE");
    EXPECT_EQ(s.resources, 800);
    EXPECT_EQ(s.typeStatus[6], "False");
    EXPECT_FALSE(g.ui.get("Screen").visible);

    // The restart charges the full 200 again (800 to 600) and starts from the whole 180 days.
    choose(1);
    g.click("BOX_RESEARCH", -1);
    EXPECT_EQ(s.resources, 600);
    EXPECT_EQ(s.researchDays, 180);
}

TEST_F(ResearchTest, AFinishedProjectBecomesBuildableAndMarkedNew) {
    s.resources = 1000;
    choose(3);  // Lager, 40 days
    g.click("BOX_RESEARCH", -1);
    // labWorking has to be true for advanceResearch to count a day: 39 calls leave the project
    // open, and the 40th completes it.
    s.labWorking = true;
    for (int day = 1; day < 40; ++day) advanceResearch(g);
    EXPECT_EQ(s.typeStatus[30], "False");
    advanceResearch(g);
    EXPECT_EQ(s.typeStatus[30], "True");
    // Completion marks the list button UNBUILD and sends a mail with the subject Forschung.
    EXPECT_EQ(g.ui.lbutton[30]->tag, "UNBUILD");
    EXPECT_EQ(s.mailSubject, "Forschung");
    g.click("BOX_OK", -1);  // closing the mail redraws the list: the new entry with its yellow lamp
    EXPECT_TRUE(g.ui.lbutton[30]->visible);
    EXPECT_EQ(g.ui.lbutton[30]->pictureText(), "Raum(0):disabled");
}

}  // namespace
