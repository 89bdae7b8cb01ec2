#pragma once
// A running game: the record, the window model, and the outside world it is handed.
// Every routine takes Game& and reads and writes g.s (the record) and g.ui (the window).
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "record/game_state.h"
#include "record/platform_io.h"
#include "window/journal.h"
#include "window/saving_session.h"
#include "window/scheduler.h"
#include "window/window_model.h"

struct Io {
    Random* random = nullptr;        // the rules' generator
    Random* visualRandom = nullptr;  // looks only: frames, particles, empty-slot looks, ambient choice
    Clock* clock = nullptr;
    Mouse* mouse = nullptr;
    SoundOut* sound = nullptr;
    FileStore* files = nullptr;
    EventPump* events = nullptr;
    JournalStore* journalStore = nullptr;  // none: journal and history live only as long as the program
};

// One change of trust and why it happened; kept for a trust journal, not saved.
struct TrustChange {
    int day = 0;
    double amount = 0;
    const char* cause = "";  // a fixed text
};

// The latest changes of trust in a ring of fixed size, so that keeping them costs next to nothing.
class TrustJournal {
public:
    static constexpr std::size_t kLength = 64;
    void add(const TrustChange& c) { ring_[next_++ % kLength] = c; }
    std::size_t size() const { return next_ < kLength ? next_ : kLength; }
    bool empty() const { return next_ == 0; }
    const TrustChange& back() const { return ring_[(next_ - 1) % kLength]; }
    // The i-th latest change, 0 = the newest; i < size().
    const TrustChange& latest(std::size_t i) const { return ring_[(next_ - 1 - i) % kLength]; }

private:
    std::array<TrustChange, kLength> ring_{};
    std::size_t next_ = 0;
};

struct Game;
using Args = std::vector<std::string>;
using RoutineFn = std::function<void(Game&, const Args&)>;
using ClickFn = std::function<void(Game&, int index)>;
using TimerFn = std::function<void(Game&)>;

// Everything the console and the window can reach by name: routines for `call`, click handlers by
// control name, and the handler of each timer. Filled by registerAllHandlers().
struct Dispatch {
    struct Routine {
        RoutineFn fn;
        int minArgs = 0;
    };
    std::unordered_map<std::string, Routine> routines;
    std::unordered_map<std::string, ClickFn> clicks;  // "Kavrek" -> handler(index)
    std::array<TimerFn, kTimerCount> timers{};

    void routine(const std::string& name, RoutineFn fn, int minArgs = 0) { routines[name] = {std::move(fn), minArgs}; }
    void routine0(const std::string& name, void (*fn)(Game&)) {
        routines[name] = {[fn](Game& g, const Args&) { fn(g); }, 0};
    }
    void click(const std::string& name, ClickFn fn) { clicks[name] = std::move(fn); }
    void timer(TimerId t, TimerFn fn) { timers[static_cast<int>(t)] = std::move(fn); }
};

struct Game {
    GameState s;
    WindowModel ui;
    Io io;
    Dispatch dispatch;
    Scheduler scheduler;  // fires the timers of ui on game time
    TrustJournal trustJournal;
    Journal journal;             // every message, for the message window and the console's log
    History history;             // one sample a day, for the history charts
    bool quitRequested = false;  // the program should end ("Spielende", "EndeUndAus"); the window closes
    SaveKeeping saving;

    explicit Game(Io io);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    double random() { return io.random->next(); }
    double visualRandom() { return io.visualRandom->next(); }
    // A whole number 0..n-1 from the rules' generator: integer part of (n x random).
    int randomInt(int n) { return static_cast<int>(std::floor(n * random())); }
    void seedFromClock() { io.random->seedFromClock(static_cast<std::uint64_t>(io.clock->timeOfDay() * 100)); }

    // Runs a control's click handler; false when the control has none.
    bool click(const std::string& name, int index);
    void fireTimer(TimerId t);
    // Runs a named routine (the console's `call`); false when there is none.
    bool call(const std::string& name, const Args& args);
    // Every click, timer and routine ends here: whatever message the screen shows goes into the
    // journal, whoever put it there.
    void watchScreen();
    // Lets ms of game time pass: every enabled timer fires at its interval, in time order.
    void advanceTime(long long ms);
};

// Every topic adds its routines, clicks and timer handlers here (handlers.cpp).
void registerAllHandlers(Dispatch& d);
