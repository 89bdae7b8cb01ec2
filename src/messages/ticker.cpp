#include "messages/ticker.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "messages/trust.h"
#include "simulation/indices.h"
#include "state/convert.h"
#include "state/game.h"

namespace {

constexpr int kScrollSteps = 11;
constexpr int kStatusAt = 150;
constexpr int kStatusCycle = 300;

// The controls the ticker touches on every tick, looked up by name only once. Ids stay valid for
// every game of the program, since each builds the same layout; the name check catches any other.
struct TickerControls {
    int scroller = -1, background = -1, centre = -1;
};
TickerControls cache;

Control& cachedControl(WindowModel& ui, int& id, std::string_view name) {
    const auto& all = ui.controls();
    if (id >= 0 && id < static_cast<int>(all.size()) && all[id]->index < 0 && all[id]->name == name) return *all[id];
    Control& c = ui.get(name);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &c) id = static_cast<int>(i);
    return c;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the first character of a UTF-8 text.
std::size_t firstCharBytes(const std::string& t) {
    std::size_t n = 1;
    while (n < t.size() && isContinuation(t[n])) ++n;
    return std::min(n, t.size());
}

std::size_t charCount(const std::string& t) {
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](char c) { return !isContinuation(c); }));
}

// Fewer than n characters (a text of fewer bytes always is).
bool shorterThan(const std::string& t, std::size_t n) { return t.size() < n || charCount(t) < n; }

// Keeps the first n characters.
void keepFirstChars(std::string& t, std::size_t n) {
    if (t.size() <= n) return;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (isContinuation(t[i])) continue;
        if (chars == n) {
            t.resize(i);
            return;
        }
        ++chars;
    }
}

// Keeps the last n characters.
void keepLastChars(std::string& t, std::size_t n) {
    if (t.size() <= n) return;
    std::size_t chars = 0;
    for (std::size_t i = t.size(); i-- > 0;) {
        if (isContinuation(t[i])) continue;
        if (++chars == n) {
            t.erase(0, i);
            return;
        }
    }
}

int colourPart(double v) { return std::clamp(roundToInt(v), 0, 255); }

// A change of trust through the trust routine; false once the game is over.
bool trustBy(Game& g, double delta) {
    g.s.trustDelta = delta;
    changeTrust(g);
    return !g.s.gameOver;
}

// A shortage line: the residents complain and lose some trust.
bool statusPenalty(Game& g, const char* line) {
    GameState& s = g.s;
    s.newsText += line;
    s.moraleMinus += 4 + s.population / 50;
    return trustBy(g, -1);
}

void drawRoomOutlines(Game& g, Canvas& bg) {
    const GameState& s = g.s;
    for (int i = 0; i <= kLastSlot; ++i) {
        Rgb colour;
        switch (s.slotState[i]) {
            case SlotState::Destroyed: colour = {255, 0, 0}; break;
            case SlotState::Sleep: colour = {0, 255, 0}; break;
            case SlotState::Idle: colour = {192, 0, 192}; break;
            default: continue;
        }
        const Control& tile = *g.ui.kavrek[i];
        bg.box(tile.left - 2, tile.top - 2, tile.left + 120, tile.top + 72, colour);
    }
}

// Every 11th tick: background decorations, the status report, and one character into the line.
void textStep(Game& g, Control& scroller) {
    GameState& s = g.s;
    if (!s.gameOver) {
        Canvas* bg = cachedControl(g.ui, cache.background, "THE_KAVREK").canvas.get();
        if (bg) bg->clear();
        drawTickerBars(g);
        if (s.storyPhase <= 9) {
            if (s.statusCountdown == kStatusAt) statusReport(g);
            // The game ended in the report: the ending text takes over the line from the next step.
            if (s.gameOver) return;
            if (s.storyPhase > 4 && bg) drawRoomOutlines(g, *bg);
        }
    }
    if (s.newsText.empty()) s.newsText = " ";  // keeps the line moving
    if (++s.statusCountdown > kStatusCycle) s.statusCountdown = 0;

    const std::size_t n = firstCharBytes(s.newsText);
    scroller.caption.append(s.newsText, 0, n);
    keepLastChars(scroller.caption, kScrollerChars);
    s.newsText.erase(0, n);
    keepFirstChars(s.newsText, kNewsQueueLimit);
}

}  // namespace

void addDiscontent(Game& g) { g.s.moraleMinus += 5; }

void statusReport(Game& g) {
    GameState& s = g.s;
    const double idle = idleResidents(s);
    if (idle > 100) {
        s.newsText += "* Die unbeschäftigten Bewohner langweilen sich, ";
        s.moraleMinus += 10;
        if (!trustBy(g, -0.3)) return;
        s.crimeRate += 15;
        s.newsText += "die Stimmung ist " + moodWord(s) + " *";
    }
    if (idle > 500) s.resources -= 2;
    if (s.sealed) s.newsText += "# Kavrek abgeriegelt #";
    if (s.resources > s.storageCapacity) {
        s.newsText += "* Zu wenig Lagerplatz *";
        s.resources = s.storageCapacity;
    }
    if (s.population > s.housingCapacity && !statusPenalty(g, "* Wenig Wohnraum verfügbar *")) return;
    if (s.population > s.foodBonus + s.foodProduced) {
        addDiscontent(g);
        if (!statusPenalty(g, "* Wenig Nahrung vorhanden *")) return;
    }
    if (s.population / 2.5 > s.waterSurplus - s.extraWaterDemand) {
        addDiscontent(g);
        if (!statusPenalty(g, "* Trinkwasser ist knapp *")) return;
    }
    if (s.population > s.airProducedDay) {
        s.newsText += "* Die Atemluft ist verbraucht *";
        addDiscontent(g);
        s.moraleMinus += 4 + s.population / 3;
        if (!trustBy(g, -0.1)) return;
    }

    // Health care per resident; exactly 0.7 changes nothing.
    const double h = (s.healthCare + 1) / (s.population + 1);
    if (h < 0.7) {
        addDiscontent(g);
        s.moraleMinus += 3 + s.population / 50;
        if (!trustBy(g, -0.3)) return;
    } else if (h > 1) {
        addDiscontent(g);
        s.moraleMinus -= 5;
        if (!trustBy(g, 0.3)) return;
    } else if (h > 0.7) {
        addDiscontent(g);
        s.moraleMinus -= 3;
        if (!trustBy(g, 0.3)) return;
    }
    if (shorterThan(s.newsText, 100)) s.newsText += "* Gesundheit: " + s.healthWord + " *";

    // Security per 22 points, limited to 1..10; exactly 5 changes nothing.
    const double security = std::clamp(s.securityPoints / 22, 1.0, 10.0);
    if (security < 5) {
        s.moraleMinus += 20;
        if (!trustBy(g, -0.3)) return;
    } else if (security > 5) {
        s.moraleMinus -= 10;
        if (!trustBy(g, 0.3)) return;
    }
    if (shorterThan(s.newsText, 100)) s.newsText += "* Sicherheit: " + securityWord(s) + " *";

    if (shorterThan(s.newsText, 100)) {
        const double r = s.resources;
        if (r > 10 && r < 100) {
            s.newsText += "* Ressourcen-Menge: MINIMAL *";
        } else if (r > 100 && r < 400) {
            s.newsText += "* Ressourcen-Menge: Gering *";
        } else if (r > 400 && r < 1000) {
            s.newsText += "* Ressourcen-Menge: Ausreichend *";
            if (!trustBy(g, 0.3)) return;
        } else if (r > 1000 && r < 2000) {
            s.newsText += "* Ressourcen-Vorrat: Reichlich *";
            if (!trustBy(g, 0.5)) return;
        }
    }
    if (shorterThan(s.newsText, 100) && s.dayCount > 100 && s.moralePlus - s.moraleMinus < 60) {
        s.newsText += "* Wegen der schlechten Moral sind einige Bewohner in den Streik getreten *";
        s.strikers += 2;
        s.moraleMinus += 3;
        if (!trustBy(g, -0.5)) return;
    }
    if (s.aiLevel > 1) s.newsText += "* KI-Level: " + numText(s.aiLevel) + " *";
}

void drawTickerBars(Game& g) {
    GameState& s = g.s;
    // The shown storage fill follows its target a step at a time.
    if (s.storageFillShown < s.storageFillTarget) s.storageFillShown += 1;
    else if (s.storageFillShown > s.storageFillTarget) s.storageFillShown -= 1;
    if (s.storageFillShown < 0) s.storageFillShown = 0;
    // Maintenance climbs quickly and decays slowly; repairs read this smoothed value.
    if (s.maintenanceIndex < s.maintenancePoints) s.maintenanceIndex += (s.maintenancePoints - s.maintenanceIndex) / 10;
    else if (s.maintenanceIndex > s.maintenancePoints) s.maintenanceIndex -= 1;
    s.maintenanceIndex = std::clamp(s.maintenanceIndex, 1.0, 175.0);

    Canvas* bg = cachedControl(g.ui, cache.background, "THE_KAVREK").canvas.get();
    if (!bg) return;
    const double fill = s.storageFillShown;
    bg->box(1185, 726, 1186, roundToInt(726 - fill), {250, colourPart(200 - 3 * fill), colourPart(3 * fill)});
    bg->box(1210, 726, 1211, roundToInt(726 - s.maintenanceIndex / 3), {colourPart(s.maintenanceIndex + 50), 200, 200});
    const int trendY = roundToInt(720 - s.resourceTrend);
    bg->line(1158, trendY, 1160, trendY, {250, 250, 250});
}

void tickerStep(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& scroller = cachedControl(ui, cache.scroller, "Scroller");

    // The command room calls the commander in the final phase.
    if (s.storyPhase == 11) {
        s.greenPulse += 3;
        if (s.greenPulse > 250) s.greenPulse = 50;
        if (Canvas* c = cachedControl(ui, cache.centre, "OperationCenter").canvas.get()) {
            const Rgb green{0, colourPart(s.greenPulse), 0};
            c->line(8, 3, 8, 15, green);
            c->line(32, 3, 32, 15, green);
        }
    }

    // The rebel transmission is underlined until its closing code has reached the left edge.
    if (scroller.caption.compare(0, 8, "4381 ###") == 0) s.rebelBroadcast = "RAGEagainstKI";
    scroller.font.underline = s.rebelBroadcast == "REBELL";

    // Counted down to 1, then round again; tested before counting, so a value from outside the
    // round (only the console can set one) starts a new round instead of overflowing.
    if (s.scrollStep <= 1 || s.scrollStep > kScrollSteps) {
        s.scrollStep = kScrollSteps;
        textStep(g, scroller);
    } else {
        s.scrollStep -= 1;
    }
    scroller.left = 214 + s.scrollStep;
}

void registerTicker(Dispatch& d) {
    d.routine0("tickerStep", tickerStep);
    d.routine0("statusReport", statusReport);
    d.routine0("drawTickerBars", drawTickerBars);
    d.routine0("addDiscontent", addDiscontent);
    d.timer(TimerId::Ticker, tickerStep);
}
