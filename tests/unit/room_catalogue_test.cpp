#include "record/room_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "record/field_registry.h"

// Readable names in failure messages.
void PrintTo(Placement p, std::ostream* os) {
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

std::string shown(const GameState& s, const char* field) {
    auto ref = resolveField(field);
    EXPECT_TRUE(ref) << field;
    return ref ? fieldText(s, *ref) : std::string();
}

}  // namespace

TEST(RoomCatalogue, SpotChecksAgainstTheTables) {
    const GameState s = filledState();
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {
        {"typeName[32]", "KI-Wasserw."},
        {"typeName[23]", "Rattenfänger"},
        {"typeTitle[0]", ""},
        {"typeTitle[27]", "KI V3.0"},
        {"typeTitle[6]", "Bergwerk für Ressourcen"},
        {"typeStatus[0]", "True"},
        {"typeStatus[12]", "True"},
        {"typeStatus[6]", "Wait"},
        {"typeStatus[34]", "Wait"},
        {"typeId[23]", "23"},
        {"typeResearchDay[19]", "666"},
        {"typeResearchDay[28]", "100000"},
        {"typeResearchDays[26]", "126"},
        {"typeResearchCost[34]", "2100"},
        {"typeBuildCost[28]", "1050"},
        {"typeBuildCost[2]", "55"},
        {"typeBuildDays[14]", "28"},
        {"typeBuildDays[27]", "0"},
        {"typeRepairDays[34]", "45"},
        {"typeWorkers[0]", "1"},
        {"typeWorkers[31]", "70"},
        {"typeIqNeeded[12]", "110"},
        {"typeEnergyUse[0]", "1"},
        {"typeEnergyUse[34]", "9000"},
        {"typeResourceUse[12]", "0.4"},
        {"typeResourceUse[21]", "0.25"},
        {"typeAirUse[13]", "50"},
        {"typeFoodUse[14]", "170"},
        {"typeResourceOut[4]", "0.25"},
        {"typeResourceOut[6]", "1.6"},
        {"typeHealthOut[6]", "-55"},
        {"typeHealthOut[9]", "-60"},
        {"typeMaintenanceOut[6]", "-10"},
        {"typeHousing[7]", "200"},
        {"typeHousing[29]", "120"},
        {"typeAirOut[8]", "180"},
        {"typeAiOut[27]", "1000"},
        {"typeSecurityOut[20]", "200"},
        {"typeIqOut[34]", "100"},
        {"typeMoraleOut[0]", "1"},
        {"typeMoraleOut[24]", "150"},
        {"typeListText[0]", "EMPTY_ROOM"},
        {"typeListText[26]", "Produziert Genies wie am Fließand"},
        {"typeListText[24]", "Gemütlicher Ort zum Essen."},
        {"typeDescription[16]",
         "Die von der KI gesteuerte Anlage benötigt weniger intelligentes Personal und produziert mehr Enegie."},
        {"typeDescription[21]", "DUMMY"},
        {"typeDescription[25]", "Das Treibhaus liefert frisches Obst und Gemüse, verbraucht aber 0.5 Resourcen."},
        {"typeComment[0]", "Hallo? Ist da Jemand?"},
        {"typeComment[31]",
         "Mit dieser elend zusammengeklopften Wasserpumpe können wie die unterste Ebene trockenlegen. An Wasser wird "
         "es uns in den nächsten Tage nicht mangeln."},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(s, c.field), c.value) << c.field;
}

// Column totals of the tables: a slip in any single figure shows up here.
TEST(RoomCatalogue, ColumnTotalsMatchTheTables) {
    const GameState s = filledState();
    auto total = [](const auto& column) { return std::accumulate(column.begin(), column.end(), 0.0); };
    EXPECT_EQ(total(s.typeResearchDay), 222015);
    EXPECT_EQ(total(s.typeResearchDays), 2706);
    EXPECT_EQ(total(s.typeResearchCost), 7550);
    EXPECT_EQ(total(s.typeBuildCost), 10370);
    EXPECT_EQ(total(s.typeBuildDays), 499);
    EXPECT_EQ(total(s.typeWorkers), 392);
    EXPECT_EQ(total(s.typeIqNeeded), 540);
    EXPECT_DOUBLE_EQ(total(s.typeEnergyUse), 11576);
    EXPECT_DOUBLE_EQ(total(s.typeWaterUse), 1125);
    EXPECT_DOUBLE_EQ(total(s.typeFoodUse), 393);
    EXPECT_DOUBLE_EQ(total(s.typeResourceUse), 2.9);
    EXPECT_DOUBLE_EQ(total(s.typeAirUse), 180);
    EXPECT_DOUBLE_EQ(total(s.typeEnergyOut), 10050);
    EXPECT_DOUBLE_EQ(total(s.typeWaterOut), 10560);
    EXPECT_DOUBLE_EQ(total(s.typeFoodOut), 9610);
    EXPECT_DOUBLE_EQ(total(s.typeAirOut), 1880);
    EXPECT_DOUBLE_EQ(total(s.typeResourceOut), 1.85);
    EXPECT_DOUBLE_EQ(total(s.typeMoraleOut), 676);
    EXPECT_DOUBLE_EQ(total(s.typeHousing), 380);
    EXPECT_DOUBLE_EQ(total(s.typeIqOut), 615);
    EXPECT_DOUBLE_EQ(total(s.typeHealthOut), 633);
    EXPECT_DOUBLE_EQ(total(s.typeMaintenanceOut), 128);
    EXPECT_DOUBLE_EQ(total(s.typeAiOut), 1360);
    EXPECT_DOUBLE_EQ(total(s.typeSecurityOut), 323);
}

TEST(RoomCatalogue, EveryTypeIsComplete) {
    GameState s;
    newGameValues(s);
    s.slotLastFrame.fill(4);
    fillCatalogue(s);
    const std::vector<int> buildable = {0, 1, 2, 3, 4, 5, 8, 10, 12};
    for (int t = 0; t <= kLastType; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(s.typeId[t], t);
        EXPECT_FALSE(s.typeName[t].empty());
        EXPECT_EQ(s.typeTitle[t].empty(), t == 0);
        EXPECT_FALSE(s.typeListText[t].empty());
        EXPECT_FALSE(s.typeDescription[t].empty());
        EXPECT_FALSE(s.typeComment[t].empty());
        const bool startsBuildable = std::count(buildable.begin(), buildable.end(), t) > 0;
        EXPECT_EQ(s.typeStatus[t], startsBuildable ? "True" : "Wait");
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
    s.senderNames[3] = "Neuer Chef";
    fillCatalogue(s);
    EXPECT_EQ(s.typeDescription[14],
              "Versorgt Patienten (7) effektiv, produziert aber nur wenige Medi-Packs (12.5) gegen das Kavrekfieber.");
    EXPECT_NE(s.typeComment[20].find("Kavrek! Neuer Chef ist bestimmt"), std::string::npos);
}

TEST(RoomCatalogue, ListOrderAndPositions) {
    std::array<int, 34> sorted = kRoomListOrder;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 34; ++k) EXPECT_EQ(sorted[k], k + 1) << "every type 1..34 once";

    struct Case {
        int type, top;
    } cases[] = {{1, 56},   {5, 120},  {12, 168}, {29, 184}, {6, 200}, {13, 264},
                 {22, 440}, {27, 488}, {34, 584}, {0, -1},   {35, -1}};
    for (const Case& c : cases) EXPECT_EQ(roomListTop(c.type), c.top) << c.type;
}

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
