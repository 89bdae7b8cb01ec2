// The timer steps that print text, with the window's real pictures and glyphs: one panel step
// (people and DayNight panels, eight gauges), a mail with its button captions, and one text step
// of the news line. Offscreen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "presentation/message_screen.h"
#include "rules/indicator_step.h"
#include "rules/ticker.h"
#include "support/test_game.h"

namespace {

struct Drawn {
    TestGame t;
    QtPictureStore pictures{KAVREK_PICTURES_DIR};
    QtTextPainter text;

    Drawn() {
        WindowModel& ui = t.g().ui;
        ui.setPictureStore(&pictures);
        ui.setTextPainter(&text);
        programStart(t.g());
        startNewGame(t.g());
        t.g().click("BOX_OK", -1);
        GameState& s = t.s();
        for (int i = 0; i <= kLastSlot; ++i) {
            s.slotType[i] = 1 + i % 5;
            s.slotState[i] = SlotState::Aktiv;
        }
        s.population = 240;
        s.housingCapacity = 260;
        s.workers = 150;
        s.unassignedResidents = 250;
        s.energySurplus = 400;
        s.waterSurplus = 300;
        s.moralePlus = 90;
        s.airProduced = 500;
        s.foodProduced = 420;
        s.securityPoints = 120;
    }
};

}  // namespace

// Ten a second while the game runs; the figures change now and then, the gauge labels never.
static void BM_PanelStepDrawn(benchmark::State& state) {
    Drawn d;
    Game& g = d.t.g();
    refreshIndicators(g);
    long k = 0;
    for (auto _ : state) {
        if (++k % 10 == 0) g.s.resources += 1;  // the DayNight panel once a game second
        refreshIndicators(g);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelStepDrawn)->Unit(benchmark::kMicrosecond);

// A mail on the message screen: sender, portrait, text and the button boxes' captions.
static void BM_MailDrawn(benchmark::State& state) {
    Drawn d;
    Game& g = d.t.g();
    const Mail mail{kRikPalmer, "Hey ...", "Boss, die Pumpen laufen wieder. Wir behalten sie im Auge."};
    for (auto _ : state) showMail(g, mail);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MailDrawn)->Unit(benchmark::kMicrosecond);

// Every 11th ticker tick: side bars, room outlines and the next character into the line.
static void BM_NewsTextStepDrawn(benchmark::State& state) {
    Drawn d;
    GameState& s = d.t.s();
    for (auto _ : state) {
        s.scrollStep = 1;
        if (s.statusCountdown == 150) s.statusCountdown = 151;  // the status report has its own measure
        tickerStep(d.t.g());
        if (s.newsText.size() < 200) s.newsText += "* Forschungsprojekt gestartet ** Gesundheit: Gesund *";
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewsTextStepDrawn)->Unit(benchmark::kMicrosecond);
