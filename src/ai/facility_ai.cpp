/*
 * Runs the facility's AI as a state machine whose state is a keyword string in GameState::aiState,
 * advanced by the KI timer through aiStep. A Boot state makes aiStep call bootStart, which puts
 * active rooms to sleep, delays events and moves to Friend. After that, each tick raises aiTick,
 * and bootSequence plays its scripted screen steps while aiTick is at most 30. Friend becomes
 * Awake once aiLevel passes 4, Awake becomes Prepare with a slower timer, and Prepare may start
 * research of its own, while Takeover calls takeoverStep when resources allow. registerFacilityAi
 * hooks aiStep and bootStart into the dispatch together with the takeover and RS232 parts.
 */
#include "ai/facility_ai.h"

#include <array>
#include <cctype>
#include <utility>

#include "ai/rs232.h"
#include "ai/takeover.h"
#include "commands/research.h"
#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/room_catalogue.h"
#include "rules/random_events.h"
#include "rules/screen_close.h"
#include "window/game.h"

namespace {

// The only strings aiStateOf recognises. Asking setAiState for Other matches no entry, so aiState
// is left unchanged.
constexpr std::array<std::pair<AiState, const char*>, 7> kAiStateKeywords = {{
    {AiState::Nop, "NOP"},
    {AiState::Boot, "BOOT"},
    {AiState::Friend, "FRIEND"},
    {AiState::Awake, "AWAKE"},
    {AiState::Prepare, "PREPARE"},
    {AiState::Takeover, "TAKEOVER"},
    {AiState::Shutdown, "SHUTDOWN"},
}};

// The KI timer interval during the boot, so bootSequence's ticks come one second apart; after
// Awake it becomes ten seconds.
constexpr int kBootIntervalMs = 1000;
constexpr int kPrepareIntervalMs = 10000;

void appendToScreen(Game& g, const std::string& text) { g.ui.get("ScreenLabel").caption += text; }

// The AI waits for "Ok" before it goes on.
void waitForOk(Game& g) {
    g.ui.get("BOX_OK").visible = true;
    pauseForScreen(g);
    paintButtonCaptions(g);
}

// A project of its own: the first AI machine type that is open for research.
void researchOrders(Game& g) {
    GameState& s = g.s;
    // Runs only in Prepare, with no research under way and at least 400 resources.
    if (aiStateOf(s) != AiState::Prepare || s.researchDays > 0 || s.resources < 400) return;
    // Takeover is set before the search. If no AI machine type has status "False", the AI stays in
    // Takeover; finding such a type is the only way back to Prepare.
    setAiState(s, AiState::Takeover);
    for (int t : aiMachineTypes()) {
        if (s.typeStatus[t] != "False") continue;
        s.aiResearchType = t;
        s.aiResearchOrder = true;
        setAiState(s, AiState::Prepare);
        startResearch(g);
        return;
    }
}

}  // namespace

AiState aiStateOf(const GameState& s) {
    for (const auto& [state, keyword] : kAiStateKeywords)
        if (s.aiState == keyword) return state;
    // Any string not in the table, the empty one included, yields Other.
    return AiState::Other;
}

void setAiState(GameState& s, AiState state) {
    for (const auto& [known, keyword] : kAiStateKeywords)
        if (known == state) s.aiState = keyword;
}

void bootStart(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    ui.setInterval(TimerId::KI, kBootIntervalMs);
    s.aiLevel = 1.1;
    // aiStep raises aiTick before calling bootSequence. The first call therefore sees -4 and plays
    // cue 80, and step 19 arrives on the 24th tick.
    s.aiTick = -5;
    s.postponeDays = 15;
    postponeEvents(g);
    resumeFromScreen(g);
    // The AI reboots the facility: every working room sleeps until the boot is over.
    for (int i = 0; i <= kLastSlot; ++i) {
        if (s.slotState[i] != SlotState::Aktiv) continue;
        // The tag "-1" marks the rooms this boot put to sleep, so step 19 wakes only those and
        // leaves rooms asleep for other reasons alone.
        ui.kavrek[i]->tag = "-1";
        s.slotState[i] = SlotState::Sleep;
    }
    ui.get("KI_Controll").enabled = false;
    // A quiet time while the AI loads.
    s.mailDays = -70;
    s.randomEventDays = -60;
    s.failureDays = -80;
    s.crimeDays = 0;
    ui.get("Scroller").caption.clear();
    s.newsText = gameText("ai.news.reboot");
    // Leaving Boot here means aiStep runs bootStart only once.
    setAiState(s, AiState::Friend);
}

void bootSequence(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    s.aiName = "OSIRIS";
    const TextTable::Parameters values = {{"ai_name", s.aiName}, {"br", s.lineBreak}};
    ui.get("NameCPU").caption = s.aiName;
    ui.get("NameCPUShadow").caption = s.aiName;

    Control& screen = ui.get("Screen");
    Control& label = ui.get("ScreenLabel");
    // Ticks without a case do nothing, and aiStep stops calling this after tick 30.
    switch (s.aiTick) {
        case -4:
            playNumberedCue(g, "80");
            s.ectoPressure = -70;
            break;
        case 2:
            clearScreenDrawings(g);
            ui.get("Passbild").visible = false;
            ui.get("CloseScreen").visible = false;
            ui.get("BOX_OK").visible = false;
            label.caption.clear();
            label.transparent = false;
            label.backStyle = 1;
            screen.visible = true;
            break;
        case 3:
            s.moverCommand = "WAKEPC";
            ui.setTimer(TimerId::Mover, true);
            break;
        case 5:
            label.transparent = true;
            label.backStyle = 0;
            label.foreColor = kScreenText;
            s.moverCommand = "NULL";
            ui.setTimer(TimerId::Mover, false);
            break;
        case 6:
            label.caption = gameText("ai.boot.bios", values);
            break;
        case 7:
            appendToScreen(g, gameText("ai.boot.install", values));
            break;
        case 8:
            appendToScreen(g, gameText("ai.boot.parameters", values));
            break;
        case 9:
            appendToScreen(g, gameText("ai.boot.status", values));
            break;
        case 10:
            appendToScreen(g, gameText("ai.boot.ready", values));
            ui.get("KI_Controll").enabled = true;
            break;
        case 12:
            waitForOk(g);
            break;
        case 14:
            label.caption.clear();
            label.transparent = true;
            label.backStyle = 0;
            screen.visible = true;
            break;
        case 16:
            label.caption = gameText("ai.boot.greeting", values);
            waitForOk(g);
            playNumberedCue(g, "82");
            break;
        case 19:
            // The rooms put to sleep at the boot start work again.
            for (int i = 0; i <= kLastSlot; ++i) {
                Control& tile = *ui.kavrek[i];
                if (tile.tag != "-1") continue;
                tile.tag = "0";
                s.slotState[i] = SlotState::Aktiv;
            }
            ui.get("KI_Controll").enabled = true;
            s.moraleMinus = 0;
            playNumberedCue(g, "81");
            // Its own machines come up as research projects on the following days.
            for (int k = 0, t = 1; t <= kLastType; ++t)
                if (aiMachine(t)) s.typeResearchDay[t] = s.dayCount + ++k;
            break;
        default:
            break;
    }
}

void aiStep(Game& g) {
    GameState& s = g.s;
    // Without the upgrade there is no AI; after the shutdown it stays dead.
    if (aiStateOf(s) == AiState::Nop) return;
    if (aiStateOf(s) == AiState::Shutdown) {
        s.aiLevel = -100;
        g.ui.setTimer(TimerId::KI, false);
        return;
    }
    // bootStart runs in the same tick as the first boot step, before aiTick is raised.
    if (aiStateOf(s) == AiState::Boot) bootStart(g);

    s.aiTick += 1;
    // aiTick keeps counting past 30, but the scripted sequence is over by then.
    if (s.aiTick <= 30) bootSequence(g);

    if (aiStateOf(s) == AiState::Friend && s.aiLevel > 4) {
        setAiState(s, AiState::Awake);
        s.newsText = gameText("ai.news.awake", {{"ai_name_shouted", upperText(s.aiName)}});
    }
    researchOrders(g);
    // takeoverStep is called only while resources exceed 200.
    if (aiStateOf(s) == AiState::Takeover && s.resources > 200) {
        takeoverStep(g);
        if (s.gameOver) return;  // the AI has won; the ticker tells the ending now
    }
    // researchOrders has already run in this call, so Prepare can start research on the next tick
    // at the earliest.
    if (aiStateOf(s) == AiState::Awake) {
        setAiState(s, AiState::Prepare);
        g.ui.setInterval(TimerId::KI, kPrepareIntervalMs);
    }
    // Checked in every state except Nop and Shutdown, and skipped once a takeover step ends the
    // game.
    if (s.aiLevel > 7 && s.takeoverCount > 10) rebellion(g);
}

void registerFacilityAi(Dispatch& d) {
    d.routine0("aiStep", aiStep);
    d.routine0("bootStart", bootStart);
    // The KI timer and the named routine reach the same aiStep.
    d.timer(TimerId::KI, aiStep);
    registerTakeover(d);
    registerRs232(d);
}
