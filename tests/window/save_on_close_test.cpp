#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <atomic>
#include <chrono>
#include <thread>

#include "game/save_file.h"
#include "platform/background_saver.h"
#include "platform/game_window.h"
#include "presentation/message_screen.h"
#include "rules/screen_close.h"
#include "support/test_game.h"

namespace {

const char* const kFile = "KAVREK_31.DAT";

void startRunning(TestGame& t) {
    programStart(t.g());
    startNewGame(t.g());
    resumeFromScreen(t.g());
}

// Records what the window would ask after a failed save and gives a fixed answer.
struct Question {
    bool quit = false;
    std::vector<QString> asked;
    GameWindow::CloseQuestion fn() {
        return [this](const QString& why) {
            asked.push_back(why);
            return quit;
        };
    }
};

}  // namespace

TEST(SaveOnClose, ClosingARunningGameSavesItAndQuits) {
    TestGame t;
    startRunning(t);
    t.g().fireTimer(TimerId::TimerCount);
    t.s().researchRate = 0.0125;
    GameWindow w(t.g());
    Question q;
    w.setCloseQuestion(q.fn());
    w.show();
    EXPECT_TRUE(w.close());
    ASSERT_EQ(t.files.files[kFile].size(), 360u);
    EXPECT_EQ(t.files.files[kFile][10], " 1");
    EXPECT_EQ(t.s().researchRate, 0.012);  // the save of "Spielende"
    EXPECT_TRUE(q.asked.empty());
}

TEST(SaveOnClose, NothingIsSavedAfterAGameOverOrOnTheStartScreen) {
    for (bool started : {false, true}) {
        TestGame t;
        if (started)
            startRunning(t);
        else
            programStart(t.g());
        t.s().gameOver = started;
        t.files.files[kFile] = {kSaveMarker};
        GameWindow w(t.g());
        w.show();
        EXPECT_TRUE(w.close());
        EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{kSaveMarker});
    }
}

// A failed save keeps the old file and asks: back to the game keeps the window and the game; quitting
// without saving closes it. A second signal while the player is asked quits as well.
TEST(SaveOnClose, FailedSaveAsksAndKeepsTheOldFile) {
    TestGame t;
    startRunning(t);
    t.files.files[kFile] = {"old game"};
    t.files.failWrites = true;
    GameWindow w(t.g());
    Question q;
    w.setCloseQuestion(q.fn());
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(q.asked.size(), 1u);
    EXPECT_TRUE(q.asked[0].contains(QStringLiteral("disk full")));
    EXPECT_TRUE(t.g().ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"old game"});

    w.setCloseQuestion([&w](const QString&) {
        w.requestClose();  // SIGTERM again while the dialog is up
        return false;
    });
    EXPECT_TRUE(w.close());
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"old game"});

    // A signal whose close was turned down (nobody answered) quits when it comes again.
    TestGame t3;
    startRunning(t3);
    t3.files.failWrites = true;
    GameWindow w3(t3.g());
    q.quit = false;
    q.asked.clear();
    w3.setCloseQuestion(q.fn());
    w3.show();
    w3.requestClose();
    EXPECT_TRUE(w3.isVisible());
    w3.requestClose();
    EXPECT_FALSE(w3.isVisible());
    EXPECT_EQ(q.asked.size(), 1u);

    TestGame t2;
    startRunning(t2);
    t2.files.failWrites = true;
    GameWindow w2(t2.g());
    q.quit = true;
    w2.setCloseQuestion(q.fn());
    w2.show();
    EXPECT_TRUE(w2.close());
    EXPECT_EQ(t2.files.files.count(kFile), 0u);
}

// "Spielende" has saved already: closing does not save again (after it, the game may even be over).
TEST(SaveOnClose, SpielendeIsNotSavedTwice) {
    TestGame t;
    startRunning(t);
    saveAndQuit(t.g());
    ASSERT_TRUE(t.g().quitRequested);
    t.files.files[kFile] = {"written by Spielende"};
    GameWindow w(t.g());
    w.show();
    EXPECT_TRUE(w.close());
    w.saveBeforeQuit();
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"written by Spielende"});
}

// Ctrl+S saves, the game runs on with its own research rate, and a line over the window says so
// for two seconds.
TEST(SaveOnClose, CtrlSSavesShowsANoticeAndTheGameGoesOn) {
    TestGame t;
    startRunning(t);
    t.s().researchRate = 0.0125;
    GameWindow w(t.g());
    w.show();
    const QImage before = w.grab().toImage();
    const std::string news = t.s().newsText;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(&w, &key);
    EXPECT_EQ(t.files.files[kFile].size(), 360u);
    EXPECT_EQ(t.s().researchRate, 0.0125);
    EXPECT_TRUE(t.g().ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(w.notice(), QStringLiteral("Spiel gespeichert"));
    EXPECT_NE(w.grab().toImage(), before);  // painted over the window
    EXPECT_EQ(t.s().newsText, news);        // not through the ticker, whose length the rules read

    w.showNotice({}, 0);
    EXPECT_EQ(w.grab().toImage(), before);
}

namespace {

// A disk that takes its time, as one that flushes does; held shut, it writes nothing until opened.
struct SlowFiles : FakeFiles {
    std::atomic<bool> open{true};
    bool writeLines(const std::string& n, const std::vector<std::string>& l, std::string* e) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FakeFiles::writeLines(n, l, e);
    }
};

bool waitFor(const std::function<bool()>& done) {
    for (int k = 0; k < 400 && !done(); ++k) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace

// With the writer thread, Ctrl+S returns at once; the notice comes when the file is written.
TEST(SaveOnClose, CtrlSWritesOnTheWriterThread) {
    TestGame t;
    SlowFiles slow;
    BackgroundSaver saver(slow);
    t.g().io.files = &saver;
    startRunning(t);
    GameWindow w(t.g());
    w.useBackgroundSaver(&saver);
    w.show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    slow.open = false;
    QApplication::sendEvent(&w, &key);  // returns while the disk is still shut
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.notice().isEmpty());
    EXPECT_TRUE(t.g().ui.timer(TimerId::TimerCount).enabled);
    slow.open = true;
    ASSERT_TRUE(waitFor([&] { return !w.notice().isEmpty(); }));
    EXPECT_EQ(w.notice(), QStringLiteral("Spiel gespeichert"));
    EXPECT_EQ(slow.files[kFile].size(), 360u);

    // A failed autosave is shown; a good one is not.
    slow.failWrites = true;
    w.showNotice({}, 0);
    t.g().saving.autosaveDays = 1;
    t.g().fireTimer(TimerId::TimerCount);
    ASSERT_TRUE(waitFor([&] { return !w.notice().isEmpty(); }));
    EXPECT_TRUE(w.notice().startsWith(QStringLiteral("Automatisches Speichern fehlgeschlagen: disk full")));
    slow.failWrites = false;
    w.showNotice({}, 0);
    t.g().fireTimer(TimerId::TimerCount);
    saver.finish();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.notice().isEmpty());
    EXPECT_EQ(slow.files[kFile][10], " 2");
}

// What the game writes itself comes after the writer's work and is never overwritten by it: a save
// still waiting is dropped, one being written is waited for.
TEST(SaveOnClose, TheGamesOwnWritesComeLast) {
    SlowFiles slow;
    BackgroundSaver saver(slow);
    int reports = 0;
    QObject context;
    saver.writeLater("KAVREK_31.DAT", {"autosave 1"}, &context,
                     [&](bool, const std::string&, const std::string&) { ++reports; });
    saver.writeLater("KAVREK_31.DAT", {"autosave 2"}, &context,
                     [&](bool, const std::string&, const std::string&) { ++reports; });
    ASSERT_TRUE(saver.writeLines("KAVREK_31.DAT", {kSaveMarker}, nullptr));
    saver.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(slow.files["KAVREK_31.DAT"], std::vector<std::string>{kSaveMarker});
    EXPECT_LE(reports, 1);
}
