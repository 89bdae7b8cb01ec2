/*
 * Checks the population rules: the fever cycle driven by health points, care deaths among the
 * sick, the word indices for morale, security, health and mood, and the idle resident count. The
 * Population fixture gives a TestGame's state new-game values. fever is called once per simulated
 * day, and its effects are read from newsText, sickResidents and the outbreak counter. The Indices
 * tests use a bare GameState and probe the boundaries, including infinities and NaN.
 */
#include "rules/population.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "record/indices.h"
#include "support/test_game.h"

namespace {

struct Population : ::testing::Test {
    TestGame t;
    GameState& s = t.s();
    Population() { newGameValues(s); }
};

// Health points 100 held constant: outbreak when the clock meets them, 51 days of new cases, and
// the next outbreak 300 days after the wave was contained.
TEST_F(Population, FeverWavesFollowTheHealthPoints) {
    s.healthCare = 100;
    s.medicalCare = 10;  // no care deaths, no draws
    s.feverPressure = 0;
    s.feverContainCounter = 0;
    s.sickResidents = 0;
    std::vector<int> outbreaks, contained, sickDays;
    // Each pass is one day. newsText is cleared so each message counts only on its own day, and
    // sickResidents is reset after each call, so any rise means fever added cases that day.
    for (int day = 1; day <= 802; ++day) {
        s.newsText.clear();
        double before = s.sickResidents;
        fever(t.g());
        if (s.newsText.find("// Fälle von Kavrekfieber gemeldet! // ") != std::string::npos) outbreaks.push_back(day);
        if (s.newsText.find("* Das Kavrekfieber wurde eingedämmt *") != std::string::npos) contained.push_back(day);
        if (s.sickResidents > before) sickDays.push_back(day);
        s.sickResidents = 0;
    }
    // Each containment day plus 300 gives the next outbreak: 151 + 300 = 451 and 502 + 300 = 802.
    ASSERT_EQ(outbreaks.size(), 3u);
    EXPECT_EQ(outbreaks[0], 100);
    ASSERT_EQ(contained.size(), 2u);
    EXPECT_EQ(contained[0], 151);
    EXPECT_EQ(outbreaks[1], 451);
    EXPECT_EQ(contained[1], 502);
    EXPECT_EQ(outbreaks[2], 802);
    // 51 sick days per wave, from the day after the outbreak to the day of containment.
    ASSERT_EQ(sickDays.size(), 102u);
    EXPECT_EQ(sickDays.front(), 101);
    EXPECT_EQ(sickDays[50], 151);
    EXPECT_EQ(sickDays[51], 452);
    EXPECT_EQ(s.feverOutbreaks, 3);
}

TEST_F(Population, CareDeathCannotTakeCountsBelowZero) {
    s.medicalCare = 0;  // not yet rebuilt by the fast step
    s.sickResidents = 0.5;
    s.headcount = 0.5;
    s.feverPressure = -1000;
    t.random.queue(0.0);
    // Half a resident sick and half counted: the death takes both to 0, not to -0.5.
    fever(t.g());
    EXPECT_EQ(s.sickResidents, 0);
    EXPECT_EQ(s.headcount, 0);
    EXPECT_EQ(s.trust, 95);
}

TEST(Indices, MoraleWordBoundaries) {
    struct Case {
        double morale;
        int index;
    } cases[] = {{-100, 1},
                 {71.9, 1},
                 {72, 2},
                 {83.9, 2},
                 {84, 3},
                 {155.9, 8},
                 {156, 9},
                 {300, 9},
                 {1e300, 9},
                 {-1e300, 1},
                 {std::numeric_limits<double>::quiet_NaN(), 1}};
    // -1e300 and NaN fall to the lowest index 1, and 1e300 to the top index 9.
    for (const Case& c : cases) EXPECT_EQ(moraleIndex(c.morale), c.index) << c.morale;
    GameState s;
    newGameValues(s);
    s.moralePlus = 80;
    // Morale is plus less minus: 80 - 8.1 = 71.9 is index 1, while 80 - 8 = 72 reaches index 2.
    s.moraleMinus = 8.1;
    EXPECT_EQ(moraleWord(s), "Miserabel");
    s.moraleMinus = 8;
    EXPECT_EQ(moraleWord(s), "Sehr schlecht");
}

TEST(Indices, SecurityRoundsHalvesToEven) {
    struct Case {
        double points;
        int index;
    } cases[] = {{0, 1}, {-50, 1}, {33, 2}, {55, 2}, {77, 4}, {98.9, 4}, {99, 4}, {99.1, 5}, {209, 10}, {10000, 10}};
    for (const Case& c : cases) EXPECT_EQ(securityIndex(c.points), c.index) << c.points;
    GameState s;
    newGameValues(s);
    s.securityPoints = 33;
    EXPECT_EQ(securityWord(s), "Hohe Verbrechensrate");
    s.securityPoints = 230;
    EXPECT_EQ(securityWord(s), "Höchste Sicherheitsstufe");
}

TEST(Indices, HealthMoodAndIdleResidents) {
    // 4.7 x (H + 50) / (P + 1)
    EXPECT_EQ(healthIndex(150, 90), 10);  // 940 / 91 = 10.3
    EXPECT_EQ(healthIndex(-50, 90), 1);
    EXPECT_EQ(healthIndex(47, 90), 5);   // 455.9 / 91 = 5.0098...
    EXPECT_EQ(healthIndex(46, 90), 4);   // 451.2 / 91 = 4.958...
    EXPECT_EQ(healthIndex(0, -1), 10);   // no one to fall ill
    EXPECT_EQ(healthIndex(-50, -1), 1);  // nothing to say either way
    GameState s;
    newGameValues(s);
    s.healthCare = 47;
    s.population = 90;
    updateHealthWord(s);
    EXPECT_EQ(s.healthWord, "Durchschnittliche Ansteckungsgefahr");

    EXPECT_EQ(moodIndex(-20), 1);
    EXPECT_EQ(moodIndex(29.9), 2);
    EXPECT_EQ(moodIndex(30), 3);
    EXPECT_EQ(moodIndex(500), 10);
    s.crimeRate = 85;
    EXPECT_EQ(moodWord(s), "gereizz");

    s.unassignedResidents = 50;
    s.believers = 10;
    s.strikers = 2.5;
    s.prisoners = 1;
    s.sickResidents = 3.9;  // only whole sick residents are away
    s.workers = 4;
    // Fractions are floored: 50 - 10 - 2.5 - 1 - 3 - 4 = 29.5 gives 29, and with 10.2 the same
    // deductions give -10.3, which becomes -11.
    EXPECT_EQ(idleResidents(s), 29);
    s.unassignedResidents = 10.2;
    EXPECT_EQ(idleResidents(s), -11);
}

}  // namespace
