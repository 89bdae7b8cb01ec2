/*
 * Runs the day's supply cycle on the running sums in GameState. dailyReset sets the sums to their
 * base values, productionPass adds each served room's output through addRoomOutput, and
 * dayBalances marks every resident unassigned and records the produced energy and water.
 * consumptionPass then charges each room through supplyRoom, which idles rooms on shortages and
 * writes their tooltips. dailyDrifts moves resources, the food bonus and morale-related values.
 * Consumption only has something to draw on after production and dayBalances have filled the sums,
 * so those two must come first; every step is registered by name with the dispatcher.
 */
#include "rules/supply.h"

#include <algorithm>
#include <string>

#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "rules/population.h"
#include "window/game.h"

namespace {

constexpr int kLastDrySlot = kFirstFloodSlot - 1;  // the last slot above the flooded level

// A slot whose type is out of the catalogue's range holds nothing we can look up: treat it as empty.
int slotTypeOf(const GameState& s, int i) {
    int t = s.slotType[i];
    return (t < 0 || t > kLastType) ? 0 : t;
}

// Slots the day's passes walk: the flooded level holds only drowned rooms and keeps its own tooltips.
int lastServedSlot(const GameState& s) { return s.level7Flooded ? kLastDrySlot : kLastSlot; }

// The repaired channel number is written back to state, so later cues use it as well.
void playCue(Game& g, const char* cue) {
    // The player uses channels 1..99; a stray channel number falls back to the first.
    if (g.s.soundChannel < 1 || g.s.soundChannel > 99) g.s.soundChannel = 1;
    g.s.channelCue[g.s.soundChannel] = cue;
    playChannelCue(g);
}

// Tooltip of a room that takes nothing today; false when the state consumes as usual.
bool restingTooltip(const GameState& s, int t, SlotState state, std::string& tip) {
    // Aktiv and Idle have no case here and reach default, so only they go on to take supplies.
    switch (state) {
        case SlotState::Construct:
            tip = gameText("tooltip.building", {{"room", s.typeTitle[t]}});
            return true;
        case SlotState::Reconstruct:
            tip = gameText("tooltip.repairing", {{"room", s.typeTitle[t]}});
            return true;
        case SlotState::Destroyed:
            tip = gameText("tooltip.needs_repair");
            return true;
        case SlotState::Sleep:
        case SlotState::Awake:
            if (t == kLabor)
                tip = gameText("tooltip.resting_lab", {{"open_projects", numText(s.openProjects)}});
            else if (t == kMediStation)
                tip = gameText("tooltip.resting_medi_station", {{"medi_packs", numText(intPart(s.mediPacks))},
                                                                {"patients", numText(intPart(s.sickResidents))}});
            else
                tip = gameText("tooltip.resting");
            return true;
        case SlotState::Burning:
            tip = gameText("tooltip.emergency");
            return true;
        case SlotState::Burned:
            tip = gameText("tooltip.burnt_out");
            return true;
        default:
            return false;
    }
}

}  // namespace

void dailyReset(Game& g) {
    GameState& s = g.s;
    s.energySurplus = 0;
    s.waterSurplus = 0;
    s.foodProduced = 10;
    s.airProduced = 95;
    s.iqPoints = 0;
    s.moralePlus = 0;
    s.housingCapacity = 0;
    s.healthCare = 0;
    s.securityPoints = 0;
    s.aiPower = 1;
    s.maintenancePoints = 1;
    s.airProducedDay = 0;
    s.ratCatchers = 0;
    // Emergency water demand ebbs away; from nothing it settles at 1.5.
    if (s.extraWaterDemand > 1) s.extraWaterDemand -= 1.5;
    // Runs after the decrease: 4 falls to 2.5 and then to 1.0, where neither test fires, while 1.2
    // falls to -0.3 and is lifted back to 1.2 on the same day.
    if (s.extraWaterDemand < 1) s.extraWaterDemand += 1.5;
}

// Each room's energy is reduced by energyLossPerRoom, so a room giving 50 under a loss of 10 adds
// 40. foodBonus is added once per room.
void addRoomOutput(Game& g, int t) {
    if (t < 0 || t > kLastType) return;
    GameState& s = g.s;
    s.energySurplus += s.typeEnergyOut[t] - s.energyLossPerRoom;
    s.waterSurplus += s.typeWaterOut[t];
    s.housingCapacity += s.typeHousing[t];
    // Upkeep is taken before the clamp, so while sealed the store can go below zero.
    s.resources -= s.typeResourceUse[t];
    // Behind sealed doors nothing is mined, and the store is left as the upkeep leaves it.
    if (!s.sealed) {
        s.resources += s.typeResourceOut[t];
        if (s.resources < 0) s.resources = 0;
        if (s.resources > s.storageCapacity) s.resources = s.storageCapacity;
    }
    s.foodProduced += s.typeFoodOut[t] + s.foodBonus;
    s.airProduced += s.typeAirOut[t];
    s.healthCare += s.typeHealthOut[t];
    s.iqPoints += s.typeIqOut[t];
    s.aiPower += s.typeAiOut[t];
    s.securityPoints += s.typeSecurityOut[t];
    s.moralePlus += s.typeMoraleOut[t];
    s.maintenancePoints += s.typeMaintenanceOut[t];
    // Clamped after each room, so a later room's maintenance never pays off an earlier room's
    // debt.
    if (s.maintenancePoints < 0) s.maintenancePoints = 0;
}

void productionPass(Game& g) {
    GameState& s = g.s;
    const int last = lastServedSlot(s);
    for (int i = 0; i <= last; ++i) {
        const int type = slotTypeOf(s, i);
        const bool active = s.slotState[i] == SlotState::Aktiv;
        // Tents keep housing people even when switched off.
        const int t = (active || type == kZeltlager) ? type : 0;
        // Above phase 5 both surpluses are set back to 12000 on every iteration, before that
        // slot's room adds its output.
        if (s.storyPhase > 5) {
            s.energySurplus = 12000;
            s.waterSurplus = 12000;
        }
        // The terraformer only gives once the evacuation has begun.
        if (t > 0 && !(t == kTerraformer && s.storyPhase < 5)) addRoomOutput(g, t);
        // Rat catchers are counted only while active; switched-off ones add nothing.
        if (type == kRattenfaenger && active) s.ratCatchers += 101;
    }
    // Keeps the air produced before consumptionPass subtracts room use, so the status report can
    // compare it with the population.
    s.airProducedDay = s.airProduced;
}

// Each room's crew comes out of unassignedResidents during consumptionPass, so it has to start at
// the full headcount.
void dayBalances(Game& g) {
    GameState& s = g.s;
    s.unassignedResidents = s.headcount;
    s.population = s.headcount;
    s.energyProduced = s.energySurplus;
    s.waterProduced = s.waterSurplus;
}

// A resting room only gets its tooltip and uses nothing. Any other room is set Aktiv, and each
// failed check sets it Idle and appends a shortage; the slot mark keeps only the last failure.
void supplyRoom(Game& g, int i, int t) {
    if (i < 0 || i > kLastSlot || t < 1 || t > kLastType) return;
    GameState& s = g.s;
    Control& tile = *g.ui.kavrek[i];
    const SlotState old = s.slotState[i];

    std::string tip;
    if (restingTooltip(s, t, old, tip)) {
        tile.tooltip = tip;
        return;
    }

    s.slotState[i] = SlotState::Aktiv;
    std::string status;
    auto fail = [&](const char* mark, const char* shortage) {
        s.slotState[i] = SlotState::Idle;
        s.slotMark[i] = mark;
        status += gameText(std::string("tooltip.shortage.") + shortage);
    };

    // A room that misses one thing still takes what the later checks grant it.
    if (s.typeFoodUse[t] > 0 && s.foodProduced + s.foodBonus - s.population < 0)
        fail("!FOOD!", "food");
    else
        s.foodProduced += s.foodBonus - s.typeFoodUse[t];

    if (s.typeEnergyUse[t] > 0 && s.energySurplus - s.typeEnergyUse[t] < 0)
        fail("!POWER!", "energy");
    else
        s.energySurplus -= s.typeEnergyUse[t];

    // Extra demand (refilled fire basins, rat damage) falls on every room, dry ones included.
    if (s.typeWaterUse[t] > 0 && s.waterSurplus - s.typeWaterUse[t] - s.extraWaterDemand < 0)
        fail("!WATER!", "water");
    else
        s.waterSurplus -= s.typeWaterUse[t] + s.extraWaterDemand;

    // Passes only if iqPoints exceed unassignedResidents by at least 1.
    if (s.typeIqNeeded[t] > 0 && s.iqPoints - s.unassignedResidents < 1)
        fail("!IQ!", "iq");
    else
        s.iqPoints -= s.typeIqNeeded[t];

    if (s.typeAirUse[t] > 0) {
        // The room's use must fit into the air that is left once every resident has breathed: with
        // 300 produced and 250 residents, a use above 50 fails.
        if (s.typeAirUse[t] > s.airProduced - s.population)
            fail("!OXYGEN!", "air");
        else
            s.airProduced -= s.typeAirUse[t];
    }

    if (s.typeMoraleUse[t] > s.moralePlus)
        fail("!MORAL!", "morale");
    else
        s.moralePlus -= s.typeMoraleUse[t];

    // Only a room that got everything else asks for its crew.
    if (s.slotMark[i].empty()) {
        // Example: 100 unassigned, 30 needed, 10 strikers, 0 prisoners, 5 sick and 60 workers give
        // -5, shown as "5" missing. The sign is stripped and the text cut to five characters.
        const double free =
            s.unassignedResidents - s.typeWorkers[t] - s.strikers - s.prisoners - s.sickResidents - s.workers;
        if (s.typeWorkers[t] > 0 && free < 0) {
            std::string n = numText(intPart(free));
            if (!n.empty() && n[0] == '-') n.erase(0, 1);
            n = n.substr(0, 5);
            s.slotState[i] = SlotState::Idle;
            s.slotMark[i] = "!WORKER!";
            status += gameText("tooltip.shortage.workers", {{"missing", n}});
        } else {
            s.unassignedResidents -= s.typeWorkers[t];
        }
    }

    // Cues sound only on a change between Aktiv and Idle; a room that stays in the same state is
    // silent.
    if (old == SlotState::Aktiv && s.slotState[i] == SlotState::Idle) playCue(g, "83");
    if (old == SlotState::Idle && s.slotState[i] == SlotState::Aktiv) playCue(g, "84");

    // A room with no shortage keeps whatever tooltip it already had.
    if (!status.empty()) tile.tooltip = gameText("tooltip.room_status", {{"room", s.typeTitle[t]}, {"status", status}});
}

void consumptionPass(Game& g) {
    GameState& s = g.s;
    const int last = lastServedSlot(s);
    // Walks every slot so that flooded slots lose their marks too, but only serves slots up to the
    // last dry one.
    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotMark[i].clear();
        if (i > last) continue;
        const int t = slotTypeOf(s, i);
        if (t > 0) supplyRoom(g, i, t);
    }
}

void emergencyDeposit(Game& g) {
    GameState& s = g.s;
    s.depositClock += 1;
    // The clock passes 70 on the 71st call, which adds 3 and starts the count again from 0.
    if (s.depositClock > 70) {
        s.depositClock = 0;
        s.emergencyResources += 3;
        // The news line is added only while the queued news is short; the reserve grows
        // regardless.
        if (charCount(s.newsText) < 100)
            s.newsText += gameText("news.emergency_stock", {{"resources", numText(s.emergencyResources)}});
    }
}

void dailyDrifts(Game& g) {
    GameState& s = g.s;
    moraleDecay(g);

    // Falls by 2 a day and never below 0.
    s.energyLossPerRoom = std::max(0.0, s.energyLossPerRoom - 2);

    if (!s.sealed) {
        // Example: a morale difference of 600 gives 2. Any result below 1, including a negative
        // one, becomes 0.1.
        double income = (s.moralePlus - s.moraleMinus) / 300;
        if (income < 1) income = 0.1;
        s.resources += income;
    } else {
        s.resources -= 2;
        if (s.resources < 1) {
            s.resources = 0;
            // When the store is empty, one day in twenty on average (a draw of 19 out of 0..19)
            // costs a life.
            if (intPart(20 * g.random()) == 19) {
                // Nobody can die of fever who is not sick, and nobody below zero.
                s.sickResidents = std::max(0.0, s.sickResidents - 1);
                s.headcount = std::max(0.0, s.headcount - 1);
                s.newsText = gameText("news.fever_deaths");
            }
        }
    }

    growth(g);

    // Drifts toward 1 in steps of 0.5, in the same way as the extra water demand.
    if (s.foodBonus > 1) s.foodBonus -= 0.5;
    if (s.foodBonus < 1) s.foodBonus += 0.5;

    trustFromMorale(g);
}

void registerSupply(Dispatch& d) {
    d.routine0("dailyReset", dailyReset);
    d.routine0("productionPass", productionPass);
    d.routine0("dayBalances", dayBalances);
    d.routine0("consumptionPass", consumptionPass);
    d.routine0("emergencyDeposit", emergencyDeposit);
    d.routine0("dailyDrifts", dailyDrifts);
    d.routine(
        "addRoomOutput", [](Game& g, const Args& a) { addRoomOutput(g, roundToInt(readNumber(a[0]))); }, 1);
    d.routine(
        "supplyRoom",
        [](Game& g, const Args& a) { supplyRoom(g, roundToInt(readNumber(a[0])), roundToInt(readNumber(a[1]))); }, 2);
}
