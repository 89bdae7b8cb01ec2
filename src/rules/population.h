#pragma once
// Population and indices: prison, strike and sick-bay clocks, fever waves, unrest, morale limits and
// decay, growth, and trust following morale.
struct Game;
struct Dispatch;

void populationTimers(Game& g);
void fever(Game& g);
void unrestDecay(Game& g);
void moraleLimits(Game& g);
void moraleDecay(Game& g);
void growth(Game& g);
void trustFromMorale(Game& g);

void registerPopulation(Dispatch& d);
