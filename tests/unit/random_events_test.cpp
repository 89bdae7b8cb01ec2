/*
 * Tests the rules that fire over the game's days: rat events, riots, crime, the department mails
 * with their advice and event table, and sabotage. Each test sets fields of GameState, queues the
 * random draws the rule will use, calls one rule function, and checks the state and the screen
 * controls. The draws are taken from the queue in the order the rule asks for them, so the order
 * in rolls(...) is part of each case. Several tests also rely on values left by programStart, such
 * as 2300 resources and 90 residents.
 */
#include "rules/random_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_game.h"

namespace {

// Fixture: s refers to the state of t, and SetUp runs programStart, so each test begins from the
// program's starting values.
struct Events : ::testing::Test {
    TestGame t;
    GameState& s = t.s();
    void SetUp() override { programStart(t.g()); }
    // Queues draws in the order the rule under test consumes them.
    void rolls(std::initializer_list<double> v) {
        for (double x : v) t.random.queue(x);
    }
    // Joins the parts with the state's lineBreak and no separator at the ends, matching the
    // multi-line screen captions.
    std::string lines(std::initializer_list<std::string> l) {
        std::string o;
        bool first = true;
        for (const auto& x : l) {
            o += (first ? "" : s.lineBreak) + x;
            first = false;
        }
        return o;
    }
    std::string screenText() { return t.g().ui.get("ScreenLabel").caption; }
};

// ---- rats ----

TEST_F(Events, RatCatchersPushTheThresholdAndTheClockRestarts) {
    // With 303 rat catchers the threshold is 153 + 303 = 456; the clock is first counted up from
    // 455 to 456, which is not above it.
    s.ratCatchers = 303;  // three active rat catchers
    s.randomEventDays = 455;
    ratEvents(t.g());  // 456 is not above 153 + 303
    EXPECT_EQ(s.randomEventDays, 456);
    EXPECT_EQ(s.mailSubject, "");

    // On the next call the clock reaches 457, which is above the threshold, so the queued draws
    // are used: 0.5 restarts the clock at 4 and 0.35 picks event 3.
    rolls({0.5, 0.35});  // clock restart 4, event 3
    ratEvents(t.g());
    EXPECT_EQ(s.randomEventDays, 4 - 5);  // showing the mail postpones the clock by 5 days
    EXPECT_EQ(s.mailSubject, "Pumpe defekt!");
}

// Every rat event is checked by its number, each in a fresh game, with the mail sender and subject
// and the change to food, water, sick residents and morale.
TEST_F(Events, EachRatEventByItsNumber) {
    struct Case {
        int d, sender;
        const char* subject;
        double food, water, sick, morale;
    } cases[] = {
        {0, 2, "Rattennest!", 0, 0, 0, -200},       {1, 2, "Ratten!", -20, 0, 0, 10},
        {2, 2, "Ratten im Wasser!", 0, 40, 0, 10},  {3, 2, "Pumpe defekt!", 0, 20, 0, 2},
        {4, 2, "Vorräte gefressen!", -10, 0, 0, 5}, {5, 2, "Ratten im Wasser!", 0, 30, 0, 3},
        {6, 2, "Pumpen ausgefallen!", 0, 40, 0, 5}, {7, 4, "Ratten!", 0, 0, 4, 5},
        {8, 4, "Rattenangriff!", 0, 0, 5, 2},       {9, 4, "Grosse Angriff!", 0, 0, 5, 5},
    };
    for (const Case& c : cases) {
        TestGame g;
        programStart(g.g());
        GameState& st = g.s();
        // 500 is well past the threshold, so the event always fires.
        st.randomEventDays = 500;
        // The starting values are non-zero so that decreases such as food -20 can be seen.
        st.foodBonus = 100, st.extraWaterDemand = 100, st.sickResidents = 3, st.moraleMinus = 50;
        g.random.queue(0.99);               // clock restart 7
        // c.d / 10 + 0.05 lies in the middle of event d's tenth of the range, e.g. 0.35 for event
        // 3.
        g.random.queue(c.d / 10.0 + 0.05);  // event number
        ratEvents(g.g());
        SCOPED_TRACE(c.d);
        EXPECT_EQ(st.mailSender, c.sender);
        EXPECT_EQ(st.mailSubject, c.subject);
        EXPECT_FALSE(st.mailBody.empty());
        EXPECT_DOUBLE_EQ(st.foodBonus, 100 + c.food);
        EXPECT_DOUBLE_EQ(st.extraWaterDemand, 100 + c.water);
        EXPECT_DOUBLE_EQ(st.sickResidents, 3 + c.sick);
        EXPECT_DOUBLE_EQ(st.moraleMinus, 50 + c.morale);
        // The nest keeps them away longer; showing the mail postpones the clock by another 5 days.
        EXPECT_EQ(st.randomEventDays, (c.d == 0 ? -100 : 7) - 5);
    }
}

// At AI level 6.5 the same draws give a report mail instead of the nest: the clock restarts at 2
// and morale is untouched.
TEST_F(Events, CapableAiReportsInsteadOfRats) {
    s.aiLevel = 6.5;
    s.randomEventDays = 200;
    rolls({0.3, 0.05});  // would be the nest
    ratEvents(t.g());
    EXPECT_EQ(s.randomEventDays, 2 - 5);  // the report postpones the clock like any mail
    EXPECT_EQ(s.mailSender, 2);
    EXPECT_EQ(s.mailSubject, "Bericht!");
    EXPECT_EQ(s.mailBody, "Hier läuft alles gut. Die KI leistet perfekte Arbeit!");
    EXPECT_EQ(s.moraleMinus, 0);
}

// ---- riots ----

TEST_F(Events, RiotAboveHalfTheSecurityWrecksARoom) {
    // With 10 security points an unrest of exactly 10 causes no riot; 10.5 does.
    s.securityPoints = 10;  // riot when unrest is above 10
    s.crimeRate = 10;
    riotCheck(t.g());
    EXPECT_EQ(s.crimeRate, 10);
    EXPECT_EQ(s.newsText, "");

    s.crimeRate = 10.5;
    s.dayCount = 500;
    // Clearing the started sounds lets front() be the first sound of the riot.
    t.sound.started.clear();
    s.slotState[4] = SlotState::Aktiv;
    s.slotType[4] = 1;
    // An active slot of type 1 is the room the mob wrecks; after the riot the crime rate is reset
    // to -20.
    rolls({0.0, 0.0, 0.0});  // k = 0, one injured, a failure
    riotCheck(t.g());
    EXPECT_EQ(s.crimeRate, -20);
    EXPECT_EQ(s.newsText, "* Ein wütender Mob unbeschäftigter Bewohner hat einen Kavrek verwüstet *");
    EXPECT_DOUBLE_EQ(s.sickResidents, 4);  // the failure draw ran
    EXPECT_EQ(t.sound.started.front(), "85.wav");
}

// ---- crime ----

TEST_F(Events, CrimeClockWaitsForItsThreshold) {
    // With 20 security points, day 69 only counts on to 70: no crime and no screen.
    s.securityPoints = 20;
    s.crimeDays = 69;
    crime(t.g());
    EXPECT_EQ(s.crimeDays, 70);
    EXPECT_FALSE(t.g().ui.get("Screen").visible);
}

TEST_F(Events, CrimeRollOfNinetyDoesNothing) {
    s.crimeDays = 60;
    s.unemployed = 30;
    const std::string caption = screenText();
    // A first draw of 80.5 / 90 is the roll of ninety in the test's name; even with 30 unemployed
    // nothing is stolen, nobody is arrested and no screen opens.
    rolls({80.5 / 90});
    crime(t.g());
    EXPECT_EQ(s.crimeDays, 61);  // keeps counting
    EXPECT_EQ(s.resources, 2300);
    EXPECT_EQ(s.prisoners, 0);
    EXPECT_EQ(s.headcount, 90);
    EXPECT_EQ(screenText(), caption);
    EXPECT_FALSE(t.g().ui.get("Screen").visible);
}

TEST_F(Events, MurderReport) {
    s.crimeDays = 60;
    // 81.5 / 90 gives v = 91, a murder; 0.99 gives 10 residents questioned, who are all put in the
    // cells while one resident dies.
    rolls({81.5 / 90, 0.99});  // v = 91, k = 10
    crime(t.g());
    EXPECT_EQ(screenText(), lines({"## KI NACHRICHT ###", "", " ## Mord gemeldet ##",
                                   "## Ein Bewohner wurde getötet ##", "", " ## 10 Bewohner werden verhört ##", "",
                                   "## Das Kavrek-Protokoll empfiehlt den Bau von Wachstationen, um die "
                                   "Verbrechensrate niedrig zu halten ##"}));
    EXPECT_EQ(s.prisoners, 10);
    EXPECT_EQ(s.headcount, 89);
    // The game pauses on the report: the screen and its OK button are shown, the portrait is
    // hidden and the day timer is off.
    EXPECT_EQ(s.crimeDays, -181);  // next crime 232 days later at the earliest
    EXPECT_TRUE(t.g().ui.get("Screen").visible);
    EXPECT_TRUE(t.g().ui.get("BOX_OK").visible);
    EXPECT_FALSE(t.g().ui.get("Passbild").visible);
    EXPECT_FALSE(t.g().ui.timer(TimerId::TimerCount).enabled);
}

TEST_F(Events, TheftGrowsWithTheUnemployed) {
    s.crimeDays = 60;
    s.securityPoints = 5;
    s.unemployed = 200;
    // The stolen amount is 10 plus the 200 unemployed, so 210 is taken. The draw 0.5 returns w =
    // 105, half of it, which gives the expected 2300 - 210 + 105.
    rolls({0.0, 0.0, 0.5});  // v = 10 + 200, k = 0 + 20 + 0 + 2, w = 105
    crime(t.g());
    EXPECT_EQ(screenText(), lines({"## KI NACHRICHT ###", "", "##  Verbrechen gemeldet ##",
                                   "## 210 Ressourcen gestohlen ##", "", " ## 22 Bewohner festgenommen ##", "",
                                   "## Das Protokoll empfiehlt den Bau von Wachstationen, um die Verbrechensrate "
                                   "niedrig zu halten ##"}));
    EXPECT_EQ(s.resources, 2300 - 210 + 105);
    EXPECT_EQ(s.crimeDays, 1 - 420);
    EXPECT_EQ(s.prisoners, 22);
}

// The last line of the theft report depends on the amount recovered and on security. With 60
// security points, w = 33 earns a police line while w = 11 leaves the arrests as the last line.
// With 200 security points even 11 recovered resources get their own line.
TEST_F(Events, TheftPoliceLines) {
    struct Case {
        double security, wRoll;
        const char* last;
    } cases[] = {
        {60, 0.6, "## Dank der Polizeiarbeit wurden 33 Ressoucen sichergestellt ##"},  // v = 55, w = 33
        {60, 0.2, " ## 2 Bewohner festgenommen ##"},                                   // w = 11: nothing
        {200, 0.2, "## Dank der guten Polizeiarbeit wurden 11 Ressoucen sichergestellt ##"},
    };
    for (const Case& c : cases) {
        TestGame g;
        programStart(g.g());
        g.s().crimeDays = 500;
        g.s().securityPoints = c.security;
        // 45.5 / 90 makes v = 55; the last draw times 55 gives w, e.g. 0.6 × 55 = 33.
        for (double r : {45.5 / 90, 0.0, c.wRoll}) g.random.queue(r);
        crime(g.g());
        const std::string text = g.g().ui.get("ScreenLabel").caption;
        SCOPED_TRACE(c.security);
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.last);
    }
}

// A theft adds its 5 arrests to 70 only up to 75. A count already above 75 stays as it is, and a
// murder adds its 10 even past the cap (74 to 84).
TEST_F(Events, TheftsFillTheCellsOnlyUpToSeventyFive) {
    s.crimeDays = 100;
    s.securityPoints = 30;
    s.prisoners = 70;
    rolls({0.0, 0.99, 0.0});  // k = 0 + 0 + 3 + 2
    crime(t.g());
    EXPECT_EQ(s.prisoners, 75);

    s.prisoners = 80;  // filled beyond by other events
    s.crimeDays = 100;
    rolls({0.0, 0.99, 0.0});
    crime(t.g());
    EXPECT_EQ(s.prisoners, 80);

    s.prisoners = 74;  // murders are not capped
    s.crimeDays = 100;
    rolls({0.99, 0.99});
    crime(t.g());
    EXPECT_EQ(s.prisoners, 84);
}

// With 40 resources a theft of 50 leaves 0, not a debt. A negative unemployed count does not
// shrink the theft below 10, so 500 becomes 490, and prisoners never go negative.
TEST_F(Events, TheftNeverLeavesDebtsOrPaysOut) {
    s.crimeDays = 60;
    s.resources = 40;
    rolls({40.5 / 90, 0.0, 0.0});  // 50 stolen, nothing found again
    crime(t.g());
    EXPECT_EQ(s.resources, 0);

    s.crimeDays = 60;
    s.resources = 500;
    s.unemployed = -30;  // a stale negative idle count
    rolls({0.0, 0.0, 0.0});
    crime(t.g());
    EXPECT_EQ(s.resources, 490);
    EXPECT_GE(s.prisoners, 0);
}

// A murder with no residents leaves the headcount at 0.
TEST_F(Events, MurderInAnEmptyFacility) {
    s.headcount = 0;
    s.crimeDays = 60;
    rolls({0.99, 0.0});
    crime(t.g());
    EXPECT_EQ(s.headcount, 0);
}

// ---- advisory mails ----

struct Advice {
    const char* name;
    std::function<void(GameState&)> setup;
    int sender;
    const char* subject;
};

TEST_F(Events, AdvisoryMailsInPriorityOrder) {
    // Every line from here down matches; each case removes the one above it.
    auto quiet = [](GameState& st) {
        st.dayCount = 500, st.trust = 100, st.resources = 2300, st.sickResidents = 3, st.medicalCare = 1;
        st.energySurplus = 500, st.waterSurplus = 500, st.moralePlus = 100, st.securityPoints = 50;
    };
    auto all = [&](int from) {
        return [from](GameState& st) {
            double f[] = {1, 2, 5};
            if (from <= 3) st.feverOutbreaks = f[from - 1];
            if (from <= 4) st.disasterCount = 6;
            if (from == 5) st.disasterCount = 9;
            if (from <= 6) st.trust = 8;
            if (from <= 7) st.resources = 20;
            if (from <= 8) st.sickResidents = 30, st.mediPacks = 10;
            if (from == 9) st.sickResidents = 16;
            if (from <= 10) st.strikers = 20;
            if (from <= 11) st.energySurplus = 50;
            if (from <= 12) st.waterSurplus = 50;
            if (from <= 13) st.moraleMinus = 80;
            if (from <= 14) st.securityPoints = 10;
            // Open projects are set in every case, so the last line, "Offene Projekte", is reached
            // only when nothing above it matches.
            st.openProjects = 6;
        };
    };
    const Advice cases[] = {
        {"1", all(1), 4, "Kavrekfieber"},      {"2", all(2), 4, "Kavrekfieber #2"},
        {"3", all(3), 4, "Mehr Kavrekfieber"}, {"4", all(4), 2, "Schlechte Wartung"},
        {"5", all(5), 2, "Alte Technik"},      {"6", all(6), 1, "Wenig Vertrauen"},
        {"7", all(7), 1, "Rohstoffe ..."},     {"8", all(8), 4, "Ärztemangel"},
        {"9", all(9), 4, "Viele Kranke"},      {"10", all(10), 3, "Streiks"},
        {"11", all(11), 2, "Energie"},         {"12", all(12), 2, "Wassermangel"},
        {"13", all(13), 1, "Schlechte Moral"}, {"14", all(14), 3, "Sicherheit"},
        {"15", all(15), 2, "Offene Projekte"},
    };
    for (const Advice& c : cases) {
        TestGame g;
        programStart(g.g());
        GameState& st = g.s();
        quiet(st);
        c.setup(st);
        // The mail clock fires when it counts past 42, as MailClockCountsToFortyThree shows.
        st.mailDays = 42;
        g.random.queue(0.5);  // r = 10: advice
        departmentMails(g.g());
        SCOPED_TRACE(c.name);
        EXPECT_EQ(st.mailSender, c.sender);
        EXPECT_EQ(st.mailSubject, c.subject);
        // The clock restarts at 0 and the shown mail postpones it by 5, leaving -5.
        EXPECT_EQ(st.mailDays, 0 - 5);     // restarted, then postponed by the shown mail
        EXPECT_EQ(st.lastMailDay, 20000);  // shown at once, not scheduled
    }
}

TEST_F(Events, AdvisoryMailEffectsAndNumbers) {
    s.dayCount = 500, s.medicalCare = 1, s.energySurplus = 500, s.waterSurplus = 500, s.moralePlus = 100;
    // 27.8 sick residents are written as 27 in the mail body.
    s.securityPoints = 50, s.sickResidents = 27.8, s.mailDays = 42;
    rolls({0.0});
    departmentMails(t.g());
    EXPECT_EQ(s.mailSubject, "Ärztemangel");
    EXPECT_EQ(s.mailBody.rfind("Kommandant, im Moment sind 27 Bewohner krank, aber wir können nur 20", 0), 0u);

    s.sickResidents = 3, s.feverOutbreaks = 2, s.mailDays = 42;
    rolls({0.0});
    departmentMails(t.g());
    // After its mail, the fever count 2 becomes 2.01, so the same wave does not call for the mail
    // again.
    EXPECT_DOUBLE_EQ(s.feverOutbreaks, 2.01);  // that wave is told once

    s.feverOutbreaks = 0, s.disasterCount = 9, s.mailDays = 42;
    rolls({0.0});
    departmentMails(t.g());
    // The maintenance mail resets the disaster count to 0.
    EXPECT_EQ(s.disasterCount, 0);

    s.securityPoints = 10, s.moraleMinus = 0, s.mailDays = 42;
    rolls({0.0});
    departmentMails(t.g());
    EXPECT_EQ(s.mailSubject, "Sicherheit");
    // The security mail adds 30 to moraleMinus.
    EXPECT_EQ(s.moraleMinus, 30);
}

TEST_F(Events, NoAdviceFallsThroughToTheEventTable) {
    s.dayCount = 500, s.medicalCare = 1, s.energySurplus = 500, s.waterSurplus = 500, s.moralePlus = 100;
    s.securityPoints = 50, s.mailDays = 42;
    // The first draw finds no matching advice, so a second draw of 5.5 / 50 picks table event 5.
    rolls({0.0, 5.5 / 50});  // no advice matches; event 5
    departmentMails(t.g());
    EXPECT_EQ(s.mailSubject, "Medi-Packs");
    EXPECT_EQ(s.mediPacks, 55);
}

// At 41 the clock only counts to 42 and no mail is sent; once the game is over it does not count
// at all.
TEST_F(Events, MailClockCountsToFortyThree) {
    s.mailDays = 41;
    departmentMails(t.g());
    EXPECT_EQ(s.mailDays, 42);
    EXPECT_EQ(s.mailSender, 0);
    s.gameOver = true;
    departmentMails(t.g());
    EXPECT_EQ(s.mailDays, 42);
}

// At AI level 7 the advice is skipped even with low trust, and the draw 8.5 / 50 goes to table
// event 8.
TEST_F(Events, CapableAiSilencesTheAdvice) {
    s.aiLevel = 7;
    s.trust = 8;  // would call for "Wenig Vertrauen"
    s.mailDays = 42;
    rolls({0.0, 8.5 / 50});
    departmentMails(t.g());
    EXPECT_EQ(s.mailSubject, "Signale ...");
}

// ---- the event table ----

TEST_F(Events, EventRollsByCondition) {
    // Each case picks table event e with the second draw (e + 0.5) / 50. Neighbouring setups show
    // each event's boundary: 1000 resources give no event while 999 and 1001 give two different
    // mails. The same holds for day 3000 against 3001, 40 medi-packs against 39 and 30 prisoners
    // against 31.5. Events 0, 31 and 49 send nothing. An empty subject means no mail, so no
    // sender, and lastMailDay keeps its value; an event mail is scheduled for the current day.
    struct Case {
        int e;
        std::function<void(GameState&)> setup;
        const char* subject;  // "" = no event
        std::function<bool(const GameState&)> effect;
    } cases[] = {
        {3, [](GameState& st) { st.resources = 1000; }, "", [](const GameState& st) { return st.resources == 1000; }},
        {3, [](GameState& st) { st.resources = 999; }, "Diebesgut",
         [](const GameState& st) { return st.resources == 1299 && st.moraleMinus == 70; }},
        {3, [](GameState& st) { st.resources = 1001; }, "Kollaps",
         [](const GameState& st) { return st.resources == 601; }},
        {4, [](GameState& st) { st.dayCount = 3000; }, "", [](const GameState&) { return true; }},
        {4, [](GameState& st) { st.dayCount = 3001, st.sickResidents = 9; }, "Motivation",
         [](const GameState& st) { return st.sickResidents == 4 && st.moraleMinus == 60; }},
        {6, [](GameState& st) { st.mediPacks = 3; }, "", [](const GameState& st) { return st.mediPacks == 3; }},
        {7, [](GameState& st) { st.headcount = 0; }, "Todesfall",
         [](const GameState& st) { return st.headcount == 0; }},
        {17, [](GameState& st) { st.mediPacks = 40; }, "", [](const GameState& st) { return st.mediPacks == 40; }},
        {17, [](GameState& st) { st.mediPacks = 39; }, "Heilkräuter!",
         [](const GameState& st) { return st.mediPacks == 43 && st.moraleMinus == -110; }},
        {21, [](GameState& st) { st.moralePlus = 140; }, "Funkkontakt",
         [](const GameState& st) { return st.moraleMinus == 140; }},
        {25, [](GameState&) {}, "", [](const GameState& st) { return st.moraleMinus == 100; }},
        {26, [](GameState& st) { st.prisoners = 40; }, "Gefängnis",
         [](const GameState& st) { return st.prisoners == 0 && st.moraleMinus == 50; }},
        {28, [](GameState& st) { st.mediPacks = 5; }, "Medi-Packs",
         [](const GameState& st) { return st.mediPacks == 3; }},
        {28, [](GameState& st) { st.mediPacks = -1; }, "Medi-Packs",
         [](const GameState& st) { return st.mediPacks == 2 && st.moraleMinus == 130; }},
        {30, [](GameState& st) { st.prisoners = 30; }, "", [](const GameState& st) { return st.prisoners == 30; }},
        {30, [](GameState& st) { st.prisoners = 31.5; }, "Freilassung",
         [](const GameState& st) { return st.prisoners == 24 && st.moraleMinus == 140; }},
        {0, [](GameState&) {}, "", [](const GameState&) { return true; }},
        {31, [](GameState&) {}, "", [](const GameState&) { return true; }},
        {49, [](GameState&) {}, "", [](const GameState&) { return true; }},
    };
    for (const Case& c : cases) {
        TestGame g;
        programStart(g.g());
        GameState& st = g.s();
        // Level 7 skips the advice, and moraleMinus 100 gives a known base for the morale changes,
        // e.g. 130 after event 28 with no medi-packs left.
        st.aiLevel = 7;  // straight to the table
        st.dayCount = 800;
        st.moraleMinus = 100;
        c.setup(st);
        st.mailDays = 42;
        g.random.queue(0.0);
        g.random.queue((c.e + 0.5) / 50);
        departmentMails(g.g());
        SCOPED_TRACE(c.e);
        EXPECT_EQ(st.dayRoll, c.e);
        EXPECT_EQ(st.mailSubject, c.subject);
        EXPECT_EQ(st.mailSender > 0, *c.subject != '\0');
        EXPECT_EQ(st.lastMailDay, *c.subject ? st.dayCount : 20000);
        EXPECT_TRUE(c.effect(st));
    }
}

// Table event 1 adds 200 resources and schedules its mail for day 700. Besides the mail clock at
// -5, it moves the rat, failure, crime and status clocks back by 5 each: 30→25, 12→7, 40→35,
// 100→95.
TEST_F(Events, EventMailIsScheduledAndPostponesTheClocks) {
    s.aiLevel = 7;
    s.dayCount = 700;
    s.mailDays = 42;
    s.randomEventDays = 30, s.failureDays = 12, s.crimeDays = 40, s.statusCountdown = 100;
    rolls({0.0, 1.5 / 50});
    departmentMails(t.g());
    EXPECT_EQ(s.mailSubject, "Interessanter Fund");
    EXPECT_EQ(s.resources, 2500);
    EXPECT_EQ(s.lastMailDay, 700);
    EXPECT_EQ(s.mailDays, -5);
    EXPECT_EQ(s.randomEventDays, 25);
    EXPECT_EQ(s.failureDays, 7);
    EXPECT_EQ(s.crimeDays, 35);
    EXPECT_EQ(s.statusCountdown, 95);
}

// Event 29 adds 5 to energyLossPerRoom (3→8). sabotageAfterEffect then adds 30 more, 35 in all,
// and sets moraleMinus to match moralePlus (120). The subject is overwritten first to show that
// the after-effect writes its own Sabotage mail.
TEST_F(Events, SabotageHitsTwice) {
    s.aiLevel = 7;
    s.mailDays = 42;
    s.moralePlus = 120;
    s.energyLossPerRoom = 3;
    rolls({0.0, 29.5 / 50});
    departmentMails(t.g());
    EXPECT_EQ(s.dayRoll, 29);
    EXPECT_EQ(s.energyLossPerRoom, 8);
    EXPECT_EQ(s.moraleMinus, 130);
    s.mailSubject = "something else";
    sabotageAfterEffect(t.g());
    EXPECT_EQ(s.energyLossPerRoom, 38);  // 35 in all
    EXPECT_EQ(s.moraleMinus, 120);       // morale 0
    EXPECT_EQ(s.mailSender, 3);
    EXPECT_EQ(s.mailSubject, "Sabotage");
}

}  // namespace
