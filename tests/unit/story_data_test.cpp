/*
 * Checks the story data: the timeline rows loaded from the game's data files, and the mails they
 * send when the introduction, research plans and Ecto attacks are played through. It also checks
 * the problem report for a broken story file. The play tests watch one step at a time, capture the
 * subject and body the step leaves behind, and compare the mail count with the rows that carry the
 * mail effect. Each error case swaps a faulty story file into an in-memory copy of the real data
 * and expects one problem naming file, line and column.
 */
#include "record/story_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "record/game_data.h"
#include "rules/story.h"
#include "support/source_data.h"
#include "support/test_game.h"

namespace {

// The game's own files in memory.
MemoryDataFiles sourceFiles() {
    // Builds a fresh copy on each call, so a case can replace or remove a file without affecting
    // the next case.
    MemoryDataFiles files;
    copySourceData(files);
    return files;
}

// Counts the rows whose effects include Mail; each such row should produce one mail when played.
std::size_t mailRows(const std::vector<StoryRow>& rows) {
    return std::count_if(rows.begin(), rows.end(), [](const StoryRow& r) {
        return std::find(r.effects.begin(), r.effects.end(), StoryEffect::Mail) != r.effects.end();
    });
}

struct StoryPlay : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    GameState& s = t.s();
    std::vector<std::string> mails;  // "subject|body" as shown
    void SetUp() override {
        programStart(g);
        // A fixed AI name gives the mail texts a name to fill in.
        s.aiName = "OSIRIS";
    }
    // Runs `step` and keeps the mail it showed, if any.
    template <typename Step>
    bool watch(Step step) {
        // Subject and body are cleared first, so a non-empty subject afterwards can only come from
        // this step.
        s.mailSubject.clear();
        s.mailBody.clear();
        const bool result = step();
        if (!s.mailSubject.empty()) mails.push_back(s.mailSubject + "|" + s.mailBody);
        return result;
    }
    // No mail keeps a brace the story should have filled, or a key the texts lack.
    void expectFilledIn() {
        for (const std::string& m : mails) {
            // A leftover brace or bracket anywhere in subject or body counts as a failure.
            EXPECT_EQ(m.find('{'), std::string::npos) << m;
            EXPECT_EQ(m.find('['), std::string::npos) << m;
        }
    }
};

}  // namespace

// The introduction played day by day: each of its mails arrives, and the days with a mail are
// exactly the days whose simulation is skipped.
TEST_F(StoryPlay, IntroductionSendsEveryMailAndSkipsItsDays) {
    const StoryData& story = gameData().story;
    // The step's result says whether the day's simulation is skipped, and it must be true on
    // exactly the days that sent a mail.
    for (int day = 1; day <= 400; ++day) {
        s.dayCount = day;
        const std::size_t before = mails.size();
        const bool skipped = watch([&] { return introductionDays(g); });
        EXPECT_EQ(skipped, mails.size() > before) << "day " << day;
    }
    // The mails after the AI's end count from the day it died.
    s.aiKilledDay = 500;
    for (int day = 500; day <= 520; ++day) {
        s.dayCount = day;
        watch([&] { return introductionDays(g); });
    }
    // The total equals the number of introduction rows with a mail effect.
    EXPECT_EQ(mails.size(), mailRows(story.introduction));
    expectFilledIn();
    // The technician's sender name must be set and must appear in at least one mail.
    ASSERT_FALSE(s.senderNames[kRikPalmer].empty());
    EXPECT_NE(
        std::find_if(mails.begin(), mails.end(),
                     [&](const std::string& m) { return m.find(s.senderNames[kRikPalmer]) != std::string::npos; }),
        mails.end())
        << "the technician introduces himself by name";
}

// Every research plan mail arrives when its room's research opens (or its days after), with the
// storage figure and names filled in; the Ecto attacks' mails come by the attack's number.
TEST_F(StoryPlay, ResearchAndEctoMailsComeFromTheirRows) {
    const StoryData& story = gameData().story;
    // Each type's research opens on its own day, ten days after the previous type's. The loop runs
    // nine days past the last opening to reach rows that come some days later.
    for (int t = 1; t <= kLastType; ++t) s.typeResearchDay[t] = 1000 + 10 * t;
    s.storageBase = 1234;
    for (int day = 1000; day <= 1000 + 10 * kLastType + 9; ++day) {
        s.dayCount = day;
        // researchPlanMails returns nothing, so the comma operator gives watch a false result.
        watch([&] { return researchPlanMails(g), false; });
    }
    const std::size_t dayRows = std::count_if(story.research.begin(), story.research.end(),
                                              [](const StoryRow& r) { return r.after == StoryAnchor::ResearchDay; });
    // One mail arrives per research row anchored on the research day.
    EXPECT_EQ(mails.size(), dayRows);
    // The storage base 1234 must appear in at least one mail.
    EXPECT_NE(std::find_if(mails.begin(), mails.end(),
                           [](const std::string& m) { return m.find("1234") != std::string::npos; }),
              mails.end());
    expectFilledIn();

    mails.clear();
    std::set<int> opened;
    // Fifty attacks, each set up afresh: no shield, pressure 100, trust 100, two running type 1
    // rooms, and the attack counter one below the attack being played.
    for (int attack = 1; attack <= 50; ++attack) {
        s.ectoShieldBuilt = false;
        s.ectoPressure = 100;
        s.ectoAttacks = attack - 1;
        s.trust = 100;
        for (int slot : {0, 1}) {
            s.slotType[slot] = 1;
            s.slotState[slot] = SlotState::Aktiv;
        }
        s.dayCount = 4000 + attack;
        t.random.queue(0.99);  // two running rooms: the first goes to sleep
        // Research days are zeroed before each attack, so any type set to today plus five
        // afterwards was opened by this attack.
        for (int type = 1; type <= kLastType; ++type) s.typeResearchDay[type] = 0;
        watch([&] { return ectoRoutine(g), false; });
        for (int type = 1; type <= kLastType; ++type)
            if (s.typeResearchDay[type] == s.dayCount + 5) opened.insert(type);
    }
    // Over the fifty attacks, one mail arrives per Ecto row with a mail effect.
    EXPECT_EQ(mails.size(), mailRows(story.ectoAttacks));
    EXPECT_EQ(opened, std::set<int>{kEctoSchild}) << "the Ecto shield's plans go to the laboratory";
    expectFilledIn();
}

// Each mistake alone in the timeline, and where it is reported.
TEST(StoryData, EveryMistakeIsNamedWithItsPlace) {
    struct Case {
        const char* story;
        const char* line;
    } cases[] = {
        {"[[introduction]]\nday = 2\neffects = [\"dance\"]\n", "data/story.toml:3:12: unknown effect 'dance'"},
        {"[[introduction]]\nday = \"2\"\neffects = []\n",
         "data/story.toml:2:7: 'day' must be a whole number from -100000 to 100000"},
        {"[[introduction]]\nday = 2\ncolour = 1\neffects = []\n",
         "data/story.toml:3:1: unknown field 'colour' in a row of [[introduction]]"},
        {"[[research]]\nafter = \"research_day\"\nroom = \"lighthouse\"\neffects = []\n",
         "data/story.toml:3:8: room 'lighthouse' is not defined in rooms.toml"},
        {"[[research]]\nafter = \"birthday\"\nday = 1\neffects = []\n", "data/story.toml:2:9: unknown day 'birthday'"},
        {"[[day]]\nday = 9\nsender = \"technician\"\nmail = \"story.mail.nothing\"\neffects = [\"mail\"]\n",
         "data/story.toml:4:8: text keys 'story.mail.nothing.subject' and 'story.mail.nothing.body' are not defined"},
        {"[[day]]\nday = 9\nmail = \"story.mail.virus\"\neffects = [\"mail\"]\n",
         "data/story.toml:1:1: the row's effects need 'sender' and 'mail'"},
        {"[[day]]\neffects = [\"clear_drawings\"]\n",
         "data/story.toml:1:1: the row has no 'day' (nor 'from_day', nor 'after')"},
        {"[[ecto_attack]]\nday = 3\neffects = []\n", "data/story.toml:2:1: an ecto_attack row counts attacks"},
        {"[[introduction]]\nday = 9\nframe = [1, 2, 3]\neffects = [\"frame\"]\n",
         "data/story.toml:3:9: 'frame' must be eight whole numbers"},
        {"[[introduction]]\nday = 9\npage = 8\neffects = [\"ai_page\"]\n",
         "data/story.toml:3:8: 'page' must be a whole number from 0 to 7"},
        {"[[intro]]\nday = 9\n", "data/story.toml:1:3: unknown section 'intro'"},
        {"[[lonely_line]]\ntext = \"story.lonely.99\"\nwidth = 70\n",
         "data/story.toml:2:8: text key 'story.lonely.99' is not defined"},
        {"[[day]]\nday = 9\nday = 10\n", "data/story.toml:3:7: Error while parsing key-value pair: cannot redefine"},
    };
    for (const Case& c : cases) {
        MemoryDataFiles files = sourceFiles();
        files.files["data/story.toml"] = c.story;
        // Each broken file must give exactly one problem, whose text begins with the expected
        // file, line, column and message; rfind at 0 is a prefix test.
        const DataLoad load = loadGameData(files, "data", {});
        ASSERT_EQ(load.problems.size(), 1u) << c.story;
        EXPECT_EQ(load.problems[0].text().rfind(c.line, 0), 0u) << load.problems[0].text();
    }
    MemoryDataFiles files = sourceFiles();
    files.files.erase("data/story.toml");
    const DataLoad load = loadGameData(files, "data", {});
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.problems[0].text(), "data/story.toml:0:0: file missing or unreadable");
}
