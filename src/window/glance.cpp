#include "window/glance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "record/convert.h"
#include "window/game.h"

namespace {

// A signed amount in German notation; small grants keep their decimals.
std::string signedAmount(double x) {
    char buf[32];
    const double a = std::fabs(x);
    const char* fmt = a >= 10 ? "%+.0f" : a >= 0.1 ? "%+.1f" : "%+.3f";
    std::snprintf(buf, sizeof buf, fmt, x);
    std::string t = buf;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

bool gameUnderWay(const Game& g) {
    const Control* veil = const_cast<WindowModel&>(g.ui).find("Schleier");
    return !g.s.gameOver && !(veil && veil->visible);
}

}  // namespace

PauseReason pauseReason(const Game& g) {
    if (!gameUnderWay(g) || g.ui.timer(TimerId::TimerCount).enabled) return PauseReason::Running;
    auto& ui = const_cast<WindowModel&>(g.ui);
    if (g.ui.timer(TimerId::Typewriter).enabled) return PauseReason::AiPage;
    const Control* core = ui.find("CPU_Core");
    if (core && core->tag == "OPEN") return PauseReason::AdminConsole;
    const Control* screen = ui.find("Screen");
    if (screen && screen->visible) return PauseReason::Message;
    return PauseReason::Button;
}

std::string pauseText(PauseReason r) {
    switch (r) {
        case PauseReason::Running:
            return "";
        case PauseReason::Button:
            return "PAUSE";
        case PauseReason::Message:
            return "PAUSE – Nachricht offen";
        case PauseReason::AiPage:
            return "PAUSE – KI-Nachricht";
        case PauseReason::AdminConsole:
            return "PAUSE – Verwaltungskonsole";
    }
    return "";
}

TrustLevel trustLevel(double trust) {
    if (trust < 10) return TrustLevel::Critical;
    if (trust < 25) return TrustLevel::Low;
    return TrustLevel::Normal;
}

std::string TrustWatch::observe(const Game& g) {
    const GameState& s = g.s;
    if (!days_.empty() && s.dayCount < days_.back().day) *this = TrustWatch{};  // another game
    if (!gameUnderWay(g)) return "";
    if (days_.empty() || days_.back().day != s.dayCount)
        days_.push_back({s.dayCount, s.trust});
    else
        days_.back().trust = s.trust;
    while (days_.size() > 8) days_.erase(days_.begin());

    std::string warning;
    const bool firstLook = last_ < 0;
    if (!firstLook && s.trust < 10 && last_ >= 10 && !warned10_) {
        warned10_ = warned25_ = true;
        warning = "Achtung: Das Vertrauen ist unter 10 gefallen. Unter 5 wird der Kommando-Kavrek gestürmt!";
    } else if (!firstLook && s.trust < 25 && last_ >= 25 && !warned25_) {
        warned25_ = true;
        warning = "Warnung: Das Vertrauen der Bewohner ist unter 25 gefallen.";
    }
    last_ = s.trust;
    return warning;
}

double TrustWatch::changeOverWeek(const Game& g) const {
    if (days_.empty()) return 0;
    // The trust as it stood at the end of the day a week back, or the oldest seen.
    double then = days_.front().trust;
    for (const Sample& d : days_)
        if (d.day <= g.s.dayCount - 7) then = d.trust;
    return g.s.trust - then;
}

std::vector<std::string> latestTrustChanges(const Game& g, std::size_t count) {
    std::vector<std::string> lines;
    const TrustJournal& j = g.trustJournal;
    std::size_t i = 0;
    while (i < j.size() && lines.size() < count) {
        const TrustChange& first = j.latest(i);
        double sum = 0;
        std::size_t n = 0;
        for (; i < j.size() && std::strcmp(j.latest(i).cause, first.cause) == 0; ++i, ++n) sum += j.latest(i).amount;
        std::string line = "Tag " + numText(first.day) + ": " + signedAmount(sum) + " (" + first.cause + ")";
        if (n > 1) line += ", " + numText(static_cast<double>(n)) + "-mal";
        lines.push_back(line);
    }
    return lines;
}

std::string TrustWatch::tooltip(const Game& g) const {
    const double t = intPart(g.s.trust);
    std::string text = "Vertrauen: " + numText(std::isfinite(t) ? t : 0) +
                       "\nIn den letzten 7 Tagen: " + signedAmount(changeOverWeek(g));
    const std::vector<std::string> changes = latestTrustChanges(g, 3);
    if (changes.empty()) return text + "\nNoch keine Änderung.";
    text += "\nLetzte Änderungen:";
    for (const std::string& c : changes) text += "\n  " + c;
    return text;
}
