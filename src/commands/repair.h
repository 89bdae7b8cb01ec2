#pragma once
// Repairing failed rooms and clearing ruins.
struct Game;
struct Dispatch;

void repairSlot(Game& g);

void registerRepair(Dispatch& d);
