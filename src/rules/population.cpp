/*
 * Holds the population rules, each registered as a named routine. Clocks release prisoners, end
 * strikes and discharge patients. Fever waves build against healthCare and can kill when care
 * falls short. Crime decays toward −20. Morale is kept in a band and decays. Residents grow with
 * good morale, and trust follows morale. The routines share GameState counters only.
 */
#include "rules/population.h"

#include <algorithm>

#include "record/convert.h"
#include "record/game_data.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

double morale(const GameState& s) { return s.moralePlus - s.moraleMinus; }

// One chance in three, as the release notes in the ticker are drawn.
bool oneInThree(Game& g) { return intPart(3 * g.random()) == 1; }

}  // namespace

void populationTimers(Game& g) {
    GameState& s = g.s;

    // The clock passes 60 on its 61st call, then resets. One prisoner leaves each time, and the
    // news mentions it one time in three unless the cells just emptied.
    s.prisonTimer += 1;
    if (s.prisonTimer > 60) {
        s.prisonTimer = 0;
        s.prisoners -= 1;
        if (s.prisoners < 1)
            s.prisoners = 0;
        else if (oneInThree(g))
            s.newsText += gameText("news.prisoners_released");
    }

    s.strikeTimer += 1;
    // Same pattern as prisoners: one striker stops every 36 calls.
    if (s.strikeTimer > 35) {
        s.strikeTimer = 0;
        s.strikers -= 1;
        if (s.strikers < 1)
            s.strikers = 0;
        else if (oneInThree(g))
            s.newsText += gameText("news.strike_over");
    }

    // The sick bay holds twelve beds in the first years, 99 later.
    s.healTimer += 1.2;
    // The caps apply before the discharge check. At 1.2 per call the timer passes 33 on the 28th
    // call.
    s.sickResidents = std::min(s.sickResidents, 99.0);
    if (s.yearsElapsed < 6) s.sickResidents = std::min(s.sickResidents, 12.0);
    if (s.healTimer > 33) {
        s.healTimer = 0;
        s.sickResidents -= 1;
        if (s.sickResidents < 1)
            s.sickResidents = 0;
        else if (oneInThree(g))
            s.newsText += gameText("news.patients_released");
    }
}

void fever(Game& g) {
    GameState& s = g.s;
    s.feverPressure += 1;
    // The outbreak is announced on the call where pressure exactly reaches healthCare.
    if (s.feverPressure == s.healthCare) {
        s.newsText += gameText("news.fever_cases");
        s.feverOutbreaks = intPart(s.feverOutbreaks) + 1;
    }
    // Outside a sealed facility, each call above healthCare adds 0.3 plus a fortieth per year in
    // sick residents.
    if (s.feverPressure > s.healthCare && !s.sealed) {
        s.sickResidents += 0.3 + s.yearsElapsed / 40.0;
        s.feverCasesTotal += 0.3;
    }
    if (s.feverPressure > s.healthCare) {
        s.feverContainCounter += 1;
        // After 51 calls above healthCare the wave is contained. Example: healthCare 20 resets
        // pressure to −120, and the next outbreak comes 140 calls later.
        if (s.feverContainCounter > 50) {
            // The quiet spell lasts as long as the facility's health points keep the fever away.
            s.feverPressure = -100 - s.healthCare;
            s.feverContainCounter = 0;
            s.newsText += gameText("news.fever_contained");
        }
    }
    // Deaths need more sick than 20 times medicalCare plus a draw below 10 of 200, a 5% chance.
    // Each death costs 100 morale and 5 trust.
    if (s.sickResidents > 20 * s.medicalCare && intPart(200 * g.random()) < 10) {
        s.headcount = std::max(0.0, s.headcount - 1);
        s.sickResidents = std::max(0.0, s.sickResidents - 1);
        s.newsText += gameText("news.care_deaths");
        s.moraleMinus += 100;
        changeTrust(g, -5, trustCause("trust.death"));
    }
}

// Crime falls 0.1 per call and never below −20.
void unrestDecay(Game& g) {
    GameState& s = g.s;
    s.crimeRate = std::max(-20.0, s.crimeRate - 0.1);
    // Cut to two decimals; the small nudge keeps 0.2 from reading as 0.1999... and losing a cent.
    s.crimeRate = intPart(100 * s.crimeRate + 1e-7) / 100;
}

void moraleLimits(Game& g) {
    GameState& s = g.s;
    // Keeps minus within plus−300 … plus+100, so morale stays between −100 and 300.
    if (s.moraleMinus < s.moralePlus - 300) s.moraleMinus = s.moralePlus - 300;
    if (s.moraleMinus > s.moralePlus + 100) s.moraleMinus = s.moralePlus + 100;
}

void moraleDecay(Game& g) {
    GameState& s = g.s;
    // Before day 200 minus falls by 1.3 per call, later by 0.3, never below 0.
    if (s.dayCount < 200) s.moraleMinus -= 1;
    s.moraleMinus -= 0.3;
    if (s.moraleMinus < 0) s.moraleMinus = 0;
}

void growth(Game& g) {
    GameState& s = g.s;
    // Example: morale 130 adds 0.08 + 0.013 = 0.093 residents per call; a sealed facility never
    // grows.
    if (!s.sealed && morale(s) > 30) s.headcount += 0.08 + morale(s) / 10000;
}

void trustFromMorale(Game& g) {
    const double m = morale(g.s);
    // Between 30 and 110 trust does not move.
    if (m < 30) changeTrust(g, -0.05, trustCause("trust.bad_morale"));
    if (m > 110) changeTrust(g, 0.01, trustCause("trust.good_morale"));
}

void registerPopulation(Dispatch& d) {
    d.routine0("populationTimers", populationTimers);
    d.routine0("fever", fever);
    d.routine0("unrestDecay", unrestDecay);
    d.routine0("moraleLimits", moraleLimits);
    d.routine0("moraleDecay", moraleDecay);
    d.routine0("growth", growth);
    d.routine0("trustFromMorale", trustFromMorale);
}
