/*
 * Turns the loaded room records into the record's per-type arrays and texts, answers list
 * positions and AI-machine questions, and tests build orders. fillCatalogue stores the text values
 * that relabelCatalogue, ruleTypeName and ruleTypeTitle reuse, so it must run before them. Both
 * text fills go through fillTypeTexts. checkPlacement only reads the record and returns the first
 * rule a build order breaks.
 */
#include "record/room_catalogue.h"

#include "record/convert.h"
#include "record/game_data.h"

// Index i holds the type whose listPosition is i + 1. Positions outside 1..34 are skipped, and a
// position that no record claims stays 0.
std::array<int, 34> roomListOrder() {
    std::array<int, 34> order{};
    for (const RoomRecord& r : gameData().rooms)
        if (r.listPosition >= 1 && r.listPosition <= static_cast<int>(order.size())) order[r.listPosition - 1] = r.type;
    return order;
}

int roomListTop(int type) {
    if (type < 1 || type > kLastType) return -1;
    const int position = gameData().rooms[type].listPosition;
    // Each list row is 16 pixels below the last, starting at y 56. Position 3 gives 56 + 32 = 88,
    // and position 34 gives 584. A record with position 0 or below is not listed and yields -1.
    return position >= 1 ? 56 + 16 * (position - 1) : -1;
}

namespace {

// The values the last fill composed the texts with, for a later switch of language.
TextTable::Parameters& catalogueValues() {
    // A function-local static, built on first use. It keeps the parameters until the next
    // fillCatalogue replaces them.
    static TextTable::Parameters values;
    return values;
}

void fillTypeTexts(GameState& s, const TextTable::Parameters& values) {
    const GameData& data = gameData();
    const std::string& language = activeLanguage();
    // Type 0 is included, so every record from 0 to kLastType gets its five texts.
    for (int t = 0; t <= kLastType; ++t) {
        const RoomRecord& r = data.rooms[t];
        s.typeName[t] = languageText(language, r.nameKey, values);
        s.typeTitle[t] = languageText(language, r.titleKey, values);
        s.typeListText[t] = languageText(language, r.listTextKey, values);
        s.typeDescription[t] = languageText(language, r.descriptionKey, values);
        s.typeComment[t] = languageText(language, r.commentKey, values);
    }
}

}  // namespace

void relabelCatalogue(GameState& s) { fillTypeTexts(s, catalogueValues()); }

std::string ruleTypeName(const GameState& s, int type) {
    // In the original language the record's own text is returned, which the console may have
    // changed. Otherwise the original-language text is composed again with the values of the last
    // fill.
    if (activeLanguage() == kOriginalLanguage) return s.typeName[type];
    return languageText(kOriginalLanguage, gameData().rooms[type].nameKey, catalogueValues());
}

std::string ruleTypeTitle(const GameState& s, int type) {
    if (activeLanguage() == kOriginalLanguage) return s.typeTitle[type];
    return languageText(kOriginalLanguage, gameData().rooms[type].titleKey, catalogueValues());
}

void fillCatalogue(GameState& s) {
    const GameData& data = gameData();
    // Composed from the opening stocks; the hospital keeps these figures all game.
    catalogueValues() = {{"sick_residents", numText(intPart(s.sickResidents))},
                         {"medi_packs", numText(s.mediPacks)},
                         {"security_chief", s.senderNames[kOlafSteen]}};
    // The values are stored before composing, so a later relabelCatalogue reproduces the same
    // figures in another language.
    fillTypeTexts(s, catalogueValues());
    for (int t = 0; t <= kLastType; ++t) {
        const RoomRecord& r = data.rooms[t];
        s.typeId[t] = t;
        s.typeStatus[t] = r.researched ? "True" : "Wait";  // the save file's words
        s.typeResearchDay[t] = r.researchDay;
        s.typeResearchDays[t] = r.researchDays;
        s.typeResearchCost[t] = r.researchCost;
        s.typeBuildCost[t] = r.buildCost;
        s.typeBuildDays[t] = r.buildDays;
        // Type 0 gets no repair days. Every other type starts with its build time as its repair
        // time.
        if (t >= 1) s.typeRepairDays[t] = r.buildDays;
        s.typeWorkers[t] = r.workers;
        s.typeIqNeeded[t] = r.iqNeeded;

        s.typeEnergyUse[t] = r.use.energy;
        s.typeWaterUse[t] = r.use.water;
        s.typeFoodUse[t] = r.use.food;
        s.typeResourceUse[t] = r.use.resource;
        s.typeAirUse[t] = r.use.air;
        // No record field feeds morale or health use, so both start at 0 for every type.
        s.typeMoraleUse[t] = 0;
        s.typeHealthUse[t] = 0;

        s.typeEnergyOut[t] = r.output.energy;
        s.typeWaterOut[t] = r.output.water;
        s.typeFoodOut[t] = r.output.food;
        s.typeAirOut[t] = r.output.air;
        s.typeResourceOut[t] = r.output.resource;
        s.typeMoraleOut[t] = r.output.morale;
        s.typeHousing[t] = r.output.housing;
        s.typeIqOut[t] = r.output.iq;
        s.typeHealthOut[t] = r.output.health;
        s.typeMaintenanceOut[t] = r.output.maintenance;
        s.typeAiOut[t] = r.output.ai;
        s.typeSecurityOut[t] = r.output.security;

        // The tile animation keeps its last frame per slot in the same array.
        s.slotLastFrame[t] = 0;
    }
}

// validType is checked before the record is indexed.
bool aiMachine(int type) { return validType(type) && gameData().rooms[type].aiMachine; }

std::vector<int> aiMachineTypes() {
    std::vector<int> types;
    for (const RoomRecord& r : gameData().rooms)
        if (r.aiMachine) types.push_back(r.type);
    return types;
}

Placement checkPlacement(const GameState& s, int type, int slot) {
    // The type is checked first, so the typeBuildCost lookup below stays in range.
    if (type < 1 || type > kLastType) return Placement::InvalidOrder;
    // With 100 resources, a cost of 99 is affordable (1 left) but a cost of 100 is not.
    const bool affordable = s.resources - s.typeBuildCost[type] >= 1;  // one resource must be left over

    // The AI upgrade goes into the AI's own room: no slot involved.
    if (type == kKiVersion3 && s.aiState == "NOP")
        return affordable ? Placement::AiInstall : Placement::AiInstallTooCostly;
    // The slot is checked only after the AI case, so an AI install never looks at the slot
    // argument.
    if (!validSlot(slot)) return Placement::InvalidOrder;

    if (type == kEctoSchild && slot > 8) return Placement::EctoLevel1Only;
    if (type == kTerraformer && slot != 30) return Placement::TerraformerSlot30Only;
    if ((type == kBergwerk || type == kWerkstatt) && slot < kFirstFloodSlot) return Placement::Level7Only;
    if (slot >= kFirstFloodSlot && s.level7Flooded) return Placement::Level7Flooded;
    // Only slots from 45 up to just below kFirstFloodSlot accept a pump.
    if (type == kWasserpumpe && (slot >= kFirstFloodSlot || slot < 45)) return Placement::PumpLevel6Only;

    // A slot without a room counts as empty whatever its state says (the offer darkens it anyway).
    const SlotState st = s.slotState[slot];
    const bool free = s.slotType[slot] == kLeer || st == SlotState::Empty || st == SlotState::Awake;
    // A taken slot is reported before the price, so an occupied slot is never called too
    // expensive.
    if (!free) return Placement::SlotTaken;
    if (!affordable) return Placement::TooExpensive;
    return Placement::Ok;
}
