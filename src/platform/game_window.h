#pragma once
#include <QElapsedTimer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/keyboard_focus.h"
#include "game/player_actions.h"
#include "platform/key_map.h"
#include "platform/overlay_painter.h"
#include "platform/player_settings.h"
#include "platform/scaled_picture.h"
#include "platform/scaling.h"
#include "platform/sound_captions.h"
#include "window/game.h"

class BackgroundSaver;
class GameMenuBar;
class PlayerSound;

// A button of the window's own that looks like the game's picture buttons: one of the game's
// pictures with its word drawn in, scaled as the game's picture is.
class GamePictureButton : public QPushButton {
public:
    GamePictureButton(WindowModel& ui, std::string picture, const QString& word, QWidget* parent);
    void setCrisp(bool crisp) { crisp_ = crisp; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    WindowModel& ui_;
    std::string picture_;
    bool crisp_ = true;
};

// The game's one window: paints the window model, sends clicks and the mouse to the game and lets
// the game's scheduler follow the wall clock. The window may have any size; the game's picture is
// scaled into it and every position is mapped back to the game's own pixels. Closing it saves a
// running game as "Spielende" does; Ctrl+S saves and the game goes on.
// The start screen when the game's data has problems (lines "FILE:LINE:COLUMN: message"): it says
// so in German, lists as many of them as fit below the start panel and offers no game.
void showBrokenData(Game& game, const std::vector<std::string>& problems);

class GameWindow : public QWidget {
public:
    explicit GameWindow(Game& game);
    ~GameWindow() override;

    // The mouse in the game's pixels (held to the picture's edge over the bars).
    int mouseX() const { return mouse_.x(); }
    int mouseY() const { return mouse_.y(); }

    // F11 toggles it; Esc leaves it (before it reaches an open message).
    void setFullScreen(bool on);
    // The game speed, 1, 2 or 4: every timer of the game runs that much faster.
    void setSpeed(int speed);
    int speed() const;
    // The speed's marker beside the day panel: at 2× and 4× while a game runs.
    bool speedMarkerShown() const;
    void setScaleMode(ScaleMode mode);
    // A key or menu entry: the game's actions through the same path as the console's `key`
    // (refused when the game does not allow them now), the window's own here.
    void doAction(PlayerAction a);
    GameMenuBar* menu() const { return menu_; }
    // The menu bar's strip above the picture; none in full screen.
    int menuHeight() const;
    // The player's settings: applied at once and kept in `file` (when given) with every change.
    void useSettings(const PlayerSettings& settings, SettingsFile* file);
    const PlayerSettings& settings() const { return settings_; }
    void useSound(PlayerSound* sound);
    void setVolume(int percent);
    void setMuted(bool muted);
    // The volume of one kind of sound (SoundKind's order: music, alerts, messages, interface, rooms).
    void setKindVolume(int kind, int percent);
    void setAutosaveDays(int days);
    void setIntroduction(bool on);
    // Every text from now on in this language ("de", "en"), the menu bar at once; kept in the settings.
    void chooseLanguage(const QString& language);
    void chooseScaleMode(ScaleMode mode);
    ScaleMode scaleMode() const { return mode_; }
    // Shows the window with the size, position, full screen and scaling mode kept in `settings`
    // when they still fit a screen; otherwise at the largest size that fits the screen.
    void showPlaced(const SettingsFile& settings);
    // Keeps them for the next start (in memory; the caller writes the file).
    void rememberPlacement(SettingsFile& settings) const;
    // Where the game's picture lies in the window now.
    const PictureFit& fit();
    QSize sizeHint() const override;
    // Ctrl+S and the autosave write through this writer thread and report here when done; without
    // one they write at once.
    void useBackgroundSaver(BackgroundSaver* saver);
    // Asked when the save on closing failed, with the reason: true quits without saving, false
    // goes back to the game. By default a dialog.
    using CloseQuestion = std::function<bool(const QString& why)>;
    void setCloseQuestion(CloseQuestion question) { closeQuestion_ = std::move(question); }
    // Asked before a new game is started from the start screen while a saved game waits there:
    // true starts it. By default a dialog.
    using NewGameQuestion = std::function<bool()>;
    void setNewGameQuestion(NewGameQuestion question) { newGameQuestion_ = std::move(question); }
    // A short line over the window: a save confirmed, an autosave that failed, a backup restored.
    // Painted by the window only; no control of the game.
    void showNotice(const QString& text, int ms = 2000);
    // Work that can wait until the first frame is on the screen (the window icon).
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }
    // After a game over, a button of the window's own below "Beenden": back to the start screen
    // for a new game, as the menu's "Neues Spiel" and the key N. Null until first needed.
    GamePictureButton* againButton() const { return againButton_; }
    QString notice() const { return notice_; }
    // The keyboard's cursor and focus; what it names, in game pixels (empty while unseen).
    KeyboardFocus& keyboardFocus() { return focus_; }
    Game& game() { return game_; }
    // The player's own keys; a new map is kept in the settings file at once.
    const KeyMap& keyMap() const { return keys_; }
    void setKeyMap(const KeyMap& keys);
    // Meaningful sounds also shown as words beside the speed marker; the line shown now.
    void setSoundCaptions(bool on);
    QString soundCaption() const { return caption_; }
    QRect focusRect();
    // A signal or the end of the session asks to close, as the title bar does. Asked again while
    // the player decides about a failed save, it quits without saving.
    void requestClose();
    // The program ends some other way than by closing the window: save quietly, once.
    void saveBeforeQuit();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    bool event(QEvent*) override;

private:
    QSize modelSize() const;
    void placeMenu();
    void openJournalWindow(bool history);
    void saveNow();
    void gameReplaced();  // a fresh game after a game over: nothing of the old one stays on screen
    void tellWayAfterGameOver();
    void placeAgainButton();
    void storeSettings();
    void catchUp();        // advance the scheduler to the wall clock, firing what fell due
    void scheduleFrame();  // the next frame: when a timer falls due, not sooner than a frame after the last
    bool seen() const;     // shown, not minimised, and exposed
    void freezeTime();     // the game stands still, as if no wall time passed
    void thawTime();
    QRect noticeRect() const;
    void paintOverlay(QPainter& p, const QRegion& region);
    void followOverlayArea();
    void paintLabel(QPainter& p, const QRegion& exposed, const QRect& r, const QString& text) const;
    void paintFocus(QPainter& p, const QRegion& exposed);
    void followFocus();    // repaints where the cursor was and is
    void afterGameCode();  // follow timer changes and repaint what changed
    Control* controlAt(QPoint pos, bool clickable);
    // Pause flash and the typing page's click; true when the click is used up here.
    bool glanceClick(QPoint pos, const Control* hit);

    struct Snapshot {
        bool visible = false;
        QRect rect;
        std::string caption, pictureHolder;
        PicKind pictureKind = PicKind::None;
        std::uint64_t canvasVersion = 0;
        Rgb fore, back;
        bool checked = false;
    };
    // At most 30 frames a second: every frame costs the window system a round trip, and nothing
    // of the game moves faster than the news line's pixel a tick (it steps 4 pixels a frame).
    // The overlay's flash and fade step at least every 50 ms.
    static constexpr qint64 kFrameMs = 33;
    static constexpr double kGlanceStepMs = 50;

    Game& game_;
    QTimer frame_;  // the window's one clock
    QElapsedTimer wall_;
    qint64 wallSeen_ = 0;  // wall milliseconds the scheduler has been advanced by
    bool frozen_ = false;  // the game stands still while the player answers a question
    bool unseen_ = false;  // frames passed while the window was not seen: repaint all when it is
    std::vector<Snapshot> shots_;
    QPoint mouse_;
    GlanceOverlay glance_;
    KeyboardFocus focus_;
    KeyMap keys_;
    CaptionedSound heard_;
    unsigned captionsSeen_ = 0;
    QString caption_;
    QTimer captionTimer_;
    QRect captionRect();
    QRect focusShown_;  // where the cursor was last painted, game pixels
    // The glance overlay in game pixels, kept between paints: one small layer for each rectangle
    // of its area (a badge, the marker...), not one the size of the window.
    struct OverlayPiece {
        QRect at;
        QImage layer;
    };
    std::vector<OverlayPiece> overlayPieces_;
    std::function<void()> afterFirstFrame_;
    QRegion overlayPiecesArea_;  // the area the pieces were made for
    QRegion overlayStale_;       // where the kept layer no longer shows the overlay as it is, game pixels
    QRegion overlayArea_;        // where the overlay may draw, as of the last frame
    std::vector<QRect> overlayAreaFrom_;
    ScaledPicture picture_;
    ScaleMode mode_ = ScaleMode::Smooth;
    PictureFit fit_;
    QSize fitSize_;
    qreal fitRatio_ = 0;
    bool maximisedBeforeFullScreen_ = false;
    CloseQuestion closeQuestion_;
    NewGameQuestion newGameQuestion_;
    bool closeSettled_ = false;  // saved, or decided to quit without: the next close goes through
    bool asking_ = false;
    bool forceQuit_ = false;
    bool requestRefused_ = false;  // a signal's close was turned down after a failed save
    QString notice_;
    QTimer noticeTimer_;
    QWidget* messageLog_ = nullptr;
    QWidget* history_ = nullptr;
    GameMenuBar* menu_ = nullptr;
    PlayerSettings settings_;
    SettingsFile* settingsFile_ = nullptr;
    PlayerSound* sound_ = nullptr;
    bool gameOverTold_ = false;
    bool speedMarked_ = false;  // the speed marker as last painted
    std::string shownCaption_;  // the game's caption as last put in the title bar
    GamePictureButton* againButton_ = nullptr;
};
