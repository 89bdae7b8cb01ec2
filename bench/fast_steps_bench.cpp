// How fast the rules of the animation timers run: one fast step (both halves alternate) and one
// random step over a facility with every slot in service.
#include <benchmark/benchmark.h>

#include "rules/fast_steps.h"
#include "support/test_game.h"

namespace {
// Every type the steps treat specially is there at least once, the rest fill the rows.
void fillFacility(GameState& s) {
    const int types[] = {1,  2,  3,  4,  5,  8,  10, 12, 14, 15, 16, 20, 21, 22, 28,
                         30, 31, 32, 33, 34, 13, 17, 18, 19, 24, 25, 26, 29, 6,  9};
    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotType[i] = types[i % (sizeof types / sizeof *types)];
        s.slotState[i] = SlotState::Aktiv;
        s.typeDescription[s.slotType[i]] = "Ein Raum im Kavrek, der seine Arbeit tut.";
    }
    s.typeTitle[13] = "Kraftwerk II";
    s.researchType = 13;
    s.researchDays = 20;
    s.researchProgress = 30;
    s.storyPhase = 10;  // the terraformer runs at full power without starting anything new
    s.unemployed = 40;
    s.churchCapacity = 220;
    s.sickResidents = 12;
}

struct Facility {
    TestGame t;
    Facility() {
        programStart(t.g());
        startNewGame(t.g());
        fillFacility(t.s());
        t.g().ui.setTimer(TimerId::KI, true);
        t.s().aiPower = 250;
    }
};
}  // namespace

static void BM_FastStep(benchmark::State& state) {
    Facility f;
    for (auto _ : state) {
        animationFastStep(f.t.g());
        // Pumps put themselves to sleep when there is no flood; keep every room running.
        for (int i = 0; i <= kLastSlot; ++i) f.t.s().slotState[i] = SlotState::Aktiv;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FastStep);

static void BM_RandomStep(benchmark::State& state) {
    Facility f;
    for (auto _ : state) animationRandomStep(f.t.g());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomStep);
