#pragma once
// Trust, and the end of the game when it is lost.
#include <string>

struct Game;
struct Dispatch;

// trust += amount, at most 100; below 5 the residents storm the command room and the game ends.
// The amount stays in trustDelta, and the change with its cause in the game's trust journal.
// Returns false when the game is over.
bool changeTrust(Game& g, double amount, const char* cause);
// The text of a cause key ("trust.new_day") as the journal keeps it: it stays valid for the whole run.
const char* trustCause(const std::string& key);
// Trust the residents grant at each panel refresh: a little for high morale, more for a food
// surplus. Says whether the game ended on the way, and on which.
enum class PanelTrust { Kept, EndedByMorale, EndedByFood };
PanelTrust grantPanelTrust(Game& g);
// The final question: sleep (true) or death (false); either ends the game.
void finalAnswer(Game& g, bool sleep);

void registerTrust(Dispatch& d);
