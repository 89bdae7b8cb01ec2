/*
 * Tests the repair and clearing commands on a running game. Repair goes from offerRepair's
 * question to repairSlot, which the BOX_REPAIR button reaches. Clearing goes from the ScrapRoom
 * button to offerClearing, the flooded-level message or lockAiMachine, then from BOX_DESTROY to
 * clearSlot. Cases use both button clicks and direct calls. Each checks money, slot state and
 * pictures, morale and trust, the dialog controls, and whether the day timer was stopped and
 * restarted.
 */
#include "commands/repair.h"

#include <gtest/gtest.h>

#include "support/running_game.h"

namespace {

// SetUp sets trust to 50 and the AI name; that name appears in capitals in the signature of the
// lock warning.
struct RepairTest : ::testing::Test {
    RunningGame run;
    TestGame& t = run.t;
    Game& g = run.g();
    GameState& s = run.s();
    void SetUp() override {
        s.trust = 50;
        s.aiName = "Cerberus 300";
    }
    // Sets only the slot's type and state; cost, days and pictures keep whatever the game holds.
    void place(int slot, int type, SlotState st) {
        s.slotType[slot] = type;
        s.slotState[slot] = st;
    }
    const std::string& screenText() { return g.ui.get("ScreenLabel").caption; }
    bool screenShown() { return g.ui.get("Screen").visible; }
};

// The repair days fall with maintenance. With 5 base days, 24.9 still gives 5, 25 to 49 give 4,
// and 50 and more give 3. With 15 base days, maintenance 100 gives 11 and 175 gives 8. Every case
// charges the cost of 40 and lowers moraleMinus by 50.
TEST_F(RepairTest, RepairChargesItsCostAndTakesFewerDaysWithMaintenance) {
    struct Case {
        int repairDays;
        double maintenance;
        int days;
    } cases[] = {{15, 100, 11}, {5, 24.9, 5}, {5, 25, 4}, {5, 49, 4}, {5, 50, 3}, {5, 175, 3}, {15, 175, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.repairDays << " days, maintenance " << c.maintenance);
        // Each case resets the slot, money and morale, so the cases do not affect each other.
        place(7, 1, SlotState::Destroyed);
        s.typeRepairDays[1] = c.repairDays;
        s.maintenanceIndex = c.maintenance;
        s.slotRepairCost[7] = 40;
        s.resources = 100;
        s.moraleMinus = 0;
        s.selectedSlot = 7;
        g.click("BOX_REPAIR", -1);
        EXPECT_EQ(s.slotState[7], SlotState::Reconstruct);
        EXPECT_EQ(s.slotDaysLeft[7], c.days);
        EXPECT_EQ(s.resources, 60);
        EXPECT_EQ(s.moraleMinus, -50);
        EXPECT_EQ(s.slotType[7], 1);
        EXPECT_EQ(s.soundCue, "REPAIR");
        EXPECT_FALSE(screenShown());
        EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);
    }
}

TEST_F(RepairTest, RepairNeedsOneResourceLeftOver) {
    place(7, 1, SlotState::Destroyed);
    s.slotRepairCost[7] = 40;
    // The resources must exceed the cost: 40 against 40 is refused with a mail, and 41 pays and
    // leaves 1.
    s.resources = 40;
    s.selectedSlot = 7;
    repairSlot(g);
    EXPECT_EQ(s.slotState[7], SlotState::Destroyed);
    EXPECT_EQ(s.resources, 40);
    EXPECT_EQ(s.mailSender, 2);
    EXPECT_EQ(s.mailSubject, "Reparaturen");
    EXPECT_EQ(s.mailBody,
              "Sorry, Boss, aber für die Reparaturen sind nicht genug Ressourcen vorhanden!\r\nWir sollten schnell für "
              "Nachschub sorgen, sonst ... ");

    s.resources = 41;
    repairSlot(g);
    EXPECT_EQ(s.slotState[7], SlotState::Reconstruct);
    EXPECT_EQ(s.resources, 1);
}

TEST_F(RepairTest, StrongAiRepairsItsOwnSlotForFree) {
    place(3, 1, SlotState::Destroyed);
    place(20, 16, SlotState::Destroyed);
    s.typeRepairDays[16] = 9;
    s.slotRepairCost[20] = 500;
    s.resources = 0;
    // Level 5 leaves the order with the player's selected slot 3, which he cannot pay for. From
    // 5.01 the order moves to the AI's slot 20, which is rebuilt at no cost in the 9 days of its
    // type.
    s.aiLevel = 5;
    s.aiRepairSlot = 20;
    s.selectedSlot = 3;
    repairSlot(g);  // level 5 is not strong enough: the player's slot, and he cannot pay
    EXPECT_EQ(s.slotState[20], SlotState::Destroyed);
    EXPECT_EQ(s.mailSubject, "Reparaturen");

    s.aiLevel = 5.01;
    repairSlot(g);
    EXPECT_EQ(s.selectedSlot, 20);
    EXPECT_EQ(s.slotState[20], SlotState::Reconstruct);
    EXPECT_EQ(s.slotDaysLeft[20], 9);
    EXPECT_EQ(s.resources, 0);
    EXPECT_EQ(s.slotState[3], SlotState::Destroyed);

    // Pressed again, the order goes to the AI's slot, which is no longer broken: nothing happens.
    s.slotDaysLeft[20] = 4;
    s.moraleMinus = 0;
    repairSlot(g);
    EXPECT_EQ(s.slotDaysLeft[20], 4);
    EXPECT_EQ(s.moraleMinus, 0);
    EXPECT_FALSE(screenShown());
}

TEST_F(RepairTest, RepairResetsTheFailureDrawingMode) {
    place(7, 1, SlotState::Destroyed);
    // A repair sets the slot canvas back to CopyPen.
    g.ui.kavrek[7]->canvas->setDrawMode(DrawMode::MergePenNot);
    s.selectedSlot = 7;
    s.resources = 500;
    repairSlot(g);
    EXPECT_EQ(g.ui.kavrek[7]->canvas->drawMode(), DrawMode::CopyPen);
}

TEST_F(RepairTest, OfferNamesTheRoomAndTheCost) {
    // The offer names the room type and the cost of 37, shows repair and cancel, and pauses the
    // day timer.
    place(12, 2, SlotState::Destroyed);
    s.slotRepairCost[12] = 37;
    s.selectedSlot = 12;
    offerRepair(g);
    EXPECT_TRUE(screenShown());
    EXPECT_TRUE(g.ui.get("BOX_REPAIR").visible);
    EXPECT_TRUE(g.ui.get("BOX_CANCEL").visible);
    EXPECT_FALSE(g.ui.get("Passbild").visible);
    EXPECT_EQ(g.ui.get("ScreenLabel").alignment, Align::Center);
    EXPECT_EQ(s.soundCue, "KIMAIL");
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(screenText(),
              " ## KI-NACHRICHT ##  \r\n\r\n ## Kleines Wasserwerk ausgefallen ##\r\n## Kavrek für 37 Resourcen "
              "reparieren? ##\r\n\r\n ## Das Protokoll empfiehlt den Bau von Werkstätten, damit die Kavrek "
              "regelmässig gewartet werden ##");
}

// Type 1 costs 100 here: clearing returns half, 50, for every listed state except Burned, where a
// third comes out as the whole number 33. The slot is then emptied, with type 0, the empty tooltip
// and the empty-room picture.
TEST_F(RepairTest, ClearingRefundsHalfTheCostOrAThirdOfARuin) {
    struct Case {
        SlotState state;
        double refund;
    } cases[] = {{SlotState::Aktiv, 50},     {SlotState::Sleep, 50},       {SlotState::Idle, 50},
                 {SlotState::Destroyed, 50}, {SlotState::Reconstruct, 50}, {SlotState::Burned, 33}};
    for (const Case& c : cases) {
        place(4, 1, c.state);  // Kraftwerk, cost 100
        s.resources = 10;
        s.selectedSlot = 4;
        g.click("ScrapRoom", -1);
        ASSERT_TRUE(screenShown());
        g.click("BOX_DESTROY", -1);
        EXPECT_EQ(s.resources, 10 + c.refund);
        EXPECT_EQ(s.slotState[4], SlotState::Empty);
        EXPECT_EQ(s.slotType[4], 0);
        EXPECT_EQ(g.ui.kavrek[4]->tooltip, "-Leer-");
        EXPECT_EQ(g.ui.kavrek[4]->pictureText(), "EMPTY_ROOMS:normal");
        EXPECT_FALSE(screenShown());
        EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);
    }
}

// The question numbers slots from 1, so slot 4 is shown as "Kavrek Nr. 5".
TEST_F(RepairTest, ClearingQuestionTexts) {
    place(4, 1, SlotState::Aktiv);
    s.selectedSlot = 4;
    offerClearing(g);
    EXPECT_EQ(screenText(),
              "\r\n  Kavrek Nr. 5: \r\n  Einfaches Kraftwerk\r\n\r\nHey, Boss! Sollen wir diesen Kavrek wirklich "
              "zerstören und komplett ausräumen?\r\nDadurch bekommen wir 50 Ressourcen zurück!");
    EXPECT_TRUE(g.ui.get("BOX_DESTROY").visible);
    EXPECT_EQ(g.ui.get("ScrapRoom").pictureText(), g.ui.lbutton[35]->pictureText());
    EXPECT_EQ(g.ui.get("Passbild").pictureText(), "Passbild2:normal");

    place(4, 1, SlotState::Burned);
    offerClearing(g);
    EXPECT_EQ(screenText(),
              "\r\n  Kavrek Nr. 5: \r\n  Einfaches Kraftwerk\r\n\r\nHey, Boss! Sollen wir den ausge-  brannten Kavrek "
              "komplett räumen?\r\nDadurch bekommen wir 33 Ressourcen zurück!");
}

// No question for empty, awake, constructing or burning slots, nor for any slot in story phase 6;
// the timer stays on throughout.
TEST_F(RepairTest, NothingToClearOnEmptyBusyOrBurningSlotsNorAfterTheEvacuation) {
    struct Case {
        SlotState state;
        int type;
        int storyPhase;
    } cases[] = {{SlotState::Empty, 0, 0},
                 {SlotState::Awake, 0, 0},
                 {SlotState::Construct, 1, 0},
                 {SlotState::Burning, 1, 0},
                 {SlotState::Aktiv, 1, 6}};
    for (const Case& c : cases) {
        place(4, c.type, c.state);
        s.storyPhase = c.storyPhase;
        s.selectedSlot = 4;
        s.resources = 10;
        g.click("ScrapRoom", -1);
        EXPECT_FALSE(screenShown());
        EXPECT_EQ(s.slotState[4], c.state);
        EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);  // the game never paused
    }

    // An empty slot the AI shutdown put to sleep has no cost: no question, the game goes on.
    place(4, 0, SlotState::Sleep);
    s.storyPhase = 0;
    g.click("ScrapRoom", -1);
    EXPECT_FALSE(screenShown());
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(s.slotState[4], SlotState::Sleep);
}

// While level 7 is flooded, the burned slot 55 gets a message with only OK, cue "61" goes to the
// current channel 30, and the slot stays burned.
TEST_F(RepairTest, FloodedLevelSevenCannotBeCleared) {
    place(55, 6, SlotState::Burned);
    s.level7Flooded = true;
    s.selectedSlot = 55;
    s.soundChannel = 30;
    g.click("ScrapRoom", -1);
    EXPECT_TRUE(screenShown());
    EXPECT_TRUE(g.ui.get("BOX_OK").visible);
    EXPECT_EQ(s.channelCue[30], "61");
    EXPECT_EQ(screenText(),
              "\r\nBoss, solange Ebene 7 noch \r\nunter Wasser steht, können\r\nwir hier weder etwas bauen \r\nnoch "
              "etwas abreissen! Nehmen Sie eine Wasserpumpe in Betrieb, um die Räume trockenzulegen.");
    EXPECT_EQ(s.slotState[55], SlotState::Burned);
}

TEST_F(RepairTest, ClearButtonTakesNoClickWhileADialogIsOpen) {
    place(4, 1, SlotState::Aktiv);
    s.selectedSlot = 4;
    g.ui.get("ScrapRoom").enabled = false;
    g.click("ScrapRoom", -1);
    EXPECT_FALSE(screenShown());
}

// clearSlot works on the slot selected when BOX_DESTROY is pressed: slot 5 of type 2 is cleared
// and returns half of 55, as 27.
TEST_F(RepairTest, TheClearedSlotIsTheOneSelectedWhenZerstoerenIsPressed) {
    place(4, 1, SlotState::Aktiv);
    place(5, 2, SlotState::Aktiv);  // Wasserwerk, cost 55
    s.resources = 0;
    s.selectedSlot = 4;
    offerClearing(g);
    s.selectedSlot = 5;  // a click on another slot while the question is open
    g.click("BOX_DESTROY", -1);
    EXPECT_EQ(s.slotState[4], SlotState::Aktiv);
    EXPECT_EQ(s.slotState[5], SlotState::Empty);
    EXPECT_EQ(s.resources, 27);
}

// Clearing the lab or the shield clears its flags and re-enables the build entry of its type. The
// research days and progress wait as they are, and clearing the shield leaves trust at 50.
TEST_F(RepairTest, ClearingTheLabOrTheShieldReopensTheirEntries) {
    place(9, 12, SlotState::Aktiv);
    s.labBuilt = true;
    s.labWorking = true;
    s.researchDays = 30;
    s.researchProgress = 12;
    g.ui.lbutton[12]->visible = false;
    g.ui.lbutton[12]->enabled = false;
    s.selectedSlot = 9;
    clearSlot(g);
    EXPECT_FALSE(s.labBuilt);
    EXPECT_FALSE(s.labWorking);
    EXPECT_TRUE(g.ui.lbutton[12]->enabled);
    EXPECT_EQ(s.researchDays, 30);  // the project waits for a new lab
    EXPECT_EQ(s.researchProgress, 12);

    place(2, 28, SlotState::Aktiv);
    s.ectoShieldBuilt = true;
    g.ui.lbutton[28]->enabled = false;
    s.selectedSlot = 2;
    clearSlot(g);
    EXPECT_FALSE(s.ectoShieldBuilt);
    EXPECT_TRUE(g.ui.lbutton[28]->enabled);
    EXPECT_EQ(s.trust, 50);
}

// Below level 5, clearing each of these machine types raises trust from 50 to 51.7 and counts no
// violation.
TEST_F(RepairTest, ClearingAnAiMachineBelowLevelFivePleasesTheResidents) {
    s.aiLevel = 4.99;
    for (int type : {15, 16, 20, 32, 33, 27}) {
        SCOPED_TRACE(type);
        place(6, type, SlotState::Aktiv);
        s.trust = 50;
        s.selectedSlot = 6;
        g.click("ScrapRoom", -1);
        ASSERT_TRUE(g.ui.get("BOX_DESTROY").visible);
        g.click("BOX_DESTROY", -1);
        EXPECT_DOUBLE_EQ(s.trust, 51.7);
        EXPECT_EQ(s.slotState[6], SlotState::Empty);
    }
    EXPECT_EQ(s.accessViolations, 0);
}

// From level 5, the types listed here (27 is not among them) are locked: the first attempt counts
// one violation and shows a warning with only Cancel.
TEST_F(RepairTest, TheAiLocksItsMachinesFromLevelFiveAndPunishesFromTheThirdAttempt) {
    s.aiLevel = 5;
    s.headcount = 90;
    s.moraleMinus = 0;
    for (int type : {15, 16, 20, 32, 33}) {
        SCOPED_TRACE(type);
        place(30, type, SlotState::Aktiv);
        s.accessViolations = 0;
        s.selectedSlot = 30;
        g.click("ScrapRoom", -1);
        EXPECT_EQ(s.accessViolations, 1);
        EXPECT_EQ(s.slotState[30], SlotState::Aktiv);
        EXPECT_FALSE(g.ui.get("BOX_DESTROY").visible);
        EXPECT_TRUE(g.ui.get("BOX_CANCEL").visible);
        EXPECT_TRUE(screenShown());
        EXPECT_EQ(screenText(), "\r\nUnautorisierter Zugriff auf Kavrek Nr. 31: " + s.typeListText[type] +
                                    "\r\n\r\n\r\nKommandant, im Moment ist Ihnen der Zugriff auf diesen Kavrek und "
                                    "seine Funktionen nicht gestattet.\r\nWeitere Zuwiderhandlungen werden "
                                    "bestraft!\r\n\r\n         // CERBERUS 300 ENDE //");
        // The test closes the screen and re-enables the button itself, so the next type's click is
        // taken.
        g.ui.get("Screen").visible = false;
        g.ui.get("ScrapRoom").enabled = true;
    }
    EXPECT_EQ(s.headcount, 90);
    EXPECT_EQ(t.sound.started.back(), "61.wav");

    // Second warning, then the penalties: 12 residents, then 16.
    s.accessViolations = 1;
    lockAiMachine(g);
    EXPECT_EQ(s.headcount, 90);
    lockAiMachine(g);
    EXPECT_EQ(s.headcount, 78);
    EXPECT_EQ(s.moraleMinus, 150);
    EXPECT_EQ(s.trust, 40);
    EXPECT_FALSE(s.gameOver);
    EXPECT_NE(screenText().find("Als Strafe werden Morgen 12 Bewohner hingerichtet.\r\nWeitere Zuwiderhandlungen "
                                "werden nicht gedultet!\r\n\r\n         // CERBERUS 300 ENDE //"),
              std::string::npos);
    lockAiMachine(g);
    EXPECT_EQ(s.headcount, 62);
    EXPECT_EQ(s.trust, 30);
}

}  // namespace
