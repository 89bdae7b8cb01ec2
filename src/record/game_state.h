#pragma once
// The one record of a running game. Every field is declared in fields.def; rules read and write
// the fields directly (state.dayCount, state.slotState[i]).
#include <array>
#include <string>

#include "record/colour.h"
#include "record/identities.h"
#include "record/slot_state.h"

struct GameState {
#define REAL(n, v) double n = (v);
#define INT(n, v) int n = (v);
#define TEXT(n, v) std::string n = (v);
#define FLAG(n, v) bool n = (v);
#define COLOUR(n, r, g, b) Rgb n{r, g, b};
#define REAL_ARR(n, lo, hi, v) std::array<double, (hi) + 1> n{};
#define INT_ARR(n, lo, hi, v) std::array<int, (hi) + 1> n{};
#define TEXT_ARR(n, lo, hi, v) std::array<std::string, (hi) + 1> n{};
#define STATE_ARR(n, lo, hi) std::array<SlotState, (hi) + 1> n{};
#include "record/fields.def"
#include "record/fields_end.h"

    GameState() { resetArrays(); }
    // Gives every array entry its new-game value (scalars get theirs from their initialisers).
    void resetArrays();
};

// Every field back to its new-game value, plus the fixed per-index tables (sender names, rating
// words, gauge and admin labels). Called by the start-up before the catalogue is filled.
void newGameValues(GameState& s);

inline bool validSlot(int i) { return i >= 0 && i <= kLastSlot; }
inline bool validType(int t) { return t >= 0 && t <= kLastType; }
