#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/game_window.h"
#include "record/field_registry.h"
#include "support/running_game.h"

namespace {

std::vector<std::string> wholeRecord(const GameState& s) {
    std::vector<std::string> v;
    for (const FieldInfo& f : fieldRegistry())
        for (int i = f.lo; i <= f.hi; ++i) v.push_back(std::string(f.name) + "=" + fieldText(s, {&f, i}));
    return v;
}

}  // namespace

// The window lets game time follow the wall clock through the shared scheduler: the game it runs
// is the same, field for field, as one advanced headless by the same game time. So every due
// timer fired once, in time order, none skipped or doubled.
TEST(TimerDrive, WindowPlaysTheSameGameAsTheHeadlessClock) {
    RunningGame windowed, headless;
    QElapsedTimer wall;  // started before the window's own clock, so it never runs behind it
    wall.start();
    GameWindow w(windowed.g());
    w.show();

    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    const long long gameMs = windowed.g().scheduler.now();
    EXPECT_LE(gameMs, wall.elapsed());
    EXPECT_GE(gameMs, 200) << "game time follows the wall clock";

    headless.g().advanceTime(gameMs);
    const auto a = wholeRecord(windowed.s()), b = wholeRecord(headless.s());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]);
}
