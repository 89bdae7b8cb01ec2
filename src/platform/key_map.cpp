/*
 * Maps each of the twenty player actions to one key combination. A fixed table gives every action
 * its settings id, the name the game's key handling uses, and a default key. KeyMap keeps one
 * current key per table row, at the same index. A key event is normalised by pressed() and then
 * looked up row by row to get the game's name for it. assign() refuses a key that another row
 * already holds, and read() falls back to the defaults on a doubled key, so no key ever reaches
 * two actions.
 */
#include "platform/key_map.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>

#include "platform/player_settings.h"
#include "record/game_data.h"

namespace {
QKeyCombination plain(Qt::Key k) { return QKeyCombination(Qt::NoModifier, k); }
QKeyCombination ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); }

// Row order is the action index used by keys_, by the keys dialog's table rows and by assign().
// The defaults here are all different, which reset() relies on.
const std::array<KeyAction, kKeyActionCount> kActions{{
    {"pause", "Space", plain(Qt::Key_Space)},
    {"confirm", "Return", plain(Qt::Key_Return)},
    {"cancel", "Escape", plain(Qt::Key_Escape)},
    {"left", "Left", plain(Qt::Key_Left)},
    {"right", "Right", plain(Qt::Key_Right)},
    {"up", "Up", plain(Qt::Key_Up)},
    {"down", "Down", plain(Qt::Key_Down)},
    {"next", "Tab", plain(Qt::Key_Tab)},
    {"previous", "Backtab", plain(Qt::Key_Backtab)},
    {"new_game", "N", plain(Qt::Key_N)},
    {"continue", "F", plain(Qt::Key_F)},
    {"faster", "Plus", plain(Qt::Key_Plus)},
    {"slower", "Minus", plain(Qt::Key_Minus)},
    {"save", "Ctrl+S", ctrl(Qt::Key_S)},
    {"quit", "Ctrl+Q", ctrl(Qt::Key_Q)},
    {"mute", "M", plain(Qt::Key_M)},
    {"messages", "L", plain(Qt::Key_L)},
    {"history", "H", plain(Qt::Key_H)},
    {"handbook", "F1", plain(Qt::Key_F1)},
    {"full_screen", "F11", plain(Qt::Key_F11)},
}};

// For example, the "save" row is stored under keys/save.
QString settingsKey(const KeyAction& a) { return QStringLiteral("keys/") + QLatin1String(a.id); }
}  // namespace

const std::array<KeyAction, kKeyActionCount>& keyActions() { return kActions; }

KeyMap::KeyMap() {
    for (std::size_t i = 0; i < kActions.size(); ++i) keys_[i] = kActions[i].defaults;
}

QKeyCombination KeyMap::pressed(const QKeyEvent* e) {
    // Shift and the keypad flag are dropped. Shift+Tab already arrives as Key_Backtab, so it still
    // matches the "previous" row, and a keypad key matches the main key of the same code.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keypad Enter is folded into Return, so both keys reach whichever action holds Return.
    const Qt::Key k = e->key() == Qt::Key_Enter ? Qt::Key_Return : static_cast<Qt::Key>(e->key());
    return QKeyCombination(mods, k);
}

std::string KeyMap::gameKeyOf(const QKeyEvent* e) const {
    const QKeyCombination k = pressed(e);
    // The first match wins; since no key is held twice, at most one row can match.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == k) return kActions[i].gameKey;
    return {};
}

std::optional<QString> KeyMap::assign(std::size_t action, QKeyCombination key) {
    // An action index past the table changes nothing and gets no message.
    if (action >= keys_.size()) return std::nullopt;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Giving an action the key it already has is not a conflict.
        if (i == action || keys_[i] != key) continue;
        return QString::fromStdString(gameText(
            "keys.conflict",
            {{"key", keyText(key).toStdString()}, {"action", gameText(std::string("keys.action.") + kActions[i].id)}}));
    }
    keys_[action] = key;
    return std::nullopt;
}

void KeyMap::read(const SettingsFile& f) {
    // Builds into a fresh default map, so a key missing from the file keeps its default and *this
    // changes only when the whole file has passed.
    KeyMap read;
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (!f.contains(settingsKey(kActions[i]))) continue;
        const QKeySequence seq =
            QKeySequence::fromString(f.value(settingsKey(kActions[i])).toString(), QKeySequence::PortableText);
        // Only a single chord with a known key is taken. "Ctrl+S, Ctrl+Q" has count 2 and is
        // skipped, leaving the default.
        if (seq.count() == 1 && seq[0].key() != Qt::Key_unknown) read.keys_[i] = seq[0];
    }
    // One key for two actions (a file edited by hand): the defaults, rather than a guess which
    // of the two was meant.
    for (std::size_t i = 0; i < kActions.size(); ++i)
        for (std::size_t j = i + 1; j < kActions.size(); ++j)
            if (read.keys_[i] == read.keys_[j]) return reset();
    *this = read;
}

void KeyMap::write(SettingsFile& f) const {
    for (std::size_t i = 0; i < kActions.size(); ++i)
        f.setValue(settingsKey(kActions[i]), QKeySequence(keys_[i]).toString(QKeySequence::PortableText));
}

// NativeText is for display only; the file stores PortableText, which reads back the same on every
// platform.
QString KeyMap::keyText(QKeyCombination key) { return QKeySequence(key).toString(QKeySequence::NativeText); }

void paintFocusFrame(QPainter& p, const QRect& r) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3));
    // Both rectangles are inset so the 3-pixel pen stays inside r. The black line is drawn first
    // and the dashed white over it, so the black shows through the gaps between the dashes.
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::white, 2, Qt::DashLine));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.restore();
}
