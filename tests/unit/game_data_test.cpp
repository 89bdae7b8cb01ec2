/*
 * Checks loadGameData, which merges a base data folder with mod folders into rooms and text tables
 * and reports each problem as "path:line:column: message". Tests edit copies of the game's files
 * in memory, add mod or translation files, and compare the loaded records or the exact problem
 * lines. Further tests cover TextTable placeholder filling, translations checked key by key
 * against German, the active language with its number formats, and a scan of the source tree for
 * text keys that are not defined. DiskFiles and MemoryFiles add folder listing to the two file
 * providers, which lets the loader find language folders.
 */
#include "record/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "record/convert.h"
#include "record/room_catalogue.h"
#include "support/source_data.h"

namespace {

// The files as above, and their folders: the languages of the texts.
class DiskFiles : public DiskDataFiles, public DataFolders {
public:
    // Lists the names of the direct subfolders, sorted; if the folder is missing, the error code
    // leaves an empty list instead of throwing.
    std::vector<std::string> foldersIn(const std::string& folder) override {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_directory()) out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};
class MemoryFiles : public MemoryDataFiles, public DataFolders {
public:
    // Works out subfolders from the stored paths: for folder "data/texts" and file
    // "data/texts/en/t.toml", the next slash follows "en", so "en" is listed once; files directly
    // inside the folder are skipped.
    std::vector<std::string> foldersIn(const std::string& folder) override {
        std::vector<std::string> out;
        for (const auto& [name, text] : files) {
            if (name.rfind(folder + "/", 0) != 0) continue;
            const std::size_t slash = name.find('/', folder.size() + 1);
            if (slash == std::string::npos) continue;
            std::string sub = name.substr(folder.size() + 1, slash - folder.size() - 1);
            if (std::find(out.begin(), out.end(), sub) == out.end()) out.push_back(std::move(sub));
        }
        return out;
    }
};

// The game's own files in memory, with room for a mod beside them.
MemoryDataFiles sourceFiles() {
    MemoryDataFiles files;
    copySourceData(files);
    return files;
}

// The formatted problem texts, in load order, so that whole lists can be compared.
std::vector<std::string> problemLines(const DataLoad& load) {
    std::vector<std::string> lines;
    for (const DataProblem& p : load.problems) lines.push_back(p.text());
    return lines;
}

}  // namespace

// The mod sets one key of the output table, energy, yet morale keeps its base value of 5: a mod
// merges changes key by key instead of replacing the table.
TEST(GameData, ModChangesFieldsByIdAndLeavesTheRestAlone) {
    MemoryDataFiles files = sourceFiles();
    const std::string baseRooms = files.files["data/rooms.toml"];
    files.files["mod/rooms.toml"] =
        "[room.power_plant]\nbuild_cost = 123\noutput = { energy = 300 }\n"
        "[room.hospital]\ndescription = \"room.hospital.short\"\n";
    files.files["mod/texts/de.toml"] =
        "[room.power_plant]\nname = \"Meiler\"\n"
        "[room.hospital]\nshort = \"{sick_residents} Kranke, {medi_packs} Medi-Packs\"\n";
    const DataLoad load = loadGameData(files, "data", {"mod"});
    ASSERT_TRUE(load.problems.empty()) << ::testing::PrintToString(problemLines(load));

    const RoomRecord& power = load.data.rooms[kKraftwerk];
    EXPECT_EQ(power.buildCost, 123);
    EXPECT_EQ(power.output.energy, 300);
    EXPECT_EQ(power.output.morale, 5) << "the rest of the output table stays";
    EXPECT_EQ(power.buildDays, 15);
    EXPECT_EQ(load.data.texts.text(power.nameKey), "Meiler");
    EXPECT_EQ(load.data.texts.text(power.titleKey), "Einfaches Kraftwerk");
    EXPECT_EQ(load.data.rooms[kKraftwerk2].buildCost, 400);
    EXPECT_EQ(load.data.texts.format(load.data.rooms[kKrankenhaus].descriptionKey,
                                     {{"sick_residents", "3"}, {"medi_packs", "50"}}),
              "3 Kranke, 50 Medi-Packs");
    // Loading must not write back into the provider's files.
    EXPECT_EQ(files.files["data/rooms.toml"], baseRooms);
}

// Each mistake alone in a mod, and where it is reported.
TEST(GameData, EveryMistakeIsNamedWithItsPlace) {
    struct Case {
        const char* rooms;
        const char* texts;
        const char* line;
    } cases[] = {
        {"[room.power_plant]\nbuild_cost = 1.5\n", nullptr,
         "mod/rooms.toml:2:14: 'build_cost' of room 'power_plant' must be a whole number"},
        {"[room.power_plant]\nresearched = 1\n", nullptr,
         "mod/rooms.toml:2:14: 'researched' of room 'power_plant' must be true or false"},
        {"[room.power_plant]\nuse = { steam = 4 }\n", nullptr,
         "mod/rooms.toml:2:9: unknown field 'use.steam' in room 'power_plant'"},
        {"[room.power_plant]\ntype = 2\n", nullptr,
         "mod/rooms.toml:2:8: a mod cannot change the type number of room 'power_plant' (1)"},
        {"[room.lighthouse]\nbuild_cost = 5\n", nullptr,
         "mod/rooms.toml:1:7: room 'lighthouse' is not defined in the game's data; a mod changes room types but "
         "adds none"},
        {"[room.power_plant]\nlist_position = 2\n", nullptr,
         "mod/rooms.toml:2:17: list position 2 is also room 'water_works'"},
        {"[rooms.power_plant]\nbuild_cost = 5\n", nullptr,
         "mod/rooms.toml:1:2: unknown table 'rooms' (rooms.toml holds [room.ID] records)"},
        {"[room.power_plant]\nbuild_cost = 5\nbuild_cost = 6\n", nullptr,
         "mod/rooms.toml:3:14: Error while parsing key-value pair: cannot redefine existing integer 'build_cost'"},
        {nullptr, "[room.hospital]\ndescription = \"Versorgt Patienten effektiv, {medi_packs} Medi-Packs.\"\n",
         "mod/texts/de.toml:2:1: text 'room.hospital.description' lacks {sick_residents}, which the game's text has"},
        {nullptr, "[room.power_plant]\nname = \"Kraftwerk {boss}\"\n",
         "mod/texts/de.toml:2:1: text 'room.power_plant.name' uses {boss}, which a room's text cannot have (it may "
         "use {sick_residents}, {medi_packs}, {security_chief})"},
        {nullptr, "[room.power_plant]\nname = 5\n",
         "mod/texts/de.toml:2:8: text 'room.power_plant.name' must be a text in quotes"},
    };
    // Each case starts from a fresh copy and must yield exactly one problem line, at the line and
    // column of the faulty value or key.
    for (const Case& c : cases) {
        MemoryDataFiles files = sourceFiles();
        if (c.rooms) files.files["mod/rooms.toml"] = c.rooms;
        if (c.texts) files.files["mod/texts/de.toml"] = c.texts;
        const DataLoad load = loadGameData(files, "data", {"mod"});
        EXPECT_EQ(problemLines(load), std::vector<std::string>{c.line}) << (c.rooms ? c.rooms : c.texts);
    }
}

TEST(GameData, BaseDataMistakesAndMissingFiles) {
    MemoryDataFiles files = sourceFiles();
    std::string& rooms = files.files["data/rooms.toml"];
    // The power plant loses its record: type 1 is undefined, so is its id in the mod.
    const std::size_t from = rooms.find("[room.power_plant]");
    // Cuts everything from the power-plant record up to the next record, leaving type 1 undefined.
    rooms.erase(from, rooms.find("[room.water_works]") - from);
    rooms += "[room.second_empty]\ntype = 0\nname = \"room.empty.name\"\n";
    files.files["mod/readme.txt"] = "";
    const DataLoad load = loadGameData(files, "data", {"mod", "nowhere"});
    const std::vector<std::string> lines = problemLines(load);
    // Order: the duplicate type 0, a mod folder holding only a readme, a missing mod folder, then
    // the missing type 1.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(":8: type 0 is already room 'empty'"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "mod:0:0: mod folder holds neither rooms.toml nor texts/de.toml nor texts/de/*.toml");
    EXPECT_EQ(lines[2], "nowhere:0:0: mod folder not found");
    EXPECT_EQ(lines[3], "data/rooms.toml:0:0: no room has type 1");

    // An empty provider reports both the missing rooms file and the empty German text folder.
    MemoryDataFiles empty;
    const DataLoad none = loadGameData(empty, "data", {});
    EXPECT_EQ(problemLines(none)[0], "data/rooms.toml:0:0: file missing or unreadable");
    EXPECT_EQ(problemLines(none)[1], "data/texts/de:0:0: no text files (*.toml) in the folder");
}

TEST(GameData, TextsComeFromEveryFileOfTheFolderAndNoKeyTwice) {
    MemoryDataFiles files = sourceFiles();
    files.files["data/texts/de/zz_more.toml"] = "[mail.test]\nbody = \"Hallo {name}\"\n";
    files.files["data/texts/de/zz_again.toml"] = "[mail.test]\nbody = \"Noch einmal\"\n";
    files.files["mod/texts/de/one.toml"] = "[mail.test]\nbody = \"Servus {name}\"\n";
    const DataLoad load = loadGameData(files, "data", {"mod"});
    const std::vector<std::string> lines = problemLines(load);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // Base files are read in name order, so zz_more's key is reported as a repeat of zz_again's;
    // the mod's override of the same key is no problem, and its text wins.
    EXPECT_EQ(lines[0],
              "data/texts/de/zz_more.toml:2:1: text 'mail.test.body' is already defined at "
              "data/texts/de/zz_again.toml:2");
    EXPECT_EQ(load.data.texts.format("mail.test.body", {{"name", "Boss"}}), "Servus Boss");
}

// Every "{n}" is filled; unknown names, "{}" and "{Name}" stay as written, and placeholders lists
// "n" once and "frei" but neither of the other two; a missing key reads back as "[key]".
TEST(TextTable, FillsNamedValuesAndLeavesOtherBraces) {
    TextTable t;
    t.set("a", "{n} von {n} Räumen {frei}, {} und {Name} bleiben");
    EXPECT_EQ(t.format("a", {{"n", "3"}}), "3 von 3 Räumen {frei}, {} und {Name} bleiben");
    EXPECT_EQ(TextTable::placeholders(t.text("a")), (std::vector<std::string>{"n", "frei"}));
    EXPECT_EQ(t.text("missing.key"), "[missing.key]");
}

// A key the code asks for by name must be in the German table: a typo would show "[key]" to players.
TEST(GameData, EveryTextKeyTheSourcesAskForIsDefined) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
    // Captures the first string literal passed to gameText or uiText.
    const std::regex call(R"re((?:gameText|uiText)\(\s*"([^"]+)")re");
    // Keys kept in tables of the window's code, and counted texts (".one"/".other" under the key).
    const std::regex listed(R"re("(platform\.[a-z0-9_.]+)")re");
    const std::regex counted(R"re(gameCountText\(\s*"([^"]+)")re");
    const TextTable& texts = gameData().texts;
    std::vector<std::string> missing;
    int asked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m) {
            // The call count keeps a wrong src path from passing with nothing scanned.
            ++asked;
            if (!texts.has((*m)[1])) missing.push_back(entry.path().filename().string() + ": " + (*m)[1].str());
        }
        // A listed key counts as defined if either the key itself or its ".one" form exists.
        for (auto m = std::sregex_iterator(code.begin(), code.end(), listed); m != std::sregex_iterator(); ++m)
            if (!texts.has((*m)[1]) && !texts.has((*m)[1].str() + ".one"))
                missing.push_back(entry.path().filename().string() + ": " + (*m)[1].str());
        // A counted text needs both its ".one" and its ".other" form.
        for (auto m = std::sregex_iterator(code.begin(), code.end(), counted); m != std::sregex_iterator(); ++m)
            for (const char* form : {".one", ".other"})
                if (!texts.has((*m)[1].str() + form))
                    missing.push_back(entry.path().filename().string() + ": " + (*m)[1].str() + form);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_GT(asked, 0) << "no gameText(\"...\") call found under " << src;
}

// A translation is checked against the German keys: each mistake alone, and where it is reported.
TEST(GameData, TranslationsHaveEveryKeyAndTheSameValues) {
    struct Case {
        const char* german;
        const char* english;
        std::vector<std::string> lines;
    } cases[] = {
        {"[mail.t]\na = \"Hallo {name}\"\nb = \"Tschüss\"\n", "[mail.t]\na = \"Hello {name}\"\nb = \"Bye\"\n", {}},
        {"[mail.t]\na = \"Hallo {name}\"\nb = \"Tschüss\"\n",
         "[mail.t]\na = \"Hello {name}\"\n",
         {"data/texts/de/t.toml:3:1: text 'mail.t.b' has no translation in 'en'"}},
        {"[mail.t]\na = \"Hallo {name}\"\n",
         "[mail.t]\na = \"Hello {nom}\"\n",
         {"data/texts/en/t.toml:2:1: text 'mail.t.a' in 'en' uses {nom}, the German text {name}"}},
        {"[mail.t]\na = \"Hallo\"\n",
         "[mail.t]\na = \"Hello\"\nc = \"Extra\"\n",
         {"data/texts/en/t.toml:3:1: text 'mail.t.c' in 'en' is not a key of the German texts"}},
        // The order may differ between languages; the names must not.
        {"[mail.t]\na = \"{x} von {y}\"\n", "[mail.t]\na = \"{y}'s {x}\"\n", {}},
    };
    // MemoryFiles is used because, unlike plain MemoryDataFiles, it lists subfolders, so the "en"
    // folder is found.
    for (const Case& c : cases) {
        MemoryFiles files;
        copySourceData(files);
        files.files["data/texts/de/t.toml"] = c.german;
        files.files["data/texts/en/t.toml"] = c.english;
        const DataLoad load = loadGameData(files, "data", {});
        EXPECT_EQ(problemLines(load), c.lines) << c.english;
    }

    // A mod's English text keeps the German text's values; a key only the mod adds may stay German.
    MemoryFiles files;
    copySourceData(files);
    files.files["mod/texts/de.toml"] = "[mod.only]\ntext = \"Nur deutsch\"\n";
    files.files["mod/texts/en/rooms.toml"] = "[room.hospital]\ndescription = \"Heals {medi_packs} patients.\"\n";
    const DataLoad load = loadGameData(files, "data", {"mod"});
    EXPECT_EQ(problemLines(load),
              std::vector<std::string>{"mod/texts/en/rooms.toml:2:1: text 'room.hospital.description' in 'en' uses "
                                       "{medi_packs}, the German text {sick_residents}, {medi_packs}"});
}

// The active language picks the texts, German stands in for a key a translation lacks, and the
// numbers follow the language.
TEST(GameData, ActiveLanguageChoosesTextsAndNumbers) {
    // The destructor restores the language even when an ASSERT leaves the test early; back,
    // declared later, is destroyed first and puts the saved data back.
    struct Restore {
        ~Restore() { useLanguage(kOriginalLanguage); }
    } restore;
    GameData data;
    data.texts.set("a.days.one", "{n} Tag");
    data.texts.set("a.days.other", "{n} Tage");
    data.texts.set("a.only", "Nur deutsch {x}");
    data.texts.set("a.room", "Kraftwerk");
    data.translations["en"].set("a.days.one", "{n} day");
    data.translations["en"].set("a.days.other", "{n} days");
    data.translations["en"].set("a.room", "Power Plant");
    const GameData saved = gameData();
    useGameData(data);
    struct Back {
        const GameData& d;
        ~Back() { useGameData(d); }
    } back{saved};

    // An unknown language is refused and "de" stays active.
    EXPECT_FALSE(useLanguage("fr"));
    EXPECT_EQ(activeLanguage(), "de");
    EXPECT_EQ(gameText("a.room"), "Kraftwerk");
    EXPECT_EQ(gameCountText("a.days", 1), "1 Tag");
    // German groups thousands with "." and uses a decimal comma; -0.001 at one digit shows as
    // "0,0", without a minus sign.
    EXPECT_EQ(gameCountText("a.days", 1234), "1.234 Tage");
    EXPECT_EQ(gameNumber(-1234.5, 2), "-1.234,50");
    EXPECT_EQ(gameNumber(-0.001, 1), "0,0");

    ASSERT_TRUE(useLanguage("en"));
    EXPECT_EQ(gameText("a.room"), "Power Plant");
    // A key missing from the English table falls back to the German text.
    EXPECT_EQ(gameText("a.only", {{"x", "1"}}), "Nur deutsch 1") << "German stands in";
    EXPECT_EQ(gameCountText("a.days", 0), "0 days");
    EXPECT_EQ(gameCountText("a.days", 1), "1 day");
    EXPECT_EQ(gameNumber(1234567.25, 2), "1,234,567.25");
    EXPECT_EQ(languageText("de", "a.room", {}), "Kraftwerk");

    ASSERT_TRUE(useLanguage(kPseudoLanguage));
    EXPECT_EQ(gameText("a.only", {{"x", "1"}}), "[!! Nur deutsch 1 ~ !!]");

    // Locales are tried in order: en_GB gives "en", fr is passed over for de-AT, and with no match
    // the result is "de".
    EXPECT_EQ(languageForLocales({"en_GB.UTF-8"}), "en");
    EXPECT_EQ(languageForLocales({"fr_FR.UTF-8", "de-AT"}), "de");
    EXPECT_EQ(languageForLocales({"C", "ja"}), "de");
}

// Over the game's own texts: every language has every key with the German text's values, and the
// test language marks each text and makes it 40 % longer without touching its values.
TEST(GameData, EveryLanguageHasEveryKeyAndThePseudoLanguageMarksThem) {
    // Reads the game's real data from disk, so every shipped language is checked.
    DiskFiles files;
    const DataLoad load = loadGameData(files, kSourceDataDir, {});
    EXPECT_TRUE(load.problems.empty()) << ::testing::PrintToString(problemLines(load));
    const GameData& data = load.data;
    ASSERT_FALSE(data.translations.empty()) << "no translation loaded from " << kSourceDataDir;
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    std::vector<std::string> wrong;
    for (const auto& [key, german] : data.texts.all()) {
        const auto values = sorted(TextTable::placeholders(german));
        for (const auto& [language, table] : data.translations) {
            if (!table.has(key))
                wrong.push_back(language + " lacks " + key);
            else if (sorted(TextTable::placeholders(table.text(key))) != values)
                wrong.push_back(language + " has other values in " + key);
        }
        const std::string pseudo = pseudoText(german);
        // The pseudo text must be the German text between "[!! " and " !!]", at least 7/5 of its
        // length in characters (10 German characters need at least 14), with the same
        // placeholders.
        if (pseudo.rfind("[!! ", 0) != 0 || pseudo.compare(4, german.size(), german) != 0 ||
            pseudo.substr(pseudo.size() - 4) != " !!]" || charCount(pseudo) * 5 < charCount(german) * 7 ||
            TextTable::placeholders(pseudo) != TextTable::placeholders(german))
            wrong.push_back("pseudo " + key + ": " + pseudo);
    }
    // Catches keys in a translation that the German table lacks.
    for (const auto& [language, table] : data.translations)
        for (const auto& [key, text] : table.all())
            if (!data.texts.has(key)) wrong.push_back(language + " has a key German lacks: " + key);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}
