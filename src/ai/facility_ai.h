#pragma once
// The facility AI: boot, level, console, its own orders.
struct Game;
struct Dispatch;

void aiStep(Game& g);

void registerFacilityAi(Dispatch& d);
