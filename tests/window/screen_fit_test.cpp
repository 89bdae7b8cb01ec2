/*
 * Checks that the window fits the game's fixed-size picture into any window size: the picture is
 * scaled evenly and centred below the menu bar. Mouse positions must map back to the game pixel
 * aimed at, and the bars beside the picture must take no clicks. Whole factors must give square
 * pixel blocks, repaints of pieces must match the whole frame, and a change must repaint every
 * device pixel it reaches. Further tests cover F11/Esc full screen, the window's placement and
 * scale mode kept through a settings file, and the speed keys. The helpers send Qt events straight
 * to a GameWindow, and shownAt predicts where a game position lands on screen.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>

#include "platform/game_window.h"
#include "platform/overlay_painter.h"
#include "platform/scaled_picture.h"
#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {

// The game's own picture size; every expected scale and offset below is a ratio of the window to
// this size.
const QSize kModel(1354, 740);

void mouseAt(GameWindow& w, QPointF pos, QEvent::Type type) {
    // A move carries no button, while presses and releases carry the left button as both the cause
    // and the held state.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w.mapToGlobal(pos), button, button, Qt::NoModifier);
    QGuiApplication::sendEvent(&w, &e);
}

void key(GameWindow& w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QGuiApplication::sendEvent(&w, &e);
}

// Where a game position appears in a window of this size: scaled to fit, centred.
QPointF shownAt(QSize window, QPointF game) {
    // The smaller ratio wins so that the whole picture fits. For example, at 1000x600:
    // 1000/1354≈0.739 and 600/740≈0.811, so s≈0.739, the x offset is 0 and the y offset is
    // (600−546.5)/2≈26.7.
    const double s = std::min(window.width() / double(kModel.width()), window.height() / double(kModel.height()));
    const QPointF offset((window.width() - kModel.width() * s) / 2, (window.height() - kModel.height() * s) / 2);
    return offset + game * s;
}

QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

struct RunningGame {
    TestGame t;
    RunningGame() {
        programStart(t.g());
        startNewGame(t.g());
        t.g().ui.get("Screen").visible = false;  // the handbook page closed
    }
    WindowModel& ui() { return t.g().ui; }
};

}  // namespace

TEST(ScreenFit, ClicksAndTheMouseLandOnTheGamePixelAimedAt) {
    // Sizes at factors 1, 1.5 and 2, plus one smaller than the game, which shrinks the picture.
    for (const QSize size : {QSize(1354, 740), QSize(2031, 1110), QSize(2708, 1480), QSize(1000, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        TestGame t;
        programStart(t.g());
        GameWindow w(t.g());
        // The picture gets `size`; the menu bar lies above it.
        const QPointF below(0, w.menuHeight());
        // The menu height is added so that the picture area is exactly `size`.
        w.resize(size + QSize(0, w.menuHeight()));
        const QRect button = windowRect(t.g().ui, t.g().ui.get("Weiterspielen"));
        const bool shrunk = size.width() < kModel.width();

        // Every game pixel has its own screen pixels only when the picture is not shrunk.
        const QPoint centre = button.center();
        // Aiming at the pixel's centre (+0.5) keeps the window's inverse mapping from rounding
        // into a neighbour. At 1.5x, game pixel 100 covers screen 150 to 151.5.
        mouseAt(w, below + shownAt(size, QPointF(centre) + QPointF(0.5, 0.5)), QEvent::MouseMove);
        // When shrunk, several game pixels share one screen pixel, so an error of one is allowed.
        EXPECT_NEAR(w.mouseX(), centre.x(), shrunk ? 1 : 0);
        EXPECT_NEAR(w.mouseY(), centre.y(), shrunk ? 1 : 0);
        if (!shrunk) {
            // The last corner lies one pixel outside the button, so both edges of the mapping are
            // checked exactly.
            for (const QPoint corner : {button.topLeft(), button.bottomRight(), button.topLeft() - QPoint(1, 1)}) {
                mouseAt(w, below + shownAt(size, QPointF(corner) + QPointF(0.5, 0.5)), QEvent::MouseMove);
                EXPECT_EQ(QPoint(w.mouseX(), w.mouseY()), corner);
            }
        }

        mouseAt(w, below + shownAt(size, QPointF(button.center())), QEvent::MouseButtonPress);
        // The Logo hides only when the press started a new game.
        EXPECT_FALSE(t.g().ui.get("Logo").visible) << "the click reached the new-game button";
    }
}

TEST(ScreenFit, TheBarsBesideThePictureTakeNoClicks) {
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    const QPointF below(0, w.menuHeight());
    w.resize(3000, 740 + w.menuHeight());  // bars of 823 pixels left and right
    const QRect button = windowRect(t.g().ui, t.g().ui.get("Weiterspielen"));
    mouseAt(w, below + QPointF(button.center()), QEvent::MouseButtonPress);  // where the button is unscaled
    // With a scale of 1, the button is shown 823 pixels to the right, so a press at its unscaled
    // place misses it.
    EXPECT_TRUE(t.g().ui.get("Logo").visible);
    mouseAt(w, below + QPointF(button.center()) + QPointF(823, 0), QEvent::MouseButtonPress);
    EXPECT_FALSE(t.g().ui.get("Logo").visible) << "the game has started";
}

TEST(ScreenFit, AWholeFactorShowsEveryGamePixelAsASquareBlock) {
    RunningGame game;
    const QImage one = renderWindow(game.ui());
    // The window adds its overlay (here the pause marker: the day stands behind the closed page).
    QImage withOverlay = one.copy();
    {
        QPainter p(&withOverlay);
        // The window paints its overlay over the game picture, so the expected frame needs it too.
        GlanceOverlay().paint(p, game.t.g(), 0);
    }
    GameWindow w(game.t.g());
    w.resize(2 * kModel + QSize(0, w.menuHeight()));
    // Both sides are converted to RGB32 so that only pixels are compared. Nearest-neighbour
    // doubling is the reference, so each game pixel must appear as a 2x2 block.
    EXPECT_TRUE(rgb(w.grab(QRect(QPoint(0, w.menuHeight()), 2 * kModel)).toImage()) ==
                rgb(withOverlay).scaled(2 * kModel, Qt::IgnoreAspectRatio, Qt::FastTransformation))
        << "the window at twice the size";
    // High-DPI screens: logical size of the game, device pixels at the ratio.
    for (const int ratio : {2, 3}) {
        SCOPED_TRACE(ratio);
        // The logical size stays kModel while the image has ratio times as many device pixels.
        // Even smooth scaling must equal plain pixel repetition at these whole ratios.
        const QImage shown = rgb(renderScaled(game.ui(), kModel, ratio, ScaleMode::Smooth));
        EXPECT_TRUE(shown == one.scaled(ratio * kModel, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

TEST(ScreenFit, PartsDrawnAloneMatchTheWholeFrame) {
    RunningGame game;
    ScaledPicture picture(kModel);
    // The kept picture is filled whole once, so each draw below only scales from it.
    picture.repaint(game.ui(), QRegion(QRect(QPoint(0, 0), kModel)));
    struct Case {
        QSize widget;
        qreal dpr;
    };
    for (const Case c : {Case{{2708, 1480}, 1}, Case{{2031, 1110}, 1}, Case{{1000, 600}, 1}, Case{kModel, 1.25},
                         Case{{1500, 1000}, 1.5}}) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2 at %3").arg(c.widget.width()).arg(c.widget.height()).arg(c.dpr).toStdString());
        // Gives the picture's place and scale for this widget size and device pixel ratio.
        const PictureFit fit(kModel, c.widget, c.dpr, ScaleMode::Smooth);
        auto draw = [&](const QRegion& area) {
            QImage out(fit.deviceSize(), QImage::Format_RGB32);
            out.setDevicePixelRatio(c.dpr);
            // Magenta shows any pixel that a draw of the area left unpainted.
            out.fill(Qt::magenta);
            QPainter p(&out);
            picture.draw(p, fit, area);
            return out;
        };
        const QImage whole = draw(QRegion(QRect(QPoint(0, 0), c.widget)));
        // Two pieces side by side and one over the border of the picture, as a repaint asks for.
        const QRegion area = QRegion(100, 100, 53, 41) + QRegion(153, 100, 60, 41) + QRegion(0, 300, 40, 20);
        const QImage parts = draw(area);
        for (const QRect& r : area) {
            // Only device pixels wholly inside the logical rectangle are compared, so the start is
            // rounded up and the size down. At 1.25, x 153 with width 60 gives device x 192 with
            // width 75.
            const QRect device(std::ceil(r.x() * c.dpr), std::ceil(r.y() * c.dpr), std::floor(r.width() * c.dpr),
                               std::floor(r.height() * c.dpr));
            EXPECT_TRUE(parts.copy(device) == whole.copy(device))
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
    }
}

TEST(ScreenFit, AChangeRepaintsAllTheScreenPixelsItShowsIn) {
    for (const auto& [widget, dpr] : {std::pair{QSize(2031, 1110), 1.0}, std::pair{QSize(1000, 600), 1.0},
                                      std::pair{kModel, 1.25}, std::pair{QSize(2000, 1300), 1.5}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(widget.width()).arg(widget.height()).arg(dpr).toStdString());
        RunningGame game;
        const QImage before = renderScaled(game.ui(), widget, dpr, ScaleMode::Smooth);
        Control& tile = *game.ui().kavrek[3];
        // The filled box spans 20..29 by 20..25 inclusive, i.e. 10x6 pixels, matching the
        // rectangle mapped at 165.
        tile.canvas->box(20, 20, 29, 25, Rgb{0, 255, 0}, true);
        const QImage after = renderScaled(game.ui(), widget, dpr, ScaleMode::Smooth);
        QRect changed;
        // The bounding box of every device pixel that differs between the two renders.
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        ASSERT_FALSE(changed.isEmpty());
        const QRect repainted =
            PictureFit(kModel, widget, dpr, ScaleMode::Smooth).toWidget(QRect(tile.left + 20, tile.top + 20, 10, 6));
        // Logical widget coordinates are turned into device pixels, with the start rounded down
        // and the size rounded up.
        const QRect repaintedDevice(std::floor(repainted.x() * dpr), std::floor(repainted.y() * dpr),
                                    std::ceil(repainted.width() * dpr), std::ceil(repainted.height() * dpr));
        EXPECT_TRUE(repaintedDevice.contains(changed))
            << "changed " << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
    }
}

TEST(ScreenFit, F11TogglesFullScreenAndEscLeavesItBeforeItReachesAMessage) {
    TestGame t;
    programStart(t.g());
    startNewGame(t.g());
    ASSERT_TRUE(t.g().ui.get("Screen").visible) << "the handbook page is open";
    GameWindow w(t.g());
    w.show();
    const int menu = w.menuHeight();
    // Outside full screen the menu bar takes room above the picture.
    EXPECT_GT(menu, 0);
    key(w, Qt::Key_F11);
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_EQ(w.menuHeight(), 0) << "full screen is the picture alone";
    // While in full screen, Esc is used up by leaving it and does not reach the open page.
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_TRUE(t.g().ui.get("Screen").visible) << "the first Esc only leaves full screen";
    EXPECT_EQ(w.menuHeight(), menu);
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(t.g().ui.get("Screen").visible) << "the next one closes the page";
    EXPECT_FALSE(w.isFullScreen());

    // F11 must bring back the state from before full screen, here maximized rather than normal.
    w.showMaximized();
    key(w, Qt::Key_F11);
    EXPECT_TRUE(w.isFullScreen());
    key(w, Qt::Key_F11);
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_TRUE(w.isMaximized()) << "back as it was before full screen";
}

TEST(ScreenFit, SizePlaceFullScreenAndModeAreKeptWhileTheyFitAScreen) {
    QTemporaryDir dir;
    // A temporary directory keeps the test's settings apart from the real ones.
    SettingsFile settings(dir.filePath("kavrek31.ini"));
    TestGame t;
    programStart(t.g());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        GameWindow first(t.g());
        first.showPlaced(settings);
        EXPECT_TRUE(available.contains(first.frameGeometry())) << "the first start fits the screen";
        // On a first start the window is maximized only when the screen's free area is smaller
        // than the game picture.
        EXPECT_EQ(first.isMaximized(), available.width() < kModel.width() || available.height() < kModel.height());

        first.showNormal();
        first.setGeometry(30, 60, 700, 400);
        first.setScaleMode(ScaleMode::WholeFactor);
        // Stores the normal geometry and the scale mode for the next showPlaced.
        first.rememberPlacement(settings);
    }
    {
        GameWindow again(t.g());
        again.showPlaced(settings);
        EXPECT_EQ(again.geometry(), QRect(30, 60, 700, 400));
        EXPECT_EQ(again.scaleMode(), ScaleMode::WholeFactor);
        EXPECT_FALSE(again.isMaximized());
        again.setFullScreen(true);
        // Full screen is stored alongside the geometry kept from the window before it.
        again.rememberPlacement(settings);
    }
    {
        GameWindow full(t.g());
        full.showPlaced(settings);
        EXPECT_TRUE(full.isFullScreen());
        full.setFullScreen(false);
        EXPECT_EQ(full.geometry(), QRect(30, 60, 700, 400)) << "leaving full screen, the kept size returns";
    }
    // A screen that is gone: the kept place no longer fits, the window opens as on a first start.
    settings.setValue("window/geometry", QRect(available.right() + 100, 60, 700, 400));
    settings.setValue("window/fullScreen", false);
    GameWindow moved(t.g());
    moved.showPlaced(settings);
    EXPECT_TRUE(available.contains(moved.frameGeometry()));
}

TEST(GameSpeedKeys, PlusAndMinusStepThroughTheSpeedsAndTheSchedulerFollows) {
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    w.show();
    const struct {
        int key, speed;
    } steps[] = {{Qt::Key_Plus, 2},  {Qt::Key_Plus, 4},  {Qt::Key_Plus, 4},
                 {Qt::Key_Minus, 2}, {Qt::Key_Minus, 1}, {Qt::Key_Minus, 1}};
    for (const auto& s : steps) {
        key(w, s.key);
        EXPECT_EQ(w.speed(), s.speed);
        // Each key step must also reach the game's scheduler.
        EXPECT_EQ(t.g().scheduler.timeScale(), s.speed);
    }
    w.setSpeed(3);  // not a speed of the game
    // An unsupported speed falls back to 1.
    EXPECT_EQ(w.speed(), 1);
}
