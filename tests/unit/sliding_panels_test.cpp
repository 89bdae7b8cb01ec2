/*
 * Drives the window's timer-driven animations: the administration console sliding in and out, the
 * screen warming up, the info panel's slide timer and the eye in its box. Each test starts the
 * program through the fixture, then either sets state and fires a timer through the game or calls
 * a step function directly. It checks positions, tags, colours and state counters. Random draws
 * for the eye are taken in order from values queued on t.visual.
 */
#include "presentation/sliding_panels.h"

#include <gtest/gtest.h>

#include "presentation/ai_eye.h"
#include "support/test_game.h"

namespace {

struct Sliding : ::testing::Test {
    TestGame t;
    void SetUp() override { programStart(t.g()); }
    GameState& s() { return t.s(); }
    WindowModel& ui() { return t.g().ui; }
    Control& core() { return ui().get("CPU_Core"); }
    // Mover steps until it stops itself; the count of steps.
    int slide() {
        int steps = 0;
        // The cap of 100 keeps a Mover that never disables itself from hanging the test; the wrong
        // count then fails it instead.
        while (ui().timer(TimerId::Mover).enabled && steps < 100) {
            t.g().fireTimer(TimerId::Mover);
            ++steps;
        }
        return steps;
    }
    // endLeft is the target position and step the signed change per Mover tick; the timer is
    // enabled last so that the next fire carries out the command.
    void command(int endLeft, int step) {
        s().moverCommand = "MOVE";
        s().adminPanelEndLeft = endLeft;
        s().adminPanelStep = step;
        ui().setTimer(TimerId::Mover, true);
    }
};

TEST_F(Sliding, AdministrationConsoleOpensAndClosesWithItsCaptions) {
    ASSERT_EQ(core().left, -100);
    command(8, 5);
    t.g().fireTimer(TimerId::Mover);
    EXPECT_TRUE(core().visible);
    EXPECT_EQ(core().tag, "MOVING");
    // One step was fired by hand before slide(), so 22 steps of 5 take the console from -100 to
    // 10.
    EXPECT_EQ(slide() + 1, 22);
    EXPECT_EQ(core().left, 10);
    EXPECT_EQ(core().tag, "OPEN");
    const Canvas& button = *ui().at("KIButton", 3).canvas;
    EXPECT_EQ(button.printed(), std::vector<std::string>(3, s().adminLabels[3]));

    command(-120, -5);
    // Closing from 10 with step -5, 27 steps reach -125.
    EXPECT_EQ(slide(), 27);
    EXPECT_EQ(core().left, -125);
    EXPECT_EQ(core().tag, "CLOSED");
}

TEST_F(Sliding, OtherCommandsLeaveTheConsoleAlone) {
    for (const char* cmd : {"INTRO", "NOP"}) {
        s().moverCommand = cmd;
        s().adminPanelStep = 5;
        // Called directly, so only the command step runs; other commands must leave the console at
        // its start position of -100.
        moverCommandStep(t.g());
        EXPECT_EQ(core().left, -100) << cmd;
    }
}

TEST_F(Sliding, ScreenWarmsUpToItsLimits) {
    s().moverCommand = "WAKEPC";
    s().moverCounterA = s().moverCounterB = s().moverCounterC = 0;
    for (int k = 0; k < 10; ++k) moverCommandStep(t.g());
    EXPECT_EQ(ui().get("ScreenLabel").backColor, (Rgb{20, 20, 20}));
    // The colour after 200 more steps shows the warm-up climbs and then holds at its upper limits.
    for (int k = 0; k < 200; ++k) moverCommandStep(t.g());
    EXPECT_EQ(ui().get("ScreenLabel").backColor, (Rgb{240, 240, 220}));
}

TEST_F(Sliding, InfoSlideTimerStopsWhenThereIsNothingToMove) {
    ui().get("KavrekInfo").tag = "CLOSED";
    ui().setTimer(TimerId::BIMover, true);
    infoPanelStep(t.g());
    EXPECT_FALSE(ui().timer(TimerId::BIMover).enabled);
    EXPECT_EQ(ui().get("KavrekInfo").left, -132);
}

TEST_F(Sliding, EyeWalksToItsTargetAndPicksNewOnes) {
    s().eyeX = 11;
    s().eyeY = 11;
    s().eyeTimer = 0;
    s().eyeTargetX = 7;
    s().eyeTargetY = 13;
    Canvas& box = *ui().get("EyeBox").canvas;
    // From (11,11) toward (7,13), each step moves one pixel on every axis still off target:
    // (10,12), then (9,13), then sideways to 7.
    eyeStep(t.g());
    EXPECT_EQ(s().eyeX, 10);
    EXPECT_EQ(s().eyeY, 12);
    EXPECT_EQ(box.point(10, 12), (Rgb{0, 0, 0}));      // pupil
    EXPECT_EQ(box.point(10, 11), (Rgb{128, 0, 0}));    // iris
    EXPECT_EQ(box.point(11, 13), (Rgb{192, 0, 0}));    // diagonal
    EXPECT_EQ(box.point(7, 8), (Rgb{255, 128, 128}));  // the glint
    eyeStep(t.g());
    EXPECT_EQ(s().eyeY, 13);
    EXPECT_EQ(box.point(9, 13), (Rgb{0, 0, 0}));  // drawn on arrival
    eyeStep(t.g());
    eyeStep(t.g());  // sideways only, still redrawn
    EXPECT_EQ(s().eyeX, 7);
    EXPECT_EQ(box.point(7, 13), (Rgb{0, 0, 0}));
    const auto version = box.version();
    eyeStep(t.g());  // resting: not redrawn
    EXPECT_EQ(box.version(), version);

    // The twentieth step picks new targets inside the box.
    t.visual.queue(0.0);
    t.visual.queue(0.999);
    // Fifteen more steps make twenty in all, which resets eyeTimer and picks targets 6 and 13 from
    // the two queued draws.
    for (int k = 5; k < 20; ++k) eyeStep(t.g());
    EXPECT_EQ(s().eyeTimer, 0);
    EXPECT_EQ(s().eyeTargetX, 6);
    EXPECT_EQ(s().eyeTargetY, 13);
}

TEST_F(Sliding, PausedScreenRunsTheEyeTimer) {
    // After the pause the eye timer drives the eye; the first step after eyeTimer 33 picks targets.
    s().eyeTimer = 33;
    s().eyeX = s().eyeY = 11;
    t.visual.queue(0.5);
    t.visual.queue(0.5);
    // Firing KIAuge through the game, not calling eyeStep, shows this timer drives the eye step.
    t.g().fireTimer(TimerId::KIAuge);
    EXPECT_EQ(s().eyeTimer, 0);
    EXPECT_EQ(s().eyeTargetX, 10);
    EXPECT_EQ(s().eyeTargetY, 10);
}

}  // namespace
