#pragma once
// A running game: the record, the window model, and the outside world it is handed.
// Every routine takes Game& and reads and writes g.s (the record) and g.ui (the window).
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/game_state.h"
#include "state/platform_io.h"
#include "state/save_keeping.h"
#include "view/window_model.h"

struct Io {
    Random* random = nullptr;        // the rules' generator
    Random* visualRandom = nullptr;  // looks only: frames, particles, empty-slot looks, ambient choice
    Clock* clock = nullptr;
    Mouse* mouse = nullptr;
    SoundOut* sound = nullptr;
    FileStore* files = nullptr;
    EventPump* events = nullptr;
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
    bool quitRequested = false;  // the program should end ("Spielende", "EndeUndAus"); the window closes
    SaveKeeping saving;

    explicit Game(Io io);

    double random() { return io.random->next(); }
    double visualRandom() { return io.visualRandom->next(); }
    // A whole number 0..n-1 from the rules' generator: integer part of (n x random).
    int randomInt(int n) { return static_cast<int>(std::floor(n * random())); }
    void seedFromClock() {
        io.random->seedFromClock(static_cast<std::uint64_t>(io.clock->timeOfDay() * 100));
    }

    // Runs a control's click handler; false when the control has none.
    bool click(const std::string& name, int index);
    void fireTimer(TimerId t);
};

// Every topic adds its routines, clicks and timer handlers here (handlers.cpp).
void registerAllHandlers(Dispatch& d);
