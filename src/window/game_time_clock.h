#pragma once
// The clock of a game without a window: it follows the game's scheduler, so the time of day the
// rules read moves with game time. The day starts at noon so that time-of-day digits vary like a
// real clock's.
#include <cstdio>
#include <string>

#include "record/platform_io.h"
#include "window/scheduler.h"

class GameTimeClock : public Clock {
public:
    const Scheduler* scheduler = nullptr;
    double timeOfDay() const override {
        const long long nowMs = scheduler ? scheduler->now() : 0;
        return 43200.0 + static_cast<double>(nowMs / 10) / 100.0;
    }
    std::string timeText() const override {
        const long long t = static_cast<long long>(timeOfDay()) % 86400;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, (t / 60) % 60, t % 60);
        return buf;
    }
};
