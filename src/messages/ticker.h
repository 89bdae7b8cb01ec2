#pragma once
// The news ticker and its daily status report.
struct Game;
struct Dispatch;

void tickerStep(Game& g);
void drawTickerBars(Game& g);
void addDiscontent(Game& g);

void registerTicker(Dispatch& d);
