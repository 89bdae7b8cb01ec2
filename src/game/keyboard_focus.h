#pragma once
// Playing by keyboard alone: a cursor over the room slots and a focus that Tab moves between the
// slots, the room list, the buttons beside it and an open message's buttons. Enter presses what
// has the focus through the very click handler the mouse reaches, so the rules cannot tell a key
// from a click. The focus is the player's, not the game's: it is kept beside the game (by the
// window and the console), never saved and never read by a rule.
#include <string>

struct Game;
struct Control;

enum class FocusArea {
    Slots,    // the cursor on the room tiles
    List,     // the room list
    Buttons,  // pause, clearing, research, the AI console and its emergency buttons
    Message,  // the open message's buttons; while one is open the focus stays there
};

struct KeyboardFocus {
    // Unseen until the player first moves it: before that Enter and Esc do what they always did.
    bool engaged = false;
    FocusArea area = FocusArea::Slots;
    int slot = 0;
    // The focused control of each other area, by name ("LButton(3)"); kept while the focus is elsewhere.
    std::string listEntry, buttonEntry, messageEntry;
    bool inMessage = false;  // a message was open at the last key: a new one starts at its default button
};

// The keys that move the focus, as the console names them.
bool isFocusKeyName(const std::string& key);

enum class FocusOutcome {
    NotMine,  // the key is not the focus's: the caller goes on with its usual action
    Moved,    // the focus moved (or stayed at an end); nothing of the game changed
    Pressed,  // the focused control was clicked
};

// Left, Right, Up, Down, Tab and Backtab move the focus; Return presses the focused control once
// the focus is engaged and the control can be pressed now.
FocusOutcome focusKey(Game& g, KeyboardFocus& f, const std::string& key);

// What has the focus now, looked at afresh (a message may have opened or closed since the last
// key); null while the focus is not engaged or nothing can take it.
const Control* focusedControl(const Game& g, KeyboardFocus& f);
