// The four department heads as pass photos (55 x 55), drawn in one style: head and shoulders
// before the grey photo wall, each with a look of their own.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "art.h"
#include "draw.h"

namespace art {

namespace {

// Selects which branch of head() draws the hair on top. Only LongWavy also draws hair behind the
// head and widens the base of the neck.
enum class Hair { LongWavy, Cap, Buzz, Bun };

// Holds everything that sets one portrait apart. paintPortraits fills it by position, in
// declaration order: the four colours, hair_style, then beard, glasses, stethoscope, badge, coat,
// jaw and tag. Reordering the fields silently changes which look each person gets.
struct Face {
    QColor skin, hair, clothes, backdrop;
    Hair hair_style;
    bool beard = false, glasses = false, stethoscope = false, badge = false, coat = false;
    // head() adds this to the chin control points. With jaw 1.6 the side control points sit at y
    // 31.2 and x 32.6 / 22.4. With 0.6 they sit at y 29.2 and x 31.6 / 23.4, which gives a
    // narrower chin.
    double jaw = 1.0;  // width of the lower face
    QString tag;       // name strip
};

// Draws the torso and the chest accessories. It must run before head() so the neck and chin are
// painted over the collar. All coordinates are in the 55 x 55 picture, mirrored about x 27.5.
void shoulders(QPainter& p, const Face& f) {
    // The outline runs from the bottom-left corner up to the shoulder line at y 40, between x 21
    // and 34, and down to (53, 55).
    QPainterPath body(QPointF(2, 55));
    body.cubicTo(QPointF(3, 44), QPointF(12, 41), QPointF(21, 40));
    body.lineTo(34, 40);
    body.cubicTo(QPointF(43, 41), QPointF(52, 44), QPointF(53, 55));
    body.closeSubpath();
    // The gradient spans exactly the torso height, 40 to 55, going from shade 1.2 at the top to
    // 0.7 at the bottom.
    QLinearGradient g(0, 40, 0, 55);
    g.setColorAt(0, shade(f.clothes, 1.2));
    g.setColorAt(1, shade(f.clothes, 0.7));
    // This outline pen stays in force for the lapels and the shirt triangle below.
    p.setPen(QPen(shade(f.clothes, 0.45), 0.8));
    p.setBrush(g);
    p.drawPath(body);
    // Collar / lapels.
    p.setBrush(f.coat ? QColor(240, 240, 240) : shade(f.clothes, 0.8));
    // Both lapels meet at (27.5, 50). Their top inner corners are the ends of the shoulder line, x
    // 21 and x 34.
    QPolygonF left, right;
    left << QPointF(21, 40) << QPointF(27.5, 50) << QPointF(18, 46);
    right << QPointF(34, 40) << QPointF(27.5, 50) << QPointF(37, 46);
    p.drawPolygon(left);
    p.drawPolygon(right);
    // The shirt triangle is drawn after the lapels, so it lies over their inner edges.
    if (f.coat) {
        p.setBrush(QColor(120, 160, 200));
        QPolygonF shirt;
        shirt << QPointF(23, 40) << QPointF(32, 40) << QPointF(27.5, 49);
        p.drawPolygon(shirt);
    }
    // The badge disc and the bar on the other side reach into y 45 to 50.5. The name strip that
    // portrait() later paints from y 47 covers part of them.
    if (f.badge) {
        p.setPen(QPen(QColor(90, 70, 10), 0.6));
        p.setBrush(QColor(230, 190, 60));
        p.drawEllipse(QPointF(40, 48), 2.5, 2.5);
        p.fillRect(QRectF(9, 45, 6, 2), QColor(230, 190, 60));
    }
    // The stethoscope is an open U from the left collar point down to (28, 53) and back up near
    // the right collar. NoBrush keeps the path from being filled. The chestpiece at y 53 lies
    // under the semi-transparent name strip.
    if (f.stethoscope) {
        p.setPen(QPen(QColor(40, 40, 44), 1.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath s(QPointF(21, 41));
        s.cubicTo(QPointF(19, 50), QPointF(25, 53), QPointF(28, 53));
        s.cubicTo(QPointF(31, 53), QPointF(36, 50), QPointF(34, 41));
        p.drawPath(s);
        p.setBrush(QColor(170, 170, 176));
        p.drawEllipse(QPointF(28, 53), 1.6, 1.6);
    }
}

void head(QPainter& p, const Face& f) {
    // shoulders() leaves an outline pen set, so it is cleared before the borderless hair, neck and
    // face shapes.
    p.setPen(Qt::NoPen);
    // Hair behind the head, falling to the shoulders on both sides.
    if (f.hair_style == Hair::LongWavy) {
        // The back hair runs from y 22 down to y 46, past the shoulder line at 40. It is painted
        // first, so the neck and face cover its middle.
        QPainterPath back(QPointF(16, 22));
        back.cubicTo(QPointF(14, 34), QPointF(13, 42), QPointF(17, 46));
        back.lineTo(38, 46);
        back.cubicTo(QPointF(42, 42), QPointF(41, 34), QPointF(39, 22));
        back.closeSubpath();
        p.setBrush(shade(f.hair, 0.8));
        p.drawPath(back);
    }
    // Neck.
    p.setBrush(shade(f.skin, 0.85));
    p.drawRect(QRectF(23, 32, 9, 9));
    // For long hair, a 13 px band of skin is painted over the back hair between x 21 and 34,
    // matching the width of the collar opening.
    if (f.hair_style == Hair::LongWavy) p.drawRect(QRectF(21, 38, 13, 4));
    // Ears and face.
    p.setBrush(shade(f.skin, 0.9));
    p.drawEllipse(QPointF(17.5, 24), 2, 3);
    p.drawEllipse(QPointF(37.5, 24), 2, 3);
    // The crown arc runs from (18, 20) to (37, 20), then two curves meet at the chin point (27.5,
    // 35). Their control points move with f.jaw.
    QPainterPath face(QPointF(18, 20));
    face.cubicTo(QPointF(18, 10), QPointF(37, 10), QPointF(37, 20));
    face.cubicTo(QPointF(37, 28 + 2 * f.jaw), QPointF(31 + f.jaw, 35), QPointF(27.5, 35));
    face.cubicTo(QPointF(24 - f.jaw, 35), QPointF(18, 28 + 2 * f.jaw), QPointF(18, 20));
    // The gradient centre is left of the face middle (25 against 27.5). This makes the right and
    // lower side darker.
    QRadialGradient fg(QPointF(25, 20), 14);
    fg.setColorAt(0, shade(f.skin, 1.08));
    fg.setColorAt(1, shade(f.skin, 0.82));
    p.setBrush(fg);
    p.drawPath(face);
    // Eyes, brows, nose, mouth.
    for (double x : {23.0, 32.0}) {
        p.setBrush(QColor(245, 245, 240));
        p.drawEllipse(QPointF(x, 22), 1.8, 1.1);
        p.setBrush(QColor(40, 34, 30));
        p.drawEllipse(QPointF(x + 0.2, 22), 0.9, 0.9);
    }
    // The brow colour comes from the hair colour, so the brows follow each person's hair.
    p.setPen(QPen(shade(f.hair, 0.7), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20.8, 19.4), QPointF(25, 19));
    p.drawLine(QPointF(30, 19), QPointF(34.2, 19.4));
    p.setPen(QPen(shade(f.skin, 0.7), 0.8));
    p.drawLine(QPointF(27.5, 23), QPointF(26.8, 27.5));
    p.drawLine(QPointF(26.8, 27.5), QPointF(28.5, 27.8));
    p.setPen(QPen(QColor(150, 70, 70), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(25, 30.8), QPointF(30, 30.8));
    // The beard is a crescent. Its inner edge curves back along y 29.5, so it covers the mouth
    // line at 30.8. That is why a shorter mouth is redrawn at y 31.5 after the fill.
    if (f.beard) {
        QPainterPath b(QPointF(18.5, 24));
        b.cubicTo(QPointF(19, 32), QPointF(23, 37), QPointF(27.5, 37));
        b.cubicTo(QPointF(32, 37), QPointF(36, 32), QPointF(36.5, 24));
        b.cubicTo(QPointF(34, 29), QPointF(31, 29.5), QPointF(27.5, 29.5));
        b.cubicTo(QPointF(24, 29.5), QPointF(21, 29), QPointF(18.5, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(f.hair);
        p.drawPath(b);
        p.setPen(QPen(QColor(120, 60, 60), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25.5, 31.5), QPointF(29.5, 31.5));
    }
    // The lens fill has alpha 50, so the eyes drawn earlier stay visible. The lenses are centred
    // at x 23.1 and 31.9, over the eyes, and the bridge joins their inner edges.
    if (f.glasses) {
        p.setPen(QPen(QColor(30, 30, 30), 0.9));
        p.setBrush(QColor(200, 220, 240, 50));
        p.drawRoundedRect(QRectF(19.8, 20, 6.6, 4.4), 1.2, 1.2);
        p.drawRoundedRect(QRectF(28.6, 20, 6.6, 4.4), 1.2, 1.2);
        p.drawLine(QPointF(26.4, 21.5), QPointF(28.6, 21.5));
    }
    // Hair on top.
    p.setPen(Qt::NoPen);
    // The top hair is drawn last, so it overlaps the forehead, the brow ends and the ears. Every
    // Hair value has a case below, and a new value needs one too.
    p.setBrush(f.hair);
    switch (f.hair_style) {
        case Hair::LongWavy: {
            QPainterPath top(QPointF(16, 26));
            top.cubicTo(QPointF(13, 8), QPointF(40, 6), QPointF(39, 26));
            top.cubicTo(QPointF(37, 18), QPointF(33, 14), QPointF(28, 15));
            top.cubicTo(QPointF(24, 17), QPointF(19, 17), QPointF(16, 26));
            p.drawPath(top);
            break;
        }
        // The cap ignores f.hair. It has a fixed orange dome, a darker brim wider than the head (x
        // 14 to 41) and a white button on top.
        case Hair::Cap: {
            QPainterPath cap(QPointF(16.5, 18));
            cap.cubicTo(QPointF(17, 7), QPointF(38, 7), QPointF(38.5, 18));
            cap.closeSubpath();
            p.setBrush(QColor(210, 110, 30));
            p.drawPath(cap);
            p.setBrush(QColor(170, 80, 20));
            p.drawRoundedRect(QRectF(14, 16, 27, 3), 1.5, 1.5);
            p.setBrush(QColor(240, 240, 240));
            p.drawEllipse(QPointF(27.5, 12.5), 2, 2);
            break;
        }
        case Hair::Buzz: {
            QPainterPath top(QPointF(17.5, 19));
            top.cubicTo(QPointF(17, 9), QPointF(38, 9), QPointF(37.5, 19));
            top.cubicTo(QPointF(33, 15), QPointF(22, 15), QPointF(17.5, 19));
            p.drawPath(top);
            break;
        }
        // The bun is a separate ellipse above the crown. The hair cap under it dips to y 14 in the
        // middle, like a parting.
        case Hair::Bun: {
            p.drawEllipse(QPointF(27.5, 8.5), 5, 4);
            QPainterPath top(QPointF(17, 22));
            top.cubicTo(QPointF(16, 9), QPointF(39, 9), QPointF(38, 22));
            top.cubicTo(QPointF(35, 14), QPointF(30, 15), QPointF(27.5, 14));
            top.cubicTo(QPointF(24, 15), QPointF(20, 14), QPointF(17, 22));
            p.drawPath(top);
            break;
        }
    }
}

QImage portrait(const Face& f, std::uint64_t seed) {
    // The 55 x 55 canvas is overpainted by the backdrop gradient, so its initial colour never
    // shows.
    QImage img = canvas(55, 55, Qt::black);
    {
        // The painter lives in this inner block so it is destroyed before grain() works on the
        // pixels. The layer order is backdrop, wall marks, shoulders, head, name strip, frame.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bg(0, 0, 0, 55);
        bg.setColorAt(0, shade(f.backdrop, 1.2));
        bg.setColorAt(1, shade(f.backdrop, 0.7));
        p.fillRect(QRect(0, 0, 55, 55), bg);
        // Height marks of the photo wall.
        p.setPen(QColor(255, 255, 255, 28));
        // Draws six ticks, at y 6, 12, 18, 24, 30 and 36, along the left edge.
        for (int y = 6; y < 40; y += 6) p.drawLine(0, y, 6, y);
        shoulders(p, f);
        head(p, f);
        // Name strip.
        p.fillRect(QRectF(0, 47, 55, 8), QColor(20, 20, 20, 190));
        p.setFont(pixelFont(7, true));
        p.setPen(QColor(230, 220, 180));
        p.drawText(QRectF(0, 47, 55, 8), Qt::AlignCenter, f.tag);
        p.setPen(QColor(10, 10, 10));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, 54, 54));
    }
    // The seed is used only here. The drawing itself depends only on the Face.
    grain(img, img.rect(), 4, seed);
    return img;
}

// Nobody on the line: the kinds of the holders no sender uses.
QImage noSignal(std::uint64_t seed) {
    QImage img = canvas(55, 55, QColor(40, 40, 40));
    // A grain strength of 40, against 4 for portraits, turns the grey canvas into visible noise.
    grain(img, img.rect(), 40, seed);
    QPainter p(&img);
    p.fillRect(QRectF(0, 22, 55, 11), QColor(0, 0, 0, 200));
    p.setFont(pixelFont(7, true));
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRectF(0, 22, 55, 11), Qt::AlignCenter, QStringLiteral("KEIN BILD"));
    return img;
}

}  // namespace

void paintPortraits(Album& a) {
    // The same group label is used for all six pictures.
    const QString g = QStringLiteral("Abteilungsleiter");
    // Long wavy hair, no flags set and the narrowest jaw (0.6).
    const Face ilka{QColor(236, 196, 168),
                    QColor(170, 70, 40),
                    QColor(60, 110, 80),
                    QColor(110, 118, 126),
                    Hair::LongWavy,
                    false,
                    false,
                    false,
                    false,
                    false,
                    0.6,
                    QStringLiteral("I. DORN")};
    // Cap and beard with the widest jaw (1.6).
    const Face rik{QColor(206, 160, 120),
                   QColor(90, 60, 40),
                   QColor(200, 110, 40),
                   QColor(104, 110, 118),
                   Hair::Cap,
                   true,
                   false,
                   false,
                   false,
                   false,
                   1.6,
                   QStringLiteral("R. PALMER")};
    // Buzz cut with the badge flag set.
    const Face olaf{QColor(240, 206, 180),
                    QColor(220, 200, 140),
                    QColor(40, 50, 80),
                    QColor(100, 106, 116),
                    Hair::Buzz,
                    false,
                    false,
                    false,
                    true,
                    false,
                    1.4,
                    QStringLiteral("O. STEEN")};
    // Bun, glasses, stethoscope and coat, which gives white lapels and a blue shirt.
    const Face mei{QColor(230, 196, 160),
                   QColor(30, 26, 30),
                   QColor(236, 236, 236),
                   QColor(112, 120, 128),
                   Hair::Bun,
                   false,
                   true,
                   true,
                   false,
                   true,
                   0.8,
                   QStringLiteral("DR. SOTO")};
    // Each of the two holders gets three kinds. Four take portraits and the remaining slot of each
    // holder gets noSignal. The free slot is Pressed in Passbild2 and Disabled in PassbildStore.
    // Seeds 81 to 86 give each picture its own grain.
    a.add("Passbild2", Kind::Normal, portrait(rik, 81), g, "Rik Palmer, Technik");
    a.add("Passbild2", Kind::Disabled, portrait(ilka, 82), g, "Ilka Dorn, Bürger");
    a.add("Passbild2", Kind::Pressed, noSignal(83), g, "ungenutzt");
    a.add("PassbildStore", Kind::Normal, portrait(olaf, 84), g, "Olaf Steen, Sicherheit");
    a.add("PassbildStore", Kind::Pressed, portrait(mei, 85), g, "Dr. Mei Soto, Klinik");
    a.add("PassbildStore", Kind::Disabled, noSignal(86), g, "ungenutzt");
}

}  // namespace art
