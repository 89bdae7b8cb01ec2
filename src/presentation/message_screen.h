#pragma once
// The message screen: mails, typed AI messages and the dialogs that pause the game.
#include <string>

#include "record/colour.h"

struct Game;
struct Dispatch;

// The grey of the screen's own text.
constexpr Rgb kScreenText{64, 64, 64};

void pauseForScreen(Game& g);
void hideScreenButtons(Game& g);
void paintButtonCaptions(Game& g);
// A mail from a department head (or the AI, sender 0): sender, subject and text.
struct Mail {
    int sender = 0;
    std::string subject;
    std::string body;
};
// Shows the mail kept in mailSender, mailSubject and mailBody, and pauses the game.
void showMail(Game& g);
// Keeps the mail in those fields (the save file and a later reminder read them) and shows it.
void showMail(Game& g, const Mail& mail);
void showAiMessage(Game& g);

// The AI message is typed by the Typewriter timer, one letter per step, while the game stands
// still. True while letters are still to come.
bool aiMessageTyping(const Game& g);
// Puts the rest of the message on the screen at once and stops the typing.
void finishAiMessage(Game& g);
// One typing step (the Typewriter timer).
void typeNextLetter(Game& g);

void registerMessageScreen(Dispatch& d);
