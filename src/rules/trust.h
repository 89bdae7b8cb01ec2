#pragma once
// Trust, and the end of the game when it is lost.
struct Game;
struct Dispatch;

// trust += amount, at most 100; below 5 the residents storm the command room and the game ends.
// The amount stays in trustDelta, and the change with its cause in the game's trust journal.
// Returns false when the game is over.
bool changeTrust(Game& g, double amount, const char* cause);
// Trust the residents grant at each panel refresh: a little for high morale, more for a food
// surplus. Says whether the game ended on the way, and on which.
enum class PanelTrust { Kept, EndedByMorale, EndedByFood };
PanelTrust grantPanelTrust(Game& g);
// The final question: sleep (true) or death (false); either ends the game.
void finalAnswer(Game& g, bool sleep);

void registerTrust(Dispatch& d);
