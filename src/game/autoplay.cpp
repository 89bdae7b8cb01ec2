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
#include "record/game_data.h"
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

protected:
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

// A player that plans ahead from the catalogue: it sums what every room meant to run will give and
// take, builds before a shortage shows, keeps slots for the rooms the story asks for later, wakes
// the rooms the Ectos switch off and plays the story to its end. docs/autoplay.md describes it.
class Expert : public Steady {
public:
    void onScreen(Game& g) override { closeScreen(g); }

    void onDay(Game& g) override {
        if (shown(g, "Screen")) return;
        if (answerLastQuestion(g)) return;
        if (fightFire(g)) return;
        if (useProtocols(g)) return;
        if (clearOrRepair(g)) return;
        if (switchRooms(g)) return;
        if (build(g)) return;
        research(g);
    }

private:
    // Slots kept free: the terraformer's own slot, one on the top level for the Ecto shield and one
    // on level 6 for the pump.
    static constexpr int kShieldSlot = 8;
    static constexpr int kPumpSlot = 53;
    static constexpr int kTerraSlot = 30;
    static constexpr int kMoraleTents = 12;
    static constexpr double kHealthPerResident = 1.5;

    // What the rooms meant to run give and take in a day, from the catalogue: the running and
    // idle rooms, those being built or repaired and the ruins that will be repaired.
    struct Plan {
        double energy = 0, water = 0, food = 10, air = 95, housing = 0, workers = 0, iq = 0, iqNeeded = 0;
        double iqTop = 0;  // the largest IQ need of one room
        double security = 0, health = 0, morale = 0, rooms = 0, resourceUse = 0, sickBays = 0;
        int mines = 0, guards = 0, tents = 0;
    };

    static bool meantToRun(const GameState& s, int k) {
        const int t = s.slotType[k];
        if (t == kLeer || t == kTerraformer) return false;
        switch (s.slotState[k]) {
            case SlotState::Aktiv:
            case SlotState::Idle:
            case SlotState::Construct:
            case SlotState::Reconstruct:
            case SlotState::Destroyed:
                return true;
            case SlotState::Sleep:
                return wantsOn(s, k);
            default:
                return false;
        }
    }

    // Rooms the expert keeps switched off: tents (they house their people switched off too), the
    // pump once the water is gone, the lab without projects.
    static bool wantsOn(const GameState& s, int k) {
        const int t = s.slotType[k];
        // A finished terraformer starts the evacuation once a day leaves 2500 energy over: every
        // room that takes energy goes off until the residents leave.
        if (terraformerReady(s) && s.storyPhase == 0 && s.typeEnergyUse[t] > 0) return false;
        switch (t) {
            case kZeltlager:
                return false;
            case kGarten:
                return gardenHands(s, k);
            case kWasserpumpe:
                return s.level7Flooded;
            case kLabor:
                // The lab costs resources every day: it runs for a project the stock can pay.
                return s.openProjects > 0 && s.resources > 400;
            case kTerraformer:
            case kKiLuftfilter:
            case kKiKraftwerk:
            case kKiWachhaus:
            case kKiWasserwerk:
            case kKiTreibhaus:
                return false;
            default:
                return true;
        }
    }

    // Gardens give way to the mine: when the residents cannot man both, the gardens lowest down go
    // off (rooms further down get their workers last, and the mines lie at the bottom).
    static bool gardenHands(const GameState& s, int slot) {
        double others = 0, gardensAbove = 0;
        for (int k = 0; k <= kLastSlot; ++k) {
            const int t = s.slotType[k];
            if (t == kLeer || t == kZeltlager || t == kTerraformer) continue;
            const SlotState st = s.slotState[k];
            if (t == kGarten) {
                if (k < slot && st != SlotState::Sleep) gardensAbove += s.typeWorkers[t];
                continue;
            }
            if (st == SlotState::Aktiv || st == SlotState::Idle || st == SlotState::Construct ||
                (t == kBergwerk && st != SlotState::Burned))
                others += s.typeWorkers[t];
        }
        // Hands for the mine once it can be built.
        if (s.typeStatus[kBergwerk] == "True" && !hasRoom(s, kBergwerk)) others += s.typeWorkers[kBergwerk];
        return hands(s) - others - gardensAbove >= s.typeWorkers[kGarten];
    }

    static bool terraformerReady(const GameState& s) {
        const SlotState st = s.slotState[kTerraSlot];
        return s.slotType[kTerraSlot] == kTerraformer &&
               (st == SlotState::Aktiv || st == SlotState::Idle || st == SlotState::Sleep);
    }

    static Plan plan(const GameState& s) {
        Plan p;
        for (int k = 0; k <= kLastSlot; ++k) {
            const int t = s.slotType[k];
            if (t == kZeltlager && s.slotState[k] != SlotState::Burned) {
                // Switched off, tents still house, cheer and keep healthy.
                p.housing += s.typeHousing[t];
                p.morale += s.typeMoraleOut[t];
                p.health += s.typeHealthOut[t];
                ++p.tents;
            }
            if (!meantToRun(s, k)) continue;
            if (s.level7Flooded && k >= kFirstFloodSlot) continue;
            p.rooms += 1;
            p.energy += s.typeEnergyOut[t] - s.typeEnergyUse[t];
            p.water += s.typeWaterOut[t] - s.typeWaterUse[t];
            p.food += s.typeFoodOut[t] - s.typeFoodUse[t];
            p.air += s.typeAirOut[t] - s.typeAirUse[t];
            if (t != kZeltlager) p.housing += s.typeHousing[t];
            p.workers += s.typeWorkers[t];
            p.iq += s.typeIqOut[t];
            p.iqNeeded += s.typeIqNeeded[t];
            p.iqTop = std::max(p.iqTop, static_cast<double>(s.typeIqNeeded[t]));
            p.security += s.typeSecurityOut[t];
            p.health += s.typeHealthOut[t];
            p.morale += s.typeMoraleOut[t];
            p.resourceUse += s.typeResourceUse[t];
            if (t == kBergwerk) ++p.mines;
            if (t == kWachhaus) ++p.guards;
            if (t == kKrankenhaus || t == kMediStation) p.sickBays += 1;
        }
        // Every room in service takes the extra water and gets the food bonus on top.
        // (An event's extra water demand drifts back within days: not worth a waterworks.)
        p.water -= p.rooms * std::clamp(s.extraWaterDemand, 0.0, 5.0);
        p.food += p.rooms * s.foodBonus;
        return p;
    }

    static bool reserved(int k) { return k == kShieldSlot || k == kPumpSlot || k == kTerraSlot; }

    // The slot for a new room of type t: mines and the workshop on level 7, the shield, the pump
    // and the terraformer on their kept slots; rooms that need IQ as low as they can go (the IQ
    // check counts the residents not yet at work, fewer further down), the rest as high as they can
    // go (the upper floors are served first). Level 7 is kept for the mines.
    static int slotFor(Game& g, int t) {
        const GameState& s = g.s;
        auto free = [&](int k) {
            return s.slotType[k] == kLeer && s.slotState[k] == SlotState::Empty && shown(g, "Kavrek", k) &&
                   checkPlacement(s, t, k) == Placement::Ok;
        };
        if (t == kEctoSchild) return free(kShieldSlot) ? kShieldSlot : -1;
        if (t == kWasserpumpe) return free(kPumpSlot) ? kPumpSlot : -1;
        if (t == kTerraformer) return free(kTerraSlot) ? kTerraSlot : -1;
        if (t == kBergwerk || t == kWerkstatt) {
            for (int k = kFirstFloodSlot; k <= kLastSlot; ++k)
                if (free(k)) return k;
            return -1;
        }
        if (s.typeIqNeeded[t] > 0) {
            for (int k = kFirstFloodSlot - 1; k >= 0; --k)
                if (!reserved(k) && free(k)) return k;
            return -1;
        }
        for (int k = 0; k < kFirstFloodSlot; ++k)
            if (!reserved(k) && free(k)) return k;
        return -1;
    }

    static int freeSlots(const GameState& s) {
        int n = 0;
        for (int k = 0; k < kFirstFloodSlot; ++k)
            if (!reserved(k) && s.slotType[k] == kLeer) ++n;
        return n;
    }

    static bool offered(Game& g, int t) { return shown(g, "LButton", t) && g.ui.lbutton[t]->enabled; }

    static int firstOffered(Game& g, std::initializer_list<int> types) {
        for (int t : types)
            if (offered(g, t)) return t;
        return 0;
    }

    // Residents free for work after the sick, the prisoners and the strikers, with a few to spare.
    static double hands(const GameState& s) {
        return s.headcount - intPart(s.sickResidents) - s.prisoners - s.strikers - sites(s) * s.buildCrew - 6;
    }

    // The rooms to build, most urgent first: for each need the first type the list offers.
    struct Want {
        int type;
        bool urgent;         // a supply or a room the story and the reports ask for: it may take kept hands
        const char* reason;  // the text key's last part: why it is wanted
    };
    static std::vector<Want> neededTypes(Game& g) {
        const GameState& s = g.s;
        const Plan p = plan(s);
        const double pop = s.headcount;
        const double people = pop + 15;  // the residents of the next half year, planned ahead
        const int year = s.yearsElapsed;
        const double morale = s.moralePlus - s.moraleMinus;
        const double idle = std::max(0.0, pop - p.workers);
        std::vector<Want> wanted;
        bool urgent = true;
        auto need = [&](bool shortage, std::initializer_list<int> types, const char* reason) {
            if (!shortage) return;
            const int t = firstOffered(g, types);
            for (const Want& w : wanted)
                if (w.type == t) return;
            if (t != 0) wanted.push_back({t, urgent, reason});
        };
        const bool bath = offered(g, kBadehaus) || hasRoom(s, kBadehaus);
        need(p.energy < 40 + 0.5 * p.rooms, {kKraftwerk2, kKraftwerk}, "energy");
        need(p.water < people / 2.5 + 40, {kWasserwerk2, kWasserwerk}, "water");
        need(p.air < people + 30, {kLuftfilter2, kLuftfilter}, "air");
        need(p.food < people + 40, {kTreibhaus, kAcker}, "food");
        // Tents take no hands, and switched off neither energy nor water: they house while slots
        // are plenty.
        if (freeSlots(s) > 12) need(p.housing < people, {kZeltlager}, "housing");
        need(p.housing < people, {kWohneinheit, kBaracken, kZeltlager}, "housing");
        // Tents switched off cheer and keep healthy without hands: while slots are plenty they carry
        // the morale of the first years, before the guard posts.
        need(hasRoom(s, kBergwerk) && p.tents < kMoraleTents && freeSlots(s) > 14, {kZeltlager}, "morale");
        // The lowest room that needs IQ is checked against the residents left without work after
        // every other IQ room took its share.
        need(p.iqNeeded > 0 && p.iq - p.iqNeeded + p.iqTop < idle + 15, {kUniversitaet, kSchule}, "iq");
        need(!hasRoom(s, kLabor) && s.dayCount > 40 && p.iq < 145, {kSchule}, "lab_iq");
        need(!hasRoom(s, kLabor) && s.dayCount > 40, {kLabor}, "lab");
        need(p.mines < 1, {kBergwerk}, "mines");
        need(p.security < 140, {kWachhaus}, "security");
        // The fever returns 2 days for every health point after it was contained: mines cost health,
        // bath houses give plenty for few hands.
        need(p.health < kHealthPerResident * people, {kBadehaus}, "health");
        need(p.mines < 2, {kBergwerk}, "mines");
        need(p.sickBays < 1, {kMediStation}, "sick_bays");
        // Once the sick bay's twelve beds are gone, a death for every twenty sick per bay.
        need(year >= 5 && p.sickBays < 2 + s.sickResidents / 10, {kKrankenhaus, kMediStation}, "sick");
        need(p.sickBays < 2 && year >= 4, {kMediStation, kKrankenhaus}, "sick_bays");
        need(p.mines < 3 && year >= 2, {kBergwerk}, "mines");
        urgent = false;
        // Plenty of food raises trust: worth its hands only once trust is below its top.
        need(s.trust < 97 && p.food < people + 220, {kTreibhaus, kAcker}, "food_trust");
        // Health above the residents' count lifts trust and keeps the fever down.
        need(p.health + 1 < (bath ? 1.05 : 0.75) * (people + 1), {kBadehaus, kKrankenhaus, kGarten}, "health");
        need(s.sickResidents > 10 * (1 + p.sickBays), {kMediStation, kKrankenhaus}, "sick");
        need(morale < 120 || p.morale < 150, {kKantine, kBaracken, kBadehaus}, "morale");
        need(p.mines < 4 && year >= 4, {kBergwerk}, "mines");
        need(!hasRoom(s, kWerkstatt) && year >= 3, {kWerkstatt}, "workshop");
        need(p.mines < 4 && year >= 6, {kBergwerk}, "mines");
        need(p.sickBays < 2 + year / 6, {kKrankenhaus, kMediStation}, "sick_bays");
        need(year >= 3 && p.security < 140 + 0.3 * pop, {kWachhaus}, "security");
        need(idle > 60, {kTreibhaus, kAcker, kGarten}, "idle");
        return wanted;
    }

    static double reserveFor(const GameState& s, int t) {
        if (essential(t)) return 60;
        if (!hasRoom(s, kBergwerk)) return kSavings;
        // Before the flood takes the mines, a stock for the pump and the lean years after it.
        if (s.dayCount > 5500 && s.dayCount < 6305 && t != kWasserpumpe) return 900;
        return kReserve;
    }

    static int sites(const GameState& s) {
        int n = 0;
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotState[k] == SlotState::Construct) ++n;
        return n;
    }

    static bool buildOn(Game& g, int t, int k) {
        press(g, "Kavrek", k);
        press(g, "LButton", t);
        press(g, "BOX_BUILD");
        closeScreen(g);
        return true;
    }

    static bool build(Game& g) {
        const GameState& s = g.s;
        if (sites(s) > 1) return false;
        // The story's rooms come first, on their kept slots.
        for (int t : {kWasserpumpe, kEctoSchild, kTerraformer}) {
            if (!offered(g, t) || hasRoom(s, t)) continue;
            if (t == kWasserpumpe && !s.level7Flooded) continue;
            const int k = slotFor(g, t);
            if (k < 0 || s.resources - s.typeBuildCost[t] < 1) continue;
            return buildOn(g, t, k);
        }
        const Plan p = plan(s);
        const double spare = hands(s) - p.workers;
        // Hands kept for the mine, the first guard posts and the medi-station from shortly before
        // their plans arrive, so that lesser rooms do not take them.
        auto soon = [&s](int t) { return s.dayCount > s.typeResearchDay[t] - 150; };
        double kept = 0;
        if (p.mines < 1 && soon(kBergwerk)) kept += s.typeWorkers[kBergwerk];
        if (p.guards < 2 && soon(kWachhaus)) kept += s.typeWorkers[kWachhaus] * (2 - p.guards);
        if (p.sickBays < 1 && soon(kMediStation)) kept += s.typeWorkers[kMediStation];
        for (const Want& w : neededTypes(g)) {
            const int t = w.type;
            if (idleOfType(s, t)) continue;
            // Waiting for the resources of the most urgent room comes before any lesser room.
            if (s.resources - s.typeBuildCost[t] < reserveFor(s, t)) return false;
            if (s.typeWorkers[t] > spare - (w.urgent ? 0 : kept)) continue;
            const int k = slotFor(g, t);
            if (k < 0) continue;
            return buildOn(g, t, k);
        }
        return false;
    }

    // Rooms switched off by the Ectos (or left off) go on again when wanted; tents and the pump
    // after the flood go off. The terraformer, once finished, waits for the surplus it needs.
    static bool switchRooms(Game& g) {
        const GameState& s = g.s;
        bool any = false;
        for (int k = 0; k <= kLastSlot; ++k) {
            const SlotState st = s.slotState[k];
            const int t = s.slotType[k];
            if (t == kLeer) continue;
            if (st == SlotState::Sleep && wantsOn(s, k)) any = toggle(g, k) || any;
            if ((st == SlotState::Aktiv || st == SlotState::Idle) && !wantsOn(s, k) && (t != kLabor || !researching(g)))
                any = toggle(g, k) || any;
        }
        return any;
    }

    // Story phase 11: the command room opens, and the commander answers the last question.
    static bool answerLastQuestion(Game& g) {
        if (g.s.storyPhase != 11) return false;
        if (!shown(g, "LastQuestion")) return press(g, "OperationCenter");
        return press(g, "BrainSleep");
    }

    // The administration protocol the day asks for (the console's button), 0 for none; `why` gets
    // the advice's text.
    static int protocolChoice(const GameState& s, std::string* why = nullptr) {
        const double morale = s.moralePlus - s.moraleMinus;
        auto say = [why](int button, const std::string& text) {
            if (why) *why = text;
            return button;
        };
        // Every treatment raises trust, however few are sick: the packs are kept for the days
        // trust is below its top, or for a sick bay that cannot cope.
        const double bays = 1 + plan(s).sickBays;
        const int sick = intPart(s.sickResidents);
        if (sick >= 1 && intPart(s.mediPacks) >= 1 && (s.trust <= 96 || morale < 60 || sick > 15 * bays))
            return say(6, gameText("advice.medi_packs", {{"sick", numText(sick)}}));
        const double keep = reserveFor(s, kLeer) + 100;
        // A party clears the discontent: worth it only when there is much of it.
        const double partyKeep = hasRoom(s, kBergwerk) ? kReserve : 450;
        if (morale < 30 && s.moraleMinus > 60 && s.resources > s.partyCost + partyKeep)
            return say(3, gameText("advice.party"));
        if (intPart(s.strikers) >= 6 && s.resources > 100 + keep)
            return say(4, gameText("advice.bribe", {{"strikers", numText(intPart(s.strikers))}}));
        if (s.resources < 40 && s.emergencyResources > 0 && s.trust > 40) return say(7, gameText("advice.emergency"));
        // Prisoners are hands lost: an amnesty when they are many and trust can bear it.
        if (s.prisoners > 25 + 0.05 * s.headcount && s.amnestiesLeft > 0 && s.trust > 60)
            return say(2, gameText("advice.amnesty", {{"prisoners", numText(intPart(s.prisoners))}}));
        return 0;
    }

    static bool useProtocols(Game& g) {
        const int button = protocolChoice(g.s);
        return button != 0 && protocol(g, button);
    }

    // A burned-out room is cleared for its refund; a destroyed one repaired. Supplies, the school,
    // the lab and the mines (the way to income) are repaired with whatever is left.
    static bool clearOrRepair(Game& g) {
        const GameState& s = g.s;
        for (int k = 0; k <= kLastSlot; ++k) {
            const int t = s.slotType[k];
            if (s.slotState[k] == SlotState::Burned) {
                if (!press(g, "Kavrek", k)) return false;
                closeScreen(g);
                if (press(g, "ScrapRoom")) press(g, "BOX_DESTROY");
                closeScreen(g);
                return true;
            }
            const bool vital = essential(t) || t == kSchule || t == kLabor || t == kBergwerk;
            const double keep = vital ? 0 : reserveFor(s, t);
            if (s.slotState[k] == SlotState::Destroyed && s.resources - s.slotRepairCost[k] >= keep) {
                if (!press(g, "Kavrek", k)) return false;
                press(g, "BOX_REPAIR");
                closeScreen(g);
                return true;
            }
        }
        return false;
    }

public:
    // What the expert would do next, most urgent first, without doing it.
    static std::vector<std::string> advice(Game& g, std::size_t count) {
        const GameState& s = g.s;
        std::vector<std::string> out;
        auto add = [&out, count](const std::string& text) {
            if (out.size() < count) out.push_back(text);
        };
        auto room = [&s](int t) { return s.typeName[t]; };
        if (s.storyPhase == 11) add(gameText("advice.last_question"));
        for (int k = 0; k <= kLastSlot; ++k)
            if (s.slotState[k] == SlotState::Burning) add(gameText("advice.fire", {{"room", room(s.slotType[k])}}));
        std::string why;
        if (protocolChoice(s, &why) != 0) add(why);
        for (int k = 0; k <= kLastSlot; ++k) {
            if (s.slotState[k] == SlotState::Burned) add(gameText("advice.clear", {{"room", room(s.slotType[k])}}));
            if (s.slotState[k] == SlotState::Destroyed) add(gameText("advice.repair", {{"room", room(s.slotType[k])}}));
        }
        for (int k = 0; k <= kLastSlot; ++k) {
            const int t = s.slotType[k];
            if (t == kLeer) continue;
            const SlotState st = s.slotState[k];
            if (st == SlotState::Sleep && wantsOn(s, k)) add(gameText("advice.switch_on", {{"room", room(t)}}));
            if ((st == SlotState::Aktiv || st == SlotState::Idle) && !wantsOn(s, k) && (t != kLabor || !researching(g)))
                add(gameText("advice.switch_off", {{"room", room(t)}}));
        }
        const Plan p = plan(s);
        const double spare = hands(s) - p.workers;
        for (const Want& w : neededTypes(g)) {
            if (idleOfType(s, w.type) || slotFor(g, w.type) < 0) continue;
            const std::string reason = gameText(std::string("advice.reason.") + w.reason);
            const double cost = s.typeBuildCost[w.type] + reserveFor(s, w.type);
            if (s.resources < cost)
                add(gameText("advice.build_later",
                             {{"room", room(w.type)}, {"reason", reason}, {"cost", numText(cost)}}));
            else if (s.typeWorkers[w.type] > spare)
                add(gameText("advice.build_hands", {{"room", room(w.type)}, {"reason", reason}}));
            else
                add(gameText("advice.build", {{"room", room(w.type)}, {"reason", reason}}));
        }
        const Control* button = g.ui.find("Research", -1);
        if (button && button->visible && button->enabled && button->tag != "WORKING" && labRunning(s)) {
            const int project = researchChoice(s);
            if (project > 0) add(gameText("advice.research", {{"project", room(project)}}));
        }
        if (out.empty()) add(gameText("advice.nothing"));
        return out;
    }

private:
    static bool story(int t) { return t == kTerraformer || t == kWasserpumpe || t == kEctoSchild; }

    // The project to start next; 0 for none, -1 while the lab waits for a story project's cost.
    static int researchPosition(const GameState& s) {
        // The story's rooms first, then income, order, health and the better supplies; never the
        // facility AI.
        static constexpr int kWanted[] = {kTerraformer, kWasserpumpe,  kEctoSchild,  kBergwerk,      kWachhaus,
                                          kMediStation, kBaracken,     kBadehaus,    kKantine,       kKraftwerk2,
                                          kLuftfilter2, kWasserwerk2,  kKrankenhaus, kTreibhaus,     kWerkstatt,
                                          kWohneinheit, kUniversitaet, kKapelle,     kRattenfaenger, kLager};
        auto rank = [](int type) {
            int r = 0;
            for (int w : kWanted) {
                if (w == type) return r;
                ++r;
            }
            return -1;
        };
        // The projects as the research menu lists them: every type not yet researched, in order.
        std::vector<int> list{0};
        for (int t = 0; t <= kLastType; ++t)
            if (s.typeStatus[t] == "False") list.push_back(t);
        int best = 0;
        for (int pos = 1; pos < static_cast<int>(list.size()); ++pos) {
            const int p = list[pos];
            if (rank(p) < 0) continue;
            // A story project waits for its resources rather than give way to a lesser one.
            if (story(p) && (best == 0 || rank(p) < rank(list[best])) && s.resources - s.typeResearchCost[p] < 1) {
                best = -1;
                break;
            }
            const double keep = story(p) ? 1 : reserveFor(s, p == kBergwerk ? kBergwerk : kLeer);
            if (s.resources - s.typeResearchCost[p] < keep) continue;
            if (best == 0 || rank(p) < rank(list[best])) best = pos;
        }
        return best > 0 ? list[best] : best;
    }
    static int researchChoice(const GameState& s) { return std::max(0, researchPosition(s)); }

    static void research(Game& g) {
        const GameState& s = g.s;
        const Control* button = g.ui.find("Research", -1);
        if (!button || !button->visible || !button->enabled || button->tag == "WORKING" || !labRunning(s)) return;
        if (!press(g, "Research")) return;
        const int project = researchChoice(s);
        int best = 0;
        for (int pos = 1; project > 0 && pos <= s.researchListCount; ++pos)
            if (s.researchList[pos] == project) best = pos;
        for (int pos = 0; pos < best; ++pos) press(g, "ProjektPlus");
        if (best > 0) press(g, "BOX_RESEARCH");
        closeScreen(g);
    }
};

}  // namespace

std::unique_ptr<Strategy> makeStrategy(const std::string& name) {
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "steady") return std::make_unique<Steady>();
    if (name == "expert") return std::make_unique<Expert>();
    return nullptr;
}

std::vector<std::string> expertAdvice(Game& g, std::size_t count) { return Expert::advice(g, count); }

const std::vector<std::string>& strategyNames() {
    static const std::vector<std::string> names{"idle", "steady", "expert"};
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

Ending endingOf(Game& g) {
    const GameState& s = g.s;
    const std::string& answer = g.ui.get("BrainSleep").tag;
    if (answer == "SLEEP") return Ending::Sleep;
    if (answer == "DEAD") return Ending::Death;
    if (s.yearsElapsed > s.yearLimit - 1) return Ending::YearLimit;
    if (s.aiLevel > 4) return Ending::AiRule;
    return Ending::Storming;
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
        if (s.gameOver) result.ending = endingOf(g);
        if (onDay) {
            if (row && row->day != s.dayCount) onDay(*row);
            onDay(dayRow(g));
        }
        result.days = s.dayCount;
        result.trust = s.trust;
        result.resources = s.resources;
        result.headcount = s.headcount;
        result.ledger = g.journal.ledger;
    } catch (const std::exception& e) {
        result.ending = Ending::Failed;
        result.error = e.what();
    } catch (...) {
        result.ending = Ending::Failed;
        result.error = "unknown failure";
    }
    return result;
}
