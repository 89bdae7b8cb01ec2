#include "game/admin_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ai/takeover.h"
#include "game/save_file.h"
#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/sliding_panels.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "rules/screen_close.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

// Headings of the protocol texts; several answers repeat the question's heading.
const char* const kSealHead = "  -- Kavrek Notfall-Protokoll --";
const char* const kProtocolHead = "    - Notfall-Protokoll -";
const char* const kAdminHead = "       - Administrativ -";
const char* const kStrikeHead = "       - Streikmaßnahmen -";
const char* const kMedicHead = "         - Medizinisch -";
const char* const kPartyHead = "- Moralisches Notfall-Protokoll -";
const char* const kFireHead = "-  Kavrekbrand-Notfall-Protokoll  -";
const char* const kResourceHead = "  -- Ressourcen Notfall-Protokoll --";

const char* const kStrikeExplanation =
    "Werden die Anführer der Streikenden bestochen, kehren die Arbeiter sofort an ihre Plätze zurück. "
    "Spricht sich die Bestechung herum, kann das allerdings die Moral der Bewohner senken.";

void show(Game& g, const char* name, bool visible) { g.ui.get(name).visible = visible; }

void setText(Game& g, const std::vector<std::string>& lines) {
    g.ui.get("ScreenLabel").caption = joinLines(g.s, lines);
}

// The confirm button with its caption, the cancel button beside it, and the protocol it runs.
void offerProtocol(Game& g, const char* protocol, const char* caption) {
    g.s.pendingProtocol = protocol;
    g.s.emergencyButtonCaption = caption;
    show(g, "BOX_NOTFALL", true);
    show(g, "BOX_CANCEL", true);
}

// A question that cannot be answered: only "Ok" remains.
void onlyOk(Game& g) {
    show(g, "BOX_NOTFALL", false);
    show(g, "BOX_CANCEL", false);
    show(g, "BOX_OK", true);
}

// How every question but the seal question opens the screen.
void openQuestion(Game& g) {
    playNamedCue(g, "BUTTON3");
    g.ui.get("ScreenLabel").foreColor = kScreenText;
    pauseForScreen(g);
    hideScreenButtons(g);
    show(g, "Screen", true);
}

void showPortrait(Game& g, PicKind kind) {
    Control& portrait = g.ui.get("Passbild");
    g.ui.setPicture(portrait, "PassbildStore", kind);
    portrait.visible = true;
}

void sealQuestion(Game& g) {
    GameState& s = g.s;
    pauseForScreen(g);
    hideScreenButtons(g);
    if (!s.sealed) {
        setText(g, {kSealHead, "",
                    "Werden die Kavrektüren versiegelt, ist jeder Raum von den anderen abgeschottet: Große Brände "
                    "und Krankheiten können sich nicht mehr ausbreiten. Solange die Türen zu sind, werden aber "
                    "keine Ressourcen gefördert, keine Räume gebaut oder repariert, und die Bewohner leben von den "
                    "eingelagerten Vorräten.",
                    "", "Kavrektüre versiegeln?"});
        show(g, "Screen", true);
        offerProtocol(g, "SEAL", "Versiegeln");
    } else {
        show(g, "Screen", true);
        setText(g, {kSealHead, "",
                    "Alle Kavrektüren sind zur Zeit versiegelt. Brände und Krankheiten können sich nicht "
                    "ausbreiten, aber es werden keine Ressourcen gefördert, nichts gebaut oder repariert, und die "
                    "Bewohner leben von den Vorräten im Lager.",
                    "", "Kavrektüre wieder entriegeln?"});
        // The residents welcome the mere thought of opening the doors again.
        if (!changeTrust(g, 1, "Türen entriegeln")) return;
        offerProtocol(g, "UNSEAL", "Entriegeln");
    }
    paintButtonCaptions(g);
}

void amnestyQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    showPortrait(g, PicKind::Normal);  // head of security
    const std::string prisonerLine = "        Inhaftierte Bewohner: " + numText(s.prisoners);
    const std::string amnestyLine = " General-Amnestien verfügbar: " + numText(s.amnestiesLeft);
    std::vector<std::string> lines = {kProtocolHead,
                                      kAdminHead,
                                      "",
                                      "",
                                      "Als Kavrek-Kommandant können Sie inhaftierte Bewohner sofort aus dem "
                                      "Gefängnis entlassen.",
                                      "",
                                      prisonerLine,
                                      amnestyLine,
                                      "",
                                      "Sollen alle inhaftierten Bewohner entlassen werden?"};
    offerProtocol(g, "AMNESTIE", "Freilassen");
    if (s.prisoners == 0) {
        lines.insert(lines.end(), {prisonerLine, amnestyLine, "", "Es gibt im Moment keine inhaftierten Bewohner."});
        onlyOk(g);
    }
    setText(g, lines);
    paintButtonCaptions(g);
}

void partyQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    setText(g, {kPartyHead, "",
                "Fällt die Moral im Kavrek, nehmen Streiks und Krankheitsfälle zu. Um die Moral zu heben, können Sie "
                "für " +
                    numText(s.partyCost) + " Ressourcen ein Fest geben.",
                " Soll eine Party abgehalten werden?"});
    offerProtocol(g, "MORAL", "Feiern");
    paintButtonCaptions(g);
}

void strikeQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    showPortrait(g, PicKind::Pressed);  // chief physician
    offerProtocol(g, "STREIK", "Bestechen");
    std::vector<std::string> lines = {kProtocolHead, kStrikeHead, "", ""};
    if (intPart(s.strikers) == 0) {
        lines.insert(lines.end(), {kStrikeExplanation, " Im Moment finden keine Streiks statt."});
        onlyOk(g);
    } else {
        lines.insert(lines.end(), {std::string(kStrikeExplanation) +
                                       " Die Anführer sind bereit, den Streik für 100 Ressourcen abzublasen.",
                                   "Wollen Sie die Anführer bestechen?"});
    }
    setText(g, lines);
    paintButtonCaptions(g);
}

void fireQuestion(Game& g) {
    openQuestion(g);
    setText(g, {kFireHead, "",
                "Im Falle eines Feuer kann das Versorgungsnetz der Kavrekanlage dazu verwendet werden, Brände zu "
                "löschen.",
                "Danach wird das Wasser im gesamten System knapp werden.",
                "Soll der markierte Kavrek mit Wasser geflutet werden?"});
    offerProtocol(g, "FIRE", "Löschen");
    paintButtonCaptions(g);
}

void medicQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    showPortrait(g, PicKind::Pressed);  // chief physician
    offerProtocol(g, "MEDIC", "Behandeln");
    const double sick = intPart(s.sickResidents);
    const double packs = intPart(s.mediPacks);
    std::string answer;
    if (sick == 0) {
        onlyOk(g);
        answer = "Aber im Moment gibt es keine Patienen, die versorgt werden müssen!";
    } else if (packs == 0) {
        show(g, "BOX_NOTFALL", false);
        answer = "Aber im Moment haben wie leider keine Medipacks im Lager.";
    } else {
        answer = std::string("Sollen wir") + (sick == 1 ? " den kranken Bewohner" : " die Kranken ") + "(" +
                 numText(sick) + ") mit " + (packs == 1 ? "dem letzten Medipack" : "den vorhandenen Medipacks") + " (" +
                 numText(packs) + ") behandeln?" + s.lineBreak;
    }
    setText(g, {kProtocolHead, kMedicHead, "", "",
                "Der Kavrek verfügt über eine be- grenzte Anzahl an Medikamenten, die jeden Patienten sofort heilen "
                "können.",
                answer});
    paintButtonCaptions(g);
}

void resourceQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    offerProtocol(g, "RESSOURCE", "Freigeben");
    std::vector<std::string> lines = {kResourceHead, ""};
    if (s.emergencyResources < 1) {
        lines.push_back("Es sind zur Zeit keine Not- Ressourcen vorhanden.");
        onlyOk(g);
    } else if (s.resources + s.emergencyResources > s.storageCapacity) {
        lines.push_back("Es ist nicht genug Lagerplatz vorhanden, um " + numText(s.emergencyResources) +
                        " Ressourcen zu verlagern. Schaffen Sie erst mehr Lagerplatz.");
        onlyOk(g);
    } else {
        lines.insert(lines.end(),
                     {"Der Kavrek verfügt über eine begrenzte Anzahl an eingelagerten Not-Ressourcen.",
                      "Derzeit verfügbar: " + numText(s.emergencyResources),
                      "Sollen diese Ressourcen freigegeben werden? Das wird allerdings die Moral im Kavrek negativ "
                      "beeinflussen."});
    }
    setText(g, lines);
    paintButtonCaptions(g);
}

// ---- the protocols behind the confirm button ----

enum class Outcome {
    Answered,     // only "Ok" remains
    KeepButtons,  // a refusal the player may try again or cancel
    Ended,        // the trust change ended the game; the screen is gone
    Nothing,      // no protocol pending
};

Outcome runProtocol(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const std::string& lb = s.lineBreak;
    const std::string p = s.pendingProtocol;

    if (p == "MEDIC") {
        const double n = std::min(intPart(s.sickResidents), intPart(s.mediPacks));
        s.sickResidents = intPart(s.sickResidents) - n;
        s.mediPacks = intPart(s.mediPacks) - n;
        s.moraleMinus -= 100;
        if (!changeTrust(g, 3, "Medi-Packs")) return Outcome::Ended;
        setText(g, {kProtocolHead, kMedicHead, "", "",
                    "Die Behandlung war erfolgreich. Das wird sich gut auf die Moral der Bewohner auswirken.",
                    "Derzeitiger Bestand an Medipacks: " + numText(intPart(s.mediPacks))});
        return Outcome::Answered;
    }
    if (p == "FIRE") {
        const int k = s.selectedSlot;
        const bool burning = k >= 0 && k <= kLastSlot && s.slotState[k] == SlotState::Burning;
        if (!burning) {
            setText(
                g, {kFireHead, "", "In dem markierten Kavrek wird kein Feuer angezeigt. Der Vorgang wir abgebrochen!"});
            ui.get("ScreenLabel").caption += lb;
            return Outcome::KeepButtons;
        }
        playNamedCue(g, "KILLFIRE");
        s.slotState[k] = SlotState::Burned;
        s.extraWaterDemand += 50;
        hideScreenButtons(g);
        show(g, "Passbild", false);
        pauseForScreen(g);
        show(g, "BOX_OK", true);
        show(g, "Screen", true);
        setText(g, {kFireHead, "",
                    "Die Flutung was erfolgreich. Feuer gelöscht! Die Wasserbecken werden in wenigen Tagen wieder "
                    "gefüllt sein."});
        ui.get("ScreenLabel").caption += lb;
        return Outcome::Answered;
    }
    if (p == "STREIK") {
        if (s.resources < 100) {
            setText(g, {kProtocolHead, kStrikeHead, "", "", "Dazu fehlen uns im Moment die nötigen Ressourcen!"});
            return Outcome::KeepButtons;
        }
        s.resources -= 100;
        if (!changeTrust(g, 5, "Streik beendet")) return Outcome::Ended;
        const int r = static_cast<int>(intPart(g.random() * 10));
        const bool rumours = r > 5;
        if (rumours) {
            s.moraleMinus += 20;
            if (!changeTrust(g, -3, "Gerüchte")) return Outcome::Ended;
        }
        s.strikers = 0;
        std::string done = "Die Rädelsführer wurden bestochen und der Streik beendet.";
        if (rumours)
            done +=
                " Allerdings sind Gerüchte über die Bestechung nach aussen gedrungen, dadurch ist die Moral "
                "gesunken.";
        setText(g, {kProtocolHead, kStrikeHead, "", "", done});
        ui.get("ScreenLabel").caption += lb;
        return Outcome::Answered;
    }
    if (p == "MORAL") {
        // A party accepts exactly its cost.
        if (s.resources < s.partyCost) {
            setText(g, {kPartyHead, "", "Es sind nicht genug Ressourcen vorhanden!"});
            return Outcome::Answered;
        }
        s.resources -= s.partyCost;
        s.moraleMinus = 0;
        s.moralePlus += 30;
        playNumberedCue(g, "78");
        if (!changeTrust(g, 7, "Fest")) return Outcome::Ended;
        setText(g, {kPartyHead, "", "Das Fest hat die Moral der Bewohner gesteigert."});
        return Outcome::Answered;
    }
    if (p == "RESSOURCE") {
        if (s.emergencyResources < 1) {
            setText(g, {kResourceHead, "", "Es sind zur Zeit keine Not-Ressourcen vorhanden."});
            return Outcome::Answered;
        }
        // The storage was checked when the question was asked; a release is not refused here.
        s.resources += s.emergencyResources;
        s.emergencyResources = 0;
        s.moraleMinus += 100;
        if (!changeTrust(g, -5, "Notfall-Ressourcen")) return Outcome::Ended;
        setText(g, {"  -- Ressourcen Notfall-Programm --", "", "Die Ressourcen wurden umverteilt.",
                    "Not-Ressourcen auf Lager: " + numText(s.emergencyResources)});
        return Outcome::Answered;
    }
    if (p == "SEAL") {
        s.sealed = true;
        playNumberedCue(g, "87");
        setText(g, {kSealHead, "", "Alle Türen wurden versiegelt!", "             -- ACHTUNG --",
                    "!! Während der Absperrung können Räume weder gebaut noch repariert werden. Ausserdem werden "
                    "keine Rohstoffe gefördert !!"});
        return Outcome::Answered;
    }
    if (p == "UNSEAL") {
        s.sealed = false;
        playNumberedCue(g, "88");
        setText(g, {kSealHead, "", "Alle Türen wurden wieder entriegelt!"});
        return Outcome::Answered;
    }
    if (p == "AMNESTIE") {
        if (s.amnestiesLeft <= 0) {
            setText(g, {kProtocolHead, kAdminHead, "", "Es sind keine General-Amnestien mehr verfügbar."});
            return Outcome::Answered;
        }
        s.amnestiesLeft -= 1;
        s.prisoners = 0;
        s.moraleMinus += 50;
        if (!changeTrust(g, -3, "Amnestie")) return Outcome::Ended;
        setText(g, {kProtocolHead, kAdminHead, "", "",
                    "Alle Insassen wurden frei gelassen, doch dadurch ist die Moral im Kavrek gesunken.",
                    "General-Amnestien verfügbar: " + numText(s.amnestiesLeft)});
        return Outcome::Answered;
    }
    return Outcome::Nothing;
}

}  // namespace

void paintAdminCaptions(Game& g) {
    for (int k = 0; k <= 8; ++k) g.ui.at("KIButton", k).caption = g.s.adminLabels[static_cast<std::size_t>(k)];
    drawAdminCaptions(g);
}

void adminConsoleClick(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    ui.setInterval(TimerId::Mover, 10);
    show(g, "TestCenter", false);
    if (s.storyPhase > 5) return;  // late in the story the console stays shut

    for (int k = 0; k <= 8; ++k) ui.setPicture(ui.at("KIButton", k), "Raum(0)", PicKind::Normal);
    if (s.sealed) ui.setPicture(ui.at("KIButton", 0), "Raum(0)", PicKind::Pressed);

    Control& core = ui.get("CPU_Core");
    if (core.tag == "CLOSED") {
        playNumberedCue(g, "74");
        ui.get("Research").enabled = false;
        s.moverCommand = "MOVE";
        s.adminPanelEndLeft = 8;
        s.adminPanelStep = 5;
        ui.setTimer(TimerId::Mover, true);
        pauseForScreen(g);
        paintAdminCaptions(g);
        return;
    }
    if (core.tag == "OPEN") {
        playNumberedCue(g, "74r");
        s.moverCommand = "MOVE";
        ui.get("Research").enabled = true;
        s.adminPanelEndLeft = -120;
        s.adminPanelStep = -5;
        ui.setTimer(TimerId::Mover, true);
        show(g, "DesasterArea", false);
    }
    show(g, "Screen", false);
    resumeFromScreen(g);
}

void adminButtonClick(Game& g, int button) {
    if (button < 0 || button > 8) return;
    // The console slides away and the game runs on until the question pauses it again.
    adminConsoleClick(g);
    playNamedCue(g, "BUTTON3");
    show(g, "Passbild", false);
    g.ui.setPicture(g.ui.at("KIButton", button), "LButton(35)", PicKind::Normal);
    paintAdminCaptions(g);
    switch (button) {
        case 0:
            sealQuestion(g);
            break;
        case 1:
            requestEmergencyShutdown(g);
            break;  // at once, without a question
        case 2:
            amnestyQuestion(g);
            break;
        case 3:
            partyQuestion(g);
            break;
        case 4:
            strikeQuestion(g);
            break;
        case 5:
            fireQuestion(g);
            break;
        case 6:
            medicQuestion(g);
            break;
        case 7:
            resourceQuestion(g);
            break;
        case 8:
            saveAndQuit(g);
            break;
        default:
            break;
    }
}

void emergencyConfirmClick(Game& g) {
    playNamedCue(g, "BUTTON2");
    switch (runProtocol(g)) {
        case Outcome::Ended:
            return;
        case Outcome::Answered:
            onlyOk(g);
            break;
        case Outcome::KeepButtons:
        case Outcome::Nothing:
            break;
    }
    paintButtonCaptions(g);
}

void registerAdminMenu(Dispatch& d) {
    d.click("KI_Controll", [](Game& g, int) { adminConsoleClick(g); });
    d.click("KIButton", adminButtonClick);
    d.click("BOX_NOTFALL", [](Game& g, int) { emergencyConfirmClick(g); });
}
