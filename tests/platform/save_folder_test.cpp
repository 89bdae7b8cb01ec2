#include "platform/save_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

TEST(SaveFolder, KavrekHomeIsTheFolderAndIsCreated) {
    QTemporaryDir dir;
    const QString home = QDir(dir.path()).filePath("a/b");
    qputenv("KAVREK_HOME", home.toUtf8());
    EXPECT_EQ(saveFolderPath(), home);
    EXPECT_EQ(settingsPath(), QDir(home).filePath("kavrek31.conf"));
    QString error;
    EXPECT_TRUE(makeSaveFolder(saveFolderPath(), &error));
    EXPECT_TRUE(QDir(home).exists());
    qunsetenv("KAVREK_HOME");
    EXPECT_NE(saveFolderPath(), home);

    QFile file(QDir(dir.path()).filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(makeSaveFolder(QDir(dir.path()).filePath("file/inside"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht angelegt werden")));
}

TEST(SaveFolder, AutosaveSetting) {
    struct Case {
        const char* stored;  // nullptr: no value yet
        int days;
    } cases[] = {{nullptr, 30}, {"0", 0}, {"7", 7}, {" 12 ", 12}, {"-3", 30}, {"oft", 30}, {"2.5", 30}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("kavrek31.conf");
        if (c.stored) QSettings(path, QSettings::IniFormat).setValue("autosaveDays", c.stored);
        EXPECT_EQ(autosaveDaysSetting(path), c.days) << (c.stored ? c.stored : "missing");
        // A missing value is written, so the player finds it.
        EXPECT_TRUE(QSettings(path, QSettings::IniFormat).contains("autosaveDays"));
    }
}

// One window per folder; the lock goes with its holder. (A holder killed outright is taken over:
// the kill test of the backups does that two hundred times.)
TEST(SaveFolder, OneWindowPerFolder) {
    QTemporaryDir dir;
    {
        SaveFolderLock first(dir.path());
        SaveFolderLock second(dir.path());
        ASSERT_TRUE(first.tryLock());
        EXPECT_FALSE(second.tryLock());
        EXPECT_EQ(second.holder(), QStringLiteral("Prozess %1").arg(QCoreApplication::applicationPid()));
        QTemporaryDir other;
        EXPECT_TRUE(SaveFolderLock(other.path()).tryLock());
    }
    EXPECT_TRUE(SaveFolderLock(dir.path()).tryLock());
}
