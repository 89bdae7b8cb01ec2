/*
 * Drives the per-room rules that run between days, on two timers. The fast step moves the shown
 * water level, recomputes the AI level and cycles a frame counter. It then walks the slots up to
 * lastLoopSlot, skipping rooms that burn or are being built, and hands chapels, stores, pumps and
 * terraformers to their handlers. Every second fast step it runs slowHalf for storage capacity,
 * air-filter frames and healing. The random step advances the flood water, puts AI rooms to sleep
 * below AI level 1, updates labs and the Ecto shield flag, and ends with decideLabWorking.
 */
#include "rules/fast_steps.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/tile_animation.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "record/room_catalogue.h"
#include "rules/construction.h"
#include "rules/failures.h"
#include "window/game.h"

namespace {

// Any type that validType rejects reads as 0, so it matches no room constant and every switch
// falls to its default.
int roomType(const GameState& s, int slot) {
    int t = s.slotType[slot];
    return validType(t) ? t : 0;
}

// Last slot the loops visit: the flooded lowest level is left out.
int lastLoopSlot(const GameState& s) {
    // Flooding drops the last four slots. The clamp keeps the bound in -1..kLastSlot, so with
    // lastSlot 2 and a flood the bound is -1 and the loops run zero times.
    return std::clamp(s.level7Flooded ? s.lastSlot - 4 : s.lastSlot, -1, kLastSlot);
}

// Both Burning and Burned count as fire; the loops treat them alike.
bool fireState(SlotState st) { return st == SlotState::Burning || st == SlotState::Burned; }
bool underWork(SlotState st) { return st == SlotState::Construct || st == SlotState::Reconstruct; }
bool asleepOrIdle(SlotState st) { return st == SlotState::Sleep || st == SlotState::Idle; }
// In service: a room that is there and neither broken, burning nor switched off.
bool inService(SlotState st) { return st == SlotState::Aktiv; }

// A tooltip, written only when it changed (ten times a second it does not).
void setRoomTooltip(Control& c, const std::string& text) {
    if (c.tooltip != text) c.tooltip = text;
}

// ---- fast step ----

void waterLevelShown(GameState& s) {
    // The clamp to ±1e6 comes before the cast so a huge surplus cannot overflow the int. The shown
    // level moves 0.3 per step toward the target and stays within 1..10. A surplus of 260 gives
    // target 5, and a shown 4.8 becomes 5.1 and then 4.8 again.
    s.waterLevelTarget = static_cast<int>(std::clamp(intPart(s.waterSurplus / 50), -1e6, 1e6));
    if (s.waterLevelShown < s.waterLevelTarget)
        s.waterLevelShown = std::min(10.0, s.waterLevelShown + 0.3);
    else if (s.waterLevelShown > s.waterLevelTarget)
        s.waterLevelShown = std::max(1.0, s.waterLevelShown - 0.3);
}

// The AI level grows with its machines and the years; the console shows it as bars.
void aiLevelStep(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // With the KI timer off, this 1.1 stands; otherwise the formula further down replaces it in
    // the same call.
    if (s.aiState == "FRIEND") s.aiLevel = 1.1;
    // While the KI timer is off, the AI machines are taken out of the build list and nothing else
    // here is updated.
    if (!ui.timer(TimerId::KI).enabled) {
        for (int t = 1; t <= kLastType; ++t)
            if (aiMachine(t)) ui.lbutton[t]->enabled = false;
        return;
    }
    // The pulse runs 0, 5, …, 200 and wraps to 0 on the step that would reach 205.
    s.aiPulse += 5;
    if (s.aiPulse > 200) s.aiPulse = 0;
    if (s.storyPhase == 11) ui.get("NeonLogo").visible = false;
    // Two decimals, cut off; the small allowance keeps 2.01 from reading as 2.00 after rounding.
    s.aiLevel = intPart(100 * (1 + s.aiPower / 100 + s.yearsElapsed / 100.0) + 1e-9) / 100;
    drawAiPulse(g);
    // AI machines are re-enabled only above level 1. While the timer runs, this function never
    // disables them, so once opened they stay open. Example: aiPower 50 and 3 years give 100·1.53
    // = 153, that is level 1.53.
    if (s.aiLevel > 1)
        for (int t = 1; t <= kLastType; ++t)
            if (aiMachine(t)) ui.lbutton[t]->enabled = true;
    ui.get("KI_Controll").tooltip = gameText("tooltip.ai_level", {{"level", numText(s.aiLevel)}});
}

// A lit slot the player switched off again goes back to empty.
void clearDeactivatedSlot(Game& g, int slot) {
    Control& tile = *g.ui.kavrek[slot];
    // Only tiles carrying the literal "-DEAKTIVIERT-" marker are reset. Clearing the tooltip first
    // keeps the next fast step from resetting the slot again.
    if (tile.tooltip != "-DEAKTIVIERT-") return;
    tile.tooltip.clear();
    g.s.slotState[slot] = SlotState::Empty;
    g.ui.setPicture(tile, "EMPTY_ROOMS", PicKind::Disabled);
    drawSlotNumbers(g);
}

// Believers follow unemployment: more than 5 unemployed add one per fast step up to
// churchCapacity, fewer than 3 remove one down to 0, and 3 to 5 hold the count. A sleeping or idle
// chapel empties at once. A destroyed one leaves the count untouched.
void chapel(Game& g, int slot) {
    GameState& s = g.s;
    SlotState st = s.slotState[slot];
    if (st == SlotState::Destroyed) return;
    if (asleepOrIdle(st)) {
        s.believers = 0;
        return;
    }
    if (s.unemployed > 5) {
        s.believers += 1;
        if (s.believers > s.churchCapacity) s.believers = s.churchCapacity;
    }
    if (s.unemployed < 3) {
        s.believers -= 1;
        if (s.believers < 0) s.believers = 0;
    }
    if (inService(st))
        setRoomTooltip(*g.ui.kavrek[slot], gameText("tooltip.chapel", {{"description", s.typeDescription[kKapelle]},
                                                                       {"believers", numText(s.believers)}}));
}

// Shows resources and capacity cut to whole numbers; the capacity comes from storage() in the slow
// half, so it can lag by one step.
void storageTooltip(Game& g, int slot) {
    const GameState& s = g.s;
    setRoomTooltip(*g.ui.kavrek[slot],
                   gameText("tooltip.storage", {{"resources", numText(intPart(s.resources))},
                                                {"capacity", numText(intPart(s.storageCapacity))}}));
}

// The thresholds are strict: a surplus of 700 gives 60, while exactly 600 gives 40 and anything up
// to 100 gives 0.
int terraformerPower(double energySurplus) {
    if (energySurplus > 2500) return 100;
    if (energySurplus > 2000) return 90;
    if (energySurplus > 1200) return 80;
    if (energySurplus > 800) return 70;
    if (energySurplus > 600) return 60;
    if (energySurplus > 300) return 40;
    if (energySurplus > 100) return 20;
    return 0;
}

// Phase 10 is what evacuationStep checks. Emptying the news lets evacuationStep put its evacuation
// line in, since that needs fewer than 5 characters of news.
void startEvacuation(Game& g) {
    GameState& s = g.s;
    s.storyPhase = 10;
    showMail(
        g, {kRikPalmer, gameText("mail.evacuation.subject"), gameText("mail.evacuation.body", {{"br", s.lineBreak}})});
    s.newsText.clear();
}

void terraformer(Game& g, int slot) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // Past phase 5 the surplus is pinned to 9000, so power reads 100.
    if (s.storyPhase > 5) s.energySurplus = 9000;
    // The check only fires from phase 0, and startEvacuation leaves phase 10, so the evacuation
    // starts once.
    if (s.storyPhase == 0 && s.energySurplus > 2500) startEvacuation(g);

    double e = s.energySurplus;
    int p = terraformerPower(e);
    Control& tile = *ui.kavrek[slot];
    // The picture follows the surplus bands. Power under 10 only happens at a surplus of 100 or
    // less, which shows the same picture as the last branch.
    if (p < 10)
        ui.setPicture(tile, "PicStore_Terra1", PicKind::Pressed);
    else if (e > 2500)
        ui.setPicture(tile, "PicStore_Terra2", PicKind::Normal);
    else if (e > 1200)
        ui.setPicture(tile, "PicStore_Terra2", PicKind::Pressed);
    else if (e > 600)
        ui.setPicture(tile, "PicStore_Terra2", PicKind::Disabled);
    else if (e > 300)
        ui.setPicture(tile, "PicStore_Terra1", PicKind::Normal);
    else
        ui.setPicture(tile, "PicStore_Terra1", PicKind::Pressed);

    tile.tooltip = gameText("tooltip.terraformer", {{"percent", std::to_string(p)}});
    // Comparing with the previous power plays a sound only when the power band changes: 66.wav on
    // a drop, 67.wav on a rise.
    if (p < s.terraPowerLast) g.io.sound->playOnce("66.wav");
    if (p > s.terraPowerLast) g.io.sound->playOnce("67.wav");
    s.terraPowerLast = p;

    ui.get("TerraPower").visible = true;
    drawTerraformerBar(g, p);
    // The caption shows power divided by 5, so 100 reads as 20.
    ui.get("Text1").caption = gameText("indicator.terraformer_power", {{"power", numText(p / 5.0)}});

    // Power is 0 or at least 20, so this runs whenever the terraformer works. The glow climbs 0.1
    // per step but falls 1 per step, rising slowly and dropping fast.
    if (p >= 10) {
        if (s.terraGlow < p)
            s.terraGlow += 0.1;
        else if (s.terraGlow > p)
            s.terraGlow -= 1;
        drawTerraformerParticles(g, slot);
    }
}

// Every store not destroyed adds 500, including broken, sleeping, burning or building ones.
// Example: base 1000 with two stores gives 2000. With 1000 resources the fill target is
// 58·1000/2000 = 29. A capacity of 0 or less gives target 0 instead of dividing.
void storage(GameState& s) {
    int lager = 0;
    for (int i = 0, last = lastLoopSlot(s); i <= last; ++i)
        if (roomType(s, i) == kLager && s.slotState[i] != SlotState::Destroyed) ++lager;
    s.storageCapacity = s.storageBase + 500.0 * lager;
    s.storageFillTarget = s.storageCapacity > 0 ? 58 * intPart(s.resources) / s.storageCapacity : 0;
}

// Each serving hospital or medi station adds 1 to medicalCare, which slowHalf resets to 1 first.
// Fever deaths compare the sick with 20 times this. The sick count is floored at 0.
void heal(Game& g, int slot, double packs, double cured) {
    GameState& s = g.s;
    s.medicalCare += 1;
    s.mediPacks += packs;
    s.sickResidents = std::max(0.0, s.sickResidents - cured);
    std::string sick = numText(intPart(s.sickResidents));
    std::string medi = numText(intPart(s.mediPacks));
    g.ui.kavrek[slot]->tooltip =
        gameText(roomType(s, slot) == kKrankenhaus ? "tooltip.hospital" : "tooltip.medi_station",
                 {{"sick_residents", sick}, {"medi_packs", medi}});
}

// Five times a second: storage space and medical care are rebuilt, the sick are treated.
void slowHalf(Game& g) {
    GameState& s = g.s;
    moveDustPool(g);
    drawDoorLight(g);
    // The reset comes before the loop, so after it medicalCare is 1 plus the number of serving
    // hospitals and medi stations.
    s.medicalCare = 1;
    storage(s);
    for (int i = 0, last = lastLoopSlot(s); i <= last; ++i) {
        SlotState st = s.slotState[i];
        // Burning rooms and rooms under work neither animate nor heal.
        if (fireState(st) || underWork(st)) continue;
        switch (roomType(s, i)) {
            case kLuftfilter:
                // The air-filter frame cycles 1, 2, 3, 4, 1.
                s.slotLastFrame[i] = s.slotLastFrame[i] >= 4 ? 1 : s.slotLastFrame[i] + 1;
                break;
            case kKrankenhaus:
                // A hospital cures 0.05 per slow step and a medi station 0.02, each also adding
                // its pack amount.
                if (inService(st)) heal(g, i, 0.001, 0.05);
                break;
            case kMediStation:
                if (inService(st)) heal(g, i, 0.004, 0.02);
                break;
            default:
                break;
        }
    }
}

// ---- random step ----

void lab(Game& g, int slot) {
    // A lab out of service leaves the Research button untouched. If it sleeps or idles, its bar is
    // capped at 64 and sinks by 1 toward the progress. Broken, destroyed and similar labs freeze
    // the bar.
    GameState& s = g.s;
    SlotState st = s.slotState[slot];
    if (!inService(st)) {
        if (asleepOrIdle(st)) {
            s.labBarShown = std::min(s.labBarShown, 64.0);
            if (s.labBarShown > s.researchProgress) s.labBarShown = std::max(0.0, s.labBarShown - 1);
        }
        return;
    }
    Control& tile = *g.ui.kavrek[slot];
    Control& research = g.ui.get("Research");
    tile.tooltip = s.typeDescription[kLabor];
    research.enabled = true;
    research.tag = "IDLE";
    if (s.researchProgress > 0) {
        // A project whose days have run out loses its progress.
        if (s.researchDays == 0) {
            s.researchProgress = 0;
            research.enabled = true;
            research.tag = "IDLE";
        }
        tile.tooltip = gameText("tooltip.research", {{"project", typeTitleInCapitals(s, s.researchType)},
                                                     {"days", numText(s.researchDays)}});
        research.tag = "WORKING";
    }
    // The bar gains 1 per step, or 1.5 while more than 3 behind. Example: bar 10 and progress 20
    // give 11.5. It falls by 1, floored at 0.
    if (s.labBarShown < s.researchProgress) {
        s.labBarShown += 1;
        if (s.labBarShown < s.researchProgress - 3) s.labBarShown += 0.5;
    } else if (s.labBarShown > s.researchProgress) {
        s.labBarShown = std::max(0.0, s.labBarShown - 1);
    }
}

}  // namespace

// The AI level is recomputed before the slot loop, so the sleep check below uses this step's
// value.
void animationFastStep(Game& g) {
    GameState& s = g.s;
    moveFastParticles(g);
    waterLevelShown(s);
    aiLevelStep(g);
    s.fastFrame = s.fastFrame >= 4 ? 1 : s.fastFrame + 1;

    for (int i = 0, last = lastLoopSlot(s); i <= last; ++i) {
        // Skipped rooms are neither cleared, drawn nor handled this step.
        if (fireState(s.slotState[i]) || underWork(s.slotState[i])) continue;
        clearDeactivatedSlot(g, i);
        int t = roomType(s, i);
        // KI air filters and KI water works fall asleep below AI level 1; nothing in this file
        // wakes them.
        if ((t == kKiLuftfilter || t == kKiWasserwerk) && s.aiLevel < 1) s.slotState[i] = SlotState::Sleep;
        drawFastTile(g, i);
        switch (t) {
            case kKapelle:
                chapel(g, i);
                break;
            case kLager:
                storageTooltip(g, i);
                break;
            case kWasserpumpe:
                pumpStep(g, i);
                break;
            case kTerraformer:
                terraformer(g, i);
                break;
            default:
                break;
        }
    }

    // The toggle goes 0, 0.5, 1, so slowHalf runs on every second fast step.
    s.slowHalfToggle += 0.5;
    if (s.slowHalfToggle < 1) return;
    s.slowHalfToggle = 0;
    slowHalf(g);
}

// Each random step moves drops and updates the flood. For every visited slot except those under
// work, it puts AI power plants and guard houses to sleep below AI level 1, draws the tile, then
// runs the lab or records the shield.
void animationRandomStep(Game& g) {
    GameState& s = g.s;
    moveDrops(g);
    if (s.level7Flooded) {
        // The counter goes 1 to 4 and resets, so the water is redrawn every fourth random step. It
        // rises 0.02 each time up to 17, which takes 850 redraws from 0.
        s.floodAnimStep += 1;
        if (s.floodAnimStep > 3) {
            s.floodAnimStep = 0;
            drawFloodWater(g);
            s.floodLevel = std::min(17.0, s.floodLevel + 0.02);
        }
    }

    for (int i = 0, last = lastLoopSlot(s); i <= last; ++i) {
        SlotState st = s.slotState[i];
        if (underWork(st)) continue;
        int t = roomType(s, i);
        // A fire is not put out by the AI going away.
        if ((t == kKiKraftwerk || t == kKiWachhaus) && s.aiLevel < 1 && !fireState(st))
            s.slotState[i] = SlotState::Sleep;
        drawRandomTile(g, i);
        if (t == kLabor) {
            lab(g, i);
        } else if (t == kEctoSchild) {
            // Each shield overwrites the flag, so with several shields the last one in slot order
            // decides; ectoRoutine reads it.
            s.ectoShieldBuilt = inService(s.slotState[i]);
        }
    }
    // This runs after the loop so it sees the states changed in this step.
    decideLabWorking(s);
}

// Working is true when any visited slot holds a serving lab. Flooded lowest-level slots are
// outside lastLoopSlot and never count.
void decideLabWorking(GameState& s) {
    bool working = false;
    for (int i = 0, last = lastLoopSlot(s); i <= last; ++i)
        if (roomType(s, i) == kLabor && inService(s.slotState[i])) working = true;
    s.labWorking = working;
}

// Both steps can be reached from their timers and by name. A click on TerraPower lowers
// moraleMinus by 100, which raises morale because morale is plus minus minus.
void registerFastSteps(Dispatch& d) {
    d.timer(TimerId::AnimationFast, animationFastStep);
    d.timer(TimerId::AnimationRandom, animationRandomStep);
    d.routine0("animationFastStep", animationFastStep);
    d.routine0("animationRandomStep", animationRandomStep);
    d.click("TerraPower", [](Game& g, int) { g.s.moraleMinus -= 100; });
}
