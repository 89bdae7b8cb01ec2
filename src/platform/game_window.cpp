#include "platform/game_window.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/window_painter.h"

GameWindow::GameWindow(Game& game) : game_(game) {
    setFixedSize(game.ui.windowWidth, game.ui.windowHeight);
    setWindowTitle(QString::fromStdString(game.ui.caption));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < kTimerCount; ++i) {
        timers_[i].setTimerType(Qt::PreciseTimer);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] {
            game_.fireTimer(static_cast<TimerId>(i));
            afterGameCode();
        });
        seenStarts_[i] = ~0ull;
    }
    syncTimers();
}

void GameWindow::syncTimers() {
    for (int i = 0; i < kTimerCount; ++i) {
        const TimerCtl& t = game_.ui.timer(static_cast<TimerId>(i));
        QTimer& q = timers_[i];
        bool restart = t.starts != seenStarts_[i];
        seenStarts_[i] = t.starts;
        if (!t.enabled || t.interval <= 0) {
            q.stop();
        } else if (restart || !q.isActive() || q.interval() != t.interval) {
            q.start(t.interval);
        }
    }
}

void GameWindow::afterGameCode() {
    if (game_.quitRequested) {
        close();  // "Spielende" or "EndeUndAus": the program ends with its window
        return;
    }
    syncTimers();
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
        game_.click(c->name, c->index);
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
