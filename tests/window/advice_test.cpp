/*
 * Plays one seeded game twice, once asking for advice every fifth step, and requires equal rule
 * fields, started sounds and message-screen visibility, so showing advice leaves the game
 * unchanged. The advice box must hold a heading and up to three numbered intentions, with the
 * burning room first, and repeated calls must keep a single box. A second test checks that
 * expertAdvice gives at most the asked number of lines with no leftover braces, and that the
 * help-menu entry opens the same box with the first line.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include "game/autoplay.h"
#include "platform/advice_window.h"
#include "record/field_registry.h"
#include "record/identities.h"
#include "support/running_game.h"

namespace {

// Writes every registry field outside the View group as "name=value" lines, each index from lo to
// hi inclusive, so two states compare equal as strings exactly when their rule fields agree.
std::string ruleDump(const GameState& s) {
    std::string out;
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group == FieldGroup::View) continue;
        for (int i = f.lo; i <= f.hi; ++i) out += std::string(f.name) + "=" + fieldText(s, {&f, i}) + "\n";
    }
    return out;
}

// The same seeded game twice; in one of them the advice is asked for every few seconds.
void play(RunningGame& r, QWidget* adviceParent) {
    Game& g = r.g();
    // Advice is asked at steps 0, 5, …, 115. The last call, at step 115, comes one step after the
    // fire is set at step 114, so the box ends up describing a burning room.
    for (int step = 0; step < 120; ++step) {
        g.advanceTime(1000);
        if (step == 114) {  // something to put out
            // Both runs set this directly and at the same step, so the comparison still holds.
            g.s.slotType[2] = kKraftwerk;
            g.s.slotState[2] = SlotState::Burning;
        }
        if (adviceParent && step % 5 == 0) showAdvice(g, adviceParent);
    }
}

TEST(Advice, NamesThreeIntentionsAndChangesNothing) {
    RunningGame plain, advised;
    QWidget parent;
    play(plain, nullptr);
    play(advised, &parent);
    EXPECT_EQ(ruleDump(plain.g().s), ruleDump(advised.g().s));
    EXPECT_EQ(plain.t.sound.started, advised.t.sound.started);
    EXPECT_EQ(plain.g().ui.get("Screen").visible, advised.g().ui.get("Screen").visible);

    auto* box = parent.findChild<QMessageBox*>(QStringLiteral("Ratgeber"));
    ASSERT_NE(box, nullptr);
    const QStringList lines = box->text().split(QLatin1Char('\n'));
    // The head and at most three intentions: here the fire and what comes after it.
    ASSERT_GE(lines.size(), 3) << box->text().toStdString();
    ASSERT_LE(lines.size(), 4) << box->text().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Das würde ein erfahrener Kommandant als Nächstes tun:"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1. "))) << lines[1].toStdString();
    // The burning room comes before anything else.
    EXPECT_EQ(lines[1], QStringLiteral("1. %1 löschen: der Raum brennt")
                            .arg(QString::fromStdString(advised.g().s.typeName[kKraftwerk])));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2. "))) << lines[2].toStdString();
    // About two dozen showAdvice calls still leave one QMessageBox child: each call reuses the
    // existing box.
    EXPECT_EQ(parent.findChildren<QMessageBox*>().size(), 1);  // asked again, the same page
}

TEST(Advice, FollowsTheExpertsPlanAndTheHelpMenuOffersIt) {
    RunningGame r;
    Game& g = r.g();
    g.s.securityPoints = 0;
    const std::vector<std::string> advice = expertAdvice(g, 5);
    ASSERT_FALSE(advice.empty());
    EXPECT_LE(advice.size(), 5u);
    // A '{' in any line would mean a placeholder reached the player unfilled.
    for (const std::string& line : advice) EXPECT_EQ(line.find('{'), std::string::npos) << line;

    QWidget parent;
    QMenu help;
    addAdviceEntry(&help, g, &parent);
    ASSERT_EQ(help.actions().size(), 1);
    EXPECT_EQ(help.actions().front()->text(), QStringLiteral("&Ratgeber"));
    help.actions().front()->trigger();
    auto* box = parent.findChild<QMessageBox*>(QStringLiteral("Ratgeber"));
    ASSERT_NE(box, nullptr);
    // The menu entry and expertAdvice must agree on the first piece of advice.
    EXPECT_TRUE(box->text().contains(QString::fromStdString(advice.front())));
}

}  // namespace
