#include "platform/game_window.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/history_window.h"
#include "platform/message_log_window.h"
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
    if (!dirty.isEmpty()) update(dirty);
}

void GameWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    paintWindow(p, game_.ui, e->rect());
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
    if (Control* c = controlAt(e->position().toPoint(), true)) {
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
        if (c && !c->tooltip.empty()) QToolTip::showText(he->globalPos(), QString::fromStdString(c->tooltip), this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
    // Both open beside the game and leave it running; a second press brings them to the front.
    QWidget** w = e->key() == Qt::Key_L ? &messageLog_ : e->key() == Qt::Key_H ? &history_ : nullptr;
    if (!w || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::keyPressEvent(e);
    if (!*w) {
        if (e->key() == Qt::Key_L)
            *w = new MessageLogWindow(game_, this);
        else
            *w = new HistoryWindow(game_, this);
    }
    (*w)->show();
    (*w)->raise();
    (*w)->activateWindow();
}
