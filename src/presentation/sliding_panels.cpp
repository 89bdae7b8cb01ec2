/*
 * Moves two panels by timer steps: each step shifts a control's left edge by a signed step and
 * stops its timer once the edge has passed an end position. A control's tag carries its state
 * (MOVING, MOVEOPEN, MOVECLOSE, OPEN, CLOSED), and the start functions set end, step and tag
 * before they enable the timer, because the timer handler reads them. The Mover timer is shared:
 * the command in moverCommand picks between sliding the console and warming up the screen.
 */
#include "presentation/sliding_panels.h"

#include <algorithm>

#include "presentation/sound_cues.h"
#include "window/game.h"

namespace {

// A step above 1 opens and one below 1 closes. The panel moves before the end check, so it stops
// on the first step past the end: end 100, step 30, from 0, it stops at 120.
void adminPanelStep(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& core = ui.get("CPU_Core");
    core.visible = true;
    core.left += s.adminPanelStep;
    core.tag = "MOVING";
    if (s.adminPanelStep > 1 && core.left > s.adminPanelEndLeft) {
        ui.setTimer(TimerId::Mover, false);
        core.tag = "OPEN";
    }
    if (s.adminPanelStep < 1 && core.left < s.adminPanelEndLeft) {
        ui.setTimer(TimerId::Mover, false);
        core.tag = "CLOSED";
    }
    // The captions are printed again after every step.
    drawAdminCaptions(g);
}

// The message screen lights up slowly while the AI boots; the boot sequence stops the timer.
void wakeScreenStep(Game& g) {
    GameState& s = g.s;
    // Each counter climbs 2 per step until its cap, so the label's colour brightens toward (240,
    // 240, 220); an odd start can pass the cap by 1, which the clamp below still allows.
    if (s.moverCounterA < 240) s.moverCounterA += 2;
    if (s.moverCounterB < 240) s.moverCounterB += 2;
    if (s.moverCounterC < 220) s.moverCounterC += 2;
    auto ch = [](int v) { return std::clamp(v, 0, 255); };
    g.ui.get("ScreenLabel").backColor = {ch(s.moverCounterA), ch(s.moverCounterB), ch(s.moverCounterC)};
}

}  // namespace

void slideInfoPanelOpen(Game& g) {
    // Here the check comes before the move: from left -130 the panel stops after 26 steps, when 0
    // exceeds -1.
    g.s.infoPanelEndLeft = -1;
    g.s.infoPanelStep = 5;
    g.ui.get("KavrekInfo").tag = "MOVEOPEN";
    g.ui.setTimer(TimerId::BIMover, true);
    playNumberedCue(g, "74");
}

void drawAdminCaptions(Game& g) {
    const GameState& s = g.s;
    // Nine buttons, 0..8, each with its label from adminLabels.
    for (int k = 0; k <= 8; ++k) {
        Canvas* c = g.ui.at("KIButton", k).canvas.get();
        if (!c) continue;
        const std::string& label = s.adminLabels[static_cast<std::size_t>(k)];
        c->clear();
        // The shade goes one pixel right and one pixel down of the caption, and the colour is
        // printed last so it lies on top.
        c->print(5, 1, label, s.captionShade);
        c->print(4, 2, label, s.captionShade);
        c->print(4, 1, label, s.captionColour);
    }
}

void closeInfoPanel(Game& g, const std::string& cue) {
    // Closing only from OPEN keeps a panel that is still sliding or already closed from starting
    // again and playing its cue.
    if (g.ui.get("KavrekInfo").tag == "OPEN") slideInfoPanelClosed(g, cue);
}

void slideInfoPanelClosed(Game& g, const std::string& cue) {
    // From left 0 the panel passes -130 on its 27th step and stops at -135.
    g.s.infoPanelEndLeft = -130;
    g.s.infoPanelStep = -5;
    g.ui.get("KavrekInfo").tag = "MOVECLOSE";
    g.ui.setTimer(TimerId::BIMover, true);
    playNumberedCue(g, cue);
}

void infoPanelStep(Game& g) {
    const GameState& s = g.s;
    Control& info = g.ui.get("KavrekInfo");
    // The tag and the sign of the step must agree; any other pairing falls to the last branch.
    if (info.tag == "MOVEOPEN" && s.infoPanelStep > 1) {
        if (info.left > s.infoPanelEndLeft) {
            g.ui.setTimer(TimerId::BIMover, false);
            info.tag = "OPEN";
        } else {
            info.left += s.infoPanelStep;
        }
    } else if (info.tag == "MOVECLOSE" && s.infoPanelStep < 1) {
        if (info.left < s.infoPanelEndLeft) {
            g.ui.setTimer(TimerId::BIMover, false);
            info.tag = "CLOSED";
        } else {
            info.left += s.infoPanelStep;
        }
    } else {
        // Nothing to slide: no reason to keep waking up every 10 ms.
        g.ui.setTimer(TimerId::BIMover, false);
    }
}

void moverCommandStep(Game& g) {
    const std::string& cmd = g.s.moverCommand;
    // Compared exactly; an unknown command makes the step a no-op and leaves the timer running.
    if (cmd == "MOVE")
        adminPanelStep(g);
    else if (cmd == "WAKEPC")
        wakeScreenStep(g);
}

void registerSlidingPanels(Dispatch& d) {
    // BIMover steps the info panel; Mover stays with the start screen's handler.
    d.timer(TimerId::BIMover, infoPanelStep);
    // Mover's handler (the start screen's) hands every command but "INTRO" to moverCommandStep.
    d.routine0("moverCommandStep", moverCommandStep);
}
