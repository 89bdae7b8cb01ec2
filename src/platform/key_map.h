#pragma once
// The player's own keys: every action a key reaches, its default key, and the key the player gave
// it instead. The window turns a pressed key into the action's name as the console writes it
// ("Space", "Return", "Left", ...), so everything after that is the same for both.
#include <QKeyCombination>
#include <QString>
#include <array>
#include <optional>

class QKeyEvent;
class QPainter;
class QRect;
class SettingsFile;

struct KeyAction {
    const char* id;       // the settings file's key ("keys/ID") and the text's ("keys.action.ID")
    const char* gameKey;  // what the game's key handling calls it
    QKeyCombination defaults;
};

constexpr std::size_t kKeyActionCount = 20;
const std::array<KeyAction, kKeyActionCount>& keyActions();

class KeyMap {
public:
    KeyMap();  // the defaults

    QKeyCombination key(std::size_t action) const { return keys_[action]; }
    // The game's name of what the pressed key stands for; empty for a key with no action.
    std::string gameKeyOf(const QKeyEvent* e) const;
    // Gives the action another key; a key that belongs to another action is refused, with the
    // message the player sees.
    std::optional<QString> assign(std::size_t action, QKeyCombination key);
    void reset() { *this = KeyMap(); }

    // From the settings file: a missing, unreadable or doubled key keeps the default.
    void read(const SettingsFile& f);
    void write(SettingsFile& f) const;

    // The key as the player reads it.
    static QString keyText(QKeyCombination key);
    // The pressed key as the map compares it: Enter as Return, Shift and the keypad left out
    // (Shift+Tab is Backtab of its own).
    static QKeyCombination pressed(const QKeyEvent* e);

private:
    std::array<QKeyCombination, kKeyActionCount> keys_;
};

// The keyboard's cursor around the focused control: a black frame inside a white dashed one,
// seen on dark and light alike and told by its shape, not by a colour. `r` as it is drawn.
void paintFocusFrame(QPainter& p, const QRect& r);
