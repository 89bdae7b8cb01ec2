// Game speed: at 4x a day is the same day as at 1x, only sooner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/startup.h"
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

void startSeeded(TestGame& t, std::uint64_t seed, double speed) {
    t.random.seed(seed);
    t.visual.seed(seed ^ 0x9E3779B97F4A7C15ull);
    Game& g = t.g();
    g.scheduler.setTimeScale(speed);
    programStart(g);
    g.click("Weiterspielen", -1);
    g.click("BOX_OK", -1);
}

// One wall second at 1x against a quarter of one at 4x, with every timer running; both players
// close every message the same way at the same moment of game time.
TEST(GameSpeed, FourTimesFasterPlaysTheSameDays) {
    TestGame slow, fast;
    startSeeded(slow, 11, 1);
    startSeeded(fast, 11, 4);
    for (int step = 0; step < 400 && !slow.s().gameOver; ++step) {
        slow.g().scheduler.advanceWall(slow.g().ui, 1000, [&](TimerId id) { slow.g().fireTimer(id); });
        fast.g().scheduler.advanceWall(fast.g().ui, 250, [&](TimerId id) { fast.g().fireTimer(id); });
        ASSERT_EQ(slow.g().scheduler.now(), fast.g().scheduler.now());
        ASSERT_EQ(ruleFields(slow.s()), ruleFields(fast.s())) << "at game second " << step;
        for (Game* g : {&slow.g(), &fast.g()}) g->click("BOX_OK", -1);
    }
    EXPECT_GT(slow.s().dayCount, 100);  // the days really passed
    EXPECT_EQ(slow.sound.started, fast.sound.started);
}

}  // namespace
