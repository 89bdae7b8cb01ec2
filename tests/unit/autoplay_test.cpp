// Games played by a strategy: reproducible from their seed, alike on any thread, one row a day.
#include "game/autoplay.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/test_game.h"

namespace {

struct Played {
    GameResult result;
    std::vector<DayRow> rows;
};

Played playWithRows(std::uint64_t seed, int years, const std::string& strategy) {
    Played p;
    p.result = playGame(seed, years, strategy, [&p](const DayRow& r) { p.rows.push_back(r); });
    return p;
}

bool sameRows(const std::vector<DayRow>& a, const std::vector<DayRow>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].day != b[k].day || a[k].trust != b[k].trust || a[k].resources != b[k].resources ||
            a[k].runningRooms != b[k].runningRooms || a[k].headcount != b[k].headcount)
            return false;
    return true;
}

TEST(Autoplay, OneRowPerDayUpToTheEnd) {
    for (const char* strategy : {"idle", "steady"}) {
        SCOPED_TRACE(strategy);
        const Played p = playWithRows(3, 2, strategy);
        ASSERT_FALSE(p.rows.empty());
        EXPECT_NE(p.result.ending, Ending::Failed) << p.result.error;
        EXPECT_NE(p.result.ending, Ending::Stalled);
        for (std::size_t k = 1; k < p.rows.size(); ++k) ASSERT_EQ(p.rows[k].day, p.rows[k - 1].day + 1) << k;
        EXPECT_EQ(p.rows.back().day, p.result.days);
        if (p.result.ending == Ending::Running) {
            EXPECT_EQ(p.result.days, 2 * 365);
        }
        EXPECT_EQ(p.rows.back().trust, p.result.trust);
    }
}

TEST(Autoplay, SameSeedSameGameOnAnyThread) {
    const Played first = playWithRows(11, 1, "steady");
    Played a, b;
    std::thread ta([&] { a = playWithRows(11, 1, "steady"); });
    std::thread tb([&] { b = playWithRows(12, 1, "steady"); });
    ta.join();
    tb.join();
    EXPECT_EQ(a.result.days, first.result.days);
    EXPECT_EQ(a.result.resources, first.result.resources);
    EXPECT_TRUE(sameRows(a.rows, first.rows));
    EXPECT_FALSE(sameRows(b.rows, first.rows));  // another seed, another game
}

TEST(Autoplay, SteadyBuildsWhereIdleDoesNot) {
    const Played idle = playWithRows(2, 1, "idle"), steady = playWithRows(2, 1, "steady");
    auto most = [](const Played& p) {
        int m = 0;
        for (const DayRow& r : p.rows) m = std::max(m, r.runningRooms);
        return m;
    };
    EXPECT_GT(most(steady), most(idle));
}

// A running game on its first day with a small facility: power, water, a lab and a garden.
struct SmallFacility {
    TestGame t;
    SmallFacility() {
        Game& g = t.g();
        programStart(g);
        g.click("Weiterspielen", -1);
        g.click("BOX_OK", -1);
        // Past the opening messages, until the administration console takes clicks.
        auto idle = makeStrategy("idle");
        auto ready = [&g] {
            return g.ui.timer(TimerId::TimerCount).enabled && g.ui.get("KI_Controll").enabled &&
                   !g.ui.get("Screen").visible;
        };
        for (int k = 0; k < 4000 && !ready(); ++k) {
            idle->onScreen(g);
            g.advanceTime(100);
        }
        const int types[] = {kKraftwerk, kWasserwerk, kLabor, kGarten};
        for (int k = 0; k < 4; ++k) {
            t.s().slotType[k] = types[k];
            t.s().slotState[k] = SlotState::Aktiv;
        }
        t.s().labBuilt = true;
        t.s().sickResidents = 0;  // no medi-packs to hand out first
    }
};

TEST(Autoplay, SteadyFloodsAFireAndSwitchesOffTheLabWhenRoomsStandIdle) {
    SmallFacility f;
    Game& g = f.t.g();
    auto steady = makeStrategy("steady");
    ASSERT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);

    f.t.s().slotState[3] = SlotState::Burning;
    steady->onDay(g);
    EXPECT_EQ(f.t.s().slotState[3], SlotState::Burned);  // flooded through the console
    EXPECT_EQ(f.t.s().selectedSlot, 3);

    // The garden stands idle for power while the lab has no project: the lab goes off.
    f.t.s().slotState[3] = SlotState::Idle;
    f.t.s().slotMark[3] = "!POWER!";
    for (int k = 0; k < 3 && g.ui.get("Screen").visible; ++k) steady->onScreen(g);
    steady->onDay(g);
    EXPECT_EQ(f.t.s().slotState[2], SlotState::Sleep);
    EXPECT_EQ(f.t.s().slotState[0], SlotState::Aktiv);  // what gives power stays on
}

TEST(Autoplay, AnUnknownStrategyFailsThatGameOnly) {
    const GameResult r = playGame(1, 1, "reckless");
    EXPECT_EQ(r.ending, Ending::Failed);
    EXPECT_NE(r.error.find("reckless"), std::string::npos);
    EXPECT_EQ(makeStrategy("reckless"), nullptr);
}

}  // namespace
