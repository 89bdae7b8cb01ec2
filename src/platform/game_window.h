#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

#include "window/game.h"

// The game's one window: paints the window model, sends clicks and the mouse to the game and lets
// the game's scheduler follow the wall clock.
class GameWindow : public QWidget {
public:
    explicit GameWindow(Game& game);

    int mouseX() const { return mouse_.x(); }
    int mouseY() const { return mouse_.y(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool event(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;  // L: messages, H: history

private:
    void catchUp();          // advance the scheduler to the wall clock, firing what fell due
    void scheduleWakeUp();  // wake when the next timer falls due
    void afterGameCode();  // follow timer changes and repaint what changed
    Control* controlAt(QPoint pos, bool clickable);

    struct Snapshot {
        bool visible = false;
        QRect rect;
        std::string caption, pictureHolder;
        PicKind pictureKind = PicKind::None;
        std::uint64_t canvasVersion = 0;
        Rgb fore, back;
        bool checked = false;
    };
    Game& game_;
    QTimer wakeUp_;
    QElapsedTimer wall_;
    qint64 wallSeen_ = 0;  // wall milliseconds the scheduler has been advanced by
    std::vector<Snapshot> shots_;
    QPoint mouse_;
    QWidget* messageLog_ = nullptr;
    QWidget* history_ = nullptr;
};
