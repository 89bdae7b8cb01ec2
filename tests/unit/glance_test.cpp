/*
 * Checks the small status readouts of a running game: which pause stops the day and its label, the
 * trust level bands, and a watch that warns once for each line trust falls through. The last test
 * feeds ten days of trust changes through changeTrust, then reads the weekly change, the merged
 * latest changes and the tooltip back from them.
 */
#include "window/glance.h"

#include <gtest/gtest.h>

#include "rules/screen_close.h"
#include "rules/trust.h"
#include "support/running_game.h"

TEST(Glance, PauseReasonNamesWhatStopsTheDay) {
    RunningGame r;
    Game& g = r.g();
    EXPECT_EQ(pauseReason(g), PauseReason::Running);
    EXPECT_EQ(pauseText(PauseReason::Running), "");

    ASSERT_TRUE(g.click("PauseGame", -1));
    EXPECT_EQ(pauseReason(g), PauseReason::Button);
    EXPECT_EQ(pauseText(pauseReason(g)), "PAUSE");
    ASSERT_TRUE(g.click("PauseGame", -1));
    EXPECT_EQ(pauseReason(g), PauseReason::Running);

    showMail(g, Mail{1, "Betreff", "Text"});
    EXPECT_EQ(pauseReason(g), PauseReason::Message);
    resumeFromScreen(g);
    // The screen control is hidden as well, so the reason is read with no message showing.
    g.ui.get("Screen").visible = false;
    EXPECT_EQ(pauseReason(g), PauseReason::Running);

    // The start screen and the ending are no pause of a running day.
    g.ui.setTimer(TimerId::TimerCount, false);
    // With the day timer stopped and the game over, the result is Running rather than a pause.
    g.s.gameOver = true;
    EXPECT_EQ(pauseReason(g), PauseReason::Running);
}

TEST(Glance, TrustLevels) {
    const std::pair<double, TrustLevel> cases[] = {
        {100, TrustLevel::Normal}, {25, TrustLevel::Normal},     {24.9, TrustLevel::Low},
        {10, TrustLevel::Low},     {9.99, TrustLevel::Critical}, {5, TrustLevel::Critical},
    };
    // The bounds are inclusive: 25 is still Normal and 10 still Low, while 24.9 and 9.99 fall one
    // band lower.
    for (const auto& [trust, level] : cases) EXPECT_EQ(trustLevel(trust), level) << trust;
}

TEST(Glance, TrustWarningsComeOnceOnTheWayDown) {
    RunningGame r;
    Game& g = r.g();
    TrustWatch w;
    g.s.trust = 40;
    EXPECT_EQ(w.observe(g), "");
    g.s.trust = 24;
    EXPECT_NE(w.observe(g).find("unter 25"), std::string::npos);
    EXPECT_EQ(w.observe(g), "");
    g.s.trust = 30;  // up and down again: no second warning
    EXPECT_EQ(w.observe(g), "");
    // Falling from 30 to 20 crosses 25 again, but that line has already warned.
    g.s.trust = 20;
    EXPECT_EQ(w.observe(g), "");
    g.s.trust = 8;
    EXPECT_NE(w.observe(g).find("unter 10"), std::string::npos);
    // Rising above 10 and falling to 6 crosses the 10 line again without a new warning.
    g.s.trust = 12;
    w.observe(g);
    g.s.trust = 6;
    EXPECT_EQ(w.observe(g), "");

    // A game that starts below a line warns only when it falls through the next one.
    TrustWatch fresh;
    g.s.trust = 20;
    EXPECT_EQ(fresh.observe(g), "");
    g.s.trust = 9;
    EXPECT_NE(fresh.observe(g).find("unter 10"), std::string::npos);
}

TEST(Glance, WeekTrendAndTooltipFollowTheJournal) {
    RunningGame r;
    Game& g = r.g();
    TrustWatch w;
    g.s.trust = 50;
    const int day0 = g.s.dayCount;
    w.observe(g);
    for (int d = 1; d <= 10; ++d) {
        g.s.dayCount = day0 + d;
        changeTrust(g, -2, "Aufstand");
        w.observe(g);
    }
    EXPECT_DOUBLE_EQ(w.changeOverWeek(g), -14);  // seven of the ten days

    changeTrust(g, 0.001, "gute Moral");
    changeTrust(g, 0.001, "gute Moral");
    changeTrust(g, -5, "Seuche");
    const std::vector<std::string> latest = latestTrustChanges(g, 3);
    ASSERT_EQ(latest.size(), 3u);
    EXPECT_NE(latest[0].find("-5,0 (Seuche)"), std::string::npos) << latest[0];
    EXPECT_NE(latest[1].find("+0,002 (gute Moral), 2-mal"), std::string::npos) << latest[1];
    EXPECT_NE(latest[2].find("(Aufstand), 10-mal"), std::string::npos) << latest[2];

    const std::string tip = w.tooltip(g);
    // Trust went from 50 through ten steps of -2 to 30, then +0.002 and -5 to about 25.002, which
    // the tooltip shows as 25.
    EXPECT_EQ(tip.rfind("Vertrauen: 25\n", 0), 0u) << tip;
    // The last seven days hold -14 from Aufstand plus -5 and +0.002, about -18.998, shown as -19.
    EXPECT_NE(tip.find("In den letzten 7 Tagen: -19"), std::string::npos) << tip;
    EXPECT_NE(tip.find("Seuche"), std::string::npos);
}
