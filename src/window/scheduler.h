#pragma once
// The one clock that fires the game's timers, shared by the window, the console and the tests.
// Due timers fire in time order; timers due at the same moment fire in the order of the timer
// table. Enabling a timer (or changing its interval while it runs) restarts its interval.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "window/window_model.h"

class Scheduler {
public:
    Scheduler();

    // Game time in milliseconds since the game was made.
    long long now() const { return now_; }

    // Advances game time by ms, firing every timer that falls due on the way. A handler may
    // enable, disable or retime any timer; that counts from the moment it ran.
    void advance(WindowModel& ui, long long ms, const std::function<void(TimerId)>& fire);
    // Advances by wall-clock time, scaled by the time scale. Fractions of a game millisecond are
    // carried to the next call, so a slow speed loses no time.
    void advanceWall(WindowModel& ui, double wallMs, const std::function<void(TimerId)>& fire);

    // Takes note of timers enabled or retimed outside advance() (clicks, a handler fired by hand):
    // their interval counts from now.
    void sync(const WindowModel& ui);

    // Game time of the next timer to fire, if any timer runs.
    std::optional<long long> nextDue(const WindowModel& ui);

    // How fast game time runs against the wall clock; 1 is the game's own speed.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);

private:
    long long now_ = 0;
    double carry_ = 0;  // game milliseconds not yet advanced (below one)
    double timeScale_ = 1;
    std::array<long long, kTimerCount> due_{};
    std::array<std::uint64_t, kTimerCount> seenStarts_{};
};
