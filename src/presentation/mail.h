#pragma once
// Texts of mails: lines joined by the game's line break. The mail itself is shown by showMail.
#include <string>
#include <vector>

#include "presentation/message_screen.h"
#include "window/game.h"

// Lines joined by the game's line break.
inline std::string joinLines(const GameState& s, const std::vector<std::string>& lines) {
    std::string t;
    for (std::size_t k = 0; k < lines.size(); ++k) t += (k ? s.lineBreak : "") + lines[k];
    return t;
}
