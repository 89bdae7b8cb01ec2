#pragma once
// Access to every GameState field by name. Built from fields.def: the console (get, set, dump)
// and the save file use this table, so there is no second list of fields.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/game_state.h"

enum class FieldKind { Real, Int, Text, Flag, SlotState, Colour };
// Rule fields decide the game's course; catalogue fields are the fixed tables it is played with;
// view fields only remember what is shown (gauge needles, particles, panel positions, cues).
enum class FieldGroup { Rule, Catalogue, View };

struct FieldInfo {
    const char* name;
    FieldKind kind;
    bool isArray;
    int lo, hi;  // index range of an array; 0, 0 for a scalar
    double (*getNumber)(const GameState&, int);
    void (*setNumber)(GameState&, int, double);
    std::string (*getText)(const GameState&, int);
    void (*setText)(GameState&, int, const std::string&);
    FieldGroup group;
};

// Every field in declaration order.
const std::vector<FieldInfo>& fieldRegistry();
const FieldInfo* findField(std::string_view name);

// A field or one entry of an array field: "dayCount", "slotType[3]", "slotType(3)".
struct FieldRef {
    const FieldInfo* info = nullptr;
    int index = 0;
};
// Resolves a name with optional index; on failure returns nullopt and fills error.
std::optional<FieldRef> resolveField(std::string_view text, std::string* error = nullptr);

// The value as the game turns it into text: numbers by numText, flags True/False, texts as they
// are, slot states by keyword, colours "r,g,b".
std::string fieldText(const GameState& s, FieldRef f);
// Sets the value from text, read as the field's kind (numbers leniently). Returns false with an
// error for a value the kind cannot take (an unknown slot-state keyword).
bool setFieldFromText(GameState& s, FieldRef f, const std::string& value, std::string* error = nullptr);
// Numeric value of a numeric or flag field (flags: -1 true, 0 false); texts read leniently.
double fieldNumber(const GameState& s, FieldRef f);
