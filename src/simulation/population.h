#pragma once
// Population and indices: prison, strike and sick-bay clocks, fever waves, unrest and morale limits.
struct Game;
struct Dispatch;

void populationTimers(Game& g);
void fever(Game& g);
void unrestDecay(Game& g);
void moraleLimits(Game& g);

void registerPopulation(Dispatch& d);
