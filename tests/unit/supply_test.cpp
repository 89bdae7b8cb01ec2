/*
 * Checks one day of supply for room slots. It covers which rooms get energy, food, workers, IQ,
 * air and morale, and the tooltip and mark a room gets when something is missing. It also covers
 * rooms at rest, the flooded level 7, unknown types, the emergency deposit and the daily drifts.
 * The fixture sets new-game values and a storage capacity of 5000, and each test writes only the
 * type figures it relies on. A day is the reset, production, balances and consumption passes, run
 * in that order.
 */
#include "rules/supply.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

// A record without the catalogue, so each test states the type figures it relies on.
struct Supply : ::testing::Test {
    TestGame t;
    GameState& s = t.s();
    Supply() {
        newGameValues(s);
        s.storageCapacity = 5000;
    }
    // Puts a room of the given type into slot i, running unless another state is given.
    void room(int i, int type, SlotState st = SlotState::Aktiv) {
        s.slotType[i] = type;
        s.slotState[i] = st;
    }
    void day() {
        dailyReset(t.g());
        productionPass(t.g());
        dayBalances(t.g());
        consumptionPass(t.g());
    }
    // Tooltip of the slot's tile, where the reasons for a shortage are written.
    const std::string& tip(int i) { return t.g().ui.kavrek[i]->tooltip; }
};

TEST_F(Supply, ShortageTooltipsNameEveryMissingGood) {
    s.typeTitle[3] = "Hydrokultur";
    s.typeEnergyOut[1] = 100;
    s.typeEnergyUse[3] = 60;
    s.typeFoodUse[3] = 1;
    // One producer makes 100 energy and two rooms need 60 each. Slot 1 is covered, and the 40 left
    // are short for slot 45. No food is made, so both rooms lack food.
    room(0, 1);
    room(1, 3);
    room(45, 3);
    day();
    EXPECT_EQ(tip(1), "Hydrokultur:  Zu wenig Nahrung!");
    EXPECT_EQ(tip(45), "Hydrokultur:  Zu wenig Nahrung! Zu wenig Energie!");
    EXPECT_EQ(s.slotMark[45], "!POWER!");  // the last failed check leaves its mark

    // Fed again the next day, the room keeps yesterday's reason in its tooltip.
    s.typeFoodUse[3] = 0;
    s.typeEnergyOut[1] = 200;
    day();
    EXPECT_EQ(s.slotState[45], SlotState::Aktiv);
    // A good day does not rewrite the tooltip, so it still names the earlier shortage.
    EXPECT_EQ(tip(45), "Hydrokultur:  Zu wenig Nahrung! Zu wenig Energie!");
}

TEST_F(Supply, WorkerShortfallIsRoundedDownWithoutSign) {
    s.typeTitle[7] = "Werkstatt";
    struct Case {
        double sick;
        int crew;
        const char* tip;
    } cases[] = {
        {3.5, 90, "Werkstatt:  4 Arbeiter zu wenig! "},  // free -3.5
        {3, 90, "Werkstatt:  3 Arbeiter zu wenig! "},    // free -3
        {0, 99999 + 90, "Werkstatt:  99999 Arbeiter zu wenig! "},
        {0, 123456 + 90, "Werkstatt:  12345 Arbeiter zu wenig! "},  // five digits at most
    };
    // Free residents are 90 minus the sick minus the crew. So -3.5 free shows as 4, and a
    // shortfall of 123456 is cut to its first five digits, 12345.
    for (const Case& c : cases) {
        s.sickResidents = c.sick;
        s.typeWorkers[7] = c.crew;
        room(2, 7);
        day();
        // The room waits Idle and takes none of the 90 residents.
        EXPECT_EQ(s.slotState[2], SlotState::Idle) << c.tip;
        EXPECT_EQ(s.slotMark[2], "!WORKER!");
        EXPECT_EQ(tip(2), c.tip);
        EXPECT_EQ(s.unassignedResidents, 90);
    }
}

TEST_F(Supply, ShortOfIqAirOrMoraleTakesNoCrew) {
    s.typeWorkers[8] = 10;
    s.typeTitle[8] = "Labor";
    struct Case {
        const char* mark;
        const char* text;
    } cases[] = {{"!IQ!", " Zu geringer IQ!"}, {"!OXYGEN!", " Wenig Sauerstoff!"}, {"!MORAL!", " Wenig Moral!"}};
    for (int k = 0; k < 3; ++k) {
        // Each case sets exactly one of the three needs: IQ 5, air 6 or morale 1.
        s.typeIqNeeded[8] = k == 0 ? 5 : 0;
        s.typeAirUse[8] = k == 1 ? 6 : 0;  // 95 air for 90 residents leaves 5
        s.typeMoraleUse[8] = k == 2 ? 1 : 0;
        room(4, 8);
        day();
        EXPECT_EQ(s.slotMark[4], cases[k].mark);
        EXPECT_EQ(tip(4), std::string("Labor: ") + cases[k].text);
        EXPECT_EQ(s.unassignedResidents, 90) << cases[k].mark;
    }
    // With everything there, the crew is taken.
    s.typeMoraleUse[8] = 0;
    day();
    EXPECT_EQ(s.slotMark[4], "");
    // A crew of 10 taken from 90 leaves 80.
    EXPECT_EQ(s.unassignedResidents, 80);
}

TEST_F(Supply, RoomsAtRestTakeNothingAndSayWhy) {
    s.typeTitle[9] = "Kraftwerk";
    s.typeEnergyUse[9] = 50;
    s.typeEnergyUse[12] = 50;
    s.typeEnergyUse[21] = 50;
    // Three open projects, and 12.7 packs for 4.9 sick: the sleep tooltips show 12 and 4, cut to
    // whole numbers.
    s.openProjects = 3;
    s.mediPacks = 12.7;
    s.sickResidents = 4.9;
    struct Case {
        int type;
        SlotState st;
        const char* tip;
    } cases[] = {
        {9, SlotState::Construct, " -Wird gebaut: Kraftwerk-"},
        {9, SlotState::Reconstruct, " -Wird repariert: Kraftwerk-"},
        {9, SlotState::Destroyed, "-BENÖTIGT REPARATUR-"},
        {9, SlotState::Sleep, "-IM RUHEMODUS-"},
        {9, SlotState::Awake, "-IM RUHEMODUS-"},
        {12, SlotState::Sleep, "-IM RUHEMODUS-  (3 offene Projekte)"},
        {21, SlotState::Sleep, "-IM RUHEMODUS-  (12 Medi-Packs/4 Patienten)"},
        {9, SlotState::Burning, "- NOTFALL -"},
        {9, SlotState::Burned, "- KAVREK AUSGEBRANNT -"},
    };
    for (const Case& c : cases) {
        room(10, c.type, c.st);
        day();
        EXPECT_EQ(tip(10), c.tip);
        EXPECT_EQ(s.slotState[10], c.st) << c.tip;
        // A room at rest draws no energy, so the surplus stays 0, and its state is kept.
        EXPECT_EQ(s.energySurplus, 0) << c.tip;
    }
}

TEST_F(Supply, FloodedLevelAndUnknownTypesAreLeftAlone) {
    s.typeHousing[5] = 40;
    s.typeEnergyUse[5] = 10;
    // With level7Flooded set, slots 55 and 56 are passed over. No housing is counted, the tooltip
    // is kept, and the running room stays running without energy.
    room(55, 5, SlotState::Sleep);
    room(56, 5, SlotState::Aktiv);
    t.g().ui.kavrek[55]->tooltip = "-GEFLUTET-";
    s.level7Flooded = true;
    s.slotMark[56] = "!POWER!";
    room(3, 77);
    room(4, -2);
    day();
    EXPECT_EQ(s.housingCapacity, 0);
    EXPECT_EQ(tip(55), "-GEFLUTET-");
    EXPECT_EQ(s.slotState[56], SlotState::Aktiv);
    EXPECT_EQ(s.slotMark[56], "");  // yesterday's marks are cleared everywhere
    EXPECT_EQ(s.slotState[3], SlotState::Aktiv);
    EXPECT_EQ(s.slotState[4], SlotState::Aktiv);

    s.level7Flooded = false;
    day();
    // Once unflooded, both rooms of 40 count toward housing, the sleeping one included: 80.
    EXPECT_EQ(s.housingCapacity, 80);
    EXPECT_EQ(tip(55), "-IM RUHEMODUS-");

    // Called by name with nonsense, nothing is touched.
    supplyRoom(t.g(), 58, 5);
    supplyRoom(t.g(), -1, 5);
    supplyRoom(t.g(), 3, 35);
    EXPECT_EQ(s.slotState[3], SlotState::Aktiv);
}

TEST_F(Supply, EmergencyDepositEverySeventyFirstDay) {
    s.emergencyResources = 500;
    s.depositClock = 70;
    s.newsText = "";
    // With the clock at 70, the deposit adds 3 to the reserve, resets the clock to 0 and reports
    // the new total on the ticker.
    emergencyDeposit(t.g());
    EXPECT_EQ(s.depositClock, 0);
    EXPECT_EQ(s.emergencyResources, 503);
    EXPECT_EQ(s.newsText, "* Insgesamt 503 Notfall-Ressourcen eingelagert *");
    // A full ticker line gets no report; the reserve grows regardless.
    s.depositClock = 70;
    s.newsText = std::string(99, 'x') + "ä";  // 100 characters, 101 bytes
    emergencyDeposit(t.g());
    // Length is counted in characters, and at 100 characters the line counts as full.
    EXPECT_EQ(s.emergencyResources, 506);
    EXPECT_EQ(s.newsText, std::string(99, 'x') + "ä");
    // Below 70 the clock just advances by one and nothing is paid.
    s.depositClock = 5;
    emergencyDeposit(t.g());
    EXPECT_EQ(s.depositClock, 6);
    EXPECT_EQ(s.emergencyResources, 506);
}

TEST_F(Supply, ExtraWaterDemandAndFoodBonusDriftBack) {
    s.extraWaterDemand = 50;
    dailyReset(t.g());
    // Water demand moves 1.5 per day toward 1.5: 50 becomes 48.5, -50 becomes -48.5, 0 becomes
    // 1.5, and 1.5 stays.
    EXPECT_EQ(s.extraWaterDemand, 48.5);
    s.extraWaterDemand = -50;
    dailyReset(t.g());
    EXPECT_EQ(s.extraWaterDemand, -48.5);
    s.extraWaterDemand = 0;
    dailyReset(t.g());
    EXPECT_EQ(s.extraWaterDemand, 1.5);
    dailyReset(t.g());
    EXPECT_EQ(s.extraWaterDemand, 1.5);

    s.foodBonus = -3;
    dailyDrifts(t.g());
    // A negative food bonus rises by 0.5 a day, while a bonus of 1 is left as it is.
    EXPECT_EQ(s.foodBonus, -2.5);
    s.foodBonus = 1;
    dailyDrifts(t.g());
    EXPECT_EQ(s.foodBonus, 1);
}

}  // namespace
