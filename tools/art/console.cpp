// The commander's and the AI's hardware: the AI console icon and its lit cores, the sliding
// emergency console with its buttons, the RS-232 cover with the switches beneath, the neon sign.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "draw.h"

namespace art {

namespace {

// Heading under which every picture painted here appears on the contact sheet.
const QString kGroup = QStringLiteral("Konsole und KI");

// Runs fn on a black antialiased canvas, then adds grain from seed, so one seed always gives the
// same pixels; a grainAmount of 0 or less skips the grain.
QImage paint(int w, int h, std::uint64_t seed, const auto& fn, int grainAmount = 3) {
    QImage img = canvas(w, h, Qt::black);
    {
        // The painter lives in its own block so it has finished with the image before grain edits
        // the pixels directly.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        fn(p);
    }
    if (grainAmount > 0) grain(img, img.rect(), grainAmount, seed);
    return img;
}

// AI console icon (47 x 44): a small terminal. The game draws the level bars into x 21..26,
// y 12..20, so the screen there stays dark; cores = the AI is running.
void aiConsole(QPainter& p, bool cores) {
    metalPlate(p, QRectF(0, 0, 47, 44), QColor(70, 70, 72));
    p.setPen(QColor(16, 16, 16));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, 46, 43));
    p.fillRect(QRectF(4, 4, 39, 22), QColor(20, 20, 22));
    // The inner screen spans x 6..41 and y 6..24 and so covers the bar slot; only its colour
    // changes when the cores are lit.
    p.fillRect(QRectF(6, 6, 35, 18), cores ? QColor(22, 10, 26) : QColor(12, 18, 14));
    if (cores) {
        // Four glowing cores around the bar slot.
        for (QPointF c : {QPointF(11, 11), QPointF(11, 19), QPointF(36, 11), QPointF(36, 19)}) {
            p.setPen(QPen(pal::aiTrim, 0.8));
            p.setBrush(QColor(60, 20, 70));
            // Cores at x 11 and 36 span 8..14 and 33..39, clear of the slot at 21..26.
            p.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
            glow(p, c, 4, pal::aiTrace, 200);
        }
        // A faint glow centred on the slot: 23.5 and 16 are the middles of 21..26 and 12..20.
        glow(p, QPointF(23.5, 16), 10, pal::aiTrim, 60);
    } else {
        // The idle prompt fills x 6..20, ending just left of the slot.
        p.setFont(monoFont(6));
        p.setPen(QColor(60, 200, 90));
        p.drawText(QRectF(6, 6, 14, 8), Qt::AlignLeft, QStringLiteral(">_"));
    }
    // Keyboard.
    p.fillRect(QRectF(4, 30, 39, 10), QColor(40, 40, 42));
    // Two rows of eight keys at a 4.6-pixel pitch; the last key ends at 6 + 7 * 4.6 + 3.4 = 41.6,
    // inside the keyboard's 4..43.
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 8; ++k) p.fillRect(QRectF(6 + k * 4.6, 31.5 + r * 4, 3.4, 3), QColor(150, 150, 146));
    lamp(p, QPointF(41, 28), 1.2, cores ? pal::aiEye : QColor(60, 230, 60), true);
}

// Emergency console (123 x 295). Buttons sit at x 19 (82 x 17) at y 26, 50, ... 194 and 258;
// the caption "-Notfall wählen-" is a label at (24, 8).
void emergencyConsole(QPainter& p) {
    // Each button bay is 2 pixels larger than its button on every side: the button at y 26 covers
    // 26..43 and its bay 24..45, and x 16..104 surrounds 19..101.
    const int w = 123, h = 295;
    metalPlate(p, QRectF(0, 0, w, h), QColor(64, 64, 62), false);
    p.setPen(QColor(16, 16, 16));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    p.setPen(QColor(130, 130, 124));
    p.drawRect(QRect(2, 2, w - 5, h - 5));
    // Caption field.
    p.fillRect(QRectF(14, 5, 95, 17), QColor(24, 24, 24));
    // Button bays.
    for (int y : {26, 50, 74, 98, 122, 146, 170, 194, 258}) p.fillRect(QRectF(16, y - 2, 88, 21), QColor(28, 28, 28));
    // Emergency stop field between the last two buttons.
    hazardStripes(p, QRectF(12, 220, 99, 32), 5);
    // A dark plate inside the stripes, which fill y 220..252, the gap between the button ending at
    // 211 and the one at 258.
    p.fillRect(QRectF(30, 226, 63, 20), QColor(30, 30, 30));
    p.setFont(pixelFont(10, true));
    p.setPen(QColor(240, 60, 40));
    p.drawText(QRectF(30, 226, 63, 20), Qt::AlignCenter, QStringLiteral("NOTFALL"));
    // Grip on the right edge (the console slides out of the left wall).
    for (int y = 100; y < 200; y += 4) p.fillRect(QRectF(112, y, 6, 2), QColor(30, 30, 30));
    for (QPointF s : {QPointF(7, 7), QPointF(116, 7), QPointF(7, 288), QPointF(116, 288)}) rivet(p, s, 1.8);
}

// Light top and left edges over dark bottom and right edges give a raised look; the indicator sits
// 7 pixels from the right and centred in height, at (75, 8.5) on an 82 x 17 button.
void adminButton(QPainter& p, int w, int h) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(196, 198, 188));
    g.setColorAt(1, QColor(150, 152, 142));
    p.fillRect(QRect(0, 0, w, h), g);
    p.setPen(QColor(230, 232, 224));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(80, 80, 76));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    const QPointF c(w - 7, h / 2.0);
    p.setPen(QPen(QColor(60, 60, 56), 1));
    p.setBrush(QColor(40, 40, 38));
    p.drawEllipse(c, 3.6, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 230, 60));
    p.drawEllipse(c, 2.6, 2.6);
}

// RS-232 cover (88 x 51) over the circuit board with the shutdown switches.
void rs232Cover(QPainter& p) {
    const int w = 88, h = 51;
    metalPlate(p, QRectF(0, 0, w, h), QColor(120, 122, 118));
    p.setPen(QColor(30, 30, 30));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    // Stripe bands along the top (y 2..8) and the bottom (y 43..49).
    hazardStripes(p, QRectF(2, 2, w - 4, 6), 3);
    hazardStripes(p, QRectF(2, h - 8, w - 4, 6), 3);
    // Serial plug outline.
    QPolygonF dsub;
    dsub << QPointF(20, 16) << QPointF(68, 16) << QPointF(64, 28) << QPointF(24, 28);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 72, 70));
    p.drawPolygon(dsub);
    for (int i = 0; i < 5; ++i) p.fillRect(QRectF(28 + i * 7, 19, 2, 2), QColor(200, 190, 120));
    // The four lower pins are shifted by half the 7-pixel pitch, so they sit between the five
    // upper ones.
    for (int i = 0; i < 4; ++i) p.fillRect(QRectF(31.5 + i * 7, 24, 2, 2), QColor(200, 190, 120));
    p.setFont(pixelFont(8, true));
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(0, 29, w, 10), Qt::AlignCenter, QStringLiteral("RS-232"));
    p.setFont(pixelFont(6, true));
    p.setPen(QColor(150, 20, 20));
    p.drawText(QRectF(0, 37, w, 7), Qt::AlignCenter, QStringLiteral("NUR FÜR NOTFÄLLE"));
    for (QPointF s : {QPointF(5, 12), QPointF(83, 12), QPointF(5, 40), QPointF(83, 40)}) rivet(p, s, 1.8);
}

// One switch of the board (7 x 8): lit, dimmed, or off.
void boardSwitch(QPainter& p, int state) {
    p.fillRect(QRect(0, 0, 7, 8), QColor(20, 60, 30));
    p.fillRect(QRect(1, 0, 5, 8), QColor(40, 40, 40));
    const QColor led = state == 0 ? QColor(80, 255, 90) : state == 1 ? QColor(60, 110, 60) : QColor(25, 45, 28);
    // State 0 is lit, 1 dimmed and any other value off; in state 0 the lever sits at the top with
    // the lamp below it, otherwise the lever drops to y 4 and the lamp moves up.
    p.fillRect(QRect(2, state == 0 ? 1 : 4, 3, 3), QColor(200, 200, 196));
    p.fillRect(QRect(2, state == 0 ? 5 : 1, 3, 2), led);
}

// Neon sign (222 x 55): "KAVREK 31" in tubes on a dark board.
void neonSign(QPainter& p) {
    const int w = 222, h = 55;
    p.fillRect(QRect(0, 0, w, h), QColor(18, 16, 20));
    p.setPen(QPen(QColor(50, 48, 52), 1));
    for (int y = 4; y < h; y += 9) p.drawLine(0, y, w, y);
    for (int x = 0; x < w; x += 18) p.drawLine(x, 0, x, h);
    QFont f = pixelFont(36, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath text;
    text.addText(0, 0, f, QStringLiteral("KAVREK 31"));
    const QRectF br = text.boundingRect();
    // Built at the origin, the text's box has a negative top; subtracting its left and top before
    // adding the margins centres the glyphs in the 222 x 55 board.
    text.translate((w - br.width()) / 2 - br.left(), (h - br.height()) / 2 - br.top());
    const QColor tube(255, 70, 150);
    // Five wide translucent strokes of 12, 9.6, 7.2, 4.8 and 2.4 pixels, each at alpha 26, overlap
    // so the halo brightens toward the tube.
    for (int pass = 5; pass >= 1; --pass) {
        p.setPen(QPen(withAlpha(tube, 26), pass * 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
    }
    p.setPen(QPen(tube, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    p.setPen(QPen(QColor(255, 220, 240), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    // Underline tube in cyan.
    p.setPen(QPen(withAlpha(QColor(80, 230, 255), 60), 5, Qt::SolidLine, Qt::RoundCap));
    // The underline runs from 24 to 198, centred on the board's middle at 111.
    p.drawLine(QPointF(24, 48), QPointF(198, 48));
    p.setPen(QPen(QColor(160, 245, 255), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 48), QPointF(198, 48));
    for (QPointF s : {QPointF(4, 4), QPointF(218, 4), QPointF(4, 51), QPointF(218, 51)}) rivet(p, s, 1.6);
}

}  // namespace

// A name and kind pair may be added only once or the album throws; every picture has a fixed seed,
// so repeated runs give the same files.
void paintConsole(Album& a) {
    a.add("KI_Controll", Kind::Normal, paint(47, 44, 61, [](QPainter& p) { aiConsole(p, false); }), kGroup,
          "KI-Konsole");
    a.add("KI_Cores", Kind::Normal, paint(47, 44, 62, [](QPainter& p) { aiConsole(p, true); }), kGroup,
          "KI läuft (Kerne)");
    a.add("CPU_Core", Kind::Normal, paint(123, 295, 63, emergencyConsole), kGroup, "Notfall-Konsole");
    // Nine buttons, one for each bay of the emergency console, painted with the same seed and so
    // identical.
    for (int i = 0; i < 9; ++i)
        a.add(QStringLiteral("KIButton_%1").arg(i), Kind::Normal,
              paint(82, 17, 64, [](QPainter& p) { adminButton(p, 82, 17); }), kGroup, "Notfall-Knopf");
    a.add("RS232", Kind::Normal, paint(88, 51, 65, rs232Cover), kGroup, "Abdeckung");
    // The switch's three states are stored as the three kinds of one name, all without grain.
    a.add("Platine_Licht", Kind::Normal,
          paint(
              7, 8, 66, [](QPainter& p) { boardSwitch(p, 0); }, 0),
          kGroup, "Schalter an");
    a.add("Platine_Licht", Kind::Disabled,
          paint(
              7, 8, 66, [](QPainter& p) { boardSwitch(p, 1); }, 0),
          kGroup, "gedimmt");
    a.add("Platine_Licht", Kind::Pressed,
          paint(
              7, 8, 66, [](QPainter& p) { boardSwitch(p, 2); }, 0),
          kGroup, "Schalter aus");
    a.add("NeonLogo", Kind::Normal, paint(222, 55, 67, neonSign, 2), kGroup, "Leuchtschrift");
}

}  // namespace art
