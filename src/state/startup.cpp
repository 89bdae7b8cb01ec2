/*
 * Brings the program up and starts a game. programStart sets new-game values, the caption,
 * particle pools, the catalogue and hidden, empty slots, then pauses for a screen and turns the
 * Mover timer on. startNewGame seeds the rules' generator, draws the serial code and calls
 * startGame, which hides the start screen and shows the play controls.
 */
#include "state/startup.h"

#include "commands/building.h"
#include "messages/message_screen.h"
#include "state/convert.h"
#include "state/game.h"
#include "state/room_catalogue.h"
#include "view/sound_cues.h"
#include "view/tile_animation.h"

// A first start-up: new-game values, the catalogue and a window ready for play. The start screen
// with its veil, credits and news comes with the start-screen work.
void programStart(Game& g) {
    GameState& s = g.s;
    newGameValues(s);
    g.ui.caption = "-< KAVREK 31 >-  " + s.versionText;
    g.ui.setInterval(TimerId::TimerCount, 1000);
    initParticlePools(g);
    fillCatalogue(s);
    // Every slot 0..kLastSlot starts hidden, with grey lettering and slotDaysLeft at -1.
    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotDaysLeft[i] = -1;
        g.ui.kavrek[i]->visible = false;
        g.ui.kavrek[i]->foreColor = {192, 192, 192};
    }
    drawSlotNumbers(g);
    paintBuildList(g);
    pauseForScreen(g);
    g.ui.setTimer(TimerId::Mover, true);
}

void startGame(Game& g) {
    WindowModel& ui = g.ui;
    g.s.gameOver = false;
    ui.get("CreditsLabel").visible = false;
    ui.get("Logo").visible = false;
    ui.get("Schleier").visible = false;
    ui.get("NeonLogo").visible = true;
    for (int i = 0; i <= kLastSlot; ++i) ui.kavrek[i]->visible = true;
    for (const char* n : {"YellowFrame", "PauseGame", "ScrapRoom", "People", "DayNight", "KI_Controll", "CloseScreen",
                          "OperationCenter"})
        ui.get(n).visible = true;
    for (int k = 0; k <= 7; ++k) ui.at("Display", k).visible = true;
}

void startNewGame(Game& g) {
    GameState& s = g.s;
    g.seedFromClock();
    // The generator is seeded just before, so the code follows the clock. intPart(150 x r) is
    // 0..149, so the code is 50..199; r = 0.5 gives 125.
    s.rs232Code = static_cast<int>(intPart(150 * g.random())) + 50;
    s.startMode = "NEWGAME";
    startGame(g);
    paintBuildList(g);
}

void continueGame(Game&) {}  // not built yet

void registerStartup(Dispatch& d) {
    d.routine0("programStart", programStart);
    d.routine0("startNewGame", startNewGame);
    d.routine0("startGame", startGame);
    d.click("Weiterspielen", [](Game& g, int) { startNewGame(g); });
}
