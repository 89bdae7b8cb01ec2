/*
 * Runs game time in whole milliseconds and fires timers off the WindowModel's timer table. It
 * notes a timer's new start by a change in its starts counter, and from then on holds its due
 * time. advance() fires the earliest due timer, with ties going to the lower index because the
 * comparison is strict. It repeats until nothing falls due by the target.
 */
#include "window/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The maximum makes the first sync() see every timer as newly started.
Scheduler::Scheduler() { seenStarts_.fill(std::numeric_limits<std::uint64_t>::max()); }

void Scheduler::sync(const WindowModel& ui) {
    for (int i = 0; i < kTimerCount; ++i) {
        const TimerCtl& t = ui.timer(static_cast<TimerId>(i));
        if (t.starts != seenStarts_[i]) {
            seenStarts_[i] = t.starts;
            due_[i] = now_ + t.interval;
        }
    }
}

std::optional<long long> Scheduler::nextDue(const WindowModel& ui) {
    sync(ui);
    std::optional<long long> next;
    for (int i = 0; i < kTimerCount; ++i) {
        const TimerCtl& t = ui.timer(static_cast<TimerId>(i));
        if (!t.enabled || t.interval <= 0) continue;
        // An overdue timer is reported as due now.
        const long long due = std::max(due_[i], now_);
        if (!next || due < *next) next = due;
    }
    return next;
}

void Scheduler::advance(WindowModel& ui, long long ms, const std::function<void(TimerId)>& fire) {
    const long long target = now_ + std::max(0LL, ms);
    for (;;) {
        sync(ui);
        int next = -1;
        for (int i = 0; i < kTimerCount; ++i) {
            const TimerCtl& t = ui.timer(static_cast<TimerId>(i));
            if (!t.enabled || t.interval <= 0) continue;
            if (due_[i] < now_) due_[i] = now_;
            if (due_[i] <= target && (next < 0 || due_[i] < due_[next])) next = i;
        }
        if (next < 0) break;
        // Interval 100 due at 100, advance(250): it fires at 100 and 200, then 300 lies past the
        // target and now_ ends at 250.
        now_ = due_[next];
        const auto id = static_cast<TimerId>(next);
        const std::uint64_t before = ui.timer(id).starts;
        fire(id);
        const TimerCtl& t = ui.timer(id);
        // A handler that restarted its own timer gets its next time from sync() on the next round.
        if (t.starts == before) due_[next] += std::max(1, t.interval);
    }
    now_ = target;
    sync(ui);
}

void Scheduler::advanceWall(WindowModel& ui, double wallMs, const std::function<void(TimerId)>& fire) {
    // At scale 0.5, two calls of 3 ms give 1.5: one ms advances and 0.5 carries over, then 2.0
    // makes two more.
    carry_ += std::max(0.0, wallMs) * timeScale_;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    advance(ui, static_cast<long long>(whole), fire);
}

void Scheduler::setTimeScale(double scale) {
    // A non-finite or non-positive scale is ignored and the old one kept.
    if (std::isfinite(scale) && scale > 0) timeScale_ = scale;
}
