#pragma once
// What the window adds around the game so its state reads at a glance: why the day clock stands,
// how trust is moving and when it crosses a danger line. Reads the game only; writes nothing of it.
#include <string>
#include <string_view>
#include <vector>

struct Game;

enum class PauseReason { Running, Button, Message, AiPage, AdminConsole };

// Why the day clock stands; Running while it goes or when no game is under way (start screen,
// ending).
PauseReason pauseReason(const Game& g);
// The marker's words, "" for Running.
std::string pauseText(PauseReason r);

// How far trust is from the end: Normal, Low (amber, below 25) or Critical (red, below 10).
enum class TrustLevel { Normal, Low, Critical };
TrustLevel trustLevel(double trust);

// Follows trust over the game days for the trend and the one-time warnings.
class TrustWatch {
public:
    // Call after the game code ran. Returns a warning text when trust has just fallen below 25 or
    // 10 for the first time in this game, else "".
    std::string observe(const Game& g);
    // Trust change since the game day seven days back (as far back as it was seen).
    double changeOverWeek(const Game& g) const;
    // The tooltip of the trust digits: value, the week's change, the last three changes with cause.
    std::string tooltip(const Game& g) const;

private:
    struct Sample {
        int day;
        double trust;
    };
    std::vector<Sample> days_;  // the trust at the end of each day seen, the last eight days
    double last_ = -1;
    bool warned25_ = false, warned10_ = false;
};

// The three latest changes of trust, consecutive changes of the same cause added up into one line
// each ("Tag 12: -3 (Aufstand)").
std::vector<std::string> latestTrustChanges(const Game& g, std::size_t count);

// What an idle room lacks, read from the mark the day's supply left on it.
enum class Lack { Energy, Water, Food, Air, Iq, Morale, Workers, Other };
struct IdleRoom {
    int slot;
    Lack lack;
};
// The rooms standing idle (not those switched off), in slot order.
std::vector<IdleRoom> idleRooms(const Game& g);
// The gauge whose symbol stands for a lack (its Display index), -1 for workers and others.
int gaugeOfLack(Lack lack);
// "zu wenig Energie" and the like.
std::string lackText(Lack lack);
// The header's count ("3 Räume stehen still", "" for none) and its tooltip listing each room.
std::string idleCountText(const std::vector<IdleRoom>& rooms);
std::string idleTooltip(const Game& g, const std::vector<IdleRoom>& rooms);

// Rooms that no longer work until they are repaired or cleared: failed ones and burnt-out ones
// (the drowned level, which nobody can repair, aside).
struct BrokenRoom {
    int slot;
    bool burned;
};
std::vector<BrokenRoom> brokenRooms(const Game& g);
// The header's count beside the idle one ("3 Räume zerstört", "" for none) and its tooltip.
std::string brokenCountText(const std::vector<BrokenRoom>& rooms);
std::string brokenTooltip(const Game& g, const std::vector<BrokenRoom>& rooms);

// What the facility made today and what its rooms and residents want of it, the rooms standing
// idle for want of it included: a reserve left over because rooms stand still hides a shortage.
// For the gauges that show a reserve: energy (Display 0), water (1) and air (3).
struct SupplyDemand {
    bool shown = false;  // false for the other gauges
    double produced = 0;
    double demand = 0;
};
SupplyDemand supplyDemand(const Game& g, int gauge);
// "Bedarf 280, erzeugt 260, es fehlen 20".
std::string supplyDemandText(const SupplyDemand& d);

// The project the laboratory is working on, for the indicator beside its list entry.
// Looked at every frame: the texts are views into the game's catalogue, not copies, and hold
// only until the game changes.
struct ResearchShown {
    bool running = false;
    int type = 0;
    std::string_view name;   // as in the build list, short enough for the indicator
    std::string_view title;  // the full title, for its tooltip
    int daysLeft = 0;
    double done = 0;  // 0..1
};
ResearchShown researchShown(const Game& g);
