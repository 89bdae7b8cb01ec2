#pragma once
// How the facility went: the daily samples as lines over the game years, grouped into charts of
// like figures. Series can be switched off, hovering a line tells its value on that day, and the
// charts follow the game while the window is open.
//
// It lives in the charts module (kavrek31-charts.so) with Qt's charts; the game window makes it
// through the module's entry point (platform/modules.h) the first time it is opened.
#include <QList>
#include <QPointF>
#include <QWidget>
#include <vector>

#include "window/game.h"

class QChart;
class QLineSeries;
class QCategoryAxis;
class QValueAxis;
class QLabel;
class QTabWidget;
class QCheckBox;
class QStackedBarSeries;
class QBarCategoryAxis;

// The samples of one series as the points of its line, at most two for each of `columns` runs of
// samples: the lowest and the highest of the run, in their order, so no peak or dip goes missing.
// All of them when they are few. Values that are no number are left out.
QList<QPointF> thinnedLine(const std::vector<HistorySample>& samples, int series, int columns);

class HistoryWindow : public QWidget {
public:
    explicit HistoryWindow(Game& game, QWidget* parent = nullptr);
    // Takes the samples recorded since the last look.
    void refresh();
    // For the tests: the number of points a series holds, and switching it.
    int pointCount(int series) const;
    void setSeriesShown(int series, bool shown);
    bool seriesShown(int series) const;
    int chartCount() const;
    QString hoverText() const;
    // What hovering the series at the given x (in game years) would say.
    void hover(int series, double years);
    // The chart of the trust ledger: for each cause shown its sums by game year, from the first.
    std::vector<std::pair<QString, QList<double>>> ledgerBars() const;

private:
    struct Line {
        int series = 0;
        QLineSeries* line = nullptr;
        QCheckBox* box = nullptr;
        int chart = 0;
    };
    struct Chart {
        QChart* chart = nullptr;
        QCategoryAxis* x = nullptr;  // whole days or whole years
        QValueAxis* y = nullptr;
    };
    void rescale(int chart);
    void refreshLedger();
    int columns() const;  // pixel columns a chart can have at most
    Game& game_;
    QTabWidget* tabs_;
    QLabel* hover_;
    std::vector<Line> lines_;
    std::vector<Chart> charts_;
    std::size_t seen_ = 0;
    QChart* ledgerChart_ = nullptr;
    QStackedBarSeries* ledgerBars_ = nullptr;
    QBarCategoryAxis* ledgerYears_ = nullptr;
    QValueAxis* ledgerAxis_ = nullptr;
};
