// A room's looks and sound come from its record: a mod that makes one room type look, sound and
// count like another plays with it, and mistakes in the look fields are named with their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "presentation/sound_cues.h"
#include "presentation/tile_animation.h"
#include "record/game_data.h"
#include "rules/day_tick.h"
#include "rules/story.h"
#include "support/running_game.h"
#include "support/source_data.h"
#include "window/journal.h"

namespace {

// Starts from a copy of the game's source data. A mod file is added only when its text is
// non-empty, so an empty string means there is no such file at all.
MemoryDataFiles sourceFilesWith(const std::string& modRooms, const std::string& modTexts) {
    MemoryDataFiles files;
    copySourceData(files);
    if (!modRooms.empty()) files.files["mod/rooms.toml"] = modRooms;
    if (!modTexts.empty()) files.files["mod/texts/de.toml"] = modTexts;
    return files;
}

// Turns the problems into their printed texts, so that failures show readable lines.
std::vector<std::string> problemLines(const DataLoad& load) {
    std::vector<std::string> lines;
    for (const DataProblem& p : load.problems) lines.push_back(p.text());
    return lines;
}

// Plays with modded data and puts the game's own back afterwards.
struct ModdedData {
    // useGameData swaps in the modded data for the whole program. The destructor reloads the
    // source data, so later tests get the game's own data back even when an ASSERT leaves the test
    // early.
    explicit ModdedData(GameData data) { useGameData(std::move(data)); }
    ~ModdedData() { loadSourceGameData(); }
};

}  // namespace

TEST(RoomLooks, ModMakesTheSchoolAMineLookAlikeThatIsBuiltAndRuns) {
    MemoryDataFiles files = sourceFilesWith(R"([room.school]
build_cost = 77
build_days = 3
workers = 2
output = { iq = 0, morale = 0, resource = 4 }
animation = "fast"
pictures = ["PicStore_Bergwerk", "PicStore_Bergwerk2"]
effects = "mine"
sound = "6"
)",
                                            "[room.school]\nname = \"Schacht\"\n");
    // Loads the "data" folder with "mod" as the only mod, and a clean mod must produce no problems
    // at all.
    const DataLoad load = loadGameData(files, "data", {"mod"});
    ASSERT_TRUE(load.problems.empty()) << ::testing::PrintToString(problemLines(load));
    ModdedData modded(load.data);

    RunningGame r;
    Game& g = r.g();
    GameState& s = r.s();
    s.dayCount = 17;
    introductionDays(g);  // opens the room list
    s.unassignedResidents = 90;
    s.resources = 1000;
    EXPECT_EQ(s.typeName[kSchule], "Schacht");
    EXPECT_EQ(s.typeBuildCost[kSchule], 77);
    EXPECT_EQ(s.typeResourceOut[kSchule], 4);
    EXPECT_EQ(s.typeIqOut[kSchule], 0);
    // Slot 0, then the modded school in the room list, then build: the mod's build_cost of 77
    // takes 1000 down to 923, and its build_days of 3 become the days left.
    ASSERT_TRUE(g.click("Kavrek", 0));
    ASSERT_TRUE(g.click("LButton", kSchule));
    ASSERT_TRUE(g.click("BOX_BUILD", -1));
    EXPECT_EQ(s.slotType[0], kSchule);
    EXPECT_EQ(s.resources, 923);
    EXPECT_EQ(s.slotDaysLeft[0], 3);

    // Up to six day ticks, stopping as soon as the slot is active. The ASSERT then fails if the
    // mod's 3 build days did not finish within those six.
    for (int day = 0; day < 6 && s.slotState[0] != SlotState::Aktiv; ++day) dayTick(g);
    ASSERT_EQ(s.slotState[0], SlotState::Aktiv);
    // It shows the mine's fast frames, not the school's single picture.
    for (int frame = 1; frame <= 4; ++frame) {
        // With animation "fast" and two pictures, frames 1 to 3 show the first picture and frame 4
        // the second.
        s.fastFrame = frame;
        drawFastTile(g, 0);
        EXPECT_EQ(g.ui.kavrek[0]->pictureHolder, frame < 4 ? "PicStore_Bergwerk" : "PicStore_Bergwerk2") << frame;
    }
    // And sounds like the mine.
    r.t.sound.aliases.clear();
    playTypeCue(g, 0);
    bool mineSound = false;
    for (const auto& [alias, file] : r.t.sound.aliases) mineSound = mineSound || file == "6.wav";
    EXPECT_TRUE(mineSound) << ::testing::PrintToString(r.t.sound.aliases);
}

// Each case is a mod with a single mistake. The column points at the start of the value: in
// `animation = "spin"`, the name takes 9 characters and " = " 3 more, so the quote sits at column
// 13. Likewise `pictures = [` gives 12 and `sound = "` gives 9.
TEST(RoomLooks, LookMistakesAreNamedWithTheirPlace) {
    struct Case {
        const char* rooms;
        const char* line;
    } cases[] = {
        {"[room.school]\nanimation = \"spin\"\n",
         "mod/rooms.toml:2:13: 'animation' of room 'school' must be one of none, fast, random, slot_counter, "
         "tile_counter, single, by_rules"},
        {"[room.school]\npictures = [\"PicStore_Nowhere\"]\n",
         "mod/rooms.toml:2:12: picture 'PicStore_Nowhere' of room 'school' is none of the room pictures the game's "
         "rooms.toml names"},
        {"[room.school]\nframes = [\"PicStore_Bad:normal\", \"PicStore_Bad:shiny\", \"PicStore_Bad:normal\", "
         "\"PicStore_Bad2:normal\"]\n",
         "mod/rooms.toml:2:10: 'frames' of room 'school' must be a list of four pictures \"NAME:normal\", "
         "\"NAME:disabled\" or \"NAME:pressed\""},
        {"[room.school]\nanimation = \"fast\"\n",
         "mod/rooms.toml:2:13: room 'school' needs 2 picture(s) in 'pictures' for its animation"},
        {"[room.school]\nsound = \"99\"\n",
         "mod/rooms.toml:2:9: sound '99' of room 'school' is none of the room sounds the game's rooms.toml names"},
        {"[room.school]\neffects = \"fireworks\"\n",
         "mod/rooms.toml:2:11: 'effects' of room 'school' must be one of none, power_plant, water_works, field, "
         "garden, tent_camp, mine, air_filter, workshop, bathhouse, laboratory, power_plant_2, water_works_2, "
         "air_filter_2, guardhouse, medical_station, rat_catcher, greenhouse, ecto_shield, barracks"},
    };
    for (const Case& c : cases) {
        MemoryDataFiles files = sourceFilesWith(c.rooms, "");
        const DataLoad load = loadGameData(files, "data", {"mod"});
        // Comparing with a one-element vector means the mod must produce exactly this problem and
        // no other.
        EXPECT_EQ(problemLines(load), std::vector<std::string>{c.line}) << c.rooms;
    }
}

// Keys the window and its panels pick by condition or from a table are not in a gameText("...")
// call the general check finds; a typo would show "[key]" to the player.
TEST(RoomLooks, WindowTextKeysInTablesAreDefined) {
    namespace fs = std::filesystem;
    // __FILE__ lies in tests/unit, so three parent_path steps reach the project root, where src is
    // found.
    const fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
    // Group 1 captures a quoted literal that starts with one of these prefixes followed by a dot,
    // without its quotes. Only lowercase letters, underscores and dots may follow.
    const std::regex key(R"re("((?:glance|layout|panel|build_list|room_info|screen)\.[a-z_.]+)")re");
    const TextTable& texts = gameData().texts;
    std::vector<std::string> missing;
    int seen = 0;
    // directory_iterator does not descend, so only files directly inside these two folders are
    // scanned.
    for (const char* folder : {"window", "presentation"})
        for (const auto& entry : fs::directory_iterator(src / folder)) {
            std::ifstream in(entry.path());
            const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto m = std::sregex_iterator(code.begin(), code.end(), key); m != std::sregex_iterator(); ++m) {
                ++seen;
                if (!texts.has((*m)[1])) missing.push_back((*m)[1]);
            }
        }
    // History series labels are checked too: an empty label or one that starts with '[' is counted
    // as missing under the series name.
    for (const SeriesInfo& series : historySeries())
        if (series.label.empty() || series.label.front() == '[') missing.push_back(series.name);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    // Requiring more than 50 matches keeps a wrong path or a broken pattern from passing by
    // finding nothing.
    EXPECT_GT(seen, 50);
}
