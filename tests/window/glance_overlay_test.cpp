#include <gtest/gtest.h>

#include <QImage>

#include "platform/overlay_painter.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "presentation/panels.h"
#include "record/field_registry.h"
#include "rules/trust.h"
#include "support/running_game.h"

namespace {
std::string ruleDump(const GameState& s) {
    std::string out;
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group == FieldGroup::View) continue;
        for (int i = f.lo; i <= f.hi; ++i) out += std::string(f.name) + "=" + fieldText(s, {&f, i}) + "\n";
    }
    return out;
}

// A seeded game played the same way twice; the overlay follows one of them step by step.
void play(RunningGame& r, GlanceOverlay* overlay) {
    Game& g = r.g();
    QImage img(g.ui.windowWidth, g.ui.windowHeight, QImage::Format_RGB32);
    for (int step = 0; step < 240; ++step) {
        if (step == 40 || step == 60) g.click("PauseGame", -1);
        if (step == 80) changeTrust(g, -80, "Aufstand");
        g.advanceTime(500);
        if (!overlay) continue;
        overlay->observe(g, g.scheduler.now());
        if (GlanceOverlay::swallows(g, nullptr)) overlay->swallowedClick(g.scheduler.now());
        QPainter p(&img);
        paintWindow(p, g.ui, img.rect());
        overlay->paint(p, g, g.scheduler.now());
        overlay->tooltipAt(g, GlanceOverlay::trustRect().center());
    }
}
}  // namespace

TEST(GlanceOverlay, ChangesNeitherRulesNorSounds) {
    RunningGame plain, watched;
    GlanceOverlay overlay;
    play(plain, nullptr);
    play(watched, &overlay);
    EXPECT_EQ(plain.g().s.trust, watched.g().s.trust);
    EXPECT_LT(watched.g().s.trust, 25);  // the warning was on the way
    EXPECT_EQ(ruleDump(plain.g().s), ruleDump(watched.g().s));
    EXPECT_EQ(plain.t.sound.started, watched.t.sound.started);
    EXPECT_EQ(plain.g().s.newsText, watched.g().s.newsText);
}

TEST(GlanceOverlay, MarkerShowsWhilePausedAndFlashesOnASwallowedClick) {
    RunningGame r;
    Game& g = r.g();
    GlanceOverlay overlay;
    const QRect m = GlanceOverlay::markerRect();
    auto markerPixel = [&](long long now) {
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, now);
        p.end();
        return img.pixel(m.left() + 3, m.center().y()) & 0xFFFFFF;
    };
    const QRgb running = markerPixel(0);
    EXPECT_FALSE(GlanceOverlay::swallows(g, nullptr));

    ASSERT_TRUE(g.click("PauseGame", -1));
    EXPECT_FALSE(overlay.observe(g, 0).isEmpty());
    const QRgb paused = markerPixel(0);
    EXPECT_NE(paused, running);
    EXPECT_TRUE(GlanceOverlay::swallows(g, nullptr));
    EXPECT_TRUE(GlanceOverlay::swallows(g, g.ui.kavrek[3]));
    EXPECT_FALSE(GlanceOverlay::swallows(g, &g.ui.get("PauseGame")));

    overlay.swallowedClick(1000);
    EXPECT_TRUE(overlay.animating(1000));
    EXPECT_NE(markerPixel(1000), paused);  // lit
    EXPECT_EQ(markerPixel(3000), paused);  // the flash is over
    EXPECT_FALSE(overlay.animating(3000));
}

TEST(GlanceOverlay, TrustDigitsTakeTheWarningColours) {
    RunningGame r;
    Game& g = r.g();
    QtTextPainter text;  // the digits drawn as the window draws them
    g.ui.setTextPainter(&text);
    GlanceOverlay overlay;
    auto reddest = [&] {
        drawDayNightPanel(g);
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, 0);
        p.end();
        int best = -1000;
        QRgb found = 0;
        const QRect t = GlanceOverlay::trustRect();
        for (int y = t.top(); y <= t.bottom(); ++y)
            for (int x = t.left(); x <= t.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) - qBlue(c) > best) best = qRed(c) - qBlue(c), found = c;
            }
        return found;
    };
    const QRgb grey = reddest();
    EXPECT_LT(qRed(grey) - qBlue(grey), 60);
    g.s.trust = 20;
    g.s.dayNightSignature.clear();
    const QRgb amber = reddest();
    EXPECT_GT(qRed(amber) - qBlue(amber), 150);
    EXPECT_GT(qGreen(amber), 100);
    g.s.trust = 8;
    g.s.dayNightSignature.clear();
    const QRgb red = reddest();
    EXPECT_GT(qRed(red) - qBlue(red), 150);
    EXPECT_LT(qGreen(red), 80);
}
