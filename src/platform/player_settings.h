#pragma once
// The player's choices kept between sessions in the settings file (QSettings, INI): sound, speed,
// autosave, scaling and the start screen's introduction box. A missing, unreadable or nonsensical
// file or value gives the default; nothing here can refuse to start the game.
#include <QString>
#include <optional>

#include "platform/scaling.h"

class QSettings;

struct PlayerSettings {
    int volume = 100;  // 0..100, over the game's own volume
    bool muted = false;
    int speed = 1;  // 1, 2 or 4
    int autosaveDays = 30;
    ScaleMode scaleMode = ScaleMode::Smooth;
    std::optional<bool> introduction;  // the boot-sequence box on the start screen; none: as the game sets it
};

PlayerSettings readPlayerSettings(QSettings& file);
void writePlayerSettings(QSettings& file, const PlayerSettings& s);
