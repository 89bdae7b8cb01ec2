// How cheap the 8 ms ticker timer is: an ordinary tick (the line moves a pixel), a text step
// (background cleared, side bars and room outlines drawn, one character in), and the status report.
#include <benchmark/benchmark.h>

#include "rules/ticker.h"
#include "support/test_game.h"

namespace {

// A facility late in the story with a long queue of news; `outlineEvery` slots has a room that
// is broken, asleep or idle and gets an outline.
struct Facility {
    TestGame t;
    explicit Facility(int outlineEvery = 8) {
        programStart(t.g());
        startNewGame(t.g());
        t.g().click("BOX_OK", -1);  // the handbook page of the new game
        GameState& s = t.s();
        for (int i = 0; i <= kLastSlot; ++i) {
            s.slotType[i] = 1;
            const SlotState looks[] = {SlotState::Destroyed, SlotState::Sleep, SlotState::Idle};
            s.slotState[i] = i % outlineEvery == 0 ? looks[(i / outlineEvery) % 3] : SlotState::Aktiv;
        }
        s.storyPhase = 6;
        s.storageCapacity = 3000;
        s.storageFillTarget = 40;
        s.maintenancePoints = 120;
        s.resourceTrend = 5;
        s.population = 300;
        s.housingCapacity = 250;
        s.trust = 100;
        refill();
    }
    void refill() {
        if (t.s().newsText.size() < 200)
            t.s().newsText += "* Forschungsprojekt VERBESSERTES KRAFTWERK gestartet ** Gesundheit: Gesund *";
    }
};

}  // namespace

static void BM_TickerTick(benchmark::State& state) {
    Facility f;
    for (auto _ : state) {
        f.t.s().scrollStep = 11;  // never reaches the text step
        tickerStep(f.t.g());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickerTick);

static void BM_TickerTextStep(benchmark::State& state) {
    Facility f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.t.s().scrollStep = 1;
        f.t.s().statusCountdown = 0;
        tickerStep(f.t.g());
        f.refill();
    }
    state.SetItemsProcessed(state.iterations());
}
// A few outlines as in a usual game, and nearly every room outlined.
BENCHMARK(BM_TickerTextStep)->Arg(8)->Arg(1);

static void BM_StatusReport(benchmark::State& state) {
    Facility f;
    for (auto _ : state) {
        f.t.s().trust = 100;
        f.t.s().moraleMinus = 0;
        f.t.s().newsText.clear();
        statusReport(f.t.g());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatusReport);
