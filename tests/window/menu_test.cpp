#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "game/save_file.h"
#include "platform/game_window.h"
#include "platform/menu_bar.h"
#include "platform/modules.h"
#include "platform/player_settings.h"
#include "platform/qt_pictures.h"
#include "platform/window_painter.h"
#include "record/game_data.h"
#include "rules/trust.h"
#include "support/test_game.h"

namespace {

using A = PlayerAction;

void key(GameWindow& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QCoreApplication::sendEvent(&w, &e);
}

struct Entries {
    bool newGame, resume, save, pause, faster, slower;
};
void expectEntries(GameMenuBar& m, Entries want, const char* where) {
    m.refresh();
    EXPECT_EQ(m.action(A::NewGame)->isEnabled(), want.newGame) << where;
    EXPECT_EQ(m.action(A::Continue)->isEnabled(), want.resume) << where;
    EXPECT_EQ(m.action(A::Save)->isEnabled(), want.save) << where;
    EXPECT_EQ(m.action(A::Pause)->isEnabled(), want.pause) << where;
    EXPECT_EQ(m.action(A::Faster)->isEnabled(), want.faster) << where;
    EXPECT_EQ(m.action(A::Slower)->isEnabled(), want.slower) << where;
    for (A always : {A::Quit, A::FullScreen, A::Messages, A::History, A::Mute, A::Handbook})
        EXPECT_TRUE(m.action(always)->isEnabled()) << where;
}

// The menu greys out what the game does not allow at the moment, and its entries run the same
// handlers as the keys and the controls.
TEST(GameMenu, EntriesFollowTheGame) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    GameWindow w(g);
    w.show();
    GameMenuBar& m = *w.menu();
    expectEntries(m, {true, false, false, false, true, false}, "start screen");

    m.action(A::NewGame)->trigger();
    EXPECT_EQ(g.s.startMode, "NEWGAME");
    EXPECT_TRUE(g.ui.get("Screen").visible) << "the opening message";
    key(w, Qt::Key_Return);
    EXPECT_FALSE(g.ui.get("Screen").visible) << "Enter pressed its Ok";
    expectEntries(m, {false, false, true, true, true, false}, "in play");

    m.action(A::Pause)->trigger();
    m.refresh();
    EXPECT_TRUE(m.action(A::Pause)->isChecked());
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
    key(w, Qt::Key_Space);
    m.refresh();
    EXPECT_FALSE(m.action(A::Pause)->isChecked());
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);

    m.speedEntry(4)->trigger();
    EXPECT_EQ(w.speed(), 4);
    expectEntries(m, {false, false, true, true, false, true}, "in play at 4x");
    key(w, Qt::Key_Minus);
    EXPECT_EQ(w.speed(), 2);

    g.s.trust = 4;
    changeTrust(g, -1, "Test");
    ASSERT_TRUE(g.s.gameOver);
    m.speedEntry(4)->trigger();  // the window looks at the game again
    expectEntries(m, {true, false, false, false, false, true}, "after a game over");
    EXPECT_TRUE(w.notice().contains(QStringLiteral("Neues Spiel"))) << "the way on is told";
    key(w, Qt::Key_Space);  // the pause button is gone: nothing happens
    EXPECT_TRUE(g.s.gameOver);
    ASSERT_NE(w.againButton(), nullptr);
    EXPECT_TRUE(w.againButton()->isVisible()) << "a button beside Beenden leads on too";
    EXPECT_FALSE(w.againButton()->geometry().intersects(w.fit().toWidget(windowRect(g.ui, g.ui.get("EndeUndAus")))))
        << "it covers nothing of the game's own button";

    // Back to the start screen as at program start, in the same window; the button does what the
    // menu entry does.
    w.againButton()->click();
    EXPECT_FALSE(g.s.gameOver);
    EXPECT_FALSE(w.againButton()->isVisible());
    EXPECT_TRUE(g.ui.get("Weiterspielen").visible);
    EXPECT_FALSE(g.ui.get("EndeUndAus").visible);
    EXPECT_TRUE(g.journal.entries().empty());
    EXPECT_EQ(w.speed(), 4) << "the speed is the player's, not the game's";
    EXPECT_TRUE(w.notice().isEmpty());
    expectEntries(m, {true, false, false, false, false, true}, "start screen again");
    key(w, Qt::Key_N);
    EXPECT_EQ(g.s.startMode, "NEWGAME");
    EXPECT_TRUE(w.isVisible());

    key(w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(g.quitRequested) << "Ctrl+Q is Spielende: saved, then quit";
    EXPECT_FALSE(w.isVisible());
}

// A new game from the start screen replaces the saved one there: the window asks once per press,
// and only then; "Zurück" leaves the start screen as it was.
TEST(GameMenu, ANewGameOverASavedOneIsAskedFirst) {
    for (const bool saved : {true, false}) {
        TestGame t;
        Game& g = t.g();
        if (saved) {
            std::vector<std::string> lines(kSaveLineCount, " 1");
            lines[0] = kSaveHeader;
            t.files.files[g.s.saveFileName] = lines;
        }
        programStart(g);
        ASSERT_EQ(g.ui.get("StartTheGame").visible, saved);
        GameWindow w(g);
        int asked = 0;
        bool answer = false;
        w.setNewGameQuestion([&] {
            ++asked;
            return answer;
        });
        key(w, Qt::Key_N);
        EXPECT_EQ(asked, saved ? 1 : 0);
        EXPECT_EQ(g.saving.gameStarted, !saved) << "started only without a saved game";
        if (!saved) continue;
        EXPECT_TRUE(g.ui.get("StartTheGame").visible) << "the start screen as it was";
        answer = true;
        w.menu()->action(A::NewGame)->trigger();
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(g.saving.gameStarted);
        EXPECT_EQ(g.s.startMode, "NEWGAME");
    }
}

// The picture keeps its size below the menu bar; settings change at once and are kept.
TEST(GameMenu, SettingsAreAppliedAndKept) {
    QTemporaryDir dir;
    SettingsFile file(QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf")));
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    EXPECT_EQ(w.sizeHint(), QSize(1354, 740 + w.menuHeight()));
    PlayerSettings s;
    s.introduction = false;
    s.autosaveDays = 45;  // none of the menu's own
    s.volume = 70;
    s.kindVolumes[0] = 60;  // music
    w.useSettings(s, &file);
    EXPECT_FALSE(t.g().ui.get("KIBootSeq").checked) << "the start screen's box as the player prefers";
    EXPECT_EQ(t.g().saving.autosaveDays, 45);
    GameMenuBar& m = *w.menu();
    m.refresh();
    EXPECT_FALSE(m.introductionEntry()->isChecked());
    for (int d : {0, 10, 30, 60, 90}) EXPECT_FALSE(m.autosaveEntry(d)->isChecked()) << d;
    EXPECT_EQ(m.volumeSlider()->value(), 70);
    EXPECT_EQ(m.kindVolumeSlider(0)->value(), 60);

    m.volumeSlider()->setValue(40);
    m.kindVolumeSlider(4)->setValue(25);  // rooms and ambience
    key(w, Qt::Key_M);
    m.autosaveEntry(0)->trigger();
    EXPECT_TRUE(m.autosaveEntry(0)->isChecked());
    m.introductionEntry()->trigger();
    m.scaleEntry(true)->trigger();
    EXPECT_EQ(w.notice(), QStringLiteral("Ton aus"));
    EXPECT_EQ(t.g().saving.autosaveDays, 0);
    EXPECT_EQ(w.scaleMode(), ScaleMode::WholeFactor);
    EXPECT_FALSE(t.g().ui.get("KIBootSeq").checked) << "the box on screen waits for the next start";
    const PlayerSettings kept = readPlayerSettings(SettingsFile(file.path()));  // as the next start reads it
    EXPECT_EQ(kept.volume, 40);
    EXPECT_EQ(kept.kindVolumes, (std::array<int, 5>{60, 100, 100, 100, 25}));
    EXPECT_TRUE(kept.muted);
    EXPECT_EQ(kept.autosaveDays, 0);
    EXPECT_EQ(kept.introduction, std::optional<bool>(true));
    EXPECT_EQ(kept.scaleMode, ScaleMode::WholeFactor);
    EXPECT_TRUE(aboutText().contains(QStringLiteral("Lizenz")));

    // F1 opens the handbook beside the game; asked again, the same page comes to the front.
    key(w, Qt::Key_F1);
    key(w, Qt::Key_F1);
    const auto pages = w.findChildren<QMessageBox*>(QStringLiteral("Handbuch"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[0]->isModal());
}

// Settings -> Language speaks at once: the menu bar is made anew, the room names follow, and the
// choice is kept for the next start. German is where every game starts.
TEST(GameMenu, LanguageSwitchesTheMenusAtOnceAndIsKept) {
    struct BackToGerman {
        ~BackToGerman() { useLanguage(kOriginalLanguage); }
    } back;
    QTemporaryDir dir;
    SettingsFile file(QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf")));
    TestGame t;
    programStart(t.g());
    GameWindow w(t.g());
    w.useSettings(PlayerSettings{}, &file);
    EXPECT_EQ(w.menu()->actions().front()->text(), QStringLiteral("&Spiel"));
    ASSERT_NE(w.menu()->languageEntry("en"), nullptr) << "no English texts loaded";
    EXPECT_TRUE(w.menu()->languageEntry("de")->isChecked());

    w.menu()->languageEntry("en")->trigger();
    EXPECT_EQ(activeLanguage(), "en");
    EXPECT_EQ(w.menu()->actions().front()->text(), QStringLiteral("&Game"));
    EXPECT_TRUE(w.menu()->languageEntry("en")->isChecked());
    EXPECT_EQ(t.g().s.typeName[kKraftwerk], "Power Plant");
    EXPECT_EQ(readPlayerSettings(SettingsFile(file.path())).language, QStringLiteral("en"));

    w.chooseLanguage(QStringLiteral("de"));
    EXPECT_EQ(w.menu()->actions().front()->text(), QStringLiteral("&Spiel"));
    EXPECT_EQ(t.g().s.typeName[kKraftwerk], "Kraftwerk");
}

// The key page says which of a message's buttons Enter presses, and which it never does.
TEST(GameMenu, KeyPageNamesTheButtonsEnterConfirms) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    startNewGame(g);
    const QString page = shortcutsText();
    const int from = page.indexOf(QStringLiteral("<b>Eingabe</b>"));
    ASSERT_GE(from, 0);
    const QString row = page.mid(from, page.indexOf(QStringLiteral("</tr>"), from) - from);
    const int never = row.indexOf(QStringLiteral("bestätigt sie nie"));
    ASSERT_GT(never, 0);
    const int neverFrom = row.lastIndexOf(QLatin1Char('.'), never);
    const std::pair<const char*, const char*> buttons[] = {{"BOX_OK", "Ok"},
                                                           {"BOX_BUILD", "Bauen"},
                                                           {"BOX_REPAIR", "Reparatur"},
                                                           {"BOX_RESEARCH", "Erforschen"},
                                                           {"BOX_DESTROY", "Zerstören"},
                                                           {"BOX_STOP", "Beenden"}};
    g.ui.get("Screen").visible = true;
    for (const auto& [name, caption] : buttons) {
        for (const auto& [other, unused] : buttons) g.ui.get(other).visible = false;
        g.ui.get("BOX_CANCEL").visible = g.ui.get("BOX_NOTFALL").visible = false;
        g.ui.get(name).visible = g.ui.get(name).enabled = true;
        const int at = row.indexOf(QStringLiteral("„") + QString::fromUtf8(caption) + QStringLiteral("“"));
        ASSERT_GE(at, 0) << caption << " is not named";
        EXPECT_EQ(actionAllowed(g, A::Confirm), at < neverFrom) << caption;
        EXPECT_EQ(!actionAllowed(g, A::Confirm), at > neverFrom && at < never) << caption;
    }
}

// The about box names the version the game's title bar shows.
TEST(GameMenu, AboutBoxAndTitleNameOneVersion) {
    TestGame t;
    programStart(t.g());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Version ([0-9.]+)")).match(QString::fromStdString(t.g().ui.caption));
    ASSERT_TRUE(m.hasMatch()) << t.g().ui.caption;
    EXPECT_TRUE(aboutText().contains(QStringLiteral("<p>Version ") + m.captured(1) + QStringLiteral("</p>")))
        << aboutText().toStdString();
}

// After a game over the window's own "Neues Spiel" is the start screen's picture button, as large
// as "Beenden" and scaled as crisply as the game; the speed marker shows only beside a running day.
TEST(GameMenu, GameOverButtonIsTheGamesOwnAndTheSpeedShowsOnlyInPlay) {
    QtPictureStore pictures{QStringLiteral(KAVREK_PICTURES_DIR)};
    TestGame t;
    Game& g = t.g();
    g.ui.setPictureStore(&pictures);
    programStart(g);
    GameWindow w(g);
    w.setScaleMode(ScaleMode::WholeFactor);
    w.resize(QSize(2 * 1354, 2 * 740 + w.menuHeight()));
    w.show();
    // The marker's golden frame, counted in its place.
    auto markerPixels = [&w] {
        const QImage at = w.grab(w.fit().toWidget(QRect(1152, 611, 40, 20))).toImage();
        int n = 0;
        for (int y = 0; y < at.height(); ++y)
            for (int x = 0; x < at.width(); ++x) n += at.pixelColor(x, y) == QColor(230, 190, 60);
        return n;
    };
    w.setSpeed(4);
    EXPECT_EQ(markerPixels(), 0) << "start screen";
    key(w, Qt::Key_N);
    key(w, Qt::Key_Return);
    EXPECT_GT(markerPixels(), 0) << "in play at 4x";

    g.s.trust = 4;
    changeTrust(g, -1, "Test");
    w.setSpeed(4);  // the window looks at the game again
    EXPECT_EQ(markerPixels(), 0) << "after the end";
    ASSERT_NE(w.againButton(), nullptr);
    ASSERT_TRUE(w.againButton()->isVisible());
    const QImage button = w.againButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(button.size(), w.fit().toWidget(windowRect(g.ui, g.ui.get("EndeUndAus"))).size());
    const Image* face = pictures.picture("Weiterspielen", PicKind::Normal);
    ASSERT_TRUE(face && !face->empty());
    ASSERT_EQ(button.size(), QSize(2 * face->width, 2 * face->height));
    int off = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
            off += (button.pixel(x, y) & 0xffffffu) !=
                   (face->pixels[static_cast<std::size_t>(y / 2 * face->width + x / 2)] & 0xffffffu);
    EXPECT_EQ(off, 0) << "every pixel the picture's, doubled";

    w.againButton()->click();
    EXPECT_EQ(markerPixels(), 0) << "start screen after the restart at 4x";
    EXPECT_EQ(w.speed(), 4);
}

// Opened with the mouse and closed with Esc or a click into the game, the menu leaves the keys
// to the game: H is the history, not the "Hilfe" menu, and Esc closes the open message.
TEST(GameMenu, KeysReachTheGameAgainOnceAMenuCloses) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    GameWindow w(g);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    useModuleFolder(QDir::tempPath() + QStringLiteral("/kavrek-no-modules-here"));  // H then says so

    // Keys as the window system delivers them: to whatever has the focus.
    auto type = [&w](int k) { QTest::keyClick(w.windowHandle(), static_cast<Qt::Key>(k)); };
    type(Qt::Key_N);
    ASSERT_TRUE(g.ui.get("Screen").visible);
    type(Qt::Key_Return);
    ASSERT_FALSE(g.ui.get("Screen").visible);
    for (int k = 1; k <= kLastType; ++k) g.ui.lbutton[k]->enabled = true;  // as from introduction day 17

    QMenuBar& bar = *w.menu();
    QMenu* spiel = bar.actions().front()->menu();
    const QPoint onSpiel = bar.actionGeometry(bar.actions().front()).center();
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "closed with Esc" : "closed with a click into the game");
        w.showNotice({}, 0);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, bar.mapTo(&w, onSpiel));
        ASSERT_TRUE(spiel->isVisible());
        if (byEsc)
            QTest::keyClick(spiel, Qt::Key_Escape);
        else
            QTest::mouseClick(spiel->windowHandle(), Qt::LeftButton, {},
                              spiel->mapFromGlobal(w.mapToGlobal(QPoint(600, 400))));
        QApplication::processEvents();
        ASSERT_FALSE(spiel->isVisible());

        type(Qt::Key_H);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        EXPECT_TRUE(w.notice().startsWith(QStringLiteral("Der Verlauf"))) << w.notice().toStdString();

        // A message open: one Esc closes it.
        g.click("Kavrek", byEsc ? 3 : 4);
        g.click("LButton", 1);
        ASSERT_TRUE(g.ui.get("BOX_CANCEL").visible);
        type(Qt::Key_Escape);
        EXPECT_FALSE(g.ui.get("Screen").visible);
    }
    useModuleFolder({});
}

}  // namespace
