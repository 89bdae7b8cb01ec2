#pragma once
// One game day (the Timer_Count handler) and the pause button.
struct Game;
struct Dispatch;

void dayTick(Game& g);
void pauseGameClick(Game& g);
// Late in the day: the build list follows the mouse.
void buildListRefresh(Game& g);

void registerDayTick(Dispatch& d);
