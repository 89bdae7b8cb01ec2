// How fast the rules run: one day tick on a busy facility.
#include <benchmark/benchmark.h>

#include "simulation/day_tick.h"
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
}  // namespace

static void BM_DayTick(benchmark::State& state) {
    TestGame t;
    programStart(t.g());
    startNewGame(t.g());
    fillFacility(t.s());
    for (auto _ : state) {
        dayTick(t.g());
        if (t.s().gameOver || t.s().dayCount > 10000) {
            state.PauseTiming();
            newGameValues(t.s());
            fillFacility(t.s());
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DayTick);
