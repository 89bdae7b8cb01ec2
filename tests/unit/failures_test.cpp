/*
 * Tests the rules for breakdowns, fires and floods, all driven by queued random rolls that the
 * rules consume in order. failureChance counts days since the last failure and may call
 * failureDraw. failureDraw injures residents and, after day 400, may break an active room, set any
 * room on fire or flood level 7. firePass counts burning rooms, spreads fire or lets a capable AI
 * put it out. chainExplosion burns every room of one drawn plant type. floodLevel7 saves and
 * changes level 7's slot states, and pumpOutLevel7 and pumpStep restore them. The fixture starts
 * the program, titles types 1 and 2 and clears the sounds; rolls queues values and room sets a
 * slot's type and state.
 */
#include "rules/failures.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/fast_steps.h"
#include "support/test_game.h"

namespace {

struct Failures : ::testing::Test {
    TestGame t;
    GameState& s = t.s();
    void SetUp() override {
        programStart(t.g());
        s.typeTitle[1] = "Kraftwerk";
        s.typeTitle[2] = "Wasserwerk";
        t.sound.started.clear();
    }
    void rolls(std::initializer_list<double> v) {
        for (double x : v) t.random.queue(x);
    }
    void room(int slot, SlotState st, int type = 1) {
        s.slotType[slot] = type;
        s.slotState[slot] = st;
    }
};

// ---- failure chance and draw ----

TEST_F(Failures, ChanceGrowsWithTheDaysSinceTheLastFailure) {
    // Per the case notes, the value x grows with the days since the last failure and must exceed a
    // threshold of 40, which higher iq and maintenance raise. feverCasesTotal shows whether a draw
    // happened.
    struct Case {
        double days, roll, iq, maintenance;
        bool draws;
    } cases[] = {
        {99, 0.5, 0, 0, true},      // x = 50 > 40
        {80, 0.5, 0, 0, false},     // x = 40 is not above 40
        {99, 0.5, 50, 0, false},    // 50 > 10 + 40 fails
        {199, 0.5, 0, 50, true},    // 100 > 90
        {199, 0.45, 0, 50, false},  // 90 > 90 fails
    };
    for (const Case& c : cases) {
        TestGame g;
        programStart(g.g());
        GameState& st = g.s();
        st.slotState[3] = SlotState::Aktiv;
        st.failureDays = c.days, st.iqPoints = c.iq, st.maintenancePoints = c.maintenance;
        // Before day 400 a draw only injures, so feverCasesTotal reflects the draw alone.
        st.dayCount = 100;  // the draw only counts its injured this early
        for (double r : {c.roll, 0.0, 0.0}) g.random.queue(r);
        failureChance(g.g());
        SCOPED_TRACE(c.days);
        // Each call advances the day counter by one, whether or not a draw follows.
        EXPECT_EQ(st.failureDays, c.days + 1);
        EXPECT_EQ(st.feverCasesTotal, c.draws ? 1 : 0);
    }
}

TEST_F(Failures, NothingBreaksInTheFirstFourHundredDays) {
    room(5, SlotState::Aktiv);
    s.dayCount = 399;
    // As in the note, the first roll gives k = 0 and the second three injured; because dayCount is
    // 399, no room breaks and trust stays at 100.
    rolls({0.0, 0.99, 0.0});  // k = 0, three injured
    failureDraw(t.g());
    EXPECT_EQ(s.feverCasesTotal, 3);
    EXPECT_EQ(s.sickResidents, 3);
    EXPECT_EQ(s.slotState[5], SlotState::Aktiv);
    EXPECT_EQ(s.trust, 100);
}

TEST_F(Failures, EmptyFacilityDrawsNothing) {
    room(5, SlotState::Idle);
    s.dayCount = 900;
    rolls({0.1, 0.2, 0.3});
    failureDraw(t.g());
    EXPECT_EQ(s.feverCasesTotal, 0);
    EXPECT_EQ(s.slotState[5], SlotState::Idle);
    // next() still returns the first queued value, so the draw consumed nothing when no room was
    // active.
    EXPECT_EQ(t.random.next(), 0.1);  // no roll was taken
}

TEST_F(Failures, FailureWithKZeroHitsNoRoomButStillHurts) {
    room(3, SlotState::Aktiv);
    room(7, SlotState::Aktiv);
    room(20, SlotState::Aktiv);
    s.dayCount = 500;
    rolls({0.1, 0.7, 0.0});  // k = 0, three injured, a failure
    failureDraw(t.g());
    for (int i : {3, 7, 20}) EXPECT_EQ(s.slotState[i], SlotState::Aktiv);
    EXPECT_EQ(s.sickResidents, 6);
    EXPECT_EQ(s.moraleMinus, 7);
    EXPECT_DOUBLE_EQ(s.trust, 99.5);
    EXPECT_EQ(s.disasterCount, 0);
    EXPECT_EQ(s.newsText, "");
}

// k counts active rooms from one in slot order: k = 2 skips idle slot 5 and breaks slot 7, the
// second active room. Per the test above, k = 0 breaks none.
TEST_F(Failures, FailureBreaksTheKthActiveRoom) {
    room(3, SlotState::Aktiv);
    room(5, SlotState::Idle);
    room(7, SlotState::Aktiv, 2);
    room(20, SlotState::Aktiv);
    s.dayCount = 500;
    s.failureDays = 30;
    // With twelve sick, only one resident is injured, giving 13.
    s.sickResidents = 12;          // early years with many sick: one injured only
    rolls({0.7, 0.9, 0.84, 0.5});  // k = 2, j would be 3, roll 84 < 85, repair cost 35
    failureDraw(t.g());
    EXPECT_EQ(s.slotState[7], SlotState::Destroyed);
    EXPECT_EQ(s.slotRepairCost[7], 35);
    EXPECT_EQ(s.failureDays, 0);
    EXPECT_EQ(s.newsText, "\\ ACHTUNG: Wasserwerk ausgefallen. Verletzte: 1 \\");
    EXPECT_EQ(s.sickResidents, 13);
    EXPECT_EQ(s.moraleMinus, 15);
    EXPECT_EQ(s.disasterCount, 1);
    EXPECT_DOUBLE_EQ(s.trust, 99.5);
    EXPECT_EQ(t.sound.started, std::vector<std::string>{"72.wav"});
}

// Fire counts idle rooms as well, so k = 1 picks slot 2, the first room of any state. Roll 96 is
// above the threshold of 95 given by iq 120.
TEST_F(Failures, FireCountsIdleRoomsToo) {
    room(2, SlotState::Idle);
    room(5, SlotState::Aktiv);
    room(9, SlotState::Aktiv);
    s.dayCount = 500;
    s.iqPoints = 120;         // threshold 95
    rolls({0.5, 0.4, 0.96});  // k = 1, two injured, roll 96: fire
    failureDraw(t.g());
    EXPECT_EQ(s.slotState[2], SlotState::Burning);  // an idle room, where a failure would hit slot 5
    EXPECT_EQ(s.slotState[5], SlotState::Aktiv);
    EXPECT_EQ(s.slotRepairCost[2], 200);
    EXPECT_EQ(s.newsText, "// ALARM: Kraftwerk hat Feuer gefangen! Anzahl der Verletzten: 2 // ");
    EXPECT_EQ(s.sickResidents, 5);
    EXPECT_EQ(s.moraleMinus, 8);
    EXPECT_EQ(s.disasterCount, 1);
    EXPECT_EQ(s.trust, 100);
    EXPECT_EQ(t.sound.started, (std::vector<std::string>{"60.wav", "76.wav", "77.wav"}));
}

TEST_F(Failures, LateFailuresMayFloodTheLowestLevel) {
    room(10, SlotState::Aktiv);
    room(54, SlotState::Aktiv);
    s.dayCount = 6501;
    // After day 6500 a flood draw above 60 floods level 7 instead of breaking a room. The
    // following 0.5 sets the water level to 10.
    rolls({0.9, 0.0, 0.0, 0.61, 0.5});  // k = 1, failure, flood draw 61, level 10
    failureDraw(t.g());
    EXPECT_TRUE(s.level7Flooded);
    EXPECT_EQ(s.floodLevel, 10);
    EXPECT_EQ(s.slotState[10], SlotState::Aktiv);
    EXPECT_EQ(s.slotState[54], SlotState::Sleep);
    EXPECT_EQ(s.sickResidents, 3);  // the water hurts nobody

    // Once level 7 is flooded, a further flood draw changes nothing.
    rolls({0.9, 0.0, 0.0, 0.99});  // a second flood does nothing
    failureDraw(t.g());
    EXPECT_EQ(s.floodLevel, 10);
    EXPECT_EQ(s.slotState[10], SlotState::Aktiv);

    room(12, SlotState::Aktiv);
    // A draw of exactly 60 is not above 60, so the failure happens and k = 1 breaks slot 10, the
    // first active room.
    rolls({0.9, 0.0, 0.0, 0.6, 0.5});  // k = 1; 60 is not above 60: the failure happens
    failureDraw(t.g());
    EXPECT_EQ(s.slotState[10], SlotState::Destroyed);
}

// ---- fire pass ----

TEST_F(Failures, CapableAiPutsOutEveryFire) {
    room(4, SlotState::Burning);
    room(30, SlotState::Burning);
    s.aiLevel = 1.3;
    s.fireDays = 9;
    s.aiName = "Cerberus 300";
    firePass(t.g());
    EXPECT_EQ(s.slotState[4], SlotState::Burned);
    EXPECT_EQ(s.slotState[30], SlotState::Burned);
    EXPECT_EQ(s.extraWaterDemand, 100);
    EXPECT_EQ(s.fireDays, 0);
    const std::string nl = s.lineBreak;
    EXPECT_EQ(t.g().ui.get("ScreenLabel").caption,
              "-    KI-Notfall-Protokoll    -" + nl + nl +
                  "Die Flutung was erfolgreich. Feuer automatisch gelöscht! Wasserbecken werden gefüllt." + nl + nl +
                  "      // CERBERUS 300//");
    EXPECT_TRUE(t.g().ui.get("Screen").visible);
    EXPECT_TRUE(t.g().ui.get("BOX_OK").visible);
    EXPECT_FALSE(t.g().ui.get("Passbild").visible);
}

// Two burning rooms raise fireDays by two per pass, 13 to 15. The mail is sent only when the count
// equals 15, so the pass reaching 17 sends none.
TEST_F(Failures, FireMailAtExactlyFifteenDays) {
    room(4, SlotState::Burning);
    room(30, SlotState::Burning);
    s.fireDays = 13;
    firePass(t.g());
    EXPECT_EQ(s.fireDays, 15);
    EXPECT_EQ(s.mailSender, 2);
    EXPECT_EQ(s.mailSubject, "!Feuer im Kavrek!");

    s.mailSubject = "";
    firePass(t.g());
    EXPECT_EQ(s.fireDays, 17);
    EXPECT_EQ(s.mailSubject, "");
}

// Sealed doors stop both the day count and the spread.
TEST_F(Failures, SealedDoorsHoldTheFire) {
    room(4, SlotState::Burning);
    room(5, SlotState::Aktiv);
    s.fireDays = 25;
    s.sealed = true;
    firePass(t.g());
    EXPECT_EQ(s.fireDays, 25);
    EXPECT_EQ(s.slotState[5], SlotState::Aktiv);
}

// The pass walks past the burning slots 11 and 12 and ignites 13, which is asleep, but not 14.
// fireDays resets and the new fire counts 1 at once.
TEST_F(Failures, FireSpreadsPastBurningNeighbours) {
    room(10, SlotState::Burning);
    room(11, SlotState::Burning);
    room(12, SlotState::Burning);
    room(13, SlotState::Sleep);
    room(14, SlotState::Aktiv);
    s.fireDays = 20;
    s.failureDays = 9;
    s.newsText = "old news";
    firePass(t.g());
    EXPECT_EQ(s.slotState[13], SlotState::Burning);
    EXPECT_EQ(s.slotState[14], SlotState::Aktiv);
    EXPECT_EQ(s.fireDays, 1);  // 11 and 12 were walked over, the new fire counts at once
    EXPECT_EQ(s.slotRepairCost[13], 200);
    EXPECT_EQ(s.failureDays, 0);
    EXPECT_EQ(s.newsText, "  !FEUER BREITET SICH AUS!  *");
    EXPECT_EQ(s.moraleMinus, 8);
    EXPECT_EQ(s.disasterCount, 1);
    EXPECT_EQ(t.sound.started, (std::vector<std::string>{"77.wav", "76.wav", "77.wav"}));  // "ALARM" is "77"
}

// A Burned room stops the spread, so active slot 22 beyond it is spared.
TEST_F(Failures, FireDoesNotSpreadIntoEmptyOrBurntRooms) {
    room(20, SlotState::Burning);
    room(21, SlotState::Burned);
    room(22, SlotState::Aktiv);
    s.fireDays = 20;
    firePass(t.g());
    EXPECT_EQ(s.slotState[22], SlotState::Aktiv);
    EXPECT_EQ(s.fireDays, 0);
    EXPECT_EQ(s.disasterCount, 0);
}

// Slot 57 stays Empty: an empty room does not catch fire.
TEST_F(Failures, LastSlotsOfTheRow) {
    room(56, SlotState::Burning);  // slot 57 stays empty
    s.fireDays = 20;
    firePass(t.g());
    EXPECT_EQ(s.slotState[57], SlotState::Empty);
    EXPECT_EQ(s.fireDays, 0);

    room(56, SlotState::Burning);
    room(57, SlotState::Aktiv);
    s.fireDays = 20;
    firePass(t.g());
    EXPECT_EQ(s.slotState[57], SlotState::Burning);

    // The pass never handles slot 57 itself.
    room(56, SlotState::Empty);
    // Level 2 would put out fires the pass handles, yet slot 57 keeps burning.
    s.aiLevel = 2;
    firePass(t.g());
    EXPECT_EQ(s.slotState[57], SlotState::Burning);
}

// ---- chain explosion ----

TEST_F(Failures, ChainExplosionOfOnePlantType) {
    room(5, SlotState::Aktiv, 17);
    room(40, SlotState::Sleep, 17);
    room(41, SlotState::Aktiv, 13);
    // Per the note, roll 0.5 picks the water works, type 17. Every room of that type burns, the
    // sleeping one at 40 included, while type 13 at slot 41 is spared.
    rolls({0.5});  // the water works
    chainExplosion(t.g());
    EXPECT_EQ(s.slotState[5], SlotState::Burning);
    EXPECT_EQ(s.slotState[40], SlotState::Burning);
    EXPECT_EQ(s.slotState[41], SlotState::Aktiv);
    EXPECT_EQ(s.headcount, 42);
    EXPECT_EQ(s.sickResidents, 19);
    EXPECT_EQ(s.feverCasesTotal, 16);
    EXPECT_EQ(s.moraleMinus, 40);
    EXPECT_EQ(s.chainExplosionDay, 4768);
    const std::string body =
        "Boss, es ist schlimmer als befürchtet! Durch einen Konstruktionsfehler sind alle Wasserwerke der Version II "
        "in einer Kettenreaktion explodiert!" +
        s.lineBreak +
        "Es gab bisher 48 Tote und 16 Verletzte! Wir müssen schnell die Brände löschen, sonst verlieren "
        "wir alles!!";
    EXPECT_EQ(s.mailBody, body);

    // chainExplosionMail resends the stored body, so a message written in between does not replace
    // it.
    s.mailBody = "a rat mail in between";
    chainExplosionMail(t.g());
    EXPECT_EQ(s.mailSender, 2);
    EXPECT_EQ(s.mailSubject, "Super-GAU");
    EXPECT_EQ(s.mailBody, body);
}

TEST_F(Failures, ChainExplosionWaitsWhenNoneStands) {
    room(5, SlotState::Aktiv, 17);
    // When no room of the drawn type stands, nothing burns and the next try moves to day 4868
    // instead of 4768.
    rolls({0.1});  // power plants II: none
    chainExplosion(t.g());
    EXPECT_EQ(s.chainExplosionDay, 4868);
    EXPECT_EQ(s.slotState[5], SlotState::Aktiv);
    EXPECT_EQ(s.headcount, 90);
    EXPECT_TRUE(t.sound.started.empty());
}

// ---- flood ----

TEST_F(Failures, FloodKeepsTheStatesOfLevelSeven) {
    struct Case {
        SlotState before, after;
    } cases[] = {
        {SlotState::Aktiv, SlotState::Sleep},      {SlotState::Awake, SlotState::Empty},
        {SlotState::Construct, SlotState::Burned}, {SlotState::Reconstruct, SlotState::Burned},
        {SlotState::Burning, SlotState::Burned},   {SlotState::Destroyed, SlotState::Destroyed},
        {SlotState::Idle, SlotState::Idle},
    };
    for (const Case& c : cases) {
        TestGame g;
        programStart(g.g());
        g.sound.started.clear();  // the start-up's intro music
        GameState& st = g.s();
        st.slotState[55] = c.before;
        st.slotDaysLeft[55] = 12;
        floodLevel7(g.g());
        SCOPED_TRACE(std::string(slotStateKeyword(c.before)));
        EXPECT_EQ(st.slotState[55], c.after);
        // Slot 55's kept state is at index 2, and index 1 holds "EMPTY" for slot 54, which holds
        // no room.
        EXPECT_EQ(st.floodSavedStates[2], slotStateKeyword(c.after));
        EXPECT_EQ(st.floodSavedStates[1], "EMPTY");
        EXPECT_EQ(st.slotDaysLeft[55], -1);
        EXPECT_EQ(g.g().ui.kavrek[55]->tooltip, "-GEFLUTET-");
        EXPECT_TRUE(st.level7Flooded);
        EXPECT_EQ(st.floodAnimStep, 300);
        EXPECT_EQ(g.sound.started.front(), "50.wav");
    }
}

// The water is redrawn every few random steps for as long as the level stays flooded; what the
// canvases keep of it must not grow with the hours.
TEST_F(Failures, FloodedHoursKeepTheCanvasRecordsFlat) {
    startNewGame(t.g());
    floodLevel7(t.g());
    auto records = [&] {
        std::size_t n = 0;
        for (const auto& c : t.g().ui.controls())
            if (c->canvas) n += c->canvas->printed().size();
        return n;
    };
    // The random timer fires every 200 ms, so one hour is 18000 steps.
    constexpr int kStepsPerHour = 3600 * 1000 / 200;  // the random timer's interval
    for (int k = 0; k < kStepsPerHour; ++k) animationRandomStep(t.g());
    const std::size_t afterOneHour = records();
    EXPECT_LT(afterOneHour, 300u);  // a slot number per tile, a few labels per panel
    for (int k = 0; k < 3 * kStepsPerHour; ++k) animationRandomStep(t.g());
    EXPECT_TRUE(s.level7Flooded);
    // After the first hour further steps add no canvas records, so the redrawn water does not pile
    // up.
    EXPECT_EQ(records(), afterOneHour);
}

TEST_F(Failures, PumpingOutBringsTheRoomsBackSwitchedOff) {
    room(54, SlotState::Aktiv);
    room(56, SlotState::Construct);
    floodLevel7(t.g());
    EXPECT_EQ(t.g().ui.kavrek[54]->canvas->drawMode(), DrawMode::MergePenNot);
    s.slotState[54] = SlotState::Destroyed;  // whatever happened under water
    pumpOutLevel7(t.g());
    // Pumping out restores the states saved by the flood, not the current ones: slot 54 returns to
    // Sleep although it was set to Destroyed meanwhile.
    EXPECT_EQ(s.slotState[54], SlotState::Sleep);
    EXPECT_EQ(s.slotState[56], SlotState::Burned);
    EXPECT_FALSE(s.level7Flooded);
    EXPECT_EQ(s.newsText, "* Kavrek-Ebene leergepumpt *");
    EXPECT_EQ(t.g().ui.kavrek[54]->canvas->drawMode(), DrawMode::CopyPen);
    EXPECT_EQ(t.sound.started.back(), "51.wav");
}

// Type 31 rooms are pumps. A Destroyed or Idle pump lowers the water from 0.2 to 0.16 but never
// ends the flood; only the Aktiv pump at 47 drains it to 0.
TEST_F(Failures, OnlyAPumpInServiceEndsTheFlood) {
    room(54, SlotState::Aktiv);
    floodLevel7(t.g());
    s.floodLevel = 0.2;
    room(45, SlotState::Destroyed, 31);
    room(46, SlotState::Idle, 31);
    pumpStep(t.g(), 45);
    pumpStep(t.g(), 46);
    EXPECT_NEAR(s.floodLevel, 0.16, 1e-9);
    EXPECT_TRUE(s.level7Flooded);
    pumpStep(t.g(), 45);
    EXPECT_TRUE(s.level7Flooded);

    room(47, SlotState::Aktiv, 31);
    pumpStep(t.g(), 47);
    EXPECT_EQ(s.floodLevel, 0);
    EXPECT_FALSE(s.level7Flooded);
    // The pump that emptied the level goes to Sleep along with the restored level-7 room.
    EXPECT_EQ(s.slotState[47], SlotState::Sleep);
    EXPECT_EQ(s.slotState[54], SlotState::Sleep);
}

// Once the level is dry, a later pump step leaves level 7's rooms and the news text untouched.
TEST_F(Failures, DryPumpLeavesLevelSevenAlone) {
    room(54, SlotState::Aktiv);
    floodLevel7(t.g());
    s.floodLevel = 0.1;
    room(47, SlotState::Aktiv, 31);
    pumpStep(t.g(), 47);
    s.slotState[54] = SlotState::Aktiv;  // switched on again after the flood
    s.newsText = "";
    room(48, SlotState::Aktiv, 31);  // a pump built later on dry ground
    pumpStep(t.g(), 48);
    EXPECT_EQ(s.slotState[54], SlotState::Aktiv);
    EXPECT_EQ(s.newsText, "");
}

}  // namespace
