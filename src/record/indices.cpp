/*
 * Turns the day's figures into indices of GameState's rating-word tables and counts idle
 * residents; every index passes through limitedIndex, so it stays inside its table.
 */
#include "record/indices.h"

#include <algorithm>
#include <cmath>

#include "record/convert.h"
#include "record/game_state.h"

namespace {

// Limits before converting, so huge or broken values can never index outside the word tables.
int limitedIndex(double v, int lo, int hi) {
    // clamp returns NaN for NaN, and converting NaN or an out-of-range double to int is undefined,
    // so both are settled before the cast.
    if (std::isnan(v)) return lo;
    return static_cast<int>(std::clamp(v, double(lo), double(hi)));
}

}  // namespace

// Morale 60 gives 60/12 = 5, minus 4 = 1; 156 gives 13 - 4 = 9; more stays 9.
int moraleIndex(double morale) { return limitedIndex(intPart(morale / 12) - 4, 1, 9); }

const std::string& moraleWord(const GameState& s) { return s.moraleWords[moraleIndex(s.moralePlus - s.moraleMinus)]; }

int securityIndex(double securityPoints) {
    double v = securityPoints / 22;
    if (std::isnan(v)) return 1;
    // 77 points give 3.5, rounded to 4; 55 give 2.5, rounded to 2.
    return limitedIndex(roundHalfEven(std::clamp(v, 1.0, 10.0)), 1, 10);
}

const std::string& securityWord(const GameState& s) { return s.securityWords[securityIndex(s.securityPoints)]; }

int healthIndex(double healthCare, double population) {
    return limitedIndex(intPart(4.7 * (healthCare + 50) / (population + 1)), 1, 10);
}

const std::string& healthWordFor(const GameState& s) { return s.healthWords[healthIndex(s.healthCare, s.population)]; }

void updateHealthWord(GameState& s) { s.healthWord = healthWordFor(s); }

int moodIndex(double crimeRate) { return limitedIndex(intPart(crimeRate / 10), 1, 10); }

const std::string& moodWord(const GameState& s) { return s.moodWords[moodIndex(s.crimeRate)]; }

double idleResidents(const GameState& s) {
    return intPart(s.unassignedResidents - s.believers - s.strikers - s.prisoners - intPart(s.sickResidents) -
                   s.workers);
}

void countIdleResidents(GameState& s) { s.unemployed = idleResidents(s); }
