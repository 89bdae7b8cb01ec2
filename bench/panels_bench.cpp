// How long one step of the panel timer takes (ten a second): the people and DayNight panels, the
// eight gauges and the administration tooltips. Headless canvases: the glyphs themselves are not
// drawn, lines, boxes and clears are.
#include <benchmark/benchmark.h>

#include "presentation/panels.h"
#include "rules/indicator_step.h"
#include "support/test_game.h"

namespace {
struct Running {
    TestGame t;
    Running() {
        programStart(t.g());
        startNewGame(t.g());
        GameState& s = t.s();
        s.population = 240;
        s.housingCapacity = 260;
        s.workers = 150;
        s.unassignedResidents = 250;
        s.resources = 1800;
        s.energySurplus = 400;
        s.waterSurplus = 300;
        s.moralePlus = 90;
        s.airProduced = 500;
        s.foodProduced = 420;
        s.healthCare = 200;
        s.iqPoints = 300;
        s.securityPoints = 120;
    }
};
}  // namespace

// The usual case: the figures stand still between day ticks, only the gauges are redrawn.
static void BM_PanelStepSteady(benchmark::State& state) {
    Running r;
    refreshIndicators(r.t.g());
    for (auto _ : state) refreshIndicators(r.t.g());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelStepSteady);

// The step after a day tick: people and DayNight panels redrawn as well.
static void BM_PanelStepAfterADay(benchmark::State& state) {
    Running r;
    for (auto _ : state) {
        r.t.s().resources += 1;
        r.t.s().workers = r.t.s().workers == 150 ? 151 : 150;
        refreshIndicators(r.t.g());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelStepAfterADay);
