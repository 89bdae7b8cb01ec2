#pragma once
// The outside world as the rules see it. The game is handed one of each; the Qt window and the
// headless console provide their own. Nothing in the rules touches files, clocks, sound devices
// or the mouse except through these.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "record/twister.h"

// Uniform numbers in [0, 1). Replays queued values first (tests steer rolls with them).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    double next() {
        if (!queued_.empty()) {
            double v = queued_.front();
            queued_.pop_front();
            return v;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }
    // The same as n calls of next() whose values nobody uses, without working them out.
    void skip(std::uint64_t n) {
        for (; n > 0 && !queued_.empty(); --n) queued_.pop_front();
        engine_.discard(n);
    }
    void seed(std::uint64_t s) {
        engine_.seed(s);
        queued_.clear();
    }
    // "Seed from the clock": only the windowed game reseeds; a scripted run stays reproducible.
    void seedFromClock(std::uint64_t clockValue) {
        if (clockSeeding_) engine_.seed(clockValue);
    }
    void setClockSeeding(bool on) { clockSeeding_ = on; }
    void queue(double v) { queued_.push_back(v); }

private:
    Twister64 engine_;
    std::deque<double> queued_;
    bool clockSeeding_ = true;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight with hundredths.
    virtual double timeOfDay() const = 0;
    // Wall-clock time as text, "HH:MM:SS".
    virtual std::string timeText() const = 0;
};

class Mouse {
public:
    virtual ~Mouse() = default;
    // Mouse position in window pixels.
    virtual int x() const = 0;
    virtual int y() const = 0;
};

// Sound output. File names are relative to the Sounds folder beside the program ("79.wav").
// A missing file or a machine without audio is silent; nothing here may block.
class SoundOut {
public:
    virtual ~SoundOut() = default;
    // The simple one-shot player: a new sound cuts off the previous one-shot.
    virtual void playOnce(const std::string& file) = 0;
    // The channel player, driven by aliases as a media command interface would be.
    virtual void openAlias(const std::string& alias, const std::string& file) = 0;
    virtual void playAlias(const std::string& alias) = 0;  // from the start
    virtual void stopAlias(const std::string& alias) = 0;
    virtual void closeAlias(const std::string& alias) = 0;
    // Wave output volume, 0..100.
    virtual void setVolume(int percent) = 0;
};

// Files in the working directory. Texts in memory are UTF-8; the store converts to and from the
// Windows-1252 lines with CR LF that the game's files use.
class FileStore {
public:
    virtual ~FileStore() = default;
    // All lines of the file, or nullopt when it is missing or unreadable. CR LF, LF and CR alone
    // all end a line. Anything but a regular file of at most maxBytes counts as missing, and
    // reading never blocks (a pipe or a device in its place is refused, not opened for reading).
    virtual std::optional<std::vector<std::string>> readLines(const std::string& name, std::size_t maxBytes) = 0;
    // Replaces the file with these lines, all or nothing: a failure leaves the old file as it was
    // and returns false with a reason.
    virtual bool writeLines(const std::string& name, const std::vector<std::string>& lines,
                            std::string* error = nullptr) = 0;
    // Why the last read of this name found something but did not read it, as a German sentence
    // for the player (a folder, a pipe, a file too large); empty when it was read or is missing.
    virtual std::string readRefusal(const std::string& /*name*/) const { return {}; }
    // Removes temporary files that an interrupted save of this name left behind in an earlier run;
    // returns how many.
    virtual int removeLeftovers(const std::string& /*name*/) { return 0; }
    // What the player should know about the last write of this name beyond its success or reason,
    // as German sentences: after a failure what became of the file that was there (empty: it is
    // untouched), after a success what did not go as it should (no backup could be kept).
    virtual std::string writeNote(const std::string& /*name*/) const { return {}; }
};

// The game's data files and those of mods, read as they are: UTF-8 text, no code page, whole paths.
class DataFiles {
public:
    virtual ~DataFiles() = default;
    // The whole file, or nullopt when there is no regular file of at most maxBytes at `path`.
    virtual std::optional<std::string> readText(const std::string& path, std::size_t maxBytes) = 0;
    virtual bool isFolder(const std::string& path) = 0;
    // The regular files directly in `folder` whose names end in `suffix`, as whole paths sorted by
    // name; none when the folder is missing.
    virtual std::vector<std::string> filesIn(const std::string& folder, const std::string& suffix) = 0;
};

// "Let pending window events run once." A no-op without a window.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processPending() = 0;
};
