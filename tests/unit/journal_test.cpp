#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/field_registry.h"
#include "rules/day_tick.h"
#include "rules/screen_close.h"
#include "rules/ticker.h"
#include "rules/trust.h"
#include "support/running_game.h"

namespace {

std::vector<std::string> kindsAndSubjects(const Journal& j) {
    std::vector<std::string> out;
    for (const JournalEntry& e : j.entries()) out.push_back(std::string(entryKindName(e.kind)) + ":" + e.subject);
    return out;
}

// Lets the ticker take one character (every 11th tick does).
void tickerTakes(Game& g) {
    for (int k = 0; k < 11; ++k) tickerStep(g);
}

TEST(Journal, RecordsMailAiTickerTrustAndEnding) {
    RunningGame r;
    Game& g = r.g();
    r.t.files.files["KAVREK_31.DAT"] = std::vector<std::string>(360, "x");
    g.journal.clear();
    r.s().dayCount = 130;

    showMail(g, {kRikPalmer, "Bericht!", "Zeile eins" + r.s().lineBreak + "Zeile zwei"});
    showMail(g);  // the reminder shows the same mail again: no second entry
    r.s().aiMessage = "Ich wache.";
    showAiMessage(g);
    finishAiMessage(g);
    resumeFromScreen(g);
    r.s().newsText = "";
    tickerTakes(g);
    r.s().newsText += "* Eins ** Zwei *";
    tickerTakes(g);
    tickerTakes(g);  // nothing new: nothing recorded
    changeTrust(g, -1, "Hunger");
    changeTrust(g, -0.5, "Hunger");  // same cause, same day: one entry
    changeTrust(g, 2, "Fest");
    r.s().trust = 4;
    changeTrust(g, -1, "Aufstand");

    const std::vector<std::string> want = {"mail:Bericht!", "ai:",        "ticker:* Eins *", "ticker:* Zwei *",
                                           "trust:Hunger",  "trust:Fest", "trust:Aufstand",  "ende:Spielende"};
    EXPECT_EQ(kindsAndSubjects(g.journal), want);
    const auto& e = g.journal.entries();
    ASSERT_EQ(e.size(), want.size());
    EXPECT_EQ(e[0].day, 130);
    EXPECT_EQ(e[0].sender, kRikPalmer);
    EXPECT_EQ(e[0].body, "Zeile eins" + r.s().lineBreak + "Zeile zwei");
    EXPECT_EQ(e[1].body, "Ich wache.");
    EXPECT_DOUBLE_EQ(e[4].amount, -1.5);
    EXPECT_EQ(e[4].body, "Vertrauen -1.5: Hunger");
    EXPECT_EQ(e[5].body, "Vertrauen +2: Fest");
    EXPECT_NE(e[7].body.find("Kavrek 31"), std::string::npos);
    EXPECT_EQ(e[7].body, r.s().newsText) << "the ending is the text the ticker tells";

    // The ending took over the ticker; telling it is not recorded a second time.
    tickerTakes(g);
    EXPECT_EQ(g.journal.entries().size(), want.size());
}

// Whatever route put a text on the message screen, it is in the journal once: boot lines added
// while the screen stays open make one entry, the same text shown again after closing a new one; a
// mail and a typed page are not doubled, and a question the player asked for is no message.
TEST(Journal, EveryTextTheScreenShowsIsKeptOnce) {
    RunningGame r;
    Game& g = r.g();
    g.journal.clear();
    Control& screen = g.ui.get("Screen");
    Control& label = g.ui.get("ScreenLabel");
    screen.visible = true;
    label.caption = "Lade BIOS";
    g.watchScreen();
    label.caption += r.s().lineBreak + "KI bereit";
    g.watchScreen();
    g.watchScreen();
    screen.visible = false;
    g.watchScreen();
    screen.visible = true;
    g.watchScreen();
    resumeFromScreen(g);

    showMail(g, {kRikPalmer, "Bericht!", "Text"});
    g.click("BOX_OK", -1);
    r.s().aiMessage = "Ich wache.";
    showAiMessage(g);
    g.fireTimer(TimerId::Typewriter);  // a letter typed
    finishAiMessage(g);
    g.watchScreen();
    g.click("BOX_OK", -1);

    r.s().slotType[4] = 1;
    r.s().slotState[4] = SlotState::Burned;
    r.s().selectedSlot = 4;
    ASSERT_TRUE(g.click("ScrapRoom", -1));
    ASSERT_TRUE(g.ui.get("BOX_DESTROY").visible);  // "Sollen wir ... räumen?"

    const std::vector<std::string> want = {"ai:", "ai:", "mail:Bericht!", "ai:"};
    EXPECT_EQ(kindsAndSubjects(g.journal), want);
    const auto& e = g.journal.entries();
    ASSERT_EQ(e.size(), want.size());
    EXPECT_EQ(e[0].body, "Lade BIOS" + r.s().lineBreak + "KI bereit");
    EXPECT_EQ(e[1].body, e[0].body);
    EXPECT_EQ(e[3].body, "Ich wache.");
}

TEST(Journal, KeepsTheNewest5000) {
    Journal j;
    for (int k = 0; k < 5100; ++k) j.add({k, EntryKind::Mail, 1, std::to_string(k), ""});
    ASSERT_EQ(j.entries().size(), Journal::kLimit);
    EXPECT_EQ(j.entries().front().day, 100);
    EXPECT_EQ(j.entries().back().day, 5099);
}

TEST(History, OneSamplePerDayTick) {
    RunningGame r;
    Game& g = r.g();
    const std::size_t before = g.history.samples().size();
    for (int k = 0; k < 3; ++k) dayTick(g);
    const auto& x = g.history.samples();
    ASSERT_EQ(x.size(), before + 3);
    EXPECT_EQ(x.back().day, r.s().dayCount);
    EXPECT_EQ(x.back().day, x[x.size() - 2].day + 1);
    EXPECT_DOUBLE_EQ(x.back().v[historySeriesIndex("trust")], r.s().trust);
    EXPECT_DOUBLE_EQ(x.back().v[historySeriesIndex("resources")], r.s().resources);
    EXPECT_DOUBLE_EQ(x.back().v[historySeriesIndex("population")], r.s().population);
    EXPECT_EQ(historySeries().size(), static_cast<std::size_t>(kSeriesCount));
    EXPECT_EQ(historySeriesIndex("nichts"), -1);
}

std::string ruleDump(const GameState& s) {
    std::string out;
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group == FieldGroup::View) continue;
        for (int i = f.isArray ? f.lo : 0; i <= (f.isArray ? f.hi : 0); ++i)
            out += std::string(f.name) + "=" + fieldText(s, FieldRef{&f, i}) + "\n";
    }
    return out;
}

// Plays a seeded game for a while, passing every message screen, and tells what it left behind.
std::string play(bool recording, std::size_t* entries) {
    RunningGame r;
    Game& g = r.g();
    g.journal.recording = recording;
    g.history.recording = recording;
    for (int k = 0; k < 3000 && !r.s().gameOver; ++k) {
        g.advanceTime(500);
        if (aiMessageTyping(g)) finishAiMessage(g);
        if (g.ui.get("Screen").visible) g.click("BOX_OK", -1);
    }
    *entries = g.journal.entries().size() + g.history.samples().size();
    std::string sounds;
    for (const std::string& f : r.t.sound.started) sounds += f + " ";
    return ruleDump(r.s()) + "news=" + r.s().newsText + "\nsounds=" + sounds;
}

TEST(Journal, RecordingChangesNoRuleFieldNewsOrSound) {
    std::size_t with = 0, without = 0;
    const std::string a = play(true, &with);
    const std::string b = play(false, &without);
    EXPECT_GT(with, 100u) << "the game ran long enough to record something";
    EXPECT_EQ(without, 0u);
    EXPECT_EQ(a, b);
}

}  // namespace
