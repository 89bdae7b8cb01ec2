#pragma once
// The 35 room types: names, texts, costs, build and research times, needs and outputs, as the
// loaded data (record/game_data.h) holds them.
#include <array>
#include <string>
#include <vector>

#include "record/game_state.h"

// Copies the loaded room records into the type arrays of the record. The sender names,
// sickResidents and mediPacks must hold their new-game values first (texts may name them).
// The texts are those of the active language; a German game's record holds the German ones.
void fillCatalogue(GameState& s);
// Writes the type texts again in the now active language, with the values of the last fill (the
// opening stocks); the numbers stay. For a language switch during a game.
void relabelCatalogue(GameState& s);
// A type's name and title as the rules compare them ("KI-..."): the record's own in a German game
// (the console may have set them), else the German original, so that a translation plays alike.
std::string ruleTypeName(const GameState& s, int type);
std::string ruleTypeTitle(const GameState& s, int type);

// The room list from top to bottom: LButton(type) for these types at y = 56, 72, ... 584.
std::array<int, 34> roomListOrder();
int roomListTop(int type);  // y of LButton(type), -1 for types outside the list

// The room types the facility AI runs, in type order.
bool aiMachine(int type);
std::vector<int> aiMachineTypes();

// Why a build order for a type on a slot is refused, in the order the rules are tested.
enum class Placement {
    Ok,
    AiInstall,           // type 27 while the AI is "NOP": no slot, charges the cost and boots the AI
    AiInstallTooCostly,  // the same, but the resources do not exceed the cost by at least 1
    EctoLevel1Only,
    TerraformerSlot30Only,
    Level7Only,  // Bergwerk and Werkstatt
    Level7Flooded,
    PumpLevel6Only,
    SlotTaken,
    TooExpensive,  // the resources do not exceed the cost by at least 1
    InvalidOrder,  // type outside 1..34 or slot outside 0..57: nothing to build
};
// The first rule a build order of `type` on `slot` breaks, or Ok. Changes nothing: the caller
// charges, boots the AI, darkens the slot and shows the refusal.
Placement checkPlacement(const GameState& s, int type, int slot);
