#pragma once
// Games played to their end without a person: a strategy clicks what a player would click, the
// scheduler lets game time pass, and every day leaves a row of figures. Plain C++, no window and
// no pixels, so many games can run side by side, each on its own thread with its own world.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/trust_ledger.h"

struct Game;

// A player without hands of its own: it acts only through Game::click and by letting time pass.
class Strategy {
public:
    virtual ~Strategy() = default;
    // Called whenever a message screen is up (the game stands still until it is closed).
    virtual void onScreen(Game& g) = 0;
    // Called once every game day, as soon as the game runs that day (after any message of its start).
    virtual void onDay(Game& g) = 0;
};

// "idle" and "steady" (docs/autoplay.md); nullptr for any other name.
std::unique_ptr<Strategy> makeStrategy(const std::string& name);
const std::vector<std::string>& strategyNames();

// What the expert would do next in this game, most urgent first, at most `count` lines, each with
// its reason ("Wachhaus bauen: Sicherheit unter 5"). It reads the game and clicks nothing.
std::vector<std::string> expertAdvice(Game& g, std::size_t count = 3);

enum class Ending { Running, Storming, AiRule, Sleep, Death, YearLimit, Stalled, Failed };
const char* endingName(Ending e);  // "storming", "ai-rule", "sleep", "death", "year-limit", ...
// How an ended game ended, from what the game shows: the last question's answer, the year, the AI.
Ending endingOf(Game& g);

// The figures of one game day, as the CSV file has them.
struct DayRow {
    int day = 0;
    double trust = 0, resources = 0, headcount = 0, morale = 0;
    double energy = 0, water = 0, air = 0, food = 0;  // surpluses and produce of the day
    double sick = 0, prisoners = 0;
    int runningRooms = 0;
};
DayRow dayRow(const Game& g);

struct GameResult {
    std::uint64_t seed = 0;
    int days = 0;
    Ending ending = Ending::Running;
    double trust = 0, resources = 0, headcount = 0;
    std::string error;   // why a game failed
    TrustLedger ledger;  // the game's trust changes per cause and year
};

// Plays one game from `seed` for at most `years` game years. onDay (may be empty) receives one row
// per game day. Exceptions end this game as Failed; they never leave the function.
GameResult playGame(std::uint64_t seed, int years, const std::string& strategy,
                    const std::function<void(const DayRow&)>& onDay = {});
