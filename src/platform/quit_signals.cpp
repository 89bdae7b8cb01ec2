#include "platform/quit_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

int pipeEnds[2] = {-1, -1};  // the signal handler can reach nothing else

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

void handle(int sig, void (*fn)(int)) {
    struct sigaction sa {};
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
        }
        onQuit_();
    });
    handle(SIGTERM, onSignal);
    handle(SIGINT, onSignal);
    handle(SIGHUP, onSignal);
    handle(SIGPIPE, SIG_IGN);  // a closed terminal or pipe on standard error is no reason to end
}

QuitSignals::~QuitSignals() {
    handle(SIGTERM, SIG_DFL);
    handle(SIGINT, SIG_DFL);
    handle(SIGHUP, SIG_DFL);
    notifier_.reset();
    for (int& fd : pipeEnds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

namespace {

std::function<void()>* lastWords = nullptr;  // set while a LastWordsAtExit lives
std::thread::id lastWordsThread;

void sayLastWords() {
    // Only on the thread that owns the game; exit() from any other thread finds it running on.
    if (!lastWords || std::this_thread::get_id() != lastWordsThread) return;
    std::function<void()> last = std::move(*lastWords);
    lastWords = nullptr;
    if (last) last();
}

}  // namespace

LastWordsAtExit::LastWordsAtExit(std::function<void()> last) {
    static const bool registered = std::atexit(sayLastWords) == 0;
    if (!registered) return;
    lastWords = new std::function<void()>(std::move(last));
    lastWordsThread = std::this_thread::get_id();
}

LastWordsAtExit::~LastWordsAtExit() {
    delete lastWords;
    lastWords = nullptr;
}

namespace {

// A DestroyNotify event as the X protocol sends it (the same layout as xcb_destroy_notify_event_t).
struct DestroyNotify {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};
constexpr std::uint8_t kDestroyNotify = 17;

}  // namespace

WindowDestroyedWatch::WindowDestroyedWatch(const QWidget& window, std::function<void()> onGone)
    : window_(window), onGone_(std::move(onGone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyedWatch::~WindowDestroyedWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!onGone_ || eventType != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const DestroyNotify*>(message);
    if ((e->responseType & 0x7f) != kDestroyNotify) return false;
    const WId own = window_.internalWinId();
    if (own == 0 || e->window != own) return false;
    // Not from within Qt's handling of the event: the close that follows may ask the player.
    QTimer::singleShot(0, QCoreApplication::instance(), std::exchange(onGone_, nullptr));
    return false;
}
