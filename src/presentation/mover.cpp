#include "presentation/mover.h"

#include <algorithm>

#include "presentation/sliding_panels.h"
#include "record/convert.h"
#include "window/game.h"

namespace {

int channel(int v) { return std::clamp(v, 0, 255); }

// The start screen: the news on the veil fades in or out with its check box, and the credits
// fade in, out and on to the next block.
void introStep(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& veil = ui.get("Schleier");
    veil.foreColor = {channel(s.moverCounterA), channel(s.moverCounterB), channel(s.moverCounterC)};
    if (ui.get("Update_Infos").checked) {
        if (s.moverCounterA < 250) {
            s.moverCounterA += 1;
            s.moverCounterB = s.moverCounterC + 1;
            s.moverCounterC = s.moverCounterC + 1;
        }
    } else if (s.moverCounterA > 2) {
        s.moverCounterA -= 2;
        s.moverCounterB -= 2;
        s.moverCounterC -= 2;
    }
    ui.setInterval(TimerId::Mover, 21);

    bool boot = ui.get("KIBootSeq").checked;
    Control& credits = ui.get("CreditsLabel");
    s.creditsColour += s.creditsFade;
    if (s.creditsColour > 278) s.creditsFade = boot ? -7 : -2;
    if (s.creditsColour < 1) {
        s.creditsFade = 5;
        s.creditsIndex += 0.8;
        if (s.creditsIndex > (boot ? 2 : 3)) s.creditsIndex = 0;
        credits.caption = s.startTexts[std::clamp(roundToInt(s.creditsIndex), 0, 3)];
        s.creditsColour = 0;
    }
    if (s.creditsColour < 150) {
        int c = channel(s.creditsColour);
        credits.foreColor = {c, c, c};
    }
}

}  // namespace

void moverStep(Game& g) {
    const std::string& cmd = g.s.moverCommand;
    if (cmd == "INTRO")
        introStep(g);
    else
        moverCommandStep(g);  // the console slide and the screen warm-up
}

void registerMover(Dispatch& d) {
    d.routine0("moverStep", moverStep);
    d.timer(TimerId::Mover, moverStep);
}
