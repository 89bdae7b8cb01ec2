#pragma once
// Closing the message screen: the game runs on, and the facility's AI wakes again unless it was
// shut down. A rule of its own, so that drawing the screen decides nothing.
struct Game;
struct Dispatch;

void resumeFromScreen(Game& g);

void registerScreenClose(Dispatch& d);
