/*
 * Maps slot states to their save keywords and back through one table. The table's order must match
 * the SlotState enumerators, since both directions use the enumerator's value as the index.
 */
#include "record/slot_state.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 10> kKeywords = {
    "EMPTY", "AWAKE", "CONSTRUCT", "AKTIV", "IDLE", "SLEEP", "BURNING", "BURNED", "DESTROYED", "RECONSTRUCT",
};
}

std::string_view slotStateKeyword(SlotState s) { return kKeywords[static_cast<std::size_t>(s)]; }

std::optional<SlotState> slotStateFromKeyword(std::string_view keyword) {
    for (std::size_t i = 0; i < kKeywords.size(); ++i)
        if (kKeywords[i] == keyword) return static_cast<SlotState>(i);
    return std::nullopt;
}
