#pragma once
// The research menu.
struct Game;
struct Dispatch;

void startResearch(Game& g);

void registerResearch(Dispatch& d);
