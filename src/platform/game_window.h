#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

#include "platform/scaled_picture.h"
#include "platform/scaling.h"
#include "window/game.h"

class QSettings;

// The game's one window: paints the window model, sends clicks and the mouse to the game and lets
// the game's scheduler follow the wall clock. The window may have any size; the game's picture is
// scaled into it and every position is mapped back to the game's own pixels.
class GameWindow : public QWidget {
public:
    explicit GameWindow(Game& game);

    // The mouse in the game's pixels (held to the picture's edge over the bars).
    int mouseX() const { return mouse_.x(); }
    int mouseY() const { return mouse_.y(); }

    // F11 toggles it; Esc leaves it when no message is open.
    void setFullScreen(bool on);
    void setScaleMode(ScaleMode mode);
    ScaleMode scaleMode() const { return mode_; }
    // Shows the window with the size, position, full screen and scaling mode kept in `settings`
    // when they still fit a screen; otherwise at the largest size that fits the screen.
    void showPlaced(QSettings& settings);
    // Keeps them for the next start.
    void rememberPlacement(QSettings& settings) const;
    // Where the game's picture lies in the window now.
    const PictureFit& fit();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool journalKey(QKeyEvent* e);  // L: messages, H: history
    bool event(QEvent*) override;

private:
    bool screenKey(QKeyEvent* e);  // full screen on and off
    bool messageOpen() const;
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
    ScaledPicture picture_;
    ScaleMode mode_ = ScaleMode::Smooth;
    PictureFit fit_;
    QSize fitSize_;
    qreal fitRatio_ = 0;
    bool maximisedBeforeFullScreen_ = false;
    QWidget* messageLog_ = nullptr;
    QWidget* history_ = nullptr;
};
