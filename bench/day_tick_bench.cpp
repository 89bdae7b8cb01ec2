// How fast the rules run: game days per second on a busy facility, first with the day ticks
// alone, then with every rule-bearing timer at its rate (one second of game time per day); each
// with pixels on (argument 1) and off (0). Last, whole games played by a strategy.
#include <benchmark/benchmark.h>

#include "game/autoplay.h"
#include "support/test_game.h"

namespace {

void fillFacility(GameState& s) {
    const int types[] = {1, 2, 3, 4, 5, 8, 10, 12, 29, 13, 17, 18, 19, 30, 14, 26, 23, 7, 24, 25, 22};
    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotType[i] = types[i % (sizeof types / sizeof *types)];
        s.slotState[i] = SlotState::Aktiv;
    }
    s.headcount = 1200;
}

struct BusyGame {
    TestGame t;
    explicit BusyGame(bool pixels) {
        t.g().ui.setPixels(pixels);
        programStart(t.g());
        startNewGame(t.g());
        t.g().click("BOX_OK", -1);
        fillFacility(t.s());
    }
    // A 30-year game: start again when it ends or the years are up.
    void keepGoing(benchmark::State& state) {
        if (!t.s().gameOver && t.s().dayCount < 30 * 365) return;
        state.PauseTiming();
        programStart(t.g());
        startNewGame(t.g());
        t.g().click("BOX_OK", -1);
        fillFacility(t.s());
        state.ResumeTiming();
    }
};

}  // namespace

static void BM_DayTicksOnly(benchmark::State& state) {
    BusyGame b(state.range(0) != 0);
    for (auto _ : state) {
        b.t.g().fireTimer(TimerId::TimerCount);
        b.keepGoing(state);
    }
    state.counters["days/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DayTicksOnly)->ArgName("pixels")->Arg(1)->Arg(0);

// One game second: the day tick, 2 AI steps, 10 fast and 5 random steps, 10 panel steps and
// 125 ticker steps, as the timers fire in a running game.
static void BM_DayWithAllTimers(benchmark::State& state) {
    BusyGame b(state.range(0) != 0);
    Game& g = b.t.g();
    for (auto _ : state) {
        g.fireTimer(TimerId::TimerCount);
        for (int k = 0; k < 2; ++k) g.fireTimer(TimerId::KI);
        for (int k = 0; k < 10; ++k) g.fireTimer(TimerId::AnimationFast);
        for (int k = 0; k < 5; ++k) g.fireTimer(TimerId::AnimationRandom);
        for (int k = 0; k < 10; ++k) g.fireTimer(TimerId::ShowAnzeigen);
        for (int k = 0; k < 125; ++k) g.fireTimer(TimerId::Ticker);
        b.keepGoing(state);
    }
    state.counters["days/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DayWithAllTimers)->ArgName("pixels")->Arg(1)->Arg(0);

// A year of a game as --simulate plays it: the steady player, the scheduler, no pixels.
static void BM_SteadyYear(benchmark::State& state) {
    std::uint64_t seed = 1;
    long days = 0;
    for (auto _ : state) days += playGame(seed++, 1, "steady").days;
    state.counters["days/s"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SteadyYear)->Unit(benchmark::kMillisecond);
