/*
 * Checks the people and day/night panels, the gauges, the tooltips and the sliding hover info
 * panel. It calls the game's draw and refresh functions, then reads back what was printed, the
 * canvases' pixels and versions, and the window's captions and tooltips. SetUp installs a PrintLog
 * as the text painter, so each digit's place and colour can be checked without drawing glyphs.
 * Every test starts from a new game after programStart. The Hover fixture puts the mouse on a tile
 * and calls updateHoverInfo once per day tick, while infoPanelStep moves the sliding panel by one
 * step.
 */
#include "presentation/panels.h"

#include <gtest/gtest.h>

#include <tuple>

#include "presentation/message_screen.h"
#include "presentation/sliding_panels.h"
#include "record/convert.h"
#include "record/indices.h"
#include "rules/indicator_step.h"
#include "support/test_game.h"

namespace {

// Remembers every print with its place and colour; headless canvases draw no glyphs.
struct PrintLog : TextPainter {
    struct Print {
        int x, y;
        std::string text;
        Rgb colour;
    };
    std::vector<Print> prints;
    // Records the print instead of drawing it; the image and font are ignored, so only position,
    // text and colour can be checked.
    void drawText(Image&, int x, int y, const std::string& t, const FontSpec&, Rgb c) override {
        prints.push_back({x, y, t, c});
    }
    // Searches from the newest print backwards, so when one spot is printed twice the later text
    // and colour win; returns null when nothing was printed there. The pointer points into prints
    // and goes stale once prints grows or is cleared.
    const Print* at(int x, int y) const {
        for (auto it = prints.rbegin(); it != prints.rend(); ++it)
            if (it->x == x && it->y == y) return &*it;
        return nullptr;
    }
};

// The people panel's normal digit colour and the colour for overcrowded housing.
constexpr Rgb kGrey{224, 224, 224}, kRed{250, 100, 100};

struct Panels : ::testing::Test {
    TestGame t;
    PrintLog log;
    // The painter is set last, so any text printed while starting goes elsewhere and the log holds
    // only what each test causes; the exact print count checked in the people panel test depends
    // on this.
    void SetUp() override {
        programStart(t.g());
        startNewGame(t.g());
        t.g().ui.setTextPainter(&log);
    }
    GameState& s() { return t.s(); }
    WindowModel& ui() { return t.g().ui; }
    // Dereferences the control's canvas without a check, so the key must name a control that has
    // one.
    Canvas& canvas(const char* key) { return *ui().get(key).canvas; }
    // The text printed at (x, y), "" when nothing was.
    std::string textAt(int x, int y) const {
        const PrintLog::Print* p = log.at(x, y);
        return p ? p->text : "";
    }
};

// Each top and middle field prints four digits, padded with zeros: 120 as 0120, housing 100 as
// 0100, workers 59 as 0059 and idle -14 as 0014 with no sign. The bottom row holds three two-digit
// fields: strikers 04, the last two digits of the 123 prisoners (23), and 7.9 sick cut to 07.
TEST_F(Panels, PeoplePanelDigitsAndOnlyHousingRedWhenOvercrowded) {
    s().population = 120.7;
    s().housingCapacity = 100;
    s().workers = 30;
    s().unassignedResidents = 150;
    s().strikers = 4;
    s().prisoners = 123;
    s().sickResidents = 7.9;
    s().believers = 0;
    s().medicalCare = 2.5;
    drawPeoplePanel(t.g());

    // Population 120, housing 100 (red), workers 30 + 150 - 120.7 -> 59, idle 150 - 4 - 123 - 7 - 30 = -14.
    const std::tuple<int, int, std::string, Rgb> expected[] = {
        {10, 18, "0", kGrey}, {20, 17, "1", kGrey}, {30, 18, "2", kGrey}, {40, 18, "0", kGrey}, {53, 17, "0", kRed},
        {63, 18, "1", kRed},  {74, 17, "0", kRed},  {84, 18, "0", kRed},  {10, 47, "0", kGrey}, {20, 47, "0", kGrey},
        {30, 47, "5", kGrey}, {40, 47, "9", kGrey}, {53, 47, "0", kGrey}, {63, 47, "0", kGrey}, {74, 47, "1", kGrey},
        {84, 47, "4", kGrey}, {30, 76, "0", kGrey}, {40, 76, "4", kGrey}, {52, 76, "2", kGrey}, {62, 76, "3", kGrey},
        {75, 76, "0", kGrey}, {84, 75, "7", kGrey},
    };
    // There are 22 distinct positions and exactly 22 prints, so each expected spot holds one print
    // and nothing else was printed.
    ASSERT_EQ(log.prints.size(), std::size(expected));
    for (const auto& [x, y, text, colour] : expected) {
        const PrintLog::Print* p = log.at(x, y);
        ASSERT_NE(p, nullptr) << x << "," << y;
        EXPECT_EQ(p->text, text) << x << "," << y;
        EXPECT_EQ(p->colour, colour) << x << "," << y;
    }
    // idleResidents may go negative; the panel drops the sign, but the tooltip keeps -14.
    EXPECT_EQ(idleResidents(s()), -14);
    EXPECT_EQ(ui().get("People").tooltip,
              "BEWOHNER: 120  Arbeiter: 59  Unbeschäftigt: -14  Im Streik: 4  Eingesperrt: 123  Krank: 7  "
              "Med.-Versorgung: 50");

    // Housing enough: every digit grey.
    s().housingCapacity = 130;
    // Cleared so that the colour check below sees only the second draw's prints.
    log.prints.clear();
    drawPeoplePanel(t.g());
    for (const auto& p : log.prints) EXPECT_EQ(p.colour, kGrey) << p.x << "," << p.y;
}

TEST_F(Panels, DayNightCountersTrustPlacesAndClock) {
    struct Case {
        double resources, trust;
        std::vector<std::tuple<int, int, std::string>> shown;
    };
    // Trust digits end at x 30: 7 fills only x 30, 42.9 is cut to 42 at x 20 and 30, and 100
    // reaches x 10. Resources keep their last four digits, so 12345 shows as 2345, and -42 shows
    // as 42 at x 30 and 40, with no sign.
    const Case cases[] = {
        {12345, 7, {{10, 24, "2"}, {20, 25, "3"}, {30, 24, "4"}, {40, 24, "5"}, {30, 53, "7"}}},
        {-42, 42.9, {{30, 24, "4"}, {40, 24, "2"}, {20, 53, "4"}, {30, 52, "2"}}},
        {5, 100, {{10, 53, "1"}, {20, 52, "0"}, {30, 53, "0"}}},
    };
    s().dayOfYear = 1234;  // the day's thousands are not shown
    // Only the last two digits of the years are printed: 103 shows as 0 at x 67 and 3 at x 77.
    s().yearsElapsed = 103;
    for (const Case& c : cases) {
        log.prints.clear();
        s().resources = c.resources;
        s().trust = c.trust;
        drawDayNightPanel(t.g());
        for (const auto& [x, y, text] : c.shown) EXPECT_EQ(textAt(x, y), text) << c.resources << " @" << x << "," << y;
        EXPECT_EQ(textAt(63, 24) + textAt(74, 23) + textAt(84, 24), "234");
        EXPECT_EQ(textAt(67, 53) + textAt(77, 53), "03");
        // The clock is printed as one whole string at (25, 70), unlike the counters, which are
        // printed one digit at a time.
        EXPECT_EQ(textAt(25, 70), "12:00:00");
    }
    // One-digit trust prints nothing left of x 30.
    log.prints.clear();
    s().resources = 6;
    s().trust = 9;
    drawDayNightPanel(t.g());
    EXPECT_EQ(textAt(30, 53), "9");
    EXPECT_EQ(textAt(10, 53), "");
    EXPECT_EQ(textAt(20, 52), "");
    // The tooltip shows whole resources and whatever storage capacity the new game set.
    EXPECT_EQ(ui().get("DayNight").tooltip, "Ressourcen: 6  Lagerplatz: " + numText(intPart(s().storageCapacity)));
}

// A canvas's version changes when it is drawn, so an equal version after a second refresh means
// the panel was skipped.
TEST_F(Panels, UnchangedPanelsAreNotRedrawn) {
    refreshIndicators(t.g());
    const auto people = canvas("People").version(), dayNight = canvas("DayNight").version();
    refreshIndicators(t.g());
    EXPECT_EQ(canvas("People").version(), people);
    EXPECT_EQ(canvas("DayNight").version(), dayNight);

    // The DayNight tooltip follows the storage even when the counters stand still.
    s().storageCapacity = 777;
    refreshIndicators(t.g());
    EXPECT_EQ(canvas("DayNight").version(), dayNight);
    EXPECT_EQ(ui().get("DayNight").tooltip, "Ressourcen: " + numText(intPart(s().resources)) + "  Lagerplatz: 777");

    // Each panel redraws only when a value it shows changes: strikers for People, resources for
    // DayNight.
    s().strikers += 1;
    s().resources += 1;
    refreshIndicators(t.g());
    EXPECT_NE(canvas("People").version(), people);
    EXPECT_NE(canvas("DayNight").version(), dayNight);
}

// The trend moves by only one step per draw, from 0 to 1 and back to 0, however large the limited
// change is. resourcesSeen takes the current resources each time, so the second draw sees 990 -
// 1000 = -10.
TEST_F(Panels, ResourceTrendFollowsTheChangeByOneStep) {
    s().resources = 1000;
    s().resourcesSeen = 990;
    s().resourceTrend = 0;
    drawDayNightPanel(t.g());  // change 5 x 10 = 50, limited to 30
    EXPECT_EQ(s().resourceTrend, 1);
    EXPECT_EQ(s().resourcesSeen, 1000);
    s().resources = 990;
    drawDayNightPanel(t.g());  // -50 limited to -5
    EXPECT_EQ(s().resourceTrend, 0);
}

TEST_F(Panels, GaugeSmoothingSteps) {
    // Zeroes all eight shown gauge values, so each expectation below starts from 0.
    auto zero = [this] {
        for (double* v : {&s().energyGauge, &s().waterGauge, &s().moraleGauge, &s().airGauge, &s().foodGauge,
                          &s().healthGauge, &s().iqGauge, &s().securityGauge})
            *v = 0;
    };
    zero();
    s().energySurplus = 201;
    s().waterSurplus = 50;  // 50 above the shown value: the step is 0
    s().moralePlus = 30;
    s().moraleMinus = 40;  // negative morale aims at 0
    s().airProduced = 0;
    s().population = 100;
    s().foodProduced = 500;
    s().healthCare = 99;
    s().iqPoints = 0;
    s().securityPoints = 10;
    refreshIndicators(t.g());
    // Energy goes from 0 to 11 in one refresh, while the other gauges here move by 1 or 2.
    EXPECT_DOUBLE_EQ(s().energyGauge, 1 + 200.0 / 20);
    EXPECT_EQ(s().waterGauge, 0);
    EXPECT_EQ(ui().get("Text1").caption, "0");
    EXPECT_EQ(s().moraleGauge, 0);            // floor 1, then down by 1 toward 0
    EXPECT_EQ(s().airGauge, 0);               // above -100: down by 1
    EXPECT_EQ(s().foodGauge, 3);              // below 400: up by 2
    EXPECT_DOUBLE_EQ(s().healthGauge, 0.51);  // toward 18 x 100 / 101
    EXPECT_EQ(s().iqGauge, -1);
    EXPECT_EQ(s().securityGauge, 3);
    EXPECT_EQ(s().gaugeIndex, 7);
    EXPECT_EQ(s().gaugeNeedle, 18);

    // Water one below: drops by one per refresh.
    s().waterGauge = 100;
    s().waterSurplus = 99;
    refreshIndicators(t.g());
    EXPECT_EQ(s().waterGauge, 99);
    EXPECT_EQ(ui().get("Text1").caption, "-1");
    s().airProduced = 200;  // below the target: up by 2
    refreshIndicators(t.g());
    EXPECT_EQ(s().airGauge, 3);  // floor 1, then up by 2
}

// Each refresh adds 0.001 when moralePlus is 101. Food adds 0.01 at 201 over the population but
// nothing at 100 over. With moralePlus back at 100, only the food reward is left: 50.012 + 0.01 =
// 50.022.
TEST_F(Panels, TrustRewardsOfHighMoraleAndFood) {
    s().trust = 50;
    s().moralePlus = 101;
    s().moraleMinus = 0;
    s().foodProduced = s().population + 100;
    refreshIndicators(t.g());
    EXPECT_NEAR(s().trust, 50.001, 1e-9);
    s().foodProduced = s().population + 201;
    refreshIndicators(t.g());
    EXPECT_NEAR(s().trust, 50.001 + 0.001 + 0.01, 1e-9);
    s().moralePlus = 100;
    refreshIndicators(t.g());
    EXPECT_NEAR(s().trust, 50.022, 1e-9);
}

TEST_F(Panels, LostGameSkipsTheRestOfTheRefresh) {
    s().trust = 4.9985;  // the morale reward is not enough
    s().moralePlus = 200;
    // The security gauge and KIButton 0's tooltip start at values a full refresh would change.
    // Finding them unchanged shows that the refresh stopped once the game was over.
    s().securityGauge = 1;
    s().securityPoints = 500;
    ui().at("KIButton", 0).tooltip = "";
    refreshIndicators(t.g());
    EXPECT_TRUE(s().gameOver);
    EXPECT_EQ(s().securityGauge, 1);
    EXPECT_EQ(ui().at("KIButton", 0).tooltip, "");
}

TEST_F(Panels, GaugeNeedleCaptionAndLamps) {
    // Gauge 3 is the one whose canvas prints ATEMLUFT; airProduced is compared with population to
    // choose its lamps.
    Canvas& c = canvas("Display(3)");
    s().population = 100;
    s().airProduced = 110;    // 10 over: all three red lamps
    drawGauge(t.g(), 3, 44);  // upright: (50, 8) to (50, 36)
    EXPECT_EQ(c.point(50, 8), (Rgb{33, 33, 33}));
    EXPECT_EQ(c.point(50, 30), (Rgb{33, 33, 33}));
    EXPECT_EQ(c.printed(), std::vector<std::string>(4, "   ATEMLUFT"));
    for (int x : {40, 50, 60}) EXPECT_EQ(c.point(x, 62), (Rgb{200, 0, 0})) << x;

    s().airProduced = 420;     // 320 over: green lamps 1 and 2
    drawGauge(t.g(), 3, 500);  // limited to 66: (78, 15) to (72, 42)
    EXPECT_EQ(c.point(78, 15), (Rgb{33, 33, 33}));
    EXPECT_NE(c.point(50, 8), (Rgb{33, 33, 33}));  // the old needle is gone
    EXPECT_EQ(c.point(40, 62), (Rgb{0, 255, 0}));
    EXPECT_EQ(c.point(50, 62), (Rgb{0, 255, 0}));
    EXPECT_NE(c.point(60, 62), (Rgb{0, 255, 0}));

    // Energy lamps read the needle before it is limited; the health gauge sets the health word.
    drawGauge(t.g(), 0, 18);
    for (int x : {40, 50, 60}) EXPECT_EQ(canvas("Display(0)").point(x, 62), (Rgb{182, 0, 0})) << x;
    drawGauge(t.g(), 0, 120);
    for (int x : {40, 50, 60}) EXPECT_EQ(canvas("Display(0)").point(x, 62), (Rgb{200, 255, 200})) << x;
    // Care 1000 for 100 residents gives 4.7 x 1050 / 101 = 48.9, above the top index, so
    // healthWords[10] is chosen.
    s().healthCare = 1000;
    s().population = 100;
    drawGauge(t.g(), 5, 0);
    EXPECT_EQ(s().healthWord, s().healthWords[10]);
}

TEST_F(Panels, GaugeTooltipsAndNeonSign) {
    // Energy keeps its decimals, while other amounts are whole numbers: water 300.9 shows as 300
    // and its reserve -20.5 as -21. Air 250.7 - 100.2 = 150.5 shows as 150. Food 95.5 + 10 = 105.5
    // shows as 105, with 105.5 - 100.2 = 5.3 in supplies shown as 5.
    s().energyProduced = 410.5;
    s().energySurplus = 1.5;
    s().waterProduced = 300.9;
    s().waterSurplus = -20.5;
    s().moralePlus = 120;
    s().moraleMinus = 0;  // 120 / 12 - 4 = 6
    s().airProducedDay = 250.7;
    s().population = 100.2;
    s().foodBonus = 10;
    s().foodProduced = 95.5;
    s().healthWord = "Gesund";
    s().iqPoints = 80.9;
    s().unassignedResidents = 30.5;
    s().securityPoints = 55;  // 2.5 rounds to 2
    updateGaugeTooltips(t.g());
    const std::pair<int, std::string> expected[] = {
        {0, "Erzeugt: 410.5 Reserve: 1.5"},
        {1, "Erzeugt: 300 Reserve: -21"},
        {2, "Moral der Bewohner: Hoffnungsvoll"},
        {3, "Erzeugt: 250 Reserve: 150"},
        {4, "Erzeugt: 105 Vorräte: 5"},
        {5, "Gesundheit: Gesund"},
        {6, "IQ: 50"},
        {7, "Sicherheit: Hohe Verbrechensrate"},
    };
    for (const auto& [k, tip] : expected) EXPECT_EQ(ui().at("Display", k).tooltip, tip) << k;
    EXPECT_FALSE(ui().get("NeonLogo").visible);
    // The neon sign stays dark with an energy reserve of 1.5 and shows at 2.
    s().energySurplus = 2;
    updateGaugeTooltips(t.g());
    EXPECT_TRUE(ui().get("NeonLogo").visible);
}

TEST_F(Panels, AdministrationTooltips) {
    s().amnestiesLeft = 2;
    // The heal tooltip cuts both counts to whole numbers: 12.7 sick as 12 and 40.2 medipacks as
    // 40.
    s().sickResidents = 12.7;
    s().mediPacks = 40.2;
    s().emergencyResources = 750;
    refreshIndicators(t.g());
    EXPECT_EQ(ui().at("KIButton", 2).tooltip, "General-Amnestie verfügbar: 2");
    EXPECT_EQ(ui().at("KIButton", 6).tooltip, "Kranke (12) mit Medipacks (40) heilen?");
    EXPECT_EQ(ui().at("KIButton", 7).tooltip, "750 Notfall-Ressourcen freigeben?");
    EXPECT_EQ(ui().at("KIButton", 8).tooltip, "Spiel speichern und verlassen.");
}

// The hover info: the mouse resting on a tile, one call per day tick.
struct Hover : Panels {
    // Puts the mouse 10 pixels inside the tile's top left corner, so it lies on that tile; kavrek
    // is indexed by slot.
    void restOn(int slot) {
        const Control& tile = *ui().kavrek[static_cast<std::size_t>(slot)];
        t.mouse.px = tile.left + 10;
        t.mouse.py = tile.top + 10;
    }
    void ticks(int n) {
        for (int k = 0; k < n; ++k) updateHoverInfo(t.g());
    }
    // The panel's state word is kept in the KavrekInfo control's tag; the tests see CLOSED,
    // MOVEOPEN, OPEN and MOVECLOSE.
    const std::string& state() { return ui().get("KavrekInfo").tag; }
};

TEST_F(Hover, PanelOpensAfterTheDwellSlidesOutAndCloses) {
    s().slotType[12] = 1;  // Kraftwerk
    s().slotState[12] = SlotState::Aktiv;
    restOn(12);
    ticks(2);  // a new slot, then once the same: pressure 1
    EXPECT_EQ(state(), "CLOSED");
    t.sound.started.clear();
    ticks(1);
    EXPECT_EQ(state(), "MOVEOPEN");
    EXPECT_EQ(t.sound.started, (std::vector<std::string>{"74.wav"}));
    EXPECT_TRUE(ui().timer(TimerId::BIMover).enabled);
    EXPECT_EQ(ui().get("BILabel").caption.substr(0, 15), "   <Kraftwerk> ");
    ticks(1);  // composed anew, not appended to the last text
    const std::string& caption = ui().get("BILabel").caption;
    EXPECT_NE(caption.find(" Energie"), std::string::npos);
    EXPECT_EQ(caption.find(" Energie"), caption.rfind(" Energie"));

    // From -132 to 3 is 135 pixels over 27 steps. The panel still counts as moving after them, and
    // the 28th step settles it as OPEN and stops the mover timer.
    for (int k = 0; k < 27; ++k) infoPanelStep(t.g());
    EXPECT_EQ(ui().get("KavrekInfo").left, 3);
    EXPECT_EQ(state(), "MOVEOPEN");
    infoPanelStep(t.g());
    EXPECT_EQ(state(), "OPEN");
    EXPECT_FALSE(ui().timer(TimerId::BIMover).enabled);

    // Staying on the slot keeps it open; the brackets turn after a few more ticks.
    ticks(6);
    EXPECT_EQ(state(), "OPEN");
    EXPECT_NE(ui().get("BILabel").caption.find(">Kraftwerk<"), std::string::npos);

    // A dialog closes it; the slide takes 27 steps back to -132.
    t.sound.started.clear();
    pauseForScreen(t.g());
    EXPECT_EQ(state(), "MOVECLOSE");
    EXPECT_EQ(t.sound.started, (std::vector<std::string>{"74.wav"}));
    for (int k = 0; k < 28; ++k) infoPanelStep(t.g());
    EXPECT_EQ(state(), "CLOSED");
    EXPECT_EQ(ui().get("KavrekInfo").left, -132);
}

TEST_F(Hover, MovingAwayClosesAnOpenPanelButNotOneStillOpening) {
    for (int i : {3, 4}) {
        s().slotType[i] = 2;
        s().slotState[i] = SlotState::Aktiv;
    }
    restOn(3);
    ticks(3);
    ASSERT_EQ(state(), "MOVEOPEN");
    // Wandering between two rooms lowers the pressure; still opening, it is not closed.
    for (int k = 0; k < 4; ++k) {
        restOn(k % 2 ? 3 : 4);
        ticks(1);
    }
    EXPECT_EQ(state(), "MOVEOPEN");
    for (int k = 0; k < 28; ++k) infoPanelStep(t.g());
    ASSERT_EQ(state(), "OPEN");
    t.sound.started.clear();
    // One tick on a different slot is enough to start closing an open panel, and it plays 74r.wav
    // rather than the opening 74.wav.
    restOn(4);
    ticks(1);
    EXPECT_EQ(state(), "MOVECLOSE");
    EXPECT_EQ(t.sound.started, (std::vector<std::string>{"74r.wav"}));
}

TEST_F(Hover, EmptyRoomNeverOpensAndAmbientPlaysAfterTheDwell) {
    restOn(20);  // a new game's slots are empty ("LEER")
    // Thirty ticks on an empty slot leave the pressure at 0, yet the dwell still starts one of the
    // empty slot's ambient sounds.
    ticks(30);
    EXPECT_EQ(state(), "CLOSED");
    EXPECT_EQ(s().infoOpenPressure, 0);
    // The ambient choice of an empty slot is one of its three sounds.
    bool ambient = false;
    for (const std::string& f : t.sound.started) ambient |= f == "0a.wav" || f == "0b.wav" || f == "0c.wav";
    EXPECT_TRUE(ambient);
}

TEST_F(Hover, SlotUnderTheMouseFollowsTheTiles) {
    restOn(56);
    ticks(1);
    EXPECT_EQ(s().hoverSlot, 56);
    restOn(9);
    ticks(1);
    EXPECT_EQ(s().hoverSlot, 9);
    // Left of level 7's four tiles, or on the bottom panels, is no slot: nothing changes.
    const int before = s().hoverDwell;
    t.mouse.px = 100;
    t.mouse.py = 560;
    ticks(1);
    t.mouse.px = 300;
    t.mouse.py = 700;
    ticks(1);
    EXPECT_EQ(s().hoverSlot, 9);
    // The unchanged dwell shows that ticks with the mouse off every tile are not counted as time
    // on slot 9.
    EXPECT_EQ(s().hoverDwell, before);
    EXPECT_EQ(s().hoverLastSlot, 9);
}

TEST_F(Hover, RebelAiShowsTheCircuitCode) {
    s().slotType[0] = 1;
    // With the stance REBELL, the info text becomes a fixed error block. Its Binär line
    // right-aligns the code, so 77 gets one more leading space than 177.
    s().aiStance = "REBELL";
    s().rs232Code = 77;
    restOn(0);
    ticks(3);
    EXPECT_EQ(ui().get("BILabel").caption,
              "    #ERROR 31#\r\n# RS232 öffnen  #\r\n# Binär   77  #\r\n# KI unter 6    #\r\n# Notaus/Admin  #");
    // Only the code changes, with no mouse move, yet the next tick rewrites the caption.
    s().rs232Code = 177;
    ticks(1);
    EXPECT_NE(ui().get("BILabel").caption.find("# Binär  177  #"), std::string::npos);
}

}  // namespace
