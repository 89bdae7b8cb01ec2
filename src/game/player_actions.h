#pragma once
// What the player reaches by keyboard and menu instead of the mouse. Every action that belongs to
// the game presses the control the mouse would press, through its own handler, and only when that
// control is shown and enabled. The window's keys and menu and the console's `key` share this, so
// both decide alike what a key does and whether a menu entry is open.
#include <optional>
#include <string>

struct Game;

enum class PlayerAction {
    NewGame,   // start screen: "Neues Spiel"; after a game over: back to the start screen
    Continue,  // start screen: continue the saved game
    Save,      // Ctrl+S: save and play on
    Pause,     // the pause button
    Quit,      // "Spielende" in play, "Beenden" after a game over, closing on the start screen
    Confirm,   // the open message's default button
    Cancel,    // the open message's cancelling button
    Faster,    // + and -: the game speed
    Slower,
    FullScreen,  // what follows only the window does; the game has no say
    Messages,
    History,
    Mute,
    Handbook,
};

// Whether the game allows the action at this moment.
bool actionAllowed(const Game& g, PlayerAction a);

// The action a key stands for now; none when the key does nothing in this state. Keys are named
// as the console writes them: "Space", "Return", "Escape", "N", "F", "M", "L", "H", "F1", "F11",
// "Plus", "Minus", "Ctrl+S", "Ctrl+Q".
std::optional<PlayerAction> actionForKey(const Game& g, const std::string& key);
bool isKeyName(const std::string& key);

enum class ActionOutcome {
    Done,       // the game's handler ran
    Refused,    // not allowed now; nothing happened
    Restarted,  // the game was replaced by a fresh one at its start screen
    ForWindow,  // saving, the speed and the window's own things: the caller does them
};
ActionOutcome runAction(Game& g, PlayerAction a);

// The speed one step faster or slower: 1, 2, 4.
int stepSpeed(int speed, bool faster);

// After a game over: a fresh game as at program start, with the outside world, the pictures, the
// speed and the saving of the old one. Nothing of the ended game survives.
void restartProgram(Game& g);

// The start screen's boot-sequence box as the player prefers it, set as a click would set it.
// Only on the start screen; elsewhere nothing happens.
void chooseIntroduction(Game& g, bool on);
