// What an autosave costs the game's thread: the save file's lines of a running game, handed to the
// writer thread. The disk itself is the writer's business.
#include <benchmark/benchmark.h>

#include "game/save_keeping.h"
#include "support/test_game.h"

static void BM_AutosaveOnTheGameThread(benchmark::State& state) {
    TestGame t;
    programStart(t.g());
    startNewGame(t.g());
    t.g().click("BOX_OK", -1);
    std::size_t handed = 0;
    t.g().saving.writeInBackground = [&](std::vector<std::string> lines, bool, std::function<void()>) {
        handed += lines.size();
    };
    for (auto _ : state) benchmark::DoNotOptimize(saveWhilePlaying(t.g(), true));
    benchmark::DoNotOptimize(handed);
}
BENCHMARK(BM_AutosaveOnTheGameThread)->Unit(benchmark::kMicrosecond);
