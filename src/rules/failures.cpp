/*
 * Simulates the failures of the slots. A daily chance draws a breakdown or a fire in the k-th
 * eligible room. Fires burn and spread along the slot row, and a chain explosion sets every slot
 * of one type on fire. Level 7 floods and is pumped out again. The functions share GameState's
 * slot arrays and the counters failureDays and fireDays, which new disasters reset. floodLevel7
 * stores each flooded slot's state as a keyword in floodSavedStates, and pumpOutLevel7 restores
 * it, keeping the current state where the keyword does not parse.
 */
#include "rules/failures.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

constexpr int kLastFireSlot = 56;  // the fire pass never looks at the last slot

const std::string& titleOf(const GameState& s, int slot) {
    static const std::string none;
    const int t = s.slotType[slot];
    return validType(t) ? s.typeTitle[t] : none;
}

// The k-th slot (counting from 1) in slot order among those the test accepts; -1 when there is none,
// so k = 0 hits nothing.
template <class Accept>
int kthSlot(const GameState& s, int k, Accept accept) {
    if (k < 1) return -1;
    // With k = 2 and accepted slots 3, 8 and 12, this returns 8.
    int c = 0;
    for (int i = 0; i <= kLastSlot; ++i)
        if (accept(s.slotState[i]) && ++c == k) return i;
    return -1;
}

void machineFailure(Game& g, int k, int injured) {
    GameState& s = g.s;
    // After day 6500, a draw with 100 * random() above 60 turns the breakdown into a flood of
    // level 7. Nothing happens when level 7 is already under water.
    if (s.dayCount > 6500 && 100 * g.random() > 60) {
        // Late in the game the water finds its way in instead.
        if (s.level7Flooded) return;
        s.floodLevel = g.randomInt(7) + 7;
        floodLevel7(g);
        return;
    }
    const int slot = kthSlot(s, k, [](SlotState st) { return st == SlotState::Aktiv; });
    if (slot >= 0) {
        s.slotState[slot] = SlotState::Destroyed;
        s.failureDays = 0;
        // A breakdown's repair cost is drawn; a fire always costs 200.
        s.slotRepairCost[slot] = g.randomInt(50) + 10;
        s.newsText += gameText("news.breakdown", {{"room", titleOf(s, slot)}, {"injured", numText(injured)}});
        s.moraleMinus += 8;
        playNumberedCue(g, "72");
        s.disasterCount += 1;
    }
    // The injured count even when no room broke.
    s.sickResidents += injured;
    s.moraleMinus += 7;
    changeTrust(g, -0.5, trustCause("trust.accident"));
}

void startFire(Game& g, int k, int injured) {
    GameState& s = g.s;
    const int slot = kthSlot(s, k, [](SlotState st) { return st == SlotState::Aktiv || st == SlotState::Idle; });
    if (slot < 0) return;
    s.slotState[slot] = SlotState::Burning;
    s.failureDays = 0;
    s.slotRepairCost[slot] = 200;
    s.newsText += gameText("news.fire", {{"room", titleOf(s, slot)}, {"injured", numText(injured)}});
    s.sickResidents += injured;
    s.moraleMinus += 8;
    playNumberedCue(g, "60");
    playNumberedCue(g, "76");
    playNumberedCue(g, "77");
    s.disasterCount += 1;
}

void autoExtinguish(Game& g, int slot) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    ui.get("Passbild").visible = false;
    ui.get("ScreenLabel").caption = gameText("report.fire_flooded", {{"br", s.lineBreak}, {"ai", upperText(s.aiName)}});
    hideScreenButtons(g);
    pauseForScreen(g);
    ui.get("BOX_OK").visible = true;
    ui.get("Screen").visible = true;
    paintButtonCaptions(g);
    s.slotState[slot] = SlotState::Burned;
    s.extraWaterDemand += 50;  // the basins used for flooding must be refilled
    playNamedCue(g, "KILLFIRE");
    s.fireDays = 0;
}

// The fire has burnt long enough: the first slot after the row of burning ones catches it.
// Returns the slot the pass continues with.
int spreadFire(Game& g, int from) {
    GameState& s = g.s;
    s.fireDays = 0;
    // The scan stops at kLastSlot, so j never runs past the last slot. If the slot reached is in
    // any state other than active, sleeping or idle, the fire does not spread.
    int j = from + 1;
    while (j < kLastSlot && s.slotState[j] == SlotState::Burning) ++j;
    const SlotState st = s.slotState[j];
    if (st == SlotState::Aktiv || st == SlotState::Sleep || st == SlotState::Idle) {
        s.slotState[j] = SlotState::Burning;
        s.failureDays = 0;
        s.slotRepairCost[j] = 200;
        s.newsText = gameText("news.fire_spreads");
        s.moraleMinus += 8;
        playNamedCue(g, "ALARM");
        playNumberedCue(g, "76");
        playNumberedCue(g, "77");
        s.disasterCount += 1;
    }
    return j;
}

SlotState savedOrCurrent(const std::string& keyword, SlotState current) {
    auto st = slotStateFromKeyword(keyword);
    return st ? *st : current;
}

void redrawTiles(Game& g) { drawSlotNumbers(g); }

}  // namespace

void failureChance(Game& g) {
    GameState& s = g.s;
    s.failureDays += 1;
    // The chance grows with the days since the last disaster. With iqPoints 100 and
    // maintenancePoints 10 the bar is 70, which intPart(failureDays * random()) must exceed.
    const double x = intPart(s.failureDays * g.random());
    if (x > s.iqPoints / 5 + s.maintenancePoints + 40) failureDraw(g);
}

void failureDraw(Game& g) {
    GameState& s = g.s;
    int n = 0;
    for (int i = 0; i <= kLastSlot; ++i)
        if (s.slotState[i] == SlotState::Aktiv) ++n;
    if (n == 0) return;
    // k counts only active rooms, but startFire also accepts idle ones, so a fire can hit a
    // different slot than a breakdown with the same k.
    const int k = g.randomInt(n);
    int injured = g.randomInt(3) + 1;
    // In the early years, when more than 10 residents are sick, each incident injures only one.
    if (s.yearsElapsed < 5 && s.sickResidents > 10) injured = 1;
    // The injured count toward feverCasesTotal even before day 400, when no failure follows.
    s.feverCasesTotal += injured;
    if (s.dayCount < 400) return;  // the machines are new for the first 400 days
    // With iqPoints 120 the threshold is 120 / 12 + 85 = 95: a draw below it is a breakdown, and
    // any other draw starts a fire.
    const double threshold = s.iqPoints / 12 + 85;
    if (g.randomInt(100) < threshold)
        machineFailure(g, k, injured);
    else
        startFire(g, k, injured);
}

void firePass(Game& g) {
    GameState& s = g.s;
    int i = 0;
    while (i <= kLastFireSlot) {
        if (s.slotState[i] != SlotState::Burning) {
            ++i;
            continue;
        }
        // An aiLevel above 1.2 floods each burning room the pass meets and pauses for its report
        // screen. Otherwise fires burn on only while the doors are open.
        if (s.aiLevel > 1.2) {
            autoExtinguish(g, i);
        } else if (!s.sealed) {
            // All fires share one fireDays counter. Every burning slot the pass visits adds a day,
            // so two fires reach 15 and 20 twice as fast.
            s.fireDays += 1;
            if (s.fireDays == 15) {
                showMail(g, {kRikPalmer, gameText("mail.fire_burns_on.subject"), gameText("mail.fire_burns_on.body")});
            }
            if (s.fireDays > 20) {
                // Continue with the slot the fire looked at: a newly lit one counts at once.
                i = spreadFire(g, i);
                continue;
            }
        }
        ++i;
    }
}

void chainExplosion(Game& g) {
    GameState& s = g.s;
    static const int kTypes[3] = {kKraftwerk2, kWasserwerk2, kLuftfilter2};
    static const char* const kBodies[3] = {"mail.chain_explosion.body_power", "mail.chain_explosion.body_water",
                                           "mail.chain_explosion.body_air"};
    // The clamp keeps the index inside the three tables whatever randomInt returns.
    const int c = std::clamp(g.randomInt(3), 0, 2);
    const int type = kTypes[c];
    double dead = 0, injured = 0;
    int hit = 0;
    for (int i = 0; i <= kLastSlot; ++i) {
        if (s.slotType[i] != type) continue;
        ++hit;
        s.slotState[i] = SlotState::Burning;
        // Each hit slot costs 24 lives and 8 injured: two slots of the chosen type report 48 dead
        // and 16 injured.
        s.headcount = std::max(0.0, s.headcount - 24);
        dead += 24;
        s.sickResidents += 8;
        injured += 8;
        s.feverCasesTotal += 8;
        s.moraleMinus += 20;
    }
    if (hit == 0) {
        s.chainExplosionDay += 100;  // none of them stands yet: try again later
        return;
    }
    playNumberedCue(g, "60");
    playNumberedCue(g, "76");
    playNumberedCue(g, "77");
    s.mailBody = gameText(kBodies[c], {{"br", s.lineBreak}, {"dead", numText(dead)}, {"injured", numText(injured)}});
    // Other mails of the next days overwrite mailBody; the report keeps its own copy.
    s.chainExplosionMailBody = s.mailBody;
}

void chainExplosionMail(Game& g) {
    GameState& s = g.s;
    s.mailSender = kRikPalmer;
    s.mailSubject = gameText("mail.chain_explosion.subject");
    if (!s.chainExplosionMailBody.empty()) s.mailBody = s.chainExplosionMailBody;
    showMail(g);
}

void floodLevel7(Game& g) {
    GameState& s = g.s;
    g.io.sound->playOnce("50.wav");
    // Every slot from kFirstFloodSlot to the last goes under water and loses its countdown. Sites
    // under work and burning slots end up burned.
    for (int i = kFirstFloodSlot; i <= kLastSlot; ++i) {
        Control& tile = *g.ui.kavrek[i];
        tintUnderWater(tile, true);
        s.slotDaysLeft[i] = -1;
        switch (s.slotState[i]) {
            case SlotState::Aktiv:
                s.slotState[i] = SlotState::Sleep;
                break;
            case SlotState::Awake:
                s.slotState[i] = SlotState::Empty;
                playNumberedCue(g, "71");
                g.ui.setPicture(tile, "EMPTY_ROOMS", PicKind::Disabled);
                break;
            case SlotState::Construct:
            case SlotState::Reconstruct:
            case SlotState::Burning:
                s.slotState[i] = SlotState::Burned;
                playNumberedCue(g, "86");
                break;
            default:
                break;
        }
        // floodSavedStates is counted from 1: the first flood slot is stored at index 1, the slot
        // after it at 2.
        s.floodSavedStates[i - kFirstFloodSlot + 1] = std::string(slotStateKeyword(s.slotState[i]));
        tile.tooltip = gameText("tooltip.flooded");
    }
    redrawTiles(g);
    s.floodAnimStep = 300;
    s.level7Flooded = true;
}

void pumpOutLevel7(Game& g) {
    GameState& s = g.s;
    for (int i = kFirstFloodSlot; i <= kLastSlot; ++i) {
        s.slotState[i] = savedOrCurrent(s.floodSavedStates[i - kFirstFloodSlot + 1], s.slotState[i]);
        Control& tile = *g.ui.kavrek[i];
        tintUnderWater(tile, false);
    }
    s.newsText += gameText("news.pumped_out");
    redrawTiles(g);
    s.level7Flooded = false;
    g.io.sound->playOnce("51.wav");
}

void pumpStep(Game& g, int slot) {
    GameState& s = g.s;
    if (!validSlot(slot)) return;
    // Every pump drains, even a broken one; only a pump in service ends the flood.
    if (s.floodLevel > 0) s.floodLevel = std::max(0.0, s.floodLevel - 0.02);
    const SlotState st = s.slotState[slot];
    if (st == SlotState::Destroyed || st == SlotState::Sleep || st == SlotState::Idle) return;
    // A pump in service that finds the level below 0.2 sets it to 0 and goes to sleep. If level 7
    // is flooded, it also restores the slots there.
    if (s.floodLevel < 0.2) {
        s.floodLevel = 0;
        s.slotState[slot] = SlotState::Sleep;
        if (s.level7Flooded) pumpOutLevel7(g);
    }
}

void registerFailures(Dispatch& d) {
    d.routine0("firePass", firePass);
    d.routine0("failureChance", failureChance);
    d.routine0("failureDraw", failureDraw);
    d.routine0("floodLevel7", floodLevel7);
    d.routine0("pumpOutLevel7", pumpOutLevel7);
    d.routine0("chainExplosion", chainExplosion);
    d.routine0("chainExplosionMail", chainExplosionMail);
    d.routine(
        "pumpStep", [](Game& g, const Args& a) { pumpStep(g, roundToInt(readNumber(a[0]))); }, 1);
}
