#include "game/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>

#include "game/startup.h"
#include "presentation/message_screen.h"
#include "record/convert.h"
#include "record/identities.h"
#include "record/indices.h"
#include "record/room_catalogue.h"
#include "rules/screen_close.h"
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
        if (fightFire(g)) return;
        if (useProtocols(g)) return;
        if (clearOrRepair(g)) return;
        if (switchRooms(g)) return;
        if (build(g)) return;
        research(g);
    }

private:
    static constexpr double kReserve = 150;  // resources kept back for repairs and bad days
    // Until a mine runs, only gardens bring resources: what is not a supply is built or researched
    // only when the mine's research and building stay paid for.
    static constexpr double kSavings = 700;

    // The supplies the residents' report counts, and the mine that pays for everything.
    static bool essential(int t) {
        switch (t) {
            case kKraftwerk:
            case kKraftwerk2:
            case kWasserwerk:
            case kWasserwerk2:
            case kLuftfilter:
            case kLuftfilter2:
            case kAcker:
            case kTreibhaus:
            case kZeltlager:
            case kBaracken:
            case kWohneinheit:
            case kBergwerk:
                return true;
            default:
                return false;
        }
    }

    static double reserveFor(const GameState& s, int t) {
        return essential(t) || hasRoom(s, kBergwerk) ? kReserve : kSavings;
    }

    static double freeWorkers(const GameState& s) {
        return s.unassignedResidents - s.strikers - s.prisoners - s.sickResidents - s.workers;
    }

    static bool hasRoom(const GameState& s, int type) {
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotType[k] == type && s.slotState[k] != SlotState::Destroyed && s.slotState[k] != SlotState::Burned)
                return true;
        return false;
    }

    static bool researching(Game& g) {
        const Control* button = g.ui.find("Research", -1);
        return button && button->tag == "WORKING";
    }

    static int sickBays(const GameState& s) {
        int n = 0;
        for (int k = 0; k <= kLastSlot; ++k)
            if ((s.slotType[k] == kKrankenhaus || s.slotType[k] == kMediStation) && s.slotState[k] != SlotState::Burned)
                ++n;
        return n;
    }

    static bool idleOfType(const GameState& s, int type) {
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotType[k] == type && s.slotState[k] == SlotState::Idle) return true;
        return false;
    }

    // Rooms that stand idle because something ran short, and the things they lack.
    static bool roomsLack(const GameState& s, const char* mark) {
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotState[k] == SlotState::Idle && s.slotMark[k] == mark) return true;
        return false;
    }

    // The room type that answers the day's first shortage, from the list entries the player is
    // offered, most urgent first; 0 for none. The thresholds are those of the residents' status
    // report with a margin, so that a shortage is answered before it costs trust.
    static int neededType(Game& g) {
        const GameState& s = g.s;
        const double pop = s.population;
        auto offered = [&g](std::initializer_list<int> types) {
            for (int t : types)
                if (shown(g, "LButton", t) && g.ui.lbutton[t]->enabled) return t;
            return 0;
        };
        int t = 0;
        auto need = [&t](bool shortage, int type) {
            if (t == 0 && shortage) t = type;
        };
        // Rooms standing idle say best what runs short.
        need(roomsLack(s, "!POWER!"), offered({kKraftwerk2, kKraftwerk}));
        need(roomsLack(s, "!WATER!"), offered({kWasserwerk2, kWasserwerk}));
        need(roomsLack(s, "!OXYGEN!"), offered({kLuftfilter2, kLuftfilter}));
        need(roomsLack(s, "!FOOD!"), offered({kTreibhaus, kAcker}));
        need(s.energySurplus < 30, offered({kKraftwerk2, kKraftwerk}));
        need(s.waterSurplus - s.extraWaterDemand < pop / 2.5 + 20, offered({kWasserwerk2, kWasserwerk}));
        need(s.airProducedDay < pop + 20, offered({kLuftfilter2, kLuftfilter}));
        need(s.foodBonus + s.foodProduced < pop + 20, offered({kTreibhaus, kAcker}));
        need(s.housingCapacity < pop + 10, offered({kWohneinheit, kBaracken, kZeltlager}));
        need(!hasRoom(s, kBergwerk), offered({kBergwerk}));
        need(!hasRoom(s, kLabor) && s.openProjects > 0, offered({kLabor}));
        need(s.securityPoints / 22 <= 5, offered({kWachhaus}));
        need((s.healthCare + 1) / (pop + 1) < 0.8,
             s.waterSurplus > 260 ? offered({kBadehaus, kGarten}) : offered({kGarten}));
        need(!hasRoom(s, kMediStation), offered({kMediStation}));
        need(s.sickResidents > 8 && sickBays(s) < 1 + s.sickResidents / 15, offered({kKrankenhaus, kMediStation}));
        need(s.moralePlus - s.moraleMinus < 30, offered({kKantine, kKapelle, kGarten}));
        need(idleResidents(s) > 80, offered({kGarten}));
        return t;
    }

    // Sites being built: a shortage is answered by one room at a time, since a room under
    // construction gives nothing yet and the day's figures would ask for it again.
    static int sites(const GameState& s) {
        int n = 0;
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotState[k] == SlotState::Construct) ++n;
        return n;
    }

    static bool build(Game& g) {
        const GameState& s = g.s;
        if (sites(s) > 0) return false;
        const int t = neededType(g);
        // Another room of a type that already stands idle would stand idle too.
        if (t == 0 || idleOfType(s, t)) return false;
        if (s.resources - s.typeBuildCost[t] < reserveFor(s, t) || freeWorkers(s) < s.buildCrew + s.typeWorkers[t])
            return false;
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

    // A click on a running or switched-off room toggles it, as for a player.
    static bool toggle(Game& g, int slot) {
        if (!press(g, "Kavrek", slot)) return false;
        closeScreen(g);
        return true;
    }

    // Rooms with nothing to do are switched off while other rooms stand idle for the energy, water
    // or hands they take: the lab without a project, the sick bays without patients, and the tents
    // (which house their people switched off too). They are switched on again when they are wanted
    // and nothing stands idle.
    static bool switchRooms(Game& g) {
        const GameState& s = g.s;
        const bool blocked = roomsLack(s, "!POWER!") || roomsLack(s, "!WATER!") || roomsLack(s, "!WORKER!");
        const bool anyIdle = blocked || roomsLack(s, "!FOOD!") || roomsLack(s, "!OXYGEN!") || roomsLack(s, "!IQ!");
        const bool wantLab = !researching(g) && s.openProjects > 0 && s.resources > 2 * kReserve;
        for (int k = 0; k <= kLastSlot; ++k) {
            const int t = s.slotType[k];
            const SlotState st = s.slotState[k];
            const bool sickBay = t == kKrankenhaus || t == kMediStation;
            const bool idleUse =
                (t == kLabor && !researching(g)) || (sickBay && s.sickResidents < 3) || t == kZeltlager;
            if (st == SlotState::Aktiv && blocked && idleUse) return toggle(g, k);
            const bool wanted = (t == kLabor && wantLab) || (sickBay && s.sickResidents >= 5);
            if (st == SlotState::Sleep && !anyIdle && wanted) return toggle(g, k);
        }
        return false;
    }

    // A burning room is marked and flooded through the administration console.
    static bool fightFire(Game& g) {
        for (int k = 0; k <= kLastSlot; ++k)
            if (g.s.slotState[k] == SlotState::Burning) {
                if (!press(g, "Kavrek", k)) return false;
                closeScreen(g);
                return protocol(g, 5);
            }
        return false;
    }

    // A burned-out room is cleared for its refund; a destroyed one repaired when the resources
    // leave the reserve.
    static bool clearOrRepair(Game& g) {
        const GameState& s = g.s;
        for (int k = 0; k <= kLastSlot; ++k) {
            if (s.slotState[k] == SlotState::Burned) {
                if (!press(g, "Kavrek", k)) return false;
                closeScreen(g);
                if (press(g, "ScrapRoom")) press(g, "BOX_DESTROY");
                closeScreen(g);
                return true;
            }
            // A supply is repaired with whatever is left: without it every other room stands idle.
            const double keep = essential(s.slotType[k]) ? 0 : reserveFor(s, s.slotType[k]);
            if (s.slotState[k] == SlotState::Destroyed && s.resources - s.slotRepairCost[k] >= keep) {
                if (!press(g, "Kavrek", k)) return false;
                press(g, "BOX_REPAIR");
                closeScreen(g);
                return true;
            }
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
        // What the residents' report asks for first: security, medicine, income, morale, then
        // the better versions of what runs; anything else cheapest first.
        static constexpr int kWanted[] = {kBergwerk,    kWachhaus,    kMediStation, kKantine,     kBadehaus,
                                          kBaracken,    kWohneinheit, kKraftwerk2,  kWasserwerk2, kLuftfilter2,
                                          kKrankenhaus, kTreibhaus,   kKapelle};
        auto rank = [](int type) {
            int r = 0;
            for (int w : kWanted) {
                if (w == type) return r;
                ++r;
            }
            return r;
        };
        int best = 0;
        for (int pos = 1; pos <= s.researchListCount; ++pos) {
            const int p = s.researchList[pos];
            // Before a mine runs only the mine's own project is worth the savings.
            const double keep = p == kBergwerk || hasRoom(s, kBergwerk) ? kReserve : kSavings;
            if (s.resources - s.typeResearchCost[p] < keep) continue;
            const int q = best == 0 ? 0 : s.researchList[best];
            if (best == 0 || rank(p) < rank(q) || (rank(p) == rank(q) && s.typeResearchCost[p] < s.typeResearchCost[q]))
                best = pos;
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
        const double morale = s.moralePlus - s.moraleMinus;
        if (intPart(s.sickResidents) >= 3 && intPart(s.mediPacks) >= 1) return protocol(g, 6);
        const double keep = std::max(2 * kReserve, reserveFor(s, kLeer));
        if (morale < 0 && s.trust < 60 && s.resources > s.partyCost + keep) return protocol(g, 3);
        if (intPart(s.strikers) >= 10 && s.resources > 100 + keep) return protocol(g, 4);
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
        bool acted = false;  // the strategy has had its turn of the day
        while (!s.gameOver && s.dayCount < lastDay) {
            if (!row || s.dayCount != row->day) {
                if (row && onDay) onDay(*row);
                row = dayRow(g);
                dayStarted = g.scheduler.now();
                acted = false;
            }
            // Its turn comes as soon as the day runs: a message at the start of the day is closed first.
            if (!acted && !gameStandsStill(g)) {
                acted = true;
                strategy->onDay(g);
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
