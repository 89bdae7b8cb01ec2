#include "game/player_actions.h"

#include <algorithm>
#include <new>

#include "game/save_keeping.h"
#include "game/startup.h"
#include "window/game.h"

namespace {

// Shown on the screen: the control and every control it sits in are visible.
bool shown(const WindowModel& ui, const Control* c) {
    const auto& all = ui.controls();
    while (c) {
        if (!c->visible) return false;
        c = c->parent >= 0 && c->parent < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(c->parent)].get()
                                                                       : nullptr;
        if (!c) return true;
    }
    return false;
}

bool pressable(const Game& g, const char* name) {
    const Control* c = g.ui.find(name);
    return c && c->enabled && shown(g.ui, c);
}

// The message's buttons in the order a default is looked for: the plain Ok, then the button
// that carries out what the message offers. Stopping research and tearing down are left out:
// Enter should never destroy or end something by accident.
constexpr const char* kConfirming[] = {"BOX_OK", "BOX_BUILD", "BOX_REPAIR", "BOX_RESEARCH", "BOX_NOTFALL"};
constexpr const char* kCancelling[] = {"BOX_CANCEL", "CloseScreen"};

template <std::size_t N>
const char* firstPressable(const Game& g, const char* const (&names)[N]) {
    for (const char* n : names)
        if (pressable(g, n)) return n;
    return nullptr;
}

bool gameOverScreen(const Game& g) { return g.s.gameOver && pressable(g, "EndeUndAus"); }

bool press(Game& g, const char* name) {
    if (!pressable(g, name)) return false;
    return g.click(name, -1);
}

}  // namespace

bool actionAllowed(const Game& g, PlayerAction a) {
    switch (a) {
        case PlayerAction::NewGame:
            return pressable(g, "Weiterspielen") || gameOverScreen(g);
        case PlayerAction::Continue:
            return pressable(g, "StartTheGame");
        case PlayerAction::Save:
            return saveAllowed(g) == SaveResult::Saved;
        case PlayerAction::Pause:
            return pressable(g, "PauseGame");
        case PlayerAction::Quit:
            return true;  // every state has a way out
        case PlayerAction::Confirm:
            return firstPressable(g, kConfirming) != nullptr;
        case PlayerAction::Cancel:
            return firstPressable(g, kCancelling) != nullptr;
        case PlayerAction::Faster:
            return g.scheduler.timeScale() < 4;
        case PlayerAction::Slower:
            return g.scheduler.timeScale() > 1;
        case PlayerAction::FullScreen:
        case PlayerAction::Messages:
        case PlayerAction::History:
        case PlayerAction::Mute:
        case PlayerAction::Handbook:
            return true;
    }
    return false;
}

namespace {
struct KeyBinding {
    const char* key;
    PlayerAction action;
};
constexpr KeyBinding kKeys[] = {
    {"Space", PlayerAction::Pause},    {"Return", PlayerAction::Confirm}, {"Escape", PlayerAction::Cancel},
    {"N", PlayerAction::NewGame},      {"F", PlayerAction::Continue},     {"M", PlayerAction::Mute},
    {"L", PlayerAction::Messages},     {"H", PlayerAction::History},      {"F1", PlayerAction::Handbook},
    {"F11", PlayerAction::FullScreen}, {"Plus", PlayerAction::Faster},    {"Minus", PlayerAction::Slower},
    {"Ctrl+S", PlayerAction::Save},    {"Ctrl+Q", PlayerAction::Quit},
};
}  // namespace

bool isKeyName(const std::string& key) {
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const KeyBinding& b) { return key == b.key; });
}

std::optional<PlayerAction> actionForKey(const Game& g, const std::string& key) {
    for (const KeyBinding& b : kKeys) {
        if (key != b.key) continue;
        // A key never reaches a control that is hidden or disabled, and + and - simply stop at
        // the ends; the window's own keys always work. Ctrl+S always answers, if only to say why
        // nothing can be saved now.
        if (b.action != PlayerAction::Save && !actionAllowed(g, b.action)) return std::nullopt;
        return b.action;
    }
    return std::nullopt;
}

int stepSpeed(int speed, bool faster) { return faster ? std::min(4, speed * 2) : std::max(1, speed / 2); }

ActionOutcome runAction(Game& g, PlayerAction a) {
    if (!actionAllowed(g, a)) return ActionOutcome::Refused;
    switch (a) {
        case PlayerAction::NewGame:
            if (press(g, "Weiterspielen")) return ActionOutcome::Done;
            restartProgram(g);
            return ActionOutcome::Restarted;
        case PlayerAction::Continue:
            press(g, "StartTheGame");
            return ActionOutcome::Done;
        case PlayerAction::Pause:
            press(g, "PauseGame");
            return ActionOutcome::Done;
        case PlayerAction::Confirm:
            press(g, firstPressable(g, kConfirming));
            return ActionOutcome::Done;
        case PlayerAction::Cancel:
            press(g, firstPressable(g, kCancelling));
            return ActionOutcome::Done;
        case PlayerAction::Quit:
            if (press(g, "EndeUndAus")) return ActionOutcome::Done;
            if (g.saving.gameStarted && !g.s.gameOver) {
                // What "Spielende" does once its console has slid away: save, and quit only when
                // the save held (a failed one is told on the screen and the game goes on).
                g.call("saveAndQuit", {});
                return ActionOutcome::Done;
            }
            g.quitRequested = true;  // the start screen, or an ending not yet done: nothing to save
            return ActionOutcome::Done;
        default:
            return ActionOutcome::ForWindow;
    }
}

void restartProgram(Game& g) {
    const Io io = g.io;
    PictureStore* pictures = g.ui.pictures();
    TextPainter* text = g.ui.textPainter();
    const bool pixels = g.ui.pixels();
    const double speed = g.scheduler.timeScale();
    const int autosaveDays = g.saving.autosaveDays;
    auto writer = std::move(g.saving.writeInBackground);
    const bool journalOn = g.journal.recording, historyOn = g.history.recording;
    // The same object made anew: the window and the console keep referring to it, and every field,
    // control, timer and journal starts as the program's own start left them.
    g.~Game();
    new (&g) Game(io);
    g.ui.setPictureStore(pictures);
    g.ui.setTextPainter(text);
    g.ui.setPixels(pixels);
    g.scheduler.setTimeScale(speed);
    g.saving.autosaveDays = autosaveDays;
    g.saving.writeInBackground = std::move(writer);
    g.journal.recording = journalOn;
    g.history.recording = historyOn;
    programStart(g);
    g.scheduler.sync(g.ui);
}

void chooseIntroduction(Game& g, bool on) {
    const Control* box = g.ui.find("KIBootSeq");
    if (!box || !shown(g.ui, box) || box->checked == on) return;
    g.click("KIBootSeq", -1);
}
