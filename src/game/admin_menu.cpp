/*
 * Runs the administration console and its emergency protocols. adminConsoleClick slides the
 * console panel in or out depending on the CPU_Core tag, and a console button first calls it, then
 * opens a question screen for one protocol or acts at once. Each question stores the protocol's
 * keyword in pendingProtocol and shows the confirm and cancel buttons, or leaves only Ok when
 * nothing can be done. Confirming runs runProtocol, which looks the keyword up in the game data,
 * checks the record's optional condition and applies its steps in order; a failing trust step
 * stops the run at once.
 */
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
#include "record/field_registry.h"
#include "record/game_data.h"
#include "rules/screen_close.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

void show(Game& g, const char* name, bool visible) { g.ui.get(name).visible = visible; }

// A screen's text by key; {br} is the game's line break.
std::string screenText(const Game& g, const std::string& key, TextTable::Parameters values = {}) {
    // Appending "br" here lets every screen text use {br} without each caller passing it.
    values.emplace_back("br", g.s.lineBreak);
    return gameText(key, values);
}

void setScreen(Game& g, const std::string& text) { g.ui.get("ScreenLabel").caption = text; }

const ProtocolRecord& protocolRow(Protocol p) { return gameData().protocols[p]; }

// The confirm button with its caption, the cancel button beside it, and the protocol it runs.
void offerProtocol(Game& g, Protocol p) {
    const ProtocolRecord& row = protocolRow(p);
    // Only the keyword is kept: runProtocol looks the record up again by it when confirm is
    // pressed, so this field is what ties a question to its protocol.
    g.s.pendingProtocol = row.keyword;
    // The caption is stored in the state; each question's closing paintButtonCaptions call is what
    // draws it.
    g.s.emergencyButtonCaption = gameText(row.captionKey);
    show(g, "BOX_NOTFALL", true);
    show(g, "BOX_CANCEL", true);
}

// A question that cannot be answered: only "Ok" remains.
void onlyOk(Game& g) {
    // pendingProtocol stays set: hiding the confirm button is what keeps the protocol from
    // running.
    show(g, "BOX_NOTFALL", false);
    show(g, "BOX_CANCEL", false);
    show(g, "BOX_OK", true);
}

// How every question but the seal question opens the screen.
void openQuestion(Game& g) {
    // Cue, text colour, pause and hidden buttons come before the screen is shown; the caller then
    // fills the text and picks the buttons.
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
    // The seal question skips openQuestion, so it plays no click cue and leaves the text colour as
    // it was.
    pauseForScreen(g);
    hideScreenButtons(g);
    // Unsealed, the Seal protocol is offered; sealed, trust rises by 1 first, and if changeTrust
    // returns false the function returns before offering Unseal or painting captions.
    if (!s.sealed) {
        setScreen(g, screenText(g, "admin.seal.question"));
        show(g, "Screen", true);
        offerProtocol(g, Protocol::Seal);
    } else {
        show(g, "Screen", true);
        setScreen(g, screenText(g, "admin.seal.question_sealed"));
        // The residents welcome the mere thought of opening the doors again.
        if (!changeTrust(g, 1, lastingGameText("admin.trust.unseal_thought"))) return;
        offerProtocol(g, Protocol::Unseal);
    }
    paintButtonCaptions(g);
}

void amnestyQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    showPortrait(g, PicKind::Normal);  // head of security
    offerProtocol(g, Protocol::Amnesty);
    // Built once so that both texts below may name the prisoners and the amnesties left.
    const TextTable::Parameters values = {{"prisoners", numText(s.prisoners)}, {"amnesties", numText(s.amnestiesLeft)}};
    // amnestiesLeft is not checked here; with no prisoners only Ok remains, otherwise any refusal
    // comes from the protocol's condition on confirm.
    if (s.prisoners == 0) {
        setScreen(g, screenText(g, "admin.amnesty.none_imprisoned", values));
        onlyOk(g);
    } else {
        setScreen(g, screenText(g, "admin.amnesty.question", values));
    }
    paintButtonCaptions(g);
}

void partyQuestion(Game& g) {
    openQuestion(g);
    setScreen(g, screenText(g, "admin.party.question", {{"cost", numText(g.s.partyCost)}}));
    offerProtocol(g, Protocol::Party);
    paintButtonCaptions(g);
}

void strikeQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    showPortrait(g, PicKind::Pressed);  // chief physician
    offerProtocol(g, Protocol::Strike);
    // Strikers are counted whole, so 0.7 strikers reads as none and only Ok remains.
    if (intPart(s.strikers) == 0) {
        setScreen(g, screenText(g, "admin.strike.none"));
        onlyOk(g);
    } else {
        setScreen(g, screenText(g, "admin.strike.question"));
    }
    paintButtonCaptions(g);
}

void fireQuestion(Game& g) {
    openQuestion(g);
    setScreen(g, screenText(g, "admin.fire.question"));
    offerProtocol(g, Protocol::Fire);
    paintButtonCaptions(g);
}

void medicQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    showPortrait(g, PicKind::Pressed);  // chief physician
    offerProtocol(g, Protocol::Medic);
    const double sick = intPart(s.sickResidents);
    const double packs = intPart(s.mediPacks);
    std::string answer;
    // No patients leaves only Ok; no packs hides confirm but leaves the cancel button from
    // offerProtocol, with no Ok shown.
    if (sick == 0) {
        onlyOk(g);
        answer = gameText("admin.medic.no_patients");
    } else if (packs == 0) {
        show(g, "BOX_NOTFALL", false);
        answer = gameText("admin.medic.no_packs");
    } else {
        // The key follows the counts, e.g. 1 sick and 3 packs picks one_sick_packs, 4 sick and 1
        // pack picks sick_last_pack.
        const char* key = sick == 1 ? (packs == 1 ? "admin.medic.one_sick_last_pack" : "admin.medic.one_sick_packs")
                                    : (packs == 1 ? "admin.medic.sick_last_pack" : "admin.medic.sick_packs");
        answer = screenText(g, key, {{"sick", numText(sick)}, {"packs", numText(packs)}});
    }
    // The chosen answer is set into the question text through {answer}.
    setScreen(g, screenText(g, "admin.medic.question", {{"answer", answer}}));
    paintButtonCaptions(g);
}

void resourceQuestion(Game& g) {
    GameState& s = g.s;
    openQuestion(g);
    offerProtocol(g, Protocol::Resource);
    const TextTable::Parameters values = {{"resources", numText(s.emergencyResources)}};
    // Below 1 there is nothing to release; above storage there is no room. E.g. resources 900,
    // emergency 200, capacity 1000 gives 1100, so only Ok; exactly reaching capacity is allowed.
    if (s.emergencyResources < 1) {
        setScreen(g, screenText(g, "admin.resource.none"));
        onlyOk(g);
    } else if (s.resources + s.emergencyResources > s.storageCapacity) {
        setScreen(g, screenText(g, "admin.resource.no_room", values));
        onlyOk(g);
    } else {
        setScreen(g, screenText(g, "admin.resource.question", values));
    }
    paintButtonCaptions(g);
}

// ---- the protocols behind the confirm button ----

enum class Outcome {
    Answered,     // only "Ok" remains
    KeepButtons,  // a refusal the player may try again or cancel
    Ended,        // the trust change ended the game; the screen is gone
    Nothing,      // no protocol pending
};

double cost(const GameState& s, const ProtocolRecord& row) {
    // An empty costField uses the record's fixed cost; otherwise the cost is read at index 0 of
    // the field it names.
    return row.costField.empty() ? row.cost : fieldNumber(s, {findField(row.costField), 0});
}

bool holds(const Game& g, const ProtocolRecord& row, ProtocolCondition c) {
    const GameState& s = g.s;
    switch (c) {
        case ProtocolCondition::ResourcesCoverCost:
            return s.resources >= cost(s, row);
        case ProtocolCondition::MarkedRoomBurning:
            // The condition needs a valid selected slot whose room is burning at the moment of
            // confirming.
            return validSlot(s.selectedSlot) && s.slotState[s.selectedSlot] == SlotState::Burning;
        case ProtocolCondition::EmergencyResources:
            return s.emergencyResources >= 1;
        case ProtocolCondition::AmnestyLeft:
            return s.amnestiesLeft > 0;
    }
    // A condition outside the listed cases counts as not holding.
    return false;
}

// Returns whether the draw of DrawRumours said the bribe got about.
bool namedEffect(Game& g, const ProtocolRecord& row, NamedEffect e) {
    GameState& s = g.s;
    switch (e) {
        case NamedEffect::Pay:
            s.resources -= cost(s, row);
            break;
        case NamedEffect::TreatSick: {
            // Treats as many as both whole counts allow, e.g. 7.6 sick and 3 packs treats 3,
            // leaving 4 sick and 0 packs; the fractions of both are dropped.
            const double n = std::min(intPart(s.sickResidents), intPart(s.mediPacks));
            s.sickResidents = intPart(s.sickResidents) - n;
            s.mediPacks = intPart(s.mediPacks) - n;
            break;
        }
        case NamedEffect::ExtinguishMarkedRoom:
            // An extinguished room is left Burned, not running again.
            if (validSlot(s.selectedSlot)) s.slotState[s.selectedSlot] = SlotState::Burned;
            break;
        case NamedEffect::ShowAnswerScreen:
            hideScreenButtons(g);
            show(g, "Passbild", false);
            pauseForScreen(g);
            show(g, "BOX_OK", true);
            show(g, "Screen", true);
            break;
        case NamedEffect::DrawRumours:
            // Rumours when the whole part of ten times the draw exceeds 5, e.g. 0.63 gives 6
            // (rumours), 0.59 gives 5 (none).
            return static_cast<int>(intPart(g.random() * 10)) > 5;
    }
    return false;
}

// The values every protocol answer may name.
TextTable::Parameters protocolValues(const GameState& s) {
    // Medi-packs are shown as a whole number; the other two as they stand.
    return {{"medi_packs", numText(intPart(s.mediPacks))},
            {"emergency_resources", numText(s.emergencyResources)},
            {"amnesties_left", numText(s.amnestiesLeft)}};
}

Outcome runProtocol(Game& g) {
    GameState& s = g.s;
    const ProtocolRecord* row = gameData().protocols.byKeyword(s.pendingProtocol);
    // An unknown keyword does nothing; emergencyConfirmClick then only repaints the captions.
    if (!row) return Outcome::Nothing;
    // A failed condition shows the refusal text and applies none of the steps.
    if (row->require && !holds(g, *row, *row->require)) {
        setScreen(g, screenText(g, row->refusalKey, protocolValues(s)));
        return row->refusalKeepsButtons ? Outcome::KeepButtons : Outcome::Answered;
    }
    bool rumours = false;
    for (const ProtocolStep& step : row->effects) {
        // rumours starts false and is set only by a Named step that returns true, so Rumours steps
        // run only after such a step earlier in the list and NoRumours steps only before it; the
        // order of effects matters.
        if ((step.when == StepWhen::Rumours && !rumours) || (step.when == StepWhen::NoRumours && rumours)) continue;
        switch (step.kind) {
            case ProtocolStep::Kind::Named:
                if (namedEffect(g, *row, step.effect)) rumours = true;
                break;
            case ProtocolStep::Kind::Add: {
                // Add reads the field at index 0 and adds a fixed amount or the value of another
                // field.
                const FieldRef f{findField(step.field), 0};
                const double amount =
                    step.amountField.empty() ? step.amount : fieldNumber(s, {findField(step.amountField), 0});
                f.info->setNumber(s, 0, fieldNumber(s, f) + amount);
                break;
            }
            case ProtocolStep::Kind::Set:
                findField(step.field)->setNumber(s, 0, step.amount);
                break;
            case ProtocolStep::Kind::Trust:
                // A failed trust change ends the run: later steps and the Ok in
                // emergencyConfirmClick are skipped.
                if (!changeTrust(g, step.amount, lastingGameText(step.key))) return Outcome::Ended;
                break;
            case ProtocolStep::Kind::Sound:
                playNamedCue(g, step.key);
                break;
            case ProtocolStep::Kind::ChannelSound:
                playNumberedCue(g, step.key);
                break;
            case ProtocolStep::Kind::Text:
                // Each Text step replaces the screen text, so the last one run is the one shown.
                setScreen(g, screenText(g, step.key, protocolValues(s)));
                break;
        }
    }
    return Outcome::Answered;
}

}  // namespace

void paintAdminCaptions(Game& g) {
    // Buttons 0 to 8 take their captions from adminLabels by index.
    for (int k = 0; k <= 8; ++k) g.ui.at("KIButton", k).caption = g.s.adminLabels[static_cast<std::size_t>(k)];
    drawAdminCaptions(g);
}

void adminConsoleClick(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // The mover interval is set and the test centre hidden on every click, even when the console
    // then stays shut.
    ui.setInterval(TimerId::Mover, 10);
    show(g, "TestCenter", false);
    // Past phase 5 nothing else happens: no slide, no hidden screen, no resume.
    if (s.storyPhase > 5) return;  // late in the story the console stays shut

    for (int k = 0; k <= 8; ++k) ui.setPicture(ui.at("KIButton", k), "Raum(0)", PicKind::Normal);
    if (s.sealed) ui.setPicture(ui.at("KIButton", 0), "Raum(0)", PicKind::Pressed);

    Control& core = ui.get("CPU_Core");
    // CLOSED slides the panel in towards left 8 in steps of 5, disables research, pauses and
    // returns; OPEN slides it out towards -120 and re-enables research. Any other tag only hides
    // the screen and resumes.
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
    // Indices outside 0 to 8 are ignored before anything changes.
    if (button < 0 || button > 8) return;
    // The console slides away and the game runs on until the question pauses it again.
    adminConsoleClick(g);
    playNamedCue(g, "BUTTON3");
    show(g, "Passbild", false);
    // Set after adminConsoleClick has reset every button to Raum(0), so only the pressed button
    // shows this picture.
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
    // Answered swaps confirm and cancel for Ok; a refusal that keeps its buttons, and a missing
    // protocol, leave the buttons as they are.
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
    // The console icon and the confirm button ignore the click index.
    d.click("KI_Controll", [](Game& g, int) { adminConsoleClick(g); });
    d.click("KIButton", adminButtonClick);
    d.click("BOX_NOTFALL", [](Game& g, int) { emergencyConfirmClick(g); });
}
