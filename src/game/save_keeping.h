#pragma once
// Keeping the player's game safe while it runs: saving without quitting (Ctrl+S), the autosave at the
// end of a day, and the save made when the window closes. None of this is a rule: saving while the
// game goes on leaves every field of the running game as it was.
#include <string>
#include <vector>

#include "window/saving_session.h"

struct Game;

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

// Writes the journal of the save with this identity before the save itself; empty when all went
// well (or there is no store), else sentences for the player.
std::string writeJournalFirst(Game& g, const std::string& saveFile, const std::string& identity);
// Two notes for the player as one text.
std::string joinNotes(const std::string& a, const std::string& b);

// A complete save as the game writes it: the header line and all 360 lines.
bool isCompleteSave(const std::vector<std::string>& lines);
