#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "game/startup.h"
#include "platform/accessibility.h"
#include "platform/game_window.h"
#include "platform/keys_dialog.h"
#include "platform/window_painter.h"
#include "presentation/sound_cues.h"
#include "support/running_game.h"

namespace {

void press(GameWindow& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QCoreApplication::sendEvent(&w, &e);
}

std::string focusName(GameWindow& w) {
    const Control* c = focusedControl(w.game(), w.keyboardFocus());
    if (!c) return "";
    return c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name;
}

bool moveTo(GameWindow& w, int k, const std::string& want) {
    for (int i = 0; i < 60 && focusName(w) != want; ++i) press(w, k);
    return focusName(w) == want;
}

// A new game without the introduction, its first message closed and its first days run, with a
// project to research.
void newGameWithoutIntroduction(Game& g) {
    programStart(g);
    g.click("KIBootSeq", -1);
    g.click("Weiterspielen", -1);
    g.click("BOX_OK", -1);
    g.advanceTime(3000);
    g.s.typeStatus[6] = "False";
}

}  // namespace

// The window plays by keys alone: a power plant, a repair, research, a party and a mail answered,
// each reaching the game as the mouse would; the cursor is drawn where the focus is.
TEST(KeyboardPlay, WindowPlaysByKeysAlone) {
    TestGame t;
    Game& g = t.g();
    newGameWithoutIntroduction(g);
    GameWindow w(g);
    w.show();

    EXPECT_TRUE(w.focusRect().isEmpty()) << "no cursor before the first arrow";
    press(w, Qt::Key_Right);
    EXPECT_EQ(w.focusRect(), windowRect(g.ui, *g.ui.kavrek[1]).adjusted(-3, -3, 3, 3));
    press(w, Qt::Key_Return);
    EXPECT_EQ(g.s.selectedSlot, 1);
    press(w, Qt::Key_Tab);
    ASSERT_TRUE(moveTo(w, Qt::Key_Down, "LButton(1)"));
    press(w, Qt::Key_Return);
    ASSERT_TRUE(g.ui.get("Screen").visible);
    EXPECT_EQ(focusName(w), "BOX_BUILD") << "the offer takes the focus";
    press(w, Qt::Key_Enter);  // the keypad's Enter is Return
    EXPECT_EQ(g.s.slotState[1], SlotState::Construct);

    // The laboratory, then research: the research button comes out from under its list entry.
    press(w, Qt::Key_Backtab, Qt::ShiftModifier);
    press(w, Qt::Key_Right);
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Tab);
    ASSERT_TRUE(moveTo(w, Qt::Key_Down, "LButton(12)"));
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Return);
    EXPECT_EQ(g.s.slotState[2], SlotState::Construct);
    press(w, Qt::Key_Tab);
    ASSERT_TRUE(moveTo(w, Qt::Key_Down, "Research"));
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Return);
    ASSERT_TRUE(moveTo(w, Qt::Key_Left, "BOX_RESEARCH"));
    press(w, Qt::Key_Return);
    EXPECT_EQ(g.s.researchType, 6);

    g.s.slotType[5] = 1;
    g.s.slotState[5] = SlotState::Destroyed;
    press(w, Qt::Key_Tab);
    ASSERT_TRUE(moveTo(w, Qt::Key_Right, "Kavrek(5)"));
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Return);
    EXPECT_EQ(g.s.slotState[5], SlotState::Reconstruct);

    press(w, Qt::Key_Tab);
    press(w, Qt::Key_Tab);
    ASSERT_TRUE(moveTo(w, Qt::Key_Down, "KI_Controll"));
    press(w, Qt::Key_Return);
    g.advanceTime(300);  // the console slides in
    ASSERT_TRUE(moveTo(w, Qt::Key_Down, "KIButton(3)"));
    press(w, Qt::Key_Return);
    ASSERT_EQ(focusName(w), "BOX_NOTFALL");
    const double resources = g.s.resources;  // the question holds the game
    press(w, Qt::Key_Return);
    EXPECT_EQ(g.s.resources, resources - g.s.partyCost) << "the party was paid";

    g.call("showMail", {});
    press(w, Qt::Key_Return);
    EXPECT_FALSE(g.ui.get("Screen").visible);
}

// The player's keys: a key that belongs to another action is refused with a message; a new one
// works at once, is kept in the settings file and works again after a restart; the defaults
// come back on request.
TEST(KeyboardPlay, OwnKeysAreKeptAndConflictsRefused) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("kavrek31.conf"));
    std::size_t pause = 0;
    while (std::string(keyActions()[pause].id) != "pause") ++pause;
    {
        RunningGame r;
        SettingsFile file(path);
        GameWindow w(r.g());
        w.useSettings(readPlayerSettings(file), &file);
        KeysDialog d(&w);
        d.startChanging(static_cast<int>(pause));
        QKeyEvent taken(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &taken);
        EXPECT_TRUE(d.message().contains(QStringLiteral("gehört schon zu „Ton aus/an“"))) << d.message().toStdString();
        EXPECT_EQ(w.keyMap().key(pause), QKeyCombination(Qt::Key_Space));
        d.startChanging(static_cast<int>(pause));
        QKeyEvent p(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &p);
        EXPECT_EQ(d.table()->item(static_cast<int>(pause), 1)->text(), QStringLiteral("P"));
        press(w, Qt::Key_Space);
        EXPECT_TRUE(r.g().ui.timer(TimerId::TimerCount).enabled) << "Space is no longer the pause";
    }
    {
        RunningGame r;
        SettingsFile file(path);
        GameWindow w(r.g());
        w.useSettings(readPlayerSettings(file), &file);
        press(w, Qt::Key_P);
        EXPECT_FALSE(r.g().ui.timer(TimerId::TimerCount).enabled) << "P pauses after the restart";
        KeysDialog d(&w);
        d.reset();
        press(w, Qt::Key_Space);
        EXPECT_TRUE(r.g().ui.timer(TimerId::TimerCount).enabled) << "Space again, after the reset";
    }
    SettingsFile file(path);
    KeyMap kept;
    kept.read(file);
    EXPECT_EQ(kept.key(pause), QKeyCombination(Qt::Key_Space));
}

// A screen reader walking the running window finds every visible slot, list entry, gauge and
// message button with a name and a role; the slot under the cursor says what stands there and
// why it is idle.
TEST(ScreenReader, AccessibleTreeNamesEveryVisibleControl) {
    TestGame t;
    Game& g = t.g();
    newGameWithoutIntroduction(g);
    GameWindow w(g);
    w.show();
    g.s.slotType[11] = 1;
    g.s.slotState[11] = SlotState::Aktiv;
    g.call("showMail", {});
    press(w, Qt::Key_Right);

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(root, nullptr);
    std::set<std::string> named;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* c = root->child(i);
        ASSERT_NE(c, nullptr);
        if (c->object()) continue;  // the menu bar and other widgets speak for themselves
        EXPECT_FALSE(c->text(QAccessible::Name).isEmpty());
        EXPECT_NE(c->role(), QAccessible::NoRole);
        EXPECT_FALSE(c->rect().isEmpty());
        EXPECT_EQ(root->indexOfChild(c), i);
        for (const PaintedItem& p : paintedItems(w))
            if (p.name == c->text(QAccessible::Name) && p.role == c->role()) named.insert(p.key);
    }
    std::vector<std::string> want;
    auto shown = [&](const Control& c) {
        bool on = false;
        windowRect(g.ui, c, &on);
        return on;
    };
    for (const Control* c : g.ui.kavrek)
        if (shown(*c)) want.push_back("Kavrek(" + std::to_string(c->index) + ")");
    for (int t = 1; t <= kLastType; ++t)
        if (shown(*g.ui.lbutton[t])) want.push_back("LButton(" + std::to_string(t) + ")");
    for (const Control* c : g.ui.display)
        if (shown(*c)) want.push_back("Display(" + std::to_string(c->index) + ")");
    ASSERT_TRUE(shown(g.ui.get("BOX_OK")));
    want.push_back("BOX_OK");
    want.push_back("Screen");
    EXPECT_GE(want.size(), 58u + 8u);
    for (const std::string& k : want) EXPECT_TRUE(named.count(k)) << k;

    // The message's button has the focus; after it the cursor goes on to room 12.
    QAccessibleInterface* focus = root->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->role(), QAccessible::Button);
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Right);
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Right);
    ASSERT_EQ(focusName(w), "Kavrek(11)");
    focus = root->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name).toStdString().rfind("Raum 12: Kraftwerk", 0), 0u)
        << focus->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(focus->state().focused);
}

// Sounds as words: off by default; switched on, an alarm names the burning room and a mail says
// so, while the sounds themselves reach the output unchanged.
TEST(SoundCaptions, MeaningfulSoundsAreShownWhenSwitchedOn) {
    TestGame t;
    Game& g = t.g();
    newGameWithoutIntroduction(g);
    GameWindow w(g);
    w.show();
    g.click("PauseGame", -1);  // no day goes by with sounds of its own
    auto fire = [&] {
        g.s.slotType[11] = 1;
        g.s.slotState[11] = SlotState::Burning;
        playNumberedCue(g, "77");
        QTest::qWait(300);  // frames: the window looks at the game
    };
    fire();
    EXPECT_TRUE(w.soundCaption().isEmpty()) << "off by default";
    t.sound.started.clear();
    w.setSoundCaptions(true);
    fire();
    // A loaded machine may take longer for a frame.
    for (int i = 0; i < 60 && w.soundCaption().isEmpty(); ++i) QTest::qWait(50);
    EXPECT_EQ(w.soundCaption(), QStringLiteral("♪ Alarm: Feuer in Raum 12"));
    g.call("showMail", {});
    for (int i = 0; i < 60 && w.soundCaption().contains(QStringLiteral("Feuer")); ++i) QTest::qWait(50);
    EXPECT_EQ(w.soundCaption(), QStringLiteral("♪ Neue Nachricht"));
    EXPECT_EQ(t.sound.started, (std::vector<std::string>{"77.wav", "79.wav"}));
}
