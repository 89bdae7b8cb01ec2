/*
 * Draws status marks straight onto the canvases of named controls: room outlines and side bars on
 * the window's picture, the AI console's level bars, the Terraformer bar, the door light and a
 * site's progress bar. Each function reads GameState and writes pixels; drawTickerBars also moves
 * storageFillShown one step per call, so how often it runs sets the bar's speed. Most functions
 * return quietly when a control has no canvas. Derived colour parts pass through colourPart so
 * formulas like 200 - 3 * fill stay within 0..255.
 */
#include "presentation/signals.h"

#include <algorithm>

#include "record/convert.h"
#include "window/game.h"

namespace {

constexpr Rgb kBarGreen{22, 250, 22};
constexpr Rgb kBarTipBuild{180, 250, 180};
constexpr Rgb kBarTipRepair{182, 250, 182};

// Rounds, then clamps: fill 80 gives 200 - 240 = -40 for the green part, which becomes 0.
int colourPart(double v) { return std::clamp(roundToInt(v), 0, 255); }

}  // namespace

void clearWindowDrawings(Game& g) {
    if (Canvas* c = g.ui.background->canvas.get()) c->clear();
}

void clearScreenDrawings(Game& g) {
    if (Canvas* c = g.ui.get("Screen").canvas.get()) c->clear();
}

// The two rectangles are given as corner pairs (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) and share
// one red.
void redFrames(Game& g, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Canvas& c = *g.ui.get("THE_KAVREK").canvas;
    c.box(x1, y1, x2, y2, Rgb{222, 2, 2});
    c.box(x3, y3, x4, y4, Rgb{222, 2, 2});
}

// Only destroyed, sleeping and idle slots get an outline; every other state skips the slot through
// the default branch.
void drawRoomOutlines(Game& g) {
    const GameState& s = g.s;
    Canvas* bg = g.ui.background->canvas.get();
    if (!bg) return;
    for (int i = 0; i <= kLastSlot; ++i) {
        Rgb colour;
        switch (s.slotState[i]) {
            case SlotState::Destroyed:
                colour = {255, 0, 0};
                break;
            case SlotState::Sleep:
                colour = {0, 255, 0};
                break;
            case SlotState::Idle:
                colour = {192, 0, 192};
                break;
            default:
                continue;
        }
        const Control& tile = *g.ui.kavrek[i];
        // The outline starts 2 pixels left of and above the tile's corner and reaches 120 right
        // and 72 down.
        bg->box(tile.left - 2, tile.top - 2, tile.left + 120, tile.top + 72, colour);
    }
}

void drawTickerBars(Game& g) {
    GameState& s = g.s;
    // The shown storage fill follows its target a step at a time.
    if (s.storageFillShown < s.storageFillTarget)
        s.storageFillShown += 1;
    else if (s.storageFillShown > s.storageFillTarget)
        s.storageFillShown -= 1;
    // With a negative target the shown fill would step below zero; it is held at 0. The step
    // happens before the canvas check, so the shown fill keeps moving even when nothing is drawn.
    if (s.storageFillShown < 0) s.storageFillShown = 0;

    Canvas* bg = g.ui.background->canvas.get();
    if (!bg) return;
    const double fill = s.storageFillShown;
    // The bar rises from y 726 by the shown fill; fill 0 is colour (250, 200, 0), fill 50 is (250,
    // 50, 150).
    bg->box(1185, 726, 1186, roundToInt(726 - fill), {250, colourPart(200 - 3 * fill), colourPart(3 * fill)});
    // The maintenance bar rises a third of the index: index 150 reaches y 676, with a red part of
    // 200.
    bg->box(1210, 726, 1211, roundToInt(726 - s.maintenanceIndex / 3), {colourPart(s.maintenanceIndex + 50), 200, 200});
    // A short white mark at 720 minus the trend: a trend of 10 draws at y 710.
    const int trendY = roundToInt(720 - s.resourceTrend);
    bg->line(1158, trendY, 1160, trendY, {250, 250, 250});
}

void drawCommandRoomCall(Game& g) {
    if (Canvas* c = g.ui.operationCenter->canvas.get()) {
        const Rgb green{0, colourPart(g.s.greenPulse), 0};
        c->line(8, 3, 8, 15, green);
        c->line(32, 3, 32, 15, green);
    }
}

void drawAiPulse(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    // Only in story phase 11 do the command room's two lines take the pulse colour.
    if (s.storyPhase == 11) {
        if (Canvas* c = ui.operationCenter->canvas.get()) {
            c->line(8, 4, 8, 14, {100, s.aiPulse, 0});
            c->line(32, 4, 32, 14, {100, s.aiPulse, 0});
        }
    }
    if (Canvas* c = ui.get("KI_Controll").canvas.get()) {
        // Each level above 1 adds a bar 2 pixels higher, from y 20 at level 2 up to y 12 above
        // level 5; the red part drops from 140 to 100 going up.
        if (s.aiLevel > 5) c->line(21, 12, 26, 12, {100, s.aiPulse, 0});
        if (s.aiLevel > 4) c->line(21, 14, 26, 14, {110, s.aiPulse, 0});
        if (s.aiLevel > 3) c->line(21, 16, 26, 16, {120, s.aiPulse, 0});
        if (s.aiLevel > 2) c->line(21, 18, 26, 18, {130, s.aiPulse, 0});
        if (s.aiLevel > 1) c->line(21, 20, 26, 20, {140, s.aiPulse, 0});
    }
}

void drawTerraformerBar(Game& g, int power) {
    Canvas* c = g.ui.get("TerraPower").canvas.get();
    if (!c) return;
    c->clear();
    // Power 100 puts the top near y 8 and power 0 near y 48, both moved by the random flicker; the
    // box is filled from y 48 up.
    const int top = roundToInt(48 - 0.4 * power + g.visualRandom());
    c->box(10, 48, 13, top, {200, 1, 1}, true);
}

void drawDoorLight(Game& g) {
    // Each call uses one number of the looks' generator.
    auto dot = [&g](int base) { return static_cast<int>(intPart(6 * g.visualRandom())) + base; };
    if (g.s.sealed) {
        Control& light = g.ui.get("TorLicht");
        if (!light.canvas) return;
        light.canvas->clear();
        for (int k = 0; k < 10; ++k) {
            // x is taken before y in its own statement because the order in which C++ evaluates
            // function arguments is unspecified, and the generator's numbers must be used in a
            // fixed order.
            int x = dot(5);
            light.canvas->pset(x, dot(5), {200, 60, 5});
        }
        return;
    }
    Control& people = g.ui.get("People");
    if (!people.canvas) return;
    // Without pixels the twenty dots (x 13..18, y 78..83) are only counted; their numbers are used up.
    Canvas& c = *people.canvas;
    if (!c.pixels() && c.width() > 18 && c.height() > 83) {
        // 40 is twenty dots times two numbers each, the same count the loop below would use.
        g.io.visualRandom->skip(40);
        c.countDots(20);
        return;
    }
    for (int k = 0; k < 10; ++k) {
        int x = dot(13);
        people.canvas->pset(x, dot(78), {120, 200, 80});
        x = dot(13);
        people.canvas->pset(x, dot(78), {80, 190, 40});
    }
}

void drawWorkProgress(Game& g, int slot, int type) {
    const GameState& s = g.s;
    Canvas* tile = g.ui.kavrek[slot]->canvas.get();
    if (!tile) return;
    // Copies a 5 by 22 block of the sign onto the tile at x 97..101, y 21..42.
    if (const Canvas* sign = g.ui.get("Build_Maker").canvas.get())
        for (int y = 0; y <= 21; ++y)
            for (int x = 0; x <= 4; ++x) tile->pset(97 + x, 21 + y, sign->point(x, y));

    bool repair = s.slotState[slot] == SlotState::Reconstruct;
    // A repair is shortened by the whole maintenance index over 25: 10 repair days with index 60
    // gives 10 - 2.4 = 7.6.
    double d = repair ? s.typeRepairDays[type] - intPart(s.maintenanceIndex) / 25.0 : s.typeBuildDays[type];
    // A repair takes at least 3 days however well kept the facility is; the bar must fit the tile.
    d = std::max(d, repair ? 3.0 : 1.0);
    // With d days and slotDaysLeft = d the bar is 1 pixel long; at 0 days left it is 16. Example:
    // d 8 with 4 left gives 8.5, so pixels k 1..8 are green.
    double length = std::min(16.0, 16.0 - s.slotDaysLeft[slot] * 15.0 / d);
    int k = 1;
    // The loop leaves k one past the last green pixel, so the tip lands directly above the bar (y
    // 29 in the example).
    for (; k <= length; ++k) tile->pset(99, 38 - k, kBarGreen);
    tile->pset(99, 38 - k, repair ? kBarTipRepair : kBarTipBuild);
}

// A flooded tile keeps what it shows and only changes draw mode; a dry tile is wiped first, then
// drawn plainly.
void tintUnderWater(Control& tile, bool flooded) {
    if (!tile.canvas) return;
    if (flooded) {
        tile.canvas->setDrawMode(DrawMode::MergePenNot);
        return;
    }
    tile.canvas->clear();
    tile.canvas->setDrawMode(DrawMode::CopyPen);
}
