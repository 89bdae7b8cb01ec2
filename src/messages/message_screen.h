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

void registerMessageScreen(Dispatch& d);
