#pragma once
#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "record/platform_io.h"

// Saves that the running game does not wait for. A save that flushes the disk can take tens of
// milliseconds, far longer than a frame of the ticker; Ctrl+S and the autosave hand their lines to
// one writer thread instead. Every other file access goes through here on the game's thread and
// comes after the background work: a save waiting to start is dropped when the game writes the
// same file itself (the game-over marker, "Spielende", closing), so an older game never lands on a
// newer file.
class BackgroundSaver : public FileStore {
public:
    // `note`: what the player should know beside the outcome (FileStore::writeNote, the journal).
    using Done = std::function<void(bool ok, const std::string& error, const std::string& note)>;

    explicit BackgroundSaver(FileStore& files);
    ~BackgroundSaver() override;  // finishes what was handed over

    std::optional<std::vector<std::string>> readLines(const std::string& name, std::size_t maxBytes) override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) override;
    std::string readRefusal(const std::string& name) const override;
    int removeLeftovers(const std::string& name) override;

    std::string writeNote(const std::string& name) const override;

    // Writes on the writer thread; `before` runs there first (the journal of the save) and returns
    // a note for the player or nothing; `done` runs afterwards on the thread of `context` unless
    // it is gone.
    void writeLater(const std::string& name, std::vector<std::string> lines, QObject* context, Done done,
                    std::function<std::string()> before = {});
    // Blocks until nothing is waiting or being written.
    void finish();
    // What the game writes itself now is newer: a save of this name still waiting is dropped, and
    // one being written is waited for. Returns at once on the writer thread itself.
    void settle(const std::string& name);

private:
    struct Job {
        std::string name;
        std::vector<std::string> lines;
        QPointer<QObject> context;
        Done done;
        std::function<std::string()> before;
    };
    void run();

    FileStore& files_;
    QObject homeThread_;            // reports go through here to the thread that made the saver
    std::mutex mutex_;              // guards the job and the flags
    mutable std::mutex fileMutex_;  // one file access at a time
    std::condition_variable changed_;
    std::optional<Job> waiting_;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;
};
