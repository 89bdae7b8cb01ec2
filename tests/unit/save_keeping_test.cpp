#include "game/save_keeping.h"

#include <gtest/gtest.h>

#include "game/save_file.h"
#include "presentation/message_screen.h"
#include "rules/screen_close.h"
#include "support/test_game.h"

namespace {

const char* const kFile = "KAVREK_31.DAT";

// A new game with its handbook page closed: the day timer runs.
void startRunning(TestGame& t) {
    programStart(t.g());
    startNewGame(t.g());
    resumeFromScreen(t.g());
}

int savedDay(TestGame& t) { return std::stoi(t.files.files.at(kFile).at(10)); }

}  // namespace

// Ctrl+S, the autosave and closing all refuse what "Spielende" refuses, and the start screen.
TEST(SaveKeeping, RefusalsLeaveTheFileAlone) {
    struct Case {
        const char* what;
        bool started;
        bool gameOver;
        int storyPhase;
        SaveResult expected;
    } cases[] = {
        {"start screen", false, false, 0, SaveResult::NoGame},
        {"game over", true, true, 0, SaveResult::GameOver},
        {"final phase", true, false, 10, SaveResult::FinalPhase},
        {"running", true, false, 9, SaveResult::Saved},
    };
    for (const Case& c : cases) {
        for (bool closing : {false, true}) {
            TestGame t;
            if (c.started)
                startRunning(t);
            else
                programStart(t.g());
            t.s().gameOver = c.gameOver;
            t.s().storyPhase = c.storyPhase;
            t.files.files[kFile] = {kSaveMarker};
            const SaveOutcome out = closing ? saveBeforeClosing(t.g()) : saveWhilePlaying(t.g());
            EXPECT_EQ(out.result, c.expected) << c.what;
            EXPECT_EQ(t.files.files[kFile].size(), c.expected == SaveResult::Saved ? 360u : 1u) << c.what;
            EXPECT_FALSE(out.message().empty()) << c.what;
        }
    }
}

// Saving while playing writes exactly the file "Spielende" writes, and only closing cuts the
// running research rate as that save does.
TEST(SaveKeeping, WhilePlayingWritesTheSameFileButKeepsTheRate) {
    TestGame t;
    startRunning(t);
    t.s().researchRate = 0.0123456789;
    ASSERT_TRUE(saveWhilePlaying(t.g()).written());
    const auto whilePlaying = t.files.files[kFile];
    EXPECT_EQ(t.s().researchRate, 0.0123456789);
    EXPECT_EQ(whilePlaying[37], " 0.012");
    ASSERT_TRUE(saveBeforeClosing(t.g()).written());
    EXPECT_EQ(t.files.files[kFile], whilePlaying);
    EXPECT_EQ(t.s().researchRate, 0.012);
}

// A failed save says why in the window's words and leaves the game without an AI message.
TEST(SaveKeeping, FailedSaveKeepsOldFileAndTheGame) {
    TestGame t;
    startRunning(t);
    t.files.files[kFile] = {"old"};
    t.files.failWrites = true;
    const std::string aiMessage = t.s().aiMessage;
    const SaveOutcome out = saveWhilePlaying(t.g());
    EXPECT_EQ(out.result, SaveResult::Failed);
    EXPECT_EQ(out.message(), "Speichern fehlgeschlagen: disk full. Der alte Spielstand bleibt erhalten.");
    EXPECT_EQ(out.message(true).rfind("Automatisches Speichern fehlgeschlagen: disk full", 0), 0u);
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{"old"});
    EXPECT_EQ(t.s().aiMessage, aiMessage);
}

// The autosave runs after the day tick every N days and counts from the last save.
TEST(SaveKeeping, AutosaveEveryNDays) {
    TestGame t;
    startRunning(t);
    t.g().saving.autosaveDays = 3;
    for (int d = 1; d <= 7; ++d) {
        t.g().fireTimer(TimerId::TimerCount);
        if (d == 3) {
            EXPECT_EQ(savedDay(t), 3);
        }
        if (d == 4) {
            EXPECT_EQ(savedDay(t), 3);
            ASSERT_TRUE(saveWhilePlaying(t.g()).written());  // Ctrl+S starts the count again
        }
    }
    EXPECT_EQ(savedDay(t), 7);

    t.g().saving.autosaveDays = 0;
    for (int d = 0; d < 5; ++d) t.g().fireTimer(TimerId::TimerCount);
    EXPECT_EQ(savedDay(t), 7);
}

// With a writer thread the save leaves as lines: the same lines, the running rate untouched.
TEST(SaveKeeping, BackgroundWriterGetsTheSameLines) {
    TestGame t;
    startRunning(t);
    t.s().researchRate = 0.0123456789;
    std::vector<std::pair<std::vector<std::string>, bool>> handed;
    t.g().saving.writeInBackground = [&](std::vector<std::string> lines, bool automatic, std::function<std::string()>) {
        handed.emplace_back(std::move(lines), automatic);
    };
    t.g().saving.autosaveDays = 2;
    EXPECT_EQ(saveWhilePlaying(t.g()).result, SaveResult::Writing);
    t.g().fireTimer(TimerId::TimerCount);
    t.g().fireTimer(TimerId::TimerCount);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_FALSE(handed[0].second);
    EXPECT_TRUE(handed[1].second);
    EXPECT_EQ(handed[1].first[10], " 2");
    EXPECT_EQ(handed[1].first[37], " 0.012");
    EXPECT_EQ(t.s().researchRate, 0.0123456789);
    EXPECT_TRUE(t.files.files.empty());
}

// The day that ends the game writes the marker; the autosave after it must not bring the game back.
TEST(SaveKeeping, AutosaveNeverOverwritesTheGameOverMarker) {
    TestGame t;
    startRunning(t);
    t.g().saving.autosaveDays = 1;
    t.s().trust = 4.9;
    t.g().fireTimer(TimerId::TimerCount);
    ASSERT_TRUE(t.s().gameOver);
    EXPECT_EQ(t.files.files[kFile], std::vector<std::string>{kSaveMarker});
}
