// The start screen's first frame as the program makes it: the window's picture decoded on a
// thread of its own from the moment the game exists, the start screen's other pictures from the
// moment it is set up, while this thread goes on. Offscreen.
#include <benchmark/benchmark.h>

#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {

void BM_StartScreenDecodedAhead(benchmark::State& state) {
    for (auto _ : state) {
        TestGame t;
        QtPictureStore pictures(KAVREK_PICTURES_DIR);
        QtTextPainter text;
        WindowModel& ui = t.g().ui;
        ui.setPictureStore(&pictures);
        ui.setTextPainter(&text);
        pictures.decodeAhead({{ui.background->pictureHolder, ui.background->pictureKind}});
        programStart(t.g());
        pictures.decodeAhead(QtPictureStore::shownPictures(ui));
        benchmark::DoNotOptimize(renderWindow(ui));
        state.counters["decoded"] = pictures.decodedCount();
    }
}
BENCHMARK(BM_StartScreenDecodedAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
