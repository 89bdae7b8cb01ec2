#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>

#include "game/save_file.h"
#include "platform/game_window.h"
#include "platform/menu_bar.h"
#include "platform/window_painter.h"
#include "rules/trust.h"
#include "support/test_game.h"

namespace {

using A = PlayerAction;

void key(GameWindow& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QCoreApplication::sendEvent(&w, &e);
}

struct Entries {
    bool newGame, resume, save, pause, faster, slower;
};
void expectEntries(GameMenuBar& m, Entries want, const char* where) {
    m.refresh();
    EXPECT_EQ(m.action(A::NewGame)->isEnabled(), want.newGame) << where;
    EXPECT_EQ(m.action(A::Continue)->isEnabled(), want.resume) << where;
    EXPECT_EQ(m.action(A::Save)->isEnabled(), want.save) << where;
    EXPECT_EQ(m.action(A::Pause)->isEnabled(), want.pause) << where;
    EXPECT_EQ(m.action(A::Faster)->isEnabled(), want.faster) << where;
    EXPECT_EQ(m.action(A::Slower)->isEnabled(), want.slower) << where;
    for (A always : {A::Quit, A::FullScreen, A::Messages, A::History, A::Mute, A::Handbook})
        EXPECT_TRUE(m.action(always)->isEnabled()) << where;
}

// The menu greys out what the game does not allow at the moment, and its entries run the same
// handlers as the keys and the controls.
TEST(GameMenu, EntriesFollowTheGame) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    GameWindow w(g);
    w.show();
    GameMenuBar& m = *w.menu();
    expectEntries(m, {true, false, false, false, true, false}, "start screen");

    m.action(A::NewGame)->trigger();
    EXPECT_EQ(g.s.startMode, "NEWGAME");
    EXPECT_TRUE(g.ui.get("Screen").visible) << "the opening message";
    key(w, Qt::Key_Return);
    EXPECT_FALSE(g.ui.get("Screen").visible) << "Enter pressed its Ok";
    expectEntries(m, {false, false, true, true, true, false}, "in play");

    m.action(A::Pause)->trigger();
    m.refresh();
    EXPECT_TRUE(m.action(A::Pause)->isChecked());
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
    key(w, Qt::Key_Space);
    m.refresh();
    EXPECT_FALSE(m.action(A::Pause)->isChecked());
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);

    m.speedEntry(4)->trigger();
    EXPECT_EQ(w.speed(), 4);
    expectEntries(m, {false, false, true, true, false, true}, "in play at 4x");
    key(w, Qt::Key_Minus);
    EXPECT_EQ(w.speed(), 2);

    g.s.trust = 4;
    changeTrust(g, -1, "Test");
    ASSERT_TRUE(g.s.gameOver);
    m.speedEntry(4)->trigger();  // the window looks at the game again
    expectEntries(m, {true, false, false, false, false, true}, "after a game over");
    EXPECT_TRUE(w.notice().contains(QStringLiteral("Neues Spiel"))) << "the way on is told";
    key(w, Qt::Key_Space);  // the pause button is gone: nothing happens
    EXPECT_TRUE(g.s.gameOver);
    ASSERT_NE(w.againButton(), nullptr);
    EXPECT_TRUE(w.againButton()->isVisible()) << "a button beside Beenden leads on too";
    EXPECT_FALSE(w.againButton()->geometry().intersects(w.fit().toWidget(windowRect(g.ui, g.ui.get("EndeUndAus")))))
        << "it covers nothing of the game's own button";

    // Back to the start screen as at program start, in the same window; the button does what the
    // menu entry does.
    w.againButton()->click();
    EXPECT_FALSE(g.s.gameOver);
    EXPECT_FALSE(w.againButton()->isVisible());
    EXPECT_TRUE(g.ui.get("Weiterspielen").visible);
    EXPECT_FALSE(g.ui.get("EndeUndAus").visible);
    EXPECT_TRUE(g.journal.entries().empty());
    EXPECT_EQ(w.speed(), 4) << "the speed is the player's, not the game's";
    EXPECT_TRUE(w.notice().isEmpty());
    expectEntries(m, {true, false, false, false, false, true}, "start screen again");
    key(w, Qt::Key_N);
    EXPECT_EQ(g.s.startMode, "NEWGAME");
    EXPECT_TRUE(w.isVisible());

    key(w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(g.quitRequested) << "Ctrl+Q is Spielende: saved, then quit";
    EXPECT_FALSE(w.isVisible());
}

// A new game from the start screen replaces the saved one there: the window asks once per press,
// and only then; "Zurück" leaves the start screen as it was.
TEST(GameMenu, ANewGameOverASavedOneIsAskedFirst) {
    for (const bool saved : {true, false}) {
        TestGame t;
        Game& g = t.g();
        if (saved) {
            std::vector<std::string> lines(kSaveLineCount, " 1");
            lines[0] = kSaveHeader;
            t.files.files[g.s.saveFileName] = lines;
        }
        programStart(g);
        ASSERT_EQ(g.ui.get("StartTheGame").visible, saved);
        GameWindow w(g);
        int asked = 0;
        bool answer = false;
        w.setNewGameQuestion([&] {
            ++asked;
            return answer;
        });
        key(w, Qt::Key_N);
        EXPECT_EQ(asked, saved ? 1 : 0);
        EXPECT_EQ(g.saving.gameStarted, !saved) << "started only without a saved game";
        if (!saved) continue;
        EXPECT_TRUE(g.ui.get("StartTheGame").visible) << "the start screen as it was";
        answer = true;
        w.menu()->action(A::NewGame)->trigger();
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(g.saving.gameStarted);
        EXPECT_EQ(g.s.startMode, "NEWGAME");
    }
}

// The picture keeps its size below the menu bar; settings change at once and are kept.
TEST(GameMenu, SettingsAreAppliedAndKept) {
    QTemporaryDir dir;
    SettingsFile file(QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf")));
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    EXPECT_EQ(w.sizeHint(), QSize(1354, 740 + w.menuHeight()));
    PlayerSettings s;
    s.introduction = false;
    s.autosaveDays = 45;  // none of the menu's own
    s.volume = 70;
    w.useSettings(s, &file);
    EXPECT_FALSE(t.g().ui.get("KIBootSeq").checked) << "the start screen's box as the player prefers";
    EXPECT_EQ(t.g().saving.autosaveDays, 45);
    GameMenuBar& m = *w.menu();
    m.refresh();
    EXPECT_FALSE(m.introductionEntry()->isChecked());
    for (int d : {0, 10, 30, 60, 90}) EXPECT_FALSE(m.autosaveEntry(d)->isChecked()) << d;
    EXPECT_EQ(m.volumeSlider()->value(), 70);

    m.volumeSlider()->setValue(40);
    key(w, Qt::Key_M);
    m.autosaveEntry(0)->trigger();
    EXPECT_TRUE(m.autosaveEntry(0)->isChecked());
    m.introductionEntry()->trigger();
    m.scaleEntry(true)->trigger();
    EXPECT_EQ(w.notice(), QStringLiteral("Ton aus"));
    EXPECT_EQ(t.g().saving.autosaveDays, 0);
    EXPECT_EQ(w.scaleMode(), ScaleMode::WholeFactor);
    EXPECT_FALSE(t.g().ui.get("KIBootSeq").checked) << "the box on screen waits for the next start";
    const PlayerSettings kept = readPlayerSettings(SettingsFile(file.path()));  // as the next start reads it
    EXPECT_EQ(kept.volume, 40);
    EXPECT_TRUE(kept.muted);
    EXPECT_EQ(kept.autosaveDays, 0);
    EXPECT_EQ(kept.introduction, std::optional<bool>(true));
    EXPECT_EQ(kept.scaleMode, ScaleMode::WholeFactor);
    EXPECT_TRUE(aboutText().contains(QStringLiteral("Lizenz")));

    // F1 opens the handbook beside the game; asked again, the same page comes to the front.
    key(w, Qt::Key_F1);
    key(w, Qt::Key_F1);
    const auto pages = w.findChildren<QMessageBox*>(QStringLiteral("Handbuch"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[0]->isModal());
}

}  // namespace
