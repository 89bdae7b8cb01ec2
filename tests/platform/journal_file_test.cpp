#include "platform/journal_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cerrno>
#include <fstream>

#include "game/save_file.h"
#include "game/save_keeping.h"
#include "platform/background_saver.h"
#include "platform/save_backups.h"
#include "presentation/message_screen.h"
#include "rules/day_tick.h"
#include "rules/screen_close.h"
#include "rules/trust.h"
#include "support/test_game.h"

namespace {

const std::string kSave = "KAVREK_31.DAT";
const std::string kLegacy = "KAVREK_31.journal.json";  // the one name of earlier versions

// A game whose files are real ones in a fresh folder, with its journal kept beside the save; the
// save itself through `saves` when given (with backups, or failing on purpose).
struct DiskGame {
    explicit DiskGame(const QString& dir, FileStore* saves = nullptr) : files(dir), store(files) {
        t.random.setClockSeeding(false);
        t.visual.setClockSeeding(false);
        game = std::make_unique<Game>(
            Io{&t.random, &t.visual, &t.clock, &t.mouse, &t.sound, saves ? saves : &files, &t.events, &store});
        programStart(*game);
    }
    TestGame t;
    QtFileStore files;
    QtJournalStore store;
    std::unique_ptr<Game> game;
};

std::string filePath(const QTemporaryDir& d, const std::string& name) {
    return QDir(d.path()).filePath(QString::fromStdString(name)).toStdString();
}
bool exists(const QTemporaryDir& d, const std::string& name) {
    return QFile::exists(QString::fromStdString(filePath(d, name)));
}

std::string identityOf(const QTemporaryDir& d) {
    QtFileStore files(d.path());
    return saveIdentity(files.readLines(kSave, 1 << 20).value());
}

// The journal of the save in place.
std::string sideOf(const QTemporaryDir& d) { return journalFileName(kSave, identityOf(d)); }

QStringList journalsIn(const QTemporaryDir& d) {
    return QDir(d.path()).entryList({QStringLiteral("*.json*")}, QDir::Files | QDir::Hidden);
}

// A game played a few days, with a mail and a trust change, then saved.
void playAndSave(const QTemporaryDir& dir, int days = 3) {
    DiskGame a(dir.path());
    Game& g = *a.game;
    startNewGame(g);
    if (!g.click("BOX_OK", -1)) resumeFromScreen(g);
    showMail(g, {kOlafSteen, "Lager", "Das Lager ist voll." + g.s.lineBreak + "Gruß"});
    resumeFromScreen(g);
    changeTrust(g, -2, "Hunger");
    for (int k = 0; k < days; ++k) dayTick(g);
    ASSERT_TRUE(saveGame(g));
}

TEST(JournalFile, SavedBesideTheGameAndReadBackOnStart) {
    QTemporaryDir dir;
    playAndSave(dir);
    ASSERT_TRUE(exists(dir, sideOf(dir)));
    EXPECT_EQ(journalsIn(dir).size(), 1);

    DiskGame first(dir.path());
    DiskGame b(dir.path());  // read twice: reading changes nothing
    Game& g = *b.game;
    EXPECT_TRUE(g.ui.startNotes.empty());
    EXPECT_TRUE(g.ui.get("StartTheGame").visible);
    std::vector<std::string> kinds;
    for (const JournalEntry& e : g.journal.entries()) kinds.push_back(entryKindName(e.kind));
    ASSERT_GE(kinds.size(), 2u);
    const JournalEntry* mail = nullptr;
    for (const JournalEntry& e : g.journal.entries())
        if (e.kind == EntryKind::Mail) mail = &e;
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->sender, kOlafSteen);
    EXPECT_EQ(mail->subject, "Lager");
    EXPECT_EQ(mail->body, "Das Lager ist voll.\r\nGruß");
    bool hunger = false;
    for (const JournalEntry& e : g.journal.entries())
        if (e.kind == EntryKind::Trust && e.subject == "Hunger") hunger = e.amount == -2;
    EXPECT_TRUE(hunger);
    ASSERT_EQ(g.history.samples().size(), 3u);
    EXPECT_EQ(g.history.samples().back().v, first.game->history.samples().back().v);

    // Written again, the file is the same byte for byte.
    EXPECT_EQ(journalToJson(g.journal, g.history, "x"), journalToJson(first.game->journal, first.game->history, "x"));
}

TEST(JournalFile, MissingDamagedOrForeignFileStartsEmptyWithANote) {
    struct Case {
        const char* bytes;  // nullptr: no file
        const char* said;
    } cases[] = {
        {nullptr, "fehlt"},
        {"{\"format\":\"kavrek31-journal\",\"version\":2,\"entries\":[{\"day\":", "beschädigt"},
        {"", "beschädigt"},
        {"{\"format\":\"anderes-spiel\",\"version\":1}", "gehört nicht"},
        {"{\"format\":\"kavrek31-journal\",\"version\":7}", "anderen Version"},
        {"{\"format\":\"kavrek31-journal\",\"version\":2,\"save\":\"@ID@\",\"entries\":[{\"day\":3,\"kind\":\"???\","
         "\"body\":\"\"}]}",
         "beschädigt"},
        {"{\"format\":\"kavrek31-journal\",\"version\":2,\"save\":\"@ID@\",\"series\":[\"trust\"],\"samples\":[[1,"
         "\"x\"]]}",
         "beschädigt"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        playAndSave(dir);
        QFile::remove(QString::fromStdString(filePath(dir, sideOf(dir))));
        if (c.bytes) {
            // The cases that get past the header belong to this save.
            std::string bytes = c.bytes;
            if (auto at = bytes.find("@ID@"); at != std::string::npos) bytes.replace(at, 4, identityOf(dir));
            std::ofstream(filePath(dir, sideOf(dir)), std::ios::binary) << bytes;
        }
        DiskGame b(dir.path());
        Game& g = *b.game;
        EXPECT_TRUE(g.journal.entries().empty()) << c.said;
        EXPECT_TRUE(g.history.samples().empty()) << c.said;
        ASSERT_EQ(g.ui.startNotes.size(), 1u) << c.said;
        EXPECT_NE(g.ui.startNotes[0].find(c.said), std::string::npos) << g.ui.startNotes[0];
        EXPECT_NE(g.ui.startNotes[0].find("Nachrichten und Verlauf beginnen leer"), std::string::npos);
        EXPECT_TRUE(g.ui.get("StartTheGame").visible) << "the game itself can still be continued";
    }
}

// A side file copied in from another game (or left beside an older backup) is not this game's
// history: it is left out with a note, and the game itself continues.
TEST(JournalFile, AnotherGamesFileIsNotShown) {
    QTemporaryDir mine, other;
    playAndSave(mine, 3);
    playAndSave(other, 5);
    // Copied in under the name this save would look for, and under the name of earlier versions.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(filePath(mine, sideOf(mine)))));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(filePath(other, sideOf(other))),
                            QString::fromStdString(filePath(mine, sideOf(mine)))));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(filePath(other, sideOf(other))),
                            QString::fromStdString(filePath(mine, kLegacy))));
    DiskGame b(mine.path());
    Game& g = *b.game;
    EXPECT_TRUE(g.journal.entries().empty());
    EXPECT_TRUE(g.history.samples().empty());
    ASSERT_EQ(g.ui.startNotes.size(), 1u);
    EXPECT_NE(g.ui.startNotes[0].find("anderen Spielstand"), std::string::npos) << g.ui.startNotes[0];
    ASSERT_TRUE(g.ui.get("StartTheGame").visible);
    DiskGame o(other.path());
    EXPECT_FALSE(o.game->journal.entries().empty()) << "beside its own save it is read";
    continueGame(g);
    continueGame(*o.game);
    EXPECT_EQ(g.s.dayCount + 2, o.game->s.dayCount) << "the game itself is this folder's";
}

// The autosave hands the save and a copy of the journal to the writer thread; the side file is
// written there, before the save, and read back on continue as the save's own.
TEST(JournalFile, TheAutosaveWritesItOnTheWriterThread) {
    QTemporaryDir dir;
    QtFileStore saveFiles(dir.path());
    BackgroundSaver saver(saveFiles);
    QtFileStore sideFiles(dir.path());
    QtJournalStore store(sideFiles);
    TestGame t;
    Game g(Io{&t.random, &t.visual, &t.clock, &t.mouse, &t.sound, &saver, &t.events, &store});
    QObject context;
    g.saving.writeInBackground = [&](std::vector<std::string> lines, bool automatic,
                                     std::function<std::string()> journal) {
        EXPECT_TRUE(automatic);
        saver.writeLater(
            g.s.saveFileName, std::move(lines), &context, [](bool, const std::string&, const std::string&) {},
            std::move(journal));
    };
    programStart(g);
    startNewGame(g);
    if (!g.click("BOX_OK", -1)) resumeFromScreen(g);
    g.saving.autosaveDays = 2;
    for (int k = 0; k < 2; ++k) g.fireTimer(TimerId::TimerCount);
    const std::size_t entries = g.journal.entries().size();
    g.fireTimer(TimerId::TimerCount);  // a day after the save: not in its journal
    saver.finish();
    ASSERT_TRUE(exists(dir, sideOf(dir)));

    DiskGame b(dir.path());
    EXPECT_TRUE(b.game->ui.startNotes.empty()) << b.game->ui.startNotes.front();
    EXPECT_EQ(b.game->history.samples().size(), 2u);
    EXPECT_EQ(b.game->journal.entries().size(), entries);
}

TEST(JournalFile, EndOfTheGameRemovesIt) {
    QTemporaryDir dir;
    playAndSave(dir);
    DiskGame b(dir.path());
    Game& g = *b.game;
    continueGame(g);
    g.s.trust = 4;
    changeTrust(g, -1, "Aufstand");
    ASSERT_TRUE(g.s.gameOver);
    EXPECT_TRUE(journalsIn(dir).isEmpty()) << "no backup here that could keep it";
    EXPECT_EQ(g.journal.entries().back().kind, EntryKind::Ending) << "the window can still show it";

    // No game to continue: no side file is looked for, and nothing is said.
    DiskGame c(dir.path());
    EXPECT_TRUE(c.game->ui.startNotes.empty());
    EXPECT_TRUE(c.game->journal.entries().empty());
}

struct Crash {};

// A save that never finishes: the program dies just before its file is replaced, or just after.
struct DyingSave : QtFileStore {
    using QtFileStore::QtFileStore;
    bool dieBefore = false;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) override {
        if (dieBefore) throw Crash{};
        QtFileStore::writeLines(name, lines, error);
        throw Crash{};
    }
};

// Continues the saved game, plays `days` more and saves through `saves` (which may die).
void continueAndSave(const QTemporaryDir& dir, FileStore& saves, int days) {
    DiskGame a(dir.path(), &saves);
    Game& g = *a.game;
    continueGame(g);
    for (int k = 0; k < days; ++k) dayTick(g);
    saveWhilePlaying(g);
}

// The journal goes first, under the identity of the save that follows: wherever the program dies,
// the save in place finds its own journal.
TEST(JournalFile, DyingAroundTheSaveLeavesAPair) {
    for (const bool before : {true, false}) {
        QTemporaryDir dir;
        playAndSave(dir, 3);
        DyingSave dying(dir.path());
        dying.dieBefore = before;
        EXPECT_THROW(continueAndSave(dir, dying, 2), Crash);
        DiskGame b(dir.path());
        EXPECT_TRUE(b.game->ui.startNotes.empty()) << before << ": " << b.game->ui.startNotes.front();
        EXPECT_EQ(b.game->history.samples().size(), before ? 3u : 5u);
    }
}

// Every backup keeps the journal of its game; a damaged save restored from a backup continues with
// that game's messages and history. Journals of games no longer kept go.
TEST(JournalFile, BackupsKeepTheirJournalAndARestoreFindsIt) {
    QTemporaryDir dir;
    BackedUpFileStore saves(dir.path());
    {
        DiskGame a(dir.path(), &saves);
        startNewGame(*a.game);
        if (!a.game->click("BOX_OK", -1)) resumeFromScreen(*a.game);
        for (int k = 0; k < 3; ++k) dayTick(*a.game);
        ASSERT_TRUE(saveWhilePlaying(*a.game).written());
    }
    continueAndSave(dir, saves, 2);
    ASSERT_EQ(saves.backups().size(), 1);
    std::ofstream(filePath(dir, kSave), std::ios::binary) << "kaputt";
    ASSERT_TRUE(restoreDamagedSave(dir.path()).contains(QStringLiteral("letzte gute Sicherung")));
    {
        DiskGame b(dir.path());
        EXPECT_TRUE(b.game->ui.startNotes.empty()) << b.game->ui.startNotes.front();
        EXPECT_EQ(b.game->history.samples().size(), 3u);
    }
    for (int k = 0; k < 7; ++k) continueAndSave(dir, saves, 1);
    const QStringList backups = saves.backups();
    ASSERT_EQ(backups.size(), 5);
    QStringList expected{QString::fromStdString(sideOf(dir))};
    QtFileStore files(dir.path());
    for (const QString& b : backups) {
        const auto lines = files.readLines(("backups/" + QFileInfo(b).fileName()).toStdString(), 1 << 20);
        expected << QString::fromStdString(journalFileName(kSave, saveIdentity(lines.value())));
    }
    expected.sort();
    expected.removeDuplicates();
    QStringList present = journalsIn(dir);
    for (const QString& name : expected) EXPECT_TRUE(present.contains(name)) << name.toStdString();
    EXPECT_LE(present.size(), expected.size() + 1) << "at most the one of the backup just rotated out";
    QtFileStore sideFiles(dir.path());
    QtJournalStore(sideFiles).prune(kSave);
    EXPECT_EQ(journalsIn(dir), expected);
}

// A journal that cannot be written does not stop the save, and the player is told: neither
// "Spiel gespeichert" alone after Ctrl+S nor nothing after "Spielende".
TEST(JournalFile, AJournalThatCannotBeWrittenIsTold) {
    QTemporaryDir dir;
    playAndSave(dir, 3);
    const std::string before = identityOf(dir);
    FileSyscalls full;
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    QtFileStore saves(dir.path());
    DiskGame a(dir.path(), &saves);
    QtFileStore sideFiles(dir.path(), full);
    QtJournalStore side(sideFiles);
    a.game->io.journalStore = &side;
    Game& g = *a.game;
    continueGame(g);
    dayTick(g);
    const SaveOutcome out = saveWhilePlaying(g);
    EXPECT_TRUE(out.written());
    EXPECT_EQ(out.message(),
              "Spiel gespeichert. Nachrichten und Verlauf wurden nicht gespeichert (Auf dem Datenträger ist kein "
              "Platz mehr frei).");
    EXPECT_NE(identityOf(dir), before);
    dayTick(g);
    ASSERT_TRUE(saveGame(g));
    EXPECT_EQ(g.saving.notice,
              "Nachrichten und Verlauf wurden nicht gespeichert (Auf dem Datenträger ist kein Platz "
              "mehr frei).");
    DiskGame b(dir.path());
    ASSERT_EQ(b.game->ui.startNotes.size(), 1u);
    EXPECT_NE(b.game->ui.startNotes[0].find("fehlt"), std::string::npos) << b.game->ui.startNotes[0];
}

// The save folder removed while the game runs: the next save makes it again, with the save and its
// journal, and says that what lay there is gone.
TEST(JournalFile, ASaveFolderRemovedWhilePlayingIsMadeAgain) {
    QTemporaryDir parent;
    const QString home = QDir(parent.path()).filePath("home");
    BackedUpFileStore saves(home);
    DiskGame a(home, &saves);
    Game& g = *a.game;
    startNewGame(g);
    if (!g.click("BOX_OK", -1)) resumeFromScreen(g);
    dayTick(g);
    ASSERT_TRUE(saveWhilePlaying(g).written());
    ASSERT_TRUE(QDir(home).removeRecursively());
    dayTick(g);
    const SaveOutcome out = saveWhilePlaying(g);
    EXPECT_TRUE(out.written());
    EXPECT_EQ(out.message().rfind("Spiel gespeichert. Der Spielordner", 0), 0u) << out.message();
    EXPECT_NE(out.message().find("neu angelegt; was vorher darin lag, ist dort nicht mehr"), std::string::npos);
    DiskGame b(home);
    EXPECT_TRUE(b.game->ui.startNotes.empty()) << b.game->ui.startNotes.front();
    EXPECT_EQ(b.game->history.samples().size(), 2u);
}

// The one file of earlier versions is still read, and moves to its save's name at the next save.
TEST(JournalFile, AnEarlierVersionsFileIsReadAndMoved) {
    QTemporaryDir dir;
    playAndSave(dir, 3);
    ASSERT_TRUE(QFile::rename(QString::fromStdString(filePath(dir, sideOf(dir))),
                              QString::fromStdString(filePath(dir, kLegacy))));
    {
        DiskGame b(dir.path());
        EXPECT_TRUE(b.game->ui.startNotes.empty()) << b.game->ui.startNotes.front();
        EXPECT_EQ(b.game->history.samples().size(), 3u);
        continueGame(*b.game);
        dayTick(*b.game);
        BackedUpFileStore saves(dir.path());
        b.game->io.files = &saves;
        ASSERT_TRUE(saveWhilePlaying(*b.game).written());
    }
    EXPECT_FALSE(exists(dir, kLegacy));
    EXPECT_EQ(journalsIn(dir).size(), 2) << "the backup's own, and the new save's";
    DiskGame c(dir.path());
    EXPECT_TRUE(c.game->ui.startNotes.empty());
    EXPECT_EQ(c.game->history.samples().size(), 4u);
}

}  // namespace

namespace {

TEST(JournalFile, KeepsTheTrustLedgerAndRebuildsItForAnOlderFile) {
    Journal j;
    for (int day = 0; day < 6000; ++day) j.addTrust(day, -0.5, "Streik, lang");  // more than the journal keeps
    j.addTrust(400, 3, "Medi-Packs");
    History h;
    Journal back;
    ASSERT_TRUE(journalFromJson(journalToJson(j, h, "id"), "id", back, h, nullptr));
    EXPECT_EQ(back.ledger.years(), j.ledger.years());
    EXPECT_DOUBLE_EQ(back.ledger.year(1).front().second, -0.5 * 365);

    // A file written before the ledger: the sums of the entries it still holds.
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(journalToJson(j, h, "id"))).object();
    ASSERT_TRUE(root.contains("ledger"));
    root.remove("ledger");
    ASSERT_TRUE(journalFromJson(QJsonDocument(root).toJson().toStdString(), "id", back, h, nullptr));
    EXPECT_DOUBLE_EQ(back.ledger.year(2).front().second, 3);
    EXPECT_TRUE(back.ledger.year(1).empty());  // its days fell out of the journal
    EXPECT_DOUBLE_EQ(back.ledger.year(17).front().second, -0.5 * 160);

    root["ledger"] = QJsonArray{QJsonArray{1, "Streik"}};
    EXPECT_FALSE(journalFromJson(QJsonDocument(root).toJson().toStdString(), "id", back, h, nullptr));
}

}  // namespace
