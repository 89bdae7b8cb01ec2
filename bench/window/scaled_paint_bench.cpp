// What one repaint of the window costs at the sizes it is shown at: the game painted into its kept
// picture where asked, then drawn scaled into a surface like the window's. Offscreen, real
// pictures and text.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/scaled_picture.h"
#include "support/source_data.h"
#include "support/test_game.h"

namespace {

struct Shown {
    TestGame t;
    QtPictureStore pictures{KAVREK_PICTURES_DIR};
    QtTextPainter text;
    ScaledPicture picture{QSize(1354, 740)};
    PictureFit fit;
    QImage surface;

    Shown(QSize widget, qreal dpr) {
        WindowModel& ui = t.g().ui;
        ui.setPictureStore(&pictures);
        ui.setTextPainter(&text);
        programStart(t.g());
        startNewGame(t.g());
        ui.get("Screen").visible = false;
        fit = PictureFit(QSize(1354, 740), widget, dpr, ScaleMode::Smooth);
        surface = QImage(fit.deviceSize(), QImage::Format_RGB32);
        surface.setDevicePixelRatio(dpr);
    }
    // One paint event: the model painted where the area shows it, scaled where it must be.
    void paint(const QRegion& widgetArea) {
        QPainter p(&surface);
        picture.show(p, t.g().ui, fit, widgetArea);
    }
};

// Argument: the window's logical size in hundredths of the game's, and the device ratio in tenths.
void BM_FullRepaint(benchmark::State& state) {
    const double size = state.range(0) / 100.0, dpr = state.range(1) / 10.0;
    Shown s(QSize(qRound(1354 * size), qRound(740 * size)), dpr);
    const QRegion all(QRect(QPoint(0, 0), QSize(qRound(1354 * size), qRound(740 * size))));
    for (auto _ : state) s.paint(all);
    state.counters["crisp"] = s.fit.crisp();
}
BENCHMARK(BM_FullRepaint)
    ->Args({100, 10})
    ->Args({200, 10})
    ->Args({100, 20})
    ->Args({150, 10})
    ->Args({100, 15})
    ->Args({74, 10})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The news line, as it moves every few milliseconds.
void BM_TickerRepaint(benchmark::State& state) {
    const double size = state.range(0) / 100.0;
    Shown s(QSize(qRound(1354 * size), qRound(740 * size)), 1);
    const QRegion line(s.fit.toWidget(QRect(216, 634, 849, 25)));
    for (auto _ : state) s.paint(line);
}
BENCHMARK(BM_TickerRepaint)->Arg(100)->Arg(200)->Arg(150)->Unit(benchmark::kMicrosecond);

// The two halves of a full repaint: the game into its kept picture, and that picture scaled.
void BM_GameIntoPicture(benchmark::State& state) {
    Shown s(QSize(1354, 740), 1);
    for (auto _ : state) s.picture.repaint(s.t.g().ui, QRegion(0, 0, 1354, 740));
}
BENCHMARK(BM_GameIntoPicture)->Unit(benchmark::kMillisecond);

void BM_PictureScaled(benchmark::State& state) {
    const double size = state.range(0) / 100.0;
    const QSize widget(qRound(1354 * size), qRound(740 * size));
    Shown s(widget, 1);
    s.paint(QRegion(QRect(QPoint(0, 0), widget)));
    for (auto _ : state) {
        QPainter p(&s.surface);
        s.picture.draw(p, s.fit, QRegion(QRect(QPoint(0, 0), widget)));
    }
}
BENCHMARK(BM_PictureScaled)->Arg(100)->Arg(200)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    loadSourceGameData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
