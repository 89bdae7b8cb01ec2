#include "platform/player_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace {

void expectDefaults(const PlayerSettings& s, const char* what) {
    EXPECT_EQ(s.volume, 100) << what;
    EXPECT_FALSE(s.muted) << what;
    EXPECT_EQ(s.speed, 1) << what;
    EXPECT_EQ(s.autosaveDays, 30) << what;
    EXPECT_EQ(s.scaleMode, ScaleMode::Smooth) << what;
    EXPECT_FALSE(s.introduction.has_value()) << what;
    for (int v : s.kindVolumes) EXPECT_EQ(v, 100) << what;
}

// A missing, empty, unreadable or garbage file, and values out of range, all give the defaults.
TEST(PlayerSettings, AnythingButSensibleValuesGivesTheDefaults) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf"));
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no file
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"binary garbage", "\x01\xff\xfe[[[\n\x00\x00=\n==\xc3("s},
        {"nonsense values",
         "[sound]\nvolume=laut\nmuted=vielleicht\nmusicVolume=leise\nroomVolume=-1\n[General]\nspeed=3\nautosaveDays=-"
         "5\n[window]\nscaleMode=riesig\n"
         "[start]\nintroduction=1\n"},
        {"out of range", "[sound]\nvolume=101\nalertVolume=101\n[General]\nspeed=8\n"},
        {"a folder in its place", "folder"},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.bytes == "folder") {
            QDir().mkpath(path);
        } else if (c.bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes->data(), static_cast<qint64>(c.bytes->size()));
        }
        QSettings file(path, QSettings::IniFormat);
        expectDefaults(readPlayerSettings(file), c.what);
    }
}

TEST(PlayerSettings, WrittenAndReadBack) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf"));
    PlayerSettings s;
    s.volume = 40;
    s.muted = true;
    s.speed = 4;
    s.autosaveDays = 0;
    s.scaleMode = ScaleMode::WholeFactor;
    s.introduction = false;
    s.kindVolumes = {10, 20, 30, 0, 100};
    {
        QSettings file(path, QSettings::IniFormat);
        writePlayerSettings(file, s);
    }
    QSettings file(path, QSettings::IniFormat);
    const PlayerSettings r = readPlayerSettings(file);
    EXPECT_EQ(r.volume, 40);
    EXPECT_TRUE(r.muted);
    EXPECT_EQ(r.speed, 4);
    EXPECT_EQ(r.autosaveDays, 0);
    EXPECT_EQ(r.scaleMode, ScaleMode::WholeFactor);
    EXPECT_EQ(r.introduction, std::optional<bool>(false));
    EXPECT_EQ(r.kindVolumes, (std::array<int, 5>{10, 20, 30, 0, 100}));
}

}  // namespace
