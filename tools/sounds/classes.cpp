#include "classes.h"

#include <array>
#include <cstdlib>

namespace snd {

namespace {

constexpr std::array<ClassTarget, 5> kTargets{{
    {SoundClass::Music, "music", true, -20.0, 1.0},
    {SoundClass::Alert, "alerts", false, -16.0, 1.0},
    {SoundClass::Message, "messages", false, -20.0, 2.0},
    {SoundClass::Interface, "interface", false, -24.0, 2.0},
    {SoundClass::Ambient, "rooms", false, -28.0, 2.0},
}};

struct Entry {
    std::string_view file;
    SoundClass cls;
};

// Rooms 1..34 are ambient as well; they are matched by number below.
constexpr Entry kFiles[] = {
    {"Intro.wav", SoundClass::Music},
    {"Intro2.wav", SoundClass::Music},
    // Alerts: explosions, klaxon, fire, the room torn down, the alarms.
    {"77.wav", SoundClass::Alert},
    {"60.wav", SoundClass::Alert},
    {"86.wav", SoundClass::Alert},
    {"72.wav", SoundClass::Alert},
    {"85.wav", SoundClass::Alert},
    {"76.wav", SoundClass::Alert},
    // Messages, feedback and jingles.
    {"79.wav", SoundClass::Message},
    {"KI_Message.wav", SoundClass::Message},
    {"KImail2.wav", SoundClass::Message},
    {"Build.wav", SoundClass::Message},
    {"Repair.wav", SoundClass::Message},
    {"52.wav", SoundClass::Message},
    {"61.wav", SoundClass::Message},
    {"82.wav", SoundClass::Message},
    {"75.wav", SoundClass::Message},
    {"87.wav", SoundClass::Message},
    {"88.wav", SoundClass::Message},
    {"Kill_Fire.wav", SoundClass::Message},
    {"80.wav", SoundClass::Message},
    {"81.wav", SoundClass::Message},
    {"Startup_1.wav", SoundClass::Message},
    {"power_down_1.wav", SoundClass::Message},
    {"62.wav", SoundClass::Message},
    {"50.wav", SoundClass::Message},
    {"51.wav", SoundClass::Message},
    {"66.wav", SoundClass::Message},
    {"67.wav", SoundClass::Message},
    {"LightOn.wav", SoundClass::Message},
    {"Platine.wav", SoundClass::Message},
    {"FANFARE.wav", SoundClass::Message},
    {"78.wav", SoundClass::Message},
    {"78b.wav", SoundClass::Message},
    {"90.wav", SoundClass::Message},
    // Interface clicks.
    {"Button_1.wav", SoundClass::Interface},
    {"Button_2.wav", SoundClass::Interface},
    {"Button_3.wav", SoundClass::Interface},
    {"71.wav", SoundClass::Interface},
    {"71r.wav", SoundClass::Interface},
    {"74.wav", SoundClass::Interface},
    {"74r.wav", SoundClass::Interface},
    {"radar_bleep_2.wav", SoundClass::Interface},
    // Frequent state changes, hovering and the rooms: heard often, so they sit lowest.
    {"83.wav", SoundClass::Ambient},
    {"84.wav", SoundClass::Ambient},
    {"93.wav", SoundClass::Ambient},
    {"0a.wav", SoundClass::Ambient},
    {"0b.wav", SoundClass::Ambient},
    {"0c.wav", SoundClass::Ambient},
    {"73.wav", SoundClass::Ambient},
    {"89.wav", SoundClass::Ambient},
};

// The standby hum, the power plants' hums and the refusal buzz.
constexpr std::string_view kHeavy[] = {"73.wav", "61.wav", "1.wav", "13.wav", "16.wav", "34.wav"};

}  // namespace

bool keepsWeightOnSmallSpeakers(std::string_view file) {
    for (auto f : kHeavy)
        if (f == file) return true;
    return false;
}

double longestSeconds(std::string_view file) {
    // A room stopping and running again sound together on many days: short and soft.
    if (file == "83.wav" || file == "84.wav") return 0.25;
    return 12.0;
}

const ClassTarget& target(SoundClass c) {
    for (const auto& t : kTargets)
        if (t.cls == c) return t;
    std::abort();  // every class has its row above
}

std::optional<SoundClass> classOf(std::string_view file) {
    for (const auto& e : kFiles)
        if (e.file == file) return e.cls;
    // Room sounds: "1.wav" .. "34.wav".
    if (file.size() > 4 && file.substr(file.size() - 4) == ".wav") {
        const auto stem = file.substr(0, file.size() - 4);
        if (!stem.empty() && stem.size() <= 2 && stem.find_first_not_of("0123456789") == std::string_view::npos &&
            stem[0] != '0') {
            const int n = std::atoi(std::string(stem).c_str());
            if (n >= 1 && n <= 34) return SoundClass::Ambient;
        }
    }
    return std::nullopt;
}

}  // namespace snd
