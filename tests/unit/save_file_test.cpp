/*
 * Tests the 360-line text save file: saveGame writes it into TestGame's in-memory file store, and
 * loadGame, continueGame and readSaveLines read it back. playDays builds a running game, and
 * scramble gives the carried fields unusual random values. saveLoadSave writes a file, reads it in
 * a second program run and writes again, so the two line lists can be compared. Other tests patch
 * single lines of a validSave file and check number formats, derived fields, special states and
 * damaged files, requiring that reading never leaves a slot type or index out of range. Vector
 * indices are file line numbers minus one.
 */
#include "game/save_file.h"

#include <gtest/gtest.h>

#include <random>

#include "presentation/message_screen.h"
#include "record/convert.h"
#include "record/field_registry.h"
#include "record/room_catalogue.h"
#include "rules/screen_close.h"
#include "support/test_game.h"

namespace {

// The one store key that saveGame writes and loadGame and continueGame read in these tests.
const char* const kFile = "KAVREK_31.DAT";

// Goes through the field registry by name and text, so scramble can reach each field the same way
// the file reader does. An ASSERT failing here only returns from this helper, and the calling test
// carries on.
void set(GameState& s, const std::string& field, const std::string& value) {
    auto ref = resolveField(field);
    ASSERT_TRUE(ref) << field;
    ASSERT_TRUE(setFieldFromText(s, *ref, value)) << field;
}

// A running new game after `days` day ticks, with some rooms standing when asked.
void playDays(TestGame& t, int days, bool rooms = false) {
    // Start, new game, then leaving the start screen: in that order the day timer drives a running
    // game.
    programStart(t.g());
    startNewGame(t.g());
    resumeFromScreen(t.g());
    if (rooms) {
        // Slots 0 to 11 get active rooms of types 1 to 12. Slot 20 gets a construction site with
        // 400 days left, so it is still being built after the 300-day cases.
        const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int k = 0; k < 12; ++k) {
            t.s().slotType[k] = types[k];
            t.s().slotState[k] = SlotState::Aktiv;
        }
        t.s().slotType[20] = 1;
        t.s().slotState[20] = SlotState::Construct;
        t.s().slotDaysLeft[20] = 400;
    }
    for (int d = 0; d < days; ++d) {
        // One day fires the day timer and both animation timers, as the running program would.
        t.g().fireTimer(TimerId::TimerCount);
        t.g().fireTimer(TimerId::AnimationFast);
        t.g().fireTimer(TimerId::AnimationRandom);
    }
}

// Gives the carried fields values a new game never has: fractions, negatives, umlauts, every
// slot state, every research status.
void scramble(TestGame& t, unsigned seed) {
    std::mt19937 rng(seed);
    // Both helpers draw from the one seeded generator, so the same seed always gives the same
    // state.
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    GameState& s = t.s();
    for (const char* f : {"workers",
                          "aiPower",
                          "unassignedResidents",
                          "housingCapacity",
                          "headcount",
                          "population",
                          "securityPoints",
                          "healthCare",
                          "iqPoints",
                          "researchDays",
                          "researchRate",
                          "researchProgress",
                          "feverPressure",
                          "feverContainCounter",
                          "disasterCount",
                          "fireDays",
                          "extraWaterDemand",
                          "failureDays",
                          "strikers",
                          "strikeTimer",
                          "prisoners",
                          "prisonTimer",
                          "sickResidents",
                          "healTimer",
                          "crimeDays",
                          "randomEventDays",
                          "ratCatchers",
                          "mediPacks",
                          "emergencyResources",
                          "feverOutbreaks",
                          "feverCasesTotal",
                          "trust",
                          "ectoPressure",
                          "crimeRate",
                          "foodProduced",
                          "foodBonus",
                          "moralePlus",
                          "moraleMinus",
                          "resources",
                          "maintenancePoints",
                          "energyLossPerRoom",
                          "takeoverCount",
                          "floodLevel",
                          "reserved3"})
        set(s, f, numText(real(-500, 5000) / (whole(0, 1) ? 7.0 : 1.0)));
    s.dayCount = whole(0, 11000);
    s.dayOfYear = whole(1, 365);
    s.yearsElapsed = whole(0, 30);
    s.selectedSlot = whole(0, 57);
    s.hoverRoomType = whole(0, 34);
    s.tickSlot = whole(0, 57);
    s.pendingBuildType = whole(0, 34);
    s.pendingBuildSlot = whole(0, 57);
    s.researchType = whole(0, 34);
    s.rs232Code = whole(50, 199);
    s.aiTick = whole(0, 900);
    s.ectoAttacks = whole(0, 50);
    s.chainExplosionDay = whole(4000, 9000);
    s.typeResearchDay[28] = whole(100, 9000);
    // Umlauts and ß test that non-ASCII text survives the write and the read unchanged.
    s.aiName = whole(0, 1) ? "CERBERUS 300" : "ZY_81 Ärger Öl Übel ß";
    const char* states[] = {"NOP", "BOOT", "FRIEND", "AWAKE", "PREPARE", "TAKEOVER", "SHUTDOWN", "KILLED"};
    s.aiState = states[whole(0, 7)];
    s.researchNote = "Projekt läuft" + s.lineBreak + "zweite Zeile";  // a break must not shift the layout
    s.rebelBroadcast = whole(0, 1) ? "REBELL" : "";
    s.aiStance = whole(0, 1) ? "REBELL" : "";
    s.labBuilt = whole(0, 1);
    s.labWorking = whole(0, 1);
    s.sealed = whole(0, 1);
    s.rs232Consent = whole(0, 1);
    s.level7Flooded = whole(0, 1);
    t.g().ui.get("RS232").tag = whole(0, 1) ? "True" : "False";
    // Continuing with the cover unlocked opens it, and opening it ends the rebels' broadcast.
    if (t.g().ui.get("RS232").tag == "False") s.rebelBroadcast.clear();
    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotType[i] = whole(0, 34);
        // Draws underlying values 0 to 9 and casts them straight to SlotState.
        s.slotState[i] = static_cast<SlotState>(whole(0, 9));
        s.slotDaysLeft[i] = whole(-1, 40);
        // A construction site with no days left is read back as an empty slot (see the
        // construction-site test), so it gets 3 days here to keep the round trip exact.
        if (s.slotState[i] == SlotState::Construct && s.slotDaysLeft[i] < 0) s.slotDaysLeft[i] = 3;
        s.slotRepairCost[i] = real(0, 900);
    }
    const char* status[] = {"True", "False", "Wait"};
    for (int ty = 0; ty <= kLastType; ++ty) s.typeStatus[ty] = status[whole(0, 2)];
}

// Saves `from`, loads that file in a fresh program run (or continues it as the player does) and
// saves again.
std::pair<std::vector<std::string>, std::vector<std::string>> saveLoadSave(TestGame& from, TestGame& to,
                                                                           bool continuing) {
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a helper that returns a
    // value.
    EXPECT_TRUE(saveGame(from.g()));
    auto first = from.files.files[kFile];
    // The second game starts with the first game's file in its own store. Its program start then
    // reads it as a real run would.
    to.files.files[kFile] = first;
    programStart(to.g());
    if (continuing)
        continueGame(to.g());
    else
        loadGame(to.g());
    EXPECT_TRUE(saveGame(to.g()));
    return {first, to.files.files[kFile]};
}

// Plays 20 days and scrambles with the seed, so each patched-file test starts from a file whose
// fields are far from new-game values.
std::vector<std::string> validSave(unsigned seed) {
    TestGame t;
    playDays(t, 20);
    scramble(t, seed);
    saveGame(t.g());
    return t.files.files[kFile];
}

}  // namespace

TEST(SaveFile, SaveLoadSaveGivesTheSameFile) {
    // Continuing also runs the fast steps four times, which derive the AI level, the lab and the
    // sleeping AI rooms again; on a played game they find nothing to change.
    struct Case {
        int days;
        bool scrambled;
        unsigned seed;
        bool continuing;
        bool rooms = false;
    } cases[] = {{0, false, 0, false},  {150, false, 0, false},       {400, false, 0, false},
                 {30, true, 1, false},  {200, true, 2, false},        {5, true, 3, false},
                 {0, true, 4, false},   {90, true, 5, false},         {0, false, 0, true},
                 {400, false, 0, true}, {300, false, 0, false, true}, {300, false, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("days " + std::to_string(c.days) + " seed " + std::to_string(c.seed) +
                     (c.continuing ? " continued" : " loaded"));
        TestGame a, b;
        playDays(a, c.days, c.rooms);
        if (c.scrambled) scramble(a, c.seed);
        const double headcount = a.s().headcount, mediPacks = a.s().mediPacks;
        auto [first, second] = saveLoadSave(a, b, c.continuing);
        // Every file has 360 lines.
        ASSERT_EQ(first.size(), 360u);
        ASSERT_EQ(second.size(), 360u);
        // Open projects, energy produced and AI level (lines 34, 74, 86) are written but not read:
        // the running game derives them again.
        for (std::size_t k = 0; k < first.size(); ++k) {
            if (k + 1 == 34 || k + 1 == 74 || k + 1 == 86) continue;
            EXPECT_EQ(first[k], second[k]) << "line " << k + 1;
        }
        if (!c.continuing) {
            // The build list counts the open projects again as soon as the loaded game is shown.
            int open = 0;
            for (int t = 0; t <= kLastType; ++t) open += b.s().typeStatus[t] == "False";
            EXPECT_EQ(second[33], saveNumText(open));
            EXPECT_EQ(second[73], " 0");
            EXPECT_EQ(second[85], " 1");
        }
        // Only the whole parts of the headcount and the medi-packs survive the trip through the
        // file.
        EXPECT_EQ(b.s().headcount, intPart(headcount));
        EXPECT_EQ(b.s().mediPacks, intPart(mediPacks));
        EXPECT_EQ(b.s().dayCount, a.s().dayCount);
        for (int i = 0; i <= kLastSlot; ++i) {
            EXPECT_EQ(b.s().slotType[i], a.s().slotType[i]) << i;
            EXPECT_EQ(b.s().slotState[i], a.s().slotState[i]) << i;
        }
    }
}

// Numbers are written with a leading space when not negative and a minus sign otherwise. The
// headcount of 90.7 is written as " 90", and the rate of 8.5714... is cut to 8.571.
TEST(SaveFile, LinesAndNumberFormats) {
    TestGame t;
    playDays(t, 0);
    GameState& s = t.s();
    s.headcount = 90.7;
    s.mediPacks = 12.9;
    s.researchRate = 60.0 / 7;  // 8.5714...
    s.crimeRate = -20;
    s.resources = 2300.25;
    s.slotType[57] = 12;
    s.slotState[57] = SlotState::Aktiv;
    s.slotRepairCost[57] = 120.5;
    s.slotDaysLeft[57] = 4;
    ASSERT_TRUE(saveGame(t.g()));
    const auto& f = t.files.files[kFile];
    ASSERT_EQ(f.size(), 360u);
    struct Line {
        int no;
        const char* text;
    } lines[] = {{1, "- KAVREK_31-Save-File -"},
                 {2, "    Version 1.1 (Free to play)"},
                 {3, "-----------------------"},
                 {4, " 0"},
                 {15, "CERBERUS 300"},
                 {16, "NOP"},
                 {21, " 90"},
                 {23, "000"},
                 {24, " 1234"},
                 {32, "False"},
                 {38, " 8.571"},
                 {39, " 0"},
                 {42, " 10"},
                 {58, " 12"},
                 {60, "False"},
                 {64, ""},
                 {66, ""},
                 {73, "-20"},
                 {78, "True"},
                 {83, " 2300.25"},
                 {86, " 1"},
                 {92, "False"},
                 {94, " 0"},
                 {95, "EMPTY"},
                 {96, " 0"},
                 {97, "-1"},
                 {322, " 12"},
                 {323, "AKTIV"},
                 {324, " 120.5"},
                 {325, " 4"},
                 {326, "True"},
                 {327, "True"}};
    for (const Line& l : lines) EXPECT_EQ(f[l.no - 1], l.text) << "line " << l.no;
    // The cut is made in the running game too, and a second cut changes nothing.
    EXPECT_EQ(s.researchRate, 8.571);
    saveGame(t.g());
    EXPECT_EQ(t.files.files[kFile][37], " 8.571");
    EXPECT_EQ(s.headcount, 90.7);  // only the file rounds the headcount
}

TEST(SaveFile, ResearchRateCutIsStableForAwkwardFractions) {
    TestGame t;
    playDays(t, 0);
    // For every project length from 1 to 400 days, the cut value lies within 0.001 below 60/days,
    // the file holds exactly that number, and a second save leaves it as it is.
    for (int days = 1; days <= 400; ++days) {
        t.s().researchRate = 60.0 / days;
        saveGame(t.g());
        double cut = t.s().researchRate;
        EXPECT_LE(cut, 60.0 / days);
        EXPECT_GT(cut, 60.0 / days - 0.001);
        EXPECT_EQ(readNumber(t.files.files[kFile][37]), cut);
        saveGame(t.g());
        EXPECT_EQ(t.s().researchRate, cut) << days;
    }
    // The stopped rate of -1 is written as "-1".
    t.s().researchRate = -1;  // stopped
    saveGame(t.g());
    EXPECT_EQ(t.files.files[kFile][37], "-1");
}

// The Savegame button writes a developer copy named from the years and the day of the year (3 and
// 127 give Kavrek_31_3-127.dat). The main save file and saveFileName stay untouched.
TEST(SaveFile, DeveloperCopyIsDatedAndLeavesTheSaveFileAlone) {
    TestGame t;
    playDays(t, 0);
    t.s().yearsElapsed = 3;
    t.s().dayOfYear = 127;
    t.files.files[kFile] = {"old content"};
    ASSERT_TRUE(t.g().click("Savegame", -1));
    EXPECT_EQ(t.files.files["Kavrek_31_3-127.dat"].size(), 360u);
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"old content"});
    EXPECT_EQ(t.s().saveFileName, kFile);
}

// A storyPhase of 10 skips the save, but saveAndQuit still asks to quit.
TEST(SaveFile, FinalPhaseIsNeverSavedButSpielendeStillQuits) {
    TestGame t;
    playDays(t, 3);
    t.files.files[kFile] = {"old content"};
    t.s().storyPhase = 10;
    saveAndQuit(t.g());
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"old content"});
    EXPECT_TRUE(t.g().quitRequested);
}

// A failed write keeps the old file, puts a message with "nicht gespeichert" and the error text
// into aiMessage, and does not quit. Once writes work again, the same call saves 360 lines and
// quits.
TEST(SaveFile, FailedWriteKeepsOldFileTellsThePlayerAndKeepsPlaying) {
    TestGame t;
    playDays(t, 3);
    t.files.files[kFile] = {"old content"};
    t.files.failWrites = true;
    t.s().aiMessage.clear();
    saveAndQuit(t.g());
    EXPECT_FALSE(t.g().quitRequested);
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"old content"});
    EXPECT_NE(t.s().aiMessage.find("nicht gespeichert"), std::string::npos);
    EXPECT_NE(t.s().aiMessage.find("disk full"), std::string::npos);
    t.files.failWrites = false;
    saveAndQuit(t.g());
    EXPECT_TRUE(t.g().quitRequested);
    EXPECT_EQ(t.files.files[kFile].size(), 360u);
}

TEST(SaveFile, AiTimerRunsOnlyForALiveAi) {
    struct Case {
        const char* state;
        bool timer;
    } cases[] = {{"NOP", false}, {"KILLED", false}, {"FRIEND", true}, {"BOOT", true}, {"TAKEOVER", true}};
    for (const Case& c : cases) {
        TestGame t;
        auto f = validSave(7);
        f[15] = c.state;
        t.files.files[kFile] = f;
        programStart(t.g());
        loadGame(t.g());
        EXPECT_EQ(t.g().ui.timer(TimerId::KI).enabled, c.timer) << c.state;
        EXPECT_EQ(t.s().aiState, c.state);
    }
}

TEST(SaveFile, BrokenOpenCircuitBoardContinuesOpenWithSwitchesOff) {
    TestGame t;
    auto f = validSave(8);
    f[69] = "RAGEagainstKI";
    f[77] = "false";
    f[89] = "True";  // rs232Consent keeps its saved value
    t.files.files[kFile] = f;
    programStart(t.g());
    continueGame(t.g());
    WindowModel& ui = t.g().ui;
    EXPECT_EQ(ui.get("RS232").tag, "False");
    EXPECT_TRUE(ui.get("RS232").visible);  // shown again by the continue
    EXPECT_EQ(t.s().rebelBroadcast, "");
    EXPECT_TRUE(t.s().rs232Consent);
    for (int k = 0; k <= 7; ++k) {
        EXPECT_TRUE(ui.at("Platine", k).visible) << k;
        EXPECT_EQ(ui.at("Platine", k).tag, "OFF") << k;
    }
    // Locked in the file ("TRUE" in any case): the board stays closed.
    TestGame u;
    // The tag is compared without regard to case, so "tRuE" locks the board and the Platine stay
    // hidden.
    f[77] = "tRuE";
    u.files.files[kFile] = f;
    programStart(u.g());
    continueGame(u.g());
    EXPECT_EQ(u.g().ui.get("RS232").tag, "True");
    EXPECT_FALSE(u.g().ui.at("Platine", 0).visible);
}

TEST(SaveFile, FloodComesBackOnTheFirstDayAndIsNotLostByAnEarlySave) {
    TestGame t;
    auto f = validSave(9);
    f[91] = "True";
    t.files.files[kFile] = f;
    programStart(t.g());
    continueGame(t.g());
    EXPECT_FALSE(t.s().level7Flooded);
    EXPECT_TRUE(t.s().floodRestorePending);
    EXPECT_EQ(t.s().floodAnimStep, 210);
    // Saved again before the first day: the flood is still in the file.
    saveGame(t.g());
    EXPECT_EQ(t.files.files[kFile][91], "True");
    resumeFromScreen(t.g());
    t.g().fireTimer(TimerId::TimerCount);
    EXPECT_TRUE(t.s().level7Flooded);
    EXPECT_FALSE(t.s().floodRestorePending);
}

TEST(SaveFile, ConstructionSitesAndDerivedValues) {
    TestGame t;
    auto f = validSave(10);
    // Maps a slot and one of its four fields (0 type, 1 state, 2 repair cost, 3 days left) to the
    // index in the line list.
    auto slotLine = [&](int slot, int k) -> std::string& { return f[93 + 4 * slot + k]; };
    slotLine(0, 0) = " 5", slotLine(0, 1) = "CONSTRUCT", slotLine(0, 3) = "-1";    // nothing left to build
    slotLine(1, 0) = " 5", slotLine(1, 1) = "CONSTRUCT", slotLine(1, 3) = " 6";    // still building
    slotLine(2, 0) = " 7", slotLine(2, 1) = "RECONSTRUCT", slotLine(2, 3) = "-1";  // repair site
    slotLine(3, 0) = " 7", slotLine(3, 1) = "AKTIV", slotLine(3, 3) = "-1";
    f[33] = " 17";    // openProjects
    f[73] = " 999";   // energyProduced
    f[85] = " 5";     // aiLevel
    f[90] = " 4321";  // research day of the Ecto-Schild
    t.files.files[kFile] = f;
    programStart(t.g());
    // The value is read after the program start but before the load, so it is the catalogue's own
    // value.
    const int day27 = t.s().typeResearchDay[27];  // the catalogue's; a moved day 27 is not carried
    loadGame(t.g());
    GameState& s = t.s();
    // A CONSTRUCT slot with -1 days is read as empty with type 0, while one with days left stays a
    // site. RECONSTRUCT also shows the build picture, and AKTIV does not.
    EXPECT_EQ(s.slotState[0], SlotState::Empty);
    EXPECT_EQ(s.slotType[0], 0);
    EXPECT_EQ(s.slotState[1], SlotState::Construct);
    EXPECT_EQ(t.g().ui.kavrek[1]->pictureText(), "PicStore_Build:disabled");
    EXPECT_EQ(t.g().ui.kavrek[2]->pictureText(), "PicStore_Build:disabled");
    EXPECT_NE(t.g().ui.kavrek[3]->pictureText(), "PicStore_Build:disabled");
    int open = 0;  // counted again by the build list as soon as the loaded game is shown
    for (int t = 0; t <= kLastType; ++t) open += s.typeStatus[t] == "False";
    EXPECT_EQ(s.openProjects, open);
    EXPECT_EQ(s.energyProduced, 0);
    EXPECT_EQ(s.aiLevel, 1);
    EXPECT_EQ(s.typeResearchDay[27], day27);
    // The file carries the research day of type 28 only.
    EXPECT_EQ(s.typeResearchDay[28], 4321);
    // After a load the Research button is visible, CPU_Core is hidden, and the day timer is
    // running.
    EXPECT_TRUE(t.g().ui.get("Research").visible);
    EXPECT_FALSE(t.g().ui.get("CPU_Core").visible);
    EXPECT_TRUE(t.g().ui.timer(TimerId::TimerCount).enabled);
}

TEST(SaveFile, NeverSetNumbersStayEmptyUntilAFileGivesThemAValue) {
    TestGame t;
    auto f = validSave(11);
    ASSERT_EQ(f[63], "");
    ASSERT_EQ(f[65], "");
    f[63] = " 0";
    f[65] = " 0";
    t.files.files[kFile] = f;
    programStart(t.g());
    loadGame(t.g());
    EXPECT_EQ(t.s().reservedNumber6, 0);
    saveGame(t.g());
    EXPECT_EQ(t.files.files[kFile][63], " 0");
    EXPECT_EQ(t.files.files[kFile][65], " 0");
}

// Every damaged file loads without harm into a game that runs on.
TEST(SaveFile, BadFilesLoadIntoAPlayableGame) {
    const auto good = validSave(12);
    // Copies the good file and applies one change to the copy, so the cases do not affect each
    // other.
    auto with = [&](auto change) {
        auto f = good;
        change(f);
        return f;
    };
    std::string garbage;
    // A 4000-character line of mixed bytes, repeated as 400 lines for the garbage case.
    for (int k = 0; k < 4000; ++k) garbage += static_cast<char>((k * 7919) % 256);
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> file;
        // The start screen offers no continue for a missing or empty file, or when the first line
        // is "-KAVREK_31-", even with a good game behind it.
        bool offered;  // StartTheGame shown
    } cases[] = {
        {"missing", std::nullopt, false},
        {"empty", std::vector<std::string>{}, false},
        {"marker only", std::vector<std::string>{"-KAVREK_31-"}, false},
        {"marker then a game", with([](auto& f) { f[0] = "-KAVREK_31-"; }), false},
        {"10 lines", with([](auto& f) { f.resize(10); }), true},
        {"359 lines", with([](auto& f) { f.resize(359); }), true},
        {"binary garbage", std::vector<std::string>(400, garbage), true},
        {"huge lines", std::vector<std::string>(360, std::string(200000, '9')), true},
        {"letters in number lines", with([](auto& f) {
             for (int no : {9, 11, 14, 21, 28, 36, 67, 83, 94, 97}) f[no - 1] = "zwölf";
         }),
         true},
        {"unknown state keywords", with([](auto& f) {
             f[94] = "KAPUTT";
             f[98] = "aktiv";
             f[15] = "WAHNSINN";
         }),
         true},
        {"types 99 and -5", with([](auto& f) {
             f[93] = " 99";
             f[97] = "-5";
         }),
         true},
        {"index fields out of range", with([](auto& f) {
             f[13] = " 9999";
             f[27] = "-3";
             f[28] = " 58";
             f[29] = " 35";
             f[30] = " 1e9";
             f[35] = " 77";
         }),
         true},
        {"huge counters", with([](auto& f) {
             f[10] = " 99999999999999999999";
             f[96] = "-99999999999999";
         }),
         true},
    };
    // continueGame runs even when no continue was offered. Afterwards every type and index must be
    // in range and the large values bounded, and the game must run 30 days and save a 360-line
    // file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        if (c.file) t.files.files[kFile] = *c.file;
        programStart(t.g());
        EXPECT_EQ(t.g().ui.get("StartTheGame").visible, c.offered);
        continueGame(t.g());
        GameState& s = t.s();
        for (int i = 0; i <= kLastSlot; ++i) ASSERT_TRUE(validType(s.slotType[i])) << i;
        EXPECT_TRUE(validSlot(s.selectedSlot) && validSlot(s.tickSlot) && validSlot(s.pendingBuildSlot));
        EXPECT_TRUE(validType(s.hoverRoomType) && validType(s.pendingBuildType) && validType(s.researchType));
        EXPECT_LE(std::abs(s.dayCount), 1000000000);
        for (int i = 0; i <= kLastSlot; ++i) EXPECT_LE(std::abs(s.slotDaysLeft[i]), 1000000000);
        // Even the 200000-character lines may not leave a name longer than 2000 characters.
        EXPECT_LE(s.aiName.size(), 2000u);
        // Playable: the day runs, and the game saves a proper file again.
        resumeFromScreen(t.g());
        for (int d = 0; d < 30; ++d) t.g().fireTimer(TimerId::TimerCount);
        ASSERT_TRUE(saveGame(t.g()));
        EXPECT_EQ(t.files.files[kFile].size(), 360u);
    }
}

TEST(SaveFile, BadFileDetails) {
    const auto good = validSave(13);
    auto load = [](TestGame& t, std::vector<std::string> f) {
        t.files.files[kFile] = std::move(f);
        programStart(t.g());
        loadGame(t.g());
    };
    {
        SCOPED_TRACE("short file: fields after its end keep their start-up values");
        TestGame t;
        auto f = good;
        f.resize(10);
        f[8] = " 33.5";  // workers
        f[9] = " 4";     // buildCrew
        load(t, f);
        EXPECT_EQ(t.s().workers, 33.5);
        EXPECT_EQ(t.s().buildCrew, 4);
        EXPECT_EQ(t.s().dayCount, 0);
        EXPECT_EQ(t.s().resources, 2300);
        EXPECT_EQ(t.s().aiState, "NOP");
    }
    {
        SCOPED_TRACE("359 lines: the last research status keeps the catalogue's");
        TestGame t, fresh;
        programStart(fresh.g());
        auto f = good;
        f[359 - 1] = "True";
        f.resize(359);
        load(t, f);
        EXPECT_EQ(t.s().typeStatus[33], "True");
        EXPECT_EQ(t.s().typeStatus[34], fresh.s().typeStatus[34]);
    }
    {
        SCOPED_TRACE("letters read as 0, a leading number is taken");
        TestGame t;
        auto f = good;
        // A number is read from its leading numeric part: "abc" gives 0, "  42.5xyz" gives 42.5,
        // and "-.5" gives -0.5.
        f[82] = "abc";        // resources
        f[66] = "  42.5xyz";  // trust
        f[72] = "-.5";        // crimeRate
        load(t, f);
        EXPECT_EQ(t.s().resources, 0);
        EXPECT_EQ(t.s().trust, 42.5);
        EXPECT_EQ(t.s().crimeRate, -0.5);
    }
    {
        SCOPED_TRACE("unknown slot state or type: an empty slot");
        TestGame t;
        auto f = good;
        // An unknown state in slot 0, type 99 in slot 1 and type -5 in slot 2: each slot becomes
        // empty, with type 0 and -1 days. An unknown status keeps the start-up value.
        f[93] = " 12", f[94] = "KAPUTT", f[95] = " 50", f[96] = " 3";
        f[97] = " 99", f[98] = "AKTIV";
        f[101] = "-5", f[102] = "SLEEP";
        f[325] = "Vielleicht";  // research status of type 0
        load(t, f);
        for (int i : {0, 1, 2}) {
            EXPECT_EQ(t.s().slotType[i], 0) << i;
            EXPECT_EQ(t.s().slotState[i], SlotState::Empty) << i;
            EXPECT_EQ(t.s().slotDaysLeft[i], -1) << i;
        }
        TestGame fresh;
        programStart(fresh.g());
        EXPECT_EQ(t.s().typeStatus[0], fresh.s().typeStatus[0]);
    }
}

// Random damage to a good file: the reader never breaks, keeps every index in range, and what it
// made of the file saves and reloads unchanged.
TEST(SaveFile, RandomMutationsNeverBreakTheReader) {
    const auto good = validSave(14);
    // A fixed seed, so a failing round repeats on every run.
    std::mt19937 rng(31);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::vector<std::string> pieces = {
        "",      " ",           "-",         ".",           "-.",
        "1e308", "nan",         "inf",       " -0",         "True",
        "TRUE",  "EMPTY",       "CONSTRUCT", " 58",         " 35",
        "-1",    " 2147483648", "\xff\xfe",  "-KAVREK_31-", std::string(5000, 'x')};
    TestGame t;
    programStart(t.g());
    const GameState startUp = t.s();
    // Restores the state snapshot and sets the RS232 tag back to "True". The tag lives in the
    // window model rather than in GameState, so restoring the snapshot does not reset it.
    auto fresh = [&] {  // a program start, without redoing the whole start screen each round
        t.g().s = startUp;
        t.g().ui.get("RS232").tag = "True";
    };
    for (int round = 0; round < 2000; ++round) {
        auto f = good;
        // One to six edits per round. Each picks a line and either replaces it, erases it, inserts
        // a piece before it, cuts the file there, overwrites one of its characters with a random
        // byte, or appends a piece. The loop stops early once the file is empty.
        int edits = 1 + static_cast<int>(pick(6));
        for (int e = 0; e < edits && !f.empty(); ++e) {
            std::size_t at = pick(f.size());
            switch (pick(6)) {
                case 0:
                    f[at] = pieces[pick(pieces.size())];
                    break;
                case 1:
                    // The cast gives the iterator offset a signed type.
                    f.erase(f.begin() + static_cast<long>(at));
                    break;
                case 2:
                    f.insert(f.begin() + static_cast<long>(at), pieces[pick(pieces.size())]);
                    break;
                case 3:
                    f.resize(at);
                    break;
                case 4:
                    if (!f[at].empty()) f[at][pick(f[at].size())] = static_cast<char>(pick(256));
                    break;
                default:
                    f[at] += pieces[pick(pieces.size())];
                    break;
            }
        }
        fresh();
        readSaveLines(t.g(), f);
        GameState& s = t.s();
        for (int i = 0; i <= kLastSlot; ++i) ASSERT_TRUE(validType(s.slotType[i])) << "round " << round;
        ASSERT_TRUE(validSlot(s.selectedSlot) && validSlot(s.tickSlot) && validSlot(s.pendingBuildSlot));
        ASSERT_TRUE(validType(s.hoverRoomType) && validType(s.pendingBuildType) && validType(s.researchType));
        // saveFileLines builds the lines without writing a file, and always yields 360.
        auto once = saveFileLines(t.g());
        ASSERT_EQ(once.size(), 360u);
        // On every 20th round, the lines just written are read and written again and must come out
        // identical.
        if (round % 20 == 0) {
            // Reading back what was written changes nothing more.
            fresh();
            readSaveLines(t.g(), once);
            ASSERT_EQ(saveFileLines(t.g()), once) << "round " << round;
        }
    }
}
