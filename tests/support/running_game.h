#pragma once
// A game as the player has it after "Weiterspielen" and Ok on the opening message (the console's
// `new`): running, nothing on the message screen. Texts printed on canvases are recorded.
#include "game/startup.h"
#include "presentation/message_screen.h"
#include "rules/screen_close.h"
#include "support/recording_painter.h"
#include "support/test_game.h"

struct RunningGame {
    TestGame t;
    RecordingPainter painter;
    RunningGame() {
        Game& game = t.g();
        game.ui.setTextPainter(&painter);
        programStart(game);
        startNewGame(game);
        if (!game.click("BOX_OK", -1)) resumeFromScreen(game);
    }
    Game& g() { return t.g(); }
    GameState& s() { return t.s(); }
};
