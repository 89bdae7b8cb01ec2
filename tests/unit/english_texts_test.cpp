// The English texts are kept beside the German ones, topic by topic: every key in both, and each
// English text naming the same values, so a translated game fills in what the German one does.
#include <gtest/gtest.h>

#include <algorithm>

#include "record/game_data.h"
#include "support/source_data.h"

TEST(EnglishTexts, EachTranslatedTopicHasTheGermanKeysAndValues) {
    DiskDataFiles disk;
    MemoryDataFiles mixed;
    for (const std::string& path : disk.filesIn(kSourceDataDir, ".toml"))
        mixed.files["data" + path.substr(kSourceDataDir.size())] = *disk.readText(path, 1 << 22);
    const std::vector<std::string> english = disk.filesIn(kSourceDataDir + "/texts/en", ".toml");
    ASSERT_FALSE(english.empty());
    // The German topics, with each one that has a translation replaced by it.
    for (const std::string& path : disk.filesIn(kSourceDataDir + "/texts/de", ".toml")) {
        const std::string name = path.substr(path.rfind('/') + 1);
        const std::string translated = kSourceDataDir + "/texts/en/" + name;
        const bool hasEnglish = std::find(english.begin(), english.end(), translated) != english.end();
        mixed.files["data/texts/de/" + name] = *disk.readText(hasEnglish ? translated : path, 1 << 22);
    }
    const DataLoad load = loadGameData(mixed, "data", {});
    for (const DataProblem& p : load.problems) ADD_FAILURE() << p.text();

    // The same names in braces; a translation may put them in another order.
    auto values = [](const std::string& text) {
        std::vector<std::string> names = TextTable::placeholders(text);
        std::sort(names.begin(), names.end());
        return names;
    };
    const TextTable& german = gameData().texts;
    std::vector<std::string> differences;
    for (const auto& [key, text] : german.all()) {
        if (!load.data.texts.has(key))
            differences.push_back(key + ": no English text");
        else if (values(text) != values(load.data.texts.text(key)))
            differences.push_back(key + ": other values in braces");
    }
    for (const auto& [key, text] : load.data.texts.all())
        if (!german.has(key)) differences.push_back(key + ": only in English");
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}
