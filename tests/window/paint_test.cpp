/*
 * Checks that renderWindow draws what the window model holds. A tile's canvas colour and drawing
 * show at the tile's place and follow it when it moves or hides. A research button whose lamp
 * picture changes as a project starts is still painted with its caption. Pixels are compared as
 * RGB only, through at().
 */
#include <gtest/gtest.h>

#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {
// Drops the alpha byte, so a colour compares as 0xRRGGBB; Rgb{200, 10, 30} is 0xC80A1E.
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
    // Offsets 0 to 118 across and 0 to 70 down lie on the tile's colour; column 119 is already
    // past it.
    EXPECT_NE(at(img, tile.left + 119, tile.top + 35), 0xC80A1Eu);

    // Moved and drawn on: the window follows the model.
    tile.left += 9;
    // A green 4×4 box at the canvas origin, after the 9-pixel move, must show at left+2 while the
    // tile's far edge keeps its background.
    tile.canvas->box(0, 0, 4, 4, Rgb{0, 255, 0}, true);
    img = renderWindow(ui);
    EXPECT_EQ(at(img, tile.left + 2, tile.top + 2), 0x00FF00u);
    EXPECT_EQ(at(img, tile.left + 118, tile.top + 35), 0xC80A1Eu);

    // A hidden tile is not drawn, so its colour is gone from its place.
    tile.visible = false;
    img = renderWindow(ui);
    EXPECT_NE(at(img, tile.left + 60, tile.top + 35), 0xC80A1Eu);
}

// The day a project starts the button's lamp turns yellow; the new picture must not leave the
// button without its caption until the list is painted again.
TEST(WindowPaint, ResearchButtonKeepsItsCaptionWhenAProjectStarts) {
    TestGame t;
    QtPictureStore pictures(KAVREK_PICTURES_DIR);
    QtTextPainter text;
    Game& g = t.g();
    WindowModel& ui = g.ui;
    ui.setPictureStore(&pictures);
    ui.setTextPainter(&text);
    programStart(g);
    startNewGame(g);
    g.click("BOX_OK", -1);
    GameState& s = t.s();
    s.typeStatus[6] = "False";
    s.resources = 1000;
    s.slotType[20] = kLabor;
    s.slotState[20] = SlotState::Aktiv;
    s.labBuilt = s.labWorking = true;
    g.click("Research", -1);
    g.click("ProjektPlus", -1);
    g.click("BOX_RESEARCH", -1);

    const Control& button = ui.get("Research");
    ASSERT_TRUE(button.visible);
    ASSERT_EQ(button.caption, "Forschung (1)");
    // After the project starts, the button shows the lamp's disabled picture and the count in its
    // caption.
    ASSERT_EQ(button.pictureText(), "Raum(0):disabled");
    const Image* lamp = pictures.picture("Raum(0)", PicKind::Disabled);
    ASSERT_NE(lamp, nullptr);
    const QImage img = renderWindow(ui);
    int lettered = 0;
    for (int y = 0; y < button.height; ++y)
        for (int x = 0; x < button.width; ++x) {
            // Each button pixel is compared with the same pixel of the bare lamp picture, indexed
            // row by row with the lamp's width; more than 40 differing pixels count as a painted
            // caption.
            const std::uint32_t bare = lamp->pixels[static_cast<std::size_t>(y * lamp->width + x)] & 0xFFFFFF;
            lettered += at(img, button.left + x, button.top + y) != bare;
        }
    EXPECT_GT(lettered, 40) << "the button is painted without its caption";
}
