/*
 * Tests how a trust loss ends the game. changeTrust clamps trust at 100, records each change in a
 * bounded journal, and sets gameOver once the result falls below five. The ending then hides the
 * facility's controls, overwrites the save file with a marker line, plays a sound and writes a
 * news text. Running gives each test a running game with a 360-line save file, and storm forces an
 * ending. The remaining tests feed queued random rolls and state values, then check the text: its
 * opening, the two fallen department heads, an epilogue chosen by AI level and resources, and the
 * final-phase wording.
 */
#include <gtest/gtest.h>

#include <string>

#include "record/convert.h"
#include "rules/trust.h"
#include "support/running_game.h"

namespace {

// A running game with a save file that the ending overwrites.
struct Running : RunningGame {
    // The 360 filler lines make the overwrite visible: after an ending the file holds only the
    // single line "-KAVREK_31-".
    Running() { t.files.files["KAVREK_31.DAT"] = std::vector<std::string>(360, "x"); }
    // Ends the game through a trust loss.
    void storm() {
        // Trust 4 is already below the limit of five, so the zero change that follows ends the
        // game without moving the value.
        s().trust = 4;
        changeTrust(g(), 0, "Sturm");
    }
};

// Returns text from the first occurrence of start onward, or an empty string when start is absent,
// so a later prefix check fails instead of reading past the end.
std::string after(const std::string& text, const std::string& start) {
    auto p = text.find(start);
    return p == std::string::npos ? std::string() : text.substr(p);
}

// The cases pin the rule: 5.2-0.3 gives 4.9 and ends the game, while 5.2-0.2 gives exactly 5.0 and
// does not. 99+7 is clamped to 100. 3+1 still ends the game at 4, and so does 0+0.
TEST(Trust, ChangeEndsTheGameOnlyBelowFive) {
    struct Case {
        double trust, delta, after;
        bool over;
    } cases[] = {
        {5.2, -0.3, 4.9, true}, {5.2, -0.2, 5.0, false}, {99, 7, 100, false}, {100, 0.001, 100, false},
        {40, -3, 37, false},    {3, 1, 4, true},         {0, 0, 0, true},
    };
    for (const Case& c : cases) {
        Running r;
        r.s().trust = c.trust;
        r.s().dayCount = 12;
        // changeTrust returns true while play goes on, so its result is the negation of c.over.
        EXPECT_EQ(changeTrust(r.g(), c.delta, "Fall"), !c.over) << c.trust << " + " << c.delta;
        EXPECT_NEAR(r.s().trust, c.after, 1e-12) << c.trust << " + " << c.delta;
        EXPECT_EQ(r.s().gameOver, c.over) << c.trust << " + " << c.delta;
        // trustDelta keeps the requested amount, not the applied one: 99+7 stores 7 although trust
        // rose by only 1.
        EXPECT_EQ(r.s().trustDelta, c.delta) << "the console and the save file still see the amount";
        ASSERT_FALSE(r.g().trustJournal.empty());
        const TrustChange& last = r.g().trustJournal.back();
        EXPECT_EQ(last.day, 12);
        EXPECT_EQ(last.amount, c.delta);
        EXPECT_STREQ(last.cause, "Fall");
    }

    // The journal keeps the latest changes only.
    Running r;
    // A hundred changes pass through a journal that keeps 64 entries, so only the newest one is
    // checked by value.
    for (int k = 0; k < 100; ++k) changeTrust(r.g(), k, k < 99 ? "früher" : "zuletzt");
    EXPECT_EQ(r.g().trustJournal.size(), 64u);
    EXPECT_EQ(r.g().trustJournal.back().amount, 99);
    EXPECT_STREQ(r.g().trustJournal.back().cause, "zuletzt");
}

TEST(Trust, GameOverTearsDownTheFacilityAndRemovesTheSave) {
    Running r;
    Game& g = r.g();
    // The start-up's sounds are cleared so that the back of the list is the ending's sound.
    r.t.sound.started.clear();
    // Screen is shown first so that its hiding by the ending is observable.
    r.g().ui.get("Screen").visible = true;
    r.storm();
    EXPECT_TRUE(g.s.gameOver);
    for (const char* n : {"Screen", "ScrapRoom", "PauseGame", "Research", "OperationCenter", "KI_Controll",
                          "Build_Maker", "TerraPower", "StartTheGame", "Weiterspielen"})
        EXPECT_FALSE(g.ui.get(n).visible) << n;
    EXPECT_FALSE(g.ui.kavrek[0]->visible);
    EXPECT_FALSE(g.ui.kavrek[57]->visible);
    EXPECT_FALSE(g.ui.lbutton[1]->visible);
    EXPECT_FALSE(g.ui.at("Display", 7).visible);
    EXPECT_TRUE(g.ui.get("Logo").visible);
    EXPECT_EQ(g.ui.get("LogoText").caption, " - GAME OVER -");
    EXPECT_TRUE(g.ui.get("EndeUndAus").visible);
    EXPECT_EQ(g.ui.get("Scroller").caption, " ");
    // The ticker timer stays on to scroll the ending text, while the count timer is stopped.
    EXPECT_TRUE(g.ui.timer(TimerId::Ticker).enabled) << "the ticker tells the ending";
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(r.t.files.files["KAVREK_31.DAT"], std::vector<std::string>{"-KAVREK_31-"});
    ASSERT_FALSE(r.t.sound.started.empty());
    EXPECT_EQ(r.t.sound.started.back(), "Intro2.wav");

    // Closing a dialog afterwards starts nothing again.
    g.click("BOX_OK", 0);
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
}

TEST(Trust, EndingStillShownWhenTheSaveCannotBeOverwritten) {
    Running r;
    // With writes refused, the ending still completes, and a sentence saying the save could not be
    // overwritten is added to the news text.
    r.t.files.failWrites = true;
    r.storm();
    EXPECT_TRUE(r.s().gameOver);
    EXPECT_EQ(r.s().newsText.rfind("Nach ", 0), 0u);
    EXPECT_NE(r.s().newsText.find("Spielstand konnte nicht überschrieben werden"), std::string::npos);
}

TEST(Endings, DayCountStartsAtZeroOnTheFirstDayOfAYear) {
    Running r;
    r.s().yearsElapsed = 3;
    // Day 1 of a year is reported as 0 days, so day n appears as n-1.
    r.s().dayOfYear = 1;
    r.storm();
    EXPECT_EQ(r.s().newsText.rfind("Nach 3 Jahren und 0 Tagen als Administrator von Kavrek 31 stürmt ein Trupp", 0), 0u)
        << r.s().newsText;
}

// The two heads must differ. Per the comment, the equal first pair of draws is discarded and the
// next pair names Ilka Dorn and Dr. Mei Soto.
TEST(Endings, TwoDifferentDepartmentHeadsFall) {
    Running r;
    // First pair equal (both 2), so both are drawn again: 1 and 4.
    for (double v : {0.3, 0.45, 0.1, 0.99}) r.t.random.queue(v);
    r.storm();
    EXPECT_NE(r.s().newsText.find("Existens! Ilka Dorn und Dr. Mei Soto werden während der Kampfhandlungen getötet, "
                                  "das Schicksal der anderen Abteilungsleiter ist ungeklärt. "),
              std::string::npos)
        << r.s().newsText;
}

// The cases as pinned: level 4.5 with 5000 resources gives the AI takeover. Level 4 with 399 gives
// the two-year shortage. 400 and 1000 give no epilogue, and level 0 with 1001 gives the three-year
// shortage.
TEST(Endings, EpilogueByAiLevelAndResources) {
    const std::string heads = "ist ungeklärt. ";
    struct Case {
        double aiLevel, resources;
        const char* begins;  // "" = no epilogue
        std::size_t length;
    } cases[] = {
        {4.5, 5000, "Die KI 'CERBERUS 300' hat die Macht an sich gerissen", 8 + 12 + 175},
        {4, 399, "Innerhalb der nächsten zwei Jahre gehen die Ressourcen zur Neige.", 230},
        {4, 400, "", 0},
        {4, 1000, "", 0},
        {0, 1001, "Trotz aller Sparmaßnahmen gehen die Ressourcen nach drei Jahren zur Neige.", 550},
    };
    for (const Case& c : cases) {
        Running r;
        r.s().aiLevel = c.aiLevel;
        r.s().resources = c.resources;
        r.storm();
        const std::string& t = r.s().newsText;
        // The epilogue is whatever follows the department-heads sentence, which ends in "ist
        // ungeklärt. ".
        auto p = t.find(heads);
        ASSERT_NE(p, std::string::npos) << t;
        const std::string epilogue = t.substr(p + heads.size());
        // rfind(begins, 0) == 0 is a prefix test. An empty begins always passes, so the
        // no-epilogue cases rest on the length check of 0.
        EXPECT_EQ(epilogue.rfind(c.begins, 0), 0u) << epilogue;
        // The 550-character epilogue is allowed 20 characters of slack; every other length must
        // match exactly.
        if (c.length == 550)
            EXPECT_NEAR(static_cast<double>(charCount(epilogue)), 550, 20);
        else
            EXPECT_EQ(charCount(epilogue), c.length) << epilogue;
    }
}

// In story phase 11 the text is exact and has no epilogue. Only BrainSleep's tag selects the
// wording: an empty tag gives the storming survivors, "DEAD" the chosen end.
TEST(Endings, FinalPhase) {
    struct Case {
        const char* tag;
        const char* text;  // after the day count
    } cases[] = {
        {"",
         " Tagen als Administrator von Kavrek 31 haben die Überlebenden den Kommando-Kavrek gestürmt und Ihre "
         "Existens beendet! "},
        {"DEAD",
         " Tagen als Administrator von Kavrek 31 haben Sie sich entschieden, Ihre Existens zu beenden."
         "                      Danke fürs spielen!"},
    };
    for (const Case& c : cases) {
        Running r;
        r.s().storyPhase = 11;
        r.s().yearsElapsed = 30;
        // Day 12 shows as 11 days, as with day 1 showing as 0.
        r.s().dayOfYear = 12;
        r.s().aiLevel = 9;  // no epilogue in the final phase
        r.g().ui.get("BrainSleep").tag = c.tag;
        r.storm();
        EXPECT_EQ(r.s().newsText, std::string("Nach 30 Jahren und 11") + c.text);
    }
}

// In the final phase either answer ends the game and drops trust from 60 to 0. BrainSleep's tag
// becomes "SLEEP" or "DEAD" according to the answer.
TEST(Endings, FinalQuestionAlwaysEndsTheGame) {
    for (const char* answer : {"BrainSleep", "BrainDead"}) {
        Running r;
        Game& g = r.g();
        r.s().storyPhase = 11;
        r.s().trust = 60;
        r.s().trustDelta = 7;  // last left there by a party
        g.ui.get("LastQuestion").visible = true;
        g.ui.get("OperationCenter").visible = true;
        ASSERT_TRUE(g.click(answer, 0));
        SCOPED_TRACE(answer);
        EXPECT_TRUE(r.s().gameOver);
        EXPECT_EQ(r.s().trust, 0);
        EXPECT_FALSE(g.ui.get("LastQuestion").visible);
        EXPECT_FALSE(g.ui.get("OperationCenter").visible);
        EXPECT_TRUE(g.ui.get("EndeUndAus").visible);
        EXPECT_EQ(r.t.files.files["KAVREK_31.DAT"], std::vector<std::string>{"-KAVREK_31-"});
        const std::string& t = r.s().newsText;
        if (std::string(answer) == "BrainSleep") {
            EXPECT_EQ(g.ui.get("BrainSleep").tag, "SLEEP");
            const std::string story = after(t, " Tagen als");
            EXPECT_EQ(story.rfind(" Tagen als Administrator von Kavrek 31 haben Sie sich entschieden, in einen "
                                  "langjähringen Winterschlaf zu fallen.",
                                  0),
                      0u);
            // The sleep story, from " Tagen als" to the closing thanks, is exactly 218 characters
            // long.
            EXPECT_EQ(charCount(story), 218u) << story;
            const std::string thanks = "          Danke fürs Spielen!";
            ASSERT_GE(story.size(), thanks.size());
            EXPECT_EQ(story.substr(story.size() - thanks.size()), thanks);
        } else {
            EXPECT_EQ(g.ui.get("BrainSleep").tag, "DEAD");
            EXPECT_NE(t.find("Ihre Existens zu beenden."), std::string::npos);
        }
    }
}

}  // namespace
