// How fast the room tiles are drawn: one fast step and one random step through their timers with
// all 58 slots holding animated rooms, every effect and every particle pool in use.
#include <benchmark/benchmark.h>

#include "support/test_game.h"

namespace {
// Every animated type, in service; a few ruins, silent rooms and fires among them.
void fillAnimated(GameState& s) {
    const int types[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                         18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34};
    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotType[i] = types[i % (sizeof types / sizeof *types)];
        s.slotState[i] = SlotState::Aktiv;
    }
    for (int i : {40, 41, 42, 43}) s.slotState[i] = SlotState::Destroyed;
    for (int i : {44, 45}) s.slotState[i] = SlotState::Idle;
    s.slotState[46] = SlotState::Burning;
    s.slotState[47] = SlotState::Burned;
    s.storyPhase = 10;  // the terraformer at full power, nothing new starts
    s.terraGlow = 100;
    s.aiLevel = 2;
    s.sickResidents = 12;
    s.prisoners = 25;
    s.labBarShown = 30;
    s.waterLevelShown = 7;
}

struct Facility {
    TestGame t;
    Facility() {
        programStart(t.g());
        startNewGame(t.g());
        fillAnimated(t.s());
    }
    void keepRunning() {
        // Pumps switch themselves off without a flood.
        for (int i = 0; i <= kLastSlot; ++i)
            if (t.s().slotType[i] == 31) t.s().slotState[i] = SlotState::Aktiv;
    }
};
}  // namespace

static void BM_TilesFastStep(benchmark::State& state) {
    Facility f;
    for (auto _ : state) {
        f.t.g().fireTimer(TimerId::AnimationFast);
        f.keepRunning();
    }
    state.SetItemsProcessed(state.iterations() * (kLastSlot + 1));
}
BENCHMARK(BM_TilesFastStep);

static void BM_TilesRandomStep(benchmark::State& state) {
    Facility f;
    for (auto _ : state) f.t.g().fireTimer(TimerId::AnimationRandom);
    state.SetItemsProcessed(state.iterations() * (kLastSlot + 1));
}
BENCHMARK(BM_TilesRandomStep);
