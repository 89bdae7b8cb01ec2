#include "game/player_actions.h"

#include <gtest/gtest.h>

#include "game/save_file.h"
#include "game/save_keeping.h"
#include "record/field_registry.h"
#include "rules/trust.h"
#include "support/running_game.h"

namespace {

using A = PlayerAction;

// Which of the game's actions are open, by the screen the player is on.
struct Allowed {
    bool newGame, resume, save, pause, confirm, cancel;
};
Allowed allowedNow(const Game& g) {
    return {actionAllowed(g, A::NewGame), actionAllowed(g, A::Continue), actionAllowed(g, A::Save),
            actionAllowed(g, A::Pause),   actionAllowed(g, A::Confirm),  actionAllowed(g, A::Cancel)};
}
void expectAllowed(const Game& g, Allowed want, const char* where) {
    const Allowed got = allowedNow(g);
    EXPECT_EQ(got.newGame, want.newGame) << where;
    EXPECT_EQ(got.resume, want.resume) << where;
    EXPECT_EQ(got.save, want.save) << where;
    EXPECT_EQ(got.pause, want.pause) << where;
    EXPECT_EQ(got.confirm, want.confirm) << where;
    EXPECT_EQ(got.cancel, want.cancel) << where;
    EXPECT_TRUE(actionAllowed(g, A::Quit)) << where;
}

TEST(PlayerActions, OpenOnlyWhereTheirControlIsShownAndEnabled) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    expectAllowed(g, {true, false, false, false, false, false}, "start screen without a save");

    ASSERT_EQ(runAction(g, A::NewGame), ActionOutcome::Done);
    ASSERT_TRUE(g.ui.get("Screen").visible);
    expectAllowed(g, {false, false, true, g.ui.get("PauseGame").enabled, true, true}, "the opening message");
    // Keys find the same: Enter is the message's Ok, N and F have nothing to press in play.
    EXPECT_EQ(actionForKey(g, "Return"), A::Confirm);
    EXPECT_EQ(actionForKey(g, "N"), std::nullopt);
    EXPECT_EQ(actionForKey(g, "F"), std::nullopt);
    ASSERT_EQ(runAction(g, A::Confirm), ActionOutcome::Done);
    EXPECT_FALSE(g.ui.get("Screen").visible);
    expectAllowed(g, {false, false, true, true, false, false}, "in play");

    // The pause button's own handler: its tag and the day timer follow.
    runAction(g, A::Pause);
    EXPECT_EQ(g.ui.get("PauseGame").tag, "False");
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
    runAction(g, A::Pause);
    EXPECT_EQ(g.ui.get("PauseGame").tag, "True");
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);

    g.s.trust = 4;
    changeTrust(g, -1, "Test");
    ASSERT_TRUE(g.s.gameOver);
    expectAllowed(g, {true, false, false, false, false, false}, "after a game over");
    EXPECT_EQ(actionForKey(g, "Space"), std::nullopt);
    EXPECT_EQ(actionForKey(g, "Ctrl+S"), A::Save) << "Ctrl+S always answers, if only with a refusal";
    EXPECT_EQ(runAction(g, A::Save), ActionOutcome::Refused);
}

TEST(PlayerActions, KeysKnownAndSpeedSteps) {
    for (const char* k :
         {"Space", "Return", "Escape", "N", "F", "M", "L", "H", "F1", "F11", "Plus", "Minus", "Ctrl+S", "Ctrl+Q"})
        EXPECT_TRUE(isKeyName(k)) << k;
    for (const char* k : {"", "space", "Enter", "Q", "Ctrl+N"}) EXPECT_FALSE(isKeyName(k)) << k;
    const int steps[][3] = {{1, 2, 1}, {2, 4, 1}, {4, 4, 2}};
    for (const auto& s : steps) {
        EXPECT_EQ(stepSpeed(s[0], true), s[1]);
        EXPECT_EQ(stepSpeed(s[0], false), s[2]);
    }
}

// "Beenden" after a game over is the exit button; in play it is "Spielende": save, then quit,
// and a save that fails keeps the game running.
TEST(PlayerActions, QuitGoesThroughSpielende) {
    RunningGame r;
    Game& g = r.g();
    r.t.files.failWrites = true;
    runAction(g, A::Quit);
    EXPECT_FALSE(g.quitRequested);
    r.t.files.failWrites = false;
    runAction(g, A::Quit);
    EXPECT_TRUE(g.quitRequested);
    EXPECT_TRUE(isCompleteSave(r.t.files.files[g.s.saveFileName]));
}

// A new game after a game over starts from a fresh game, field for field as the program's start
// leaves it, with the outside world kept.
TEST(PlayerActions, NewGameAfterGameOverIsAFreshStart) {
    RunningGame r;
    Game& g = r.g();
    g.scheduler.setTimeScale(4);
    for (int k = 0; k < 40; ++k) g.fireTimer(TimerId::TimerCount);
    g.s.trust = 4;
    changeTrust(g, -1, "Test");
    ASSERT_TRUE(g.s.gameOver);
    ASSERT_FALSE(g.journal.entries().empty());

    // Both draw the same numbers from here on (the start screen picks its tip at random).
    TestGame fresh;
    for (TestGame* x : {&r.t, &fresh}) {
        x->random.seed(7);
        x->visual.seed(8);
    }
    ASSERT_EQ(runAction(g, A::NewGame), ActionOutcome::Restarted);
    programStart(fresh.g());
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group != FieldGroup::Rule) continue;
        for (int i = f.isArray ? f.lo : 0; i <= (f.isArray ? f.hi : 0); ++i)
            EXPECT_EQ(fieldText(g.s, {&f, i}), fieldText(fresh.s(), {&f, i})) << f.name << "[" << i << "]";
    }
    EXPECT_TRUE(g.journal.entries().empty());
    EXPECT_TRUE(g.history.samples().empty());
    EXPECT_FALSE(g.saving.gameStarted);
    EXPECT_TRUE(g.ui.get("Weiterspielen").visible);
    EXPECT_FALSE(g.ui.get("EndeUndAus").visible);
    EXPECT_EQ(g.ui.textPainter(), &r.painter);
    EXPECT_EQ(g.scheduler.timeScale(), 4);
    EXPECT_EQ(g.io.files, &r.t.files);

    ASSERT_EQ(runAction(g, A::NewGame), ActionOutcome::Done);
    EXPECT_TRUE(g.saving.gameStarted);
}

TEST(PlayerActions, IntroductionBoxSetAsAClickWould) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    const std::string credits = g.ui.get("CreditsLabel").caption;
    chooseIntroduction(g, true);  // already so: no click
    EXPECT_TRUE(g.ui.get("KIBootSeq").checked);
    EXPECT_EQ(g.ui.get("CreditsLabel").caption, credits);
    chooseIntroduction(g, false);
    EXPECT_FALSE(g.ui.get("KIBootSeq").checked);
    EXPECT_EQ(g.ui.get("CreditsLabel").caption, g.s.startTexts[3]) << "the box's own handler ran";
    startNewGame(g);
    chooseIntroduction(g, true);  // not on the start screen any more
    EXPECT_FALSE(g.ui.get("KIBootSeq").checked);
}

}  // namespace
