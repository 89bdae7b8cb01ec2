#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "game/save_file.h"
#include "platform/game_window.h"
#include "support/test_game.h"

namespace {

// A left click at a game position, below the menu bar, as the player gives it.
void clickAt(GameWindow& w, QPoint game) {
    const QPoint p = game + QPoint(0, w.menuHeight());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

}  // namespace

// The game asks to end ("EndeUndAus", "Spielende"); the window closes, which ends the program.
TEST(StartWindow, EndingTheProgramClosesTheWindow) {
    TestGame t;
    programStart(t.g());
    t.g().ui.get("EndeUndAus").visible = true;  // as a finished game shows it
    GameWindow w(t.g());
    w.show();
    ASSERT_TRUE(w.isVisible());
    clickAt(w, QPoint(370 + 256 + 10, 144 + 176 + 10));
    EXPECT_TRUE(t.g().quitRequested);
    EXPECT_FALSE(w.isVisible());
}

TEST(StartWindow, NewGameButtonStartsTheGameAndTheWindowStaysOpen) {
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    w.show();
    clickAt(w, QPoint(370 + 260 + 10, 144 + 176 + 10));  // alone in the middle: no saved game
    EXPECT_EQ(t.s().startMode, "NEWGAME");
    EXPECT_FALSE(t.g().ui.get("Logo").visible);
    EXPECT_TRUE(w.isVisible());
}

// Work put off until the first frame (the window icon) waits for it, and runs once.
TEST(StartWindow, WorkAfterTheFirstFrameWaitsForIt) {
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    int runs = 0;
    w.afterFirstFrame([&runs] { ++runs; });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "nothing painted yet";
    w.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    w.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}
