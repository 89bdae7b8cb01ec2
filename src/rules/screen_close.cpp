/*
 * Returns the game from the message screen. It ends the AI message, restores the scrap and pause
 * controls and, unless the game is over, restarts the timers and restores the AI's picture and
 * name. The build list is refreshed and repainted in every case. The CloseScreen click resets the
 * label colour, runs this, plays a click and hides the screen.
 */
#include "rules/screen_close.h"

#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "window/game.h"

void resumeFromScreen(Game& g) {
    WindowModel& ui = g.ui;
    GameState& s = g.s;
    finishAiMessage(g);
    Control& scrap = ui.get("ScrapRoom");
    ui.setPicture(scrap, "Raum(0)", PicKind::Normal);
    scrap.enabled = true;
    ui.get("PauseGame").enabled = true;
    // After game over the timers stay stopped, while scrap, pause and the build list are still
    // restored.
    if (!s.gameOver) {
        for (TimerId t : {TimerId::AnimationFast, TimerId::AnimationRandom, TimerId::Ticker, TimerId::TimerCount})
            ui.setTimer(t, true);
        ui.setTimer(TimerId::KIAuge, false);
        ui.setTimer(TimerId::ShowAnzeigen, true);
        // A shut-down AI keeps its timer off and takes the name ZY_81. A live AI at level 1 or
        // below leaves the KI timer as it was.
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

void registerScreenClose(Dispatch& d) {
    d.routine0("resumeFromScreen", resumeFromScreen);
    d.click("CloseScreen", [](Game& g, int) {
        g.ui.get("ScreenLabel").foreColor = kScreenText;
        resumeFromScreen(g);
        playNamedCue(g, "BUTTON3");
        g.ui.get("Screen").visible = false;
    });
}
