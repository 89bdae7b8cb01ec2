#include <gtest/gtest.h>

#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {
QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
}  // namespace

TEST(WindowPaint, TilesAppearWhereTheModelPutsThem) {
    TestGame t;
    programStart(t.g());
    startNewGame(t.g());
    WindowModel& ui = t.g().ui;
    ui.get("Screen").visible = false;  // the handbook page closed
    Control& tile = *ui.kavrek[3];
    tile.canvas->setBackground(nullptr, Rgb{200, 10, 30});
    QImage img = renderWindow(ui);
    EXPECT_EQ(at(img, tile.left + 60, tile.top + 35), 0xC80A1Eu);
    EXPECT_EQ(at(img, tile.left, tile.top), 0xC80A1Eu);
    EXPECT_EQ(at(img, tile.left + 118, tile.top + 70), 0xC80A1Eu);
    EXPECT_NE(at(img, tile.left + 119, tile.top + 35), 0xC80A1Eu);

    // Moved and drawn on: the window follows the model.
    tile.left += 9;
    tile.canvas->box(0, 0, 4, 4, Rgb{0, 255, 0}, true);
    img = renderWindow(ui);
    EXPECT_EQ(at(img, tile.left + 2, tile.top + 2), 0x00FF00u);
    EXPECT_EQ(at(img, tile.left + 118, tile.top + 35), 0xC80A1Eu);

    tile.visible = false;
    img = renderWindow(ui);
    EXPECT_NE(at(img, tile.left + 60, tile.top + 35), 0xC80A1Eu);
}
