#pragma once
// Machine failures, fires, the chain explosion and the flood of the lowest level.
struct Game;
struct Dispatch;

void firePass(Game& g);
void failureChance(Game& g);
void failureDraw(Game& g);
void floodLevel7(Game& g);
void pumpOutLevel7(Game& g);
void chainExplosion(Game& g);
// Rik Palmer's report of the chain explosion, three days after it (sent by the story days).
void chainExplosionMail(Game& g);
// One fast step of a Wasserpumpe on `slot`: drains level 7 and, in service, ends the flood.
void pumpStep(Game& g, int slot);

void registerFailures(Dispatch& d);
