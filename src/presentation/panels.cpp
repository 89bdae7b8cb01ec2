/*
 * Draws the console's status panels and keeps their tooltips and the room info panel up to date
 * from the game state. The people and day-night panels build a text signature of the figures they
 * print, and they skip all drawing while it matches the one kept in the state. Each gauge builds a
 * byte key from its needle ends, colours and planned lamps. It skips repainting while that key,
 * its label and the canvas version match what its display last painted. updateHoverInfo follows
 * the mouse over the slot tiles and opens or closes the info panel by a pressure count, and
 * registerPanels hands these routines to the dispatcher along with the sliding panels and the AI
 * eye.
 */
#include "presentation/panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "presentation/ai_eye.h"
#include "presentation/build_list.h"
#include "presentation/sliding_panels.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/indices.h"
#include "record/room_catalogue.h"
#include "window/game.h"

namespace {

constexpr Rgb kPeopleText{224, 224, 224};
// Colour of the housing capacity digits while the population exceeds the capacity.
constexpr Rgb kOverCrowded{250, 100, 100};

// NaN becomes 0, and anything else is clamped to 0..255 and then truncated, so 254.9 gives 254 and
// -3 gives 0.
int channel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

// The last `width` digits of a count's integer part, without sign, padded with zeros
// (12345 -> "2345", -7 -> "0007"), as the flip counters show it.
std::string lastDigits(double v, int width) {
    // The sign is dropped and a non-finite value prints as zeros; with width 2, 7 gives "07" and
    // 100 gives "00".
    double a = std::fabs(intPart(v));
    if (!std::isfinite(a)) a = 0;
    double mod = std::pow(10.0, width);
    auto d = static_cast<long long>(std::fmod(a, mod));
    std::string t(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && d > 0; --i, d /= 10) t[static_cast<std::size_t>(i)] = char('0' + d % 10);
    return t;
}

struct Pos {
    int x, y;
};

// Prints the digits of `digits` (left to right) at the given places.
void printDigits(Canvas& c, const std::string& digits, std::initializer_list<Pos> at, Rgb colour) {
    // Each place takes the next single character, so the string needs at least as many characters
    // as there are places; every caller passes lastDigits of the matching width or a substring of
    // it.
    std::size_t k = 0;
    for (const Pos& p : at) c.print(p.x, p.y, digits.substr(k++, 1), colour);
}

std::string intText(double v) { return numText(intPart(v)); }

// The slot whose tile is under the mouse (window pixels), or -1 between and beside the tiles.
int slotUnderMouse(const WindowModel& ui, int x, int y) {
    // Tiles are tested in slot order with the right and bottom edges excluded, and the first hit
    // wins.
    for (int i = 0; i <= kLastSlot; ++i) {
        const Control* c = ui.kavrek[static_cast<std::size_t>(i)];
        if (x >= c->left && x < c->left + c->width && y >= c->top && y < c->top + c->height) return i;
    }
    return -1;
}

struct Lamp {
    int x;  // left corner; every lamp is 3 x 4 pixels at y 61
};
// A lamp number n from 1 to 3 picks kLamps[n - 1].
constexpr Lamp kLamps[3] = {{39}, {49}, {59}};

// The lamps a gauge lights, in the order they are drawn.
struct LampPlan {
    struct Lit {
        int n;
        Rgb colour;
    };
    // Six places, because each gauge's case makes at most six lamp calls: three red and three
    // green.
    std::array<Lit, 6> lit{};
    int count = 0;
};

void lamp(LampPlan& c, int n, Rgb colour) { c.lit[static_cast<std::size_t>(c.count++)] = {n, colour}; }

// Red and green lamps of the four supply gauges; the others have none.
void planLamps(const Game& g, LampPlan& c, int index, double needle) {
    const GameState& s = g.s;
    switch (index) {
        // Gauge 0 reads the needle as passed in, not clamped to the dial; L = 10 lights lamps 3, 2
        // and 1 red at {190, 0, 0}, and L = 70 lights lamp 1 green at {140, 255, 140}.
        case 0: {
            const double L = needle;
            const Rgb red{channel(200 - L), 0, 0};
            if (L < 22) lamp(c, 3, red);
            if (L < 20) lamp(c, 2, red);
            if (L < 19) lamp(c, 1, red);
            const int gr = channel(std::min(200.0, intPart(2 * L)));
            const Rgb green{gr, 255, gr};
            if (L > 100) lamp(c, 3, green);
            if (L > 80) lamp(c, 2, green);
            if (L > 60) lamp(c, 1, green);
            break;
        }
        case 1: {
            // L = 50 gives red {225, 0, 0} on lamps 3 and 2; the red shade bottoms out at 10 once
            // L / 2 falls below -190.
            const double L = intPart(s.waterSurplus);
            const Rgb red{channel(std::max(-190.0, intPart(L / 2)) + 200), 0, 0};
            if (L < 80) lamp(c, 3, red);
            if (L < 60) lamp(c, 2, red);
            if (L < 30) lamp(c, 1, red);
            const int gr = channel(std::min(200.0, intPart(L / 5)));
            const Rgb green{gr, 255, gr};
            if (L > 580) lamp(c, 3, green);
            if (L > 480) lamp(c, 2, green);
            if (L > 380) lamp(c, 1, green);
            break;
        }
        case 3: {
            // Fixed colours here; L = 30 lights lamps 3 and 2 red.
            const double L = intPart(s.airProduced - s.population);
            const Rgb red{200, 0, 0}, green{0, 255, 0};
            if (L < 80) lamp(c, 3, red);
            if (L < 40) lamp(c, 2, red);
            if (L < 20) lamp(c, 1, red);
            if (L > 350) lamp(c, 3, green);
            if (L > 300) lamp(c, 2, green);
            if (L > 250) lamp(c, 1, green);
            break;
        }
        case 4: {
            const double L = intPart(s.foodBonus + s.foodProduced - s.population);
            const Rgb red{channel(std::max(-190.0, intPart(L / 3)) + 200), 0, 0};
            if (L < 80) lamp(c, 3, red);
            if (L < 40) lamp(c, 2, red);
            if (L < 20) lamp(c, 1, red);
            const int gr = channel(std::min(240.0, intPart(L / 4)));
            const Rgb green{gr, 255, gr};
            // The green lamps go in from 1 upward, the reverse of the other gauges, and that order
            // becomes part of the gauge's paint key.
            if (L > 250) lamp(c, 1, green);
            if (L > 300) lamp(c, 2, green);
            if (L > 350) lamp(c, 3, green);
            break;
        }
        default:
            break;
    }
}

void setTooltip(Control& c, std::string_view text) {
    // Comparing first skips a string assignment on every tick whose text is unchanged.
    if (c.tooltip != text) c.tooltip = text;
}

// The parts joined in a kept buffer: the panel timer writes the same texts ten times a second, and
// only a changed one is worth a new string.
const std::string& joined(std::initializer_list<std::string_view> parts) {
    // One buffer per thread: the returned reference is overwritten by the next call on that
    // thread, so a caller must compare or copy it before calling again.
    thread_local std::string text;
    text.clear();
    for (std::string_view p : parts) text += p;
    return text;
}

}  // namespace

void drawPeoplePanel(Game& g) {
    GameState& s = g.s;
    const double P = intPart(s.population);
    const double H = s.housingCapacity;
    const double U = idleResidents(s);
    // The workers figure can come out negative; the flip counters then show it without sign.
    const double W = intPart(s.workers + s.unassignedResidents - s.population);

    // Only the printed counts go into the signature; while it matches peopleSignature, nothing is
    // cleared, printed or given a new tooltip.
    const std::string& sig = joined({numText(P), numText(P), numText(U), numText(s.strikers), numText(s.prisoners),
                                     numText(s.sickResidents), numText(s.workers), numText(H)});
    if (sig == s.peopleSignature) return;
    s.peopleSignature = sig;

    Control& panel = g.ui.get("People");
    Canvas& c = *panel.canvas;
    c.clear();
    panel.tooltip = gameText("panel.people.tooltip", {{"residents", numText(P)},
                                                      {"workers", numText(W)},
                                                      {"unemployed", numText(U)},
                                                      {"strikers", numText(s.strikers)},
                                                      {"prisoners", numText(s.prisoners)},
                                                      {"sick", intText(s.sickResidents)},
                                                      {"medical_care", intText(20 * s.medicalCare)}});

    printDigits(c, lastDigits(P, 4), {{10, 18}, {20, 17}, {30, 18}, {40, 18}}, kPeopleText);
    // The capacity digits turn red when the unrounded population exceeds the capacity.
    printDigits(c, lastDigits(H, 4), {{53, 17}, {63, 18}, {74, 17}, {84, 18}},
                s.population > H ? kOverCrowded : kPeopleText);
    printDigits(c, lastDigits(W, 4), {{10, 47}, {20, 47}, {30, 47}, {40, 47}}, kPeopleText);
    printDigits(c, lastDigits(U, 4), {{53, 47}, {63, 47}, {74, 47}, {84, 47}}, kPeopleText);
    printDigits(c, lastDigits(s.strikers, 2), {{30, 76}, {40, 76}}, kPeopleText);
    printDigits(c, lastDigits(s.prisoners, 2), {{52, 76}, {62, 76}}, kPeopleText);
    printDigits(c, lastDigits(s.sickResidents, 2), {{75, 76}, {84, 75}}, kPeopleText);
}

void drawDayNightPanel(Game& g) {
    GameState& s = g.s;
    Control& panel = g.ui.get("DayNight");
    // A change in the four resource digits, the last four day digits or the two year digits
    // redraws the panel; the clock text and the trend step only follow such a change.
    const std::string R = lastDigits(s.resources, 4), D = lastDigits(s.dayOfYear, 4), Y = lastDigits(s.yearsElapsed, 2);
    std::string sig = R + D + Y;
    if (sig != s.dayNightSignature) {
        s.dayNightSignature = std::move(sig);
        // The resource change since the last redraw, times five, limited to -5..30: a rise of 3
        // gives 15 and a fall of 2 gives -5; it goes to moveToward with resourceTrend and step 1.
        const double d = std::clamp(5 * (s.resources - s.resourcesSeen), -5.0, 30.0);
        s.resourcesSeen = s.resources;
        moveToward(s.resourceTrend, d, 1);

        Canvas& c = *panel.canvas;
        const Rgb text = panel.foreColor;
        c.clear();
        printDigits(c, R, {{10, 24}, {20, 25}, {30, 24}, {40, 24}}, text);
        // Only the last three of the day's four digits are shown.
        printDigits(c, D.substr(1), {{63, 24}, {74, 23}, {84, 24}}, text);

        const double t = intPart(s.trust);
        const std::string trust = numText(std::isfinite(t) ? t : 0);
        // Right-aligned so the last character lands at x 30: trust 7 prints at 30, trust 42 at 20
        // and 30; a longer text keeps only its first three characters.
        const int shift = trust.size() >= 3 ? 0 : trust.size() == 2 ? 10 : 20;
        const Pos trustAt[3] = {{shift + 10, 53}, {shift + 20, 52}, {30, 53}};
        for (std::size_t k = 0; k < trust.size() && k < 3; ++k)
            c.print(trustAt[k].x, trustAt[k].y, trust.substr(k, 1), text);
        printDigits(c, Y, {{67, 53}, {77, 53}}, text);

        // Stripes over the digits make them look like flip cards.
        c.setDrawMode(DrawMode::MergePenNot);
        auto twice = [&c](int x1, int y1, int x2, int y2, Rgb col) {
            c.line(x1, y1, x2, y2, col);
            c.line(x1, y1, x2, y2, col);
        };
        constexpr Rgb mid{60, 60, 60}, dark{30, 30, 30}, darker{15, 15, 15};
        twice(10, 22, 48, 22, mid);
        twice(60, 22, 90, 22, mid);
        twice(9, 51, 37, 51, mid);
        twice(66, 51, 85, 51, mid);
        twice(10, 21, 48, 21, dark);
        twice(10, 21, 48, 21, dark);
        twice(60, 21, 90, 21, dark);
        twice(60, 23, 90, 23, dark);
        twice(9, 50, 37, 64, dark);
        twice(9, 52, 37, 64, dark);
        twice(66, 50, 85, 50, dark);
        twice(66, 52, 85, 52, dark);
        twice(10, 18, 48, 18, darker);
        twice(60, 18, 90, 18, darker);
        // The clock is printed only inside this redraw, so on screen it changes only when one of
        // the digits does.
        c.print(25, 70, g.io.clock->timeText(), text);
    }
    // The tooltip is rebuilt on every call, outside the signature check.
    setTooltip(panel, gameText("panel.day_night.tooltip",
                               {{"resources", intText(s.resources)}, {"storage", intText(s.storageCapacity)}}));
}

void drawGauge(Game& g, double gaugeIndex, double needle) {
    GameState& s = g.s;
    // Kept in the state so the registered drawGauge routine can repeat the last call.
    s.gaugeIndex = gaugeIndex;
    s.gaugeNeedle = needle;
    const int index = std::clamp(roundToInt(s.gaugeIndex), 0, 7);
    const double unlimited = std::isnan(s.gaugeNeedle) ? 0 : s.gaugeNeedle;
    // NaN reads as 0 for both the lamps and the needle; only the needle is clamped to 0..66.
    const double N = std::clamp(unlimited, 0.0, 66.0);
    // The needle runs from tip (x1, y1) to pivot (x2, y2): N = 44 gives a vertical needle from
    // (50, 8) to (50, 36), and N = 66 gives tip (78, 15) and pivot (72, 42).
    const double a = (N - 44) / 3.2, b = std::fabs(N - 44) / 2.9;
    const int x1 = static_cast<int>(intPart(N + 6 + a)), y1 = static_cast<int>(intPart(b + 8));
    const int x2 = static_cast<int>(intPart(N + 6)), y2 = static_cast<int>(intPart(b / 1.2 + 36));

    LampPlan lamps;
    planLamps(g, lamps, index, unlimited);
    const std::string& label = s.gaugeLabels[static_cast<std::size_t>(index)];
    // Gauge 5 refreshes the health word before painting; updateGaugeTooltips reads that word.
    if (index == 5) updateHealthWord(s);

    // The needle moves a pixel now and then; between those the gauge would be painted the same.
    Control& display = *g.ui.display[static_cast<std::size_t>(index)];
    Canvas& c = *display.canvas;
    // 35 ints: the needle ends, the two label colours, the lamp count, then four per lamp; the
    // places of lamps not planned stay zero.
    std::array<int, 11 + 4 * 6> key{x1,
                                    y1,
                                    x2,
                                    y2,
                                    s.gaugeLabelShade.r,
                                    s.gaugeLabelShade.g,
                                    s.gaugeLabelShade.b,
                                    s.captionColour.r,
                                    s.captionColour.g,
                                    s.captionColour.b,
                                    lamps.count};
    for (int k = 0; k < lamps.count; ++k) {
        const auto& lit = lamps.lit[static_cast<std::size_t>(k)];
        const std::array<int, 4> v{lit.n, lit.colour.r, lit.colour.g, lit.colour.b};
        std::copy(v.begin(), v.end(), key.begin() + 11 + 4 * k);
    }
    // The key is compared as raw bytes with the front of paintedFrom and the label with the rest;
    // a canvas version that changed since the last paint forces a redraw as well.
    const std::string_view keyBytes(reinterpret_cast<const char*>(key.data()), sizeof key);
    const std::string_view painted(display.paintedFrom);
    if (c.version() == display.paintedVersion && painted.substr(0, sizeof key) == keyBytes &&
        painted.substr(sizeof key) == label)
        return;

    c.clear();
    constexpr Rgb light{200, 200, 200}, mid{160, 160, 160}, dim{133, 133, 133}, dark{90, 90, 90};
    if (x1 != x2) {
        // The shadow fans out on the side the needle leans away from.
        const int near = x2 > x1 ? 1 : -1;
        const Rgb col[3] = {light, mid, dim};
        for (int k = 0; k < 3; ++k) c.line(x1, y1, x2 + near, y2 - 2 + k, col[k]);
        for (int k = 0; k < 3; ++k) c.line(x1, y1, x2 - near, y2 - k, col[k]);
    } else {
        // A vertical needle gets its shadow as two fans of three lines, one pixel left and one
        // pixel right, starting 5, 15 and 20 pixels below the tip.
        const Rgb col[3] = {light, mid, dark};
        const int from[3] = {5, 15, 20};
        for (int k = 0; k < 3; ++k) c.line(x1 - 1, y1 + from[k], x2 - 1, y2, col[k]);
        for (int k = 0; k < 3; ++k) c.line(x1 + 1, y1 + from[k], x2 + 1, y2, col[k]);
    }
    // The dark needle is drawn last so that it lies over its shadow.
    c.line(x1, y1, x2, y2, {33, 33, 33});

    // Raised: the shade right and below, then the caption on top.
    static constexpr PixelOffset kShade[] = {{1, 1}, {0, 1}, {1, 0}};
    c.printRaised(10, 47, label, kShade, s.gaugeLabelShade, s.captionColour);

    for (int k = 0; k < lamps.count; ++k) {
        // lit.n is 1 to 3 here, because planLamps queues only those numbers; each lamp is a filled
        // box from x to x + 2 and from y 61 to 64.
        const int x = kLamps[lamps.lit[k].n - 1].x;
        c.box(x, 61, x + 2, 64, lamps.lit[k].colour, true);
    }
    display.paintedVersion = c.version();
    display.paintedFrom.assign(keyBytes);  // in the text's own room: a gauge is redrawn often
    display.paintedFrom += label;
}

void updateAdminTooltips(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    // Buttons 0 to 8 each get a fixed text; only amnesty, heal and emergency carry live figures.
    setTooltip(*ui.kiButton[0], gameText("panel.admin.seal_doors"));
    setTooltip(*ui.kiButton[1], gameText("panel.admin.ai_off"));
    setTooltip(*ui.kiButton[2], gameText("panel.admin.amnesty", {{"left", numText(s.amnestiesLeft)}}));
    setTooltip(*ui.kiButton[3], gameText("panel.admin.morale"));
    setTooltip(*ui.kiButton[4], gameText("panel.admin.strikes"));
    setTooltip(*ui.kiButton[5], gameText("panel.admin.fire"));
    setTooltip(*ui.kiButton[6], gameText("panel.admin.heal",
                                         {{"sick", intText(s.sickResidents)}, {"medi_packs", intText(s.mediPacks)}}));
    setTooltip(*ui.kiButton[7], gameText("panel.admin.emergency", {{"resources", numText(s.emergencyResources)}}));
    setTooltip(*ui.kiButton[8], gameText("panel.admin.quit"));
}

void updateGaugeTooltips(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    setTooltip(*ui.display[0], gameText("panel.gauge.reserve", {{"produced", numText(s.energyProduced)},
                                                                {"reserve", numText(s.energySurplus)}}));
    Control& neon = ui.get("NeonLogo");
    neon.visible = true;
    // Visibility is set true first on every call, so the sign lights again once the surplus
    // reaches 2.
    if (s.energySurplus < 2) neon.visible = false;  // the sign goes dark when power runs short
    setTooltip(*ui.display[1], gameText("panel.gauge.reserve", {{"produced", intText(s.waterProduced)},
                                                                {"reserve", intText(s.waterSurplus)}}));
    setTooltip(*ui.display[2], gameText("panel.gauge.morale", {{"word", moraleWord(s)}}));
    setTooltip(*ui.display[3],
               gameText("panel.gauge.reserve", {{"produced", intText(s.airProducedDay)},
                                                {"reserve", intText(s.airProducedDay - s.population)}}));
    setTooltip(*ui.display[4],
               gameText("panel.gauge.stores", {{"produced", intText(s.foodBonus + s.foodProduced)},
                                               {"stores", intText(s.foodBonus + s.foodProduced - s.population)}}));
    setTooltip(*ui.display[5], gameText("panel.gauge.health", {{"word", s.healthWord}}));
    setTooltip(*ui.display[6],
               gameText("panel.gauge.iq", {{"iq", numText(intPart(s.iqPoints) - intPart(s.unassignedResidents))}}));
    setTooltip(*ui.display[7], gameText("panel.gauge.security", {{"word", securityWord(s)}}));
}

void updateHoverInfo(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // The build list beside it is refreshed by the day tick just before, from the same mouse position.
    const int slot = slotUnderMouse(ui, g.io.mouse->x(), g.io.mouse->y());
    // Off the tiles nothing changes: the counters keep their values until the mouse is back on a
    // tile.
    if (slot < 0) return;
    s.hoverSlot = slot;

    // On the same tile, dwell counts ticks, the pressure climbs to at most 5 and the bracket phase
    // cycles 0 to 10; on another tile, the pressure drops by one and the dwell resets.
    if (s.hoverSlot == s.hoverLastSlot) {
        s.hoverDwell += 1;
        s.infoOpenPressure = std::min(s.infoOpenPressure + 1, 5);
        s.infoBracketPhase += 1;
        if (s.infoBracketPhase > 10) s.infoBracketPhase = 0;
    } else {
        s.infoOpenPressure = std::max(s.infoOpenPressure - 1, 0);
        s.hoverDwell = 0;
    }

    const int type = s.slotType[static_cast<std::size_t>(slot)];
    const std::string& name = validType(type) ? s.typeName[static_cast<std::size_t>(type)] : s.typeName[0];
    // The info caption is rebuilt only while the pressure exceeds 1; otherwise the label keeps its
    // last text.
    if (s.infoOpenPressure > 1) {
        // Centres the name: a 6-letter name gives p = 4, so four spaces plus one extra space on
        // each side; a 14-letter name gives p = 0 and no padding.
        const double p = 7 - static_cast<double>(charCount(name)) / 2.0;
        const std::string pad(static_cast<std::size_t>(std::max(0, roundToInt(p))), ' ');
        const std::string extra = p > 0.9 ? " " : "";
        // Phases 0 to 4 show <name> and phases 5 to 10 show >name<, so the brackets flip while the
        // mouse rests.
        const std::string framed = s.infoBracketPhase < 5 ? "<" + name + ">" : ">" + name + "<";
        std::string caption = pad + extra + framed + extra;
        s.hoverRoomType = type;
        s.roomInfoText = roomInfo(g, type);
        caption += s.lineBreak + s.roomInfoText;
        // In the rebel stance the whole caption is replaced, though the room type and info text
        // are still stored; a code of one or two characters gets a leading space.
        if (s.aiStance == "REBELL") {
            const std::string code = numText(s.rs232Code);
            caption =
                gameText("panel.info.rebel", {{"br", s.lineBreak}, {"code", (code.size() <= 2 ? " " : "") + code}});
        }
        ui.get("BILabel").caption = std::move(caption);
    }
    // A tile whose rule type name is LEER drops the pressure to 0, which closes an open panel
    // below.
    if ((validType(type) ? ruleTypeName(s, type) : ruleTypeName(s, 0)) == "LEER") s.infoOpenPressure = 0;

    const std::string& state = ui.get("KavrekInfo").tag;
    // Only the OPEN and CLOSED tags act; any other tag leaves the panel as it is this tick.
    if (state == "OPEN" && s.infoOpenPressure < 1)
        slideInfoPanelClosed(g, "74r");
    else if (state == "CLOSED" && s.infoOpenPressure > 1)
        slideInfoPanelOpen(g);

    s.hoverLastSlot = s.hoverSlot;
    // Resting on one tile from pressure 0, the ticks give pressure 0, 1, 2 (the panel opens), then
    // 3 with the cue; the reset to -1 makes the next tick a new slot at 2, so the cue plays every
    // fourth tick while the pressure climbs to 5.
    if (s.hoverDwell > 2) {
        s.hoverLastSlot = -1;  // the next tick counts as a new slot
        playAmbientCue(g, s.hoverSlot);
    }
}

void registerPanels(Dispatch& d) {
    d.routine0("updateHoverInfo", updateHoverInfo);
    d.routine0("updateGaugeTooltips", updateGaugeTooltips);
    d.routine0("drawPeoplePanel", [](Game& g) {
        // Idle residents are counted first because drawPeoplePanel reads them for its figures.
        countIdleResidents(g.s);  // the console's drawing counts as the panel timer did
        drawPeoplePanel(g);
    });
    d.routine0("drawDayNightPanel", drawDayNightPanel);
    // Repaints with the index and needle that the last drawGauge call stored.
    d.routine0("drawGauge", [](Game& g) { drawGauge(g, g.s.gaugeIndex, g.s.gaugeNeedle); });
    registerSlidingPanels(d);
    registerAiEye(d);
}
