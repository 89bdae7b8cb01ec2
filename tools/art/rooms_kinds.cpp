// One painter per room type. Each leaves free, and fits, the places where the game draws the
// room's effects (sparks, trails, tank water, bars, signal lights): see the comments.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "rooms.h"

namespace art {

namespace {

// Paints the artwork of every room type onto a 119 x 71 tile, one public painter per type, plus
// the graphite-and-violet panel and red eye that the AI rooms share. Each painter first calls
// roomShell with its wall colour, accent strip and lamp flag, then paints machines and people on
// top in order, so later calls cover earlier ones. Animation comes only from c.phase, mostly
// through terms that repeat every four or two frames; c.lit drops glows and dims colours for the
// switched-off room. Rock, window and crate layouts come from Rng seeded with c.seed, so they stay
// put between frames. Where the game draws effects, the painter leaves matching dark or coloured
// areas at the stated coordinates.
constexpr double kPi = 3.14159265358979;

// A rotor with four-fold symmetry turned by a quarter of its period per frame, so that the
// four frames cycle without a jump.
void rotor(QPainter& p, const QPointF& c, double r, int phase, const QColor& blade, int blades = 4) {
    // save/restore wraps the translate and rotations so the caller's transform comes back
    // unchanged; without it everything painted after the rotor would be shifted and turned.
    p.save();
    p.translate(c);
    // Each frame turns the rotor a quarter of 360/blades: with 4 blades that is 22.5 degrees, so
    // phases 0..3 reach 0, 22.5, 45 and 67.5, and the next step, 90, looks like frame 0 because
    // the blades repeat every 90 degrees. With 3 blades it is 30 degrees per frame over a 120
    // degree period.
    p.rotate(phase * 360.0 / blades / 4.0);
    p.setPen(QPen(shade(blade, 0.4), 0.7));
    p.setBrush(blade);
    for (int i = 0; i < blades; ++i) {
        // Each blade is a closed leaf of two cubic curves from the hub out to (r, 0) and back
        // along a flatter lower edge; the rotate at the end of the loop turns the next blade by
        // 360/blades.
        QPainterPath b(QPointF(0, 0));
        b.cubicTo(QPointF(r * 0.3, -r * 0.25), QPointF(r * 0.9, -r * 0.3), QPointF(r, 0));
        b.cubicTo(QPointF(r * 0.7, r * 0.15), QPointF(r * 0.3, r * 0.15), QPointF(0, 0));
        p.drawPath(b);
        p.rotate(360.0 / blades);
    }
    // The hub cap is drawn last so it covers the point where all blades meet.
    p.setBrush(shade(blade, 0.6));
    p.drawEllipse(QPointF(0, 0), r * 0.18, r * 0.18);
    p.restore();
}

void fanHousing(QPainter& p, const QPointF& c, double r, int phase, const RoomCtx& ctx, const QColor& tint) {
    // Layers back to front: a dark disc 2 px wider than the rotor, the tinted glow (only when
    // lit), the rotor, a steel rim and a crossed guard, so the rim and guard sit in front of the
    // blades.
    p.setPen(QPen(QColor(20, 22, 24), 1));
    p.setBrush(QColor(18, 22, 26));
    p.drawEllipse(c, r + 2, r + 2);
    if (ctx.lit) glow(p, c, r, tint, 60);
    // The blades are light steel with a quarter of the tint mixed in, so each fan carries the
    // colour of its room's supply.
    rotor(p, c, r, phase, mix(pal::steelLight, tint, 0.25));
    p.setPen(QPen(pal::steel, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r + 1.5, r + 1.5);
    p.setPen(QPen(withAlpha(pal::steelLight, 120), 0.6));
    // The guard bars span exactly the rotor's diameter, inside the rim at r + 1.5.
    p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
    p.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
}

// Sight glass of a tank: the game draws the water level over it in "merge pen not", which
// inverts what lies beneath; an amber backlight therefore shows the water as blue.
void sightGlass(QPainter& p, const QRectF& inner, const RoomCtx& c) {
    // Three nested fills leave a 2 px frame: dark steel 2 px out, steel 1 px out, then the glass
    // itself, so inner is exactly the area left for the game's water.
    p.fillRect(inner.adjusted(-2, -2, 2, 2), pal::steelDark);
    p.fillRect(inner.adjusted(-1, -1, 1, 1), pal::steel);
    // Unlit rooms get a darker amber rather than black, so the inverted water still shows.
    p.fillRect(inner, c.lit ? QColor(190, 150, 70) : QColor(120, 96, 50));
    p.fillRect(QRectF(inner.left() + 1, inner.top(), 1.5, inner.height()), QColor(230, 200, 120, 120));
    // Level ticks 3 px wide on the right edge, every 3 px upward from 3 px above the bottom; for
    // the 17-high glass at y 47 that gives ticks at y 61, 58, 55, 52 and 49.
    for (double y = inner.bottom() - 3; y > inner.top(); y -= 3)
        p.fillRect(QRectF(inner.right() - 3, y, 3, 0.8), QColor(90, 70, 30, 160));
}

void labelPlate(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, const RoomCtx& c) {
    // Dark fill, then a border inset by half a pixel so the 0.8 pen lands inside r.
    p.fillRect(r, QColor(22, 22, 24));
    p.setPen(QPen(shade(colour, 0.6), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The font size is the plate height less one, so a 7-high plate gets 6-pixel text and a 9-high
    // one 8; the text is half as bright when unlit.
    centredText(p, r, text, pixelFont(static_cast<int>(r.height()) - 1, true), c.lit ? colour : shade(colour, 0.5));
}

void blinkers(QPainter& p, const QPointF& at, int count, int phase, const RoomCtx& c, const QColor& on) {
    // Lamps sit 4 px apart; lamp i is dark when (i + phase) is a multiple of 3, so phase 0 darkens
    // lamps 0 and 3 and phase 1 darkens lamp 2. The pattern repeats every three phases, so frame 3
    // shows the same lamps as frame 0; unlit rooms show all lamps off.
    for (int i = 0; i < count; ++i) {
        const bool lit = c.lit && ((i + phase) % 3 != 0);
        lamp(p, at + QPointF(i * 4.0, 0), 1.0, on, lit);
    }
}

}  // namespace

// ---- the shared look of the AI machines: graphite casing, violet trim, cyan traces, red eye ----

void aiPanel(QPainter& p, const QRectF& r, const RoomCtx& c) {
    // Vertical gradient from 1.5 times the body colour at the top to 0.8 at the bottom.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, shade(pal::aiBody, 1.5));
    g.setColorAt(1, shade(pal::aiBody, 0.8));
    p.fillRect(r, g);
    p.setPen(QPen(c.lit ? pal::aiTrim : shade(pal::aiTrim, 0.4), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The trace generator is seeded from the rectangle's position, not from c.seed, so a panel at
    // the same place gets the same traces on every frame and in every room using that rectangle;
    // the four draws per trace must keep their order or the pattern changes.
    Rng rng(seedOf(QString::number(r.x() * 1000 + r.y())));
    p.setPen(QPen(c.lit ? withAlpha(pal::aiTrace, 190) : withAlpha(pal::aiTrace, 50), 0.8));
    // Trace count is 3 plus the width over 14, truncated: the 107-wide panel gets 10 traces, a
    // 34-wide one 5.
    for (int i = 0; i < 3 + static_cast<int>(r.width() / 14); ++i) {
        const double x = rng.range(r.left() + 3, r.right() - 3);
        const double y = rng.range(r.top() + 3, r.bottom() - 3);
        const double dx = rng.range(3, 9) * (rng.real() < 0.5 ? -1 : 1);
        QPolygonF t;
        t << QPointF(x, y) << QPointF(x + dx, y) << QPointF(x + dx + 2, y + 2);
        p.drawPolyline(t);
        p.drawPoint(QPointF(x + dx + 2, y + 2));
    }
}

void aiEye(QPainter& p, const QPointF& centre, double radius, const RoomCtx& c) {
    // A dark rim 1.5 px wider than the iris frames it.
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(QColor(40, 36, 50));
    p.drawEllipse(centre, radius + 1.5, radius + 1.5);
    // The radial fill runs from half white at the centre through the eye colour at 0.3 of the
    // radius to a dark edge; unlit, the eye colour itself is cut to 0.3 first.
    QRadialGradient g(centre, radius);
    const QColor eye = c.lit ? pal::aiEye : shade(pal::aiEye, 0.3);
    g.setColorAt(0, mix(eye, Qt::white, 0.5));
    g.setColorAt(0.3, eye);
    g.setColorAt(1, shade(eye, 0.3));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius, radius);
    // Only the lit eye casts a glow, three radii wide.
    if (c.lit) glow(p, centre, radius * 3, pal::aiEye, 90);
}

// ---- 1 Kraftwerk: generator hall; the game strikes an arc between the electrodes at
// (58,12) and (80,12) and sprays sparks around y 12..14.
void paintKraftwerk(QPainter& p, const RoomCtx& c) {
    // The stripe band y 57..62 lies just above the floor grating at kFloorY 63.
    roomShell(p, c, {QColor(84, 78, 66), pal::energy, true});
    hazardStripes(p, QRectF(0, 57, kTileW, 5), 3);
    // Generator drum with turning rotor.
    metalPlate(p, QRectF(6, 24, 44, 33), QColor(120, 104, 60));
    // The generator fan follows the phase directly, turning 22.5 degrees per frame.
    fanHousing(p, QPointF(28, 40), 13, c.phase, c, pal::energy);
    for (double x : {8.0, 48.0}) rivet(p, QPointF(x, 27)), rivet(p, QPointF(x, 54));
    // Transformer with cooling fins.
    metalPlate(p, QRectF(88, 22, 24, 35), QColor(74, 80, 86));
    p.setPen(QPen(QColor(30, 32, 36), 1));
    for (double y = 25; y < 55; y += 3) p.drawLine(QPointF(90, y), QPointF(110, y));
    labelPlate(p, QRectF(90, 14, 20, 7), QStringLiteral("KW"), pal::energy, c);
    // Electrode towers and the spark gap.
    for (double x : {58.0, 80.0}) {
        // Each tower is a pipe from the floor band up to y 16 with insulator bands every 6 px from
        // y 24; the ball at y 13.5 lies in the band y 12..14 where the game sprays its sparks.
        pipe(p, QPointF(x, 57), QPointF(x, 16), 4, QColor(130, 120, 100));
        for (double y = 24; y < 56; y += 6) p.fillRect(QRectF(x - 4, y, 8, 2), QColor(200, 190, 160));
        p.setBrush(QColor(220, 210, 190));
        p.setPen(QPen(QColor(40, 40, 40), 0.6));
        p.drawEllipse(QPointF(x, 13.5), 2.5, 2.5);
    }
    pipe(p, QPointF(50, 44), QPointF(58, 44), 2.5, pal::rust);
    pipe(p, QPointF(80, 40), QPointF(88, 40), 2.5, pal::rust);
    // The arc glow sits at x 69, halfway between the electrodes at 58 and 80; its alpha is 70 on
    // even phases and 95 on odd ones, so the gap flickers.
    if (c.lit) glow(p, QPointF(69, 13), 14, QColor(190, 190, 255), 70 + 25 * (c.phase % 2));
    blinkers(p, QPointF(92, 60), 4, c.phase, c, QColor(120, 255, 80));
}

// ---- 2 Wasserwerk: two tanks whose water the game draws into x 34..52 and 58..76,
// from y 54 to 63.
void paintWasserwerk(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(70, 78, 84), pal::water, true});
    // Pump wheel on the left.
    metalPlate(p, QRectF(4, 30, 26, 33), QColor(60, 80, 100));
    fanHousing(p, QPointF(17, 44), 9, c.phase, c, pal::water);
    // Tanks.
    for (double x : {33.0, 57.0}) {
        p.setBrush(QColor(90, 100, 110));
        p.setPen(QPen(QColor(30, 34, 40), 1));
        p.drawRoundedRect(QRectF(x - 2, 40, 24, 25), 4, 4);
        sightGlass(p, QRectF(x + 1, 47, 19, 17), c);
    }
    // Pipes joining them.
    pipe(p, QPointF(26, 36), QPointF(108, 36), 4, QColor(70, 110, 150));
    // The main pipe across y 36 feeds two short drops at x 43 and 67 that end on the tank tops at
    // y 40; the riser at x 100 runs to the floor.
    pipe(p, QPointF(43, 36), QPointF(43, 40), 3, QColor(70, 110, 150));
    pipe(p, QPointF(67, 36), QPointF(67, 40), 3, QColor(70, 110, 150));
    pipe(p, QPointF(100, 36), QPointF(100, 63), 4, QColor(70, 110, 150));
    // Valve wheel turning.
    p.save();
    p.translate(100, 48);
    // 22.5 degrees per frame; the wheel is a ring with a cross, which looks the same every 90
    // degrees, so the four frames loop without a jump.
    p.rotate(c.phase * 22.5);
    p.setPen(QPen(QColor(200, 60, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 5, 5);
    p.drawLine(QPointF(-5, 0), QPointF(5, 0));
    p.drawLine(QPointF(0, -5), QPointF(0, 5));
    p.restore();
    labelPlate(p, QRectF(45, 12, 30, 9), QStringLiteral("H2O"), pal::water, c);
    blinkers(p, QPointF(84, 24), 4, c.phase, c, QColor(80, 180, 255));
}

// ---- 3 Acker: a field under grow lights; the game lets dust rise over x 30..100.
void paintAcker(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(80, 74, 64), pal::food, false});
    // Grow-light bars.
    for (double x = 12; x < 110; x += 24) {
        p.fillRect(QRectF(x, 5, 18, 3), c.lit ? QColor(255, 200, 230) : QColor(70, 60, 66));
        if (c.lit) glow(p, QPointF(x + 9, 8), 18, QColor(255, 150, 200), 60);
    }
    // Soil in perspective furrows.
    QPolygonF soil;
    // The soil covers y 40..66 across the whole tile, under the irrigation pipe at y 37.
    soil << QPointF(0, 40) << QPointF(kTileW, 40) << QPointF(kTileW, 66) << QPointF(0, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 64, 40));
    p.drawPolygon(soil);
    for (int row = 0; row < 6; ++row) {
        // Six furrows 4.2 px apart from y 42; odd rows start their stalks 3 px later so they stand
        // between those of the row above, and lower rows get taller stalks, 7 px plus 0.8 per row.
        const double y = 42 + row * 4.2;
        p.fillRect(QRectF(0, y + 2, kTileW, 1.3), QColor(60, 40, 24));
        // Wheat stalks swaying by frame.
        for (double x = 3 + (row % 2) * 3; x < kTileW; x += 6) {
            // The phase term moves the sine a quarter period per frame, so the sway loops every
            // four frames; the x and row terms put neighbouring stalks out of step. Example: x 3,
            // row 0, phase 0 gives sin(0.21 * pi/2) * 1.2, about 0.39 px.
            const double sway = std::sin((c.phase + x * 0.07 + row) * kPi / 2) * 1.2;
            const double h = 7 + row * 0.8;
            p.setPen(QPen(QColor(150, 160, 60), 0.9));
            p.drawLine(QPointF(x, y + 2), QPointF(x + sway, y + 2 - h));
            // The ear is a thick round-capped stroke continuing the stalk and leaning a further
            // fifth of the sway.
            p.setPen(QPen(QColor(220, 190, 80), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + sway, y + 2 - h), QPointF(x + sway * 1.2, y - h));
        }
    }
    // Irrigation pipe.
    pipe(p, QPointF(0, 37), QPointF(kTileW, 37), 2.5, QColor(80, 110, 140));
}

// ---- 4 Garten: a tree; the game lets leaves fall from x 40..74, y 13 downward.
void paintGarten(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(70, 80, 70), pal::food, true});
    // Lawn.
    p.fillRect(QRectF(0, 54, kTileW, 9), QColor(60, 110, 50));
    // Grass blades every 2 px; fmod(x * 7, 3) lifts each blade by up to 3 px, e.g. x 1 gives 7 mod
    // 3 = 1, so that blade starts at y 53.
    for (double x = 1; x < kTileW; x += 2) p.fillRect(QRectF(x, 52 + std::fmod(x * 7, 3), 1, 3), QColor(80, 140, 60));
    // Trunk and canopy (swaying slightly).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 36));
    QPolygonF trunk;
    trunk << QPointF(54, 58) << QPointF(62, 58) << QPointF(60, 26) << QPointF(56, 26);
    p.drawPolygon(trunk);
    // sway is 0, 1, 0 and -1 px for phases 0..3 and shifts only the canopy, not the trunk.
    const double sway = std::sin(c.phase * kPi / 2) * 1.0;
    const QColor leaf = QColor(70, 140, 50);
    // Seven leaf clusters around (58, 20) on an ellipse 12 wide and 5 high, stepping 0.9 rad, each
    // brighter than the last (0.8 up to 1.16), so the brighter ones overlap the darker.
    for (int i = 0; i < 7; ++i) {
        const double a = i * 0.9;
        const QPointF ctr(58 + std::cos(a) * 12 + sway, 20 + std::sin(a) * 5);
        p.setBrush(shade(leaf, 0.8 + 0.06 * i));
        p.drawEllipse(ctr, 11, 8);
    }
    p.setBrush(QColor(110, 170, 70));
    p.drawEllipse(QPointF(54 + sway, 16), 8, 5);
    // Bench and flower beds.
    p.fillRect(QRectF(14, 52, 20, 2), QColor(130, 90, 50));
    p.fillRect(QRectF(16, 54, 2, 5), QColor(60, 40, 30));
    p.fillRect(QRectF(30, 54, 2, 5), QColor(60, 40, 30));
    for (double x = 80; x < 112; x += 5) {
        // Flowers alternate by x / 5: x 80 gives 16, yellow, x 85 gives 17, red; each bloom is
        // lifted by x mod 3.
        const QColor bloom = (static_cast<int>(x) / 5) % 2 ? QColor(230, 80, 90) : QColor(240, 210, 70);
        p.setBrush(bloom);
        p.drawEllipse(QPointF(x, 55 - (static_cast<int>(x) % 3)), 1.8, 1.8);
    }
    // Sun lamp.
    if (c.lit) glow(p, QPointF(100, 8), 18, QColor(255, 240, 180), 110);
    lamp(p, QPointF(100, 8), 3, QColor(255, 240, 180), c.lit);
}

// ---- 5 Zeltlager: tents around a campfire at x 54, whose smoke the game lets rise from y 63.
void paintZeltlager(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(74, 70, 66), pal::people, false});
    // The lambda sets the base of each tent on the floor line and adds a darker door whose tip
    // reaches 55 % of the tent's height.
    auto tent = [&](double x, double w, double h, const QColor& col) {
        QPolygonF t;
        t << QPointF(x, kFloorY) << QPointF(x + w / 2, kFloorY - h) << QPointF(x + w, kFloorY);
        p.setPen(QPen(shade(col, 0.5), 0.8));
        p.setBrush(col);
        p.drawPolygon(t);
        QPolygonF door;
        door << QPointF(x + w / 2 - 4, kFloorY) << QPointF(x + w / 2, kFloorY - h * 0.55)
             << QPointF(x + w / 2 + 4, kFloorY);
        p.setBrush(shade(col, 0.35));
        p.drawPolygon(door);
    };
    tent(2, 34, 28, QColor(110, 120, 70));
    tent(74, 40, 32, QColor(130, 100, 60));
    // The small tent (x 30..52) is drawn last so it stands in front of the left tent (x 2..36).
    tent(30, 22, 16, QColor(90, 100, 110));
    // Clothes line.
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.drawLine(QPointF(18, 20), QPointF(92, 18));
    for (double x : {30.0, 44.0, 66.0, 80.0}) p.fillRect(QRectF(x, 19, 5, 6), QColor(150, 140, 120));
    // Campfire with flickering flames.
    p.setBrush(QColor(60, 40, 30));
    p.setPen(Qt::NoPen);
    // The ember bed is drawn in every state; flames and glow only when lit.
    p.drawEllipse(QPointF(54, 66), 6, 2);
    if (c.lit) {
        glow(p, QPointF(54, 62), 18, QColor(255, 150, 40), 150);
        // Flame height for phases 0..3 is 6, 8, 7 and 8; the tip moves from x 53.1 at phase 0 to
        // 54.9 at phase 3, so the fire flickers without a steady beat.
        const double h = 6 + (c.phase % 2) * 2 + (c.phase == 2 ? 1 : 0);
        QPainterPath f(QPointF(50, 66));
        f.quadTo(QPointF(51 + c.phase * 0.5, 62), QPointF(54 + (c.phase - 1.5) * 0.6, 66 - h));
        f.quadTo(QPointF(57, 62), QPointF(58, 66));
        p.setBrush(QColor(255, 190, 60));
        p.drawPath(f);
    }
    person(p, QPointF(44, 66), 11, QColor(120, 100, 80), false);
    person(p, QPointF(64, 66), 10, QColor(90, 90, 120), true);
}

// ---- 6 Bergwerk: head frame over a shaft at x 46; the game lets dust fall into it from y 51.
void paintBergwerk(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(72, 64, 56), pal::ore, true});
    // Raw rock face with ore veins on the right.
    p.setPen(Qt::NoPen);
    // Seeded with c.seed only, so the 14 rocks in x 70..118, y 8..60 lie in the same place on
    // every frame.
    Rng rng(c.seed);
    for (int i = 0; i < 14; ++i) {
        p.setBrush(QColor(50 + rng.below(20), 44 + rng.below(16), 40));
        p.drawEllipse(QPointF(rng.range(70, 118), rng.range(8, 60)), rng.range(5, 10), rng.range(4, 8));
    }
    p.setPen(QPen(QColor(200, 130, 60), 1.4));
    p.drawLine(QPointF(76, 20), QPointF(96, 30));
    p.drawLine(QPointF(96, 30), QPointF(112, 26));
    p.drawLine(QPointF(84, 44), QPointF(104, 50));
    // Shaft opening.
    p.fillRect(QRectF(36, 50, 20, 21), QColor(8, 8, 8));
    p.fillRect(QRectF(34, 49, 24, 2), QColor(100, 80, 50));
    // Head frame with turning sheave.
    p.setPen(QPen(QColor(150, 90, 40), 2));
    p.drawLine(QPointF(34, 50), QPointF(44, 12));
    p.drawLine(QPointF(58, 50), QPointF(48, 12));
    p.drawLine(QPointF(38, 34), QPointF(54, 34));
    p.drawLine(QPointF(36, 42), QPointF(56, 42));
    p.save();
    p.translate(46, 12);
    p.rotate(c.phase * 22.5);
    p.setPen(QPen(QColor(190, 180, 160), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 6, 6);
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(0, 0), QPointF(6, 0));
        p.rotate(45);
    }
    p.restore();
    p.setPen(QPen(QColor(25, 25, 25), 0.7));
    // The hoist cable runs from just below the sheave into the shaft mouth at y 50.
    p.drawLine(QPointF(46, 18), QPointF(46, 50));
    // Ore cart on rails, moving a little per frame.
    p.fillRect(QRectF(0, 61, 34, 1.2), QColor(120, 120, 120));
    // The cart moves 1.5 px per frame, x 4, 5.5, 7, 8.5; at 18 wide its right end stays at 26.5 or
    // less, on the rail that runs to x 34.
    const double cx = 4 + c.phase * 1.5;
    p.fillRect(QRectF(cx, 52, 18, 8), QColor(90, 70, 50));
    p.setBrush(QColor(180, 110, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx + 9, 52), 8, 3);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(cx + 4, 61), 2, 2);
    p.drawEllipse(QPointF(cx + 14, 61), 2, 2);
    // Miner with helmet lamp.
    person(p, QPointF(74, kFloorY), 13, QColor(110, 90, 60), true, 0.9 + 0.3 * (c.phase % 2));
    // The helmet glow sits at (73, 50), beside the miner standing at x 74.
    if (c.lit) glow(p, QPointF(73, 50), 6, QColor(255, 240, 160), 170);
}

// ---- 7 Wohneinheit: apartment block built into the rock.
void paintWohneinheit(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(70, 68, 72), pal::people, false});
    Rng rng(c.seed);
    for (int block = 0; block < 2; ++block) {
        // Two blocks 51 wide at x 6 and 62 leave the gap x 57..62 where the stairs are drawn.
        const double x0 = 6 + block * 56, w = 51;
        metalPlate(p, QRectF(x0, 8, w, 55), block ? QColor(120, 104, 92) : QColor(104, 108, 118), false);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 5; ++col) {
                const QRectF win(x0 + 3 + col * 9.6, 12 + row * 12.5, 6, 7);
                // The && short-circuits, so unlit rooms draw no random numbers; lit, the 40
                // windows take their draws in the same order each frame, so the same windows
                // (about 70 %) stay lit through the animation.
                const bool on = c.lit && rng.real() < 0.7;
                p.fillRect(win, on ? QColor(255, 210, 120) : QColor(30, 34, 44));
                if (on) p.fillRect(QRectF(win.left(), win.top(), 6, 2), QColor(200, 120, 80));  // curtain
            }
            p.fillRect(QRectF(x0, 20 + row * 12.5, w, 1.2), QColor(50, 50, 54));  // balcony
        }
    }
    // Stairs between the blocks.
    p.setPen(QPen(QColor(170, 160, 140), 0.8));
    for (double y = 12; y < kFloorY; y += 4) p.drawLine(QPointF(57, y), QPointF(62, y + 2));
    person(p, QPointF(40, kFloorY), 9, QColor(140, 80, 80));
    person(p, QPointF(86, kFloorY), 10, QColor(80, 110, 140), true);
}

// ---- 8 Luftfilter: filter stack whose exhaust opens at (70,17); the game lets the cleaned
// air rise from there.
void paintLuftfilter(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(74, 82, 84), pal::air, false});
    // Exhaust stack up to y 17.
    metalPlate(p, QRectF(63, 17, 14, 24), QColor(110, 120, 124), false);
    p.fillRect(QRectF(61, 16, 18, 2), QColor(60, 66, 70));
    p.fillRect(QRectF(65, 17, 10, 1), QColor(10, 10, 10));
    // Filter cabinet with fan.
    metalPlate(p, QRectF(40, 40, 64, 23), QColor(100, 112, 116));
    fanHousing(p, QPointF(56, 51), 9, c.phase, c, pal::air);
    // Filter cartridges.
    for (int i = 0; i < 4; ++i) {
        const QRectF f(72 + i * 7.5, 43, 5.5, 17);
        p.fillRect(f, QColor(200, 200, 180));
        p.setPen(QPen(QColor(140, 140, 120), 0.6));
        for (double y = f.top() + 2; y < f.bottom(); y += 2) p.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));
    }
    // Intake grille on the left with dust.
    p.fillRect(QRectF(6, 20, 28, 40), QColor(40, 44, 46));
    p.setPen(QPen(QColor(90, 96, 100), 1));
    for (double y = 22; y < 58; y += 3) p.drawLine(QPointF(7, y), QPointF(33, y));
    pipe(p, QPointF(34, 50), QPointF(40, 50), 5, QColor(110, 120, 124));
    labelPlate(p, QRectF(84, 24, 26, 8), QStringLiteral("LUFT"), pal::air, c);
    blinkers(p, QPointF(86, 36), 4, c.phase, c, pal::air);
}

// ---- 9 Werkstatt: welding bench (sparks fall from about (23..36, 26)) and a forge chimney
// at x 90 whose smoke the game lets rise from y 37.
void paintWerkstatt(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(80, 74, 66), pal::ore, true});
    // Tool wall.
    p.fillRect(QRectF(4, 8, 46, 14), QColor(60, 70, 60));
    p.setPen(QPen(QColor(170, 170, 170), 1.2));
    // Seven tools 6 px apart whose lengths cycle through 7, 8 and 9 px.
    for (int i = 0; i < 7; ++i) p.drawLine(QPointF(8 + i * 6, 10), QPointF(8 + i * 6, 17 + (i % 3)));
    // Workbench with a piece being welded.
    p.fillRect(QRectF(10, 38, 40, 3), QColor(120, 90, 60));
    p.fillRect(QRectF(12, 41, 3, 22), QColor(60, 50, 40));
    p.fillRect(QRectF(45, 41, 3, 22), QColor(60, 50, 40));
    p.fillRect(QRectF(22, 32, 18, 6), QColor(110, 110, 120));
    // Welder robot arm above the bench.
    p.setPen(QPen(QColor(220, 140, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // dip is 0 on even phases and 2 on odd ones; it lowers the arm's tip and the weld glow 3 px
    // below it together, so the torch taps the workpiece.
    const double dip = (c.phase % 2) * 2.0;
    p.drawLine(QPointF(4, 26), QPointF(18, 14));
    p.drawLine(QPointF(18, 14), QPointF(29, 24 + dip));
    if (c.lit) {
        glow(p, QPointF(29, 27 + dip), 9, QColor(200, 220, 255), 230);
        lamp(p, QPointF(29, 27 + dip), 1.2, QColor(230, 240, 255), true);
    }
    // Forge with chimney at x 90.
    metalPlate(p, QRectF(78, 42, 26, 21), QColor(90, 80, 74));
    // The fire opening warms with the phase (green 120, 130, 140, 150) and turns dark red when
    // unlit.
    p.fillRect(QRectF(84, 48, 14, 8), c.lit ? QColor(255, 120 + c.phase * 10, 30) : QColor(60, 30, 20));
    if (c.lit) glow(p, QPointF(91, 52), 14, QColor(255, 120, 30), 140);
    // The chimney ends at y 37 with a cap at y 36..38 centred near x 90, where the game's smoke
    // starts.
    pipe(p, QPointF(90, 42), QPointF(90, 37), 6, QColor(70, 66, 64));
    p.fillRect(QRectF(86, 36, 9, 2), QColor(40, 38, 36));
    // Mechanic.
    person(p, QPointF(64, kFloorY), 13, QColor(60, 80, 120), false, 0.6 + 0.4 * (c.phase % 2));
}

// ---- 10 Schule: a classroom.
void paintSchule(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(96, 88, 72), QColor(240, 220, 120), true});
    // Blackboard with chalk.
    p.fillRect(QRectF(22, 9, 66, 26), QColor(70, 50, 30));
    p.fillRect(QRectF(24, 11, 62, 22), QColor(30, 60, 44));
    p.setFont(pixelFont(8));
    p.setPen(c.lit ? QColor(230, 230, 220) : QColor(120, 130, 120));
    p.drawText(QRectF(26, 11, 58, 11), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ABC  1+1=2"));
    p.drawText(QRectF(26, 21, 58, 11), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kavrek 31"));
    // Teacher.
    person(p, QPointF(96, 58), 17, QColor(90, 60, 80), true, 1.0);
    // Desks with pupils.
    for (int i = 0; i < 4; ++i) {
        // Each pupil is drawn before its desk so the desk covers the lower body; desks stand at x
        // 10, 30, 50 and 70.
        const double x = 10 + i * 20;
        person(p, QPointF(x + 6, 56), 11, QColor(60 + i * 20, 90, 140 - i * 15));
        p.fillRect(QRectF(x, 52, 14, 3), QColor(140, 100, 60));
        p.fillRect(QRectF(x + 1, 55, 2, 8), QColor(80, 60, 40));
        p.fillRect(QRectF(x + 11, 55, 2, 8), QColor(80, 60, 40));
    }
    // Globe on the shelf.
    p.setBrush(QColor(60, 120, 200));
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.drawEllipse(QPointF(104, 18), 5, 5);
    p.setBrush(QColor(90, 170, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(103, 17), 2, 3);
}

// ---- 11 Badehaus: a pool; the game sprays water over x 24..104, y 56..67.
void paintBadehaus(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(90, 120, 126), pal::water, true});
    // Tiled walls.
    p.setPen(QPen(QColor(60, 90, 96), 0.6));
    // Tiles are 6 px; the grid stops at y 50 where the pool rim begins.
    for (double x = 0; x < kTileW; x += 6) p.drawLine(QPointF(x, 6), QPointF(x, 50));
    for (double y = 8; y < 50; y += 6) p.drawLine(QPointF(0, y), QPointF(kTileW, y));
    // Pool.
    p.fillRect(QRectF(10, 50, 99, 19), QColor(200, 210, 210));
    QLinearGradient w(0, 53, 0, 69);
    w.setColorAt(0, c.lit ? QColor(80, 190, 220) : QColor(40, 90, 110));
    w.setColorAt(1, c.lit ? QColor(30, 110, 170) : QColor(20, 50, 80));
    p.fillRect(QRectF(13, 53, 93, 16), w);
    // Ripples moving by frame.
    p.setPen(QPen(QColor(200, 240, 255, 170), 0.8));
    for (int i = 0; i < 6; ++i) {
        // Ripple i starts at 16 + (i * 17 + phase * 4.25) mod 85, so each moves 4.25 px per frame
        // inside x 16..101 and wraps; ripple 5 at phase 3 gives 97.75 mod 85 = 12.75, so x 28.75.
        // Rows cycle through y 56, 60 and 64.
        const double x = 16 + std::fmod(i * 17 + c.phase * 4.25, 85);
        p.drawLine(QPointF(x, 56 + (i % 3) * 4), QPointF(x + 6, 56 + (i % 3) * 4));
    }
    // Bathers and a shower.
    p.setBrush(QColor(220, 180, 140));
    p.setPen(Qt::NoPen);
    // The two bathers' heads move 1 px per phase towards each other.
    p.drawEllipse(QPointF(40 + c.phase, 55), 2.2, 2.2);
    p.drawEllipse(QPointF(82 - c.phase, 58), 2.2, 2.2);
    pipe(p, QPointF(104, 8), QPointF(104, 22), 2, pal::steelLight);
    p.fillRect(QRectF(99, 22, 8, 2), pal::steelLight);
    p.setPen(QPen(QColor(180, 220, 255, 160), 0.7));
    // The shower streaks slide down by one px per phase.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(100 + i * 2, 25 + c.phase), QPointF(100 + i * 2, 31 + c.phase));
    // Towels.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(12 + i * 9, 16, 6, 12), i == 1 ? QColor(230, 120, 120) : QColor(230, 230, 210));
}

// ---- 12 Labor: lab benches; the game fills the glass column at x 85 from y 63 upward.
void paintLabor(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(82, 90, 94), QColor(120, 255, 120), true});
    // Progress column: glass tube x 83..87 from the ceiling to the floor, dark inside.
    p.fillRect(QRectF(81, 0, 9, kFloorY + 2), QColor(40, 44, 48));
    p.fillRect(QRectF(83, 0, 5, kFloorY + 1), QColor(10, 16, 12));
    p.fillRect(QRectF(82, 0, 1, kFloorY + 1), QColor(140, 160, 150));
    p.fillRect(QRectF(88, 0, 1, kFloorY + 1), QColor(90, 100, 96));
    for (double y = 8; y < kFloorY; y += 8) p.fillRect(QRectF(89, y, 2, 1), QColor(150, 170, 160));
    // Bench with flasks bubbling by frame.
    p.fillRect(QRectF(4, 44, 72, 3), QColor(200, 200, 200));
    p.fillRect(QRectF(6, 47, 68, 16), QColor(90, 100, 110));
    const QColor liquids[] = {QColor(90, 230, 120), QColor(230, 90, 200), QColor(90, 180, 255), QColor(250, 210, 60)};
    for (int i = 0; i < 4; ++i) {
        const double x = 12 + i * 16;
        // Each flask has a neck x ± 2 from y 30 to 35 widening to x ± 6 at the bench top y 44; the
        // liquid fills the lower trapezoid y 40..43.5.
        QPainterPath flask(QPointF(x - 2, 30));
        flask.lineTo(x + 2, 30);
        flask.lineTo(x + 2, 35);
        flask.lineTo(x + 6, 44);
        flask.lineTo(x - 6, 44);
        flask.lineTo(x - 2, 35);
        flask.closeSubpath();
        p.setPen(QPen(QColor(200, 220, 220), 0.7));
        p.setBrush(QColor(180, 200, 210, 60));
        p.drawPath(flask);
        p.setPen(Qt::NoPen);
        p.setBrush(c.lit ? liquids[i] : shade(liquids[i], 0.4));
        QPolygonF fluid;
        fluid << QPointF(x - 4.6, 40) << QPointF(x + 4.6, 40) << QPointF(x + 5.6, 43.5) << QPointF(x - 5.6, 43.5);
        p.drawPolygon(fluid);
        if (c.lit) {
            p.setBrush(withAlpha(liquids[i], 180));
            // Bubbles rise 1.6 px per frame from y 36 to 31.2 and then restart; adding i puts the
            // four flasks out of step, and the x term shifts them half a px either way.
            p.drawEllipse(QPointF(x + ((c.phase + i) % 2) - 0.5, 36 - ((c.phase + i) % 4) * 1.6), 1.2, 1.2);
        }
    }
    // Computer and scientist.
    screenBox(p, QRectF(94, 18, 20, 14), QColor(120, 255, 140), c.lit, c.seed + c.phase);
    p.fillRect(QRectF(100, 32, 8, 4), QColor(60, 60, 60));
    person(p, QPointF(104, kFloorY), 15, QColor(230, 230, 230), true, 0.7);
}

// ---- 13 Kraftwerk II: fusion core; the game draws arcs from electrodes at (12|24|39, 12)
// to the pole at (58..60, 20) and on to (80|94|107, 12), with a haze over y 12..22.
void paintKraftwerk2(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(66, 66, 80), pal::energy, false});
    // Six ceiling electrodes on short pipes with their balls at y 12, at the x values the game
    // arcs from.
    for (double x : {12.0, 24.0, 39.0, 80.0, 94.0, 107.0}) {
        pipe(p, QPointF(x, 6), QPointF(x, 11), 3, QColor(150, 150, 170));
        p.setBrush(QColor(210, 210, 240));
        p.setPen(QPen(QColor(40, 40, 60), 0.6));
        p.drawEllipse(QPointF(x, 12), 1.8, 1.8);
    }
    // Central pole.
    pipe(p, QPointF(59, 21), QPointF(59, 34), 5, QColor(150, 150, 170));
    p.setBrush(QColor(220, 220, 250));
    p.drawEllipse(QPointF(59, 21), 3, 2);
    // Torus reactor, core glow pulses with the frame.
    QRectF torus(24, 34, 70, 26);
    // The torus centre is (59, 47); the core fill covers the inner ellipse x 40..78, y 40..54.
    p.setBrush(QColor(80, 84, 100));
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.drawEllipse(torus);
    // pulse is the alpha of the core's mid-colour: 180, 210, 240 and 150 for phases 0..3; the
    // outer glow uses a third, 50 to 80. Unlit it is 0 and no glow is drawn.
    const int pulse = c.lit ? 150 + 30 * ((c.phase + 1) % 4) : 0;
    QRadialGradient core(torus.center(), 14);
    core.setColorAt(0, c.lit ? QColor(255, 250, 220) : QColor(60, 60, 70));
    core.setColorAt(0.5, c.lit ? QColor(255, 180, 60, pulse) : QColor(40, 40, 50));
    core.setColorAt(1, QColor(20, 20, 30));
    p.setBrush(core);
    p.drawEllipse(torus.adjusted(16, 6, -16, -6));
    // Eight rivets at 45-degree steps on an ellipse 31 by 11 around the torus centre.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        rivet(p, torus.center() + QPointF(std::cos(a) * 31, std::sin(a) * 11), 1.3);
    }
    if (c.lit) glow(p, torus.center(), 34, QColor(255, 190, 80), pulse / 3);
    hazardStripes(p, QRectF(0, 60, kTileW, 3), 3);
    labelPlate(p, QRectF(4, 44, 16, 8), QStringLiteral("KW2"), pal::energy, c);
}

// ---- 14 Krankenhaus.
void paintKrankenhaus(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(120, 130, 130), QColor(255, 90, 90), true});
    // Red cross sign.
    p.fillRect(QRectF(52, 9, 15, 15), QColor(240, 240, 240));
    p.fillRect(QRectF(57.5, 11, 4, 11), c.lit ? QColor(220, 30, 30) : QColor(110, 40, 40));
    p.fillRect(QRectF(54, 14.5, 11, 4), c.lit ? QColor(220, 30, 30) : QColor(110, 40, 40));
    // Three beds with patients and a monitor each.
    for (int i = 0; i < 3; ++i) {
        const double x = 6 + i * 38;
        // Beds at x 6, 44 and 82; each monitor gets its own seed, c.seed + i, with no phase term.
        p.fillRect(QRectF(x, 48, 30, 5), QColor(230, 230, 235));
        p.fillRect(QRectF(x, 44, 4, 9), QColor(150, 160, 170));
        p.fillRect(QRectF(x + 1, 53, 2, 10), QColor(100, 100, 110));
        p.fillRect(QRectF(x + 27, 53, 2, 10), QColor(100, 100, 110));
        p.setBrush(QColor(220, 180, 140));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x + 8, 46), 2.6, 2.4);
        p.fillRect(QRectF(x + 11, 45, 18, 4), QColor(120, 160, 210));
        screenBox(p, QRectF(x + 18, 30, 11, 8), QColor(80, 255, 120), c.lit, c.seed + i);
    }
    person(p, QPointF(44, kFloorY), 15, QColor(235, 235, 240), false, 0.5);
}

// ---- 15 KI-Luftfilter: the AI's air filter.
void paintKiLuftfilter(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(50, 48, 60), pal::air, false});
    // One panel covers almost the whole back wall; fans, eye and vent are painted onto it.
    aiPanel(p, QRectF(6, 10, 107, 52), c);
    fanHousing(p, QPointF(32, 37), 15, c.phase, c, pal::air);
    // The right fan runs two phases ahead, 45 degrees for a four-blade rotor, so the pair never
    // show the same angle.
    fanHousing(p, QPointF(87, 37), 15, (c.phase + 2) % 4, c, pal::air);
    aiEye(p, QPointF(59.5, 24), 4, c);
    p.fillRect(QRectF(52, 40, 15, 18), QColor(20, 18, 26));
    // Bar i is dark when (i + phase) % 4 is 0 or the room is unlit: phase 0 darkens the bar at y
    // 42, phase 1 the one at y 54, then y 50 and y 46, so the dark bar climbs.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(54, 42 + i * 4, 11, 2), c.lit && (i + c.phase) % 4 ? pal::air : shade(pal::air, 0.3));
}

// ---- 16 KI-Kraftwerk: the AI's power plant.
void paintKiKraftwerk(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(50, 48, 60), pal::energy, false});
    // Panels at x 6..40 and 79..113; the eyes at x 23 and 96 sit on their centres.
    aiPanel(p, QRectF(6, 10, 34, 52), c);
    aiPanel(p, QRectF(79, 10, 34, 52), c);
    // Floating core between two coils.
    for (double x : {44.0, 69.0}) {
        metalPlate(p, QRectF(x, 16, 6, 44), QColor(70, 60, 90));
        for (double y = 18; y < 58; y += 3) p.fillRect(QRectF(x, y, 6, 1.2), QColor(190, 120, 60));
    }
    // bob is 0, 2, 0 and -2 px for phases 0..3, moving the core between the coils at x 44..50 and
    // 69..75.
    const double bob = std::sin(c.phase * kPi / 2) * 2;
    QRadialGradient g(QPointF(59.5, 36 + bob), 9);
    g.setColorAt(0, c.lit ? QColor(255, 255, 230) : QColor(70, 60, 80));
    g.setColorAt(0.6, c.lit ? pal::energy : QColor(50, 40, 60));
    g.setColorAt(1, QColor(60, 20, 80));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(59.5, 36 + bob), 8, 8);
    if (c.lit) glow(p, QPointF(59.5, 36 + bob), 26, pal::energy, 110);
    aiEye(p, QPointF(23, 24), 4, c);
    aiEye(p, QPointF(96, 24), 4, c);
    blinkers(p, QPointF(12, 52), 5, c.phase, c, pal::energy);
    // The right row of blinkers runs one phase behind the left.
    blinkers(p, QPointF(86, 52), 5, c.phase + 1, c, pal::energy);
}

// ---- 17 Wasserwerk II: two big tanks, x 27..46 and 49..91 with their floor at y 50; the game
// draws the water from y 34 down; a steam trail runs at x 85 from y 35 downward.
void paintWasserwerk2(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(66, 78, 90), pal::water, true});
    p.fillRect(QRectF(22, 28, 75, 26), QColor(80, 92, 104));
    // The glasses at x 27..47 and 49..92, y 33..51 cover the game's water area x 27..46 and 49..91
    // down to y 50; the rail at y 26..29 comes after them as the tanks' top.
    sightGlass(p, QRectF(27, 33, 20, 18), c);
    sightGlass(p, QRectF(49, 33, 43, 18), c);
    p.fillRect(QRectF(22, 26, 75, 3), QColor(110, 124, 136));
    // Pumps and pipes below.
    for (double x : {30.0, 60.0, 90.0}) {
        pipe(p, QPointF(x, 54), QPointF(x, kFloorY), 4, QColor(70, 110, 150));
        p.fillRect(QRectF(x - 4, 56, 8, 5), QColor(60, 70, 80));
    }
    pipe(p, QPointF(0, 58), QPointF(kTileW, 58), 3, QColor(70, 110, 150));
    // Control desk with a turning pump wheel.
    metalPlate(p, QRectF(100, 30, 16, 28), QColor(70, 80, 90));
    fanHousing(p, QPointF(11, 40), 8, c.phase, c, pal::water);
    labelPlate(p, QRectF(44, 12, 32, 9), QStringLiteral("H2O II"), pal::water, c);
    blinkers(p, QPointF(102, 34), 3, c.phase, c, QColor(80, 180, 255));
}

// ---- 18 Luftfilter II: a turbine block between x 41 and 77 blowing out both sides at y 15.
void paintLuftfilter2(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(74, 84, 88), pal::air, false});
    // The block spans x 41..77; the outlet slots x 37..41 and 77..81, y 11..20 on its sides
    // bracket the game's outflow at y 15.
    metalPlate(p, QRectF(41, 6, 36, 20), QColor(110, 122, 126));
    // Outlets at both sides.
    for (double x : {37.0, 77.0}) p.fillRect(QRectF(x, 11, 4, 9), QColor(20, 22, 24));
    labelPlate(p, QRectF(46, 9, 26, 8), QStringLiteral("LUFT II"), pal::air, c);
    blinkers(p, QPointF(50, 21), 5, c.phase, c, pal::air);
    // Two large fans below.
    metalPlate(p, QRectF(6, 30, 107, 33), QColor(90, 100, 104));
    // Both fans take the same phase and turn in step.
    fanHousing(p, QPointF(30, 46), 13, c.phase, c, pal::air);
    fanHousing(p, QPointF(89, 46), 13, c.phase, c, pal::air);
    // A wide duct joins the block to the fan housing, ribbed every 5 px.
    pipe(p, QPointF(59, 26), QPointF(59, 62), 8, QColor(110, 122, 126));
    for (double y = 34; y < 60; y += 5) p.fillRect(QRectF(53, y, 12, 1.5), QColor(60, 66, 70));
}

// ---- 19 Wachhaus: guard post and three cells; the game lights the cell lamps at
// x 66..70, 77..81 and 99..103, y 51..53.
void paintWachhaus(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(70, 72, 80), QColor(90, 140, 255), true});
    // Guard desk with monitors.
    p.fillRect(QRectF(4, 44, 40, 4), QColor(80, 80, 90));
    p.fillRect(QRectF(6, 48, 36, 15), QColor(60, 60, 70));
    // Each monitor's seed adds its index and the phase.
    for (int i = 0; i < 3; ++i)
        screenBox(p, QRectF(6 + i * 13, 30, 11, 9), QColor(120, 200, 255), c.lit, c.seed + i + c.phase);
    person(p, QPointF(24, 44), 13, QColor(50, 60, 100), false);
    // Searchlight sweeping.
    if (c.lit) {
        // The beam's aim at y 46 steps 18 px per frame, x 24, 42, 60 and 78; the beam is a faint
        // triangle 20 px wide at its foot, from the lamp at (56, 8).
        const double aim = 24 + c.phase * 18;
        QPolygonF beam;
        beam << QPointF(56, 8) << QPointF(aim - 10, 46) << QPointF(aim + 10, 46);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 200, 50));
        p.drawPolygon(beam);
    }
    lamp(p, QPointF(56, 8), 2.5, QColor(255, 250, 200), c.lit);
    // Three cells with bars; the lamp strip above each door is left dark for the game.
    for (double x0 : {62.0, 75.0, 96.0}) {
        // Cells start at x 62, 75 and 96; the last is 18 wide, the others 10.
        const double w = x0 == 96.0 ? 18 : 10;
        p.fillRect(QRectF(x0, 26, w, 37), QColor(30, 30, 34));
        p.setPen(QPen(QColor(150, 150, 160), 1));
        for (double x = x0 + 1.5; x < x0 + w; x += 3) p.drawLine(QPointF(x, 28), QPointF(x, 63));
        // A dark band from x0 - 1 to x0 + w + 1, y 49..55 crosses each door (x 61..73, 74..86 and
        // 95..115), covering the game's lamp spots x 66..70, 77..81 and 99..103 at y 51..53.
        p.fillRect(QRectF(x0 - 1, 49, w + 2, 6), QColor(24, 24, 26));
    }
    // A wall panel x 86..95 separates the second and third cells.
    p.fillRect(QRectF(86, 26, 9, 37), QColor(90, 92, 100));
    labelPlate(p, QRectF(66, 14, 44, 9), QStringLiteral("WACHE"), QColor(120, 170, 255), c);
}

// ---- 20 KI-Wachhaus: the AI watches every corner.
void paintKiWachhaus(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(50, 48, 60), QColor(90, 140, 255), false});
    aiPanel(p, QRectF(40, 8, 40, 36), c);
    aiEye(p, QPointF(60, 24), 8, c);
    // Camera arms turning with the frame.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 100 : 20;
        p.setPen(QPen(QColor(90, 80, 110), 2));
        p.drawLine(QPointF(x, 6), QPointF(x, 16));
        p.save();
        p.translate(x, 18);
        // The cameras tilt 15, 25, 15 and 5 degrees for phases 0..3, mirrored on the right.
        p.rotate((side ? -1 : 1) * (15 + 10 * std::sin(c.phase * kPi / 2)));
        p.fillRect(QRectF(-6, -3, 12, 6), QColor(60, 56, 74));
        p.restore();
        lamp(p, QPointF(x + (side ? -5 : 5), 19), 1.3, pal::aiEye, c.lit);
    }
    // Cells with violet force fields.
    for (int i = 0; i < 3; ++i) {
        // Cells at x 8, 45 and 82; each field line leans 1 px when (phase + i) is odd, so
        // neighbouring cells flicker in turn.
        const QRectF cell(8 + i * 37, 46, 30, 17);
        p.fillRect(cell, QColor(20, 18, 26));
        p.setPen(QPen(c.lit ? withAlpha(pal::aiTrim, 200) : withAlpha(pal::aiTrim, 60), 1));
        for (double x = cell.left() + 2; x < cell.right(); x += 4)
            p.drawLine(QPointF(x, cell.top()), QPointF(x + ((c.phase + i) % 2), cell.bottom()));
    }
}

// ---- 21 Medi-Station: the game fills the glass tube at x 84 from y 33 upward with red.
void paintMediStation(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(116, 128, 124), QColor(255, 90, 90), true});
    // Tube x 82..86, y 2..34, dark inside.
    p.fillRect(QRectF(80, 1, 9, 36), QColor(150, 160, 160));
    p.fillRect(QRectF(82, 2, 5, 33), QColor(24, 10, 10));
    p.fillRect(QRectF(78, 35, 13, 4), QColor(100, 104, 110));
    // Medicine cabinet with cross.
    p.fillRect(QRectF(8, 8, 26, 30), QColor(230, 232, 232));
    p.fillRect(QRectF(18.5, 13, 5, 18), c.lit ? QColor(220, 30, 30) : QColor(110, 40, 40));
    p.fillRect(QRectF(12, 19.5, 18, 5), c.lit ? QColor(220, 30, 30) : QColor(110, 40, 40));
    // Treatment bed and doctor.
    p.fillRect(QRectF(40, 48, 34, 5), QColor(230, 230, 235));
    p.fillRect(QRectF(42, 53, 2, 10), QColor(100, 100, 110));
    p.fillRect(QRectF(70, 53, 2, 10), QColor(100, 100, 110));
    p.setBrush(QColor(220, 180, 140));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(46, 46), 2.5, 2.4);
    p.fillRect(QRectF(49, 45, 22, 4), QColor(120, 200, 170));
    person(p, QPointF(100, kFloorY), 15, QColor(235, 235, 240), true, 0.6);
    // Medi-pack shelf.
    for (int i = 0; i < 4; ++i) p.fillRect(QRectF(8 + i * 7, 44, 5, 4), QColor(240, 240, 240));
    p.fillRect(QRectF(6, 48, 30, 2), QColor(90, 90, 90));
    screenBox(p, QRectF(94, 20, 16, 11), QColor(80, 255, 120), c.lit, c.seed);
}

// ---- 22 Kapelle.
void paintKapelle(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(86, 76, 70), QColor(250, 200, 120), false});
    // Stained glass window with a pointed arch.
    QPainterPath arch(QPointF(44, 40));
    // The pointed arch rises from y 40 to its peak at (59.5, 5); it is filled dark and then used
    // as a clip.
    arch.lineTo(44, 18);
    arch.quadTo(44, 8, 59.5, 5);
    arch.quadTo(75, 8, 75, 18);
    arch.lineTo(75, 40);
    arch.closeSubpath();
    p.setPen(QPen(QColor(40, 30, 30), 1.5));
    p.setBrush(QColor(30, 30, 40));
    p.drawPath(arch);
    p.save();
    // The clip keeps the square panes and lead lines inside the pointed outline; restore lifts it
    // again before anything else is drawn.
    p.setClipPath(arch);
    const QColor panes[] = {QColor(200, 60, 60), QColor(60, 90, 200), QColor(230, 190, 60), QColor(70, 160, 90)};
    for (int i = 0; i < 12; ++i) {
        const QRectF pane(44 + (i % 3) * 10.5, 5 + (i / 3) * 9, 10.5, 9);
        // (i * 7) % 4 picks colours 0, 3, 2 for the top row and 1, 0, 3 for the next, so
        // neighbours differ; twelve 10.5 by 9 panes in three columns cover y 5..41.
        p.fillRect(pane, c.lit ? panes[(i * 7) % 4] : shade(panes[(i * 7) % 4], 0.35));
    }
    p.setPen(QPen(QColor(40, 30, 30), 1));
    p.drawLine(QPointF(59.5, 5), QPointF(59.5, 40));
    p.drawLine(QPointF(44, 24), QPointF(75, 24));
    p.restore();
    if (c.lit) glow(p, QPointF(59.5, 24), 30, QColor(255, 220, 160), 60);
    // Pews.
    for (int i = 0; i < 2; ++i)
        for (int side = 0; side < 2; ++side) {
            // Pews at x 8 and 28 on the left and 70 and 90 on the right leave the altar's x 50..69
            // free.
            const double x = side ? 70 + i * 20 : 8 + i * 20;
            p.fillRect(QRectF(x, 52, 17, 3), QColor(110, 70, 40));
            p.fillRect(QRectF(x, 46, 2, 17), QColor(90, 56, 30));
        }
    // Altar with candles.
    p.fillRect(QRectF(50, 46, 19, 17), QColor(200, 190, 170));
    for (double x : {47.0, 72.0}) {
        p.fillRect(QRectF(x - 1, 38, 2, 8), QColor(240, 230, 200));
        // Unlit candles keep their wax but lose the flame glow.
        if (c.lit) glow(p, QPointF(x, 36), 5, QColor(255, 200, 80), 220);
    }
}

// ---- 23 Rattenfänger: trap furnace with a chimney at x 80 (smoke rises from y 40) and a
// warning light near (90, 62).
void paintRattenfaenger(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(78, 72, 62), QColor(220, 200, 60), true});
    // Furnace and chimney.
    metalPlate(p, QRectF(68, 44, 26, 19), QColor(100, 86, 70));
    // The chimney ends at y 41; the cap at y 40..42 near x 80 is where the game's smoke starts.
    pipe(p, QPointF(80, 44), QPointF(80, 41), 5, QColor(70, 64, 60));
    p.fillRect(QRectF(76, 40, 9, 2), QColor(40, 38, 36));
    p.fillRect(QRectF(72, 50, 10, 7), c.lit ? QColor(255, 130, 30) : QColor(60, 30, 20));
    p.fillRect(QRectF(86, 58, 10, 7), QColor(30, 28, 20));  // light housing for the game's dots
    // Conveyor from the traps.
    p.fillRect(QRectF(8, 40, 58, 3), QColor(60, 60, 60));
    // Conveyor studs shift 1.5 px per frame; after four frames they have moved 6 px, the stud
    // spacing, so the loop has no jump.
    for (double x = 10 + c.phase * 1.5; x < 64; x += 6) p.fillRect(QRectF(x, 40, 2, 3), QColor(120, 120, 120));
    // Cages with rats.
    for (int i = 0; i < 3; ++i) {
        const QRectF cage(8 + i * 19, 48, 15, 14);
        p.fillRect(cage, QColor(30, 28, 26));
        p.setBrush(QColor(110, 100, 90));
        p.setPen(Qt::NoPen);
        // Each rat shifts 1 px left or right by the parity of i + phase, so neighbouring rats move
        // opposite ways.
        p.drawEllipse(QPointF(cage.center().x() + ((i + c.phase) % 2) * 2 - 1, 58), 4, 2.4);
        p.setPen(QPen(QColor(140, 140, 130), 0.8));
        for (double x = cage.left() + 1.5; x < cage.right(); x += 3)
            p.drawLine(QPointF(x, cage.top()), QPointF(x, cage.bottom()));
    }
    // Warning sign with a rat silhouette.
    p.fillRect(QRectF(20, 12, 22, 18), pal::hazard);
    p.setBrush(QColor(20, 20, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(31, 22), 6, 3.5);
    p.drawEllipse(QPointF(37, 20), 2.5, 2.2);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawLine(QPointF(25, 22), QPointF(22, 26));
}

// ---- 24 Kantine.
void paintKantine(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(96, 82, 66), pal::food, true});
    // Serving counter with steaming pot.
    p.fillRect(QRectF(4, 38, 44, 25), QColor(170, 170, 175));
    p.fillRect(QRectF(4, 36, 44, 3), QColor(210, 210, 215));
    p.setBrush(QColor(90, 90, 100));
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.drawRoundedRect(QRectF(14, 28, 14, 8), 2, 2);
    if (c.lit) {
        p.setPen(QPen(QColor(230, 230, 230, 150), 1.2));
        for (int i = 0; i < 3; ++i) {
            // Three steam wisps, each nudged 1 px sideways by parity, with tops rising from y 20
            // to 17 over the phases.
            const double x = 17 + i * 4 + ((c.phase + i) % 2);
            p.drawLine(QPointF(x, 27 - c.phase % 2), QPointF(x + 1, 20 - c.phase));
        }
    }
    person(p, QPointF(38, 36), 12, QColor(235, 235, 235), true, 0.8);
    p.fillRect(QRectF(33, 25, 8, 3), QColor(240, 240, 240));  // chef's hat
    // Tables with diners, who take turns lifting their spoons.
    for (int t = 0; t < 2; ++t) {
        // Tables at x 56 and 86, each with a plate at its centre.
        const double x = 56 + t * 30;
        p.fillRect(QRectF(x, 50, 24, 3), QColor(140, 100, 60));
        p.fillRect(QRectF(x + 10, 53, 3, 10), QColor(80, 60, 40));
        // With (phase + t) the two tables are a frame apart, and the two diners at one table
        // always get opposite values.
        person(p, QPointF(x + 3, 60), 11, QColor(120, 90, 70), false, (c.phase + t) % 2 ? 1.3 : 0.3);
        person(p, QPointF(x + 21, 60), 11, QColor(70, 90, 120), true, (c.phase + t) % 2 ? 0.3 : 1.3);
        p.setBrush(QColor(230, 230, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x + 12, 49.5), 3, 1);
    }
    labelPlate(p, QRectF(60, 12, 46, 10), QStringLiteral("KANTINE"), QColor(255, 200, 120), c);
}

// ---- 25 Treibhaus: light panes over x 21..101, y 31..55; the game shows drops only where a
// pane is bright with much blue (more than 122), so panes are pale blue and the bars dark.
void paintTreibhaus(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(70, 84, 74), pal::food, false});
    // The greenhouse body x 18..104, y 26..58 is dark green, and shows as the bars between the
    // panes.
    QRectF house(18, 26, 86, 32);
    p.fillRect(house, QColor(40, 50, 44));
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 2; ++row) {
            // Six columns by two rows of 12 by 13 panes, 2 px apart: x 20..102, y 28..41 and
            // 43..56.
            const QRectF pane(house.left() + 2 + col * 14, house.top() + 2 + row * 15, 12, 13);
            QLinearGradient g(pane.topLeft(), pane.bottomRight());
            // Both gradient ends keep blue above 122 (240 and 210 lit, 150 and 130 unlit) while
            // the bars have blue 44, so the game's drops show only on the glass.
            const QColor bright = c.lit ? QColor(200, 230, 240) : QColor(120, 140, 150);
            g.setColorAt(0, bright);
            g.setColorAt(1, c.lit ? QColor(160, 200, 210) : QColor(100, 120, 130));
            p.fillRect(pane, g);
            // Plants behind the glass, kept low so the pane stays bright.
            p.setPen(Qt::NoPen);
            p.setBrush(c.lit ? QColor(60, 140, 60, 160) : QColor(40, 80, 40, 160));
            // Plants are half-transparent ellipses at each pane's lower edge, leaving most of the
            // pane bright.
            p.drawEllipse(QPointF(pane.center().x(), pane.bottom() - 1), 5, 3);
        }
    // Roof.
    QPolygonF roof;
    // The translucent roof spans x 14..106 with its ridge at (59, 10).
    roof << QPointF(14, 27) << QPointF(59, 10) << QPointF(106, 27);
    p.setPen(QPen(QColor(40, 50, 44), 2));
    p.setBrush(c.lit ? QColor(180, 220, 230, 200) : QColor(90, 110, 120, 200));
    p.drawPolygon(roof);
    // Plant beds at the foot.
    p.fillRect(QRectF(8, 58, 103, 5), QColor(80, 56, 36));
    for (double x = 10; x < 110; x += 5) {
        p.setPen(QPen(QColor(70, 150, 60), 1.4));
        p.drawLine(QPointF(x, 59), QPointF(x + 1, 54));
    }
}

// ---- 26 Universität: lecture hall.
void paintUniversitaet(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(92, 86, 96), QColor(190, 150, 255), true});
    // Columns.
    for (double x : {6.0, 108.0}) {
        p.fillRect(QRectF(x, 6, 6, 57), QColor(200, 195, 185));
        p.fillRect(QRectF(x - 1, 6, 8, 3), QColor(220, 215, 205));
        p.fillRect(QRectF(x + 1, 9, 1, 54), QColor(150, 145, 135));
    }
    // Projection screen with formulas.
    screenBox(p, QRectF(36, 8, 48, 24), QColor(190, 170, 255), false, 0);
    p.fillRect(QRectF(36, 8, 48, 24), c.lit ? QColor(210, 210, 230) : QColor(60, 60, 70));
    p.setFont(pixelFont(8));
    p.setPen(c.lit ? QColor(40, 40, 90) : QColor(40, 40, 50));
    p.drawText(QRectF(38, 9, 44, 11), Qt::AlignCenter, QStringLiteral("E = mc²"));
    p.drawText(QRectF(38, 19, 44, 11), Qt::AlignCenter, QStringLiteral("∫ f(x) dx"));
    // Tiered seats with students.
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers at y 44, 51 and 58; each row of students starts 3 px further right so the heads
        // stagger.
        const double y = 44 + tier * 7;
        p.fillRect(QRectF(14, y, 91, 2), QColor(120, 80, 50));
        for (double x = 18 + tier * 3; x < 102; x += 11) {
            p.setBrush(QColor(220, 180, 140));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x, y - 3), 2, 2);
            p.fillRect(QRectF(x - 2.5, y - 1.5, 5, 2), QColor(70 + tier * 30, 80, 130));
        }
    }
    labelPlate(p, QRectF(36, 34, 48, 7), QStringLiteral("UNIVERSITÄT"), QColor(200, 170, 255), c);
}

// ---- 28 Ecto-Schild: emitters at (28,51), (51,42), (67,42) and (91,55) between which the
// game draws its arcs, with a haze over x 30..80, y 30..50.
void paintEctoSchild(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(56, 62, 76), QColor(200, 200, 255), false});
    // Dome of the field.
    if (c.lit) {
        // A radial ring about the floor's centre: clear out to 0.75 of 58 px (43.5 px), brightest
        // at 0.92 (about 53 px) with alpha 60 or 85 by phase parity, and clear again at 58 px; the
        // fill stops at the floor line.
        QRadialGradient dome(QPointF(59.5, 62), 58);
        dome.setColorAt(0.75, QColor(150, 170, 255, 0));
        dome.setColorAt(0.92, QColor(170, 190, 255, 60 + 25 * (c.phase % 2)));
        dome.setColorAt(1.0, QColor(170, 190, 255, 0));
        p.fillRect(QRectF(0, 0, kTileW, kFloorY), dome);
    }
    // Emitter masts.
    struct Mast {
        double x, y;
    };
    // Each mast's pipe rises from the floor to 3 px below its emitter point and the ball sits 1 px
    // below it, so the game's arcs start on the balls.
    for (Mast m : {Mast{28, 51}, Mast{51, 42}, Mast{67, 42}, Mast{91, 55}}) {
        pipe(p, QPointF(m.x, kFloorY), QPointF(m.x, m.y + 3), 3.5, QColor(130, 130, 150));
        p.setBrush(QColor(200, 210, 255));
        p.setPen(QPen(QColor(50, 50, 70), 0.6));
        p.drawEllipse(QPointF(m.x, m.y + 1), 2.2, 2.2);
        if (c.lit) glow(p, QPointF(m.x, m.y + 1), 7, QColor(190, 200, 255), 160);
    }
    // Generator base.
    metalPlate(p, QRectF(40, 55, 38, 8), QColor(80, 84, 100));
    // Seven lamps 4 px apart span x 46..70 on the base x 40..78.
    blinkers(p, QPointF(46, 59), 7, c.phase, c, QColor(180, 190, 255));
    labelPlate(p, QRectF(4, 10, 28, 8), QStringLiteral("ECTO"), QColor(190, 200, 255), c);
    // Consoles at the edges.
    screenBox(p, QRectF(98, 20, 16, 12), QColor(180, 190, 255), c.lit, c.seed + c.phase);
}

// ---- 29 Baracken: bunk beds and a stove whose pipe ends at (60, 23).
void paintBaracken(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(82, 86, 70), pal::people, true});
    for (int i = 0; i < 2; ++i) {
        // Bunks at x 6 and 76, 36 wide, with posts at both ends and berths at y 30 and 48.
        const double x = i ? 76 : 6;
        for (double y : {30.0, 48.0}) {
            p.fillRect(QRectF(x, y, 36, 4), QColor(100, 110, 80));
            p.fillRect(QRectF(x + 2, y - 2, 8, 3), QColor(220, 220, 210));
        }
        p.fillRect(QRectF(x, 22, 2, 41), QColor(60, 60, 50));
        p.fillRect(QRectF(x + 34, 22, 2, 41), QColor(60, 60, 50));
    }
    // Stove and stovepipe.
    p.fillRect(QRectF(52, 48, 16, 15), QColor(50, 50, 50));
    p.fillRect(QRectF(55, 53, 10, 5), c.lit ? QColor(255, 140, 40) : QColor(60, 30, 20));
    if (c.lit) glow(p, QPointF(60, 55), 10, QColor(255, 140, 40), 130);
    // The stovepipe rises from the stove top at y 48 to y 24; the cap at y 23..25 centred on x 60
    // marks the pipe's end.
    pipe(p, QPointF(60, 48), QPointF(60, 24), 4, QColor(60, 60, 60));
    p.fillRect(QRectF(56, 23, 8, 2), QColor(40, 40, 40));
    // Lockers.
    for (int i = 0; i < 3; ++i) bevelBox(p, QRectF(46 + i * 9, 8, 8, 12), QColor(90, 110, 90));
}

// ---- 30 Lager: shelves of crates.
void paintLager(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(84, 78, 68), pal::ore, true});
    // The crate layout depends on c.seed alone and draws in a fixed order (width, height, colour
    // per crate), so the shelves look the same on every frame.
    Rng rng(c.seed);
    for (int shelf = 0; shelf < 2; ++shelf) {
        const double x0 = shelf ? 62 : 4;
        for (double y : {24.0, 43.0, 62.0}) p.fillRect(QRectF(x0, y, 52, 2), QColor(200, 120, 40));
        p.fillRect(QRectF(x0, 8, 2, 56), QColor(60, 80, 140));
        p.fillRect(QRectF(x0 + 50, 8, 2, 56), QColor(60, 80, 140));
        // Crates stand on the shelf line at y and are added left to right, 1 px apart, until the
        // next start reaches x0 + 46; how many fit depends on the widths drawn.
        for (double y : {24.0, 43.0, 62.0}) {
            double x = x0 + 3;
            while (x < x0 + 46) {
                const double w = rng.range(8, 14), h = rng.range(8, 15);
                const QColor crate = rng.real() < 0.5 ? QColor(140, 100, 60) : QColor(90, 100, 80);
                bevelBox(p, QRectF(x, y - h, w, h), crate);
                x += w + 1;
            }
        }
    }
}

// ---- 31 Wasserpumpe: big piston pump, the pistons stroke once per cycle of four frames.
void paintWasserpumpe(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(66, 74, 82), pal::water, true});
    // The stroke table moves a piston 0, 4, 8 and 4 px down, so phases 0..3 make one full stroke
    // down and back.
    const double stroke[] = {0, 4, 8, 4};
    for (int i = 0; i < 2; ++i) {
        const double x = 22 + i * 46;
        // Adding i * 2 puts the second pump half a cycle off: at phase 0 the left piston is at 0
        // and the right one at 8.
        const double s = stroke[(c.phase + i * 2) % 4];
        metalPlate(p, QRectF(x, 34, 26, 29), QColor(70, 100, 130));
        p.fillRect(QRectF(x + 10, 12 + s, 6, 22), QColor(200, 200, 210));
        p.fillRect(QRectF(x + 4, 10 + s, 18, 4), QColor(160, 160, 170));
        rivet(p, QPointF(x + 3, 38));
        rivet(p, QPointF(x + 23, 38));
    }
    // Down pipes into the flooded level.
    pipe(p, QPointF(4, 48), QPointF(22, 48), 5, QColor(70, 110, 150));
    pipe(p, QPointF(48, 48), QPointF(68, 48), 5, QColor(70, 110, 150));
    pipe(p, QPointF(94, 48), QPointF(114, 48), 5, QColor(70, 110, 150));
    // The left down pipe runs past the floor to the tile bottom, into the flooded level below.
    pipe(p, QPointF(6, 48), QPointF(6, kTileH), 5, QColor(70, 110, 150));
    labelPlate(p, QRectF(86, 20, 28, 8), QStringLiteral("PUMPE"), pal::water, c);
    blinkers(p, QPointF(88, 32), 4, c.phase, c, QColor(80, 180, 255));
}

// ---- 32 KI-Wasserwerk.
void paintKiWasserwerk(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(50, 48, 60), pal::water, false});
    aiPanel(p, QRectF(4, 8, 111, 55), c);
    for (int i = 0; i < 3; ++i) {
        const QRectF tube(14 + i * 24, 14, 14, 44);
        p.fillRect(tube.adjusted(-1, -1, 1, 1), QColor(20, 18, 26));
        // The liquid top lies 14, 16.5, 19 and 21.5 px below the tube top for (phase + i) % 4 =
        // 0..3, so the level sinks over four frames and jumps back, each tube one phase off its
        // neighbour.
        const double level = 14 + ((c.phase + i) % 4) * 2.5;
        QLinearGradient g(0, tube.top(), 0, tube.bottom());
        g.setColorAt(0, c.lit ? QColor(120, 200, 255) : QColor(40, 60, 80));
        g.setColorAt(1, c.lit ? QColor(30, 80, 200) : QColor(20, 30, 60));
        p.fillRect(QRectF(tube.left(), tube.top() + level, tube.width(), tube.height() - level), g);
        // A faint white streak 2 px in from the left gives the whole tube a highlight.
        p.fillRect(QRectF(tube.left() + 2, tube.top(), 1.5, tube.height()), QColor(255, 255, 255, 60));
    }
    aiEye(p, QPointF(98, 22), 6, c);
    blinkers(p, QPointF(88, 52), 5, c.phase, c, pal::water);
}

// ---- 33 KI-Treibhaus: plant racks under violet grow light.
void paintKiTreibhaus(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(50, 48, 60), pal::food, false});
    aiPanel(p, QRectF(4, 6, 111, 8), c);
    // Five violet light bars at x 10, 30, 50, 70 and 90 under the panel strip.
    for (double x = 10; x < 110; x += 20) {
        p.fillRect(QRectF(x, 14, 12, 2), c.lit ? QColor(220, 120, 255) : QColor(60, 40, 70));
        if (c.lit) glow(p, QPointF(x + 6, 16), 14, QColor(200, 100, 255), 80);
    }
    // Two racks at y 36 and 58 with plants every 7 px standing on them.
    for (double y : {36.0, 58.0}) {
        p.fillRect(QRectF(4, y, 111, 3), QColor(60, 56, 74));
        for (double x = 8; x < 112; x += 7) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 160, 70));
            p.drawEllipse(QPointF(x, y - 4), 3, 4);
            p.setBrush(QColor(110, 200, 90));
            p.drawEllipse(QPointF(x + 1, y - 7), 2, 2);
        }
    }
    aiEye(p, QPointF(59.5, 47), 4, c);
}

// ---- 34 Terraformer: phase is the power step 0..4; the game throws particles from (60,35).
void paintTerraformer(QPainter& p, const RoomCtx& c) {
    roomShell(p, c, {QColor(62, 60, 70), QColor(120, 255, 160), false});
    // power is -1 when unlit, which selects the dark core and turns every power lamp off; lamp i
    // lights when i <= power, so power 0 lights one lamp and power 4 all five.
    const int power = c.lit ? c.phase : -1;
    // Ring frame around the emitter.
    for (int i = 0; i < 3; ++i) {
        // Three concentric rings, 26 by 22, 19 by 16 and 12 by 10, with the pen thinning inward.
        p.setPen(QPen(QColor(140, 140, 150), 3 - i * 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(60, 35), 26 - i * 7, 22 - i * 6);
    }
    if (power >= 0) {
        // Example: power 0 gives glow alpha 50, glow radius 20 and a core of radius 5 with no
        // white; power 4 gives alpha 230, radius 52 and a core of radius 9 mixed 0.8 with white.
        const int a = 50 + power * 45;
        glow(p, QPointF(60, 35), 20 + power * 8, QColor(160, 255, 190), a);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(80, 160, 110), Qt::white, power / 5.0));
        p.drawEllipse(QPointF(60, 35), 5 + power, 5 + power);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 50, 46));
        p.drawEllipse(QPointF(60, 35), 5, 5);
    }
    // Support legs and power conduits.
    for (double x : {30.0, 90.0})
        pipe(p, QPointF(x, 40), QPointF(x + (x < 60 ? -14 : 14), kFloorY), 4, QColor(110, 110, 120));
    // Power lamps: more of them light with more power.
    for (int i = 0; i < 5; ++i) lamp(p, QPointF(8 + i * 5, 10), 1.5, QColor(120, 255, 160), i <= power);
    labelPlate(p, QRectF(86, 6, 28, 8), QStringLiteral("TERRA"), QColor(140, 255, 180), c);
}

}  // namespace art
