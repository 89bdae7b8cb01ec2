#pragma once
// The rating words the panels and the news ticker show, and the count of idle residents.
#include <string>

struct GameState;

// Morale word index 1..9 for a morale value (plus minus discontent).
int moraleIndex(double morale);
const std::string& moraleWord(const GameState& s);
// Security word index 1..10: points per 22, limited, then rounded with halves to even.
int securityIndex(double securityPoints);
const std::string& securityWord(const GameState& s);
// Health word index 1..10 from the health points and the day's population.
int healthIndex(double healthCare, double population);
const std::string& healthWordFor(const GameState& s);
// Sets healthWord from the day's figures (the health gauge shows it).
void updateHealthWord(GameState& s);
// Mood word index 1..10 from the unrest.
int moodIndex(double crimeRate);
const std::string& moodWord(const GameState& s);
// Residents without work, prison, strike, sick bed or chapel pew (may be negative).
double idleResidents(const GameState& s);
// unemployed = idleResidents: the count the chapels and the crime rate read, taken at each panel
// refresh and at the start of a game.
void countIdleResidents(GameState& s);
