#include "window/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window model with every timer stopped, and a record of what fired when.
struct Clocked {
    WindowModel ui;
    Scheduler sched;
    std::vector<std::string> fired;
    Clocked() {
        for (int i = 0; i < kTimerCount; ++i) ui.setTimer(static_cast<TimerId>(i), false);
        sched.sync(ui);
    }
    void start(TimerId t, int ms) {
        ui.setInterval(t, ms);
        ui.setTimer(t, true);
    }
    void run(long long ms, const std::function<void(TimerId)>& also = {}) {
        sched.advance(ui, ms, [&](TimerId t) {
            fired.push_back(ui.timer(t).name + "@" + std::to_string(sched.now()));
            if (also) also(t);
        });
    }
};

TEST(Scheduler, FiresInTimeOrderWithTiesInTableOrder) {
    Clocked c;
    c.start(TimerId::Ticker, 30);      // later in the table
    c.start(TimerId::TimerCount, 20);  // first in the table
    c.run(60);
    EXPECT_EQ(c.fired, (std::vector<std::string>{"Timer_Count@20", "Ticker@30", "Timer_Count@40", "Timer_Count@60",
                                                 "Ticker@60"}));
    EXPECT_EQ(c.sched.now(), 60);
}

TEST(Scheduler, SplittingARunChangesNothing) {
    Clocked whole, parts;
    for (Clocked* c : {&whole, &parts}) {
        c->start(TimerId::KI, 7);
        c->start(TimerId::Mover, 10);
    }
    whole.run(100);
    for (int k = 0; k < 10; ++k) parts.run(k % 2 ? 13 : 7);
    EXPECT_EQ(whole.fired, parts.fired);
}

TEST(Scheduler, EnablingRestartsTheInterval) {
    Clocked c;
    c.start(TimerId::KI, 100);
    c.run(70);
    c.ui.setTimer(TimerId::KI, true);  // a click re-enables the running timer at 70
    c.run(130);
    EXPECT_EQ(c.fired, (std::vector<std::string>{"KI@170"}));

    // A handler that stops another timer due at the same moment keeps it from firing; one that
    // restarts its own timer counts from that moment.
    Clocked d;
    d.start(TimerId::TimerCount, 50);
    d.start(TimerId::KI, 50);
    d.run(100, [&](TimerId t) {
        if (t != TimerId::TimerCount) return;
        d.ui.setTimer(TimerId::KI, false);
        d.ui.setInterval(TimerId::TimerCount, 30);
    });
    EXPECT_EQ(d.fired, (std::vector<std::string>{"Timer_Count@50", "Timer_Count@80"}));
}

TEST(Scheduler, NextDueAndTimeScale) {
    Clocked c;
    EXPECT_FALSE(c.sched.nextDue(c.ui));
    c.start(TimerId::Ticker, 8);
    c.start(TimerId::Typewriter, 100);
    EXPECT_EQ(c.sched.nextDue(c.ui), 8);

    // Twice as fast: 40 wall milliseconds are 80 game milliseconds, ten ticker steps.
    c.sched.setTimeScale(2);
    c.sched.advanceWall(c.ui, 40, [&](TimerId t) { c.fired.push_back(c.ui.timer(t).name); });
    EXPECT_EQ(c.sched.now(), 80);
    EXPECT_EQ(c.fired.size(), 10u);

    // A quarter speed loses no fraction: four wall steps of 1 ms make one game millisecond.
    c.sched.setTimeScale(0.25);
    for (int k = 0; k < 4; ++k) c.sched.advanceWall(c.ui, 1, [](TimerId) {});
    EXPECT_EQ(c.sched.now(), 81);
    c.sched.setTimeScale(0);  // refused: the game does not stand still by its clock
    EXPECT_EQ(c.sched.timeScale(), 0.25);
}

}  // namespace
