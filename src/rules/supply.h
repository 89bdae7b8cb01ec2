#pragma once
// Supply and demand: the day's production and consumption passes and the daily drifts.
struct Game;
struct Dispatch;

void dailyReset(Game& g);
void productionPass(Game& g);
void dayBalances(Game& g);
void consumptionPass(Game& g);
void emergencyDeposit(Game& g);
void dailyDrifts(Game& g);
void addRoomOutput(Game& g, int t);
void supplyRoom(Game& g, int i, int t);

void registerSupply(Dispatch& d);
