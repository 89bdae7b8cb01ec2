#pragma once
// Keeping the player's game safe while it runs: saving without quitting (Ctrl+S), the autosave at the
// end of a day, and the save made when the window closes. None of this is a rule: saving while the
// game goes on leaves every field of the running game as it was.
#include <functional>
#include <string>
#include <vector>

struct Game;

enum class SaveResult {
    Saved,
    Writing,     // handed to the window's writer; the outcome follows from there
    NoGame,      // the start screen: nothing to save
    GameOver,    // the file holds the game-over marker and keeps it
    FinalPhase,  // the final story phase is never saved
    Failed,      // the write failed; the old file is untouched
};

struct SaveOutcome {
    SaveResult result = SaveResult::NoGame;
    std::string error;  // why a write failed

    bool written() const { return result == SaveResult::Saved; }
    // What the window tells the player, in German; `automatic` for the autosave.
    std::string message(bool automatic = false) const;
};

// The session's saving state. Kept beside the record, never in it: the console's dump must not see it.
struct SaveKeeping {
    bool gameStarted = false;          // a new or continued game runs; the start screen has nothing to save
    bool continueStepPending = false;  // the first day tick after continuing still owes its resume step
    int autosaveDays = 0;              // save every this many game days; 0 never (the window sets the player's choice)
    int daysSinceSave = 0;
    // Set by the window: takes a save made while playing to a writer thread, so the game never waits
    // for the disk; the window shows the outcome. Unset (console, tests), such saves are written at once.
    std::function<void(std::vector<std::string> lines, bool automatic)> writeInBackground;
};

// Whether a save may be written now: the same refusals as "Spielende" (nothing after a game over,
// nothing in the final phase) and nothing before a game has started. Saved means allowed.
SaveResult saveAllowed(const Game& g);

// Ctrl+S and the autosave: writes exactly the file "Spielende" would write, but the running game
// keeps its own researchRate instead of the value cut to three decimals.
SaveOutcome saveWhilePlaying(Game& g, bool automatic = false);

// Closing the window: the save of "Spielende" (the cut applies in place, as there) without its
// failure message in the game; the window asks the player instead.
SaveOutcome saveBeforeClosing(Game& g);

// Runs after the last step of every day tick: the autosave when it is due.
void autosaveAfterDayTick(Game& g);

// The first day tick after continuing: true exactly once, then false until the next continue.
bool takeContinueStep(Game& g);

// A complete save as the game writes it: the header line and all 360 lines.
bool isCompleteSave(const std::vector<std::string>& lines);
