#pragma once
// The story's timeline as rows of data/story.toml: when a row happens (a day, a day counted from a
// named day of the game, or an Ecto attack), a condition, and its effects in order with the text
// keys and values they use.
#include <array>
#include <string>
#include <vector>

class DataFiles;
struct GameData;
struct DataProblem;

enum class StoryEffect {
    Mail,              // a mail: sender, mail (the key before ".subject"/".body")
    SkipDay,           // the rest of the day is not simulated
    AiPage,            // an AI page of the introduction, by number
    ScreenText,        // the screen shows the text
    ScreenAppend,      // the text goes below what the screen shows
    Frame,             // two red rectangles, around a control or on the window
    ClearDrawings,     // the frames go
    Pause,             // the game waits for the screen
    LogoOn,            // the neon logo lights up
    LogoOff,           //
    AiButtonOn,        // the AI's button can be clicked
    CloseButtonOn,     // the screen's close button shows
    BootScreenOn,      // the screen wakes for the boot
    BootScreenReady,   // the boot screen takes its text colours
    OpenRoomList,      // every room of the list and the research button
    EndRebellion,      // the rebels' broadcast and the AI's stance are over
    OpenResearch,      // a room's research opens in `days` days
    WithdrawResearch,  // a room's research waits, far off
    ChainExplosionMail,
};

// The named day a row counts from.
enum class StoryAnchor { None, AiKilledDay, ChainExplosionDay, ResearchDay };

struct StoryRow {
    StoryAnchor after = StoryAnchor::None;
    int day = 0;           // the day, or the days after the anchor
    bool fromDay = false;  // on that day and every day after
    int attack = 0;        // the Ecto attack's number (ecto_attack rows)
    int room = -1;         // a room type, for the anchor, the condition and the research effects
    bool onlyIfResearchOpen = false;
    int sender = -1;
    std::string mail, text;
    int page = 0, days = 0;
    std::string frameAround;  // empty: window coordinates
    std::array<int, 8> frame{};
    std::vector<StoryEffect> effects;
};

// A line the AI says to itself once everyone has gone, padded to `width` characters in the ticker.
struct LonelyLine {
    std::string text;
    int width = 0;
};

struct StoryData {
    std::vector<StoryRow> introduction, research, days, ectoAttacks;
    std::vector<LonelyLine> lonelyLines;
};

// Reads the timeline from `path` into data.story; room ids are those of data.rooms and every text
// key must be in data.texts. Each problem is added with its place.
void loadStoryData(DataFiles& files, const std::string& path, GameData& data, std::vector<DataProblem>& problems);
