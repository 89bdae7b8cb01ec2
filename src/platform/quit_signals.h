#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

class QWidget;

// SIGTERM, SIGINT and SIGHUP (also the terminal the game was started from closing) end the game as
// closing the window does. The signal handler only writes a byte to a socket pair; the event loop
// reads it and runs `onQuit` on the game's thread. A broken pipe no longer ends the program.
class QuitSignals : public QObject {
public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals() override;

private:
    std::function<void()> onQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// When the connection to the display breaks (the X server ended, or it cut us off), Qt ends the
// program with exit() from within its event loop: no event, no close, no unwinding. While this
// lives, `last` runs then, once, on the game's thread, before the program is gone.
class LastWordsAtExit {
public:
    explicit LastWordsAtExit(std::function<void()> last);
    ~LastWordsAtExit();
    LastWordsAtExit(const LastWordsAtExit&) = delete;
    LastWordsAtExit& operator=(const LastWordsAtExit&) = delete;
};

// A window destroyed from outside (another program asked the X server to) gets no close request:
// Qt would go on with a window nobody can see. This watches for it and runs `onGone` once.
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
public:
    WindowDestroyedWatch(const QWidget& window, std::function<void()> onGone);
    ~WindowDestroyedWatch() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> onGone_;
};
