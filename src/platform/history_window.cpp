/*
 * Shows the game's recorded daily samples as line charts, one tab for each group of series, and
 * adds a tab of yearly trust-ledger bars stacked by cause. The constructor gives each chart a
 * category time axis and a value axis, and gives each series one line and one check box. Every
 * line is recorded in lines_ together with the index of its chart in charts_. A one-second timer
 * calls refresh when the sample count differs from seen_; refresh replaces each line with a
 * thinned copy of all samples, rescales every chart and rebuilds the ledger. Toggling a box hides
 * its line and rescales that chart, and hovering a line writes the nearest sample's date and value
 * into the label below the tabs.
 */
#include "platform/history_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/message_log_window.h"
#include "platform/ui_text.h"
#include "record/game_data.h"

namespace {

// One tab: the text key of its title and the names of the series drawn on its chart, each looked
// up through historySeriesIndex.
struct Group {
    const char* title;
    std::vector<const char*> series;
};

// Figures of one scale share a chart; produced and used of a supply sit side by side.
const std::vector<Group>& groups() {
    // Built on the first call and kept afterwards; the constructor walks it in order, so tab order
    // and chart indices follow this list.
    static const std::vector<Group> g = {
        {"platform.history.group.trust", {"trust", "moralePlus", "moraleMinus"}},
        {"platform.history.group.resources", {"resources"}},
        {"platform.history.group.people", {"population", "sick", "prisoners", "strikers"}},
        {"platform.history.group.energy_water", {"energyProduced", "energyUsed", "waterProduced", "waterUsed"}},
        {"platform.history.group.food_air", {"foodProduced", "foodUsed", "airProduced", "airUsed"}},
        {"platform.history.group.rooms_ai", {"roomsRunning", "roomsIdle", "aiLevel"}},
    };
    return g;
}

// The x coordinate of every line chart, with days as fractional years: day 730 gives 2.0, day 100
// gives about 0.274.
double yearsOf(int day) { return day / 365.0; }

// The ledger's chart shows this many causes, those of the largest changes over the game; the rest
// share one bar.
constexpr std::size_t kLedgerCauses = 7;

// The time axis in whole numbers: days while the history is shorter than two years, then years,
// a round step apart so that about eight labels fit.
void labelTimeAxis(QCategoryAxis* x, int firstDay, int lastDay) {
    // At least one day, so an empty or one-day history still gives a positive span.
    const int span = std::max(1, lastDay - firstDay);
    const bool years = span >= 2 * 365;
    const int unit = years ? 365 : 1;
    // Takes the first step whose eight labels cover the span in units. For 150 days: 1, 2, 5 and
    // 10 fall short, and 20 is chosen because 20*8=160 is at least 150. For 1000 days the unit is
    // years, 1000/365=2, so the step is 1. If no step fits, it stays at 1000.
    int step = 1;
    for (int s : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if ((step = s) * 8 >= span / unit) break;
    x->setTitleText(uiText(years ? "platform.history.axis_years" : "platform.history.axis_days"));
    // The axis is relabelled on every rescale, so old labels go first or the appended ones would
    // pile up.
    for (const QString& label : x->categoriesLabels()) x->remove(label);
    x->setStartValue(yearsOf(firstDay));
    // Starts at the first multiple of step above firstDay counted in units, and places each label
    // at its own value in years. With firstDay 40, days and step 20, the labels are 60, 80, … up
    // to lastDay.
    for (int n = (firstDay / unit / step + 1) * step; n * unit <= lastDay; n += step)
        x->append(QString::number(n), yearsOf(n * unit));
}

}  // namespace

// charts_ and lines_ are filled only here, so the chart index kept in each Line stays valid for
// the window's life.
HistoryWindow::HistoryWindow(Game& game, QWidget* parent) : QWidget(parent, Qt::Window), game_(game) {
    setWindowTitle(uiText("platform.history.title"));
    resize(900, 600);
    tabs_ = new QTabWidget;
    hover_ = new QLabel(uiText("platform.history.hover"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(tabs_, 1);
    box->addWidget(hover_);

    for (const Group& grp : groups()) {
        // The index this chart will have once it is pushed at the end of the loop; its lines and
        // the toggle handler carry it.
        const int c = static_cast<int>(charts_.size());
        Chart ch;
        ch.chart = new QChart;
        ch.chart->legend()->setAlignment(Qt::AlignBottom);
        // the value axis writes decimals as the texts do
        ch.chart->setLocale(QLocale(activeLanguage() == "en" ? QLocale::English : QLocale::German));
        ch.chart->setLocalizeNumbers(true);
        ch.x = new QCategoryAxis;
        // Labels sit at their day or year value rather than between category bounds.
        ch.x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        ch.y = new QValueAxis;
        ch.chart->addAxis(ch.x, Qt::AlignBottom);
        ch.chart->addAxis(ch.y, Qt::AlignLeft);
        auto* page = new QWidget;
        auto* pageBox = new QVBoxLayout(page);
        auto* view = new QChartView(ch.chart);
        view->setRenderHint(QPainter::Antialiasing);
        pageBox->addWidget(view, 1);
        auto* toggles = new QHBoxLayout;
        for (const char* name : grp.series) {
            // The index into historySeries() and into each sample's v, kept by the Line and by the
            // hover handler.
            const int s = historySeriesIndex(name);
            Line l;
            l.series = s;
            l.chart = c;
            l.line = new QLineSeries;
            l.line->setName(QString::fromUtf8(historySeries()[s].label));
            ch.chart->addSeries(l.line);
            l.line->attachAxis(ch.x);
            l.line->attachAxis(ch.y);
            l.box = new QCheckBox(l.line->name());
            l.box->setChecked(true);
            toggles->addWidget(l.box);
            QLineSeries* line = l.line;
            // Captures the line pointer and the chart index rather than the Line, because lines_
            // may reallocate as later series are pushed.
            connect(l.box, &QCheckBox::toggled, this, [this, line, c](bool on) {
                line->setVisible(on);
                rescale(c);
            });
            // Reacts only when the pointer enters a point; leaving it keeps the last text.
            connect(line, &QLineSeries::hovered, this, [this, s](const QPointF& p, bool state) {
                if (state) hover(s, p.x());
            });
            lines_.push_back(l);
        }
        toggles->addStretch(1);
        pageBox->addLayout(toggles);
        // Pushed after its lines, so c equalled charts_.size() while they were built.
        charts_.push_back(ch);
        tabs_->addTab(page, uiText(grp.title));
    }
    // Where trust went: the changes of each game year stacked by cause, gains above the line and
    // losses below.
    ledgerChart_ = new QChart;
    ledgerChart_->legend()->setAlignment(Qt::AlignBottom);
    ledgerChart_->setLocale(QLocale(QLocale::German));
    ledgerChart_->setLocalizeNumbers(true);
    ledgerBars_ = new QStackedBarSeries;
    ledgerChart_->addSeries(ledgerBars_);
    ledgerYears_ = new QBarCategoryAxis;
    ledgerYears_->setTitleText(QString::fromStdString(gameText("trust.ledger.chart_years")));
    ledgerAxis_ = new QValueAxis;
    ledgerChart_->addAxis(ledgerYears_, Qt::AlignBottom);
    ledgerChart_->addAxis(ledgerAxis_, Qt::AlignLeft);
    ledgerBars_->attachAxis(ledgerYears_);
    // The axes are attached once here; refreshLedger afterwards only swaps bar sets and year
    // labels.
    ledgerBars_->attachAxis(ledgerAxis_);
    auto* ledgerView = new QChartView(ledgerChart_);
    ledgerView->setRenderHint(QPainter::Antialiasing);
    tabs_->addTab(ledgerView, QString::fromStdString(gameText("trust.ledger.chart_title")));

    // New samples come once a game day; a look every second is enough to follow them.
    auto* poll = new QTimer(this);
    // Only a change in the sample count triggers the full rebuild.
    connect(poll, &QTimer::timeout, this, [this] {
        if (game_.history.samples().size() != seen_) refresh();
    });
    poll->start(1000);
    // Fills the charts at once, instead of after the first second.
    refresh();
}

// Splits the n samples into cols runs of nearly equal length; n=10 and cols=4 give [0,2), [2,5),
// [5,7) and [7,10). Each run keeps its lowest and highest finite value, and adds nothing if it has
// no finite value.
QList<QPointF> thinnedLine(const std::vector<HistorySample>& x, int series, int columns) {
    // Keeps the division below away from zero and negative counts.
    columns = std::max(columns, 1);
    QList<QPointF> out;
    const auto point = [&](std::size_t k) { return QPointF(yearsOf(x[k].day), x[k].v[series]); };
    const auto shown = [&](std::size_t k) { return std::isfinite(x[k].v[series]); };
    const std::size_t n = x.size(), cols = static_cast<std::size_t>(columns);
    // When keeping everything costs no more than the thinned maximum of two points per column,
    // every finite point is kept.
    if (n <= 2 * cols) {
        out.reserve(static_cast<qsizetype>(n));
        for (std::size_t k = 0; k < n; ++k)
            if (shown(k)) out.append(point(k));
        return out;
    }
    out.reserve(static_cast<qsizetype>(2 * cols));
    for (std::size_t c = 0; c < cols; ++c) {
        const std::size_t from = n * c / cols, to = n * (c + 1) / cols;
        // `to` marks "none yet", because no index inside the run equals it.
        std::size_t lo = to, hi = to;
        for (std::size_t k = from; k < to; ++k) {
            if (!shown(k)) continue;
            // Strict comparisons keep the earliest of several equal extremes.
            if (lo == to || x[k].v[series] < x[lo].v[series]) lo = k;
            if (hi == to || x[k].v[series] > x[hi].v[series]) hi = k;
        }
        if (lo == to) continue;
        // The lower index goes first, so the line keeps running forward in time.
        out.append(point(std::min(lo, hi)));
        if (lo != hi) out.append(point(std::max(lo, hi)));
    }
    return out;
}

int HistoryWindow::columns() const {
    // The chart is never wider than its screen.
    const QScreen* s = screen();
    // The screen's width in physical pixels, for example 1920 at ratio 2 gives 3840; 1920 is used
    // when no screen is known.
    const double width = s ? s->geometry().width() * s->devicePixelRatio() : 1920;
    return std::clamp(static_cast<int>(width), 200, 8192);
}

void HistoryWindow::refresh() {
    const auto& x = game_.history.samples();
    // Every line is built anew from all samples, thinned, and handed over whole: a series told of
    // its points one by one redraws for each, and a long history then stands the game still.
    const int cols = columns();
    for (Line& l : lines_) l.line->replace(thinnedLine(x, l.series, cols));
    // Set after the lines are replaced, so the poll compares against what is drawn.
    seen_ = x.size();
    for (int c = 0; c < static_cast<int>(charts_.size()); ++c) rescale(c);
    refreshLedger();
}

// Orders causes by the absolute size of their whole-game total and names up to seven. When there
// are more than seven, six are named and one rest bar holds the others, so nine causes give six
// named bars and a rest bar summing three. Each bar gets one sum per year from the first to the
// last ledger year.
std::vector<std::pair<QString, QList<double>>> HistoryWindow::ledgerBars() const {
    const TrustLedger& ledger = game_.journal.ledger;
    std::vector<std::pair<QString, QList<double>>> bars;
    if (ledger.empty()) return bars;
    auto total = ledger.total();
    // Stable, so causes with equal totals keep the order that total() gave.
    std::stable_sort(total.begin(), total.end(),
                     [](const auto& a, const auto& b) { return std::fabs(a.second) > std::fabs(b.second); });
    const int first = ledger.years().begin()->first, last = ledger.years().rbegin()->first;
    const bool rest = total.size() > kLedgerCauses;
    const std::size_t named = rest ? kLedgerCauses - 1 : total.size();
    for (std::size_t i = 0; i < named; ++i) bars.push_back({QString::fromStdString(total[i].first), {}});
    if (rest) bars.push_back({QString::fromStdString(gameText("trust.ledger.chart_rest")), {}});
    // Years without entries still get a zero in every bar.
    for (int y = first; y <= last; ++y) {
        for (auto& b : bars) b.second.append(0);
        for (const auto& [cause, sum] : ledger.year(y)) {
            std::size_t i = 0;
            while (i < named && total[i].first != cause) ++i;
            // A cause not among the named ones runs i up to named, and min sends it to the last
            // bar, which is the rest bar when rest is true.
            bars[std::min(i, bars.size() - 1)].second.back() += sum;
        }
    }
    return bars;
}

// Rebuilds all sets and year labels each time. The range covers the tallest stack of gains and the
// deepest stack of losses, never less than 0 to 1, plus 5%: years of +3/−2 and +1 give −2.1 to
// 3.15.
void HistoryWindow::refreshLedger() {
    const auto bars = ledgerBars();
    ledgerBars_->clear();
    ledgerYears_->clear();
    double lo = 0, hi = 1;
    for (const auto& [cause, sums] : bars) {
        auto* set = new QBarSet(cause);
        set->append(sums);
        ledgerBars_->append(set);
    }
    if (!bars.empty()) {
        // Labels count up from the ledger's first year, one per slot made in ledgerBars.
        const int first = game_.journal.ledger.years().begin()->first;
        for (qsizetype y = 0; y < bars.front().second.size(); ++y) {
            ledgerYears_->append(QString::number(first + y));
            double up = 0, down = 0;
            // Zero values go to down, which leaves it unchanged.
            for (const auto& b : bars) (b.second[y] > 0 ? up : down) += b.second[y];
            hi = std::max(hi, up);
            lo = std::min(lo, down);
        }
    }
    ledgerAxis_->setRange(lo * 1.05, hi * 1.05);
}

// Builds the value range from the finite values of the chart's visible lines, always including 0
// to 1, with 5% of the span on top; values 2 to 10 give 0 to 10.5. Without samples, time runs from
// 0 to one year.
void HistoryWindow::rescale(int c) {
    const auto& x = game_.history.samples();
    double lo = 0, hi = 1;
    bool any = false;
    for (const Line& l : lines_) {
        if (l.chart != c || !l.line->isVisible()) continue;
        for (const HistorySample& h : x) {
            if (!std::isfinite(h.v[l.series])) continue;
            lo = any ? std::min(lo, h.v[l.series]) : std::min(0.0, h.v[l.series]);
            hi = any ? std::max(hi, h.v[l.series]) : std::max(1.0, h.v[l.series]);
            any = true;
        }
    }
    charts_[c].y->setRange(lo, hi + (hi - lo) * 0.05);
    const double first = x.empty() ? 0 : yearsOf(x.front().day);
    const double last = x.empty() ? 1 : yearsOf(x.back().day);
    // At least one day wide, so a single sample still gives the axis a nonzero range.
    charts_[c].x->setRange(first, std::max(last, first + 1.0 / 365));
    labelTimeAxis(charts_[c].x, x.empty() ? 0 : x.front().day, x.empty() ? 365 : x.back().day);
}

// Turns x back into a day (1.5 years gives 548, from 547.5 rounded) and binary-searches for the
// first sample on or after that day, which needs samples ordered by day. It steps back one when
// the earlier sample is strictly closer, so ties go to the later one. Whole values show no
// decimals, others show two.
void HistoryWindow::hover(int series, double years) {
    const auto& x = game_.history.samples();
    if (x.empty()) return;
    // The sample nearest to the pointer.
    const int day = static_cast<int>(std::lround(years * 365));
    auto it = std::lower_bound(x.begin(), x.end(), day, [](const HistorySample& h, int d) { return h.day < d; });
    // Past the last sample, the last one is used.
    if (it == x.end()) --it;
    if (it != x.begin() && std::abs(std::prev(it)->day - day) < std::abs(it->day - day)) --it;
    hover_->setText(
        gameDateText(it->day) + QStringLiteral(": ") + QString::fromUtf8(historySeries()[series].label) +
        QStringLiteral(" ") +
        QString::fromStdString(gameNumber(it->v[series], it->v[series] == std::floor(it->v[series]) ? 0 : 2)));
}

// −1 for a series that has no line in any chart.
int HistoryWindow::pointCount(int series) const {
    for (const Line& l : lines_)
        if (l.series == series) return static_cast<int>(l.line->count());
    return -1;
}
// Goes through the check box, so its toggled handler hides the line and rescales just as a click
// would; setting the state it already has emits nothing.
void HistoryWindow::setSeriesShown(int series, bool shown) {
    for (Line& l : lines_)
        if (l.series == series) l.box->setChecked(shown);
}
// Also false for a series that has no line.
bool HistoryWindow::seriesShown(int series) const {
    for (const Line& l : lines_)
        if (l.series == series) return l.line->isVisible();
    return false;
}
int HistoryWindow::chartCount() const { return static_cast<int>(charts_.size()); }
QString HistoryWindow::hoverText() const { return hover_->text(); }

// The charts module's entry point (platform/modules.h): the one symbol the program looks up in it.
// What the window needs of the game (the history's series, the date's wording) it takes from the
// program it is loaded into.
extern "C" __attribute__((visibility("default"))) QWidget* kavrek31_make_history_window(Game& game, QWidget* parent) {
    return new HistoryWindow(game, parent);
}
