#include "game/startup.h"

#include "game/save_file.h"
#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/panels.h"
#include "presentation/sound_cues.h"
#include "presentation/tile_animation.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/indices.h"
#include "record/room_catalogue.h"
#include "rules/fast_steps.h"
#include "window/game.h"

namespace {

constexpr const char* kNewsFile = "K31_News.txt";
// News is a few lines of text; anything larger is not news.
constexpr std::size_t kNewsMaxBytes = 64 * 1024;

// A file that is there but was not read (a pipe, a folder, far too large) counts as missing; the
// start screen says so, so the player knows why the news or the saved game are not there.
void noteRefusal(Game& g, const std::string& name, const char* consequenceKey) {
    std::string why = g.io.files->readRefusal(name);
    if (why.empty()) return;
    g.ui.startNotes.push_back(consequenceKey ? gameText(consequenceKey, {{"why", why}}) : why);
}

void composeStartTexts(GameState& s) {
    const TextTable::Parameters br = {{"br", s.lineBreak}};
    s.startTexts[0] = gameText("startup.credits.title", br);
    s.startTexts[1] = gameText("startup.credits.sound", br);
    s.startTexts[2] = gameText("startup.credits.music", br);
    s.startTexts[3] = gameText("startup.credits.boot_sequence", br);
}

void composeTips(GameState& s) {
    constexpr int kTips = 22;
    for (int k = 0; k < kTips; ++k) {
        const std::string key = "startup.tip." + std::to_string(k);
        s.tipTexts[k] = gameText(key, {{"chapel_capacity", numText(s.chapelCapacity)}});
    }
    s.tipTexts[kTips] = "DUMMY";  // never drawn
    s.tipCount = kTips;
}

void composeIntroPages(Game& g) {
    GameState& s = g.s;
    const std::pair<std::string, std::string> br = {"br", s.lineBreak};
    // The handbook page carries one tip; entry 22 ("DUMMY") is never drawn.
    int tip = static_cast<int>(intPart(s.tipCount * g.random()));
    if (tip < 0 || tip >= s.tipCount) tip = 0;
    s.introPages[0] = gameText("startup.intro.handbook", {br,
                                                          {"page", numText(tip + 1)},
                                                          {"paragraph", numText(2 * tip + 1)},
                                                          {"tip", s.tipTexts[tip]},
                                                          {"version", s.versionText}});
    s.introPages[1] =
        gameText("startup.intro.welcome", {br, {"ai_name", s.aiName}, {"headcount", numText(s.headcount)}});
    s.introPages[2] = gameText("startup.intro.task", {br});
    s.introPages[3] = gameText("startup.intro.building", {br});
    s.introPages[4] = gameText("startup.intro.gauges", {br});
    s.introPages[5].clear();
    s.introPages[6] = gameText("startup.intro.admin_menu", {br});
    s.introPages[7] = gameText("startup.intro.storage", {br});
}

// Empty slots show one of three looks, drawn at random (looks only). The first look is whatever
// slot 0 shows; when slot 0 drew it itself it shows nothing yet, and a tile without a picture is
// painted black, so slot 0 then takes the third look and the others copy that.
void drawEmptySlotLooks(Game& g) {
    WindowModel& ui = g.ui;
    for (int i = 0; i <= kLastSlot; ++i) {
        int r = static_cast<int>(intPart(3 * g.visualRandom()));
        Control& tile = *ui.kavrek[i];
        if (r == 0 && ui.kavrek[0]->pictureHolder.empty())
            ui.setPicture(tile, "EMPTY_ROOMS", PicKind::Pressed);
        else if (r == 0)
            ui.copyPicture(tile, *ui.kavrek[0]);
        else
            ui.setPicture(tile, "EMPTY_ROOMS", r == 1 ? PicKind::Normal : PicKind::Disabled);
        g.s.slotState[i] = SlotState::Empty;
        g.s.slotType[i] = 0;
    }
}

void prepareStartPanel(Game& g) {
    WindowModel& ui = g.ui;
    Control& veil = ui.get("Schleier");
    veil.visible = true;
    veil.foreColor = {0, 0, 0};
    veil.backColor = {0, 0, 0};
    ui.get("Logo").visible = true;
    ui.get("Update_Infos").checked = false;
    ui.get("KIBootSeq").checked = true;
    ui.get("Label1").caption = gameText("startup.start_options");
    Control& credits = ui.get("CreditsLabel");
    credits.visible = true;
    credits.foreColor = {0, 0, 0};
    ui.get("Weiterspielen").visible = true;
    ui.get("EndeUndAus").visible = false;
}

}  // namespace

void programStart(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    newGameValues(s);  // every field to its new-game value first; the steps below refine it
    g.quitRequested = false;
    g.saving.gameStarted = false;
    g.saving.continueStepPending = false;
    g.saving.daysSinceSave = 0;

    s.versionText = "    Version 1.1";
    ui.get("KavrekLabel").caption = s.versionText;
    s.versionText += gameText("startup.version_note");
    s.lineBreak = "\r\n";

    // The veil: the version line, then the news file. No news file leaves the version line alone.
    std::string veil = "   " + s.versionText + s.lineBreak + s.lineBreak;
    ui.startNotes.clear();
    g.io.files->removeLeftovers(s.saveFileName);
    if (auto news = g.io.files->readLines(kNewsFile, kNewsMaxBytes)) {
        for (const std::string& line : *news) veil += "   " + line + s.lineBreak;
    } else {
        noteRefusal(g, kNewsFile, nullptr);
    }
    ui.get("Schleier").caption = veil;
    prepareStartPanel(g);

    ui.caption = gameText("startup.window_caption", {{"version", s.versionText}});
    s.aiName = gameText("startup.ai_name");
    ui.get("NameCPU").caption = s.aiName;
    ui.get("NameCPUShadow").caption = s.aiName;
    ui.setInterval(TimerId::TimerCount, 1000);

    composeStartTexts(s);
    ui.get("CreditsLabel").caption = s.startTexts[0];
    s.creditsFade = 5;
    ui.get("NameCPUShadow").foreColor = s.captionShade;
    composeTips(s);

    g.seedFromClock();
    drawEmptySlotLooks(g);

    Control& core = ui.get("CPU_Core");
    core.left = -100;
    core.tag = "CLOSED";
    for (int k = 0; k <= 7; ++k) {
        Control& d = ui.at("Display", k);
        d.foreColor = s.captionColour;
        if (d.canvas) d.canvas->print(10, 47, s.gaugeLabels[k], s.captionColour);
        Control& sw = ui.at("Platine", k);
        sw.tag = "OFF";
        ui.setPicture(sw, "Platine_Licht", PicKind::Pressed);
        sw.visible = false;
    }
    ui.get("RS232").tag = "True";  // the cover is locked until the rebels open it
    for (int t = 1; t <= kLastType; ++t) s.typeStatus[t] = "NULL";

    composeIntroPages(g);
    initParticlePools(g);
    fillCatalogue(s);
    ui.get("Scroller").caption = gameText("startup.news_ticker");
    ui.get("LogoText").caption.clear();

    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotDaysLeft[i] = -1;
        ui.kavrek[i]->visible = false;
        ui.kavrek[i]->foreColor = {192, 192, 192};
    }
    drawSlotNumbers(g);
    if (s.allTypesMode)
        for (int t = 0; t <= kLastType; ++t) s.typeStatus[t] = "True";
    ui.get("NameCPUShadow").foreColor = s.gaugeLabelShade;
    ui.get("NameCPU").foreColor = s.captionColour;
    paintBuildList(g);
    if (s.bootSequenceActive) {
        for (int t = 1; t <= kLastType; ++t) ui.lbutton[t]->enabled = false;
    } else {
        ui.get("KI_Controll").enabled = true;
    }

    // The opening AI message: typed once, then the screen is put away until a game starts.
    s.aiMessage = s.introPages[0];
    ui.get("ScreenLabel").foreColor = {255, 255, 255};
    showAiMessage(g);
    pauseForScreen(g);
    ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
    ui.get("Screen").visible = false;

    s.bootStep = 1;
    s.moverCounterA = s.moverCounterB = s.moverCounterC = 0;
    playNamedCue(g, "INTRO");
    ui.setTimer(TimerId::Mover, true);
    s.moverCommand = "INTRO";

    // Only a file that holds a game offers to continue; no file, an empty one or the marker do not.
    auto save = g.io.files->readLines(s.saveFileName, kSaveFileMaxBytes);
    if (!save) noteRefusal(g, s.saveFileName, "startup.no_saved_game");
    bool holdsGame = save && !save->empty() && (*save)[0] != kSaveMarker;
    g.journal.clear();
    g.history.clear();
    if (holdsGame && g.io.journalStore) {
        const std::string note = g.io.journalStore->load(s.saveFileName, saveIdentity(*save), g.journal, g.history);
        if (!note.empty()) ui.startNotes.push_back(note);
    }
    ui.get("StartTheGame").visible = holdsGame;
    ui.get("Weiterspielen").left = holdsGame ? 208 : 260;
}

void startGame(Game& g) {
    WindowModel& ui = g.ui;
    GameState& s = g.s;
    ui.get("CreditsLabel").visible = false;
    s.gameOver = false;
    g.saving.gameStarted = true;
    ui.get("Logo").visible = false;
    ui.get("Schleier").visible = false;
    ui.get("NeonLogo").visible = true;
    ui.get("KavrekLabel").visible = true;
    Control& label = ui.get("ScreenLabel");
    label.caption = s.introPages[0];
    // The handbook page reads the same on a new game and on continuing.
    label.alignment = Align::Center;
    label.transparent = true;
    playNamedCue(g, "LIGHTON");
    setWaveVolume(g);
    for (int i = 0; i <= kLastSlot; ++i) ui.kavrek[i]->visible = true;
    for (const char* n : {"YellowFrame", "PauseGame", "ScrapRoom", "People", "DayNight", "KI_Controll"})
        ui.get(n).visible = true;
    for (int k = 0; k <= 7; ++k) ui.at("Display", k).visible = true;
    ui.get("CloseScreen").visible = true;
    ui.get("Passbild").visible = false;
    ui.get("Screen").visible = true;
    label.foreColor = {64, 64, 64};
    ui.get("OperationCenter").visible = true;
    paintButtonCaptions(g);
}

void startNewGame(Game& g) {
    GameState& s = g.s;
    playNamedCue(g, "BUTTON3");
    s.moverCounterA = s.moverCounterB = s.moverCounterC = 0;
    g.seedFromClock();
    s.rs232Code = static_cast<int>(intPart(150 * g.random())) + 50;
    s.startMode = "NEWGAME";
    g.journal.clear();
    g.history.clear();
    startGame(g);
    paintBuildList(g);
    for (const char* n : {"RS232", "PlatineText", "Build_Maker"}) g.ui.get(n).visible = true;
}

void continueGame(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    playNamedCue(g, "BUTTON3");
    ui.get("PlatineText").visible = true;
    ui.get("Build_Maker").visible = true;
    s.startMode = "LOADGAME";
    g.saving.continueStepPending = true;
    loadGame(g);
    for (int k = 0; k < 4; ++k) {
        animationRandomStep(g);
        animationFastStep(g);
    }
    // The list lamps: red when the room is too dear, green when affordable, yellow when marked unbuildable.
    for (int t = 1; t <= kLastType; ++t) {
        if (s.typeName[t].empty()) continue;
        Control& b = *ui.lbutton[t];
        if (s.resources < s.typeBuildCost[t])
            ui.setPicture(b, "Raum(0)", PicKind::Pressed);
        else if (s.resources > s.typeBuildCost[t])
            ui.setPicture(b, "Raum(0)", b.tag == "UNBUILD" ? PicKind::Disabled : PicKind::Normal);
        if (s.typeStatus[t] == "True") b.visible = true;
    }
    startGame(g);
    pauseForScreen(g);
    s.peopleSignature = "-1";
    countIdleResidents(s);
    drawPeoplePanel(g);
    drawDayNightPanel(g);
    g.io.events->processPending();
    ui.get("KI_Controll").enabled = true;
    ui.get("RS232").visible = true;
    paintButtonCaptions(g);
    paintBuildList(g);
    for (int k = 0; k <= 7; ++k) drawGauge(g, k, 20);
    g.io.events->processPending();
}

void registerStartup(Dispatch& d) {
    d.routine0("programStart", programStart);
    d.routine0("startNewGame", startNewGame);
    d.routine0("continueGame", continueGame);
    d.routine0("startGame", startGame);
    d.click("Weiterspielen", [](Game& g, int) { startNewGame(g); });
    d.click("StartTheGame", [](Game& g, int) { continueGame(g); });
    d.click("KIBootSeq", [](Game& g, int) {
        // The click has already toggled the box.
        Control& credits = g.ui.get("CreditsLabel");
        credits.caption = g.s.startTexts[g.ui.get("KIBootSeq").checked ? 0 : 3];
        g.s.creditsColour = 1;
        credits.foreColor = {1, 1, 1};
    });
    d.click("EndeUndAus", [](Game& g, int) { g.quitRequested = true; });
}
