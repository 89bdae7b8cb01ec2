/*
 * Runs the AI's takeover and its end. Each takeoverStep on the KI timer, every 15 s, counts
 * takeoverCount up, charges a trust loss once aiLevel exceeds 20, lowers crime, breaks or converts
 * one old machine, lets the AI repair its own, and sends story mails at fixed counts. rebellion
 * puts the rebels' code into the ticker and unlocks the RS-232 cover. requestEmergencyShutdown
 * then needs rs232Consent, which the switch board sets, and either shuts the AI down or refuses
 * with mails that grow sharper.
 */
#include "ai/takeover.h"

#include <algorithm>
#include <array>

#include "ai/facility_ai.h"
#include "commands/repair.h"
#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/sliding_panels.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/room_catalogue.h"
#include "rules/random_events.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

constexpr int kTakeoverIntervalMs = 15000;
constexpr int kIlka = 1, kRik = 2;

// The old machines the AI replaces by its own.
constexpr std::array<int, 7> kOrdinaryMachines = {1, 2, 8, 10, 18, 19, 25};
constexpr int kAiAir = 15, kAiPower = 16, kAiGuard = 20, kAiWater = 32, kAiGreenhouse = 33;

bool ordinaryMachine(int t) {
    return std::find(kOrdinaryMachines.begin(), kOrdinaryMachines.end(), t) != kOrdinaryMachines.end();
}

// The AI machine that fills the first shortage; 0 without a shortage.
int replacementType(const GameState& s) {
    // Shortages are checked in a fixed order with air first. With population 500 and
    // airProducedDay 580, 580 - 500 = 80 < 100, so an air machine is chosen even if power is also
    // short.
    if (s.airProducedDay - s.population < 100) return kAiAir;
    if (s.energySurplus < 300) return kAiPower;
    if (s.waterSurplus < 300) return kAiWater;
    if (s.foodProduced < 1500) return kAiGreenhouse;
    if (s.securityPoints < 100) return kAiGuard;
    return 0;
}

void aiRepair(Game& g, int slot) {
    // repairSlot takes its slot from aiRepairSlot, so the slot is stored before the call.
    g.s.aiRepairSlot = slot;
    repairSlot(g);
}

// Breaks one old machine, or rebuilds broken ones as AI machines.
void replacementPass(Game& g) {
    GameState& s = g.s;
    const int x = replacementType(s);
    if (x == 0) return;
    // Slots are walked in order. A destroyed old machine is retyped to the needed AI type; above
    // aiLevel 5 it is repaired at once and the pass ends, otherwise the scan goes on. The first
    // intact old machine reached is destroyed instead, so a pass breaks at most one machine.
    for (int i = 0; i <= kLastSlot; ++i) {
        if (!ordinaryMachine(s.slotType[i])) continue;
        if (s.slotState[i] == SlotState::Destroyed) {
            s.slotType[i] = x;
            s.failureDays = 0;
            if (s.aiLevel > 5) {
                aiRepair(g, i);
                return;
            }
            continue;
        }
        const int broken = s.slotType[i];
        s.slotState[i] = SlotState::Destroyed;
        s.failureDays = 0;
        s.slotRepairCost[i] = 10 + intPart(g.random() * 50);
        s.newsText += gameText("ai.news.machine_broken", {{"room", s.typeTitle[broken]}});
        s.moraleMinus += 8;
        playNumberedCue(g, "72");
        // An AI guard is only chosen when every other need is met, and then the last alarm cue
        // plays again.
        if (x == kAiGuard) playNamedCue(g, g.s.soundCue);  // the alarm that last sounded, again
        s.disasterCount += 1;
        return;
    }
}

// Above level 5 the AI rebuilds its own broken machines for free, one per step.
void restructuringPass(Game& g) {
    GameState& s = g.s;
    if (s.aiLevel <= 5) return;
    for (int i = 0; i <= kLastSlot; ++i) {
        if (aiMachine(s.slotType[i]) && s.slotState[i] == SlotState::Destroyed) {
            aiRepair(g, i);
            return;
        }
    }
}

void takeoverMails(Game& g) {
    GameState& s = g.s;
    // postponeDays is set to 15 on every step, whether or not a mail follows.
    s.postponeDays = 15;
    const int count = static_cast<int>(s.takeoverCount);
    // A count with a fraction sends no mail. Only the whole counts 6, 15 and 18 send one.
    if (count != s.takeoverCount) return;
    switch (count) {
        case 6:
            postponeEvents(g);
            showMail(g, {kRik, gameText("ai.mail.demolition.subject"), gameText("ai.mail.demolition.body")});
            break;
        case 15:
            postponeEvents(g);
            showMail(g, {kIlka, gameText("ai.mail.radio_signal.subject"), gameText("ai.mail.radio_signal.body")});
            break;
        case 18:
            postponeEvents(g);
            showMail(g, {kRik, gameText("ai.mail.faulty_ai.subject"), gameText("ai.mail.faulty_ai.body")});
            break;
        default:
            break;
    }
}

void shutdownRefused(Game& g) {
    GameState& s = g.s;
    s.shutdownRefusals += 1;
    // The refusal count picks the mail: the first three come from the staff, the fourth sends
    // nothing, and the fifth comes from the AI itself. Any later refusal sends nothing.
    switch (s.shutdownRefusals) {
        case 1:
            showMail(g, {kRik, gameText("ai.mail.shutdown.subject"), gameText("ai.mail.shutdown.refused_1")});
            break;
        case 2:
            showMail(g, {kRik, gameText("ai.mail.shutdown.subject"), gameText("ai.mail.shutdown.refused_2")});
            break;
        case 3:
            showMail(g, {kIlka, gameText("ai.mail.shutdown.subject"), gameText("ai.mail.shutdown.refused_3")});
            break;
        case 5:
            showMail(
                g, {kAiSender, gameText("ai.mail.shutdown.subject"),
                    gameText("ai.mail.shutdown.refused_by_ai",
                             {{"ai_name", s.aiName}, {"ai_name_shouted", upperText(s.aiName)}, {"br", s.lineBreak}})});
            s.trust = 0;  // the next trust change ends the game
            break;
        default:
            break;
    }
}

void shutDown(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    clearWindowDrawings(g);
    s.aiLevel = -100;
    s.rs232Consent = false;
    setAiState(s, AiState::Shutdown);
    // With the KI timer off no further takeover step runs, and every slot is put to Sleep.
    ui.setTimer(TimerId::KI, false);
    for (int i = 0; i <= kLastSlot; ++i) s.slotState[i] = SlotState::Sleep;
    playNamedCue(g, "POWERDOWN");
    s.aiKilledDay = s.dayCount + 10;
    ui.get("Scroller").caption = "  ";
    // The ticker text starts with 72 spaces, then has the shutdown line five times and a closing
    // line.
    std::string news(72, ' ');
    for (int k = 0; k < 5; ++k) news += gameText("ai.news.shutdown");
    s.newsText = news + gameText("ai.news.shutdown_end");
    s.moraleMinus = 0;
    // The cover is shown and locked again ("True") and the switches are hidden, so the cover has
    // to be unlocked again before the board can be used.
    Control& cover = ui.get("RS232");
    cover.visible = true;
    cover.tag = "True";
    for (int k = 0; k <= 7; ++k) ui.at("Platine", k).visible = false;
}

}  // namespace

void takeoverStep(Game& g) {
    GameState& s = g.s;
    g.ui.setInterval(TimerId::KI, kTakeoverIntervalMs);
    s.takeoverCount += 1;
    // When changeTrust returns false the step ends here, before crime or any machine is touched.
    if (s.aiLevel > 20) {
        // The AI has won.
        if (!changeTrust(g, -100, "Machtübernahme der KI")) return;
    }
    s.crimeRate -= 10;
    replacementPass(g);
    restructuringPass(g);
    takeoverMails(g);
}

std::string rebelTransmission(const GameState& s) {
    return gameText("ai.news.rebels", {{"technician", s.senderNames[kRik]}, {"code", numText(s.rs232Code)}});
}

void rebellion(Game& g) {
    GameState& s = g.s;
    s.rebelBroadcast = "REBELL";
    s.aiStance = "REBELL";
    // This puts takeoverCount far below the mail counts 6, 15 and 18. From -100 it takes 106 more
    // steps to reach 6.
    s.takeoverCount = -100;
    s.postponeDays = 90;
    postponeEvents(g);
    s.newsText = rebelTransmission(s);
    // The day's events wait while the transmission scrolls past.
    s.postponeDays = static_cast<int>(utf8ToCp1252(s.newsText).size());
    postponeEvents(g);
    Control& cover = g.ui.get("RS232");
    // Enabled and tagged "False", the cover takes the unlocking path in rs232Click.
    cover.enabled = true;
    cover.tag = "False";
    closeInfoPanel(g, "74r");
}

void requestEmergencyShutdown(Game& g) {
    GameState& s = g.s;
    if (!s.rs232Consent) {
        showMail(g, {kRik, gameText("ai.mail.shutdown.subject"), gameText("ai.mail.shutdown.fail_safe")});
        return;
    }
    // The shutdown works only below aiLevel 6.1. Level 6.0 shuts down; level 6.5 only counts
    // another refusal.
    if (s.aiLevel < 6.1)
        shutDown(g);
    else
        shutdownRefused(g);
}

void operationCenterClick(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // Only story phase 11 opens the room; in any other phase the locked mail is shown.
    if (s.storyPhase != 11) {
        showMail(g, {kRik, gameText("ai.mail.locked.subject"), gameText("ai.mail.locked.body")});
        return;
    }
    playNumberedCue(g, "90");
    ui.setPicture(ui.get("OperationCenter"), "PicStoreComCenter", PicKind::Pressed);
    ui.get("LastQuestion").visible = true;
}

void registerTakeover(Dispatch& d) {
    d.routine0("takeoverStep", takeoverStep);
    d.routine0("rebellion", rebellion);
    d.routine0("requestEmergencyShutdown", requestEmergencyShutdown);
    d.click("OperationCenter", [](Game& g, int) { operationCenterClick(g); });
}
