#pragma once
// How the facility went: the daily samples as lines over the game years, grouped into charts of
// like figures. Series can be switched off, hovering a line tells its value on that day, and the
// charts follow the game while the window is open.
//
// It lives in the charts module (kavrek31-charts.so) with Qt's charts; the game window makes it
// through the module's entry point (platform/modules.h) the first time it is opened.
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
    Game& game_;
    QTabWidget* tabs_;
    QLabel* hover_;
    std::vector<Line> lines_;
    std::vector<Chart> charts_;
    std::size_t seen_ = 0;
};
