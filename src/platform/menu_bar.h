#pragma once
// The window's menu bar. Every entry that belongs to the game runs the same action as its key
// (game/player_actions), and is greyed out while the game does not allow it; the rest are the
// window's own: full screen, scaling, the journal windows, sound, autosave, help.
#include <QMenuBar>
#include <array>
#include <map>
#include <string>

#include "game/player_actions.h"

class GameWindow;
struct Game;
class QAction;
class QActionGroup;
class QLabel;
class QSlider;
class QWidget;

class GameMenuBar : public QMenuBar {
public:
    GameMenuBar(GameWindow* window, Game& game);

    // Greys out and ticks the entries as the game and the window are now. Runs whenever a menu
    // opens; the window also calls it after every action.
    void refresh();

    QAction* action(PlayerAction a) const;
    QAction* speedEntry(int speed) const;
    QSlider* volumeSlider() const { return volume_; }
    // The sliders of "Lautstärke nach Art", in SoundKind's order.
    QSlider* kindVolumeSlider(int kind) const { return kindVolumes_.at(static_cast<std::size_t>(kind)); }
    QAction* autosaveEntry(int days) const;
    QAction* introductionEntry() const { return introduction_; }
    QAction* scaleEntry(bool whole) const { return whole ? wholeScale_ : smoothScale_; }
    QAction* languageEntry(const std::string& language) const {
        auto it = languages_.find(language);
        return it == languages_.end() ? nullptr : it->second;
    }

private:
    QAction* gameEntry(QMenu* menu, const QString& text, PlayerAction a);

    GameWindow* window_;
    Game& game_;
    std::map<PlayerAction, QAction*> actions_;
    std::map<int, QAction*> speeds_, autosaves_;
    std::map<std::string, QAction*> languages_;
    QSlider* volume_ = nullptr;
    QLabel* volumeText_ = nullptr;
    std::array<QSlider*, 5> kindVolumes_{};
    std::array<QLabel*, 5> kindVolumeTexts_{};
    QAction* ownAutosave_ = nullptr;  // a value from the settings file that is none of the entries
    QAction* introduction_ = nullptr;
    QAction* smoothScale_ = nullptr;
    QAction* wholeScale_ = nullptr;
};

// The help texts, in dialogs of their own.
void showHandbook(QWidget* parent);
void showShortcuts(QWidget* parent);
void showAbout(QWidget* parent);
// The texts themselves, for the dialogs and the tests.
QString handbookText();
QString shortcutsText();
QString aboutText();
