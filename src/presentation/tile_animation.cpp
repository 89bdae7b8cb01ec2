/*
 * Draws every room tile's picture and the moving detail over it: particle pools, dotted trails,
 * jagged arcs, water tanks and small bars, each chosen by the room type's effects. looks() caches
 * each type's pictures and animation source once per loaded data, and drawFastTile or
 * drawRandomTile, depending on that source, picks a frame and hands it to drawRoom. The pools live
 * in GameState as 1-based arrays; initParticlePools seeds them, the move functions step them and
 * the effects read them. All of this uses the looks' generator, so the numbers a call uses must
 * not depend on whether the canvas has pixels; skipDots and ink keep that count the same.
 */
#include "presentation/tile_animation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "presentation/build_list.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "window/game.h"

namespace {

// ---- what each room type shows ----

struct Pic {
    std::string holder;
    PicKind kind = PicKind::None;
};

struct TypeLook {
    // Decides which of drawFastTile and drawRandomTile draws the type, and how it picks the frame.
    RoomAnimation source = RoomAnimation::None;
    std::array<Pic, 4> frames;  // active, frames 1..4
    Pic asleep;                 // "SLEEP" and "IDLE"
    Pic destroyed;
    RoomEffects effects = RoomEffects::None;
};

// The table is indexed by type 0..kLastType.
constexpr int kTypes = kLastType + 1;

// pic() casts a shade straight into a kind; if the two enums' values ever differ, the build fails
// instead of a tile showing the wrong variant.
static_assert(static_cast<int>(PictureShade::Normal) == static_cast<int>(PicKind::Normal) &&
              static_cast<int>(PictureShade::Disabled) == static_cast<int>(PicKind::Disabled) &&
              static_cast<int>(PictureShade::Pressed) == static_cast<int>(PicKind::Pressed));
Pic pic(const RoomPicture& p) { return {p.holder, static_cast<PicKind>(p.shade)}; }

// Each room's looks as its record gives them, worked out once per loaded data, so the steps never
// build a text per tile.
const std::array<TypeLook, kTypes>& looks() {
    // Rebuilt whenever the loaded data's generation differs from the one it was built for; callers
    // always get the same object, so a reload changes what they see through a kept reference.
    static std::array<TypeLook, kTypes> table{};
    static int madeFor = -1;
    if (madeFor != gameDataGeneration()) {
        for (int t = 0; t < kTypes; ++t) {
            const RoomRecord& r = gameData().rooms[t];
            TypeLook& L = table[t];
            L.source = r.look.animation;
            const auto frames = r.framePictures();
            // Frame k of the record fills slot k, so frame numbers 1..4 read index frame - 1.
            for (int k = 0; k < 4; ++k) L.frames[k] = pic(frames[k]);
            L.asleep = pic(r.asleepPicture());
            L.destroyed = pic(r.ruinPicture());
            L.effects = r.look.effects;
        }
        madeFor = gameDataGeneration();
    }
    return table;
}

// Indexed by a burning tile's frame minus 1; the first three frames are one holder in three kinds.
const Pic kBurn[4] = {{"PicStore_Burn", PicKind::Normal},
                      {"PicStore_Burn", PicKind::Disabled},
                      {"PicStore_Burn", PicKind::Pressed},
                      {"PicStore_Burn2", PicKind::Pressed}};
const Pic kBurned{"PicStore_Burn2", PicKind::Disabled};

// ---- small drawing helpers ----

int px(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Rounds half up first, so 255.4 stays 255 and -0.6 becomes 0.
int component(double v) { return std::clamp(px(v), 0, 255); }
Rgb rgb(double r, double g, double b) { return {component(r), component(g), component(b)}; }
Rgb grey(double v) { return rgb(v, v, v); }

// Coordinates are rounded half up: 2.5 lands on 3 and -0.5 on 0.
void dot(Canvas& c, double x, double y, Rgb colour) { c.pset(px(x), px(y), colour); }

// A colour worked out only when it is drawn: without pixels the dots still count, their colours not.
template <class F>
Rgb ink(const Canvas& c, F colour) {
    // The colour lambda runs only with pixels, so it must not draw random numbers; colours that
    // need them take them outside, before the call.
    return c.pixels() ? colour() : Rgb{};
}

bool asleepOrIdle(SlotState st) { return st == SlotState::Sleep || st == SlotState::Idle; }
// Slots the tile drawing leaves to others: empty and lit slots (slot numbers), sites (progress bar).
bool notARoom(SlotState st) {
    return st == SlotState::Empty || st == SlotState::Awake || st == SlotState::Construct ||
           st == SlotState::Reconstruct;
}
// Only slots from kFirstFloodSlot up are under water, and only while level 7 is flooded.
bool underWater(const GameState& s, int slot) { return s.level7Flooded && slot >= kFirstFloodSlot; }

int roomType(const GameState& s, int slot) {
    int t = s.slotType[slot];
    // An invalid type falls back to type 0's looks and description.
    return validType(t) ? t : 0;
}

// Showing a picture wipes what was drawn. When the tile already shows it, wiping the drawing is
// the same and cheaper than handing the picture over again.
void show(Game& g, Control& tile, const Pic& p) {
    // A tile without a canvas always gets the picture handed over.
    if (tile.canvas && tile.pictureHolder == p.holder && tile.pictureKind == p.kind) {
        tile.canvas->clear();
        return;
    }
    g.ui.setPicture(tile, p.holder, p.kind);
}

// A frame 1..4 that differs from the slot's last one. The looks' own generator is never reseeded.
int randomFrame(Game& g, int slot) {
    // Draws again until the frame differs from the slot's last one, using one more number each
    // time; a last frame outside 1..4, such as 0, accepts the first draw. The clamp keeps a draw
    // of 4 or more at 4.
    int& last = g.s.slotLastFrame[slot];
    int f;
    do {
        f = std::clamp(static_cast<int>(intPart(4 * g.visualRandom())) + 1, 1, 4);
    } while (f == last);
    last = f;
    return f;
}

// The workshop and the AI air filter count their frames in the tile's tag.
int nextTagFrame(Control& tile) {
    // A tag that is not one digit 1..4 counts as 0, so the next frame is 1; "4" wraps to "1" and
    // "2" becomes "3".
    int f = tile.tag.size() == 1 && tile.tag[0] >= '1' && tile.tag[0] <= '4' ? tile.tag[0] - '0' : 0;
    f = f >= 4 ? 1 : f + 1;
    tile.tag.assign(1, static_cast<char>('0' + f));
    return f;
}

// ---- particle pools ----

void resetSpark(Game& g, int k) {
    GameState& s = g.s;
    // Sparks restart at y 26 and x intPart(13 r + 23), with a sideways speed of 0.5 - r and an
    // upward push of 1 - 3 r.
    s.sparkVx[k] = 0.5 - g.visualRandom();
    s.sparkVy[k] = 1 - 3 * g.visualRandom();
    s.sparkY[k] = 26;
    s.sparkX[k] = intPart(13 * g.visualRandom() + 23);
}

void moveSparks(Game& g) {
    GameState& s = g.s;
    for (int k = 1; k <= kSparks; ++k) {
        s.sparkY[k] += s.sparkVy[k];
        s.sparkX[k] += s.sparkVx[k];
        // Gravity adds 0.12 a step, and a spark restarts once vy passes 3: one starting at vy 1
        // lasts 17 steps (1 + 17 * 0.12 = 3.04).
        s.sparkVy[k] += 0.12;
        if (s.sparkVy[k] > 3) resetSpark(g, k);
    }
}

void moveDrift(Game& g) {
    GameState& s = g.s;
    for (int k = 1; k <= kDrift; ++k) {
        s.driftY[k] += s.driftVy[k];
        s.driftX[k] += s.driftVx[k];
        // Drift turns back at fixed speeds at x 100 and x 5, and once below y 60 it starts again
        // near the top with new speeds.
        if (s.driftX[k] > 100) s.driftVx[k] = -0.1;
        if (s.driftX[k] < 5) s.driftVx[k] = 0.1;
        if (s.driftY[k] > 60) {
            s.driftY[k] = intPart(5 * g.visualRandom() + 5);
            s.driftX[k] = intPart(100 * g.visualRandom());
            s.driftVx[k] = 1 - 2 * g.visualRandom();
            s.driftVy[k] = 2 * g.visualRandom();
        }
    }
}

void moveSmoke(Game& g) {
    GameState& s = g.s;
    for (int k = 1; k <= kSmoke; ++k) {
        s.smokeY[k] += s.smokeVy[k];
        s.smokeX[k] += s.smokeVx[k];
        // Smoke turns back like drift, at x 105 and 5 with speed 0.6, and starts again near the
        // top once below y 60.
        if (s.smokeX[k] > 105) s.smokeVx[k] = -0.6;
        if (s.smokeX[k] < 5) s.smokeVx[k] = 0.6;
        if (s.smokeY[k] > 60) {
            s.smokeY[k] = intPart(5 * g.visualRandom() + 5);
            s.smokeX[k] = intPart(105 * g.visualRandom());
            s.smokeVx[k] = 1 - 2 * g.visualRandom();
            s.smokeVy[k] = 1.5 * g.visualRandom() + 0.3;
        }
    }
}

// Leaves fall on each garden tile; the drier the facility, the more of them.
void moveLeaves(Game& g, int n) {
    GameState& s = g.s;
    // Only the first n leaves move; leaves past n stay where they are until n grows again.
    for (int k = 1; k <= n; ++k) {
        // Falling 0.4 a step, a leaf starting at y 13 passes 60 after 118 steps.
        s.leafY[k] += 0.4;
        if (s.leafY[k] > 60) {
            s.leafY[k] = intPart(10 * g.visualRandom() + 13);
            s.leafX[k] = intPart(34 * g.visualRandom());
            s.leafVx[k] = intPart(2 * g.visualRandom()) / 10;
        }
        s.leafX[k] += s.leafVx[k];
    }
}

// Dust rises from each field tile.
void moveFieldDust(Game& g, int n) {
    GameState& s = g.s;
    for (int k = 1; k <= n; ++k) {
        s.fieldDustY[k] -= s.fieldDustVy[k];
        // x is held within 10..80 on every step, whatever the drift.
        s.fieldDustX[k] = std::clamp(s.fieldDustX[k] + s.fieldDustVx[k], 10.0, 80.0);
        if (s.fieldDustY[k] < 5) {
            s.fieldDustY[k] = 60;
            // One number sets both x and the rise speed, so dust further right rises faster: r 0.5
            // gives x 41 and vy 0.3.
            double r = g.visualRandom();
            s.fieldDustX[k] = intPart(80 * r + 1);
            s.fieldDustVy[k] = 0.2 * r + 0.2;
            s.fieldDustVx[k] = (10 - 20 * g.visualRandom()) / 100;
        }
    }
}

void restartTerraParticle(Game& g, int k) {
    GameState& s = g.s;
    // Every particle starts again from (60, 35), with a random age of 10 r and each speed 4 r - 2.
    s.terraX[k] = 60;
    s.terraY[k] = 35;
    s.terraAge[k] = 10 * g.visualRandom();
    s.terraVx[k] = 4 * g.visualRandom() - 2;
    s.terraVy[k] = 4 * g.visualRandom() - 2;
}

// ---- effects ----

// Dots of a pool at (x + 5, y) over a ruin or a silent room.
enum class Pool : std::uint8_t { Smoke, Dust, Drift };
// count must not exceed the pool's size; dots are shifted 5 pixels right.
void poolDots(const GameState& s, Canvas& c, Pool pool, int count, Rgb colour) {
    for (int k = 1; k <= count; ++k) {
        switch (pool) {
            case Pool::Smoke:
                dot(c, s.smokeX[k] + 5, s.smokeY[k], colour);
                break;
            case Pool::Dust:
                dot(c, s.dustX[k] + 5, s.dustY[k], colour);
                break;
            case Pool::Drift:
                dot(c, s.driftX[k] + 5, s.driftY[k], colour);
                break;
        }
    }
}

// Smoke rooms show 5 smoke dots, dusty rooms 10 dust or drift dots, each in a colour of its own;
// any other ruin shows none.
void ruinSmoke(const GameState& s, Canvas& c, RoomEffects effects) {
    switch (effects) {
        case RoomEffects::PowerPlant:
        case RoomEffects::Mine:
            poolDots(s, c, Pool::Smoke, 5, {100, 100, 100});
            break;
        case RoomEffects::WaterWorks:
            poolDots(s, c, Pool::Smoke, 5, {80, 80, 80});
            break;
        case RoomEffects::Workshop:
            poolDots(s, c, Pool::Smoke, 5, {90, 90, 90});
            break;
        case RoomEffects::Barracks:
            poolDots(s, c, Pool::Smoke, 5, {110, 180, 110});
            break;
        case RoomEffects::RatCatcher:
            poolDots(s, c, Pool::Smoke, 5, {120, 80, 80});
            break;
        case RoomEffects::AirFilter:
            poolDots(s, c, Pool::Dust, 10, {150, 150, 150});
            break;
        case RoomEffects::TentCamp:
            poolDots(s, c, Pool::Dust, 10, {150, 100, 100});
            break;
        case RoomEffects::Garden:
            poolDots(s, c, Pool::Dust, 10, {80, 80, 60});
            break;
        case RoomEffects::Field:
            poolDots(s, c, Pool::Dust, 10, {160, 120, 80});
            break;
        case RoomEffects::Laboratory:
            poolDots(s, c, Pool::Drift, 10, {140, 120, 120});
            break;
        default:
            break;
    }
}

// A row of dots: the spread grows before each dot and scatters one coordinate, the other moves
// on by a fixed amount per dot.
struct Trail {
    // The number of dots, and of random numbers used.
    int n;
    // The step is added before each dot, so even the first dot spreads by s0 + step.
    double s0, step;
    bool scatterX;  // x = base + s(r - 0.5), y = a0 + a1 k; else the other way round
    double base, a0, a1;
    Rgb c0;  // colour c0 + k c1
    Rgb c1;
    bool countDown = false;  // k from n down to 1
};

// Zeltlager, Bergwerk, Werkstatt, Wasserwerk II, Luftfilter (2), Luftfilter II (2), Baracken,
// Rattenfänger (2), Badehaus.
const Trail kTentTrail{15, 0, 0.8, true, 54, 65, -1.8, {220, 200, 120}, {3, 3, 1}};
// Mine: x = 46 + 0.8 k (r - 0.5), y = 50 + k, so dots run down from y 51 to 65 and grow lighter
// from grey 34 to 90.
const Trail kMineTrail{15, 0, 0.8, true, 46, 50, 1, {30, 30, 30}, {4, 4, 4}};
const Trail kWorkshopTrail{19, 0, 0.2, true, 90, 37, -1, {120, 120, 120}, {-2, -2, -2}};
const Trail kWater2Trail{15, 0, 0.8, true, 85, 34, 1, {200, 200, 200}, {-4, -4, -4}};
const Trail kAirTrails[2] = {{13, 0, 1, true, 70, 17, -1, {160, 160, 160}, {3, 3, 3}},
                             {23, 0, 0.3, true, 70, 17, -0.5, {190, 190, 190}, {0, 0, 0}}};
// Both scatter in y and march in x from 16 to 40; the second counts down, so its colours run
// opposite to its drawing order.
const Trail kAir2Trails[2] = {{25, 0, 0.3, false, 15, 77, 1, {200, 200, 200}, {-4, -4, -4}},
                              {25, 0, 0.3, false, 15, 15, 1, {100, 100, 100}, {4, 4, 4}, true}};
// With step 0 the spread stays 10 for all four dots, which rise from y 22 to 19.
const Trail kBarracksTrail{4, 10, 0, true, 60, 23, -1, {120, 120, 120}, {0, 0, 0}};
const Trail kRatTrails[2] = {{19, 0, 0.4, true, 80, 40, -1, {230, 230, 230}, {-6, -6, -6}},
                             {3, 5, 0, true, 90 - 5.0 / 3 + 2.5, 65, -1.5, {220, 220, 50}, {-6, -6, -4}}};
// Spread grows from 42 to 70 while the dots sink from y 55.8 to 67.
const Trail kBathTrail{15, 40, 2, true, 64, 55, 0.8, {160, 160, 220}, {0, 0, 0}};

// Whether every dot of the trail lands on the canvas whatever the random numbers.
bool trailInside(const Canvas& c, const Trail& t) {
    // The widest spread is |s0| + |step| n, and the scatter lies within base plus or minus half of
    // it. Mine: spread 12, x 40..52, y 51..65, so it fits a canvas over 52 wide and 65 high.
    const double spread = std::fabs(t.s0) + std::fabs(t.step) * t.n;
    const int scatterLo = px(t.base - spread / 2), scatterHi = px(t.base + spread / 2);
    const int alongLo = px(std::min(t.a0 + t.a1, t.a0 + t.a1 * t.n)),
              alongHi = px(std::max(t.a0 + t.a1, t.a0 + t.a1 * t.n));
    // When the scatter is in y, width and height swap roles.
    const int w = t.scatterX ? c.width() : c.height(), h = t.scatterX ? c.height() : c.width();
    return scatterLo >= 0 && scatterHi < w && alongLo >= 0 && alongHi < h;
}

// Without pixels the dots of a trail that cannot miss the canvas are only counted; the looks'
// numbers are still used up, so what they choose later stays the same.
bool skipDots(Game& g, Canvas& c, int dots, int numbers, bool inside) {
    // Counting stands in for drawing only without pixels and only when every dot is sure to land;
    // otherwise the dots go through the real drawing.
    if (c.pixels() || !inside) return false;
    // As many numbers as the loop below would use, so every later choice of the generator stays
    // the same.
    g.io.visualRandom->skip(static_cast<std::uint64_t>(numbers));
    c.countDots(static_cast<std::uint64_t>(dots));
    return true;
}

void drawTrail(Game& g, Canvas& c, const Trail& t) {
    if (skipDots(g, c, t.n, t.n, trailInside(c, t))) return;
    double s = t.s0;
    for (int i = 1; i <= t.n; ++i) {
        // k picks the position and colour; the spread still grows in drawing order.
        int k = t.countDown ? t.n + 1 - i : i;
        s += t.step;
        double scatter = t.base + s * (g.visualRandom() - 0.5);
        double along = t.a0 + t.a1 * k;
        const Rgb colour = ink(c, [&] { return rgb(t.c0.r + t.c1.r * k, t.c0.g + t.c1.g * k, t.c0.b + t.c1.b * k); });
        if (t.scatterX)
            dot(c, scatter, along, colour);
        else
            dot(c, along, scatter, colour);
    }
}

// n from a surplus: base - surplus / per, limited to 1..max, as a count.
int countFrom(double base, double surplus, double per, int max) {
    // The surplus term is clamped before rounding so roundToInt gets a bounded value. Base 15, per
    // 50: surplus 100 gives 13, surplus -200 gives 19 and is held at 15, surplus 1000 gives -5 and
    // is held at 1.
    return std::clamp(roundToInt(std::clamp(base - surplus / per, -1e6, 1e6)), 1, max);
}

// A jagged line of eight segments between two points: each inner point steps right and jumps up or
// down at random, and is pulled back when it leaves its band.
struct ArcRule {
    // The x distance between successive inner points; the end point x8 is given instead.
    double xStep;
    double high, highFix;  // a point above `high` ...
    bool highLowers;       // ... drops by highFix (true) or becomes highFix (false)
    double low, lowFix;    // a point below `low` ...
    bool lowRaises;        // ... rises by lowFix (true) or becomes lowFix (false)
    int addR, addG, addB;  // colour (y + addR, y + addG, addB)
};

// Whether every point of the arc lands on the canvas whatever the random numbers: the band's rules
// followed for the whole range a point can take, step by step.
bool arcInside(const Canvas& c, double x0, double y0, double x8, double y8, const ArcRule& a) {
    struct Range {
        double lo, hi;
    };
    // Values above `limit` (below, when !above) are moved by `fix` or set to it; the rest stay.
    auto band = [](Range r, bool above, double limit, bool shift, double fix) {
        const bool anyMoved = above ? r.hi > limit : r.lo < limit;
        if (!anyMoved) return r;
        Range moved =
            above ? Range{std::max(r.lo, limit) - fix, r.hi - fix} : Range{r.lo + fix, std::min(r.hi, limit) + fix};
        // Setting instead of shifting sends every moved value to fix itself.
        if (!shift) moved = {fix, fix};
        const bool anyKept = above ? r.lo <= limit : r.hi >= limit;
        if (!anyKept) return moved;
        const Range kept = above ? Range{r.lo, limit} : Range{limit, r.hi};
        // The hull can be wider than the true set, so the check errs only toward drawing for real.
        return Range{std::min(kept.lo, moved.lo), std::max(kept.hi, moved.hi)};
    };
    // all starts with both end points, which never move.
    Range y{y0, y0}, all{std::min(y0, y8), std::max(y0, y8)};
    for (int k = 1; k <= 7; ++k) {
        y = {y.lo - 6, y.hi + 6};  // 6 - 12 r lies within -6 and 6
        y = band(y, true, a.high, a.highLowers, a.highFix);
        y = band(y, false, a.low, a.lowRaises, a.lowFix);
        all = {std::min(all.lo, y.lo), std::max(all.hi, y.hi)};
    }
    // Inner x values run monotonically from x0 to x0 + 7 xStep, so the end values and x8 bound
    // every point.
    const double xLast = x0 + 7 * a.xStep;
    const int left = px(std::min({x0, xLast, x8})), right = px(std::max({x0, xLast, x8}));
    return left >= 0 && right < c.width() && px(all.lo) >= 0 && px(all.hi) < c.height();
}

void drawArc(Game& g, Canvas& c, double x0, double y0, double x8, double y8, const ArcRule& a) {
    if (skipDots(g, c, 8, 7, arcInside(c, x0, y0, x8, y8, a))) return;  // eight segments, each on the canvas
    std::array<double, 9> x{}, y{};
    x[0] = x0;
    y[0] = y0;
    x[8] = x8;
    y[8] = y8;
    for (int k = 1; k <= 7; ++k) {
        x[k] = x[k - 1] + a.xStep;
        // A point jumps up to 6 either way, then the high rule and the low rule run in that order,
        // so a point lowered past `low` can be raised again in the same step.
        y[k] = y[k - 1] + 6 - 12 * g.visualRandom();
        if (y[k] > a.high) y[k] = a.highLowers ? y[k] - a.highFix : a.highFix;
        if (y[k] < a.low) y[k] = a.lowRaises ? y[k] + a.lowFix : a.lowFix;
    }
    // Each segment takes its colour from its starting point: y 12 with addR 180 gives red 192.
    for (int k = 0; k < 8; ++k)
        c.line(px(x[k]), px(y[k]), px(x[k + 1]), px(y[k + 1]),
               ink(c, [&] { return rgb(y[k] + a.addR, y[k] + a.addG, a.addB); }));
}

void powerPlant(Game& g, Canvas& c) {
    // No surplus gives 15 sparks; a surplus of 500 gives 5.
    int n = countFrom(15, g.s.energySurplus, 50, 15);
    // Sparks fall within x 50..80, y 12..14.
    if (!skipDots(g, c, n, 2 * n, c.width() > 80 && c.height() > 14))
        for (int k = 0; k < n; ++k) {
            double x = 30 * g.visualRandom() + 50;
            dot(c, x, 2 * g.visualRandom() + 12, {190, 190, 220});
        }
    // Inner points above y 20 are set to 20 and points above y 5 pass through, while one below 5
    // is set to 7.
    drawArc(g, c, 58, 12, 80, 12, {2, 20, 20, false, 5, 7, false, 180, 200, 255});
}

void powerPlant2(Game& g, Canvas& c) {
    int n = countFrom(40, g.s.energySurplus, 20, 40);
    // Sparks fall within x 10..110, y 12..22.
    if (!skipDots(g, c, n, 4 * n, c.width() > 110 && c.height() > 22))
        for (int k = 0; k < n; ++k) {
            double x = 100 * g.visualRandom() + 10;
            double y = 10 * g.visualRandom() + 12;
            // Both colour numbers are drawn outside ink, so each spark uses four numbers with or
            // without pixels, as the skip of 4 n assumes.
            double r = 190 + 10 * g.visualRandom();
            double gr = 190 + 10 * g.visualRandom();
            dot(c, x, y, ink(c, [&] { return rgb(r, gr, 190); }));
        }
    const ArcRule arc{5, 20, 10, true, 5, 7, false, 160, 190, 250};
    static constexpr double starts[3] = {12, 24, 39};
    static constexpr double ends[3] = {107, 80, 94};
    // The clamp keeps a draw of 3 from indexing past the table.
    int from = std::clamp(static_cast<int>(intPart(3 * g.visualRandom())), 0, 2);
    // Two arcs meet near the middle: one from a random start, one to a random end. The numbers go
    // in order: start, seven for the first arc, end, seven for the second.
    drawArc(g, c, starts[from], 12, 58, 20, arc);
    int to = std::clamp(static_cast<int>(intPart(3 * g.visualRandom())), 0, 2);
    drawArc(g, c, 60, 20, ends[to], 12, arc);
}

void ectoShield(Game& g, Canvas& c) {
    // Dots fall within x 30..80, y 30..50.
    if (!skipDots(g, c, 20, 40, c.width() > 80 && c.height() > 50))
        for (int k = 0; k < 20; ++k) {
            double x = 30 + 50 * g.visualRandom();
            double b = 20 * g.visualRandom();
            // Deeper dots are brighter: b 20 at y 50 gives grey 210.
            dot(c, x, 30 + b, ink(c, [&] { return grey(190 + b); }));
        }
    drawArc(g, c, 28, 51, 51, 42, {3, 50, 10, true, 30, 20, true, 150, 180, 250});
    drawArc(g, c, 67, 42, 91, 55, {2.3, 50, 10, true, 30, 20, true, 150, 180, 250});
}

// The two tanks of the waterworks fill with the water shown.
void waterTanks(const GameState& s, Canvas& c) {
    const Rgb blue{0, 0, 172};
    // Three shapes by the whole level: above 6, boxes rise from y 63 to 64 - w (w 10 reaches y
    // 54); at 6, a line at y 56 over the bottom boxes; below 6, an upper box from 62 - w down to
    // 56 plus the bottom boxes.
    const int w = static_cast<int>(intPart(s.waterLevelShown));
    c.setDrawMode(DrawMode::MergePenNot);
    if (w > 6) {
        c.box(34, 64 - w, 52, 63, blue, true);
        c.box(58, 64 - w, 72, 63, blue, true);
    } else if (w == 6) {
        c.line(34, 56, 52, 56, blue);
        c.line(58, 56, 76, 56, blue);
        c.box(34, 59, 52, 63, blue, true);
        c.box(58, 59, 76, 63, blue, true);
    } else {
        c.box(34, 62 - w, 52, 56, blue, true);
        c.box(58, 62 - w, 76, 56, blue, true);
        c.box(34, 59, 52, 63, blue, true);
        c.box(58, 59, 76, 63, blue, true);
    }
    // Put back so later drawing on the tile is plain.
    c.setDrawMode(DrawMode::CopyPen);
}

void water2Tanks(const GameState& s, Canvas& c) {
    const Rgb blue{0, 0, 172};
    // Level 10 puts the top at y 34 and level 0 at y 49.
    const int top = px(49 - 1.5 * intPart(s.waterLevelShown));
    c.setDrawMode(DrawMode::MergePenNot);
    c.box(27, top, 46, 50, blue, true);
    c.box(49, top, 91, 50, blue, true);
    c.setDrawMode(DrawMode::CopyPen);
}

void guardLights(const GameState& s, Canvas& c) {
    const Rgb green{150, 250, 0}, yellow{250, 250, 0};
    auto light = [&c](int x, Rgb colour) { c.line(x, 51, x, 53, colour); };
    // More than 0, 10 and 20 prisoners each light a further group of lights.
    if (s.prisoners > 0) {
        light(66, green);
        light(68, yellow);
        light(70, yellow);
    }
    if (s.prisoners > 10)
        for (int x : {77, 79, 81}) light(x, yellow);
    if (s.prisoners > 20)
        for (int x : {99, 101, 103}) light(x, yellow);
}

void mediBar(const GameState& s, Canvas& c) {
    // At most 30 pixels; with no sick residents only the light tip at y 33 shows.
    int h = static_cast<int>(std::clamp(intPart(s.sickResidents), 0.0, 30.0));
    c.line(84, 33, 84, 33 - h, {255, 5, 5});
    c.pset(84, 33 - h, {255, 140, 140});
}

void labColumn(Game& g, Canvas& c, bool working) {
    const GameState& s = g.s;
    // The column is drawn from y 63 up, rounded to 0..64 pixels.
    int top = roundToInt(std::clamp(s.labBarShown, 0.0, 64.0));
    const Rgb colour = working ? Rgb{22, 250, 22} : Rgb{12, 150, 12};
    for (int k = 1; k <= top; ++k) c.pset(85, 64 - k, colour);
    const Control* research = g.ui.find("Research");
    // The marker is drawn only while a Research control exists and its tag is WORKING.
    if (!research || research->tag != "WORKING") return;
    // Level 10.6: the column covers y 63..53 and the marker y 53 and 54, its blue part 200 - 11.
    int m = s.labBarShown < 1 ? 1 : static_cast<int>(intPart(std::min(s.labBarShown, 64.0))) + 1;
    if (working) {
        c.pset(85, 64 - m, rgb(200, 250, 200 - m));
        c.pset(85, 65 - m, rgb(100, 250, 100 - m));
    } else {
        c.pset(85, 64 - m, rgb(100, 150, 100 - m));
        c.pset(85, 65 - m, rgb(50, 150, 80 - m));
    }
}

// Drops show only where the picture is light: on the glass.
void greenhouseDrops(const GameState& s, Canvas& c) {
    for (int k = 1; k <= kDrops; ++k) {
        int x = px(s.dropX[k] + 20), y = px(s.dropY[k] + 30);
        Rgb p = c.point(x, y);
        // The packed value is dominated by blue: blue 123 or more always passes and blue 121 or
        // less never does.
        if (65536L * p.b + 256L * p.g + p.r > 8000000L) c.pset(x, y, {180, 200, 250});
    }
}

// Expects a tile with a canvas; drawRoom checks before calling.
void activeEffects(Game& g, Control& tile, RoomEffects effects) {
    GameState& s = g.s;
    Canvas& c = *tile.canvas;
    switch (effects) {
        case RoomEffects::PowerPlant:
            powerPlant(g, c);
            break;
        case RoomEffects::WaterWorks:
            waterTanks(s, c);
            break;
        case RoomEffects::Field: {
            // 20 minus a twentieth of the water surplus: surplus 200 gives 10 motes, held within
            // 1..kFieldDust.
            int n = countFrom(20, s.waterSurplus, 20, kFieldDust);
            moveFieldDust(g, n);
            for (int k = 1; k <= n; ++k) {
                double y = s.fieldDustY[k];
                dot(c, s.fieldDustX[k] + 20, y,
                    ink(c, [&] { return rgb(270 - 1.4 * y, 200 - 1.4 * y, 200 - 1.4 * y); }));
            }
            break;
        }
        case RoomEffects::Garden: {
            int n = countFrom(20, s.waterSurplus, 20, kLeaves);
            // The pool moves as it is drawn, so each garden tile drawn in a round moves the leaves
            // once more.
            moveLeaves(g, n);
            for (int k = 1; k <= n; ++k)
                dot(c, s.leafX[k] + 40, s.leafY[k], ink(c, [k] { return rgb(80 + 3 * k, 90 + 3 * k, 30 + k); }));
            break;
        }
        case RoomEffects::TentCamp:
            drawTrail(g, c, kTentTrail);
            break;
        case RoomEffects::Mine:
            drawTrail(g, c, kMineTrail);
            break;
        case RoomEffects::AirFilter:
            drawTrail(g, c, kAirTrails[0]);
            drawTrail(g, c, kAirTrails[1]);
            break;
        case RoomEffects::Workshop:
            drawTrail(g, c, kWorkshopTrail);
            // Sparks are moved by moveFastParticles and drawn without the 5-pixel shift the pool
            // dots get.
            for (int k = 1; k <= kSparks; ++k) {
                double y = s.sparkY[k];
                dot(c, s.sparkX[k], y, ink(c, [y] { return rgb(255 - y, 255 - 3 * y, 150 - y); }));
            }
            break;
        case RoomEffects::Bathhouse:
            drawTrail(g, c, kBathTrail);
            break;
        case RoomEffects::Laboratory:
            labColumn(g, c, true);
            break;
        case RoomEffects::PowerPlant2:
            powerPlant2(g, c);
            break;
        case RoomEffects::WaterWorks2:
            drawTrail(g, c, kWater2Trail);
            water2Tanks(s, c);
            break;
        case RoomEffects::AirFilter2:
            drawTrail(g, c, kAir2Trails[0]);
            drawTrail(g, c, kAir2Trails[1]);
            break;
        case RoomEffects::Guardhouse:
            guardLights(s, c);
            break;
        case RoomEffects::MedicalStation:
            mediBar(s, c);
            break;
        case RoomEffects::RatCatcher:
            drawTrail(g, c, kRatTrails[0]);
            drawTrail(g, c, kRatTrails[1]);
            break;
        case RoomEffects::Greenhouse:
            greenhouseDrops(s, c);
            break;
        case RoomEffects::EctoShield:
            ectoShield(g, c);
            break;
        case RoomEffects::Barracks:
            drawTrail(g, c, kBarracksTrail);
            break;
        default:
            break;
    }
}

// What a sleeping or idle room still shows, with no motion and no random numbers.
void silentEffects(Game& g, Control& tile, RoomEffects effects) {
    Canvas& c = *tile.canvas;
    switch (effects) {
        case RoomEffects::Mine:
            poolDots(g.s, c, Pool::Dust, 10, {90, 90, 90});
            break;
        case RoomEffects::Field:
            poolDots(g.s, c, Pool::Dust, 10, {80, 80, 60});
            break;
        case RoomEffects::MedicalStation:
            mediBar(g.s, c);
            break;
        case RoomEffects::Laboratory:
            labColumn(g, c, false);
            break;
        default:
            break;
    }
}

// These rooms write their own tooltip right after they are drawn.
bool ownTooltip(int type) {
    return type == kLabor || type == kKrankenhaus || type == kMediStation || type == kKapelle || type == kLager ||
           type == kTerraformer;
}

// The picture by state and frame, the tooltip of an active room, and what is drawn over it.
void drawRoom(Game& g, int slot, int type, SlotState st, int frame) {
    // Destroyed rooms keep their last tooltip; only active rooms write it.
    const TypeLook& look = looks()[type];
    Control& tile = *g.ui.kavrek[slot];
    if (st == SlotState::Destroyed) {
        show(g, tile, look.destroyed);
        if (tile.canvas) ruinSmoke(g.s, *tile.canvas, look.effects);
        return;
    }
    if (asleepOrIdle(st)) {
        show(g, tile, look.asleep);
        if (tile.canvas) silentEffects(g, tile, look.effects);
        return;
    }
    // Frame counters outside 1..4 show frame 1 or 4.
    show(g, tile, look.frames[std::clamp(frame, 1, 4) - 1]);
    if (!ownTooltip(type)) {
        const std::string& text = g.s.typeDescription[type];
        // The tooltip is written only when its text changes.
        if (tile.tooltip != text) tile.tooltip = text;
    }
    if (tile.canvas) activeEffects(g, tile, look.effects);
}

}  // namespace

// The pools are seeded in a fixed order and use the generator in that order; reordering them
// changes every position that follows. Every pool is 1-based.
void initParticlePools(Game& g) {
    GameState& s = g.s;
    auto r = [&g] { return g.visualRandom(); };
    for (int k = 1; k <= kSparks; ++k) resetSpark(g, k);
    for (int k = 1; k <= kDrift; ++k) {
        s.driftX[k] = intPart(100 * r());
        s.driftY[k] = intPart(60 * r());
        s.driftVx[k] = 1 - 2 * r();
        s.driftVy[k] = 2 * r();
    }
    for (int k = 1; k <= kSmoke; ++k) {
        s.smokeX[k] = intPart(105 * r());
        s.smokeY[k] = intPart(60 * r());
        s.smokeVx[k] = 1 - 2 * r();
        s.smokeVy[k] = 1.5 * r() + 0.3;
    }
    for (int k = 1; k <= kDust; ++k) {
        s.dustX[k] = intPart(100 * r());
        s.dustY[k] = intPart(60 * r());
        s.dustVx[k] = 1 - 2 * r();
    }
    for (int k = 1; k <= kLeaves; ++k) {
        s.leafX[k] = intPart(34 * r());
        s.leafY[k] = intPart(47 * r() + 13);
        s.leafVx[k] = intPart(2 * r()) / 10;
    }
    for (int k = 1; k <= kFieldDust; ++k) {
        s.fieldDustX[k] = intPart(70 * r() + 10);
        s.fieldDustY[k] = intPart(55 * r() + 5);
        s.fieldDustVy[k] = 0.2 * r() + 0.2;
        s.fieldDustVx[k] = (10 - 20 * r()) / 100;
    }
    for (int k = 1; k <= kDrops; ++k) {
        s.dropX[k] = intPart(81 * r() + 1);
        s.dropY[k] = intPart(25 * r() + 1);
    }
    for (int k = 1; k <= kTerraParticles; ++k) restartTerraParticle(g, k);
}

// Dust and drops move on their own calls, moveDustPool and moveDrops.
void moveFastParticles(Game& g) {
    moveSparks(g);
    moveDrift(g);
    moveSmoke(g);
}

void drawFastTile(Game& g, int slot) {
    GameState& s = g.s;
    // Flooded slots are left to drawFloodWater.
    if (!validSlot(slot) || underWater(s, slot)) return;
    const int type = roomType(s, slot);
    const SlotState st = s.slotState[slot];
    if (notARoom(st) || st == SlotState::Burning || st == SlotState::Burned) return;
    int frame = 1;
    // Fast shares one counter among all tiles, SlotCounter reuses the slot's last random frame and
    // TileCounter moves the tile's tag on at each call.
    switch (looks()[type].source) {
        case RoomAnimation::Fast:
            frame = s.fastFrame;
            break;
        case RoomAnimation::SlotCounter:
            frame = s.slotLastFrame[slot];
            break;
        case RoomAnimation::TileCounter:
            frame = nextTagFrame(*g.ui.kavrek[slot]);
            break;
        case RoomAnimation::Single:
            break;
        default:
            return;  // random frames, the terraformer and the rooms that are not animated
    }
    drawRoom(g, slot, type, st, frame);
}

void drawTerraformerParticles(Game& g, int slot) {
    GameState& s = g.s;
    if (!validSlot(slot) || underWater(s, slot)) return;
    Canvas* c = g.ui.kavrek[slot]->canvas.get();
    // Glow 25 gives 20 particles at speed 1.25; a glow of 5 or less gives none.
    const int n = std::clamp(roundToInt(std::clamp(s.terraGlow - 5, -1.0, 1e6)), 0, kTerraParticles);
    const double speed = s.terraGlow / 20;
    for (int k = 1; k <= n; ++k) {
        s.terraX[k] += s.terraVx[k] * speed;
        s.terraY[k] += s.terraVy[k] * speed;
        // Leaving the area sets the age to 30; the +1 below makes it 31, so the particle starts
        // again in the same step.
        if (s.terraX[k] < 5 || s.terraX[k] > 110 || s.terraY[k] < 3 || s.terraY[k] > 64) s.terraAge[k] = 30;
        // Older particles grow lighter: glow 100 at age 5 gives b 80 and colour (170, 170, 123).
        double b = std::clamp(s.terraGlow - 4 * s.terraAge[k], 20.0, 250.0);
        // Particles move even without a canvas; only the dot is skipped.
        if (c) dot(*c, s.terraX[k], s.terraY[k], ink(*c, [b] { return rgb(250 - b, 250 - b, 150 - b / 3); }));
        s.terraAge[k] += 1;
        if (s.terraAge[k] > 30) restartTerraParticle(g, k);
    }
}

void moveDustPool(Game& g) {
    GameState& s = g.s;
    for (int k = 1; k <= kDust; ++k) {
        // Dust falls 1 a step and, once below y 60, starts again at the top within y 0..4.
        s.dustY[k] += 1;
        s.dustX[k] += s.dustVx[k];
        if (s.dustX[k] > 100) s.dustVx[k] = -1;
        if (s.dustX[k] < 5) s.dustVx[k] = 1;
        if (s.dustY[k] > 60) {
            s.dustY[k] = intPart(5 * g.visualRandom());
            s.dustX[k] = intPart(100 * g.visualRandom());
            s.dustVx[k] = 1 - 2 * g.visualRandom();
        }
    }
}

void moveDrops(Game& g) {
    GameState& s = g.s;
    for (int k = 1; k <= kDrops; ++k) {
        s.dropY[k] += 1;
        // Drops fall 1 a step through 25 rows and start again at y 1..5.
        if (s.dropY[k] > 25) {
            s.dropY[k] = intPart(5 * g.visualRandom() + 1);
            s.dropX[k] = intPart(81 * g.visualRandom() + 1);
        }
    }
}

void drawFloodWater(Game& g) {
    const GameState& s = g.s;
    const Rgb blue{0, 0, 172};
    std::array<Canvas*, 4> tiles{};
    for (int i = 0; i < 4; ++i) {
        // The four tiles from kFirstFloodSlot on; any without a canvas is skipped in every pass.
        tiles[i] = g.ui.kavrek[kFirstFloodSlot + i]->canvas.get();
        if (!tiles[i]) continue;
        tiles[i]->clear();
        tiles[i]->setDrawMode(DrawMode::MergePenNot);
    }
    // Line k stands at y = 68 - k; the lowest lines follow the rounded floor of the level.
    auto span = [](int k, int& x1, int& x2) {
        if (k >= 7)
            x1 = 9, x2 = 110;
        else if (k >= 5)
            x1 = 10, x2 = 109;
        else if (k == 4 || k == 1)
            x1 = 5, x2 = 114;
        else
            x1 = 4, x2 = 115;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (Canvas* c : tiles) {
            if (!c) continue;
            for (int k = 1; k <= 16 && s.floodLevel > k; ++k) {
                int x1, x2;
                span(k, x1, x2);
                c->line(x1, 68 - k, x2, 68 - k, blue);
            }
        }
    // The slot numbers are drawn while the tiles still use the water mode; plain drawing comes
    // back after.
    drawSlotNumbers(g);
    for (Canvas* c : tiles)
        if (c) c->setDrawMode(DrawMode::CopyPen);
}

void drawRandomTile(Game& g, int slot) {
    GameState& s = g.s;
    if (!validSlot(slot) || underWater(s, slot)) return;
    const SlotState st = s.slotState[slot];
    Control& tile = *g.ui.kavrek[slot];
    if (st == SlotState::Burned) {
        // Copy mode comes first so the ruin is not drawn through a mode left by earlier drawing.
        if (tile.canvas) tile.canvas->setDrawMode(DrawMode::CopyPen);
        show(g, tile, kBurned);
        if (tile.canvas) poolDots(s, *tile.canvas, Pool::Drift, kDrift, {100, 100, 100});
        return;
    }
    if (st == SlotState::Burning) {
        // Each burning frame differs from the last; each of the 15 sparks then uses four numbers.
        show(g, tile, kBurn[randomFrame(g, slot) - 1]);
        if (!tile.canvas) return;
        for (int k = 0; k < 15; ++k) {
            double x = 110 * g.visualRandom() + 5;
            double y = 60 * g.visualRandom() + 5;
            double gr = 221 - 200 * g.visualRandom();
            double b = 221 - 200 * g.visualRandom();
            dot(*tile.canvas, x, y, ink(*tile.canvas, [&] { return rgb(221, gr, b); }));
        }
        return;
    }
    const int type = roomType(s, slot);
    // Only types with random frames are drawn here; the rest are left to drawFastTile.
    if (looks()[type].source != RoomAnimation::Random || notARoom(st)) return;
    const bool active = st != SlotState::Destroyed && !asleepOrIdle(st);
    // Destroyed, sleeping and idle rooms show frame 1 and use no number for a frame.
    drawRoom(g, slot, type, st, active ? randomFrame(g, slot) : 1);
}
