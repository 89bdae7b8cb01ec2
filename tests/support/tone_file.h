#pragma once
// A sine tone as a 16-bit mono WAV file at the game's rate, for the sound output's tests.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline void writeTone(const std::filesystem::path& path, double hz, double seconds) {
    const int rate = 48000;
    const auto n = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        f.put(static_cast<char>(v & 0xff));
        f.put(static_cast<char>(v >> 8));
    };
    f.write("RIFF", 4);
    u32(36 + 2 * n);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(2 * n);
    for (std::uint32_t i = 0; i < n; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(6.283185307 * hz * i / rate))));
}

// A fresh folder of the tones the sound tests play: two long cues (79, 74), the fanfare and a
// short click. The caller removes it.
inline std::filesystem::path writeToneFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeTone(dir / "79.wav", 880.0, 6.0);
    writeTone(dir / "74.wav", 440.0, 6.0);
    writeTone(dir / "FANFARE.wav", 660.0, 6.0);
    writeTone(dir / "click.wav", 1000.0, 0.05);
    // Their kinds, as the sound set names them; the fanfare and the click have none.
    std::ofstream(dir / "kinds.txt") << "79.wav alerts\n74.wav rooms\n";
    return dir;
}
