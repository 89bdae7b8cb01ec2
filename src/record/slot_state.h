#pragma once
// The ten states a room slot can be in. The save file and the console use the keywords.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class SlotState : std::uint8_t {
    Empty,
    Awake,
    Construct,
    Aktiv,
    Idle,
    Sleep,
    Burning,
    Burned,
    Destroyed,
    Reconstruct,
};

std::string_view slotStateKeyword(SlotState s);
// Exact keyword match ("AKTIV"); anything else is nullopt.
std::optional<SlotState> slotStateFromKeyword(std::string_view keyword);
