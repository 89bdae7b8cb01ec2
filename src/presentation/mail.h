#pragma once
// Sending a mail: the three mail fields, then the message screen shows it and pauses the game.
#include <string>
#include <vector>

#include "presentation/message_screen.h"
#include "window/game.h"

inline void sendMail(Game& g, int sender, const std::string& subject, const std::string& body) {
    g.s.mailSender = sender;
    g.s.mailSubject = subject;
    g.s.mailBody = body;
    showMail(g);
}

// Lines joined by the game's line break.
inline std::string joinLines(const GameState& s, const std::vector<std::string>& lines) {
    std::string t;
    for (std::size_t k = 0; k < lines.size(); ++k) t += (k ? s.lineBreak : "") + lines[k];
    return t;
}
