#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/game_window.h"
#include "presentation/message_screen.h"
#include "support/test_game.h"

namespace {

void clickAt(GameWindow& w, QPoint at) {
    QPointF pos(at + QPoint(0, w.menuHeight()));  // the picture at its own size below the menu bar
    QMouseEvent press(QEvent::MouseButtonPress, pos, w.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
}

QPoint middleOf(const Control& c) { return {c.left + c.width / 2, c.top + c.height / 2}; }

}  // namespace

TEST(WindowClick, TileAndListEntryClicksReachTheGame) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    startNewGame(g);
    GameWindow w(g);
    // The handbook page of the game start is closed with its Ok button, by mouse.
    clickAt(w, middleOf(g.ui.get("BOX_OK")) + QPoint(g.ui.get("Screen").left, g.ui.get("Screen").top));
    ASSERT_FALSE(g.ui.get("Screen").visible);
    for (int k = 1; k <= kLastType; ++k) g.ui.lbutton[k]->enabled = true;  // as from introduction day 17

    Control& tile = *g.ui.kavrek[3];
    clickAt(w, middleOf(tile));
    EXPECT_EQ(g.s.selectedSlot, 3);
    EXPECT_EQ(g.s.slotState[3], SlotState::Awake);
    EXPECT_EQ(g.ui.get("YellowFrame").left, tile.left - 2);
    // The selection frame now lies on the tile; the next click still reaches the tile.
    clickAt(w, middleOf(tile));
    EXPECT_EQ(g.s.slotState[3], SlotState::Empty);
    clickAt(w, middleOf(tile));
    ASSERT_EQ(g.s.slotState[3], SlotState::Awake);

    Control& kraftwerk = *g.ui.lbutton[1];
    ASSERT_TRUE(kraftwerk.visible);
    clickAt(w, middleOf(kraftwerk));
    EXPECT_EQ(g.s.hoverRoomType, 1);
    EXPECT_TRUE(g.ui.get("Screen").visible);
    EXPECT_EQ(g.s.pendingBuildType, 1);
    EXPECT_EQ(g.s.pendingBuildSlot, 3);
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled) << "the build screen pauses the game";
}
