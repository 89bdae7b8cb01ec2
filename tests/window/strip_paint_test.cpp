// The window repaints in strips: a picture painted strip by strip is the picture painted whole.
#include <gtest/gtest.h>

#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/scaled_picture.h"
#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {
// A game with the real pictures and text, on its start screen.
struct PaintedGame {
    TestGame t;
    QtPictureStore pictures{KAVREK_PICTURES_DIR};
    QtTextPainter text;
    WindowModel& ui = t.g().ui;
    PaintedGame() {
        ui.setPictureStore(&pictures);
        ui.setTextPainter(&text);
        programStart(t.g());
    }
};
}  // namespace

TEST(StripPaint, StripsMakeTheWholePicture) {
    PaintedGame painted;
    TestGame& t = painted.t;
    WindowModel& ui = painted.ui;
    startNewGame(t.g());
    for (int i = 0; i < 20; ++i) {
        t.s().slotType[i] = 1 + i % 12;
        t.s().slotState[i] = SlotState::Aktiv;
    }
    ui.get("Screen").visible = false;
    const QSize model(ui.windowWidth, ui.windowHeight);
    ScaledPicture kept(model);
    kept.repaint(ui, QRegion(QRect(QPoint(0, 0), model)));
    t.g().advanceTime(1500);  // tiles, gauges, the news line and its text move on

    // Bands of uneven height, each cut in two at another place, leave a one-pixel gap that a
    // second repaint fills: together they cover the window once.
    QRegion strips;
    for (int y = 0, h = 3; y < model.height(); y += h, h = h % 29 + 4) {
        const int cut = 100 + (y * 37) % 1100;
        strips += QRegion(0, y, cut, h) + QRegion(cut + 1, y, model.width() - cut - 1, h);
    }
    const QRegion gaps = QRegion(QRect(QPoint(0, 0), model)) - strips;
    ASSERT_GT(strips.rectCount(), 40);
    ASSERT_GT(gaps.rectCount(), 20);
    kept.repaint(ui, strips);
    kept.repaint(ui, gaps);
    EXPECT_EQ(kept.image(), renderWindow(ui));
}

// At the game's own size the window paints straight into its surface and keeps no copy; what it
// shows is what the kept picture shows, bars and the menu's strip included.
TEST(StripPaint, PaintedStraightAsThroughTheKeptPicture) {
    PaintedGame painted;
    TestGame& t = painted.t;
    WindowModel& ui = painted.ui;
    startNewGame(t.g());
    t.g().advanceTime(800);
    const QSize model(ui.windowWidth, ui.windowHeight);
    struct Case {
        QSize widget;
        int top;
    };
    for (const Case c : {Case{model, 0}, Case{model + QSize(90, 70), 24}}) {
        SCOPED_TRACE(c.top);
        const PictureFit fit(model, c.widget, 1, ScaleMode::WholeFactor, c.top);
        ASSERT_EQ(fit.scale(), 1);
        const QRegion area =
            QRegion(0, 0, 300, 200) + QRegion(500, 260, 400, 90) + QRegion(c.widget.width() - 60, 0, 60, 40);
        auto paint = [&](ScaledPicture& picture, bool plain) {
            QImage out(c.widget, QImage::Format_RGB32);
            out.fill(Qt::magenta);
            QPainter p(&out);
            // A clip makes the surface one that is not painted straight into.
            if (!plain) p.setClipRect(QRect(QPoint(0, 0), c.widget));
            picture.show(p, ui, fit, area);
            p.end();
            return out;
        };
        ScaledPicture straight(model), kept(model);
        const QImage a = paint(straight, true);
        EXPECT_TRUE(straight.image().isNull()) << "no copy kept at the game's own size";
        const QImage b = paint(kept, false);
        EXPECT_FALSE(kept.image().isNull());
        EXPECT_EQ(a, b);
        // The picture itself is the game's.
        const QRect inside =
            QRect(QPoint(0, 0), model).intersected(QRect(0, 0, 300, 200).translated(-fit.deviceRect().topLeft()));
        EXPECT_EQ(a.copy(inside.translated(fit.deviceRect().topLeft())), renderWindow(ui).copy(inside));
    }
}

// Small pieces skip what lies wholly under an opaque control (the start screen's veil, a message,
// a tile); painted whole, nothing is skipped. Both must show the same, on every screen.
TEST(StripPaint, PiecesUnderCoversShowWhatTheWholeShows) {
    PaintedGame painted;
    TestGame& t = painted.t;
    WindowModel& ui = painted.ui;
    const QSize model(ui.windowWidth, ui.windowHeight);
    QRegion grid;
    for (int y = 0; y < model.height(); y += 23)
        for (int x = 0; x < model.width(); x += 37) grid += QRect(x, y, 37, 23);
    const auto check = [&](const char* screen) {
        SCOPED_TRACE(screen);
        ScaledPicture pieces(model);
        pieces.repaint(ui, grid);  // made whole first, then every piece again on its own
        for (const QRect& r : grid) pieces.repaint(ui, QRegion(r));
        EXPECT_EQ(pieces.image(), renderWindow(ui));
    };
    check("start screen");
    startNewGame(t.g());
    for (int i = 0; i < 30; ++i) {
        t.s().slotType[i] = 1 + i % 12;
        t.s().slotState[i] = i % 3 ? SlotState::Aktiv : SlotState::Idle;
    }
    t.g().advanceTime(1200);
    ui.get("Screen").visible = true;
    check("a message over the facility");
    ui.get("Screen").visible = false;
    check("the facility");
}
