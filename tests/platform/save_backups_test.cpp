#include "platform/save_backups.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <random>

#include "game/save_file.h"
#include "window/saving_session.h"

namespace {

const std::string kFile = "KAVREK_31.DAT";

// A complete save whose lines after the header all read " GEN": day and year are GEN as well.
std::vector<std::string> generation(int gen) {
    std::vector<std::string> lines(kSaveLineCount, " " + std::to_string(gen));
    lines[0] = kSaveHeader;
    return lines;
}

// The generation of a complete, untorn file; 0 when there is none yet, -1 when it is torn.
int generationIn(const QString& path) {
    QFile f(path);
    if (!f.exists()) return 0;
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    if (lines.size() != kSaveLineCount + 1 || !lines.back().isEmpty()) return -1;
    if (lines[0] != QByteArray(kSaveHeader) + "\r") return -1;
    for (int k = 2; k < kSaveLineCount; ++k)
        if (lines[k] != lines[1]) return -1;
    return lines[1].trimmed().toInt();
}

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST(SaveBackups, TheNewestFiveGamesAreKeptWithTheirDate) {
    QTemporaryDir dir;
    BackedUpFileStore store(dir.path());
    for (int gen = 1; gen <= 8; ++gen) ASSERT_TRUE(store.writeLines(kFile, generation(gen), nullptr));
    const QStringList kept = store.backups();
    ASSERT_EQ(kept.size(), 5);
    for (int k = 0; k < 5; ++k) {
        const int gen = 7 - k;  // the file each save replaced
        EXPECT_EQ(QFileInfo(kept[k]).fileName(),
                  QStringLiteral("KAVREK_31_%1_Jahr%2_Tag%2.DAT").arg(gen, 6, 10, QLatin1Char('0')).arg(gen));
        EXPECT_EQ(generationIn(kept[k]), gen);
    }
    EXPECT_EQ(generationIn(QDir(dir.path()).filePath("KAVREK_31.DAT")), 8);
}

// Only a complete game is worth a backup: never the marker, a damaged file, or the same game twice.
// Other files of the folder get none.
TEST(SaveBackups, NoBackupOfNothingWorthKeeping) {
    QTemporaryDir dir;
    BackedUpFileStore store(dir.path());
    const QString main = QDir(dir.path()).filePath("KAVREK_31.DAT");
    ASSERT_TRUE(store.writeLines(kFile, {kSaveMarker}, nullptr));
    ASSERT_TRUE(store.writeLines(kFile, generation(1), nullptr));
    writeRaw(main, "- KAVREK_31-Save-File -\r\n 1\r\n");
    ASSERT_TRUE(store.writeLines(kFile, generation(2), nullptr));
    ASSERT_TRUE(store.writeLines(kFile, generation(2), nullptr));
    ASSERT_TRUE(store.writeLines("Kavrek_31_0-3.dat", generation(3), nullptr));
    ASSERT_TRUE(store.writeLines("Kavrek_31_0-3.dat", generation(4), nullptr));
    EXPECT_TRUE(store.backups().isEmpty());
}

// A damaged save gives way to the newest good backup at start and says so; the damaged file is kept.
TEST(SaveBackups, ADamagedSaveIsRestoredFromTheNewestGoodBackup) {
    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"short", "- KAVREK_31-Save-File -\r\n    Version 1.1\r\n"},
        {"not a save", "Hallo\r\nWelt\r\n"},
        {"binary", QByteArray(5000, '\0')},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        BackedUpFileStore store(dir.path());
        for (int gen = 1; gen <= 3; ++gen) ASSERT_TRUE(store.writeLines(kFile, generation(gen), nullptr));
        writeRaw(store.backups().front(), "torn");  // the newest backup is no good either
        const QString main = QDir(dir.path()).filePath("KAVREK_31.DAT");
        writeRaw(main, c.content);
        const QString said = restoreDamagedSave(dir.path());
        EXPECT_TRUE(said.contains(QStringLiteral("beschädigt"))) << c.what;
        EXPECT_TRUE(said.contains(QStringLiteral("nach 1 Jahren und 0 Tagen"))) << c.what << said.toStdString();
        EXPECT_EQ(generationIn(main), 1) << c.what;
        QFile damaged(QDir(dir.path()).filePath("backups/KAVREK_31_beschaedigt.DAT"));
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(damaged.readAll(), c.content) << c.what;
    }
}

TEST(SaveBackups, NothingIsRestoredForAGoodFileTheMarkerOrNoFile) {
    QTemporaryDir dir;
    BackedUpFileStore store(dir.path());
    const QString main = QDir(dir.path()).filePath("KAVREK_31.DAT");
    EXPECT_TRUE(restoreDamagedSave(dir.path()).isEmpty());  // no file: a first start
    ASSERT_TRUE(store.writeLines(kFile, generation(1), nullptr));
    ASSERT_TRUE(store.writeLines(kFile, generation(2), nullptr));
    EXPECT_TRUE(restoreDamagedSave(dir.path()).isEmpty());
    EXPECT_EQ(generationIn(main), 2);
    ASSERT_TRUE(store.writeLines(kFile, {kSaveMarker}, nullptr));
    EXPECT_TRUE(restoreDamagedSave(dir.path()).isEmpty());  // a finished game stays finished
    QFile marker(main);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("-KAVREK_31-\r\n"));

    QTemporaryDir empty;
    writeRaw(QDir(empty.path()).filePath("KAVREK_31.DAT"), "kaputt");
    EXPECT_EQ(restoreDamagedSave(empty.path()),
              QStringLiteral("Der Spielstand ist beschädigt, und es gibt keine gute Sicherung davon."));
}

// A disk that reports every byte written and keeps none: the save is read back, fails, and the game
// it replaced comes back from its backup.
TEST(SaveBackups, ASaveThatDoesNotReadBackBringsTheOldGameBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(BackedUpFileStore(dir.path()).writeLines(kFile, generation(1), nullptr));
    FileSyscalls lying;
    lying.write = [](int, const void*, size_t size) { return static_cast<ssize_t>(size); };
    BackedUpFileStore store(dir.path(), QStringLiteral("KAVREK_31.DAT"), 5, lying);
    std::string error;
    EXPECT_FALSE(store.writeLines(kFile, generation(2), &error));
    EXPECT_EQ(error, "Der Spielstand wurde nicht vollständig geschrieben");
    EXPECT_EQ(store.writeNote(kFile), "") << "the old game is back: the game says so itself";
    EXPECT_EQ(generationIn(QDir(dir.path()).filePath("KAVREK_31.DAT")), 1);
    EXPECT_TRUE(store.backups().isEmpty());
}

// What became of the old save is said as it is. backups/ that cannot be written costs no save and
// is told; a short write then still brings the old game back (from a second name beside it); a
// folder flush that failed after the new file was in place keeps the old game's backup; a save
// folder removed while playing is made again, and one that cannot be made again is not said to
// keep anything.
TEST(SaveBackups, WhatBecameOfTheOldSaveIsSaidAsItIs) {
    auto pathOf = [](int fd) { return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)); };
    FileSyscalls noBackups;  // a folder of its own that takes nothing, on a drive without hard links
    noBackups.link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    noBackups.write = [pathOf](int fd, const void* data, size_t size) -> ssize_t {
        if (!pathOf(fd).contains(QStringLiteral("/backups/"))) return ::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    };
    {
        QTemporaryDir dir;
        ASSERT_TRUE(BackedUpFileStore(dir.path()).writeLines(kFile, generation(1), nullptr));
        BackedUpFileStore store(dir.path(), QStringLiteral("KAVREK_31.DAT"), 5, noBackups);
        ASSERT_TRUE(store.writeLines(kFile, generation(2), nullptr));
        EXPECT_EQ(store.writeNote(kFile),
                  "Vom vorigen Stand ließ sich keine Sicherung in „backups“ anlegen (Auf dem Datenträger ist kein "
                  "Platz mehr frei).");
        EXPECT_TRUE(store.backups().isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVREK_31.DAT"}) << "no second name left";

        FileSyscalls alsoShort = noBackups;  // and the save itself is taken short
        alsoShort.write = [pathOf](int fd, const void* data, size_t size) -> ssize_t {
            const QString to = pathOf(fd);
            if (to.contains(QStringLiteral("/backups/"))) return errno = ENOSPC, -1;
            if (to.contains(QStringLiteral(".zurueck"))) return ::write(fd, data, size);
            return ::write(fd, data, std::min<size_t>(size, 100)) < 0 ? -1 : static_cast<ssize_t>(size);
        };
        BackedUpFileStore shortStore(dir.path(), QStringLiteral("KAVREK_31.DAT"), 5, alsoShort);
        std::string error;
        EXPECT_FALSE(shortStore.writeLines(kFile, generation(3), &error));
        EXPECT_EQ(shortStore.writeNote(kFile), "");
        EXPECT_EQ(SaveOutcome({SaveResult::Failed, error, shortStore.writeNote(kFile)}).message(),
                  "Speichern fehlgeschlagen: Der Spielstand wurde nicht vollständig geschrieben. Der alte Spielstand "
                  "bleibt erhalten.");
        EXPECT_EQ(generationIn(QDir(dir.path()).filePath("KAVREK_31.DAT")), 2);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVREK_31.DAT"});
    }
    {
        QTemporaryDir dir;
        ASSERT_TRUE(BackedUpFileStore(dir.path()).writeLines(kFile, generation(1), nullptr));
        FileSyscalls unflushed;
        unflushed.fsyncFolder = [](int) {
            errno = EIO;
            return -1;
        };
        BackedUpFileStore store(dir.path(), QStringLiteral("KAVREK_31.DAT"), 5, unflushed);
        std::string error;
        EXPECT_FALSE(store.writeLines(kFile, generation(2), &error));
        const std::string said = SaveOutcome({SaveResult::Failed, error, store.writeNote(kFile)}).message();
        EXPECT_EQ(said.find("bleibt erhalten"), std::string::npos) << said;
        EXPECT_NE(said.find("schon an ihrem Platz"), std::string::npos) << said;
        EXPECT_EQ(generationIn(QDir(dir.path()).filePath("KAVREK_31.DAT")), 2);
        ASSERT_EQ(store.backups().size(), 1) << "the old game's only copy stays";
        EXPECT_EQ(generationIn(store.backups().front()), 1);
    }
    {
        QTemporaryDir parent;
        const QString home = QDir(parent.path()).filePath("home");
        BackedUpFileStore store(home);
        ASSERT_TRUE(store.writeLines(kFile, generation(1), nullptr));
        ASSERT_TRUE(QDir(home).removeRecursively());
        ASSERT_TRUE(store.writeLines(kFile, generation(2), nullptr));
        EXPECT_EQ(generationIn(QDir(home).filePath("KAVREK_31.DAT")), 2);
        EXPECT_NE(store.writeNote(kFile).find("neu angelegt"), std::string::npos) << store.writeNote(kFile);

        ASSERT_TRUE(QDir(home).removeRecursively());
        writeRaw(home, "a file where the folder was");
        std::string error;
        EXPECT_FALSE(store.writeLines(kFile, generation(3), &error));
        const std::string said = SaveOutcome({SaveResult::Failed, error, store.writeNote(kFile)}).message();
        EXPECT_EQ(said.find("bleibt erhalten"), std::string::npos) << said;
        EXPECT_NE(said.find("ließ sich nicht wieder anlegen"), std::string::npos) << said;
    }
}

// A planted file with the largest number is no backup of ours: numbering and rotation go on.
TEST(SaveBackups, AHugeBackupNumberIsNotOurs) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("backups"));
    const QString planted = QDir(dir.path()).filePath("backups/KAVREK_31_9223372036854775807_Jahr0_Tag1.DAT");
    const QString beyond = QDir(dir.path()).filePath("backups/KAVREK_31_99999999999999999999_Jahr0_Tag1.DAT");
    writeRaw(planted, "x");
    writeRaw(beyond, "x");
    BackedUpFileStore store(dir.path());
    for (int gen = 1; gen <= 8; ++gen) ASSERT_TRUE(store.writeLines(kFile, generation(gen), nullptr));
    const QStringList kept = store.backups();
    ASSERT_EQ(kept.size(), 5);
    EXPECT_EQ(QFileInfo(kept.front()).fileName(), QStringLiteral("KAVREK_31_000007_Jahr7_Tag7.DAT"));
    EXPECT_TRUE(QFile::exists(planted) && QFile::exists(beyond)) << "not ours, not removed";
}

// A symbolic link in the save's place, showing no save: the backup replaces the link, its target
// keeps its content, and what it showed is kept as a file of its own.
TEST(SaveBackups, ARestoreReplacesALinkAndCopiesWhatItShowed) {
    QTemporaryDir dir, elsewhere;
    BackedUpFileStore store(dir.path());
    for (int gen = 1; gen <= 2; ++gen) ASSERT_TRUE(store.writeLines(kFile, generation(gen), nullptr));
    const QString main = QDir(dir.path()).filePath("KAVREK_31.DAT");
    const QString victim = QDir(elsewhere.path()).filePath("victim.txt");
    writeRaw(victim, "WERTVOLL\n");
    ASSERT_TRUE(QFile::remove(main));
    ASSERT_TRUE(QFile::link(victim, main));
    EXPECT_TRUE(restoreDamagedSave(dir.path()).contains(QStringLiteral("war beschädigt")));
    EXPECT_FALSE(QFileInfo(main).isSymLink());
    EXPECT_EQ(generationIn(main), 1);
    QFile target(victim);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("WERTVOLL\n"));
    const QString kept = QDir(dir.path()).filePath("backups/KAVREK_31_beschaedigt.DAT");
    EXPECT_FALSE(QFileInfo(kept).isSymLink());
    ASSERT_TRUE(QFile::remove(victim));
    QFile copy(kept);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("WERTVOLL\n"));
}

// A folder where the save file belongs: the save fails with a reason and touches nothing.
TEST(SaveBackups, ASavePathThatIsAFolderFailsClearly) {
    QTemporaryDir dir;
    BackedUpFileStore store(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath("KAVREK_31.DAT/inside"));
    std::string error;
    EXPECT_FALSE(store.writeLines(kFile, generation(1), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath("KAVREK_31.DAT/inside")).isDir());
    EXPECT_TRUE(restoreDamagedSave(dir.path()).isEmpty());
    EXPECT_TRUE(store.backups().isEmpty());
}

// 200 kills at random moments of a program that saves without pause: the save file is always a
// complete game, never older than the one before, and no backup is ever torn. The folder lock of
// every killed program is taken over by the next one.
TEST(SaveBackups, KilledWhileSavingNeverLeavesATornFile) {
    QTemporaryDir dir;
    const QString main = QDir(dir.path()).filePath("KAVREK_31.DAT");
    std::mt19937 rng(31);
    int last = 0;
    for (int round = 0; round < 200; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(KAVREK_SAVE_LOOP), {QStringLiteral("loop"), dir.path()});
        ASSERT_TRUE(saver.waitForReadyRead(10000))
            << "round " << round << ": the lock was not taken over, exit " << saver.exitCode();
        ::usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(10000));
        const int gen = generationIn(main);
        ASSERT_GE(gen, last) << "round " << round << ": the save file is torn or went back";
        last = gen;
        for (const QString& b : BackedUpFileStore(dir.path()).backups())
            ASSERT_GT(generationIn(b), 0) << "round " << round << ": torn backup " << b.toStdString();
    }
    EXPECT_GT(last, 20);  // the program did save between the kills (how often depends on the disk)
    EXPECT_EQ(QProcess::execute(QStringLiteral(KAVREK_SAVE_LOOP), {QStringLiteral("once"), dir.path(), "999999"}), 0);
    EXPECT_EQ(BackedUpFileStore(dir.path()).backups().size(), 5);
}
