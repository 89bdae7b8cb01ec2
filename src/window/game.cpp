#include "window/game.h"

Game::Game(Io io_) : io(io_) {
    buildWindowLayout(ui);
    registerAllHandlers(dispatch);
}

bool Game::click(const std::string& name, int index) {
    if (Control* c = ui.find(name, index); c && c->kind == ControlKind::CheckBox) c->checked = !c->checked;
    auto it = dispatch.clicks.find(name);
    if (it == dispatch.clicks.end()) return false;
    it->second(*this, index);
    watchScreen();
    return true;
}

void Game::fireTimer(TimerId t) {
    auto& fn = dispatch.timers[static_cast<int>(t)];
    if (fn) fn(*this);
    watchScreen();
}

void Game::advanceTime(long long ms) {
    scheduler.advance(ui, ms, [this](TimerId t) { fireTimer(t); });
}

bool Game::call(const std::string& name, const Args& args) {
    auto it = dispatch.routines.find(name);
    if (it == dispatch.routines.end()) return false;
    it->second.fn(*this, args);
    watchScreen();
    return true;
}

void Game::watchScreen() {
    const Control* screen = ui.find("Screen");
    const Control* label = ui.find("ScreenLabel");
    if (!screen || !label) return;
    const std::string& shown = label->caption;
    // A page still being typed was kept whole when it was shown.
    if (ui.timer(TimerId::Typewriter).enabled && shown.size() <= s.typingText.size() &&
        s.typingText.compare(0, shown.size(), shown) == 0)
        return;
    // Most of the time the screen is closed: nothing to look for then.
    if (!screen->visible || shown.empty()) {
        journal.watchScreen(std::string(), s.dayCount);
        return;
    }
    bool message = true;
    // A dialog that asks for a decision (build, research, repair, an emergency protocol) is the
    // player's own question, not a message.
    for (const char* b : {"BOX_BUILD", "BOX_RESEARCH", "ProjektPlus", "ProjektMinus", "BOX_REPAIR", "BOX_DESTROY",
                          "BOX_NOTFALL", "BOX_CANCEL", "BOX_STOP"})
        if (const Control* c = ui.find(b); message && c && c->visible) message = false;
    journal.watchScreen(message ? shown : std::string(), s.dayCount);
}
