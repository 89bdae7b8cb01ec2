// What text costs the window: a print on a panel, the news line's caption as it moves and when its
// text changes, and the start screen's first frame with the pictures it decodes. Offscreen.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {

const FontSpec kPanelFont{"Lucida Console", 9};

Image blank(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return img;
}

// The same digits printed again, as a panel redraws them: stamped from what was kept.
void BM_PrintKept(benchmark::State& state) {
    QtTextPainter text;
    Image img = blank(120, 30);
    for (auto _ : state) text.drawText(img, 4, 4, "0123456", kPanelFont, Rgb{224, 224, 224});
}
BENCHMARK(BM_PrintKept)->Unit(benchmark::kMicrosecond);

// A gauge's raised caption: three prints in the shade and one on top. Argument 0: the four prints
// one after the other, 1: the kept picture of all four.
void BM_PrintRaised(benchmark::State& state) {
    QtTextPainter text;
    Image img = blank(100, 71);
    const FontSpec font{"MS Sans Serif", 8.25};
    const std::string label = "  GESUNDHEIT";
    const Rgb shade{60, 60, 60}, face{230, 230, 230};
    const PixelOffset shadeAt[] = {{1, 1}, {0, 1}, {1, 0}};
    for (auto _ : state) {
        if (state.range(0)) {
            text.drawRaised(img, 10, 47, label, font, shadeAt, shade, face);
        } else {
            for (const PixelOffset& o : shadeAt) text.drawText(img, 10 + o.dx, 47 + o.dy, label, font, shade);
            text.drawText(img, 10, 47, label, font, face);
        }
    }
}
BENCHMARK(BM_PrintRaised)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new text each time: laid out, drawn once and kept.
void BM_PrintNew(benchmark::State& state) {
    QtTextPainter text;
    Image img = blank(120, 30);
    int n = 0;
    for (auto _ : state) text.drawText(img, 4, 4, std::to_string(1000000 + n++), kPanelFont, Rgb{224, 224, 224});
}
BENCHMARK(BM_PrintNew)->Unit(benchmark::kMicrosecond);

// One step of the news line: its caption painted a pixel further left. Argument: the steps between
// two texts (the line takes in a letter every eleventh step), 0: the same text throughout. The
// texts never come back, as in play.
void BM_NewsLineStep(benchmark::State& state) {
    TestGame t;
    programStart(t.g());
    startNewGame(t.g());
    WindowModel& ui = t.g().ui;
    ui.get("Screen").visible = false;
    Control& line = *ui.scroller;
    const std::string news =
        "+++ Wenig Nahrung vorhanden ** Trinkwasser ist knapp * Gesundheit: gut * Sicherheit: hoch * KI-Level: 2 +++ ";
    line.caption = news;
    QImage surface(ui.windowWidth, ui.windowHeight, QImage::Format_RGB32);
    QPainter p(&surface);
    long long step = 0;
    for (auto _ : state) {
        line.left = line.left == 214 ? 225 : line.left - 1;
        if (state.range(0) && ++step % state.range(0) == 0)
            line.caption = news.substr(step % news.size()) + std::to_string(step);
        const QRect strip(line.left - 1, line.top, line.width + 2, line.height);
        p.setClipRect(strip);
        paintWindow(p, ui, strip);
    }
}
BENCHMARK(BM_NewsLineStep)->Arg(0)->Arg(11)->Arg(1)->Unit(benchmark::kMicrosecond);

// From nothing to the start screen's first frame: the pictures it asks for decoded, then painted.
void BM_StartScreen(benchmark::State& state) {
    for (auto _ : state) {
        TestGame t;
        QtPictureStore pictures(KAVREK_PICTURES_DIR);
        QtTextPainter text;
        t.g().ui.setPictureStore(&pictures);
        t.g().ui.setTextPainter(&text);
        programStart(t.g());
        benchmark::DoNotOptimize(renderWindow(t.g().ui));
        state.counters["decoded"] = pictures.decodedCount();
    }
}
BENCHMARK(BM_StartScreen)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The same with every picture decoded already: what start-up costs besides decoding.
void BM_StartScreenPicturesKept(benchmark::State& state) {
    QtPictureStore pictures(KAVREK_PICTURES_DIR);
    for (auto _ : state) {
        TestGame t;
        QtTextPainter text;
        t.g().ui.setPictureStore(&pictures);
        t.g().ui.setTextPainter(&text);
        programStart(t.g());
        benchmark::DoNotOptimize(renderWindow(t.g().ui));
    }
}
BENCHMARK(BM_StartScreenPicturesKept)->Unit(benchmark::kMillisecond);
}  // namespace
