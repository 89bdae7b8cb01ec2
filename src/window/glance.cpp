/*
 * Builds the at-a-glance summaries of a running game from the record and the window model: why
 * play stands still, the trust level and its warnings, the latest trust changes, the idle and
 * broken rooms with their reasons, supply against demand for three gauges, and the research under
 * way. Most queries first ask gameUnderWay() and give an empty result when the game is over or the
 * veil "Schleier" is shown. TrustWatch is called on each look: it keeps up to eight day samples of
 * trust and the last trust it saw, so it can warn once when trust falls past 25 or 10. Texts come
 * from gameText keys filled with parameters.
 */
#include "window/glance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "record/convert.h"
#include "record/game_data.h"
#include "window/game.h"

namespace {

// A signed amount in German notation; small grants keep their decimals.
std::string signedAmount(double x) {
    // The precision follows the size: 12.6 gives "+13", 3.14 gives "+3,1", 0.05 gives "+0,050",
    // and -12.6 gives "-13". The sign is always printed.
    char buf[32];
    const double a = std::fabs(x);
    const char* fmt = a >= 10 ? "%+.0f" : a >= 0.1 ? "%+.1f" : "%+.3f";
    std::snprintf(buf, sizeof buf, fmt, x);
    std::string t = buf;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

bool gameUnderWay(const Game& g) {
    // A visible veil counts as the game not being under way, like a finished game.
    const Control* veil = const_cast<WindowModel&>(g.ui).find("Schleier");
    return !g.s.gameOver && !(veil && veil->visible);
}

}  // namespace

PauseReason pauseReason(const Game& g) {
    // The order of the checks sets which reason wins. A typed AI page comes first, then the open
    // admin console (CPU_Core tagged "OPEN"), then a visible message screen, and any other stop is
    // put down to a button.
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
            return gameText("glance.pause.button");
        case PauseReason::Message:
            return gameText("glance.pause.message");
        case PauseReason::AiPage:
            return gameText("glance.pause.ai_page");
        case PauseReason::AdminConsole:
            return gameText("glance.pause.admin_console");
    }
    // Reached only for a value outside the named reasons.
    return "";
}

// 9.9 is Critical, 10 is Low, 24.9 is Low and 25 is Normal.
TrustLevel trustLevel(double trust) {
    if (trust < 10) return TrustLevel::Critical;
    if (trust < 25) return TrustLevel::Low;
    return TrustLevel::Normal;
}

std::string TrustWatch::observe(const Game& g) {
    const GameState& s = g.s;
    // A day count below the newest sample means another game, so every sample and warning flag
    // starts fresh.
    if (!days_.empty() && s.dayCount < days_.back().day) *this = TrustWatch{};  // another game
    if (!gameUnderWay(g)) return "";
    // One sample per day. Later looks on the same day overwrite its trust, so each sample holds
    // the day's last value. Past eight samples the oldest is dropped.
    if (days_.empty() || days_.back().day != s.dayCount)
        days_.push_back({s.dayCount, s.trust});
    else
        days_.back().trust = s.trust;
    while (days_.size() > 8) days_.erase(days_.begin());

    std::string warning;
    // last_ below zero means nothing was seen yet. A first look never warns, so a game that is
    // already low when first seen stays silent.
    const bool firstLook = last_ < 0;
    // A warning needs a crossing from at or above the threshold to below it. The critical warning
    // also sets warned25_, so a fall from 30 to 5 gives only the critical text. The flags are
    // cleared only when the watch is reset.
    if (!firstLook && s.trust < 10 && last_ >= 10 && !warned10_) {
        warned10_ = warned25_ = true;
        warning = gameText("glance.trust.critical");
    } else if (!firstLook && s.trust < 25 && last_ >= 25 && !warned25_) {
        warned25_ = true;
        warning = gameText("glance.trust.low");
    }
    last_ = s.trust;
    return warning;
}

double TrustWatch::changeOverWeek(const Game& g) const {
    if (days_.empty()) return 0;
    // The trust as it stood at the end of the day a week back, or the oldest seen.
    double then = days_.front().trust;
    // This takes the newest sample from seven or more days back. With samples for days 3 to 10 and
    // today day 10, the day 3 sample is used. If none is that old, the oldest sample stands.
    for (const Sample& d : days_)
        if (d.day <= g.s.dayCount - 7) then = d.trust;
    return g.s.trust - then;
}

std::vector<std::string> latestTrustChanges(const Game& g, std::size_t count) {
    std::vector<std::string> lines;
    const TrustJournal& j = g.trustJournal;
    std::size_t i = 0;
    // Newest first, runs of changes with the same cause text are merged into one line. `count`
    // limits the lines, not the changes. Three changes of -0.5 for one cause give a single "-1,5"
    // line with times 3. The day shown is that of the newest change in the run.
    while (i < j.size() && lines.size() < count) {
        const TrustChange& first = j.latest(i);
        double sum = 0;
        std::size_t n = 0;
        for (; i < j.size() && std::strcmp(j.latest(i).cause, first.cause) == 0; ++i, ++n) sum += j.latest(i).amount;
        const TextTable::Parameters values = {{"day", numText(first.day)},
                                              {"amount", signedAmount(sum)},
                                              {"cause", first.cause},
                                              {"times", numText(static_cast<double>(n))}};
        lines.push_back(gameText(n > 1 ? "glance.trust.change_repeated" : "glance.trust.change", values));
    }
    return lines;
}

std::string TrustWatch::tooltip(const Game& g) const {
    // A trust that is not finite is shown as 0.
    const double t = intPart(g.s.trust);
    const std::string year = ledgerLine(g.journal.ledger.year(TrustLedger::yearOf(g.s.dayCount)), 4);
    const TextTable::Parameters values = {
        {"trust", numText(std::isfinite(t) ? t : 0)},
        {"week", signedAmount(changeOverWeek(g))},
        {"year",
         year.empty() ? gameText("trust.ledger.none") : gameText("trust.ledger.this_year", {{"causes", year}})}};
    const std::vector<std::string> changes = latestTrustChanges(g, 3);
    // With no recorded trust change there are no lines, so the shorter tooltip is used.
    if (changes.empty()) return gameText("glance.trust.tooltip_unchanged", values);
    std::string text = gameText("glance.trust.tooltip", values);
    for (const std::string& c : changes) text += gameText("glance.trust.tooltip_line", {{"change", c}});
    return text;
}

namespace {
Lack lackOfMark(const std::string& mark) {
    // Any mark not listed, the empty one included, is Lack::Other.
    static const std::pair<const char*, Lack> marks[] = {
        {"!POWER!", Lack::Energy}, {"!WATER!", Lack::Water},  {"!FOOD!", Lack::Food},      {"!OXYGEN!", Lack::Air},
        {"!IQ!", Lack::Iq},        {"!MORAL!", Lack::Morale}, {"!WORKER!", Lack::Workers},
    };
    for (const auto& [text, lack] : marks)
        if (mark == text) return lack;
    return Lack::Other;
}
}  // namespace

std::vector<IdleRoom> idleRooms(const Game& g) {
    std::vector<IdleRoom> rooms;
    if (!gameUnderWay(g)) return rooms;
    const GameState& s = g.s;
    // Only slots that are idle, have a visible tile and hold a type from 1 to kLastType count.
    for (int i = 0; i <= kLastSlot; ++i) {
        const Control* tile = g.ui.kavrek[static_cast<std::size_t>(i)];
        if (s.slotState[i] != SlotState::Idle || !tile || !tile->visible) continue;
        if (s.slotType[i] < 1 || s.slotType[i] > kLastType) continue;
        rooms.push_back({i, lackOfMark(s.slotMark[i])});
    }
    return rooms;
}

// Lacks without a gauge, workers and others, give -1.
int gaugeOfLack(Lack lack) {
    switch (lack) {
        case Lack::Energy:
            return 0;
        case Lack::Water:
            return 1;
        case Lack::Morale:
            return 2;
        case Lack::Air:
            return 3;
        case Lack::Food:
            return 4;
        case Lack::Iq:
            return 6;
        default:
            return -1;
    }
}

std::string lackText(Lack lack) {
    switch (lack) {
        case Lack::Energy:
            return gameText("glance.lack.energy");
        case Lack::Water:
            return gameText("glance.lack.water");
        case Lack::Food:
            return gameText("glance.lack.food");
        case Lack::Air:
            return gameText("glance.lack.air");
        case Lack::Iq:
            return gameText("glance.lack.iq");
        case Lack::Morale:
            return gameText("glance.lack.morale");
        case Lack::Workers:
            return gameText("glance.lack.workers");
        case Lack::Other:
            break;
    }
    return gameText("glance.lack.other");
}

std::string idleCountText(const std::vector<IdleRoom>& rooms) {
    if (rooms.empty()) return "";
    // The singular text carries no count.
    if (rooms.size() == 1) return gameText("glance.idle.one");
    return gameText("glance.idle.many", {{"count", numText(static_cast<double>(rooms.size()))}});
}

std::string idleTooltip(const Game& g, const std::vector<IdleRoom>& rooms) {
    std::string text = gameText("glance.list_head", {{"count_text", idleCountText(rooms)}});
    for (const IdleRoom& r : rooms) {
        const std::string title = g.s.typeTitle[g.s.slotType[r.slot]];
        // The tile's own tooltip names everything the room missed today; the mark only the last.
        std::string reason = lackText(r.lack);
        const Control* tile = g.ui.kavrek[static_cast<std::size_t>(r.slot)];
        const std::string prefix = title + ": ";
        // When the tile's tooltip starts with "Title: " and has more after it, that rest, trimmed
        // of spaces, replaces the single lack named by the mark.
        if (tile && tile->tooltip.size() > prefix.size() && tile->tooltip.compare(0, prefix.size(), prefix) == 0) {
            reason = tile->tooltip.substr(prefix.size());
            reason.erase(0, reason.find_first_not_of(' '));
            reason.erase(reason.find_last_not_of(' ') + 1);
        }
        // Slots are shown counting from 1.
        text += gameText("glance.room_line", {{"slot", numText(r.slot + 1)}, {"room", title}, {"reason", reason}});
    }
    return text;
}

std::vector<BrokenRoom> brokenRooms(const Game& g) {
    std::vector<BrokenRoom> rooms;
    if (!gameUnderWay(g)) return rooms;
    const GameState& s = g.s;
    // While level 7 is flooded, slots from kFirstFloodSlot on are left out.
    const int last = s.level7Flooded ? kFirstFloodSlot - 1 : kLastSlot;
    for (int i = 0; i <= last; ++i) {
        const Control* tile = g.ui.kavrek[static_cast<std::size_t>(i)];
        const SlotState st = s.slotState[i];
        if ((st != SlotState::Destroyed && st != SlotState::Burned) || !tile || !tile->visible) continue;
        if (s.slotType[i] < 1 || s.slotType[i] > kLastType) continue;
        rooms.push_back({i, st == SlotState::Burned});
    }
    return rooms;
}

std::string brokenCountText(const std::vector<BrokenRoom>& rooms) {
    if (rooms.empty()) return "";
    if (rooms.size() == 1) return gameText("glance.broken.one");
    return gameText("glance.broken.many", {{"count", numText(static_cast<double>(rooms.size()))}});
}

std::string brokenTooltip(const Game& g, const std::vector<BrokenRoom>& rooms) {
    std::string text = gameText("glance.list_head", {{"count_text", brokenCountText(rooms)}});
    for (const BrokenRoom& r : rooms)
        text += gameText("glance.room_line",
                         {{"slot", numText(r.slot + 1)},
                          {"room", g.s.typeTitle[g.s.slotType[r.slot]]},
                          {"reason", gameText(r.burned ? "glance.broken.burned" : "glance.broken.destroyed")}});
    return text;
}

SupplyDemand supplyDemand(const Game& g, int gauge) {
    SupplyDemand d;
    // Only the energy (0), water (1) and air (3) gauges have a balance. Any other gauge returns
    // with shown false. For air the demand starts from the population.
    if (gauge != 0 && gauge != 1 && gauge != 3) return d;
    const GameState& s = g.s;
    d.shown = true;
    d.produced = gauge == 0 ? s.energyProduced : gauge == 1 ? s.waterProduced : s.airProducedDay;
    if (gauge == 3) d.demand = s.population;
    // The rooms the day's supply served: running ones and those it left idle.
    const int last = s.level7Flooded ? kFirstFloodSlot - 1 : kLastSlot;
    for (int i = 0; i <= last; ++i) {
        const int t = s.slotType[i];
        if (t < 1 || t > kLastType) continue;
        if (s.slotState[i] != SlotState::Aktiv && s.slotState[i] != SlotState::Idle) continue;
        // Every room takes its share of the extra water demand, dry ones too.
        d.demand += gauge == 0   ? s.typeEnergyUse[t]
                    : gauge == 1 ? s.typeWaterUse[t] + s.extraWaterDemand
                                 : s.typeAirUse[t];
    }
    return d;
}

std::string supplyDemandText(const SupplyDemand& d) {
    if (!d.shown) return "";
    // Both values are rounded before they are compared. A demand of 10.4 against 10.0 produced is
    // 10 against 10: enough, with 0 missing.
    const double demand = std::round(d.demand), produced = std::round(d.produced);
    const TextTable::Parameters values = {
        {"demand", numText(demand)}, {"produced", numText(produced)}, {"missing", numText(demand - produced)}};
    return gameText(demand > produced ? "glance.supply.short" : "glance.supply.enough", values);
}

ResearchShown researchShown(const Game& g) {
    ResearchShown r;
    const GameState& s = g.s;
    if (!gameUnderWay(g) || !s.labBuilt || s.researchDays <= 0 || s.researchType < 1 || !validType(s.researchType))
        return r;
    r.running = true;
    r.type = s.researchType;
    r.name = s.typeName[s.researchType];
    r.title = s.typeTitle[s.researchType];
    r.daysLeft = static_cast<int>(std::ceil(s.researchDays));
    const double total = s.typeResearchDays[s.researchType];
    // With 20 days in total and 5 left, done is 0.75. A total of zero or less gives 0. daysLeft
    // rounds up, so 4.2 days left shows as 5.
    r.done = total > 0 ? std::clamp(1.0 - s.researchDays / total, 0.0, 1.0) : 0;
    return r;
}
