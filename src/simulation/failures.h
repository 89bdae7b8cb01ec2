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

void registerFailures(Dispatch& d);
