/*
 * Stops the running game while the message screen is up and starts it again afterwards.
 * pauseForScreen stops the game timers, disables scrapping and starts the KIAuge timer.
 * resumeFromScreen reverses those switches, with the AI timer following the AI's state, and always
 * repaints the build list.
 */
#include "messages/message_screen.h"

#include "commands/building.h"
#include "state/game.h"

void pauseForScreen(Game& g) {
    WindowModel& ui = g.ui;
    ui.setTimer(TimerId::KIAuge, true);
    // KI and ShowAnzeigen stop here too; resuming always restarts ShowAnzeigen, but restarts KI
    // only when the AI level is above 1.
    for (TimerId t : {TimerId::AnimationFast, TimerId::AnimationRandom, TimerId::Ticker, TimerId::TimerCount,
                      TimerId::KI, TimerId::ShowAnzeigen})
        ui.setTimer(t, false);
    ui.get("ScrapRoom").enabled = false;
}

void resumeFromScreen(Game& g) {
    WindowModel& ui = g.ui;
    GameState& s = g.s;
    Control& scrap = ui.get("ScrapRoom");
    ui.setPicture(scrap, "Raum(0)", PicKind::Normal);
    scrap.enabled = true;
    ui.get("PauseGame").enabled = true;
    // After a game over the timers stay stopped; only the buttons and the build list come back.
    if (!s.gameOver) {
        for (TimerId t : {TimerId::AnimationFast, TimerId::AnimationRandom, TimerId::Ticker, TimerId::TimerCount})
            ui.setTimer(t, true);
        ui.setTimer(TimerId::KIAuge, false);
        ui.setTimer(TimerId::ShowAnzeigen, true);
        if (s.aiState == "SHUTDOWN") {
            ui.setTimer(TimerId::KI, false);
            ui.clearPicture(ui.get("KI_Controll"));
            s.aiName = "ZY_81";
        } else if (s.aiLevel > 1) {
            ui.setTimer(TimerId::KI, true);
            ui.setPicture(ui.get("KI_Controll"), "KI_Cores", PicKind::Normal);
        }
        ui.get("NameCPU").caption = s.aiName;
        ui.get("NameCPUShadow").caption = s.aiName;
        ui.get("ScreenLabel").alignment = Align::Left;
    }
    refreshBuildList(g);
    paintBuildList(g);
}

void hideScreenButtons(Game&) {}    // not built yet
void paintButtonCaptions(Game&) {}  // not built yet
void showMail(Game&) {}             // not built yet
void showAiMessage(Game&) {}        // not built yet

void registerMessageScreen(Dispatch& d) {
    d.routine0("pauseForScreen", pauseForScreen);
    d.routine0("resumeFromScreen", resumeFromScreen);
    d.routine0("hideScreenButtons", hideScreenButtons);
    d.routine0("paintButtonCaptions", paintButtonCaptions);
    d.routine0("showMail", showMail);
    d.routine0("showAiMessage", showAiMessage);
}
