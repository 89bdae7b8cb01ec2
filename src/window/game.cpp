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
    return true;
}

void Game::fireTimer(TimerId t) {
    auto& fn = dispatch.timers[static_cast<int>(t)];
    if (fn) fn(*this);
}

void Game::advanceTime(long long ms) {
    scheduler.advance(ui, ms, [this](TimerId t) { fireTimer(t); });
}
