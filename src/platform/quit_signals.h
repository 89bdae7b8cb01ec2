#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// SIGTERM and SIGINT end the game as closing the window does. The signal handler only writes a
// byte to a socket pair; the event loop reads it and runs `onQuit` on the game's thread.
class QuitSignals : public QObject {
public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals() override;

private:
    std::function<void()> onQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
