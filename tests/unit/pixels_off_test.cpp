// Pixels off: the canvases keep their model but draw nothing, and the game runs its course as
// with pixels on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay.h"
#include "presentation/message_screen.h"
#include "record/field_registry.h"
#include "support/test_game.h"

namespace {

std::vector<std::string> ruleFields(const GameState& s) {
    std::vector<std::string> v;
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group == FieldGroup::View) continue;
        for (int i = f.lo; i <= f.hi; ++i) v.push_back(std::string(f.name) + "=" + fieldText(s, {&f, i}));
    }
    return v;
}

// What a canvas tells the window and the console besides its pixels.
struct CanvasModel {
    std::uint64_t version;
    std::vector<std::string> printed;
    bool operator==(const CanvasModel&) const = default;
};
std::vector<CanvasModel> canvasModels(const WindowModel& ui) {
    std::vector<CanvasModel> v;
    for (const auto& c : ui.controls())
        if (c->canvas) v.push_back({c->canvas->version(), c->canvas->printed()});
    return v;
}

bool overlayEmpty(const WindowModel& ui) {
    for (const auto& c : ui.controls())
        if (c->canvas)
            for (std::uint32_t p : c->canvas->overlay().pixels)
                if (p != 0) return false;
    return true;
}

// Every timer at its rate; the steady player answers messages, builds, researches and calls
// protocols, so clicks and screens are part of the course too.
void play(TestGame& t, std::uint64_t seed, int days) {
    t.random.seed(seed);
    t.visual.seed(seed ^ 0x9E3779B97F4A7C15ull);
    Game& g = t.g();
    programStart(g);
    g.click("Weiterspielen", -1);
    g.click("BOX_OK", -1);
    auto player = makeStrategy("steady");
    int seen = -1;
    for (long step = 0; step < 40L * days && !g.s.gameOver && g.s.dayCount < days; ++step) {
        const bool running = g.ui.timer(TimerId::TimerCount).enabled;
        if (g.s.dayCount != seen) {
            seen = g.s.dayCount;
            if (running) player->onDay(g);
        }
        if (!g.ui.timer(TimerId::TimerCount).enabled) player->onScreen(g);
        g.advanceTime(250);
    }
}

TEST(PixelsOff, SeededGamesEndAlikeWithEveryTimer) {
    for (std::uint64_t seed : {1u, 5u}) {
        TestGame on, off;
        off.g().ui.setPixels(false);
        play(on, seed, 3 * 365);
        play(off, seed, 3 * 365);
        SCOPED_TRACE(seed);
        EXPECT_GT(on.s().dayCount, 30);  // the game ran well past its opening
        EXPECT_EQ(ruleFields(on.s()), ruleFields(off.s()));
        EXPECT_EQ(on.sound.started, off.sound.started);
        EXPECT_EQ(canvasModels(on.g().ui), canvasModels(off.g().ui));
        EXPECT_FALSE(overlayEmpty(on.g().ui));
        EXPECT_TRUE(overlayEmpty(off.g().ui));
    }
}

struct CountingPainter : TextPainter {
    int calls = 0;
    void drawText(Image&, int, int, const std::string&, const FontSpec&, Rgb) override { ++calls; }
};

TEST(PixelsOff, CanvasKeepsItsModelAndStartsCleanWhenSwitchedOn) {
    Image picture{4, 4, Pixels(16, 0x102030u)};
    Canvas c(4, 4);
    CountingPainter painter;
    c.setTextPainter(&painter);
    c.setBackground(&picture, {0, 0, 0});
    c.takeChanges();
    c.setPixels(false);
    c.box(0, 0, 3, 3, {255, 0, 0}, true);
    c.line(0, 0, 3, 3, {0, 255, 0});
    c.pset(1, 1, {0, 0, 255});
    c.print(0, 0, "Hallo", {255, 255, 255});
    EXPECT_EQ(painter.calls, 0);
    EXPECT_EQ(c.printed(), std::vector<std::string>{"Hallo"});
    EXPECT_FALSE(c.takeChanges().empty());
    EXPECT_EQ(c.point(1, 1), (Rgb{0x10, 0x20, 0x30}));  // the picture shows through

    c.setPixels(true);
    const auto changes = c.takeChanges();
    ASSERT_EQ(changes.size(), 1u);  // the whole canvas is to be painted again
    EXPECT_EQ(changes[0].w, 4);
    EXPECT_EQ(changes[0].h, 4);
    c.pset(2, 2, {0, 0, 255});
    EXPECT_EQ(c.point(2, 2), (Rgb{0, 0, 255}));
    EXPECT_EQ(c.point(1, 1), (Rgb{0x10, 0x20, 0x30}));
    c.print(0, 0, "Hallo", {255, 255, 255});
    EXPECT_EQ(painter.calls, 1);
}

// The painters skip what they already painted; what they painted while pixels were off is not
// there, so switching pixels (or the glyphs) back on must make them paint it again.
TEST(PixelsOff, PaintersPaintAgainWhenPixelsOrGlyphsComeBack) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    CountingPainter painter;
    g.ui.setTextPainter(&painter);
    paintButtonCaptions(g);
    const int once = painter.calls;
    ASSERT_GT(once, 0);
    paintButtonCaptions(g);
    EXPECT_EQ(painter.calls, once) << "nothing changed, nothing painted";

    g.ui.setPixels(false);
    paintButtonCaptions(g);
    g.ui.setPixels(true);
    paintButtonCaptions(g);
    EXPECT_EQ(painter.calls, 2 * once);

    CountingPainter other;
    g.ui.setTextPainter(&other);
    paintButtonCaptions(g);
    EXPECT_EQ(other.calls, once);
}

}  // namespace
