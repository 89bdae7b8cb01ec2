/*
 * Checks the room catalogue that fillCatalogue writes into GameState: that every type's fields are
 * complete, that the texts are composed from live values, the order and screen positions of the
 * build list, and the order in which checkPlacement applies its rules. filledState gives a
 * new-game state with the catalogue filled. The placement test builds a fresh one for each case,
 * so no case sees another's slot or money. PrintTo lets gtest report a failed Placement by name
 * instead of by number.
 */
#include "record/room_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

// Readable names in failure messages.
void PrintTo(Placement p, std::ostream* os) {
    // The names are indexed by the enum's underlying value, so they must stay in Placement's
    // declaration order. Any value past the table prints "?".
    static const char* const names[] = {
        "Ok",          "AiInstall",     "AiInstallTooCostly", "EctoLevel1Only", "TerraformerSlot30Only",
        "Level7Only",  "Level7Flooded", "PumpLevel6Only",     "SlotTaken",      "TooExpensive",
        "InvalidOrder"};
    const auto i = static_cast<std::size_t>(p);
    *os << (i < std::size(names) ? names[i] : "?");
}

namespace {

GameState filledState() {
    GameState s;
    newGameValues(s);
    fillCatalogue(s);
    return s;
}

}  // namespace

// Every catalogue field as the old code table held it: tests/scripts/room_data.k31.

TEST(RoomCatalogue, EveryTypeIsComplete) {
    GameState s;
    newGameValues(s);
    // Every entry is filled with 4 before the catalogue is written, so the check at the end of the
    // loop shows that fillCatalogue resets it to 0 for each type index.
    s.slotLastFrame.fill(4);
    fillCatalogue(s);
    // Only these nine types start as buildable ("True"). Every other type starts as "Wait" and
    // none as "False", so a new game has no open research project.
    const std::vector<int> buildable = {0, 1, 2, 3, 4, 5, 8, 10, 12};
    for (int t = 0; t <= kLastType; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(s.typeId[t], t);
        EXPECT_FALSE(s.typeName[t].empty());
        // Only type 0 has an empty title.
        EXPECT_EQ(s.typeTitle[t].empty(), t == 0);
        EXPECT_FALSE(s.typeListText[t].empty());
        EXPECT_FALSE(s.typeDescription[t].empty());
        EXPECT_FALSE(s.typeComment[t].empty());
        const bool startsBuildable = std::count(buildable.begin(), buildable.end(), t) > 0;
        EXPECT_EQ(s.typeStatus[t], startsBuildable ? "True" : "Wait");
        // From type 1 up, repairing takes as many days as building. Type 0 is left out of this
        // check.
        if (t >= 1) {
            EXPECT_EQ(s.typeRepairDays[t], s.typeBuildDays[t]);
        }
        EXPECT_EQ(s.typeMoraleUse[t], 0);
        EXPECT_EQ(s.typeHealthUse[t], 0);
        EXPECT_EQ(s.slotLastFrame[t], 0);
    }
    EXPECT_NE(s.typeComment[27].find("KI-Kavrek"), std::string::npos) << s.typeComment[27];
}

TEST(RoomCatalogue, ComposedTextsUseTheOpeningValues) {
    GameState s = filledState();
    EXPECT_EQ(s.typeDescription[14],
              "Versorgt Patienten (3) effektiv, produziert aber nur wenige Medi-Packs (50) gegen das Kavrekfieber.");
    EXPECT_EQ(s.typeComment[20],
              "Diese KI-gesteuerte Wachstation sorgt dank Total-Überwachung für mehr Sicherheit und Gerechtigkeit im "
              "Kavrek! Olaf Steen ist bestimmt begeistert davon!");

    // Sick residents count by their whole part; the stock is shown as it stands.
    s.sickResidents = 7.9;
    s.mediPacks = 12.5;
    // The sender name at index 3 is spliced into the comment of type 20.
    s.senderNames[3] = "Neuer Chef";
    fillCatalogue(s);
    EXPECT_EQ(s.typeDescription[14],
              "Versorgt Patienten (7) effektiv, produziert aber nur wenige Medi-Packs (12.5) gegen das Kavrekfieber.");
    EXPECT_NE(s.typeComment[20].find("Kavrek! Neuer Chef ist bestimmt"), std::string::npos);
}

TEST(RoomCatalogue, ListOrderAndPositions) {
    // All 34 types from 1 to 34, each once, with type 0 absent. Note that 29 comes right after 12
    // rather than in number order.
    const std::array<int, 34> before = {1,  2,  3,  4,  5, 8,  10, 12, 29, 6,  9,  21, 11, 13, 17, 18, 19,
                                        30, 14, 26, 23, 7, 24, 25, 22, 28, 31, 27, 16, 20, 15, 32, 33, 34};
    EXPECT_EQ(roomListOrder(), before);
    EXPECT_EQ(aiMachineTypes(), (std::vector<int>{15, 16, 20, 32, 33})) << "the order the AI researches them";

    // Each top is 56 plus 16 times the type's position in roomListOrder: type 29 sits at position
    // 8, giving 56 + 128 = 184, and type 34 at position 33 gives 584. Types outside 1 to 34 give
    // -1.
    struct Case {
        int type, top;
    } cases[] = {{1, 56},   {5, 120},  {12, 168}, {29, 184}, {6, 200}, {13, 264},
                 {22, 440}, {27, 488}, {34, 584}, {0, -1},   {35, -1}};
    for (const Case& c : cases) EXPECT_EQ(roomListTop(c.type), c.top) << c.type;
}

// The cases pin down the order of the checks. The AI install (type 27 while aiState is NOP) comes
// first and ignores the slot and the flood. Then come the shield slots, the terraformer's slot 30,
// the level-7-only rooms, the flooded level 7, the pump's level 6, a taken slot, and the cost.
// Between them the cases show slot 8 allowed for the shield and 9 refused, 54 and 57 allowed for
// the mine and workshop and 53 refused, and 45 and 53 allowed for the pump and 44 and 54 refused.
TEST(RoomCatalogue, PlacementRulesInOrder) {
    using P = Placement;
    using S = SlotState;
    struct Case {
        int type, slot;
        S state;
        int slotType;
        double resources;
        const char* aiState;
        bool flooded;
        P expected;
        const char* what;
    } cases[] = {
        // AI upgrade while the AI is not installed: no slot at all, only the money counts.
        {27, 0, S::Aktiv, 1, 501, "NOP", false, P::AiInstall, "AI install ignores the slot"},
        {27, 56, S::Aktiv, 1, 2300, "NOP", true, P::AiInstall, "AI install before the flood"},
        {27, 3, S::Empty, 0, 500.5, "NOP", false, P::AiInstallTooCostly, "AI install needs one left over"},
        {27, 3, S::Empty, 0, 2300, "BOOT", false, P::Ok, "AI installed: an ordinary room"},
        {27, 3, S::Sleep, 5, 2300, "BOOT", false, P::SlotTaken, "AI installed: slot rules apply"},
        // Shield only on level 1, tested before the slot and the money.
        {28, 8, S::Awake, 0, 2300, "NOP", false, P::Ok, "shield on slot 8"},
        {28, 9, S::Awake, 0, 2300, "NOP", false, P::EctoLevel1Only, "shield on slot 9"},
        {28, 56, S::Aktiv, 1, 0, "NOP", true, P::EctoLevel1Only, "shield rule before flood, slot and cost"},
        // Terraformer only in slot 30.
        {34, 30, S::Empty, 0, 2300, "NOP", false, P::Ok, "terraformer in 30"},
        {34, 31, S::Empty, 0, 2300, "NOP", false, P::TerraformerSlot30Only, "terraformer in 31"},
        {34, 29, S::Empty, 0, 0, "NOP", false, P::TerraformerSlot30Only, "terraformer rule before cost"},
        // Mine and workshop only on level 7.
        {6, 53, S::Empty, 0, 2300, "NOP", false, P::Level7Only, "mine on 53"},
        {9, 54, S::Empty, 0, 2300, "NOP", false, P::Ok, "workshop on 54"},
        {6, 57, S::Empty, 0, 2300, "NOP", false, P::Ok, "mine on 57"},
        {9, 10, S::Empty, 0, 2300, "NOP", true, P::Level7Only, "level-7 rule before flood"},
        {6, 57, S::Empty, 0, 2300, "NOP", true, P::Level7Flooded, "mine on flooded level 7"},
        // Flooded level 7 refuses everything, even before the slot is looked at.
        {1, 54, S::Empty, 0, 2300, "NOP", true, P::Level7Flooded, "power plant on flooded 54"},
        {1, 56, S::Aktiv, 3, 0, "NOP", true, P::Level7Flooded, "taken, too costly and flooded"},
        {1, 53, S::Empty, 0, 2300, "NOP", true, P::Ok, "level 6 is dry"},
        // Pump only on level 6.
        {31, 44, S::Empty, 0, 2300, "NOP", false, P::PumpLevel6Only, "pump on 44"},
        {31, 45, S::Empty, 0, 2300, "NOP", false, P::Ok, "pump on 45"},
        {31, 53, S::Empty, 0, 2300, "NOP", false, P::Ok, "pump on 53"},
        {31, 54, S::Empty, 0, 2300, "NOP", false, P::PumpLevel6Only, "pump on 54"},
        {31, 54, S::Empty, 0, 2300, "NOP", true, P::Level7Flooded, "flood before the pump rule"},
        // The slot must be free.
        {1, 5, S::Aktiv, 1, 2300, "NOP", false, P::SlotTaken, "working room"},
        {1, 5, S::Construct, 2, 2300, "NOP", false, P::SlotTaken, "construction site"},
        {1, 5, S::Burned, 3, 2300, "NOP", false, P::SlotTaken, "burnt room"},
        {1, 5, S::Destroyed, 4, 0, "NOP", false, P::SlotTaken, "taken before the cost"},
        {1, 5, S::Burned, 0, 2300, "NOP", false, P::Ok, "no room in it counts as empty"},
        // One resource must be left after paying 100 for the power plant.
        {1, 5, S::Awake, 0, 101, "NOP", false, P::Ok, "cost + 1"},
        {1, 5, S::Empty, 0, 100.5, "NOP", false, P::TooExpensive, "cost + 0.5"},
        {1, 5, S::Empty, 0, 100, "NOP", false, P::TooExpensive, "exactly the cost"},
        // Orders that name no type or no slot.
        {0, 5, S::Empty, 0, 2300, "NOP", false, P::InvalidOrder, "type 0"},
        {35, 5, S::Empty, 0, 2300, "NOP", false, P::InvalidOrder, "type 35"},
        {1, -1, S::Empty, 0, 2300, "NOP", false, P::InvalidOrder, "slot -1"},
        {1, 58, S::Empty, 0, 2300, "NOP", false, P::InvalidOrder, "slot 58"},
    };
    for (const Case& c : cases) {
        // A fresh state for every case. Slot fields are written only for an index in range, so the
        // cases with -1 and 58 reach checkPlacement without an out-of-bounds write.
        GameState s = filledState();
        if (c.slot >= 0 && c.slot <= kLastSlot) {
            s.slotState[c.slot] = c.state;
            s.slotType[c.slot] = c.slotType;
        }
        s.resources = c.resources;
        s.aiState = c.aiState;
        s.level7Flooded = c.flooded;
        EXPECT_EQ(checkPlacement(s, c.type, c.slot), c.expected) << c.what;
    }
}
