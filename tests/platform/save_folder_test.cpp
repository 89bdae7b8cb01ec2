/*
 * Tests how the save folder is chosen, made and guarded: the KAVREK_HOME variable fixes the folder
 * and its settings file, the settings file supplies autosave days, and a lock file inside the
 * folder lets one game window run per folder. The lock tests go from parsing alone
 * (readLockContent and lockIsLive with a given process check) to real lock files planted on disk
 * before SaveFolderLock::lock() meets them. Each test that sets KAVREK_HOME unsets it again, so
 * later tests get the default folder.
 */
#include "platform/save_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>

TEST(SaveFolder, KavrekHomeIsTheFolderAndIsCreated) {
    QTemporaryDir dir;
    const QString home = QDir(dir.path()).filePath("a/b");
    // The variable is taken as the folder verbatim, even a nested path that does not exist yet;
    // makeSaveFolder then has to create both levels.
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
    // A plain file as the parent makes the folder impossible to create, and the error must carry
    // the German reason.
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
        // The temporary QSettings is destroyed at the end of the statement, which writes the value
        // to disk before autosaveDaysSetting opens the file.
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
        // Both objects live in one process, so the second sees the first's lock as held and names
        // this very process id as the holder.
        ASSERT_TRUE(first.tryLock());
        EXPECT_EQ(second.lock(), SaveFolderLock::Result::Held);
        EXPECT_EQ(second.holder(), QStringLiteral("Prozess %1").arg(QCoreApplication::applicationPid()));
        EXPECT_TRUE(second.refusal().startsWith(
            QStringLiteral("Kavrek 31 läuft bereits mit den Spielständen in „%1“").arg(dir.path())));
        QTemporaryDir other;
        // Locks are per folder: another folder locks freely while this one is held.
        EXPECT_TRUE(SaveFolderLock(other.path()).tryLock());
    }
    // The first lock was released when it went out of scope, so a new one succeeds.
    EXPECT_TRUE(SaveFolderLock(dir.path()).tryLock());
}

// Only a lock written on this computer since its start, naming a process that runs the game, holds.
TEST(SaveFolderLock, LiveOnlyWhenItNamesARunningGameHere) {
    // The local description has pid 99, unlike the 4242 in the cases, so liveness rests on the
    // file's own pid passing isGame, not on matching this process.
    const LockContent here{99, "kavrek31", "bunker", "m1", "b1"};
    const auto isGame = [](qint64 pid) { return pid == 4242; };
    const struct {
        QByteArray bytes;
        bool live;
    } cases[] = {
        {"4242\nkavrek31\nbunker\nm1\nb1\n", true},
        {"4242\nkavrek31\nbunker\nm1\n", true},  // written without the boot
        {"", false},
        {"\x93\xff\x01zufall\n\x00\x17", false},
        {"4242", false},  // names no computer
        {"4242\nkavrek31\nanderswo\nm2\nb2\n", false},
        {"4242\nkavrek31\nbunker\nm2\nb1\n", false},  // the same name, another computer
        {"4242\nkavrek31\nbunker\nm1\nb0\n", false},  // before the computer was last started
        {"4243\nkavrek31\nbunker\nm1\nb1\n", false},  // gone, or another program
        {" 4242\nkavrek31\nbunker\nm1\nb1\n", false},
        {"4242x\nkavrek31\nbunker\nm1\nb1\n", false},
        {"-4242\nkavrek31\nbunker\nm1\nb1\n", false},
        {"99999999999999999999999\nkavrek31\nbunker\nm1\nb1\n", false},
    };
    // A lock holds only with exact decimal digits, program name, host, machine id and, if present,
    // the same boot id; a blank, a suffix, a sign or an overflowing number makes it stale.
    for (const auto& c : cases)
        EXPECT_EQ(lockIsLive(readLockContent(c.bytes), here, isGame), c.live) << c.bytes.toStdString();
    // The boot field survives writing and reading back.
    EXPECT_EQ(readLockContent(lockContentBytes(here)).boot, here.boot);
}

// Locks on disk that name no running game here are taken over; a folder in the way is named.
TEST(SaveFolderLock, StaleLocksAreTakenOverAFolderInTheWayIsNamed) {
    const auto plant = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A process that surely ended: a child that has been waited for.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    // Waiting for the child to finish makes its pid one that has surely ended.
    ASSERT_TRUE(gone.waitForFinished());
    QProcess other;  // alive, but not the game
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray boot = QSysInfo::bootUniqueId();
    // The host, machine and boot ids are this computer's real ones, so in these cases the pid
    // alone decides.
    const QByteArray rest = "\nkavrek31\n" + host + "\n" + QSysInfo::machineUniqueId() + "\n" + boot + "\n";
    const struct {
        const char* what;
        QByteArray bytes;
        bool old;
    } stale[] = {
        {"empty", "", false},
        {"empty and three days old", "", true},
        {"random bytes", QByteArray("\x8b\x1f\xff\x00\x42gzip?", 10), false},
        {"another computer", "4242\nkavrek31\nanderer-rechner\nfremd\nfremd\n", false},
        {"a process that ended", QByteArray::number(gone.processId()) + rest, false},
        {"another program", QByteArray::number(other.processId()) + rest, false},
        {"this very process, long ago", QByteArray::number(QCoreApplication::applicationPid()) + rest, false},
    };
    for (const auto& c : stale) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("kavrek31.lock");
        plant(path, c.bytes);
        // The three-day-old case backdates the modification time of an otherwise empty lock file.
        if (c.old) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime);
        }
        SaveFolderLock lock(dir.path());
        EXPECT_EQ(lock.lock(), SaveFolderLock::Result::Locked) << c.what;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
        // Taking over rewrites the file with this process's pid, even where the planted file
        // already named this process.
        EXPECT_EQ(readLockContent(f.readAll()).pid, QCoreApplication::applicationPid()) << c.what;
    }
    other.kill();
    other.waitForFinished();

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("kavrek31.lock");
    ASSERT_TRUE(QDir().mkpath(path));
    // An empty folder at the lock path is no obstacle; once it has content, lock() refuses, names
    // the folder and leaves its content in place.
    EXPECT_TRUE(SaveFolderLock(dir.path()).tryLock()) << "an empty folder holds nothing";
    ASSERT_TRUE(QDir().mkpath(path + "/darin"));
    SaveFolderLock blocked(dir.path());
    EXPECT_EQ(blocked.lock(), SaveFolderLock::Result::FolderInTheWay);
    EXPECT_TRUE(blocked.refusal().contains(QStringLiteral("Ordner mit Inhalt: „%1“").arg(path)))
        << blocked.refusal().toStdString();
    EXPECT_TRUE(QDir(path + "/darin").exists()) << "the folder was touched";

    // Nowhere to write it: a different message, with the reason and the place.
    plant(QDir(dir.path()).filePath("datei"), "x");
    SaveFolderLock nowhere(QDir(dir.path()).filePath("datei"));
    // A regular file given as the save folder makes the lock path unwritable, and the message
    // carries ENOTDIR and the full path.
    EXPECT_EQ(nowhere.lock(), SaveFolderLock::Result::CannotWrite);
    EXPECT_TRUE(nowhere.refusal().startsWith(QStringLiteral("Kavrek 31 kann seine Sperrdatei „%1/datei/kavrek31.lock“ "
                                                            "nicht schreiben: Fehler %2")
                                                 .arg(dir.path())
                                                 .arg(ENOTDIR)))
        << nowhere.refusal().toStdString();
}

TEST(SaveFolder, KavrekHomeThatIsNoUtf8IsRefused) {
    qputenv("KAVREK_HOME", "/tmp/spiel\xff\xfe");
    // Bytes that are not UTF-8 are refused, while a UTF-8 path with an umlaut and an unset
    // variable raise no problem.
    EXPECT_TRUE(homeProblem().contains(QStringLiteral("kein gültiges UTF-8"))) << homeProblem().toStdString();
    qputenv("KAVREK_HOME", "/tmp/Spielstände");
    EXPECT_EQ(homeProblem(), QString());
    qunsetenv("KAVREK_HOME");
    EXPECT_EQ(homeProblem(), QString());
}
