#pragma once
// The player's choices kept between sessions in the settings file (QSettings, INI): sound, speed,
// autosave, scaling and the start screen's introduction box. A missing, unreadable or nonsensical
// file or value gives the default; nothing here can refuse to start the game.
#include <QString>
#include <array>
#include <optional>

#include "platform/scaling.h"

class QSettings;

struct PlayerSettings {
    int volume = 100;  // 0..100, over the game's own volume
    bool muted = false;
    // 0..100 each, under the volume above: music, alerts, messages, interface, rooms and ambience
    // (in the order of SoundKind).
    std::array<int, 5> kindVolumes{100, 100, 100, 100, 100};
    int speed = 1;  // 1, 2 or 4
    int autosaveDays = 30;
    ScaleMode scaleMode = ScaleMode::Smooth;
    std::optional<bool> introduction;  // the boot-sequence box on the start screen; none: as the game sets it
};

// The settings file's keys of the volumes per kind, in the order of kindVolumes.
extern const std::array<const char*, 5> kKindVolumeKeys;

PlayerSettings readPlayerSettings(QSettings& file);
void writePlayerSettings(QSettings& file, const PlayerSettings& s);
