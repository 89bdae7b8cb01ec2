#include "rules/ticker.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "presentation/signals.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/indices.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

constexpr int kScrollSteps = 11;
constexpr int kStatusAt = 150;
constexpr int kStatusCycle = 300;

// Bytes of the first character of a UTF-8 text.
std::size_t firstCharBytes(const std::string& t) {
    std::size_t n = 1;
    while (n < t.size() && isContinuationByte(t[n])) ++n;
    return std::min(n, t.size());
}

// Fewer than n characters (a text of fewer bytes always is).
bool shorterThan(const std::string& t, std::size_t n) { return t.size() < n || charCount(t) < n; }

// Keeps the first n characters.
void keepFirstChars(std::string& t, std::size_t n) {
    if (t.size() <= n) return;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (isContinuationByte(t[i])) continue;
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
        if (isContinuationByte(t[i])) continue;
        if (++chars == n) {
            t.erase(0, i);
            return;
        }
    }
}

// A shortage line: the residents complain and lose some trust.
bool statusPenalty(Game& g, const char* lineKey, const char* cause) {
    GameState& s = g.s;
    s.newsText += gameText(lineKey);
    s.moraleMinus += 4 + s.population / 50;
    return changeTrust(g, -1, cause);
}

// Every 11th tick: background decorations, the status report, and one character into the line.
void textStep(Game& g, Control& scroller) {
    GameState& s = g.s;
    if (!s.gameOver) {
        clearWindowDrawings(g);
        smoothMaintenance(s);
        drawTickerBars(g);
        if (s.storyPhase <= 9) {
            if (s.statusCountdown == kStatusAt) statusReport(g);
            // The game ended in the report: the ending text takes over the line from the next step.
            if (s.gameOver) return;
            if (s.storyPhase > 4) drawRoomOutlines(g);
        }
    }
    if (s.newsText.empty()) s.newsText = " ";  // keeps the line moving
    if (++s.statusCountdown > kStatusCycle) s.statusCountdown = 0;

    g.journal.watchNews(s.newsText, s.dayCount);
    const std::size_t n = firstCharBytes(s.newsText);
    scroller.caption.append(s.newsText, 0, n);
    keepLastChars(scroller.caption, kScrollerChars);
    s.newsText.erase(0, n);
    keepFirstChars(s.newsText, kNewsQueueLimit);
    g.journal.newsTaken(s.newsText);
}

}  // namespace

void addDiscontent(Game& g) { g.s.moraleMinus += 5; }

void statusReport(Game& g) {
    GameState& s = g.s;
    const double idle = idleResidents(s);
    if (idle > 100) {
        s.newsText += gameText("news.idle.bored");
        s.moraleMinus += 10;
        if (!changeTrust(g, -0.3, trustCause("trust.boredom"))) return;
        s.crimeRate += 15;
        s.newsText += gameText("news.idle.mood", {{"mood", moodWord(s)}});
    }
    if (idle > 500) s.resources -= 2;
    if (s.sealed) s.newsText += gameText("news.sealed");
    if (s.resources > s.storageCapacity) {
        s.newsText += gameText("news.storage_full");
        s.resources = s.storageCapacity;
    }
    if (s.population > s.housingCapacity && !statusPenalty(g, "news.short.housing", trustCause("trust.housing")))
        return;
    if (s.population > s.foodBonus + s.foodProduced) {
        addDiscontent(g);
        if (!statusPenalty(g, "news.short.food", trustCause("trust.food"))) return;
    }
    if (s.population / 2.5 > s.waterSurplus - s.extraWaterDemand) {
        addDiscontent(g);
        if (!statusPenalty(g, "news.short.water", trustCause("trust.water"))) return;
    }
    if (s.population > s.airProducedDay) {
        s.newsText += gameText("news.short.air");
        addDiscontent(g);
        s.moraleMinus += 4 + s.population / 3;
        if (!changeTrust(g, -0.1, trustCause("trust.air"))) return;
    }

    // Health care per resident; exactly 0.7 changes nothing.
    const double h = (s.healthCare + 1) / (s.population + 1);
    if (h < 0.7) {
        addDiscontent(g);
        s.moraleMinus += 3 + s.population / 50;
        if (!changeTrust(g, -0.3, trustCause("trust.health"))) return;
    } else if (h > 1) {
        addDiscontent(g);
        s.moraleMinus -= 5;
        if (!changeTrust(g, 0.3, trustCause("trust.health"))) return;
    } else if (h > 0.7) {
        addDiscontent(g);
        s.moraleMinus -= 3;
        if (!changeTrust(g, 0.3, trustCause("trust.health"))) return;
    }
    if (shorterThan(s.newsText, 100)) s.newsText += gameText("news.health", {{"health", s.healthWord}});

    // Security per 22 points, limited to 1..10; exactly 5 changes nothing.
    const double security = std::clamp(s.securityPoints / 22, 1.0, 10.0);
    if (security < 5) {
        s.moraleMinus += 20;
        if (!changeTrust(g, -0.3, trustCause("trust.security"))) return;
    } else if (security > 5) {
        s.moraleMinus -= 10;
        if (!changeTrust(g, 0.3, trustCause("trust.security"))) return;
    }
    if (shorterThan(s.newsText, 100)) s.newsText += gameText("news.security", {{"security", securityWord(s)}});

    if (shorterThan(s.newsText, 100)) {
        const double r = s.resources;
        if (r > 10 && r < 100) {
            s.newsText += gameText("news.resources.minimal");
        } else if (r > 100 && r < 400) {
            s.newsText += gameText("news.resources.low");
        } else if (r > 400 && r < 1000) {
            s.newsText += gameText("news.resources.enough");
            if (!changeTrust(g, 0.3, trustCause("trust.resources"))) return;
        } else if (r > 1000 && r < 2000) {
            s.newsText += gameText("news.resources.plenty");
            if (!changeTrust(g, 0.5, trustCause("trust.resources"))) return;
        }
    }
    if (shorterThan(s.newsText, 100) && s.dayCount > 100 && s.moralePlus - s.moraleMinus < 60) {
        s.newsText += gameText("news.strike");
        s.strikers += 2;
        s.moraleMinus += 3;
        if (!changeTrust(g, -0.5, trustCause("trust.strike"))) return;
    }
    if (s.aiLevel > 1) s.newsText += gameText("news.ai_level", {{"level", numText(s.aiLevel)}});
}

void smoothMaintenance(GameState& s) {
    // Maintenance climbs quickly and decays slowly; repairs read this smoothed value.
    if (s.maintenanceIndex < s.maintenancePoints)
        s.maintenanceIndex += (s.maintenancePoints - s.maintenanceIndex) / 10;
    else if (s.maintenanceIndex > s.maintenancePoints)
        s.maintenanceIndex -= 1;
    s.maintenanceIndex = std::clamp(s.maintenanceIndex, 1.0, 175.0);
}

void tickerStep(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& scroller = *ui.scroller;

    // The command room calls the commander in the final phase.
    if (s.storyPhase == 11) {
        s.greenPulse += 3;
        if (s.greenPulse > 250) s.greenPulse = 50;
        drawCommandRoomCall(g);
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
    d.routine0("drawTickerBars", [](Game& g) {
        smoothMaintenance(g.s);
        drawTickerBars(g);
    });
    d.routine0("addDiscontent", addDiscontent);
    d.timer(TimerId::Ticker, tickerStep);
}
