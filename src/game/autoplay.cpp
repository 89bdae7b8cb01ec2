#include "game/autoplay.h"

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>

#include "game/startup.h"
#include "presentation/message_screen.h"
#include "record/identities.h"
#include "record/room_catalogue.h"
#include "window/game.h"
#include "window/game_time_clock.h"

namespace {

// The world of a game no one watches: the game-time clock, no mouse, no sound, files kept in
// memory so that games on other threads never meet in the working directory.
class NoMouse : public Mouse {
public:
    int x() const override { return 0; }
    int y() const override { return 0; }
};
class Silence : public SoundOut {
public:
    void playOnce(const std::string&) override {}
    void openAlias(const std::string&, const std::string&) override {}
    void playAlias(const std::string&) override {}
    void stopAlias(const std::string&) override {}
    void closeAlias(const std::string&) override {}
    void setVolume(int) override {}
};
class MemoryFiles : public FileStore {
public:
    std::optional<std::vector<std::string>> readLines(const std::string& name, std::size_t) override {
        auto it = files_.find(name);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string*) override {
        files_[name] = lines;
        return true;
    }

private:
    std::map<std::string, std::vector<std::string>> files_;
};
class NoEvents : public EventPump {
public:
    void processPending() override {}
};

bool shown(Game& g, const char* name, int index = -1) {
    const Control* c = g.ui.find(name, index);
    return c && c->visible;
}

// Clicks a control only where a player could: it must be there and visible.
bool press(Game& g, const char* name, int index = -1) {
    const Control* c = g.ui.find(name, index);
    if (!c || !c->visible || !c->enabled) return false;
    g.click(name, index);
    return true;
}

bool gameStandsStill(const Game& g) { return !g.ui.timer(TimerId::TimerCount).enabled; }

// Closes whatever the message screen shows with its most harmless button.
void closeScreen(Game& g) {
    if (!shown(g, "Screen")) return;
    if (press(g, "BOX_OK")) return;
    if (press(g, "BOX_CANCEL")) return;
    press(g, "CloseScreen");
}

class Idle : public Strategy {
public:
    void onScreen(Game& g) override { closeScreen(g); }
    void onDay(Game&) override {}
};

// A plain player with fixed thresholds; docs/autoplay.md describes it.
class Steady : public Strategy {
public:
    void onScreen(Game& g) override { closeScreen(g); }

    void onDay(Game& g) override {
        if (shown(g, "Screen")) return;
        if (useProtocols(g)) return;
        if (build(g)) return;
        research(g);
    }

private:
    static constexpr double kReserve = 150;  // resources kept back for repairs and bad days

    static double freeWorkers(const GameState& s) {
        return s.unassignedResidents - s.strikers - s.prisoners - s.sickResidents - s.workers;
    }

    static bool hasRunning(const GameState& s, int type) {
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotType[k] == type && (s.slotState[k] == SlotState::Aktiv || s.slotState[k] == SlotState::Construct))
                return true;
        return false;
    }

    // The shortage of the day, most urgent first, as the room type that answers it; 0 for none.
    // Rooms stand idle without energy and water, so those come before everything they feed.
    static int neededType(const GameState& s) {
        if (s.energySurplus <= 0) return kKraftwerk;
        if (s.waterSurplus <= 0) return kWasserwerk;
        if (!hasRunning(s, kBergwerk)) return kBergwerk;  // the only steady income of resources
        if (s.foodProduced < s.population + 20) return kAcker;
        if (s.airProduced < s.population + 10) return kLuftfilter;
        if (s.moralePlus - s.moraleMinus < 0 && !hasRunning(s, kKantine)) return kKantine;
        if (s.housingCapacity < s.headcount) return kWohneinheit;
        if (s.sickResidents > 10 && s.medicalCare < s.sickResidents) return kKrankenhaus;
        return 0;
    }

    static bool build(Game& g) {
        const GameState& s = g.s;
        const int t = neededType(s);
        if (t == 0 || !shown(g, "LButton", t) || !g.ui.lbutton[t]->enabled) return false;
        if (s.resources - s.typeBuildCost[t] < kReserve || freeWorkers(s) < s.buildCrew) return false;
        for (int k = 0; k <= kLastSlot; ++k) {
            if (s.slotType[k] != kLeer || s.slotState[k] != SlotState::Empty) continue;
            if (checkPlacement(s, t, k) != Placement::Ok || !shown(g, "Kavrek", k)) continue;
            press(g, "Kavrek", k);
            press(g, "LButton", t);
            press(g, "BOX_BUILD");
            closeScreen(g);
            return true;
        }
        return false;
    }

    static bool labRunning(const GameState& s) {
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotType[k] == kLabor && s.slotState[k] == SlotState::Aktiv) return true;
        return false;
    }

    // Starts the cheapest project the resources allow when the lab has nothing to do.
    static void research(Game& g) {
        const GameState& s = g.s;
        const Control* button = g.ui.find("Research", -1);
        if (!button || !button->visible || !button->enabled || button->tag == "WORKING" || !labRunning(s)) return;
        if (!press(g, "Research")) return;
        int best = 0;
        for (int pos = 1; pos <= s.researchListCount; ++pos) {
            const int p = s.researchList[pos];
            if (s.resources - s.typeResearchCost[p] < kReserve) continue;
            if (best == 0 || s.typeResearchCost[p] < s.typeResearchCost[s.researchList[best]]) best = pos;
        }
        for (int pos = 0; best > 0 && pos < best; ++pos) press(g, "ProjektPlus");
        if (best > 0) press(g, "BOX_RESEARCH");
        closeScreen(g);
    }

    // The administration console: open it, wait for it to slide in, press the protocol, confirm.
    static bool protocol(Game& g, int button) {
        if (!press(g, "KI_Controll")) return false;
        g.advanceTime(300);
        const bool asked = press(g, "KIButton", button);
        g.advanceTime(300);
        if (asked) press(g, "BOX_NOTFALL");
        closeScreen(g);
        if (!asked && gameStandsStill(g)) {
            // The console did not offer the button: slide it away again.
            press(g, "KI_Controll");
            g.advanceTime(300);
        }
        return asked;
    }

    static bool useProtocols(Game& g) {
        const GameState& s = g.s;
        if (s.trust < 40 && s.sickResidents > 5 && s.mediPacks > 0) return protocol(g, 6);
        if (s.moralePlus - s.moraleMinus < -20 && s.resources > s.partyCost + kReserve) return protocol(g, 3);
        if (s.resources < 50 && s.emergencyResources > 0) return protocol(g, 7);
        return false;
    }
};

}  // namespace

std::unique_ptr<Strategy> makeStrategy(const std::string& name) {
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "steady") return std::make_unique<Steady>();
    return nullptr;
}

const std::vector<std::string>& strategyNames() {
    static const std::vector<std::string> names{"idle", "steady"};
    return names;
}

const char* endingName(Ending e) {
    switch (e) {
        case Ending::Running:
            return "running";
        case Ending::Storming:
            return "storming";
        case Ending::AiRule:
            return "ai-rule";
        case Ending::Sleep:
            return "sleep";
        case Ending::Death:
            return "death";
        case Ending::YearLimit:
            return "year-limit";
        case Ending::Stalled:
            return "stalled";
        case Ending::Failed:
            return "failed";
    }
    return "";
}

DayRow dayRow(const Game& g) {
    const GameState& s = g.s;
    DayRow r;
    r.day = s.dayCount;
    r.trust = s.trust;
    r.resources = s.resources;
    r.headcount = s.headcount;
    r.morale = s.moralePlus - s.moraleMinus;
    r.energy = s.energySurplus;
    r.water = s.waterSurplus;
    r.air = s.airProduced;
    r.food = s.foodProduced;
    r.sick = s.sickResidents;
    r.prisoners = s.prisoners;
    for (int k = 0; k <= kLastSlot; ++k)
        if (s.slotState[k] == SlotState::Aktiv) ++r.runningRooms;
    return r;
}

namespace {

Ending howItEnded(Game& g) {
    const GameState& s = g.s;
    const std::string& answer = g.ui.get("BrainSleep").tag;
    if (answer == "SLEEP") return Ending::Sleep;
    if (answer == "DEAD") return Ending::Death;
    if (s.yearsElapsed > s.yearLimit - 1) return Ending::YearLimit;
    if (s.aiLevel > 4) return Ending::AiRule;
    return Ending::Storming;
}

// Game time between two looks of the strategy: short enough to close a message within the day.
constexpr long long kStepMs = 250;
// A game that has not moved on by a day in this much game time is stuck behind a screen the
// strategy cannot close.
constexpr long long kStallMs = 10LL * 60 * 1000;

}  // namespace

GameResult playGame(std::uint64_t seed, int years, const std::string& strategyName,
                    const std::function<void(const DayRow&)>& onDay) {
    GameResult result;
    result.seed = seed;
    try {
        std::unique_ptr<Strategy> strategy = makeStrategy(strategyName);
        if (!strategy) throw std::runtime_error("unknown strategy '" + strategyName + "'");
        Random random(seed), visual(seed ^ 0x9E3779B97F4A7C15ull);
        random.setClockSeeding(false);
        visual.setClockSeeding(false);
        GameTimeClock clock;
        NoMouse mouse;
        Silence sound;
        MemoryFiles files;
        NoEvents events;
        auto game = std::make_unique<Game>(Io{&random, &visual, &clock, &mouse, &sound, &files, &events});
        Game& g = *game;
        clock.scheduler = &g.scheduler;
        g.ui.setPixels(false);
        programStart(g);
        g.click("Weiterspielen", -1);
        if (!g.click("BOX_OK", -1)) resumeFromScreen(g);

        const GameState& s = g.s;
        const int lastDay = years * 365;
        // A day's row holds the figures as the day begins; the last row those the game ended with.
        std::optional<DayRow> row;
        long long dayStarted = g.scheduler.now();
        while (!s.gameOver && s.dayCount < lastDay) {
            if (!row || s.dayCount != row->day) {
                if (row && onDay) onDay(*row);
                row = dayRow(g);
                dayStarted = g.scheduler.now();
                if (!gameStandsStill(g)) strategy->onDay(g);
            }
            if (!s.gameOver && gameStandsStill(g)) strategy->onScreen(g);
            if (s.gameOver) break;
            g.advanceTime(kStepMs);
            if (g.scheduler.now() - dayStarted > kStallMs) {
                result.ending = Ending::Stalled;
                break;
            }
        }
        if (s.gameOver) result.ending = howItEnded(g);
        if (onDay) {
            if (row && row->day != s.dayCount) onDay(*row);
            onDay(dayRow(g));
        }
        result.days = s.dayCount;
        result.trust = s.trust;
        result.resources = s.resources;
        result.headcount = s.headcount;
    } catch (const std::exception& e) {
        result.ending = Ending::Failed;
        result.error = e.what();
    } catch (...) {
        result.ending = Ending::Failed;
        result.error = "unknown failure";
    }
    return result;
}
