// Games played by a strategy: reproducible from their seed, alike on any thread, one row a day.
#include "game/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "record/identities.h"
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

// Five years of a seed where the expert gets its mine running early: trust stays high and the
// residents grow (steady on the same seed falls to 72 trust with 135 residents).
TEST(Autoplay, ExpertKeepsTrustAndGrowsTheFacility) {
    const Played p = playWithRows(11, 5, "expert");
    ASSERT_EQ(p.result.ending, Ending::Running) << p.result.error;
    double lowest = 100;
    for (const DayRow& r : p.rows) lowest = std::min(lowest, r.trust);
    EXPECT_GT(lowest, 85);
    EXPECT_GT(p.result.headcount, 200);
}

TEST(Autoplay, ExpertWakesWhatTheEctosSwitchedOffAndKeepsTentsOff) {
    SmallFacility f;
    Game& g = f.t.g();
    auto expert = makeStrategy("expert");
    f.t.s().slotState[0] = SlotState::Sleep;  // as an Ecto attack leaves a room
    f.t.s().slotType[4] = kZeltlager;
    f.t.s().slotState[4] = SlotState::Aktiv;
    expert->onDay(g);
    EXPECT_EQ(f.t.s().slotState[0], SlotState::Aktiv);
    EXPECT_EQ(f.t.s().slotState[4], SlotState::Sleep);  // still houses its people
}

TEST(Autoplay, ExpertBuildsOnlyFromEntriesTheListOffers) {
    SmallFacility f;
    Game& g = f.t.g();
    GameState& s = f.t.s();
    auto expert = makeStrategy("expert");
    s.resources = 2000;
    s.headcount = 200;
    auto plants = [&s] {
        int n = 0;
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotType[k] == kKraftwerk && s.slotState[k] == SlotState::Construct) {
                ++n;
                EXPECT_NE(k, 8);   // kept for the Ecto shield
                EXPECT_NE(k, 30);  // kept for the terraformer
            }
        return n;
    };
    auto sites = [&s] {
        int n = 0;
        for (int k = 0; k <= kLastSlot; ++k) n += s.slotState[k] == SlotState::Construct;
        return n;
    };
    // Two air filters make power run short. Before day 17 the list's entries are shown but not
    // enabled, so nothing can be ordered; a turn may go to switching rooms first, so the expert
    // has a few.
    for (int k : {4, 5}) {
        s.slotType[k] = kLuftfilter;
        s.slotState[k] = SlotState::Aktiv;
    }
    ASSERT_FALSE(g.ui.lbutton[kKraftwerk]->enabled);
    for (int k = 0; k < 3; ++k) expert->onDay(g);
    EXPECT_EQ(sites(), 0);
    g.ui.lbutton[kKraftwerk]->enabled = true;
    for (int k = 0; k < 3 && plants() == 0; ++k) expert->onDay(g);
    EXPECT_EQ(plants(), 1);
}

// A finished terraformer and plants enough for it: the expert switches off what takes energy, the
// evacuation starts, the rooms go on again, and once everyone has left it answers the last question.
TEST(Autoplay, ExpertPlaysTheTerraformerToTheLastQuestion) {
    SmallFacility f;
    Game& g = f.t.g();
    GameState& s = f.t.s();
    auto expert = makeStrategy("expert");
    for (int k = 4; k < 14; ++k) {
        s.slotType[k] = kKraftwerk;
        s.slotState[k] = SlotState::Aktiv;
    }
    // Four air filters leave less than the 2500 the evacuation needs while they run.
    for (int k = 15; k < 19; ++k) {
        s.slotType[k] = kLuftfilter;
        s.slotState[k] = SlotState::Aktiv;
    }
    s.slotType[30] = kTerraformer;
    s.slotState[30] = SlotState::Aktiv;
    s.headcount = 160;
    // Plays as playGame does: screens closed, one turn a day.
    int lastTurn = -1;
    auto play = [&](auto until) {
        for (int k = 0; k < 8000 && !until() && !s.gameOver; ++k) {
            if (!g.ui.timer(TimerId::TimerCount).enabled) expert->onScreen(g);
            if (g.ui.timer(TimerId::TimerCount).enabled && s.dayCount != lastTurn && !g.ui.get("Screen").visible) {
                lastTurn = s.dayCount;
                expert->onDay(g);
            }
            g.advanceTime(250);
        }
    };
    const int first = s.dayCount;
    play([&] { return s.storyPhase >= 10; });
    ASSERT_EQ(s.storyPhase, 10);
    EXPECT_LE(s.dayCount - first, 3);
    const int started = s.dayCount;
    play([&] { return s.dayCount > started + 2; });
    EXPECT_EQ(s.slotState[1], SlotState::Aktiv);  // the waterworks runs again on the evacuation's energy
    play([&] { return s.gameOver; });
    ASSERT_TRUE(s.gameOver);
    EXPECT_EQ(s.storyPhase, 11);
    EXPECT_EQ(g.ui.get("BrainSleep").tag, "SLEEP");
}

// Every ending but the evacuation's (above) and the AI's rule, reached by the running game from a state just before
// it, with the expert at the controls.
TEST(Autoplay, EveryEndingComesOutOfTheRunningGame) {
    const struct {
        Ending ending;
        std::function<void(Game&)> nearIt;
    } cases[] = {
        // Trust just above the storming and morale at its floor: bad morale takes the rest.
        {Ending::Storming, [](Game& g) { g.s.trust = 5.2; }},
        // Three days before the hundredth year.
        {Ending::YearLimit,
         [](Game& g) {
             g.s.yearsElapsed = g.s.yearLimit - 1;
             g.s.dayOfYear = 363;
         }},
        // The residents have left; the commander is asked the last question.
        {Ending::Sleep, [](Game& g) { g.s.storyPhase = 11; }},
        {Ending::Death, [](Game& g) { g.s.storyPhase = 11; }},
    };
    for (const auto& c : cases) {
        SmallFacility f;
        Game& g = f.t.g();
        GameState& s = f.t.s();
        c.nearIt(g);
        if (c.ending == Ending::Storming) {
            s.moralePlus = 0;
            s.moraleMinus = 100;
            s.mediPacks = 0;  // no treatment to lift trust again
        }
        auto expert = makeStrategy("expert");
        int lastTurn = -1;
        const int first = s.dayCount;
        for (int k = 0; k < 4000 && !s.gameOver; ++k) {
            if (!g.ui.timer(TimerId::TimerCount).enabled) expert->onScreen(g);
            if (g.ui.timer(TimerId::TimerCount).enabled && s.dayCount != lastTurn && !g.ui.get("Screen").visible) {
                lastTurn = s.dayCount;
                if (c.ending == Ending::Death && g.ui.get("LastQuestion").visible)
                    g.click("BrainDead", -1);  // the answer the expert never gives
                else
                    expert->onDay(g);
            }
            g.advanceTime(250);
        }
        ASSERT_TRUE(s.gameOver) << endingName(c.ending);
        EXPECT_EQ(endingOf(g), c.ending) << endingName(c.ending);
        EXPECT_LE(s.dayCount - first, 120) << endingName(c.ending);
    }
}

TEST(Autoplay, AnUnknownStrategyFailsThatGameOnly) {
    const GameResult r = playGame(1, 1, "reckless");
    EXPECT_EQ(r.ending, Ending::Failed);
    EXPECT_NE(r.error.find("reckless"), std::string::npos);
    EXPECT_EQ(makeStrategy("reckless"), nullptr);
}

}  // namespace
