#pragma once
#include <cstdint>

// An RGB colour as the game names them: components 0..255.
struct Rgb {
    int r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
    constexpr std::uint32_t argb() const {
        return 0xFF000000u | (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) | std::uint32_t(b & 255);
    }
    static constexpr Rgb fromArgb(std::uint32_t v) { return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }
};
