#include "platform/journal_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "game/save_file.h"
#include "game/save_keeping.h"
#include "platform/background_saver.h"
#include "presentation/message_screen.h"
#include "rules/day_tick.h"
#include "rules/screen_close.h"
#include "rules/trust.h"
#include "support/test_game.h"

namespace {

const std::string kSave = "KAVREK_31.DAT";
const std::string kSide = "KAVREK_31.journal.json";

// A game whose files are real ones in a fresh folder, with its journal kept beside the save.
struct DiskGame {
    explicit DiskGame(const QString& dir) : files(dir), store(files) {
        t.random.setClockSeeding(false);
        t.visual.setClockSeeding(false);
        game =
            std::make_unique<Game>(Io{&t.random, &t.visual, &t.clock, &t.mouse, &t.sound, &files, &t.events, &store});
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
    ASSERT_TRUE(exists(dir, kSide));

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
        QFile::remove(QString::fromStdString(filePath(dir, kSide)));
        if (c.bytes) {
            // The cases that get past the header belong to this save.
            std::string bytes = c.bytes;
            if (auto at = bytes.find("@ID@"); at != std::string::npos) bytes.replace(at, 4, identityOf(dir));
            std::ofstream(filePath(dir, kSide), std::ios::binary) << bytes;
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
    QFile::remove(QString::fromStdString(filePath(mine, kSide)));
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(filePath(other, kSide)), QString::fromStdString(filePath(mine, kSide))));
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
// written there, after the save, and read back on continue as the save's own.
TEST(JournalFile, TheAutosaveWritesItOnTheWriterThread) {
    QTemporaryDir dir;
    QtFileStore saveFiles(dir.path());
    BackgroundSaver saver(saveFiles);
    QtFileStore sideFiles(dir.path());
    QtJournalStore store(sideFiles);
    TestGame t;
    Game g(Io{&t.random, &t.visual, &t.clock, &t.mouse, &t.sound, &saver, &t.events, &store});
    QObject context;
    g.saving.writeInBackground = [&](std::vector<std::string> lines, bool automatic, std::function<void()> then) {
        EXPECT_TRUE(automatic);
        saver.writeLater(
            g.s.saveFileName, std::move(lines), &context, [](bool, const std::string&) {}, std::move(then));
    };
    programStart(g);
    startNewGame(g);
    if (!g.click("BOX_OK", -1)) resumeFromScreen(g);
    g.saving.autosaveDays = 2;
    for (int k = 0; k < 2; ++k) g.fireTimer(TimerId::TimerCount);
    const std::size_t entries = g.journal.entries().size();
    g.fireTimer(TimerId::TimerCount);  // a day after the save: not in its journal
    saver.finish();
    ASSERT_TRUE(exists(dir, kSide));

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
    EXPECT_FALSE(exists(dir, kSide));
    EXPECT_EQ(g.journal.entries().back().kind, EntryKind::Ending) << "the window can still show it";

    // No game to continue: no side file is looked for, and nothing is said.
    DiskGame c(dir.path());
    EXPECT_TRUE(c.game->ui.startNotes.empty());
    EXPECT_TRUE(c.game->journal.entries().empty());
}

}  // namespace
