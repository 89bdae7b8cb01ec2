// Broken data files: the window still comes up with its start screen, says that the data is
// broken, lists the problems as far as they fit and offers no game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <fstream>

#include "game/player_actions.h"
#include "platform/game_window.h"
#include "platform/window_painter.h"
#include "support/source_data.h"
#include "support/test_game.h"

namespace {

// A mod folder whose rooms.toml names `mistakes` rooms the game does not have.
std::vector<std::string> problemsOfBrokenMod(int mistakes) {
    QTemporaryDir dir;
    std::string rooms;
    for (int k = 0; k < mistakes; ++k) rooms += "[room.no_such_room_" + std::to_string(k) + "]\nbuild_cost = 1\n";
    std::ofstream(QDir(dir.path()).filePath(QStringLiteral("rooms.toml")).toStdString()) << rooms;
    DiskDataFiles files;
    DataLoad load = loadGameData(files, kSourceDataDir, {dir.path().toStdString()});
    std::vector<std::string> lines;
    for (const DataProblem& p : load.problems) lines.push_back(p.text());
    useGameData(std::move(load.data));  // as the program does: the start screen runs on what was read
    return lines;
}

struct BrokenStart : ::testing::Test {
    void TearDown() override { loadSourceGameData(); }
};

bool noteYellow(QColor c) { return c.red() > 120 && c.green() > 100 && c.blue() < 60; }

}  // namespace

TEST_F(BrokenStart, ManyProblemsAreListedAsFarAsTheyFitAndNoGameIsOffered) {
    const std::vector<std::string> problems = problemsOfBrokenMod(40);
    ASSERT_EQ(problems.size(), 40u);
    TestGame t;
    Game& g = t.g();
    programStart(g);
    showBrokenData(g, problems);

    for (const char* button : {"Weiterspielen", "StartTheGame"}) EXPECT_FALSE(g.ui.get(button).visible) << button;
    EXPECT_FALSE(actionAllowed(g, PlayerAction::NewGame));
    EXPECT_FALSE(actionAllowed(g, PlayerAction::Continue));

    const std::vector<std::string>& notes = g.ui.startNotes;
    ASSERT_GE(notes.size(), 4u);
    EXPECT_NE(notes.front().find("Die Spieldaten sind fehlerhaft"), std::string::npos) << notes.front();
    EXPECT_EQ(notes[1], problems[0]);
    EXPECT_NE(notes[1].find("rooms.toml:1:7: room 'no_such_room_0'"), std::string::npos) << notes[1];
    // Heading, the problems shown, "… und N weitere", the hint: the shown and the rest make all 40.
    const std::size_t shown = notes.size() - 3;
    EXPECT_GT(shown, 2u);
    EXPECT_LT(shown, problems.size());
    EXPECT_EQ(notes[notes.size() - 2], "… und " + std::to_string(problems.size() - shown) + " weitere");
    for (std::size_t k = 0; k < shown; ++k) EXPECT_EQ(notes[1 + k], problems[k]);

    // The notes are painted where the start screen writes them; a click where "Neues Spiel" sat
    // starts nothing.
    const QImage img = renderWindow(g.ui);
    int yellow = 0;
    for (int y = kStartNotesArea.top(); y <= kStartNotesArea.bottom(); ++y)
        for (int x = kStartNotesArea.left(); x <= kStartNotesArea.right(); ++x)
            yellow += noteYellow(img.pixelColor(x, y));
    EXPECT_GT(yellow, 500);
    const std::string modeBefore = t.s().startMode;
    GameWindow w(g);
    w.show();
    const QPoint at = QPoint(370 + 260 + 10, 144 + 176 + 10) + QPoint(0, w.menuHeight());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    w.doAction(PlayerAction::NewGame);
    EXPECT_EQ(t.s().startMode, modeBefore);
    EXPECT_FALSE(g.saving.gameStarted);
    EXPECT_TRUE(g.ui.get("Schleier").visible) << "the start screen stays";
}

TEST_F(BrokenStart, AFewProblemsAreAllListed) {
    const std::vector<std::string> problems = problemsOfBrokenMod(2);
    TestGame t;
    programStart(t.g());
    showBrokenData(t.g(), problems);
    const std::vector<std::string>& notes = t.g().ui.startNotes;
    ASSERT_EQ(notes.size(), 4u) << ::testing::PrintToString(notes);
    EXPECT_EQ(notes[1], problems[0]);
    EXPECT_EQ(notes[2], problems[1]);
    EXPECT_NE(notes[3].find("--check-data"), std::string::npos);
}
