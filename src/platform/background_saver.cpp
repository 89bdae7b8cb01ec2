#include "platform/background_saver.h"

#include <QMetaObject>

BackgroundSaver::BackgroundSaver(FileStore& files) : files_(files), worker_([this] { run(); }) {}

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
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        std::string error;
        bool ok;
        {
            std::lock_guard files(fileMutex_);
            ok = files_.writeLines(job.name, job.lines, &error);
            if (ok && job.then) job.then();
        }
        // The context is looked at on its own thread only: it may be gone by the time the report arrives.
        QMetaObject::invokeMethod(
            &homeThread_,
            [context = job.context, done = std::move(job.done), ok, error] {
                if (context) done(ok, error);
            },
            Qt::QueuedConnection);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void BackgroundSaver::writeLater(const std::string& name, std::vector<std::string> lines, QObject* context, Done done,
                                 std::function<void()> then) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = Job{name, std::move(lines), context, std::move(done),
                       std::move(then)};  // a newer save replaces a waiting one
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

bool BackgroundSaver::writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
    {
        std::unique_lock lock(mutex_);
        if (waiting_ && waiting_->name == name) waiting_.reset();  // what the game writes now is newer
        changed_.wait(lock, [this] { return !busy_; });
    }
    std::lock_guard files(fileMutex_);
    return files_.writeLines(name, lines, error);
}
