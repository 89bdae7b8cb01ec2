#pragma once
// The player's choices kept between sessions in the settings file (INI, as QSettings reads and
// writes it): sound, speed, autosave, scaling, the window's place and the start screen's
// introduction box. A missing, unreadable or nonsensical file or value gives the default; nothing
// here can refuse to start the game.
#include <QMap>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <string>

#include "platform/scaling.h"

// The settings file held in memory. It is read as QSettings reads INI files, and written whole
// through the checked writer of the save file (never half written, the old file kept when the disk
// refuses), only what changed since the last write.
class SettingsFile {
public:
    explicit SettingsFile(QString path);
    QVariant value(const QString& key, const QVariant& fallback = {}) const { return values_.value(key, fallback); }
    bool contains(const QString& key) const { return values_.contains(key); }
    void setValue(const QString& key, const QVariant& value);
    // False with the reason in German when the file could not be written; it is then as it was.
    bool write(std::string* error);
    const QString& path() const { return path_; }

private:
    QString path_;
    QMap<QString, QVariant> values_;
    bool changed_ = false;
};

// The file's text: groups as QSettings writes them ("[General]" for keys without one), numbers,
// true/false, rectangles ("@Rect(x y w h)"), and texts quoted where they need it.
std::string settingsText(const QMap<QString, QVariant>& values);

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
    bool soundCaptions = false;        // meaningful sounds also shown as a line of words
    QString language;                  // "de", "en"; empty: not chosen, the system's language decides
};

// The settings file's keys of the volumes per kind, in the order of kindVolumes.
extern const std::array<const char*, 5> kKindVolumeKeys;

PlayerSettings readPlayerSettings(const SettingsFile& file);
// Sets them and writes the file; false with the reason when that failed.
bool writePlayerSettings(SettingsFile& file, const PlayerSettings& s, std::string* error = nullptr);
