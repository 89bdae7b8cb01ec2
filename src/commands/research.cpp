/*
 * Runs the research screen: a button that opens the project list or, while a project runs, asks
 * whether to stop it; arrows that step through the list; and the start and stop orders.
 * openResearchMenu gathers every type whose typeStatus is "False" into researchList from index 1
 * and sets researchListPos to 0. The arrows then move the position, and showResearchProject prints
 * that entry. startResearch charges the cost unless the AI placed the order, sets researchDays and
 * researchRate and turns on the count timer; stopResearch zeroes them and returns the open
 * project.
 */
#include "commands/research.h"

#include <string>

#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "rules/construction.h"
#include "rules/random_events.h"
#include "rules/screen_close.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

// These are the project text colours: grey when the project is affordable, red when its cost
// exceeds the resources.
constexpr Rgb kTextGrey{64, 64, 64};
constexpr Rgb kTextRed{200, 10, 10};

void showTechnician(Game& g) {
    Control& portrait = g.ui.get("Passbild");
    g.ui.setPicture(portrait, "Passbild2", PicKind::Normal);
    portrait.visible = true;
}

// The room type of list entry researchListPos; 0 when the position lies outside the list.
int shownProject(const GameState& s) {
    const int pos = s.researchListPos;
    // Index 0 of researchList is never filled, and the size test keeps a count larger than the
    // vector from reading past its end.
    if (pos < 1 || pos > s.researchListCount || pos >= static_cast<int>(s.researchList.size())) return 0;
    const int p = s.researchList[pos];
    return validType(p) ? p : 0;
}

// Progress per day; a project without days would finish at once rather than divide by zero.
double rateFor(double days) { return days > 0 ? 60 / days : 60; }

void askToStop(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    hideScreenButtons(g);
    // The ask-to-stop screen offers three ways out: close, go on (the relabelled cancel) and stop.
    for (const char* n : {"CloseScreen", "BOX_CANCEL", "BOX_STOP"}) ui.get(n).visible = true;
    showTechnician(g);
    ui.get("ScreenLabel").caption =
        gameText("research.ask_to_stop", {{"br", s.lineBreak}, {"project", typeTitleInCapitals(s, s.researchType)}});
    ui.get("Screen").visible = true;
    paintButtonCaptions(g);
    // Here "Abbrechen" lets the project go on.
    Control& cancel = ui.get("BOX_CANCEL");
    cancel.caption = gameText("research.go_on_button");
    // The caption is drawn by hand, as three shade copies offset down and right of (6,2) with the
    // colour printed on top, which gives a shadowed text.
    if (Canvas* c = cancel.canvas.get()) {
        c->clear();
        for (auto [x, y] : {std::pair{6, 3}, std::pair{7, 2}, std::pair{7, 3}})
            c->print(x, y, cancel.caption, s.captionShade);
        c->print(6, 2, cancel.caption, s.captionColour);
    }
}

}  // namespace

// While the button's tag is WORKING, a click asks whether to stop the running project; otherwise
// it opens the list. Either way the game pauses first.
void researchButtonClick(Game& g) {
    Control& button = g.ui.get("Research");
    pauseForScreen(g);
    playNumberedCue(g, "82");
    if (button.tag != "WORKING") {
        openResearchMenu(g);
        refreshBuildList(g);
        paintBuildList(g);
    } else {
        askToStop(g);
    }
}

void openResearchMenu(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    ui.get("CloseScreen").visible = true;
    int count = 0;
    // Types are scanned from 0 to kLastType and stored from index 1, so researchList is written up
    // to index kLastType + 1 if every type qualifies.
    for (int t = 0; t <= kLastType; ++t)
        if (s.typeStatus[t] == "False") s.researchList[++count] = t;
    s.researchListCount = count;
    hideScreenButtons(g);
    // Position 0 lies before the first entry, so the first Plus click shows entry 1.
    s.researchListPos = 0;
    showTechnician(g);
    ui.get("ScreenLabel").caption = gameText("research.menu", {{"br", s.lineBreak}});
    for (const char* n : {"Screen", "Passbild", "ProjektPlus", "ProjektMinus"}) ui.get(n).visible = true;
}

void nextResearchProject(Game& g) {
    GameState& s = g.s;
    s.researchListPos += 1;
    // At the end the position stays put and BUTTON2 sounds instead of BUTTON3; with 4 projects,
    // Plus at 4 stays at 4.
    if (s.researchListPos > s.researchListCount) {
        s.researchListPos = s.researchListCount;
        playNamedCue(g, "BUTTON2");
    } else {
        playNamedCue(g, "BUTTON3");
    }
    showResearchProject(g);
}

void previousResearchProject(Game& g) {
    GameState& s = g.s;
    s.researchListPos -= 1;
    // Minus below 1 stays at 1 with the same refusal sound.
    if (s.researchListPos < 1) {
        s.researchListPos = 1;
        playNamedCue(g, "BUTTON2");
    } else {
        playNamedCue(g, "BUTTON3");
    }
    showResearchProject(g);
}

void showResearchProject(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& label = ui.get("ScreenLabel");
    const std::pair<std::string, std::string> br = {"br", s.lineBreak};
    const std::pair<std::string, std::string> count = {"count", std::to_string(s.researchListCount)};
    // With no researchable types, only Ok is offered.
    if (s.researchListCount == 0) {
        label.caption = gameText("research.none_found", {br, count});
        hideScreenButtons(g);
        ui.get("BOX_OK").visible = true;
        paintButtonCaptions(g);
        return;
    }
    ui.get("BOX_RESEARCH").visible = true;
    paintButtonCaptions(g);
    // p is 0 for an out-of-range position, and type 0's entries are then shown.
    const int p = shownProject(s);
    label.caption = gameText("research.project", {br,
                                                  count,
                                                  {"position", std::to_string(s.researchListPos)},
                                                  {"title", s.typeTitle[p]},
                                                  {"cost", numText(s.typeResearchCost[p])},
                                                  {"days", numText(s.typeResearchDays[p])},
                                                  {"comment", s.typeComment[p]}});
    label.foreColor = s.typeResearchCost[p] > s.resources ? kTextRed : kTextGrey;
}

void startResearch(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // aiResearchOrder marks an order placed by the AI. Such an order takes aiResearchType instead
    // of the shown project and skips the cost check.
    const bool byAi = s.aiResearchOrder;
    const int p = shownProject(s);
    if (!byAi) {
        if (p == 0) return;  // no project shown: nothing to start
        const int cost = s.typeResearchCost[p];
        // Unlike a build order, research may use up the last resource.
        if (cost > s.resources) {
            pauseForScreen(g);
            s.postponeDays = 15;
            postponeEvents(g);
            hideScreenButtons(g);
            ui.get("BOX_OK").visible = true;
            paintButtonCaptions(g);
            ui.get("ScreenLabel").caption =
                gameText("research.too_costly", {{"br", s.lineBreak}, {"cost", std::to_string(cost)}});
            ui.get("Screen").visible = true;
            playNumberedCue(g, "82");
            return;
        }
        s.resources -= cost;
    }
    // openProjects drops by one for either kind of order; stopResearch gives it back.
    s.openProjects -= 1;
    paintBuildList(g);

    if (!byAi) {
        s.researchType = s.typeId[p];
        s.researchNote.clear();
        s.researchDays = s.typeResearchDays[p];
    } else {
        // The AI orders without asking and pays even what it does not have.
        const int t = validType(s.aiResearchType) ? s.aiResearchType : 0;
        s.researchType = s.aiResearchType;
        s.researchDays = s.typeResearchDays[t];
        s.resources -= s.typeResearchCost[t];
        s.aiResearchOrder = false;
    }
    // For example, 30 research days give a rate of 2 per day, starting from progress 0.
    s.researchRate = rateFor(s.researchDays);
    s.researchProgress = 0;
    ui.setTimer(TimerId::TimerCount, true);
    ui.get("Screen").visible = false;
    playNamedCue(g, "RESEARCH");

    changeTrust(g, 0.5, lastingGameText("research.trust.started"));  // residents like to see the lab at work
    s.newsText += gameText("research.news_started", {{"project", typeTitleInCapitals(s, s.researchType)}});
    resumeFromScreen(g);

    // A lab switched off wakes up for the new project.
    for (int i = 0; i <= kLastSlot; ++i)
        if (s.slotType[i] == kLabor && s.slotState[i] == SlotState::Sleep) s.slotState[i] = SlotState::Aktiv;
    ui.setPicture(ui.get("Research"), "Raum(0)", PicKind::Disabled);  // yellow lamp
    reprintResearchCaption(g);
}

// Stopping pays nothing back; the IDLE tag makes the next button click open the menu again.
void stopResearch(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    s.researchDays = 0;
    s.researchProgress = 0;
    Control& button = ui.get("Research");
    button.tag = "IDLE";
    ui.copyPicture(button, *ui.lbutton[kNoTypeButton]);
    s.researchRate = -1;
    s.openProjects += 1;
    ui.get("Screen").visible = false;
    resumeFromScreen(g);
    playNumberedCue(g, "82");
}

void registerResearch(Dispatch& d) {
    d.routine0("startResearch", startResearch);
    d.routine0("openResearchMenu", openResearchMenu);
    d.routine0("showResearchProject", showResearchProject);
    // The click is ignored while the research button is hidden or disabled.
    d.click("Research", [](Game& g, int) {
        const Control& button = g.ui.get("Research");
        if (button.visible && button.enabled) researchButtonClick(g);
    });
    d.click("ProjektPlus", [](Game& g, int) { nextResearchProject(g); });
    d.click("ProjektMinus", [](Game& g, int) { previousResearchProject(g); });
    d.click("BOX_RESEARCH", [](Game& g, int) {
        // The label goes back to grey, since showResearchProject may have turned it red.
        g.ui.get("ScreenLabel").foreColor = kTextGrey;
        startResearch(g);
    });
    d.click("BOX_STOP", [](Game& g, int) { stopResearch(g); });
}
