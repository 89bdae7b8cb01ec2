/*
 * Unit tests for the AI takeover rules. Each test starts from a TestGame on which programStart has
 * run, with the AI in the "TAKEOVER" state at level 3. A test edits GameState directly and then
 * calls takeoverStep, requestEmergencyShutdown or operationCenterClick. It reads back slot types
 * and states, mail fields, counters, the KI timer and the sounds the fake player recorded. Random
 * values are queued on t.random before a step where a test needs a particular repair cost. Loops
 * reset whatever they change at the top of each case, because one fixture runs every case of a
 * test.
 */
#include "ai/takeover.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_game.h"

namespace {

struct TakeoverTest : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    GameState& s = t.s();
    void SetUp() override {
        programStart(g);
        s.aiName = "OSIRIS";
        s.aiState = "TAKEOVER";
        // Level 3 is below the level-5 bound at which the AI starts repairing its own machines, so
        // by default its broken machines stay broken.
        s.aiLevel = 3;
        s.resources = 1000;
        noShortage();
    }
    // Air, energy, water, food and security all plenty.
    void noShortage() {
        // Each value sits at or above its shortage bound, and the first test lowers one at a time:
        // energy 300 is plenty while 299.5 is already short, and security 100 is enough while 99
        // is not.
        s.airProducedDay = 1000;
        s.population = 100;
        s.energySurplus = 300;
        s.waterSurplus = 300;
        s.foodProduced = 1500;
        s.securityPoints = 100;
    }
    void room(int slot, int type, SlotState st) {
        s.slotType[slot] = type;
        s.slotState[slot] = st;
    }
    // Reports whether the file was started at any point since t.sound.started was last cleared, so
    // tests clear that list to look at a later step alone.
    bool played(const std::string& file) const {
        return std::find(t.sound.started.begin(), t.sound.started.end(), file) != t.sound.started.end();
    }
};

// Each case starts from noShortage and applies one or two shortages. It then lays out the same
// rooms: a broken slot 3, a field in slot 4 and an active machine in slot 7. aiType is the type
// slot 3 should be converted to. The two-shortage rows fix the priority: air comes before security
// and energy before water.
TEST_F(TakeoverTest, TheFirstShortageChoosesTheAiMachineABrokenOldMachineBecomes) {
    struct Case {
        const char* what;
        void (*shortage)(GameState&);
        int aiType;  // 0: no shortage, nothing changes
    } cases[] = {
        {"none", [](GameState&) {}, 0},
        {"air", [](GameState& s) { s.airProducedDay = 199; }, 15},
        {"energy", [](GameState& s) { s.energySurplus = 299.5; }, 16},
        {"water", [](GameState& s) { s.waterSurplus = 299; }, 32},
        {"food", [](GameState& s) { s.foodProduced = 1499; }, 33},
        {"security", [](GameState& s) { s.securityPoints = 99; }, 20},
        {"air before security", [](GameState& s) { s.securityPoints = 0, s.airProducedDay = 0; }, 15},
        {"energy before water", [](GameState& s) { s.waterSurplus = 0, s.energySurplus = 0; }, 16},
    };
    for (const Case& c : cases) {
        noShortage();
        c.shortage(s);
        room(3, 1, SlotState::Destroyed);
        room(4, 3, SlotState::Aktiv);  // a field is no machine
        room(7, 25, SlotState::Aktiv);
        // One step converts the broken machine and also breaks the next active machine, slot 7,
        // which keeps its type 25 for now.
        takeoverStep(g);
        if (c.aiType == 0) {
            EXPECT_EQ(s.slotType[3], 1) << c.what;
            EXPECT_EQ(s.slotState[7], SlotState::Aktiv) << c.what;
            continue;
        }
        EXPECT_EQ(s.slotType[3], c.aiType) << c.what;
        // Below level 5 it stays broken, the player may repair it, and the pass breaks the next one.
        EXPECT_EQ(s.slotState[3], SlotState::Destroyed) << c.what;
        EXPECT_EQ(s.slotState[4], SlotState::Aktiv) << c.what;
        EXPECT_EQ(s.slotState[7], SlotState::Destroyed) << c.what;
        EXPECT_EQ(s.slotType[7], 25) << c.what;
    }
}

// With nothing broken yet, the first step only breaks slot 5. With the queued 0.5 its repair cost
// is 35. The step appends a news line to the old text, adds 8 to moraleMinus and one disaster,
// resets failureDays and lowers crimeRate by 10. It also sets the KI timer interval to 15000 and
// plays 72.wav.
TEST_F(TakeoverTest, OneStepBreaksOneMachineAndTheNextConvertsIt) {
    s.energySurplus = 0;
    room(5, 8, SlotState::Aktiv);
    room(9, 1, SlotState::Sleep);
    s.moraleMinus = 10;
    s.disasterCount = 2;
    s.failureDays = 30;
    s.crimeRate = -20;
    s.newsText = "alt";
    t.random.queue(0.5);
    takeoverStep(g);
    EXPECT_EQ(s.slotState[5], SlotState::Destroyed);
    EXPECT_EQ(s.slotType[5], 8);
    EXPECT_EQ(s.slotRepairCost[5], 35);
    EXPECT_EQ(s.slotState[9], SlotState::Sleep);
    EXPECT_EQ(s.newsText, "alt // Einfacher Luftfilter ausgefallen. // Auto-Instandsetzung aktiviert //");
    EXPECT_EQ(s.moraleMinus, 18);
    EXPECT_EQ(s.disasterCount, 3);
    EXPECT_EQ(s.failureDays, 0);
    EXPECT_EQ(s.crimeRate, -30);
    EXPECT_EQ(s.takeoverCount, 1);
    EXPECT_EQ(g.ui.timer(TimerId::KI).interval, 15000);
    EXPECT_TRUE(played("72.wav"));

    // The second step converts the broken slot 5 to type 16 for the energy shortage. It then
    // breaks the sleeping slot 9, which the first step passed over, at a repair cost of 59 with
    // the queued 0.999.
    t.random.queue(0.999);
    takeoverStep(g);
    EXPECT_EQ(s.slotType[5], 16);
    EXPECT_EQ(s.slotState[5], SlotState::Destroyed);
    EXPECT_EQ(s.slotState[9], SlotState::Destroyed);
    EXPECT_EQ(s.slotRepairCost[9], 59);
    EXPECT_EQ(s.takeoverCount, 2);
}

// The first step, under a security shortage, is expected to play Platine.wav as well as 72.wav.
// After the recorded sounds are cleared, a food-shortage step plays 72.wav without Platine.wav.
TEST_F(TakeoverTest, ASecurityShortagePlaysTheLastNamedCueAgain) {
    s.securityPoints = 0;
    room(0, 19, SlotState::Aktiv);
    s.soundCue = "CRACK";
    takeoverStep(g);
    ASSERT_EQ(s.slotState[0], SlotState::Destroyed);
    EXPECT_TRUE(played("72.wav"));
    EXPECT_TRUE(played("Platine.wav"));

    t.sound.started.clear();
    s.securityPoints = 500;
    s.foodProduced = 0;
    room(1, 2, SlotState::Aktiv);
    takeoverStep(g);
    EXPECT_TRUE(played("72.wav"));
    EXPECT_FALSE(played("Platine.wav"));
}

TEST_F(TakeoverTest, AboveLevelFiveTheAiHandsItsBrokenMachinesToTheRepair) {
    // The converted machine is repaired at once and ends the pass.
    s.aiLevel = 5.01;
    s.energySurplus = 0;
    // -1 marks that no repair is pending; the step writes the slot it hands to the repair.
    s.aiRepairSlot = -1;
    room(2, 1, SlotState::Destroyed);
    room(6, 2, SlotState::Aktiv);
    takeoverStep(g);
    EXPECT_EQ(s.slotType[2], 16);
    EXPECT_EQ(s.aiRepairSlot, 2);
    EXPECT_EQ(s.slotState[2], SlotState::Reconstruct);
    EXPECT_EQ(s.slotState[6], SlotState::Aktiv);
    EXPECT_EQ(s.resources, 1000);  // the AI repairs for free

    // Without a shortage the restructuring still repairs the first broken AI machine.
    noShortage();
    s.aiRepairSlot = -1;
    // Slot 2 is emptied so the next broken AI machine is sought afresh in slot order. Slot 4 is
    // Burned, not Destroyed, and is passed over, and slot 8 is taken before slot 11.
    room(2, 0, SlotState::Empty);
    room(4, 33, SlotState::Burned);
    room(8, 20, SlotState::Destroyed);
    room(11, 15, SlotState::Destroyed);
    takeoverStep(g);
    EXPECT_EQ(s.aiRepairSlot, 8);
    EXPECT_EQ(s.slotState[8], SlotState::Reconstruct);
    EXPECT_EQ(s.slotState[4], SlotState::Burned);
    EXPECT_EQ(s.slotState[11], SlotState::Destroyed);

    // At level 5 the AI repairs nothing.
    s.aiLevel = 5;
    s.aiRepairSlot = -1;
    takeoverStep(g);
    EXPECT_EQ(s.aiRepairSlot, -1);
    EXPECT_EQ(s.slotState[11], SlotState::Destroyed);
}

// Each case sets takeoverCount one below the step that should send a mail. Counts of 6, 15 and 18
// after the step give mails from senders 2, 1 and 2. Any other count, a negative one included,
// gives no mail. With a mail, randomEventDays falls from 100 to 80 and postponeDays is 5. Without
// one, randomEventDays is unchanged and postponeDays is 15.
TEST_F(TakeoverTest, TheDepartmentsNoticeAfterSixFifteenAndEighteenSteps) {
    struct Case {
        double countBefore;
        int sender;
        const char* subject;  // "" = no mail
    } cases[] = {
        {5, 2, "Abbruch??"}, {6, 0, ""}, {14, 1, "Funksignal"}, {16, 0, ""}, {17, 2, "Defekte KI"}, {-95, 0, ""},
    };
    for (const Case& c : cases) {
        s.takeoverCount = c.countBefore;
        s.mailSender = 0;
        s.mailSubject.clear();
        s.randomEventDays = 100;
        takeoverStep(g);
        EXPECT_EQ(s.mailSubject, c.subject) << c.countBefore;
        EXPECT_EQ(s.mailSender, c.sender) << c.countBefore;
        // 15 days for the takeover, 5 for reading the mail
        EXPECT_EQ(s.randomEventDays, *c.subject ? 80 : 100) << c.countBefore;
        EXPECT_EQ(s.postponeDays, *c.subject ? 5 : 15) << c.countBefore;
    }
}

// Level 20 exactly does not win. At 20.01 the game ends with trust below 5, and the energy
// shortage in that same step breaks nothing.
TEST_F(TakeoverTest, AboveLevelTwentyTheAiWins) {
    s.trust = 60;
    s.aiLevel = 20;
    takeoverStep(g);
    EXPECT_FALSE(s.gameOver);
    EXPECT_EQ(s.trust, 60);

    s.aiLevel = 20.01;
    s.energySurplus = 0;
    room(0, 1, SlotState::Aktiv);
    takeoverStep(g);
    EXPECT_TRUE(s.gameOver);
    EXPECT_LT(s.trust, 5);
    EXPECT_EQ(s.slotState[0], SlotState::Aktiv);  // nothing more happens once the game is over
}

// Seven calls in a row. shutdownRefusals counts every call, while the AI state and rs232Consent
// never change. Mails come only on calls 1, 2, 3 and 5. mailSender is set to 9 before each call,
// and an empty subject shows that a call sent nothing. Trust must stay at 70 up to call 4.
TEST_F(TakeoverTest, TheAiRefusesTheShutdownAboveLevelSixPointOne) {
    s.rs232Consent = true;
    s.aiLevel = 6.1;
    s.trust = 70;
    struct Case {
        int sender;
        const char* bodyStart;  // nullptr = no mail
    } cases[] = {
        {2, "Boss, wieso wollen Sie die KI unbedingt deaktivieren?"},
        {2, "Boss, das Abschalten der KI hat keinen Sinn."},
        {1, "Kommandant, wir sollten die KI auf keinen Fall abschalten!"},
        {0, nullptr},
        {0, "Kommandant! Hier ist OSIRIS"},
        {0, nullptr},
        {0, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        s.mailSender = 9;
        s.mailSubject.clear();
        s.mailBody.clear();
        requestEmergencyShutdown(g);
        EXPECT_EQ(s.shutdownRefusals, n);
        EXPECT_EQ(s.aiState, "TAKEOVER") << n;
        EXPECT_TRUE(s.rs232Consent) << n;
        if (!c.bodyStart) {
            EXPECT_EQ(s.mailSubject, "") << n;
            continue;
        }
        EXPECT_EQ(s.mailSender, c.sender) << n;
        EXPECT_EQ(s.mailSubject, "Not-Abschaltung") << n;
        // rfind at position 0 checks that the body begins with bodyStart.
        EXPECT_EQ(s.mailBody.rfind(c.bodyStart, 0), 0u) << n << ": " << s.mailBody;
        if (n < 5) {
            EXPECT_EQ(s.trust, 70) << n;
        }
    }
    // The AI's own message ends the game at the next change of trust.
    EXPECT_EQ(s.trust, 0);
}

// The name is stored in mixed case: the greeting uses it as stored, while the closing signature is
// in capitals.
TEST_F(TakeoverTest, TheAiSignsItsThreatInCapitals) {
    s.rs232Consent = true;
    s.aiLevel = 7;
    s.shutdownRefusals = 4;
    s.aiName = "Osiris";
    requestEmergencyShutdown(g);
    const std::string end = "\r\n\r\n          // OSIRIS ENDE //";
    ASSERT_GE(s.mailBody.size(), end.size());
    EXPECT_EQ(s.mailBody.substr(s.mailBody.size() - end.size()), end);
    EXPECT_EQ(s.mailBody.rfind("Kommandant! Hier ist Osiris", 0), 0u);
}

// In phases 0 and 10 a click brings the "Zugang" mail from sender 2 and the question stays hidden.
// In phase 11 no mail is sent, LastQuestion is shown, the OperationCenter picture is pressed and
// 90.wav plays.
TEST_F(TakeoverTest, TheCommandRoomOpensOnlyInTheLastPhase) {
    Control& question = g.ui.get("LastQuestion");
    for (int phase : {0, 10}) {
        s.storyPhase = phase;
        s.mailSubject.clear();
        operationCenterClick(g);
        EXPECT_EQ(s.mailSubject, "Zugang");
        EXPECT_EQ(s.mailSender, 2);
        EXPECT_FALSE(question.visible);
    }
    s.storyPhase = 11;
    s.mailSubject.clear();
    t.sound.started.clear();
    operationCenterClick(g);
    EXPECT_EQ(s.mailSubject, "");
    EXPECT_TRUE(question.visible);
    EXPECT_EQ(g.ui.get("OperationCenter").pictureText(), "PicStoreComCenter:pressed");
    EXPECT_TRUE(played("90.wav"));
}

}  // namespace
