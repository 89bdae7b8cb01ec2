/*
 * Checks the message log window and the history window against a game advanced one year with a few
 * journal entries of each kind. For the log it covers filters, case-insensitive search, the full
 * text of the selected entry, wrapping of long subjects, and refreshing without pausing. For the
 * history it covers one sample per day, toggling series, hover text, axis units, the yearly ledger
 * bars and thinning long series with thinnedLine. The last test opens both windows by key from the
 * game window, the history from a module folder loaded on first use.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/game_window.h"
#include "platform/history_window.h"
#include "platform/message_log_window.h"
#include "platform/modules.h"
#include "platform/qt_pictures.h"
#include "rules/day_tick.h"
#include "rules/trust.h"
#include "support/running_game.h"

namespace {

// A running game with a year of days behind it and a few messages of each kind.
struct YearGame : RunningGame {
    // Members are built before the constructor body runs, so the store exists when it is set on
    // the game.
    QtPictureStore pictures{QStringLiteral(KAVREK_PICTURES_DIR)};
    YearGame() {
        g().ui.setPictureStore(&pictures);
        // 365 day ticks leave one history sample per day; the history test expects 365 points per
        // series.
        for (int k = 0; k < 365; ++k) dayTick(g());
        // The body's "\r\n" comes back as "\n" in the log's shown text.
        g().journal.add({40, EntryKind::Mail, kOlafSteen, "Lager voll", "Das Lager ist voll.\r\nBitte bauen!"});
        g().journal.add({41, EntryKind::Ai, 0, "", "ICH WACHE ÜBER KAVREK 31"});
        g().journal.add({42, EntryKind::Ticker, 0, "* Zu wenig Lagerplatz *", "* Zu wenig Lagerplatz *"});
        g().journal.addTrust(43, -1, "Hunger");
    }
};

TEST(MessageLogWindow, ListsFiltersSearchesAndShowsTheWholeText) {
    YearGame y;
    const bool running = y.g().ui.timer(TimerId::TimerCount).enabled;
    const std::string subject =
        "Ein sehr langer Betreff, der weit über die Breite der Liste hinausreicht und trotzdem ganz zu lesen sein "
        "muss, bis zum letzten Wort: Ende";
    y.g().journal.add({380, EntryKind::Mail, kRikPalmer, subject, "Text"});
    // Two changes on day 380 add up to -0.2, shown in one row for the day as "(2 Änderungen)".
    y.g().journal.addTrust(380, 0.05, "Moral");
    y.g().journal.addTrust(380, -0.25, "Hunger");
    const auto& entries = y.g().journal.entries();
    std::set<int> trustDays;
    int messages = 0;
    for (const JournalEntry& e : entries) {
        if (e.kind == EntryKind::Trust) trustDays.insert(e.day);
        messages += e.kind != EntryKind::Trust;
    }
    // Requires at least three trust entries, so trust rows are really grouped by day rather than
    // one per entry.
    ASSERT_GT(entries.size(), static_cast<std::size_t>(messages + 2));
    MessageLogWindow w(y.g());
    w.show();
    // Opens with the messages only; everything, with a row per day of trust, is one choice away.
    EXPECT_EQ(w.shownCount(), messages);
    w.setFilter(LogFilter::All);
    EXPECT_EQ(w.shownCount(), messages + static_cast<int>(trustDays.size()));
    w.setFilter(LogFilter::Trust);
    EXPECT_EQ(w.shownCount(), static_cast<int>(trustDays.size()));
    // The last trust row is day 380. Amounts use a decimal comma and a leading sign.
    w.select(w.shownCount() - 1);
    EXPECT_TRUE(w.shownText().contains(QStringLiteral("Vertrauen an diesem Tag: -0,2 (2 Änderungen)")))
        << w.shownText().toStdString();
    EXPECT_TRUE(w.shownText().contains(QStringLiteral("+0,05  Moral")));
    EXPECT_TRUE(w.shownText().contains(QStringLiteral("-0,25  Hunger")));
    EXPECT_FALSE(w.portraitShown());

    w.setFilter(LogFilter::Mail);
    ASSERT_GE(w.shownCount(), 2);
    // Counts on the "Lager voll" mail being next to last, just before the long-subject mail added
    // on day 380.
    w.select(w.shownCount() - 2);
    EXPECT_TRUE(w.shownText().contains(QStringLiteral("Betreff: Lager voll")));
    EXPECT_TRUE(w.shownText().contains(QStringLiteral("Das Lager ist voll.\nBitte bauen!")));
    EXPECT_TRUE(w.portraitShown());
    // The long subject whole in the list, over as many lines as it takes.
    auto* list = w.findChild<QListWidget*>();
    // Lets the list lay out before item rectangles are measured.
    QApplication::processEvents();
    QListWidgetItem* last = list->item(list->count() - 1);
    EXPECT_TRUE(last->text().endsWith(QString::fromStdString(subject)));
    const QRect at = list->visualItemRect(last);
    // The height the subject needs at the item's width with word wrap; the item must be at least
    // that tall.
    const QRect need = list->fontMetrics().boundingRect(QRect(0, 0, at.width(), 10000), Qt::TextWordWrap, last->text());
    EXPECT_GT(need.height(), list->fontMetrics().height()) << "the subject is longer than a line";
    EXPECT_GE(at.height(), need.height());

    w.setFilter(LogFilter::Messages);
    // Lower-case "lagerplatz" must match "Lagerplatz", so the search ignores case.
    w.setSearch(QStringLiteral("lagerplatz"));
    EXPECT_GE(w.shownCount(), 1);
    EXPECT_LT(w.shownCount(), messages);
    w.setSearch(QStringLiteral("gibt es nicht"));
    EXPECT_EQ(w.shownCount(), 0);
    EXPECT_TRUE(w.shownText().isEmpty());

    // New entries appear while the window is open; the game was never paused by it.
    w.setSearch(QString());
    y.g().journal.add({400, EntryKind::Ticker, 0, "neu", "neu"});
    // After clearing the search, refresh picks up the new ticker entry under the Messages filter,
    // giving messages + 1 rows.
    w.refresh();
    EXPECT_EQ(w.shownCount(), messages + 1);
    EXPECT_EQ(y.g().ui.timer(TimerId::TimerCount).enabled, running);
}

TEST(HistoryWindow, BuiltWithAYearOfSamplesTogglesHoversAndFollows) {
    YearGame y;
    HistoryWindow w(y.g());
    w.show();
    QApplication::processEvents();
    // Series are addressed by index, looked up by name.
    const int trust = historySeriesIndex("trust");
    const int foodUsed = historySeriesIndex("foodUsed");
    EXPECT_EQ(w.chartCount(), 6);
    for (int s = 0; s < kSeriesCount; ++s) EXPECT_EQ(w.pointCount(s), 365) << historySeries()[s].name;

    w.setSeriesShown(foodUsed, false);
    EXPECT_FALSE(w.seriesShown(foodUsed));
    w.setSeriesShown(foodUsed, true);
    EXPECT_TRUE(w.seriesShown(foodUsed));

    const HistorySample& mid = y.g().history.samples()[100];
    // The chart's x axis is in years, so day d is hovered at d / 365.0.
    w.hover(trust, mid.day / 365.0);
    EXPECT_TRUE(w.hoverText().startsWith(gameDateText(mid.day) + QStringLiteral(": Vertrauen ")));

    dayTick(y.g());
    w.refresh();
    EXPECT_EQ(w.pointCount(trust), 366);

    // The time axis counts whole days, and whole years once there are two of them.
    auto timeAxis = [&w]() -> QCategoryAxis* {
        // The first chart over time; the ledger's chart counts years by bars instead.
        for (QChartView* view : w.findChildren<QChartView*>())
            for (QAbstractAxis* axis : view->chart()->axes(Qt::Horizontal))
                if (auto* x = qobject_cast<QCategoryAxis*>(axis)) return x;
        return nullptr;
    };
    auto expectWhole = [&](const char* title, const QStringList& some) {
        QCategoryAxis* x = timeAxis();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->titleText(), QString::fromUtf8(title));
        const QStringList labels = x->categoriesLabels();
        EXPECT_GE(labels.size(), 3);
        EXPECT_LE(labels.size(), 10);
        for (const QString& l : labels) {
            bool whole = false;
            l.toInt(&whole);
            EXPECT_TRUE(whole) << l.toStdString();
        }
        for (const QString& l : some) EXPECT_TRUE(labels.contains(l)) << l.toStdString();
    };
    expectWhole("Spieltage", {QStringLiteral("100"), QStringLiteral("300")});
    HistorySample later = y.g().history.samples().back();
    later.v[static_cast<std::size_t>(trust)] = 12.5;
    // Adds 734 samples for days 367 to 1100, with trust fixed at 12.5. The history then spans more
    // than two years, so the axis must switch to years.
    for (later.day = 367; later.day <= 1100; ++later.day) y.g().history.add(later);
    w.refresh();
    expectWhole("Spieljahre", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Year 2.0 is day 730, one of the added samples, so the hover shows trust as "12,50".
    w.hover(trust, 2.0);
    EXPECT_TRUE(w.hoverText().endsWith(QStringLiteral("Vertrauen 12,50"))) << w.hoverText().toStdString();
}

// A history longer than any game makes, with a spike, a dip and values that are no number: each
// line holds at most two points per pixel column and still reaches the extremes.
TEST(HistoryWindow, TheLedgerChartStacksEachYearsChangesByCause) {
    RunningGame r;
    Game& g = r.g();
    g.journal.clear();
    // Nine causes over three years: the six largest by name, the rest in one bar.
    const struct {
        int day;
        double amount;
        const char* cause;
    } changes[] = {{10, -20, "Todesfall"}, {20, 7, "Fest"},         {400, -9, "Streik"},  {800, 3, "Medi-Packs"},
                   {810, 6, "Sicherheit"}, {820, -5, "Gesundheit"}, {830, 2, "Wohnraum"}, {840, 1, "Nahrung"},
                   {850, -1.5, "Unfall"},  {851, -4, "Todesfall"}};
    // dayCount is set first so that each change is booked on its own day and so in its own year.
    for (const auto& c : changes) {
        g.s.dayCount = c.day;
        changeTrust(g, c.amount, c.cause);
    }
    HistoryWindow w(g);
    const auto bars = w.ledgerBars();
    // Years run from day 0 to 364, 365 to 729, and so on. Causes rank by the size of their total:
    // Todesfall 24, Streik 9, Fest 7, Sicherheit 6, Gesundheit 5 and Medi-Packs 3. Wohnraum,
    // Nahrung and Unfall fall in year three and add up to 1.5 in the last bar.
    ASSERT_EQ(bars.size(), 7u);
    EXPECT_EQ(bars[0].first, QStringLiteral("Todesfall"));
    EXPECT_EQ(bars[0].second, (QList<double>{-20, 0, -4}));
    EXPECT_EQ(bars[1].first, QStringLiteral("Streik"));
    EXPECT_EQ(bars[1].second, (QList<double>{0, -9, 0}));
    EXPECT_EQ(bars[6].first, QStringLiteral("übrige"));
    EXPECT_EQ(bars[6].second, (QList<double>{0, 0, 1 - 1.5 + 2}));
}

TEST(HistoryWindow, ALongHistoryIsThinnedToThePixelsAndKeepsItsExtremes) {
    RunningGame game;
    const int trust = historySeriesIndex("trust");
    constexpr int kSamples = 40000;
    for (int k = 0; k < kSamples; ++k) {
        HistorySample h;
        h.day = k;
        // Every series gets a repeating sawtooth between 50 and 98. Below, trust gets a spike, a
        // dip, a NaN and an infinity.
        h.v.fill(50 + (k % 97) * 0.5);
        game.g().history.add(h);
    }
    auto& samples = const_cast<std::vector<HistorySample>&>(game.g().history.samples());
    samples[12345].v[trust] = 1e6;
    samples[30001].v[trust] = -1e6;
    samples[777].v[trust] = std::nan("");
    samples[778].v[trust] = std::numeric_limits<double>::infinity();

    // With 500 pixel columns there are between 500 and 1000 points: at most two per column, for
    // the lowest and highest value. x is the day divided by 365.
    const QList<QPointF> line = thinnedLine(samples, trust, 500);
    EXPECT_LE(line.size(), 1000);
    EXPECT_GE(line.size(), 500);
    EXPECT_TRUE(line.contains(QPointF(12345 / 365.0, 1e6)));
    EXPECT_TRUE(line.contains(QPointF(30001 / 365.0, -1e6)));
    EXPECT_TRUE(std::is_sorted(line.begin(), line.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); }));
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](QPointF p) { return std::isfinite(p.y()); }));
    // When the width exceeds the sample count nothing is merged; only the NaN and the infinity are
    // dropped, leaving 39998.
    EXPECT_EQ(thinnedLine(samples, trust, 50000).size(), kSamples - 2) << "few enough: all but the non-numbers";

    HistoryWindow w(game.g());
    w.show();
    QApplication::processEvents();
    EXPECT_GT(w.pointCount(trust), 0);
    // In the window, a line holds at most two points per device pixel of the screen's width.
    EXPECT_LE(w.pointCount(trust), 2 * w.screen()->geometry().width() * w.screen()->devicePixelRatio());
}

// The history window is the charts module's: the window loads it when first asked for. Without
// it the player is told so and the game goes on; the next press tries again.
TEST(HistoryWindow, KeysOpenBothWindowsBesideTheGameTheHistoryFromItsModule) {
    // The install test points this at the installed modules.
    const QString modules = qEnvironmentVariableIsSet("KAVREK_TEST_MODULE_DIR")
                                ? qEnvironmentVariable("KAVREK_TEST_MODULE_DIR")
                                : QStringLiteral(KAVREK_MODULE_DIR);
    YearGame y;
    GameWindow gw(y.g());
    gw.show();
    auto press = [&gw](Qt::Key k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&gw, &event);
    };
    auto windowNamed = [&gw](const QString& title) -> QWidget* {
        for (QWidget* w : gw.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->windowTitle().endsWith(title)) return w;
        return nullptr;
    };
    auto historyWindow = [&] { return windowNamed(QStringLiteral("Verlauf")); };

    // A folder that does not exist makes the H key fail. A notice is shown and the game window
    // stays in use.
    useModuleFolder(QDir::tempPath() + QStringLiteral("/kavrek-no-modules-here"));
    press(Qt::Key_H);
    EXPECT_EQ(historyWindow(), nullptr);
    EXPECT_TRUE(gw.notice().startsWith(QStringLiteral("Der Verlauf lässt sich nicht öffnen")))
        << gw.notice().toStdString();

    useModuleFolder(modules);
    press(Qt::Key_L);
    press(Qt::Key_H);
    // Clearing the folder afterwards shows that the already loaded module keeps serving the
    // window.
    useModuleFolder({});
    QWidget* log = windowNamed(QStringLiteral("Nachrichten"));
    ASSERT_NE(log, nullptr);
    QWidget* history = historyWindow();
    ASSERT_NE(history, nullptr) << "no history window from " << modules.toStdString();
    EXPECT_TRUE(history->isVisible());
    history->hide();
    // A second press shows the same hidden window again instead of building a new one.
    press(Qt::Key_H);  // made once, shown again
    EXPECT_EQ(historyWindow(), history);
    EXPECT_TRUE(history->isVisible());

    // Esc puts either away, also with the cursor in the log's search field.
    log->findChild<QLineEdit*>()->setFocus();
    for (QWidget* open : {log, history}) {
        open->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(open));
        QTest::keyClick(open->focusWidget() ? open->focusWidget() : open, Qt::Key_Escape);
        EXPECT_FALSE(open->isVisible()) << open->windowTitle().toStdString();
    }
    // The log was only hidden, so L shows it again.
    press(Qt::Key_L);
    EXPECT_TRUE(log->isVisible());
}

}  // namespace
