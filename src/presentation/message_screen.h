#pragma once
// The message screen: mails, typed AI messages and the dialogs that pause the game.
struct Game;
struct Dispatch;

void pauseForScreen(Game& g);
void resumeFromScreen(Game& g);
void hideScreenButtons(Game& g);
void paintButtonCaptions(Game& g);
void showMail(Game& g);
void showAiMessage(Game& g);

// The AI message is typed by the Typewriter timer, one letter per step, while the game stands
// still. True while letters are still to come.
bool aiMessageTyping(const Game& g);
// Puts the rest of the message on the screen at once and stops the typing.
void finishAiMessage(Game& g);
// One typing step (the Typewriter timer).
void typeNextLetter(Game& g);

void registerMessageScreen(Dispatch& d);
