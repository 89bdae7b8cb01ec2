// Opening the history window with a long history: made, shown and painted once. A year is what a
// first look finds, thirty years the longest game the rules allow, forty thousand samples a journal
// someone crafted. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "platform/history_window.h"
#include "support/test_game.h"

namespace {

void BM_HistoryWindowOpens(benchmark::State& state) {
    TestGame t;
    for (int k = 0; k < state.range(0); ++k) {
        HistorySample h;
        h.day = k;
        for (int s = 0; s < kSeriesCount; ++s) h.v[s] = 100 + 50 * std::sin(k * 0.01 * (s + 1)) + (k * 7919 % 13);
        t.g().history.add(h);
    }
    for (auto _ : state) {
        HistoryWindow w(t.g());
        w.show();
        w.repaint();
        QApplication::processEvents();
        state.counters["points"] = w.pointCount(0);
    }
}
BENCHMARK(BM_HistoryWindowOpens)->Arg(365)->Arg(11000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
