/*
 * Checks the field registry and the game-state helpers around it. fieldRegistry lists every field
 * with a name and, for arrays, lo/hi index bounds, and findField looks a field up by name.
 * resolveField turns text such as "slotState[3]" or "slotType(57)" into a reference;
 * setFieldFromText and fieldText then write and read that field as text, according to its kind.
 * newGameValues resets a GameState to new-game values, and the slot-state keywords convert in both
 * directions.
 */
#include "record/field_registry.h"

#include <gtest/gtest.h>

#include <set>

TEST(FieldRegistry, EveryFieldIsReachableByNameOnce) {
    std::set<std::string> names;
    for (const FieldInfo& f : fieldRegistry()) {
        // insert reports false for a name that is already in the set, which marks a duplicate.
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
        // findField must return the registry's own entry, which the pointer comparison checks.
        EXPECT_EQ(findField(f.name), &f);
    }
    // A few fields from each topic, including arrays with their ranges.
    for (const char* n : {"dayCount", "slotState", "typeBuildCost", "aiState", "researchList", "senderNames",
                          "channelCue", "reservedNumberD", "captionShade", "lineBreak"})
        EXPECT_TRUE(names.count(n)) << n;
    EXPECT_EQ(findField("senderNames")->lo, 1);
    EXPECT_EQ(findField("senderNames")->hi, 4);
    EXPECT_EQ(findField("slotType")->hi, 57);
    EXPECT_EQ(findField("typeName")->hi, 34);
}

// " 2.5x" is read as 2 for a whole-number field, and booleans are shown as "True"/"False" whatever
// the case of the input.
TEST(FieldRegistry, ReadsAndWritesByKind) {
    GameState s;
    newGameValues(s);
    struct Case {
        const char* field;
        const char* value;
        const char* shown;
    } cases[] = {
        {"resources", "1234.5", "1234.5"},  {"dayCount", "17", "17"},     {"dayCount", " 2.5x", "2"},
        {"aiState", "BOOT", "BOOT"},        {"sealed", "True", "True"},   {"sealed", "false", "False"},
        {"slotState[3]", "AKTIV", "AKTIV"}, {"slotType(57)", "34", "34"}, {"senderNames[2]", "X Y", "X Y"},
    };
    for (auto c : cases) {
        auto ref = resolveField(c.field);
        ASSERT_TRUE(ref) << c.field;
        ASSERT_TRUE(setFieldFromText(s, *ref, c.value)) << c.field;
        EXPECT_EQ(fieldText(s, *ref), c.shown) << c.field << " = " << c.value;
    }
    EXPECT_EQ(s.slotState[3], SlotState::Aktiv);
    EXPECT_EQ(s.slotType[57], 34);
}

TEST(FieldRegistry, RefusesWhatCannotBe) {
    GameState s;
    std::string err;
    // Refused: a bare array name, an index out of bounds, an index on a scalar, senderNames[0]
    // below its lower bound of 1, and a non-numeric index; each refusal fills err.
    for (const char* bad :
         {"noSuchField", "slotType", "slotType[58]", "slotType[-1]", "dayCount[1]", "senderNames[0]", "slotType[x]"}) {
        EXPECT_FALSE(resolveField(bad, &err)) << bad;
        EXPECT_FALSE(err.empty());
    }
    auto ref = resolveField("slotState[0]");
    // An unknown keyword fails and leaves the slot at its previous value.
    EXPECT_FALSE(setFieldFromText(s, *ref, "ON_FIRE", &err));
    EXPECT_EQ(s.slotState[0], SlotState::Empty);
}

TEST(GameStateValues, NewGameValues) {
    GameState s;
    s.dayCount = 99;
    s.slotDaysLeft[5] = 3;
    // Values set earlier must be overwritten, not kept.
    newGameValues(s);
    EXPECT_EQ(s.dayCount, 0);
    EXPECT_EQ(s.resources, 2300);
    EXPECT_EQ(s.headcount, 90);
    EXPECT_EQ(s.trust, 100);
    EXPECT_EQ(s.crimeRate, -20);
    EXPECT_EQ(s.slotDaysLeft[5], -1);
    EXPECT_EQ(s.slotState[57], SlotState::Empty);
    EXPECT_EQ(s.senderNames[4], "Dr. Mei Soto");
    EXPECT_EQ(s.moraleWords[9], "Hervorragend");
    EXPECT_EQ(s.healthWords[0], "Berechnung läuft ...");
    EXPECT_EQ(s.lineBreak, "\r\n");
    EXPECT_EQ(s.captionShade, (Rgb{140, 150, 60}));
}

TEST(SlotStates, KeywordsConvertBothWays) {
    for (int i = 0; i < 10; ++i) {
        auto st = static_cast<SlotState>(i);
        EXPECT_EQ(slotStateFromKeyword(slotStateKeyword(st)), st);
    }
    // Keywords are matched case-sensitively, and an empty keyword is refused.
    EXPECT_FALSE(slotStateFromKeyword("aktiv"));
    EXPECT_FALSE(slotStateFromKeyword(""));
}
