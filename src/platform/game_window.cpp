#include "platform/game_window.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/window_painter.h"

GameWindow::GameWindow(Game& game) : game_(game) {
    setFixedSize(game.ui.windowWidth, game.ui.windowHeight);
    setWindowTitle(QString::fromStdString(game.ui.caption));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    wakeUp_.setTimerType(Qt::PreciseTimer);
    wakeUp_.setSingleShot(true);
    connect(&wakeUp_, &QTimer::timeout, this, [this] {
        catchUp();
        afterGameCode();
    });
    connect(&glanceTick_, &QTimer::timeout, this, [this] { afterGameCode(); });
    wall_.start();
    game_.scheduler.sync(game_.ui);
    scheduleWakeUp();
}

void GameWindow::catchUp() {
    const qint64 now = wall_.elapsed();
    // A longer stall (the machine asleep, a debugger) counts as a pause rather than a burst of
    // thousands of timer steps.
    constexpr qint64 kLongestStep = 1000;
    const qint64 step = std::min(now - wallSeen_, kLongestStep);
    wallSeen_ = now;
    game_.scheduler.advanceWall(game_.ui, static_cast<double>(step), [this](TimerId t) {
        if (!game_.quitRequested) game_.fireTimer(t);
    });
}

void GameWindow::scheduleWakeUp() {
    Scheduler& sched = game_.scheduler;
    const std::optional<long long> due = sched.nextDue(game_.ui);
    if (!due) {
        wakeUp_.stop();
        return;
    }
    const double wallMs = static_cast<double>(*due - sched.now()) / sched.timeScale();
    wakeUp_.start(static_cast<int>(std::clamp(std::ceil(wallMs), 0.0, 1000.0)));
}

void GameWindow::afterGameCode() {
    if (game_.quitRequested) {
        wakeUp_.stop();
        close();  // "Spielende" or "EndeUndAus": the program ends with its window
        return;
    }
    scheduleWakeUp();
    WindowModel& ui = game_.ui;
    if (windowTitle().toStdString() != ui.caption) setWindowTitle(QString::fromStdString(ui.caption));
    const auto& controls = ui.controls();
    shots_.resize(controls.size());
    QRegion dirty;
    // Runs after every timer step (the ticker's every 8 ms): compare in place and copy only what
    // changed; a hidden control changes nothing on screen.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        bool visible = false;
        const QRect r = windowRect(ui, c, &visible);
        Snapshot& old = shots_[i];
        const bool moved = visible != old.visible || r != old.rect || c.caption != old.caption ||
                           c.pictureHolder != old.pictureHolder || c.pictureKind != old.pictureKind ||
                           !(c.foreColor == old.fore) || !(c.backColor == old.back) || c.checked != old.checked;
        const std::uint64_t version = c.canvas ? c.canvas->version() : 0;
        if (moved) {
            if (old.visible) dirty += old.rect;
            if (visible) dirty += r;
            if (c.canvas) c.canvas->takeChanges();
            old.visible = visible;
            old.rect = r;
            if (c.caption != old.caption) old.caption = c.caption;
            if (c.pictureHolder != old.pictureHolder) old.pictureHolder = c.pictureHolder;
            old.pictureKind = c.pictureKind;
            old.fore = c.foreColor;
            old.back = c.backColor;
            old.checked = c.checked;
            old.canvasVersion = version;
        } else if (c.canvas && version != old.canvasVersion) {
            // Only the parts of a canvas that were drawn on.
            if (visible)
                for (const PixelRect& pr : c.canvas->takeChanges())
                    dirty += QRect(r.x() + pr.x, r.y() + pr.y, pr.w, pr.h);
            else
                c.canvas->takeChanges();
            old.canvasVersion = version;
        }
    }
    dirty += glance_.observe(game_, wall_.elapsed());
    if (glance_.animating(wall_.elapsed()) != glanceTick_.isActive()) {
        if (glanceTick_.isActive()) glanceTick_.stop();
        else glanceTick_.start(50);
    }
    if (!dirty.isEmpty()) update(dirty);
}

void GameWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    paintWindow(p, game_.ui, e->rect());
    glance_.paint(p, game_, wall_.elapsed());
}

Control* GameWindow::controlAt(QPoint pos, bool clickable) {
    const auto& controls = game_.ui.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control& c = **it;
        bool shown = false;
        QRect r = windowRect(game_.ui, c, &shown);
        if (!shown || !r.contains(pos)) continue;
        if (clickable && c.kind == ControlKind::Shape) continue;  // frames never take clicks
        if (!clickable) return &c;
        if (c.enabled && (game_.dispatch.clicks.count(c.name) || c.kind == ControlKind::CheckBox)) return &c;
        if (c.kind != ControlKind::Label || !c.transparent) return nullptr;  // covers what lies below
    }
    return nullptr;
}

void GameWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    Control* hit = controlAt(e->position().toPoint(), true);
    if (glanceClick(e->position().toPoint(), hit)) return;
    if (Control* c = hit) {
        catchUp();  // a timer the click enables counts from the moment of the click
        if (!game_.quitRequested) game_.click(c->name, c->index);
        afterGameCode();
    }
}

void GameWindow::mouseMoveEvent(QMouseEvent* e) { mouse_ = e->position().toPoint(); }

bool GameWindow::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        Control* c = controlAt(he->pos(), false);
        const QString extra = glance_.tooltipAt(game_, he->pos());
        if (!extra.isEmpty()) QToolTip::showText(he->globalPos(), extra, this);
        else if (c && !c->tooltip.empty()) QToolTip::showText(he->globalPos(), QString::fromStdString(c->tooltip), this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

bool GameWindow::glanceClick(QPoint pos, const Control* hit) {
    // A click on a page the AI is still typing shows the whole page at once.
    const Control* screen = game_.ui.find("Screen");
    if (game_.ui.timer(TimerId::Typewriter).enabled && screen && windowRect(game_.ui, *screen).contains(pos) &&
        (!hit || hit->name == "Screen" || hit->name == "ScreenLabel")) {
        if (auto it = game_.dispatch.routines.find("finishAiMessage"); it != game_.dispatch.routines.end())
            it->second.fn(game_, {});
        afterGameCode();
        return true;
    }
    if (!GlanceOverlay::swallows(game_, hit)) return false;
    update(glance_.swallowedClick(wall_.elapsed()));
    afterGameCode();
    return hit == nullptr;
}
