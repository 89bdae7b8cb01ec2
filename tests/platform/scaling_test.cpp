#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
const QSize kModel(1354, 740);
const QMargins kFrame(4, 32, 4, 4);
}  // namespace

TEST(FirstPlacement, FitsTheScreenAtTheLargestSharpSize) {
    struct Case {
        const char* screen;
        QRect available;
        QMargins frame;
        qreal dpr;
        QSize client;
        bool maximised;
    };
    const Case cases[] = {
        // A laptop with a panel: the game does not fit with its title bar, so it is scaled down.
        {"1366x768 with panel", {0, 0, 1366, 736}, kFrame, 1, {1358, 700}, true},
        {"bare 1280x720", {0, 0, 1280, 720}, {}, 1, {1280, 720}, true},
        {"1920x1080", {0, 0, 1920, 1050}, kFrame, 1, {1354, 740}, false},
        {"2732x1536", {0, 0, 2732, 1536}, kFrame, 1, {2708, 1480}, false},
        {"4K", {0, 0, 3840, 2130}, kFrame, 1, {2708, 1480}, false},
        // High-DPI: sizes are logical, factors are counted in device pixels.
        {"2732x1536 at ratio 2", {0, 0, 1366, 736}, kFrame, 2, {1358, 700}, true},
        {"4K at ratio 2", {0, 0, 1920, 1050}, kFrame, 2, {1354, 740}, false},
        {"5K at ratio 2", {0, 0, 2560, 1410}, kFrame, 2, {2031, 1110}, false},
        {"1920x1080 at ratio 1.25", {0, 0, 1536, 834}, kFrame, 1.25, {1354, 740}, false},
        {"4K at ratio 1.5", {0, 0, 2560, 1410}, kFrame, 1.5, {1806, 987}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const Placement p = firstPlacement(kModel, c.available, c.frame, c.dpr);
        EXPECT_EQ(p.client.size(), c.client);
        EXPECT_EQ(p.maximised, c.maximised);
        EXPECT_TRUE(c.available.contains(p.client.marginsAdded(c.frame))) << "title bar and borders on screen too";
    }
}

TEST(FirstPlacement, IsCentredOnItsScreen) {
    const QRect second(1920, 0, 2732, 1536);  // a second screen right of the first
    const Placement p = firstPlacement(kModel, second, {}, 1);
    EXPECT_EQ(p.client, QRect(1920 + 12, 28, 2708, 1480));
}

TEST(FitsAScreen, NeedsTheWholeFrameOnOneScreen) {
    const QList<QRect> screens{{0, 0, 1920, 1050}, {1920, 0, 1366, 736}};
    EXPECT_TRUE(fitsAScreen({100, 100, 1354, 740}, kFrame, screens));
    EXPECT_TRUE(fitsAScreen({1924, 32, 1358, 700}, kFrame, screens));
    EXPECT_FALSE(fitsAScreen({1924, 32, 1358, 701}, kFrame, screens)) << "the bottom border is off screen";
    EXPECT_FALSE(fitsAScreen({100, 10, 1354, 740}, kFrame, screens)) << "the title bar is off screen";
    EXPECT_FALSE(fitsAScreen({1500, 100, 800, 500}, kFrame, screens)) << "across two screens";
    EXPECT_FALSE(fitsAScreen({100, 100, 1354, 740}, kFrame, {})) << "the screen is gone";
}

// A geometry and frame from a settings file someone edited: the sums must not wrap around into a
// screen (a left edge of INT_MIN less a frame of INT_MAX would land at x = 1).
TEST(FitsAScreen, HostileNumbersFitNowhere) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const QList<QRect> screens{{0, 0, 1920, 1050}};
    const struct {
        QRect client;
        QMargins frame;
    } cases[] = {
        {QRect(QPoint(lo, 100), QPoint(1000, 800)), QMargins(hi, 30, 8, 8)},
        {QRect(QPoint(100, lo), QPoint(1000, 800)), QMargins(8, hi, 8, 8)},
        {QRect(QPoint(100, 100), QPoint(hi, 800)), QMargins(8, 30, hi, 8)},
        {QRect(QPoint(100, 100), QPoint(1000, hi)), QMargins(8, 30, 8, hi)},
        {QRect(QPoint(100, 100), QPoint(1000, 800)), QMargins(lo, lo, lo, lo)},
        {QRect(QPoint(1000, 800), QPoint(100, 100)), QMargins()},  // turned inside out
    };
    for (const auto& c : cases)
        EXPECT_FALSE(fitsAScreen(c.client, c.frame, screens)) << c.client.left() << " " << c.frame.left();
}

TEST(PictureFit, PlacesThePictureSharpWhereAWholeFactorFits) {
    struct Case {
        QSize widget;
        qreal dpr;
        ScaleMode mode;
        qreal scale;
        bool crisp;
        QRect device;
    };
    const Case cases[] = {
        {{1354, 740}, 1, ScaleMode::Smooth, 1, true, {0, 0, 1354, 740}},
        {{2708, 1480}, 1, ScaleMode::Smooth, 2, true, {0, 0, 2708, 1480}},
        {{1354, 740}, 2, ScaleMode::Smooth, 2, true, {0, 0, 2708, 1480}},
        {{1354, 740}, 3, ScaleMode::Smooth, 3, true, {0, 0, 4062, 2220}},
        // A logical pixel left over at ratio 1.5 is not worth a blur.
        {{903, 494}, 1.5, ScaleMode::Smooth, 1, true, {0, 0, 1354, 740}},
        {{2031, 1110}, 1, ScaleMode::Smooth, 1.5, false, {0, 0, 2031, 1110}},
        // A maximised window on a screen twice the game's size: a thin border, still sharp.
        {{1366, 749}, 2, ScaleMode::Smooth, 2, true, {12, 9, 2708, 1480}},
        {{1380, 749}, 2, ScaleMode::Smooth, 1498.0 / 740, false, {9, 0, 2741, 1498}},
        {{1354, 740}, 1.25, ScaleMode::Smooth, 1.25, false, {0, 0, 1693, 925}},
        // Wider than the game: bars left and right.
        {{2000, 740}, 1, ScaleMode::Smooth, 1, true, {323, 0, 1354, 740}},
        {{1000, 600}, 1, ScaleMode::Smooth, 1000.0 / 1354, false, {0, 26, 1000, 547}},
        {{2031, 1110}, 1, ScaleMode::WholeFactor, 1, true, {338, 185, 1354, 740}},
        {{3000, 1700}, 1, ScaleMode::WholeFactor, 2, true, {146, 110, 2708, 1480}},
        // Smaller than the game: no whole factor fits, so it is scaled down even so.
        {{1000, 600}, 1, ScaleMode::WholeFactor, 1000.0 / 1354, false, {0, 26, 1000, 547}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3 %4")
                         .arg(c.widget.width())
                         .arg(c.widget.height())
                         .arg(c.dpr)
                         .arg(scaleModeName(c.mode))
                         .toStdString());
        const PictureFit f(kModel, c.widget, c.dpr, c.mode);
        EXPECT_DOUBLE_EQ(f.scale(), c.scale);
        EXPECT_EQ(f.crisp(), c.crisp);
        EXPECT_EQ(f.deviceRect(), c.device);
    }
}

TEST(PictureFit, MousePositionsLandOnTheGamePixelShownUnderThem) {
    struct Case {
        QSize widget;
        qreal dpr;
        QPointF at;
        std::optional<QPoint> game;
    };
    const Case cases[] = {
        {{1354, 740}, 1, {0, 0}, QPoint(0, 0)},
        {{1354, 740}, 1, {1353.9, 739.9}, QPoint(1353, 739)},
        {{2708, 1480}, 1, {201, 99}, QPoint(100, 49)},
        {{2708, 1480}, 1, {202, 100}, QPoint(101, 50)},
        // Ratio 2: half a logical pixel is one device pixel, one game pixel.
        {{1354, 740}, 2, {100.5, 49.5}, QPoint(100, 49)},
        {{1354, 740}, 2, {100.0, 49.0}, QPoint(100, 49)},
        // Ratio 1.5, one device pixel per game pixel: logical 2/3 is device 1.
        {{903, 494}, 1.5, {2.0 / 3, 4.0 / 3}, QPoint(1, 2)},
        {{903, 494}, 1.5, {0.6, 1.3}, QPoint(0, 1)},
        // 1.5 times in a plain window: pixel 0 shows game 0, pixels 1 and 2 game 1, pixel 3 game 2.
        {{2031, 1110}, 1, {0.9, 0}, QPoint(0, 0)},
        {{2031, 1110}, 1, {2.9, 0}, QPoint(1, 0)},
        {{2031, 1110}, 1, {3.0, 0}, QPoint(2, 0)},
        // The bars take no clicks.
        {{2000, 740}, 1, {322.9, 100}, std::nullopt},
        {{2000, 740}, 1, {323, 100}, QPoint(0, 100)},
        {{2000, 740}, 1, {1677, 100}, std::nullopt},
        {{1000, 600}, 1, {500, 25.9}, std::nullopt},
        {{1000, 600}, 1, {500, 573}, std::nullopt},
        {{1000, 600}, 1, {999, 572}, QPoint(1353, 739)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3: (%4, %5)")
                         .arg(c.widget.width())
                         .arg(c.widget.height())
                         .arg(c.dpr)
                         .arg(c.at.x())
                         .arg(c.at.y())
                         .toStdString());
        EXPECT_EQ(PictureFit(kModel, c.widget, c.dpr, ScaleMode::Smooth).toModel(c.at), c.game);
    }
    // Over the bars the game sees the mouse at the picture's edge.
    const PictureFit wide(kModel, {2000, 740}, 1, ScaleMode::Smooth);
    EXPECT_EQ(wide.toModelClamped({10, -5}), QPoint(0, 0));
    EXPECT_EQ(wide.toModelClamped({1990, 800}), QPoint(1353, 739));
}

TEST(PictureFit, ChangedGamePixelsMapToTheWidgetPixelsShowingThem) {
    const QRect tile(100, 50, 119, 71);
    // Whole factors: exactly the tile, no more.
    EXPECT_EQ(PictureFit(kModel, {2708, 1480}, 1, ScaleMode::Smooth).toWidget(tile), QRect(200, 100, 238, 142));
    EXPECT_EQ(PictureFit(kModel, {1354, 740}, 2, ScaleMode::Smooth).toWidget(tile), tile);
    EXPECT_EQ(PictureFit(kModel, {2000, 740}, 1, ScaleMode::Smooth).toWidget(tile), tile.translated(323, 0));
    // Ratio 1.5 at one device pixel per game pixel: rounded outward to logical pixels.
    EXPECT_EQ(PictureFit(kModel, {903, 494}, 1.5, ScaleMode::Smooth).toWidget(QRect(1, 1, 1, 1)), QRect(0, 0, 2, 2));
    // Filtered: the neighbours on each side blend in too.
    EXPECT_EQ(PictureFit(kModel, {2031, 1110}, 1, ScaleMode::Smooth).toWidget(tile), QRect(148, 73, 182, 110));

    // And back: the game pixels a widget area shows.
    EXPECT_EQ(PictureFit(kModel, {2708, 1480}, 1, ScaleMode::Smooth).toModel(QRect(201, 101, 2, 2)),
              QRect(100, 50, 2, 2));
    EXPECT_EQ(PictureFit(kModel, {2000, 740}, 1, ScaleMode::Smooth).toModel(QRect(0, 0, 300, 740)), QRect())
        << "bars only";
    EXPECT_EQ(PictureFit(kModel, {1354, 740}, 1, ScaleMode::Smooth).toModel(QRect(-10, -10, 5000, 5000)),
              QRect(0, 0, 1354, 740));
}
