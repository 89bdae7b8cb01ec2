/*
 * Checks the trust ledger kept beside the journal. changeTrust books each nonzero change to a
 * per-cause sum for the current game year and to a running total, however many journal entries
 * survive. ledgerLine turns sums into one line of text, and TrustWatch's tooltip shows the current
 * year's sums.
 */
#include "window/trust_ledger.h"

#include <gtest/gtest.h>

#include "record/game_data.h"
#include "rules/trust.h"
#include "support/running_game.h"
#include "window/glance.h"

namespace {

using Sums = std::vector<std::pair<std::string, double>>;

// Returns the first matching cause's sum, or 0 when the cause is absent, so a missing cause and a
// zero sum read the same.
double sumOf(const Sums& sums, const std::string& cause) {
    for (const auto& [c, sum] : sums)
        if (c == cause) return sum;
    return 0;
}

TEST(TrustLedger, SumsEveryChangePerCauseAndGameYearBeyondTheJournalsLimit) {
    RunningGame r;
    Game& g = r.g();
    g.journal.clear();
    // More entries than the journal keeps: the ledger still holds all of them.
    for (int day = 0; day < 6000; ++day) {
        r.s().dayCount = day;
        changeTrust(g, -0.05, "schlechte Moral");
        if (day % 100 == 0) changeTrust(g, 3, "Medi-Packs");
    }
    // Day 364 is the last day of year 1 and day 365 the first of year 2, so the two Wohnraum
    // changes land in different years.
    r.s().dayCount = 364;
    changeTrust(g, -1, "Wohnraum");
    r.s().dayCount = 365;
    changeTrust(g, -2, "Wohnraum");
    changeTrust(g, 0, "Testzentrum");  // no change, no line

    EXPECT_LE(g.journal.entries().size(), Journal::kLimit);
    const Sums first = g.journal.ledger.year(1);
    // Three causes, not four, because the zero change to Testzentrum books nothing.
    EXPECT_EQ(first.size(), 3u);
    EXPECT_DOUBLE_EQ(sumOf(first, "Medi-Packs"), 12);  // days 0, 100, 200, 300
    EXPECT_NEAR(sumOf(first, "schlechte Moral"), -0.05 * 365, 1e-9);
    EXPECT_DOUBLE_EQ(sumOf(first, "Wohnraum"), -1);
    EXPECT_DOUBLE_EQ(sumOf(g.journal.ledger.year(2), "Wohnraum"), -2);
    EXPECT_TRUE(g.journal.ledger.year(18).empty());
    EXPECT_NEAR(sumOf(g.journal.ledger.total(), "schlechte Moral"), -0.05 * 6000, 1e-6);

    g.journal.clear();
    EXPECT_TRUE(g.journal.ledger.empty());
}

TEST(TrustLedger, LineNamesTheLargestChangesFirst) {
    const struct {
        Sums sums;
        std::size_t count;
        std::string line;
    } cases[] = {
        {{{"Berichte", -8.2}, {"Moral", -12.4}, {"Medi-Packs", 9}},
         4,
         "Moral \u221212, Medi-Packs +9, Berichte \u22128"},
        {{{"a", 1}, {"b", -2}, {"c", 3}}, 2, "c +3, b \u22122, \u2026"},
        {{{"klein", 0.4}, {"groß", -0.6}}, 4, "groß \u22121"},
        {{{"klein", 0.2}}, 4, ""},
    };
    // The largest absolute sums come first, each rounded to a whole signed number, so -12.4 gives
    // 12 and -0.6 gives 1. Sums that round to zero are dropped, as 0.4 and 0.2 are. When more than
    // count sums remain, only count are named and an ellipsis follows.
    for (const auto& c : cases) EXPECT_EQ(ledgerLine(c.sums, c.count), c.line);
}

TEST(TrustLedger, TheTrustTooltipTellsThisYearsSums) {
    RunningGame r;
    Game& g = r.g();
    g.journal.clear();
    r.s().dayCount = 400;
    TrustWatch watch;
    watch.observe(g);
    EXPECT_NE(watch.tooltip(g).find("dieses Jahr: noch keine Änderung"), std::string::npos) << watch.tooltip(g);
    r.s().dayCount = 300;
    // Day 300 is in year 1, so this change must not appear in day 400's line.
    changeTrust(g, -30, "Todesfall");  // last year's
    r.s().dayCount = 400;
    for (int k = 0; k < 4; ++k) changeTrust(g, -3, "Streik");
    changeTrust(g, 5, "Fest");
    const std::string tip = watch.tooltip(g);
    EXPECT_NE(tip.find("dieses Jahr: Streik \u221212, Fest +5\n"), std::string::npos) << tip;
}

}  // namespace
