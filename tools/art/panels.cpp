// The message screen (monitor frame, caption boxes, eye), list buttons with their lamps,
// gauge faces, the people and calendar panels, the info panel and the small odd pictures.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "draw.h"

namespace art {

namespace {

// Group names handed to Album::add with each picture; every picture added in this file uses one of
// these three.
const QString kScreen = QStringLiteral("Nachrichtenschirm");
const QString kButtons = QStringLiteral("Knöpfe");
const QString kGauges = QStringLiteral("Anzeigen");

// Paints one picture. It fills a canvas, runs the painter function on it with antialiasing, and
// then adds grain seeded by `seed`, so the same call always gives the same pixels. `arg` goes
// straight to the painter, which reads it as a variant number.
QImage painted(int w, int h, const QColor& fill, void (*fn)(QPainter&, int, int, int), int arg, std::uint64_t seed,
               int grainAmount = 3) {
    QImage img = canvas(w, h, fill);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        fn(p, w, h, arg);
    }
    // A grainAmount of 0 skips the noise. The small pictures below pass 0 and keep flat, exact
    // colours.
    if (grainAmount > 0) grain(img, img.rect(), grainAmount, seed);
    return img;
}

// ---- list button: brushed plate, the game prints the caption from x 5; lamp at the right end.
// arg: 0 green lamp, 1 yellow lamp, 2 red lamp, 3 pressed without lamp.
void listButton(QPainter& p, int w, int h, int arg) {
    // With arg 3 the gradient runs darker at the top and the bevel colours swap (light edge at
    // bottom and right), so the plate looks pushed in.
    const bool pressed = arg == 3;
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, pressed ? QColor(140, 142, 132) : QColor(196, 198, 188));
    g.setColorAt(1, pressed ? QColor(170, 172, 162) : QColor(150, 152, 142));
    p.fillRect(QRect(0, 0, w, h), g);
    // The light top and left edge plus the dark bottom and right edge make the raised bevel. The
    // pressed variant reverses them.
    p.setPen(pressed ? QColor(80, 80, 76) : QColor(230, 232, 224));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(pressed ? QColor(230, 232, 224) : QColor(80, 80, 76));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    // Lamp socket.
    const QPointF c(w - 6.5, h / 2.0);
    p.setPen(QPen(QColor(60, 60, 56), 1));
    p.setBrush(QColor(40, 40, 38));
    p.drawEllipse(c, 3.6, 3.6);
    // The socket is always drawn; the coloured bulb only appears when not pressed.
    if (!pressed) {
        // arg 0 gives green and 1 gives yellow; any other value, 2 in practice, falls through to
        // red.
        const QColor col = arg == 0 ? QColor(60, 230, 60) : arg == 1 ? QColor(250, 210, 30) : QColor(235, 40, 30);
        // The focus is moved 0.8 px up and left, and the centre blends 70% toward white, so the
        // highlight sits off centre like a reflection.
        QRadialGradient lg(c + QPointF(-0.8, -0.8), 3.2);
        lg.setColorAt(0, mix(col, Qt::white, 0.7));
        lg.setColorAt(0.5, col);
        lg.setColorAt(1, shade(col, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(lg);
        p.drawEllipse(c, 2.7, 2.7);
    }
}

// ---- caption box of the message screen (the game prints the caption at about (5..11, 2)).
void captionBox(QPainter& p, int w, int h, int pressed) {
    // `pressed` is an int used as a flag: any nonzero value picks the darker-top gradient and the
    // swapped bevel, as in listButton.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, pressed ? QColor(150, 154, 140) : QColor(200, 204, 188));
    g.setColorAt(1, pressed ? QColor(176, 180, 164) : QColor(150, 154, 138));
    p.fillRect(QRect(0, 0, w, h), g);
    p.setPen(pressed ? QColor(70, 72, 64) : QColor(235, 238, 226));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(pressed ? QColor(235, 238, 226) : QColor(70, 72, 64));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    // Four dots 2 px in from each corner stand in for screw heads.
    p.setPen(QColor(120, 124, 110));
    p.drawPoint(2, 2);
    p.drawPoint(w - 3, 2);
    p.drawPoint(2, h - 3);
    p.drawPoint(w - 3, h - 3);
}

void arrowBox(QPainter& p, int w, int h, int arg) {
    // Bit 0 of arg means pressed and is passed on to captionBox. Bit 1 means the arrow points
    // right.
    captionBox(p, w, h, arg & 1);
    const bool right = arg & 2;
    QPolygonF tri;
    // When pressed, the arrow moves half a pixel down and right along with the sunken box. On the
    // 17 x 17 box the centre goes from (8.5, 8.5) to (9, 9).
    const double cx = w / 2.0 + ((arg & 1) ? 0.5 : 0), cy = h / 2.0 + ((arg & 1) ? 0.5 : 0);
    // The right-pointing tip is at cx + 4 and its base at cx − 3, 9 px tall. The left case mirrors
    // this.
    if (right)
        tri << QPointF(cx - 3, cy - 4.5) << QPointF(cx + 4, cy) << QPointF(cx - 3, cy + 4.5);
    else
        tri << QPointF(cx + 3, cy - 4.5) << QPointF(cx - 4, cy) << QPointF(cx + 3, cy + 4.5);
    p.setPen(QPen(pal::captionShade, 1));
    p.setBrush(pal::captionColour);
    p.drawPolygon(tri);
}

void closeBox(QPainter& p, int w, int h, int pressed) {
    captionBox(p, w, h, pressed);
    // The cross shifts half a pixel when pressed. On the 15 x 14 box its strokes run from (4.5, 4)
    // to (10.5, 10) and from (10.5, 4) to (4.5, 10).
    const double o = pressed ? 0.5 : 0;
    p.setPen(QPen(QColor(150, 30, 20), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5 + o, 4 + o), QPointF(w - 4.5 + o, h - 4 + o));
    p.drawLine(QPointF(w - 4.5 + o, 4 + o), QPointF(4.5 + o, h - 4 + o));
}

// ---- the monitor of the message screen (281 x 318).
void monitor(QPainter& p, int w, int h, int) {
    // Casing.
    QLinearGradient g(0, 0, w, h);
    // A diagonal gradient from the top-left corner to the bottom-right corner shades the casing
    // light to dark.
    g.setColorAt(0, QColor(112, 110, 100));
    g.setColorAt(1, QColor(70, 68, 62));
    p.setPen(QPen(QColor(20, 20, 18), 1));
    p.setBrush(g);
    // The 0.5 offsets put the 1 px pen on pixel centres, so the outline stays sharp with
    // antialiasing on.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 10, 10);
    p.setPen(QPen(QColor(160, 158, 146), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 2.5, w - 5, h - 5), 8, 8);
    // Title strip where the game prints the sender or the AI's name (89..193, 5..19).
    p.fillRect(QRectF(84, 3, 114, 18), QColor(40, 40, 36));
    p.fillRect(QRectF(85, 4, 112, 16), QColor(150, 152, 136));
    // Eye socket (236, 1; 20 x 20) and close button bay (260, 6).
    p.setBrush(QColor(30, 30, 28));
    p.setPen(Qt::NoPen);
    // The dark ellipse spans 234..258 by 0..22 and frames the separate 20 x 20 EyeBox picture the
    // game places at (236, 1).
    p.drawEllipse(QRectF(234, 0, 24, 22));
    p.fillRect(QRectF(258, 4, 19, 18), QColor(40, 40, 36));
    // Tube bezel around the text area (13, 24; 255 x 260).
    p.setBrush(QColor(24, 24, 22));
    // There are two bezel layers, a near-black outer ring and a grey inner lip. The glass fill
    // below covers the rest except a 2 px edge.
    p.drawRoundedRect(QRectF(7, 20, 267, 269), 9, 9);
    p.setBrush(QColor(96, 100, 96));
    p.drawRoundedRect(QRectF(11, 22, 259, 264), 6, 6);
    // The glass is light enough that the screen's dark grey text reads well on all of it (a
    // contrast of 4.5:1 at the darkest point, at the foot).
    QLinearGradient glass(0, 24, 0, 284);
    // The glass darkens only slightly toward the foot, 190 to 176 in red, keeping the whole text
    // area bright.
    glass.setColorAt(0, QColor(190, 194, 186));
    glass.setColorAt(1, QColor(176, 180, 172));
    p.fillRect(QRectF(13, 24, 255, 260), glass);
    // Button ledge (y 295..312).
    p.fillRect(QRectF(14, 291, 253, 24), QColor(50, 50, 46));
    // A dark top line and a light bottom line make the ledge look recessed.
    p.fillRect(QRectF(14, 291, 253, 1), QColor(30, 30, 28));
    p.fillRect(QRectF(14, 314, 253, 1), QColor(140, 138, 126));
    // Maker's plate and screws.
    p.setFont(pixelFont(8, true));
    p.setPen(QColor(40, 40, 36));
    // The caption is drawn twice: dark one pixel down and right, then light on top, which gives an
    // engraved look.
    p.drawText(QRectF(10, 4, 70, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KAVREK-TERM"));
    p.setPen(QColor(170, 168, 150));
    p.drawText(QRectF(9, 3, 70, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KAVREK-TERM"));
    for (QPointF s : {QPointF(8, 8), QPointF(205, 11), QPointF(8, h - 8.0), QPointF(w - 8.0, h - 8.0)}) rivet(p, s, 2);
    lamp(p, QPointF(220, 11), 2, QColor(80, 240, 80), true);
}

void eyeSocket(QPainter& p, int w, int h, int) {
    p.fillRect(QRect(0, 0, w, h), QColor(30, 30, 28));
    // The radial gradient is centred on the 18 x 18 ellipse at (1, 1), so its dark rim reaches the
    // ellipse edge.
    QRadialGradient g(QPointF(9.5, 9.5), 9);
    g.setColorAt(0, QColor(70, 66, 66));
    g.setColorAt(0.8, QColor(44, 42, 42));
    g.setColorAt(1, QColor(16, 16, 16));
    p.setPen(QPen(QColor(110, 108, 100), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 18, 18));
}

// ---- gauge face (100 x 71). The needle tip for value N (0..66) lies at
// (N + 6 + (N - 44)/3.2, |N - 44|/2.9 + 8); the scale follows that curve. The caption is
// printed at (10, 47) and the lamps sit at (39|49|59..61, 61..64).
QPointF needleTip(double n) { return QPointF(n + 6 + (n - 44) / 3.2, std::abs(n - 44) / 2.9 + 8); }
// The foot shares the tip's x without the lean term and lies lower. Example for N = 18: the tip is
// (15.9, 17.0) and the foot is (24, 43.5). For N = 44 both have x 50, with the tip at y 8 and the
// foot at y 36.
QPointF needleFoot(double n) { return QPointF(n + 6, std::abs(n - 44) / 2.9 / 1.2 + 36); }

void gaugeIcon(QPainter& p, int which, const QRectF& r, const QColor& col) {
    // save() and restore() keep the pen and brush changes below from leaking into gaugeFace, which
    // goes on drawing rivets afterwards.
    p.save();
    p.setPen(QPen(shade(col, 0.5), 1));
    p.setBrush(col);
    const QPointF c = r.center();
    // `which` follows the gauge order 0..6. Any other value, 7 for security, draws the shield.
    switch (which) {
        case 0: {  // energy: lightning
            QPolygonF bolt;
            // Six points make the zigzag bolt: from the top right down to a left notch, to the
            // bottom, then back up on the right.
            bolt << QPointF(c.x() + 1, r.top()) << QPointF(c.x() - 4, c.y() + 1) << QPointF(c.x(), c.y() + 1)
                 << QPointF(c.x() - 2, r.bottom()) << QPointF(c.x() + 4, c.y() - 1) << QPointF(c.x(), c.y() - 1);
            p.drawPolygon(bolt);
            break;
        }
        case 1: {  // water: drop
            QPainterPath d(QPointF(c.x(), r.top()));
            // Two mirrored cubic curves meet at the pointed top and share a rounded base on
            // r.bottom().
            d.cubicTo(QPointF(c.x() + 6, c.y() + 1), QPointF(c.x() + 5, r.bottom()), QPointF(c.x(), r.bottom()));
            d.cubicTo(QPointF(c.x() - 5, r.bottom()), QPointF(c.x() - 6, c.y() + 1), QPointF(c.x(), r.top()));
            p.drawPath(d);
            break;
        }
        case 2: {  // morale: face
            p.drawEllipse(c, 5, 5);
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.drawPoint(c + QPointF(-2, -1.5));
            p.drawPoint(c + QPointF(2, -1.5));
            p.setBrush(Qt::NoBrush);
            // drawArc takes angles in sixteenths of a degree. Starting at 200° and spanning 140°
            // sweeps the lower part of the ellipse, which makes the smile.
            p.drawArc(QRectF(c.x() - 3, c.y() - 2, 6, 5), 200 * 16, 140 * 16);
            break;
        }
        case 3: {  // air: wind lines
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(col, 1.5, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 3; ++i) {
                // The lines are 4 px apart. Each starts i px further right, and its end moves one
                // pixel right on odd rows, giving ragged gusts.
                const double y = r.top() + 2 + i * 4;
                p.drawLine(QPointF(r.left() + i, y), QPointF(r.right() - 2 + i % 2, y));
            }
            break;
        }
        case 4: {  // food: ear of wheat
            p.setPen(QPen(shade(col, 0.6), 1));
            p.drawLine(QPointF(c.x(), r.bottom()), QPointF(c.x(), r.top() + 2));
            for (int i = 0; i < 3; ++i) {
                // Three pairs of small ellipses either side of the stem form the grains.
                p.drawEllipse(QPointF(c.x() - 2, r.top() + 3 + i * 3), 1.8, 1.2);
                p.drawEllipse(QPointF(c.x() + 2, r.top() + 3 + i * 3), 1.8, 1.2);
            }
            break;
        }
        case 5:  // health: cross
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(c.x() - 1.5, r.top() + 1, 3, r.height() - 2));
            p.drawRect(QRectF(r.left() + 1, c.y() - 1.5, r.width() - 2, 3));
            break;
        case 6:  // IQ: light bulb
            // The bulb sits 1.5 px above centre, and a grey 4 x 3 base sits under it.
            p.drawEllipse(QPointF(c.x(), c.y() - 1.5), 4, 4);
            p.setBrush(QColor(90, 90, 90));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(c.x() - 2, c.y() + 2.5, 4, 3));
            break;
        default: {  // security: shield
            // The flat top corners run down straight to mid-height, then two quadratic curves meet
            // in a point at the bottom centre.
            QPainterPath s(QPointF(r.left() + 1, r.top() + 1));
            s.lineTo(r.right() - 1, r.top() + 1);
            s.lineTo(r.right() - 1, c.y());
            s.quadTo(r.right() - 1, r.bottom() - 1, c.x(), r.bottom());
            s.quadTo(r.left() + 1, r.bottom() - 1, r.left() + 1, c.y());
            s.closeSubpath();
            p.drawPath(s);
            break;
        }
    }
    p.restore();
}

void gaugeFace(QPainter& p, int w, int h, int which) {
    // Eight accents, in the same order as gaugeNotes in paintPanels. `which` indexes the array
    // directly, so it must be 0..7.
    static const QColor accents[] = {
        pal::energy,           pal::water,           QColor(240, 150, 200), pal::air, pal::food, QColor(120, 230, 170),
        QColor(190, 150, 255), QColor(110, 150, 255)};
    const QColor accent = accents[which];
    // Housing.
    metalPlate(p, QRectF(0, 0, w, h), QColor(74, 72, 66));
    p.setPen(QColor(20, 20, 18));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    // Cream dial.
    QPainterPath dial;
    // The dial's top edge is a quadratic curve from (3, 20) to (96, 16) with its control point at
    // (50, −4), roughly following the arc of the needle tips.
    dial.moveTo(3, 60);
    dial.lineTo(3, 20);
    dial.quadTo(50, -4, 96, 16);
    dial.lineTo(96, 60);
    dial.closeSubpath();
    QLinearGradient dg(0, 0, 0, 60);
    dg.setColorAt(0, QColor(236, 230, 206));
    dg.setColorAt(1, QColor(200, 194, 170));
    p.setPen(QPen(QColor(40, 40, 36), 1));
    p.setBrush(dg);
    p.drawPath(dial);
    // Scale band along the needle tips: red below the zero mark (N 18), then the accent colour.
    for (double n = 0; n < 66; n += 0.5) {
        const QPointF a = needleTip(n), b = needleTip(n + 0.5);
        const QPointF in = needleFoot(n);
        // `dir` is the unit vector from the tip toward the foot. Offsets along it move marks
        // inward along the needle's own line.
        const QPointF dir = (in - a) / std::hypot(in.x() - a.x(), in.y() - a.y());
        const QColor band = n < 18 ? QColor(210, 50, 40) : n < 26 ? QColor(230, 190, 50) : shade(accent, 0.85);
        p.setPen(QPen(band, 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a + dir * 3.5, b + dir * 3.5);
    }
    // Ticks fall at 0, 6, …, 66, twelve in all. Those with n % 12 == 6 (6, 18, 30, …) reach 6.5 px
    // inward instead of 5. The zero mark at 18 also gets a thicker pen.
    for (int n = 0; n <= 66; n += 6) {
        const QPointF a = needleTip(n), in = needleFoot(n);
        const QPointF dir = (in - a) / std::hypot(in.x() - a.x(), in.y() - a.y());
        p.setPen(QPen(QColor(40, 40, 36), n == 18 ? 1.4 : 0.9));
        p.drawLine(a + dir * 1.5, a + dir * (n % 12 == 6 ? 6.5 : 5));
    }
    // Caption strip (the game prints the gauge name at (10, 47)) and lamp sockets.
    p.fillRect(QRectF(4, 46, 92, 14), QColor(190, 186, 164, 120));
    p.fillRect(QRectF(4, 60, 92, 8), QColor(58, 56, 52));
    // The sockets are 5 px squares at x 38, 48 and 58, under the lamps the game lights.
    for (double x : {40.0, 50.0, 60.0}) p.fillRect(QRectF(x - 2, 60.5, 5, 5), QColor(24, 24, 22));
    // The icon goes into an 12 x 11 box in the bottom right corner, over the dark lamp strip.
    gaugeIcon(p, which, QRectF(83, 58, 12, 11), accent);
    for (QPointF s : {QPointF(5, 64), QPointF(73, 64)}) rivet(p, s, 1.3);
}

// ---- people panel (103 x 100): digit windows for the counts printed by the game.
void digitWindow(QPainter& p, const QRectF& r) {
    // A grey rim 1 px wider on every side frames the near-black face. A faint line across the
    // vertical centre imitates a split segment display.
    p.fillRect(r.adjusted(-1, -1, 1, 1), QColor(70, 70, 66));
    p.fillRect(r, QColor(14, 14, 16));
    p.fillRect(QRectF(r.left(), r.center().y(), r.width(), 0.8), QColor(40, 40, 42));
}

// The dark outer rectangle and the light line along the top and left make the plate look raised.
void panelFrame(QPainter& p, int w, int h) {
    metalPlate(p, QRectF(0, 0, w, h), QColor(62, 62, 60));
    p.setPen(QColor(18, 18, 18));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    p.setPen(QColor(120, 120, 114));
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
}

void smallLabel(QPainter& p, const QRectF& r, const QString& text, const QColor& col = QColor(200, 190, 140)) {
    // The dark copy offset by 0.6 px sits behind the coloured text as a drop shadow.
    p.setFont(pixelFont(6, true));
    p.setPen(QColor(20, 20, 20));
    p.drawText(r.translated(0.6, 0.6), Qt::AlignCenter, text);
    p.setPen(col);
    p.drawText(r, Qt::AlignCenter, text);
}

// The top two rows pair a label with a wide window: residents and living space, then workers and
// jobless. The bottom row has three narrow windows for strike, arrest and sick counts.
void peoplePanel(QPainter& p, int w, int h, int) {
    panelFrame(p, w, h);
    smallLabel(p, QRectF(6, 5, 46, 9), QStringLiteral("BEWOHNER"));
    smallLabel(p, QRectF(51, 5, 45, 9), QStringLiteral("WOHNRAUM"));
    digitWindow(p, QRectF(8, 16, 42, 15));
    digitWindow(p, QRectF(51, 16, 43, 15));
    smallLabel(p, QRectF(4, 34, 48, 9), QStringLiteral("ARBEITER"));
    smallLabel(p, QRectF(50, 34, 50, 9), QStringLiteral("OHNE ARB."));
    digitWindow(p, QRectF(8, 45, 42, 15));
    digitWindow(p, QRectF(51, 45, 43, 15));
    smallLabel(p, QRectF(26, 63, 25, 9), QStringLiteral("STREIK"), QColor(240, 170, 90));
    smallLabel(p, QRectF(49, 63, 24, 9), QStringLiteral("HAFT"), QColor(140, 170, 255));
    smallLabel(p, QRectF(72, 63, 26, 9), QStringLiteral("KRANK"), QColor(255, 130, 130));
    digitWindow(p, QRectF(28, 74, 21, 15));
    digitWindow(p, QRectF(51, 74, 21, 15));
    digitWindow(p, QRectF(74, 74, 21, 15));
    // Door-light socket: the game sprinkles green dots into x 13..18, y 78..83 while the
    // doors are open.
    p.setBrush(QColor(16, 20, 14));
    p.setPen(QPen(QColor(90, 90, 86), 1));
    p.drawEllipse(QRectF(10, 75, 12, 12));
    smallLabel(p, QRectF(2, 88, 28, 9), QStringLiteral("TÜREN"));
}

void dayNightPanel(QPainter& p, int w, int h, int) {
    panelFrame(p, w, h);
    // The layout mirrors peoplePanel: two labelled windows per row, then a wide clock window
    // underneath.
    smallLabel(p, QRectF(2, 7, 54, 9), QStringLiteral("RESSOURCEN"));
    smallLabel(p, QRectF(56, 7, 42, 9), QStringLiteral("TAG"));
    digitWindow(p, QRectF(8, 18, 42, 17));
    digitWindow(p, QRectF(58, 18, 36, 17));
    smallLabel(p, QRectF(4, 37, 48, 9), QStringLiteral("VERTRAUEN"), QColor(140, 230, 140));
    smallLabel(p, QRectF(56, 37, 42, 9), QStringLiteral("JAHR"));
    digitWindow(p, QRectF(8, 48, 32, 17));
    digitWindow(p, QRectF(63, 48, 26, 17));
    // Wall clock window (printed at 25, 70).
    digitWindow(p, QRectF(20, 69, 63, 14));
    smallLabel(p, QRectF(20, 86, 63, 9), QStringLiteral("UHRZEIT"));
}

// ---- sliding info panel (133 x 122): a pale readout for the dark text of BILabel (6,10; 120x100).
void infoPanel(QPainter& p, int w, int h, int) {
    metalPlate(p, QRectF(0, 0, w, h), QColor(80, 80, 74));
    p.setPen(QColor(20, 20, 18));
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    // A dark border 2 px wide surrounds the readout. The gradient's 5..127 by 9..111 area covers
    // BILabel's 6..126 by 10..110.
    p.fillRect(QRectF(3, 7, 126, 106), QColor(30, 30, 28));
    QLinearGradient g(0, 8, 0, 112);
    g.setColorAt(0, QColor(176, 190, 164));
    g.setColorAt(1, QColor(150, 166, 140));
    p.fillRect(QRectF(5, 9, 122, 102), g);
    // Faint scanlines of the readout.
    p.setPen(QColor(0, 0, 0, 14));
    // Every second row gets a nearly transparent black line (alpha 14). This keeps the readout
    // pale enough for dark text.
    for (int y = 10; y < 111; y += 2) p.drawLine(5, y, 126, y);
    // Pull tab on the right edge and screws.
    p.fillRect(QRectF(129, 40, 4, 40), QColor(150, 130, 60));
    for (QPointF s : {QPointF(4, 3.5), QPointF(126, 3.5), QPointF(4, 117), QPointF(126, 117)}) rivet(p, s, 1.4);
    p.setFont(pixelFont(7, true));
    p.setPen(QColor(200, 190, 140));
    p.drawText(QRectF(20, 112, 92, 9), Qt::AlignCenter, QStringLiteral("KAVREK-INFO"));
}

// ---- small pieces ----
void doorLight(QPainter& p, int w, int h, int) {
    // Housing of the door light; the game sprinkles orange dots into 5..10 while sealed.
    p.fillRect(QRect(0, 0, w, h), QColor(40, 40, 38));
    // The dark inner disc is inset 2 px, leaving a housing ring around the area where the dots go.
    p.setPen(QPen(QColor(110, 108, 100), 1));
    p.setBrush(QColor(34, 20, 12));
    p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
    p.setPen(QPen(QColor(80, 60, 40), 0.6));
    p.drawLine(QPointF(3, h / 2.0), QPointF(w - 3, h / 2.0));
}

void buildGauge(QPainter& p, int w, int h, int) {
    // Copied onto a construction tile at (97,21); the game draws the bar into column 2.
    p.fillRect(QRect(0, 0, w, h), QColor(150, 150, 140));
    // The dark channel covers columns 1..3, so the bar the game draws in column 2 has a dark
    // border on both sides.
    p.fillRect(QRect(1, 0, 3, h), QColor(10, 12, 10));
    // A light top row and a dark bottom row give the strip a bevel.
    p.fillRect(QRect(0, 0, w, 1), QColor(200, 200, 190));
    p.fillRect(QRect(0, h - 1, w, 1), QColor(80, 80, 76));
}

void terraPowerPanel(QPainter& p, int w, int h, int) {
    // The game draws the power bar from (10,48) up to at most 40 pixels.
    metalPlate(p, QRectF(0, 0, w, h), QColor(60, 62, 60));
    // The slot spans y 6..50 and takes the bar that grows from 48 up by at most 40 px, to y 8.
    p.fillRect(QRectF(8, 6, 8, 44), QColor(14, 10, 10));
    p.setPen(QColor(150, 150, 140));
    for (int k = 0; k <= 10; ++k) {
        // There are ticks every 4 px from y 48 to y 8, eleven in all. Steps 0, 5 and 10 (y 48, 28,
        // 8) reach to x 21 and the rest to x 19.
        const int y = 48 - k * 4;
        p.drawLine(17, y, k % 5 ? 19 : 21, y);
    }
    p.setPen(QColor(20, 20, 18));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    p.setFont(pixelFont(6, true));
    p.setPen(QColor(140, 255, 180));
    p.drawText(QRectF(0, 0, w, 7), Qt::AlignCenter, QStringLiteral("TF"));
}

void selectionFrame(QPainter& p, int w, int h, int) {
    // A bright 2 px border surrounds a darker fill. The inside is opaque, not a transparent hole.
    p.fillRect(QRect(0, 0, w, h), QColor(250, 220, 40));
    p.fillRect(QRect(2, 2, w - 4, h - 4), QColor(180, 150, 20));
}

// Door of the command room: 0 locked, 1 unlocked at the end, 2 open. The game pulses two
// lines at x 8 and 32, y 3..15 during the final phase: slits sit there.
void commandDoor(QPainter& p, int w, int h, int state) {
    metalPlate(p, QRectF(0, 0, w, h), QColor(78, 80, 84));
    p.setPen(QColor(20, 20, 20));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    // The slits at x 7..9 and 31..33, rows 3..15, line up with the two lines the game pulses.
    for (int x : {8, 32}) p.fillRect(QRect(x - 1, 3, 3, 13), QColor(14, 14, 14));
    // Only state 2 shows the lit opening and glow. States 0 and 1 both draw the closed leaf with a
    // centre seam at x 20 and hazard stripes along its foot.
    if (state == 2) {
        p.fillRect(QRect(11, 2, 19, 15), QColor(255, 240, 200));
        glow(p, QPointF(20.5, 9.5), 14, QColor(255, 240, 200), 160);
    } else {
        p.fillRect(QRect(11, 2, 19, 15), QColor(54, 56, 60));
        p.fillRect(QRect(20, 2, 1, 15), QColor(20, 20, 20));
        hazardStripes(p, QRectF(11, 14, 19, 3), 2);
    }
    // The corner lamp is red only for state 0 (locked) and green for both unlocked and open.
    lamp(p, QPointF(36.5, 4.5), 1.6, state == 0 ? QColor(240, 40, 30) : QColor(60, 240, 60), true);
}

}  // namespace

// Each add call takes a name, a Kind, the image, a group and a note. A name with several Kinds
// gets one picture per Kind.
void paintPanels(Album& a) {
    // List button lamp frames and the plain pressed picture.
    a.add("Raum_0", Kind::Normal, painted(80, 15, Qt::gray, listButton, 0, 11), kButtons, "Lampe grün: bezahlbar");
    a.add("Raum_0", Kind::Disabled, painted(80, 15, Qt::gray, listButton, 1, 11), kButtons, "Lampe gelb: neu");
    a.add("Raum_0", Kind::Pressed, painted(80, 15, Qt::gray, listButton, 2, 11), kButtons, "Lampe rot: zu teuer");
    // All three kinds of LButton_35 get the same pressed, lampless plate, so the button looks the
    // same in every state.
    for (Kind k : {Kind::Normal, Kind::Disabled, Kind::Pressed})
        a.add("LButton_35", k, painted(80, 15, Qt::gray, listButton, 3, 12), kButtons, "gedrückt, ohne Lampe");

    // Message screen.
    a.add("Screen", Kind::Normal, painted(281, 318, Qt::black, monitor, 0, 21), kScreen, "Monitor");
    // Only the width varies; every caption box is 17 px high and gets a normal and a pressed
    // picture.
    struct Box {
        const char* name;
        int w;
    };
    for (Box b : {Box{"BOX_OK", 48}, Box{"BOX_BUILD", 66}, Box{"BOX_REPAIR", 66}, Box{"BOX_DESTROY", 66},
                  Box{"BOX_STOP", 78}, Box{"BOX_NOTFALL", 78}, Box{"BOX_RESEARCH", 78}, Box{"BOX_CANCEL", 73}}) {
        a.add(b.name, Kind::Normal, painted(b.w, 17, Qt::gray, captionBox, 0, 22), kScreen, "Schriftfeld");
        a.add(b.name, Kind::Pressed, painted(b.w, 17, Qt::gray, captionBox, 1, 22), kScreen, "gedrückt");
    }
    // The arrow args pack direction and state: 0 and 1 point left, 2 and 3 point right, and odd
    // values are pressed.
    a.add("ProjektMinus", Kind::Normal, painted(17, 17, Qt::gray, arrowBox, 0, 23), kScreen, "zurück");
    a.add("ProjektMinus", Kind::Pressed, painted(17, 17, Qt::gray, arrowBox, 1, 23), kScreen, "gedrückt");
    a.add("ProjektPlus", Kind::Normal, painted(17, 17, Qt::gray, arrowBox, 2, 23), kScreen, "vor");
    a.add("ProjektPlus", Kind::Pressed, painted(17, 17, Qt::gray, arrowBox, 3, 23), kScreen, "gedrückt");
    a.add("CloseScreen", Kind::Normal, painted(15, 14, Qt::gray, closeBox, 0, 24), kScreen, "schliessen");
    a.add("CloseScreen", Kind::Pressed, painted(15, 14, Qt::gray, closeBox, 1, 24), kScreen, "gedrückt");
    // The eye socket gets no grain (amount 0) and keeps smooth shading.
    a.add("EyeBox", Kind::Normal, painted(20, 20, Qt::black, eyeSocket, 0, 25, 0), kScreen, "Auge der KI");

    // Gauges and panels.
    static const char* gaugeNotes[] = {"Energie", "Wasser",     "Moral", "Atemluft",
                                       "Nahrung", "Gesundheit", "IQ",    "Sicherheit"};
    // Seeds 30..37 give each gauge its own grain. Grain amount 2 is lighter than the default 3.
    for (int i = 0; i < 8; ++i)
        a.add(QStringLiteral("Display_%1").arg(i), Kind::Normal, painted(100, 71, Qt::black, gaugeFace, i, 30 + i, 2),
              kGauges, gaugeNotes[i]);
    a.add("People", Kind::Normal, painted(103, 100, Qt::black, peoplePanel, 0, 41), kGauges, "Bewohner");
    a.add("DayNight", Kind::Normal, painted(103, 100, Qt::black, dayNightPanel, 0, 42), kGauges,
          "Ressourcen, Kalender");
    a.add("KavrekInfo", Kind::Normal, painted(133, 122, Qt::black, infoPanel, 0, 43), kGauges, "Info-Schublade");
    a.add("TorLicht", Kind::Normal, painted(16, 16, Qt::black, doorLight, 0, 44, 0), kGauges, "Türlicht");
    a.add("Build_Maker", Kind::Normal, painted(5, 22, Qt::black, buildGauge, 0, 45, 0), kGauges, "Bau-Balken");
    a.add("TerraPower", Kind::Normal, painted(26, 56, Qt::black, terraPowerPanel, 0, 46, 0), kGauges,
          "Terraformer-Leistung");
    a.add("YellowFrame", Kind::Normal, painted(123, 76, Qt::black, selectionFrame, 0, 47, 0), kGauges, "Auswahlrahmen");
    a.add("PicStoreComCenter", Kind::Normal, painted(41, 19, Qt::black, commandDoor, 0, 48), kGauges, "Kommando: zu");
    a.add("PicStoreComCenter", Kind::Disabled, painted(41, 19, Qt::black, commandDoor, 1, 48), kGauges, "entriegelt");
    a.add("PicStoreComCenter", Kind::Pressed, painted(41, 19, Qt::black, commandDoor, 2, 48), kGauges, "offen");
    // Same painter, state and seed as the closed PicStoreComCenter picture, so the two images come
    // out identical.
    a.add("OperationCenter", Kind::Normal, painted(41, 19, Qt::black, commandDoor, 0, 48), kGauges, "Kommando-Kavrek");
}

}  // namespace art
