// Which room picture goes into which holder and kind, and the pictures that belong to no
// room type: fire, empty slots, the lit slot and the construction site.
#include "rooms.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"

namespace art {

namespace {

// This is the album group for every room-type picture. Fire, empty and construction pictures use a
// separate group in paintRooms.
const QString kGroup = QStringLiteral("Räume");

// Every room and non-room picture starts from this blank tile.
QImage tile() { return canvas(kTileW, kTileH, QColor(30, 30, 32)); }

// Runs the room painter with phase, lit and seed packed into a RoomCtx, then finishes the frame.
// shellFinish gets seed + phase, so the four phases of one room share the painter's seed but
// differ in grain. The painter block closes first because shellFinish opens its own painter.
QImage render(RoomPainter f, int phase, bool lit, std::uint64_t seed) {
    QImage img = tile();
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        f(p, RoomCtx{phase, lit, seed});
    }
    shellFinish(img, seed + static_cast<std::uint64_t>(phase));
    return img;
}

// Asleep or idle: lights out, the machine still recognisable, one amber standby lamp.
QImage asleep(RoomPainter f, std::uint64_t seed) {
    // The asleep picture is phase 0 with the lights off, dimmed by 0.62. The amber standby lamp is
    // painted after dimming, so it keeps its full colour.
    QImage img = dimmed(render(f, 0, false, seed), 0.62);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    lamp(p, QPointF(6.5, 9.5), 1.6, QColor(255, 150, 20), true);
    return img;
}

void crack(QPainter& p, Rng& rng, QPointF at, int segments, double len) {
    QPainterPath path(at);
    double angle = rng.range(0, 6.283);
    for (int i = 0; i < segments; ++i) {
        angle += rng.range(-0.9, 0.9);
        at += QPointF(std::cos(angle) * len, std::sin(angle) * len);
        path.lineTo(at);
    }
    p.setPen(QPen(QColor(8, 8, 8, 220), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(QPen(QColor(150, 140, 120, 70), 0.6));
    p.drawPath(path.translated(0.8, 0.8));
}

// Scatters stones over the area so they form a mound. The highest allowed y depends on horizontal
// position through a sine. For the area 48 to 70 (height 22), stones at the edges (t = 0) land
// between y 62.3 and 70, while stones in the middle (t = 0.5) can reach y 48.
void rubble(QPainter& p, Rng& rng, const QRectF& area, int pieces) {
    p.setPen(QPen(QColor(15, 15, 15), 0.6));
    for (int i = 0; i < pieces; ++i) {
        const double x = rng.range(area.left(), area.right());
        // Higher pieces near the middle of the pile.
        const double t = (x - area.left()) / area.width();
        const double top = area.bottom() - area.height() * (0.35 + 0.65 * std::sin(t * 3.14159));
        const double y = rng.range(top, area.bottom());
        const double s = rng.range(1.5, 4.5);
        QPolygonF stone;
        // Five corners are spaced about 1.2566 rad apart and jittered by ±0.3. The vertical radius
        // factor (0.5 to 1.0) is smaller than the horizontal one (0.6 to 1.2), which flattens the
        // stones.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 1.2566 + rng.range(-0.3, 0.3);
            stone << QPointF(x + std::cos(a) * s * rng.range(0.6, 1.2), y + std::sin(a) * s * rng.range(0.5, 1.0));
        }
        // Each stone has a base grey. Red gets a small extra and blue a small deduction, giving
        // warm greys.
        const int g = 45 + rng.below(55);
        p.setBrush(QColor(g + rng.below(14), g, g - rng.below(10)));
        p.drawPolygon(stone);
    }
}

// Destroyed: the room after a blast, soot, cracks, a fallen beam and rubble on the floor.
QImage ruined(RoomPainter f, std::uint64_t seed) {
    // The destroyed picture starts from the unlit phase 0, dimmed by 0.9 and darkened by 0.72. Its
    // own Rng is the room seed xored with a fixed constant, so the damage layout is separate from
    // the painter's random stream but stays the same for each holder.
    QImage img = darkened(dimmed(render(f, 0, false, seed), 0.9), 0.72);
    Rng rng(seed ^ 0xD15EA5Eull);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Four soot patches, each a radial gradient from alpha 170 black to transparent. Filling the
    // whole rect darkens only inside each gradient's radius.
    for (int i = 0; i < 4; ++i) {
        const QPointF c(rng.range(15, 105), rng.range(8, 50));
        QRadialGradient g(c, rng.range(14, 26));
        g.setColorAt(0, QColor(0, 0, 0, 170));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(img.rect(), g);
    }
    // Three cracks start in the upper wall area, y 6 to 40, so they stay above the rubble band.
    for (int i = 0; i < 3; ++i) crack(p, rng, QPointF(rng.range(10, 110), rng.range(6, 40)), 6, 4.5);
    // A ceiling beam torn down across the room.
    const double x1 = rng.range(10, 45), x2 = rng.range(70, 108);
    const bool leftHigh = rng.real() < 0.5;
    const QPointF a(x1, leftHigh ? 4 : 58), b(x2, leftHigh ? 58 : 6);
    pipe(p, a, b, 5, QColor(70, 62, 54));
    // Sparking cable end hanging from the ceiling.
    const double cx = rng.range(20, 100);
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    p.drawLine(QPointF(cx, 4), QPointF(cx + 3, 22));
    // Seventy stones fill the floor band from y 48 to 70.
    rubble(p, rng, QRectF(2, 48, 115, 22), 70);
    // Scorched red glow of a warning lamp that still works.
    glow(p, QPointF(112, 9), 9, QColor(255, 40, 20), 120);
    lamp(p, QPointF(112, 9), 1.5, QColor(255, 40, 20), true);
    return img;
}

// Used for rooms with two holders. The first holder gets phases 0, 1 and 2 as Disabled, Pressed
// and Normal. The second holder gets phase 3 as Normal, asleep as Disabled and ruined as Pressed.
// All six share the seed taken from the first holder's name.
void addStandard(Album& a, const QString& title, const QString& first, const QString& second, RoomPainter f) {
    const std::uint64_t seed = seedOf(first);
    a.add(first, Kind::Disabled, render(f, 0, true, seed), kGroup, title + ": Bild 1");
    a.add(first, Kind::Pressed, render(f, 1, true, seed), kGroup, title + ": Bild 2");
    a.add(first, Kind::Normal, render(f, 2, true, seed), kGroup, title + ": Bild 3");
    a.add(second, Kind::Normal, render(f, 3, true, seed), kGroup, title + ": Bild 4");
    a.add(second, Kind::Disabled, asleep(f, seed), kGroup, title + ": schläft/untätig");
    a.add(second, Kind::Pressed, ruined(f, seed), kGroup, title + ": zerstört");
}

// Used for rooms with a single holder: the lit phase 0 as Normal, asleep as Disabled and ruined as
// Pressed, all seeded from the holder name.
void addSingle(Album& a, const QString& title, const QString& holder, RoomPainter f) {
    const std::uint64_t seed = seedOf(holder);
    a.add(holder, Kind::Normal, render(f, 0, true, seed), kGroup, title + ": aktiv");
    a.add(holder, Kind::Disabled, asleep(f, seed), kGroup, title + ": schläft/untätig");
    a.add(holder, Kind::Pressed, ruined(f, seed), kGroup, title + ": zerstört");
}

// ---- pictures that belong to no room type ----

void bareCave(QPainter& p, Rng& rng, int look) {
    // Raw rock hollow, not yet fitted out; look 0..2 vary the rock and the props.
    QLinearGradient g(0, 0, 0, kTileH);
    // The bare rock goes from a lighter top to a darker bottom. The blotches drawn next consume
    // rng in a fixed order, so the same seed and look always give the same rock.
    g.setColorAt(0, QColor(40, 38, 40));
    g.setColorAt(1, QColor(26, 25, 27));
    p.fillRect(QRect(0, 0, kTileW, kTileH), g);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF c(rng.range(0, kTileW), rng.range(0, kTileH));
        // Brightness rises by 3 per look, so the three looks differ slightly in tone as well as in
        // pattern.
        const int v = 30 + rng.below(26) + look * 3;
        p.setBrush(QColor(v + 3, v, v - 2, 200));
        p.drawEllipse(c, rng.range(4, 14), rng.range(3, 9));
    }
    // Shotcrete floor and two support arches.
    p.fillRect(QRectF(0, kFloorY, kTileW, 8), QColor(36, 35, 34));
    p.fillRect(QRectF(0, kFloorY, kTileW, 1), QColor(60, 58, 54));
    // The two arches are 5 px wide, at x 8 and 106, each with a 1 px highlight. The lintel from x
    // 8 to 111 joins their outer edges.
    for (double x : {8.0, 106.0}) {
        p.fillRect(QRectF(x, 2, 5, kFloorY - 2), QColor(58, 52, 44));
        p.fillRect(QRectF(x, 2, 1, kFloorY - 2), QColor(92, 84, 70));
    }
    p.fillRect(QRectF(8, 2, 103, 4), QColor(58, 52, 44));
    // Any look other than 0 or 1 takes the last branch.
    if (look == 0) {
        // A single caged work lamp, switched off, and a cable.
        p.setPen(QPen(QColor(15, 15, 15), 1));
        p.drawLine(QPointF(30, 6), QPointF(30, 14));
        lamp(p, QPointF(30, 16), 2.2, QColor(180, 170, 140), false);
        p.drawLine(QPointF(13, 10), QPointF(45, 12));
    } else if (look == 1) {
        // Puddle and a few left-behind crates.
        p.setBrush(QColor(30, 36, 44));
        p.drawEllipse(QPointF(84, 66), 14, 2.5);
        bevelBox(p, QRectF(16, 53, 12, 10), QColor(70, 58, 40));
        bevelBox(p, QRectF(22, 45, 10, 8), QColor(64, 54, 38));
    } else {
        // Drill marks and a marker spray on the rock.
        p.setPen(QPen(QColor(20, 20, 20), 1.2));
        for (int i = 0; i < 6; ++i) p.drawLine(QPointF(70 + i * 5, 14), QPointF(72 + i * 5, 34));
        p.setPen(QPen(QColor(170, 120, 30), 1.5));
        p.drawLine(QPointF(20, 20), QPointF(32, 32));
        p.drawLine(QPointF(32, 20), QPointF(20, 32));
    }
    // The slot number is printed at (50..70, 49..62): keep it dark there.
    p.fillRect(QRectF(46, 47, 28, 15), QColor(26, 25, 26, 170));
}

QImage emptyRoom(int look) {
    QImage img = tile();
    // Each look gets its own rock pattern from the Rng seed and its own grain seed.
    Rng rng(0xE3E3 + static_cast<std::uint64_t>(look) * 77);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        bareCave(p, rng, look);
    }
    grain(img, img.rect(), 6, 0x51 + static_cast<std::uint64_t>(look));
    return img;
}

QImage litRoom(int look) {
    // An empty slot that the player switched on: floodlights, build grid on the floor.
    QImage img = tile();
    // Always uses the look-0 props, but the Rng seed changes with look, so the rock differs
    // between the three versions.
    Rng rng(0xA3A3 + static_cast<std::uint64_t>(look));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        bareCave(p, rng, 0);
        QLinearGradient cone(0, 0, 0, kTileH);
        cone.setColorAt(0, QColor(255, 230, 160, 110));
        cone.setColorAt(1, QColor(255, 230, 160, 25));
        // The two light cones are trapezoids, 6 px wide at the lamp (y 7) and 44 px wide at the
        // floor. Their fill fades from alpha 110 to 25. Each lamp is drawn after its cone, so it
        // sits on top.
        for (double x : {30.0, 89.0}) {
            QPolygonF beam;
            beam << QPointF(x - 3, 7) << QPointF(x + 3, 7) << QPointF(x + 22, kFloorY) << QPointF(x - 22, kFloorY);
            p.setPen(Qt::NoPen);
            p.setBrush(cone);
            p.drawPolygon(beam);
            lamp(p, QPointF(x, 7), 2.5, pal::lampWarm, true);
        }
        // Marking tape of the planned room on the floor.
        p.setPen(QPen(pal::hazard, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(14, 64, 90, 5));
        // Look 0 is green, look 1 is the hazard colour and every other look is blue. The same
        // colour frames the slot and, mixed 30 % towards white, colours the text.
        const QColor sign = look == 0 ? QColor(90, 200, 90) : look == 1 ? pal::hazard : QColor(120, 160, 230);
        // Repeats the dark slot patch from bareCave with more opacity. The frame below is offset
        // by half a pixel so its 1 px line falls on pixel edges.
        p.fillRect(QRectF(46, 47, 28, 15), QColor(30, 30, 30, 200));
        p.setPen(QPen(sign, 1));
        p.drawRect(QRectF(45.5, 46.5, 28, 15));
        centredText(p, QRectF(12, 20, 95, 12), QStringLiteral("BAUPLATZ FREI"), pixelFont(8, true),
                    mix(sign, Qt::white, 0.3), QColor(0, 0, 0));
    }
    grain(img, img.rect(), 5, 0x77 + static_cast<std::uint64_t>(look));
    return img;
}

QImage constructionSite(int look) {
    QImage img = tile();
    Rng rng(0xB0B0 + static_cast<std::uint64_t>(look) * 31);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Look 2 of the bare cave puts the drill marks and the sprayed cross under the scaffold.
        bareCave(p, rng, 2);
        // Floodlight.
        lamp(p, QPointF(60, 7), 2.5, pal::lampWarm, true);
        glow(p, QPointF(60, 30), 40, pal::lampWarm, 50);
        // Scaffold.
        p.setPen(QPen(QColor(160, 150, 130), 1.2));
        // The whole scaffold, the wall and the workers shift with `left`. For look 1 it starts at
        // x 14 instead of 8.
        const double left = look == 1 ? 14 : 8;
        // Uprights stand every 19 px and stop before x 90. With left 8 that is x 8, 27, 46, 65 and
        // 84. With left 14 it is x 14, 33, 52 and 71. The ledgers span left to left + 76.
        for (double x = left; x < 90; x += 19) p.drawLine(QPointF(x, 14), QPointF(x, kFloorY));
        for (double y = 22; y < kFloorY; y += 14) p.drawLine(QPointF(left, y), QPointF(left + 76, y));
        p.setPen(QPen(QColor(130, 120, 100), 0.8));
        // Each brace runs from an upright at y 22 to the next upright at y 36.
        for (double x = left; x < 80; x += 19) p.drawLine(QPointF(x, 22), QPointF(x + 19, 36));
        // Planks on the scaffold levels.
        for (double y : {22.0, 36.0, 50.0}) p.fillRect(QRectF(left, y - 2, 76, 2), QColor(140, 100, 50));
        // Half-built wall.
        const int wallRows = look == 0 ? 2 : look == 1 ? 4 : 3;
        for (int r = 0; r < wallRows; ++r)
            for (int k = 0; k < 7; ++k)
                bevelBox(p, QRectF(left + 2 + k * 10 + (r % 2) * 5, kFloorY - 6 - r * 6, 9, 5), QColor(120, 112, 100));
        // Look 1 shows a crane hook and girder. Every other look shows the concrete mixer.
        if (look == 1) {
            // Crane hook with a girder.
            p.setPen(QPen(QColor(30, 30, 30), 0.8));
            p.drawLine(QPointF(70, 6), QPointF(70, 26));
            pipe(p, QPointF(56, 28), QPointF(86, 28), 3.5, pal::hazard);
        } else {
            // Concrete mixer.
            p.setBrush(QColor(200, 120, 30));
            p.setPen(QPen(QColor(30, 20, 10), 0.8));
            p.drawEllipse(QRectF(72, 46, 16, 12));
            p.fillRect(QRectF(74, 58, 12, 4), QColor(60, 60, 60));
        }
        // Workers in orange.
        person(p, QPointF(left + 30, 34), 11, QColor(230, 120, 30), false, look == 2 ? 1.0 : 0.4);
        person(p, QPointF(left + 52, kFloorY), 12, QColor(230, 120, 30), true, 0.8);
        hazardStripes(p, QRectF(0, kFloorY + 4, kTileW, 3), 3);
        // The progress gauge is copied into x 97..101, y 21..42: give it a plate to sit on.
        p.fillRect(QRectF(94, 18, 11, 28), QColor(40, 40, 40));
        p.setPen(QPen(QColor(110, 110, 100), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(94.5, 18.5, 10, 27));
    }
    grain(img, img.rect(), 5, 0xC0 + static_cast<std::uint64_t>(look));
    return img;
}

// Draws nine flame tongues, every 13 px from x 8, each jittered by ±3. The height is strength ×
// (22 + 18·sin(i·1.7 + phase·1.57) + 0..10), so each phase advances the wave by about a quarter
// turn. For example, i 0 at phase 0 with zero jitter is 22 px high. Each base is 18 px wide and
// reaches 4 px below the floor.
void flames(QPainter& p, Rng& rng, int phase, double strength) {
    for (int i = 0; i < 9; ++i) {
        const double x = 8 + i * 13 + rng.range(-3, 3);
        const double h = strength * (22 + 18 * std::sin(i * 1.7 + phase * 1.57) + rng.range(0, 10));
        QPainterPath f(QPointF(x - 9, kFloorY + 4));
        f.cubicTo(QPointF(x - 8, kFloorY - h * 0.5), QPointF(x - 2 + std::sin(phase + i) * 4, kFloorY - h * 0.8),
                  QPointF(x + std::sin(phase * 1.3 + i) * 5, kFloorY - h));
        f.cubicTo(QPointF(x + 3, kFloorY - h * 0.6), QPointF(x + 9, kFloorY - h * 0.4), QPointF(x + 9, kFloorY + 4));
        // The gradient runs per flame from a faint orange tip to a solid pale base.
        QLinearGradient g(0, kFloorY - h, 0, kFloorY + 4);
        g.setColorAt(0, QColor(255, 80, 10, 40));
        g.setColorAt(0.35, QColor(255, 130, 20, 220));
        g.setColorAt(0.8, QColor(255, 220, 90, 240));
        g.setColorAt(1, QColor(255, 250, 200, 255));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(f);
    }
}

QImage fire(int phase) {
    QImage img = tile();
    // This Rng drives the smoke and flames and changes with phase. The cave gets its own fixed Rng
    // below, so the rock stays identical across all four fire frames.
    Rng rng(0xF1 + static_cast<std::uint64_t>(phase) * 13);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        Rng cave(0xF1);
        bareCave(p, cave, 0);
        p.fillRect(img.rect(), QColor(60, 10, 0, 120));
        // Smoke rolling under the ceiling.
        for (int i = 0; i < 8; ++i) {
            // The smoke puffs shift 3 px to the right per phase.
            const QPointF c(8 + i * 15 + phase * 3, 6 + rng.range(0, 6));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(25, 22, 22, 200));
            p.drawEllipse(c, 12, 7);
        }
        glow(p, QPointF(60, 55), 70, QColor(255, 110, 20), 150);
        // Odd phases burn 12 % higher (strength 1.12 against 1.0).
        flames(p, rng, phase, 1.0 + 0.12 * (phase % 2));
    }
    grain(img, img.rect(), 5, 0xF2 + static_cast<std::uint64_t>(phase));
    return img;
}

QImage burnedOut(bool smouldering) {
    QImage img = tile();
    // A fixed seed means both variants get the same rubble. The glowing embers are drawn only
    // after the rubble has consumed the same draws, so turning smouldering on adds spots without
    // moving any stones.
    Rng rng(0xA5A5);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Uses the same cave seed as fire(), so the burned-out room shows the rock that was
        // burning.
        Rng cave(0xF1);
        bareCave(p, cave, 0);
    }
    // The first painter is gone before the image is replaced by its dimmed and darkened copy. The
    // second painter then works on the new image.
    img = darkened(dimmed(img, 0.8), 0.55);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Charred beams and ash heaps.
        pipe(p, QPointF(12, 8), QPointF(60, 60), 4.5, QColor(30, 26, 24));
        pipe(p, QPointF(104, 10), QPointF(70, 62), 4, QColor(34, 28, 24));
        rubble(p, rng, QRectF(4, 50, 111, 20), 60);
        if (smouldering) {
            for (int i = 0; i < 14; ++i) {
                const QPointF c(rng.range(10, 110), rng.range(56, 68));
                glow(p, c, 4, QColor(255, 90, 10), 200);
            }
        }
    }
    grain(img, img.rect(), 4, 0xA6);
    return img;
}

}  // namespace

// Most rooms follow the addStandard or addSingle layout. Rooms with a different holder or kind
// order are spelled out in the blocks below.
void paintRooms(Album& a) {
    addStandard(a, "Kraftwerk", "PicStore_PWR", "PicStore_PWR2", paintKraftwerk);
    addStandard(a, "Wasserwerk", "PicStore_WAS_Einfach", "PicStore_WAS_Einfach2", paintWasserwerk);
    addStandard(a, "Acker", "PicStore_Acker", "PicStore_Acker2", paintAcker);
    addStandard(a, "Garten", "PicStore_Garden", "PicStore_Garden2", paintGarten);
    addStandard(a, "Zeltlager", "PicStore_Wohn", "PicStore_Wohn2", paintZeltlager);
    addStandard(a, "Bergwerk", "PicStore_Bergwerk", "PicStore_Bergwerk2", paintBergwerk);
    addSingle(a, "Wohneinheit", "PicStore_WohnBig", paintWohneinheit);
    addStandard(a, "Luftfilter", "PicStore_AirLow", "PicStore_AirLow2", paintLuftfilter);
    addStandard(a, "Werkstatt", "PicStore_Repairbay", "PicStore_Repair2", paintWerkstatt);
    addSingle(a, "Schule", "PicStore_Schule", paintSchule);
    addStandard(a, "Badehaus", "PicStore_Bad", "PicStore_Bad2", paintBadehaus);
    addStandard(a, "Labor", "PicStore_Labor", "PicStore_Labor2", paintLabor);
    {
        // Kraftwerk II cycles normal, pressed, disabled of its first holder.
        const std::uint64_t seed = seedOf("PicStore_PowerII");
        // Kraftwerk II differs from addStandard only in the first holder, where phases 0, 1 and 2
        // go to Normal, Pressed and Disabled.
        const QString t = QStringLiteral("Kraftwerk II");
        a.add("PicStore_PowerII", Kind::Normal, render(paintKraftwerk2, 0, true, seed), kGroup, t + ": Bild 1");
        a.add("PicStore_PowerII", Kind::Pressed, render(paintKraftwerk2, 1, true, seed), kGroup, t + ": Bild 2");
        a.add("PicStore_PowerII", Kind::Disabled, render(paintKraftwerk2, 2, true, seed), kGroup, t + ": Bild 3");
        a.add("PicStore_PowerII_2", Kind::Normal, render(paintKraftwerk2, 3, true, seed), kGroup, t + ": Bild 4");
        a.add("PicStore_PowerII_2", Kind::Disabled, asleep(paintKraftwerk2, seed), kGroup, t + ": schläft/untätig");
        a.add("PicStore_PowerII_2", Kind::Pressed, ruined(paintKraftwerk2, seed), kGroup, t + ": zerstört");
    }
    addSingle(a, "Krankenhaus", "PicStore_Klinik1", paintKrankenhaus);
    addStandard(a, "KI-Luftfilter", "PicStore_AirKI", "PicStore_AirKI2", paintKiLuftfilter);
    addStandard(a, "KI-Kraftwerk", "PicStore_KI_Kraftwerk", "PicStore_KI_Kraftwerk2", paintKiKraftwerk);
    addStandard(a, "Wasserwerk II", "PicStore_Water", "PicStore_Water2", paintWasserwerk2);
    addStandard(a, "Luftfilter II", "PicStore_Airclean", "PicStore_Airclean2", paintLuftfilter2);
    addStandard(a, "Wachhaus", "PicStore_Guard", "PicStore_Guard2", paintWachhaus);
    addStandard(a, "KI-Wachhaus", "PicStore_KIGuard", "PicStore_KIGuard2", paintKiWachhaus);
    addSingle(a, "Medi-Station", "PicStore_Medicenter", paintMediStation);
    addSingle(a, "Kapelle", "PicStore_Church", paintKapelle);
    addSingle(a, "Rattenfänger", "PicStore_Rats2", paintRattenfaenger);
    {
        // Kantine: normal, pressed, disabled of the first holder, then the second holder.
        const std::uint64_t seed = seedOf("PicStore_Diner");
        // Same layout as the Kraftwerk II block: the first holder takes phases 0 to 2 in the order
        // Normal, Pressed, Disabled.
        const QString t = QStringLiteral("Kantine");
        a.add("PicStore_Diner", Kind::Normal, render(paintKantine, 0, true, seed), kGroup, t + ": Bild 1");
        a.add("PicStore_Diner", Kind::Pressed, render(paintKantine, 1, true, seed), kGroup, t + ": Bild 2");
        a.add("PicStore_Diner", Kind::Disabled, render(paintKantine, 2, true, seed), kGroup, t + ": Bild 3");
        a.add("PicStore_Diner2", Kind::Normal, render(paintKantine, 3, true, seed), kGroup, t + ": Bild 4");
        a.add("PicStore_Diner2", Kind::Disabled, asleep(paintKantine, seed), kGroup, t + ": schläft/untätig");
        a.add("PicStore_Diner2", Kind::Pressed, ruined(paintKantine, seed), kGroup, t + ": zerstört");
    }
    addSingle(a, "Treibhaus", "PicStore_GreenHouse", paintTreibhaus);
    addSingle(a, "Universität", "PicStore_Universität", paintUniversitaet);
    addStandard(a, "Ecto-Schild", "PicStore_Ecto", "PicStore_Ecto2", paintEctoSchild);
    addSingle(a, "Baracken", "PicStore_WohnMiD", paintBaracken);
    addSingle(a, "Lager", "PicStore_Lager", paintLager);
    {
        // Wasserpumpe: frame 1 is the second holder, frames 2..4 the first holder's
        // disabled, pressed and normal pictures.
        const std::uint64_t seed = seedOf("PicStore_Pumpe1");
        // The seed comes from Pumpe1, even though phase 0 and the asleep and ruined pictures go to
        // Pumpe2.
        const QString t = QStringLiteral("Wasserpumpe");
        a.add("PicStore_Pumpe2", Kind::Normal, render(paintWasserpumpe, 0, true, seed), kGroup, t + ": Bild 1");
        a.add("PicStore_Pumpe1", Kind::Disabled, render(paintWasserpumpe, 1, true, seed), kGroup, t + ": Bild 2");
        a.add("PicStore_Pumpe1", Kind::Pressed, render(paintWasserpumpe, 2, true, seed), kGroup, t + ": Bild 3");
        a.add("PicStore_Pumpe1", Kind::Normal, render(paintWasserpumpe, 3, true, seed), kGroup, t + ": Bild 4");
        a.add("PicStore_Pumpe2", Kind::Disabled, asleep(paintWasserpumpe, seed), kGroup, t + ": schläft/untätig");
        a.add("PicStore_Pumpe2", Kind::Pressed, ruined(paintWasserpumpe, seed), kGroup, t + ": zerstört");
    }
    addStandard(a, "KI-Wasserwerk", "PicStore_KI_Water", "PicStore_KI_Water2", paintKiWasserwerk);
    addSingle(a, "KI-Treibhaus", "PicStore_KIGreen", paintKiTreibhaus);
    {
        // Terraformer pictures follow its power, from idle to full: Terra1 pressed, Terra1 normal,
        // Terra2 disabled, Terra2 pressed, Terra2 normal. Terra1 disabled is the machine switched off.
        const std::uint64_t seed = seedOf("PicStore_Terra1");
        // Phases 0 to 4 are used. No ruined picture is added for this room.
        const QString t = QStringLiteral("Terraformer");
        a.add("PicStore_Terra1", Kind::Pressed, render(paintTerraformer, 0, true, seed), kGroup,
              t + ": Leistung 0-20 %");
        a.add("PicStore_Terra1", Kind::Normal, render(paintTerraformer, 1, true, seed), kGroup, t + ": Leistung 40 %");
        a.add("PicStore_Terra2", Kind::Disabled, render(paintTerraformer, 2, true, seed), kGroup,
              t + ": Leistung 60-70 %");
        a.add("PicStore_Terra2", Kind::Pressed, render(paintTerraformer, 3, true, seed), kGroup,
              t + ": Leistung 80-90 %");
        a.add("PicStore_Terra2", Kind::Normal, render(paintTerraformer, 4, true, seed), kGroup, t + ": Leistung 100 %");
        a.add("PicStore_Terra1", Kind::Disabled, asleep(paintTerraformer, seed), kGroup, t + ": aus");
    }

    // A separate group for the pictures that belong to no room type.
    const QString other = QStringLiteral("Feuer, Leer, Bau");
    // Fire phases 0 to 2 fill the first holder. Phase 3 and the two burned-out variants fill the
    // second.
    a.add("PicStore_Burn", Kind::Normal, fire(0), other, "Feuer: Bild 1");
    a.add("PicStore_Burn", Kind::Disabled, fire(1), other, "Feuer: Bild 2");
    a.add("PicStore_Burn", Kind::Pressed, fire(2), other, "Feuer: Bild 3");
    a.add("PicStore_Burn2", Kind::Pressed, fire(3), other, "Feuer: Bild 4");
    a.add("PicStore_Burn2", Kind::Disabled, burnedOut(false), other, "ausgebrannt");
    a.add("PicStore_Burn2", Kind::Normal, burnedOut(true), other, "glimmt nach");
    // Each kind of this holder gets one of the three bare-cave looks.
    a.add("EMPTY_ROOMS", Kind::Normal, emptyRoom(0), other, "leer: Ansicht 1");
    a.add("EMPTY_ROOMS", Kind::Disabled, emptyRoom(1), other, "leer: Ansicht 2");
    a.add("EMPTY_ROOMS", Kind::Pressed, emptyRoom(2), other, "leer: Ansicht 3");
    a.add("PicStore", Kind::Normal, litRoom(0), other, "beleuchtet (gewählt)");
    a.add("PicStore", Kind::Disabled, litRoom(1), other, "beleuchtet, gelb");
    a.add("PicStore", Kind::Pressed, litRoom(2), other, "beleuchtet, blau");
    // The three construction looks go to Disabled, Pressed and Normal, in that order.
    a.add("PicStore_Build", Kind::Disabled, constructionSite(0), other, "Baustelle 1");
    a.add("PicStore_Build", Kind::Pressed, constructionSite(1), other, "Baustelle 2");
    a.add("PicStore_Build", Kind::Normal, constructionSite(2), other, "Baustelle 3");
}

// ---- the room shell ----

void roomShell(QPainter& p, const RoomCtx& c, const Shell& s) {
    // An unlit room scales all three wall shades by 0.75. For example, the bright band at 0.35
    // drops from 0.95 to about 0.71.
    const double light = c.lit ? 1.0 : 0.75;
    QLinearGradient wall(0, 0, 0, kFloorY);
    wall.setColorAt(0, shade(s.wall, 0.55 * light));
    wall.setColorAt(0.35, shade(s.wall, 0.95 * light));
    wall.setColorAt(1, shade(s.wall, 0.7 * light));
    p.fillRect(QRectF(0, 0, kTileW, kFloorY), wall);
    // Wall panels.
    p.setPen(QPen(shade(s.wall, 0.5), 1));
    // Panel seams run every 26 px from x 20, with a horizontal rail at y 34.5. The half-pixel
    // offsets put the 1 px lines on whole pixels.
    for (int x = 20; x < kTileW; x += 26) p.drawLine(QPointF(x + 0.5, 6), QPointF(x + 0.5, kFloorY));
    p.drawLine(QPointF(0, 34.5), QPointF(kTileW, 34.5));
    // Ceiling.
    metalPlate(p, QRectF(0, 0, kTileW, 5), pal::steelDark);
    // Unlit rooms show grey fittings and no glow.
    if (s.ceilingLamps) {
        for (double x : {22.0, 96.0}) {
            p.fillRect(QRectF(x - 6, 4, 12, 2), c.lit ? pal::lampWarm : QColor(70, 70, 66));
            if (c.lit) glow(p, QPointF(x, 6), 26, pal::lampWarm, 70);
        }
    }
    // Floor grating and the supply-colour strip.
    metalPlate(p, QRectF(0, kFloorY, kTileW, kTileH - kFloorY), QColor(58, 60, 62));
    p.setPen(QPen(QColor(30, 32, 34), 1));
    // The grating lines run every 5 px and start 2 px below the floor edge, leaving room for the
    // accent strip.
    for (int x = 3; x < kTileW; x += 5) p.drawLine(QPointF(x + 0.5, kFloorY + 2), QPointF(x + 0.5, kTileH));
    // The supply colour is dimmed to 0.4 when unlit. It is painted after the floor plate, so it
    // sits on top of it.
    p.fillRect(QRectF(0, kFloorY, kTileW, 1.5), c.lit ? s.accent : shade(s.accent, 0.4));
}

void shellFinish(QImage& img, std::uint64_t seed) {
    // Grain is applied before the border, so the edge lines stay free of noise.
    grain(img, img.rect(), 4, seed);
    QPainter p(&img);
    // Bulkhead edge so neighbouring tiles stay apart.
    p.setPen(QColor(12, 12, 14));
    // The dark frame runs along the outermost pixels. A faint light line one pixel inside marks
    // the top edge.
    p.drawRect(QRect(0, 0, kTileW - 1, kTileH - 1));
    p.setPen(QColor(90, 90, 92, 90));
    p.drawLine(1, 1, kTileW - 2, 1);
}

}  // namespace art
