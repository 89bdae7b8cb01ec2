/*
 * Checks how player settings are read from and written to their INI-style file. readPlayerSettings
 * must fall back to the defaults for missing, damaged, wrongly typed or out-of-range content. A
 * set of non-default values must survive a write through writePlayerSettings and a read back. The
 * text SettingsFile writes must also read the same through QSettings. Each test uses its own
 * QTemporaryDir, so no state is shared between them.
 */
#include "platform/player_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace {

// Holds the defaults every rejected case must produce, with each kind volume at 100; `what` names
// the case in any failure message.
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
        // nullopt means no file is made; the text "folder" is treated specially and puts a
        // directory at the path instead.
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
    // Each case first removes whatever the previous case left at the path, whether file or folder,
    // so one case cannot leak into the next.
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
        expectDefaults(readPlayerSettings(SettingsFile(path)), c.what);
    }
}

TEST(PlayerSettings, WrittenAndReadBack) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf"));
    // Every field is set away from its default, so a field that is lost on write or read comes
    // back as the default and fails. autosaveDays 0 shows that zero is accepted, where -5 above is
    // not.
    PlayerSettings s;
    s.volume = 40;
    s.muted = true;
    s.speed = 4;
    s.autosaveDays = 0;
    s.scaleMode = ScaleMode::WholeFactor;
    s.introduction = false;
    s.kindVolumes = {10, 20, 30, 0, 100};
    {
        SettingsFile file(path);
        std::string error;
        ASSERT_TRUE(writePlayerSettings(file, s, &error)) << error;
    }
    const PlayerSettings r = readPlayerSettings(SettingsFile(path));
    EXPECT_EQ(r.volume, 40);
    EXPECT_TRUE(r.muted);
    EXPECT_EQ(r.speed, 4);
    EXPECT_EQ(r.autosaveDays, 0);
    EXPECT_EQ(r.scaleMode, ScaleMode::WholeFactor);
    EXPECT_EQ(r.introduction, std::optional<bool>(false));
    EXPECT_EQ(r.kindVolumes, (std::array<int, 5>{10, 20, 30, 0, 100}));
}

// The file is written by the game itself but read as QSettings reads INI files: every kind of value
// the game keeps there, and texts a player may have typed into it, read back as they were; values
// of other programs' kinds are left out rather than written wrong. Nothing is written without a change.
TEST(PlayerSettings, TheFileReadsBackAsQSettingsReadsIt) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf"));
    const QMap<QString, QVariant> values{
        {QStringLiteral("autosaveDays"), 30},
        {QStringLiteral("window/geometry"), QRect(-20, 40, 700, 400)},
        {QStringLiteral("window/fullScreen"), false},
        {QStringLiteral("window/frame"), QStringLiteral("4 32 4 4")},
        {QStringLiteral("notes/odd"), QStringLiteral(" Zeichen: \"Grüße\", a=b; c\\d #e @f\nneu ")},
        {QStringLiteral("notes/at"), QStringLiteral("@Rect(1 2 3 4)")},
        {QStringLiteral("notes/empty"), QString()},
        {QStringLiteral("notes/list"), QStringList{QStringLiteral("a"), QStringLiteral("b c")}},
    };
    SettingsFile file(path);
    for (auto it = values.begin(); it != values.end(); ++it) file.setValue(it.key(), it.value());
    file.setValue(QStringLiteral("notes/bytes"), QByteArray("\x01\x02"));
    ASSERT_TRUE(file.write(nullptr));
    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    EXPECT_FALSE(qt.contains(QStringLiteral("notes/bytes")));
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Ints and bools are compared as text, since QSettings gives values from an INI file back
        // as strings.
        if (it.value().typeId() == QMetaType::Int || it.value().typeId() == QMetaType::Bool)
            EXPECT_EQ(qt.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        else
            EXPECT_EQ(qt.value(it.key()), it.value()) << it.key().toStdString() << "\n" << settingsText(values);
    }
    QFile::remove(path);
    // The folder does not exist and nothing was set, so write reports success yet creates no file.
    SettingsFile same(QStringLiteral("%1/none/kavrek31.conf").arg(dir.path()));
    EXPECT_TRUE(same.write(nullptr));
    EXPECT_FALSE(QFile::exists(same.path())) << "nothing changed, nothing written";
}

}  // namespace
