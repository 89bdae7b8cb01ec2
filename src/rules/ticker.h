#pragma once
// The news ticker, its status report and the decorations that move with it: the side bars and
// room outlines on the window background and the green pulse of the command room.
struct Game;
struct GameState;
struct Dispatch;

// One tick of the ticker timer (8 ms): the line moves a pixel; every 11th tick a character of
// newsText enters on the right, the background decorations are redrawn (presentation/signals)
// and, every 300 such steps, the status report runs.
void tickerStep(Game& g);
// The facility's state as news lines, each with its effect on morale and trust.
void statusReport(Game& g);
// maintenanceIndex follows maintenancePoints: up by a tenth of the gap, down by one, within
// 1..175. Runs with every redraw of the bars, just before it.
void smoothMaintenance(GameState& s);
// A grievance of the residents: moraleMinus += 5.
void addDiscontent(Game& g);

// The most characters waiting in newsText, and shown in the line.
constexpr int kNewsQueueLimit = 2000;
constexpr int kScrollerChars = 77;

void registerTicker(Dispatch& d);
