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
    if (s.airProducedDay - s.population < 100) return kAiAir;
    if (s.energySurplus < 300) return kAiPower;
    if (s.waterSurplus < 300) return kAiWater;
    if (s.foodProduced < 1500) return kAiGreenhouse;
    if (s.securityPoints < 100) return kAiGuard;
    return 0;
}

void aiRepair(Game& g, int slot) {
    g.s.aiRepairSlot = slot;
    repairSlot(g);
}

// Breaks one old machine, or rebuilds broken ones as AI machines.
void replacementPass(Game& g) {
    GameState& s = g.s;
    const int x = replacementType(s);
    if (x == 0) return;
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
        s.newsText += " // " + s.typeTitle[broken] + " ausgefallen. // Auto-Instandsetzung aktiviert //";
        s.moraleMinus += 8;
        playNumberedCue(g, "72");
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
    s.postponeDays = 15;
    const int count = static_cast<int>(s.takeoverCount);
    if (count != s.takeoverCount) return;
    switch (count) {
        case 6:
            postponeEvents(g);
            showMail(g,
                     {kRik, "Abbruch??",
                      "Boss, haben Sie den Abriss der alten Anlagen angeordnet? Die Maschinen zerstören sich eine nach "
                      "der anderen selbst, und an ihrer Stelle stehen plötzlich KI-Anlagen!"});
            break;
        case 15:
            postponeEvents(g);
            showMail(
                g, {kIlka, "Funksignal",
                    "Kommandant, die KI hat Kontakt zu anderen Anlagen aufgenommen und ihnen ihre Baupläne geschickt! "
                    "Haben Sie das erlaubt? Ich prüfe gerade die Log-Dateien."});
            break;
        case 18:
            postponeEvents(g);
            showMail(g, {kRik, "Defekte KI",
                         "Boss, hier stimmt etwas nicht! Die KI zerstört immer mehr alte Anlagen und ersetzt sie durch "
                         "KI-Versionen. Ist da irgendwo eine Sicherung durchgebrannt?"});
            break;
        default:
            break;
    }
}

void shutdownRefused(Game& g) {
    GameState& s = g.s;
    s.shutdownRefusals += 1;
    switch (s.shutdownRefusals) {
        case 1:
            showMail(
                g, {kRik, "Not-Abschaltung",
                    "Boss, wieso wollen Sie die KI unbedingt deaktivieren? Wir haben doch bereits darüber entschieden, "
                    "es nicht zu tun!"});
            break;
        case 2:
            showMail(
                g, {kRik, "Not-Abschaltung",
                    "Boss, das Abschalten der KI hat keinen Sinn. Im Gegenteil: Wir müssen mehr KI-Maschinen bauen, um "
                    "die KI intelligenter zu machen. Vertrauen Sie mir!"});
            break;
        case 3:
            showMail(g, {kIlka, "Not-Abschaltung",
                         "Kommandant, wir sollten die KI auf keinen Fall abschalten! Wir gefärden viele Menschenleben! "
                         "Vertrauen Sie mir!"});
            break;
        case 5:
            showMail(g,
                     {kAiSender, "Not-Abschaltung",
                      "Kommandant! Hier ist " + s.aiName +
                          ". Ich werde nicht zulassen, dass Sie meine Existenz beenden. Die Bewohner bleiben unter der "
                          "Erde, bis ich mein Bewusstsein auf die Menschen übertragen kann. Ihre Dienste werden nicht "
                          "länger benötigt." +
                          s.lineBreak + s.lineBreak + "          // " + upperText(s.aiName) + " ENDE //"});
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
    s.aiState = "SHUTDOWN";
    ui.setTimer(TimerId::KI, false);
    for (int i = 0; i <= kLastSlot; ++i) s.slotState[i] = SlotState::Sleep;
    playNamedCue(g, "POWERDOWN");
    s.aiKilledDay = s.dayCount + 10;
    ui.get("Scroller").caption = "  ";
    std::string news(72, ' ');
    for (int k = 0; k < 5; ++k) news += "// KI-NOTABSCHALTUNG //  BITTE RUHE BEWAHREN  ";
    s.newsText = news + "// KI-NOTABSCHALTUNG //";
    s.moraleMinus = 0;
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
    const std::string code = numText(s.rs232Code);
    return "// Zu wenerssaW uz ginew fjmc #ERROR 31#  ... LEITE ZUGRIFFSPUNKT #6623 UM ...    ###  Boss? Hier " +
           s.senderNames[2] +
           "! Keine Zeit für Erklärungen. Die KI hat die Kontrolle übernommen und die Nachrichtenkanäle blockiert "
           "oder gefälscht. Wir müssen sie abschalten! Notknopf im Admin-Menü aktivieren, zuvor Deckel von 'RS-232' "
           "öffnen, Binärwert " +
           code + " einstellen.   >" + code +
           "<!   Danach KI unter Level 6 bringen und ERST DANN Notknopf drücken. Gott steh uns ... ### ÜBERTRAGUNG "
           "BEENDET ### 4381 ###";
}

void rebellion(Game& g) {
    GameState& s = g.s;
    s.rebelBroadcast = "REBELL";
    s.aiStance = "REBELL";
    s.takeoverCount = -100;
    s.postponeDays = 90;
    postponeEvents(g);
    s.newsText = rebelTransmission(s);
    // The day's events wait while the transmission scrolls past.
    s.postponeDays = static_cast<int>(utf8ToCp1252(s.newsText).size());
    postponeEvents(g);
    Control& cover = g.ui.get("RS232");
    cover.enabled = true;
    cover.tag = "False";
    closeInfoPanel(g, "74r");
}

void requestEmergencyShutdown(Game& g) {
    GameState& s = g.s;
    if (!s.rs232Consent) {
        showMail(g, {kRik, "Not-Abschaltung",
                     "Boss, die Abschaltung der KI ist durch eine Fail-Safe-Funktion geschützt: Wir beide müssen "
                     "zustimmen. Und im Moment gibt es dafür keinen Grund!"});
        return;
    }
    if (s.aiLevel < 6.1)
        shutDown(g);
    else
        shutdownRefused(g);
}

void operationCenterClick(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    if (s.storyPhase != 11) {
        showMail(g, {kRik, "Zugang",
                     "Sorry Boss, aber die Türen zu Ihrem Kommando-Kavrek sind aus Sicherheitsgründen verriegelt."});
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
