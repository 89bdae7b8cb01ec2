#pragma once
// What the window draws over the game's own controls so its state reads at a glance: the pause
// marker (flashing when the pause swallowed a click), trust digits in amber or red, the trust
// tooltip and the one-time trust warning, badges on idle rooms with the header's count of them and
// of the broken rooms, the research indicator beside the laboratory's list entry, and the gauges'
// demand below their own tooltips. None of it is a control of the game or changes one.
#include <QPainter>
#include <QRegion>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "window/game.h"
#include "window/glance.h"

class GlanceOverlay {
public:
    // After the game code ran; nowMs is any clock that only goes forward. Returns what to repaint.
    QRegion observe(const Game& g, long long nowMs);
    // A click while the day clock stands that hit nothing the pause lets through.
    QRegion swallowedClick(long long nowMs);
    // Whether a click on this control (nullptr: on nothing clickable) is swallowed by a pause.
    static bool swallows(const Game& g, const Control* hit);
    void paint(QPainter& p, const Game& g, long long nowMs) const;
    // Whether paint would draw anything.
    bool shows(const Game& g, long long nowMs) const;
    // The tooltip of the overlay at a window position, "" where it has none.
    QString tooltipAt(const Game& g, QPoint pos) const;
    // Whether anything of the overlay still changes over time (a flash or a warning fading).
    bool animating(long long nowMs) const;

    static QRect markerRect();
    static QRect trustRect();
    static QRect warningRect();
    static QRect idleCountRect();
    static QRect brokenCountRect();
    static QRect researchRect();
    // The badge of an idle room on its tile.
    static QRect badgeRect(const Game& g, int slot);
    // The indicator's words as drawn: the project's list name (cut short only if it must be) and
    // the days left.
    static QString researchName(const ResearchShown& r);
    static QString researchDays(const ResearchShown& r);
    // Everything the overlay may draw now lies in here, in window pixels.
    static QRegion area(const Game& g);

private:
    TrustWatch watch_;
    PauseReason shownReason_ = PauseReason::Running;
    TrustLevel shownLevel_ = TrustLevel::Normal;
    std::string warning_;
    long long warningSince_ = 0;
    long long flashSince_ = -1000000;
    std::vector<IdleRoom> shownIdle_;
    std::vector<int> shownBroken_;
    std::array<int, 3> shownResearch_{};
};
