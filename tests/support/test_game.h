/*
 * Gives the rules tests a Game whose outside world lives in memory: a fixed clock, a settable
 * mouse, a sound output that records what it plays, a map of files and a counter of event pumps.
 * TestGame seeds two Random sources with 1 and 2 and hands pointers to every member to the Game
 * through Io. The game member is declared last, so it is built after everything it points to and
 * destroyed before it. Tests read the results from the members afterwards: sound.started,
 * files.files and events.calls.
 */
#pragma once
// A game with in-memory outside world for unit tests of the rules.
#include <map>
#include <memory>

#include "game/startup.h"
#include "window/game.h"

struct FakeClock : Clock {
    // 43200 is 12 × 3600, which agrees with the fixed text "12:00:00"; changing t does not change
    // that text.
    double t = 43200;
    double timeOfDay() const override { return t; }
    std::string timeText() const override { return "12:00:00"; }
};
struct FakeMouse : Mouse {
    int px = 0, py = 0;
    int x() const override { return px; }
    int y() const override { return py; }
};
struct FakeSound : SoundOut {
    std::vector<std::string> started;
    std::map<std::string, std::string> aliases;
    void playOnce(const std::string& f) override { started.push_back(f); }
    void openAlias(const std::string& a, const std::string& f) override { aliases[a] = f; }
    // Plays whatever file was last opened under the alias; an alias that was never opened, or was
    // already closed, records nothing.
    void playAlias(const std::string& a) override {
        if (aliases.count(a)) started.push_back(aliases[a]);
    }
    void stopAlias(const std::string&) override {}
    void closeAlias(const std::string& a) override { aliases.erase(a); }
    void setVolume(int) override {}
};
struct FakeFiles : FileStore {
    std::map<std::string, std::vector<std::string>> files;
    // When set, every write fails with "disk full" and leaves the stored files as they were.
    bool failWrites = false;
    // The size limit is ignored; an unknown name gives nullopt, and a known one gives a copy of
    // its stored lines.
    std::optional<std::vector<std::string>> readLines(const std::string& n, std::size_t) override {
        auto it = files.find(n);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool writeLines(const std::string& n, const std::vector<std::string>& l, std::string* e) override {
        if (failWrites) {
            if (e) *e = "disk full";
            return false;
        }
        files[n] = l;
        return true;
    }
};
struct FakeEvents : EventPump {
    int calls = 0;
    void processPending() override { ++calls; }
};

struct TestGame {
    Random random{1}, visual{2};
    FakeClock clock;
    FakeMouse mouse;
    FakeSound sound;
    FakeFiles files;
    FakeEvents events;
    std::unique_ptr<Game> game;
    TestGame() {
        // Clock seeding is switched off for both sources, so their draws follow the seeds given
        // above.
        random.setClockSeeding(false);
        visual.setClockSeeding(false);
        game = std::make_unique<Game>(Io{&random, &visual, &clock, &mouse, &sound, &files, &events});
    }
    Game& g() { return *game; }
    GameState& s() { return game->s; }
};
