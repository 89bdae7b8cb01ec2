/*
 * Writes saves on one worker thread. At most one job waits, and a newer writeLater replaces it.
 * fileMutex_ serializes every file access made by the worker and by the direct calls, and mutex_
 * guards waiting_, busy_ and stopping_. Results are posted back to the home thread, and finish,
 * settle and the destructor wait on changed_ for the worker to become idle.
 */
#include "platform/background_saver.h"

#include <QMetaObject>

BackgroundSaver::BackgroundSaver(FileStore& files) : files_(files), worker_([this] { run(); }) {}

// finish runs first so that a waiting save is still written before the worker stops.
BackgroundSaver::~BackgroundSaver() {
    finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BackgroundSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || waiting_; });
        // Returns only when stopping with nothing waiting, so a waiting job is done first.
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        std::string error, note;
        bool ok;
        {
            std::lock_guard files(fileMutex_);
            const std::string before = job.before ? job.before() : std::string();
            ok = files_.writeLines(job.name, job.lines, &error);
            const std::string after = files_.writeNote(job.name);
            // After a failure only the save counts: its journal belongs to a game not saved.
            note = ok && !before.empty() ? (after.empty() ? before : before + " " + after) : after;
        }
        // The context is looked at on its own thread only: it may be gone by the time the report arrives.
        QMetaObject::invokeMethod(
            &homeThread_,
            [context = job.context, done = std::move(job.done), ok, error, note] {
                if (context) done(ok, error, note);
            },
            Qt::QueuedConnection);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void BackgroundSaver::writeLater(const std::string& name, std::vector<std::string> lines, QObject* context, Done done,
                                 std::function<std::string()> before) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = Job{name, std::move(lines), context, std::move(done),
                       std::move(before)};  // a newer save replaces a waiting one
    }
    changed_.notify_all();
}

void BackgroundSaver::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

std::optional<std::vector<std::string>> BackgroundSaver::readLines(const std::string& name, std::size_t maxBytes) {
    std::lock_guard files(fileMutex_);
    return files_.readLines(name, maxBytes);
}

std::string BackgroundSaver::readRefusal(const std::string& name) const {
    std::lock_guard files(fileMutex_);
    return files_.readRefusal(name);
}

int BackgroundSaver::removeLeftovers(const std::string& name) {
    finish();  // a save being written has a temporary file of its own
    std::lock_guard files(fileMutex_);
    return files_.removeLeftovers(name);
}

// Drops a waiting save of the same name so it cannot later overwrite the direct write, then waits
// for a running save. On the worker thread it returns at once, because waiting there for busy_ to
// clear would never end.
void BackgroundSaver::settle(const std::string& name) {
    if (std::this_thread::get_id() == worker_.get_id()) return;
    std::unique_lock lock(mutex_);
    if (waiting_ && waiting_->name == name) waiting_.reset();
    changed_.wait(lock, [this] { return !busy_; });
}

// Writes synchronously on the caller's thread, after settle.
bool BackgroundSaver::writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
    settle(name);
    std::lock_guard files(fileMutex_);
    return files_.writeLines(name, lines, error);
}

std::string BackgroundSaver::writeNote(const std::string& name) const {
    std::lock_guard files(fileMutex_);
    return files_.writeNote(name);
}
