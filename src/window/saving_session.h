#pragma once
// What a running game carries for saving: the session's state and the outcome of a save. Never part
// of the record, so the console's dump does not see it; the saving itself is in game/save_keeping.
#include <functional>
#include <string>
#include <vector>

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
    // After a failure: what became of the file that was there (empty: it is untouched). After a
    // success: what was not saved as it should be (the journal, a backup).
    std::string note;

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

    // The first day tick after continuing: true exactly once, then false until the next continue.
    bool takeContinueStep() {
        const bool first = continueStepPending;
        continueStepPending = false;
        return first;
    }
    // Set by the window: takes a save made while playing to a writer thread, so the game never waits
    // for the disk; the window shows the outcome. `journal` runs on that thread before the save is
    // written and returns what the player should know when it failed. Unset (console, tests), such
    // saves are written at once.
    std::function<void(std::vector<std::string> lines, bool automatic, std::function<std::string()> journal)>
        writeInBackground;
    // What a save the game made itself ("Spielende", the developer panel's copy) wants the player
    // to know although it succeeded; the window shows it and clears it.
    std::string notice;
};
