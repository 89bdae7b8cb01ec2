// The start panel with its three buttons (captions in the pictures) and the final question
// panel with its two answers.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "draw.h"

namespace art {

namespace {

// Every image added to the album by this file carries this string as its group.
const QString kGroup = QStringLiteral("Startschirm und Ende");

// A small cross-section of the shelter: seven levels of lit rooms under the ruined surface.
void crossSection(QPainter& p, const QRectF& r) {
    // All random draws below come from this one constant-seeded generator in sequence, so adding,
    // removing or reordering an rng call shifts every later building and room colour.
    Rng rng(0x5EC7);
    p.fillRect(r, QColor(26, 24, 26));
    // Surface: dead ground and broken skyline.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 14), QColor(60, 40, 36));
    // The x step (8..16), height (4..12) and width (3..7) are all random; each building rises from
    // the bottom of the 14 px surface strip. Stopping 6 px short of the right edge keeps the last
    // one inside the frame.
    for (double x = r.left() + 4; x < r.right() - 6; x += rng.range(8, 16)) {
        const double h = rng.range(4, 12);
        p.fillRect(QRectF(x, r.top() + 14 - h, rng.range(3, 7), h), QColor(30, 26, 28));
    }
    p.fillRect(QRectF(r.left(), r.top() + 14, r.width(), 2), QColor(90, 70, 50));
    // Levels.
    const double levelH = (r.height() - 22) / 7.0;
    for (int level = 0; level < 7; ++level) {
        const double y = r.top() + 20 + level * levelH;
        // The bottom level has 4 of the 9 slots. It is shifted by (9-4)/2 = 2.5 room widths so it
        // sits centred. With a width of 132, roomW is (132-12)/9, about 13.33 px.
        const int rooms = level == 6 ? 4 : 9;
        const double roomW = (r.width() - 12) / 9.0;
        const double x0 = r.left() + 6 + (level == 6 ? roomW * 2.5 : 0);
        for (int k = 0; k < rooms; ++k) {
            // The room is inset by 1 px and shrunk by 2 in width and 3 in height, which leaves
            // dark gaps between neighbours.
            const QRectF room(x0 + k * roomW + 1, y + 1, roomW - 2, levelH - 3);
            // lights has six entries, so the draw must stay within 0..5. Kind 5 is the plain grey
            // room and gets factor 1.0, while the coloured lights are dimmed with 0.55.
            const int kind = rng.below(6);
            static const QColor lights[] = {pal::energy, pal::water,  pal::food,
                                            pal::air,    pal::people, QColor(60, 60, 64)};
            p.fillRect(room, shade(lights[kind], kind == 5 ? 1.0 : 0.55));
            // A one-pixel floor line along the room's bottom, in the same colour at factor 0.3.
            p.fillRect(QRectF(room.left(), room.bottom() - 1, room.width(), 1), shade(lights[kind], 0.3));
        }
    }
    // Lift shaft.
    p.fillRect(QRectF(r.center().x() - 1.5, r.top() + 14, 3, r.height() - 14), QColor(140, 140, 130));
    // The outline is drawn last so it lies over the rooms and the lift shaft.
    p.setPen(QPen(QColor(90, 90, 86), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void startPanel(QPainter& p) {
    // These dimensions must match the 592 x 218 canvas that paintStartScreen creates for this
    // panel.
    const int w = 592, h = 218;
    // Heavy steel plate with a hazard border.
    metalPlate(p, QRectF(0, 0, w, h), QColor(58, 60, 62));
    hazardStripes(p, QRectF(0, 0, w, 6), 6);
    hazardStripes(p, QRectF(0, h - 6, w, 6), 6);
    p.setPen(QColor(14, 14, 14));
    p.setBrush(Qt::NoBrush);
    // The rectangle uses w-1 and h-1 so that the 1 px outline falls on the last pixel row and
    // column rather than outside the image.
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    // Title.
    QFont title = pixelFont(54, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QPainterPath t;
    // The text path is laid out on a baseline at the origin. It is then moved so that its bounding
    // box's top-left corner lands at (40,20), whatever the font metrics are.
    t.addText(0, 0, title, QStringLiteral("KAVREK 31"));
    const QRectF tb = t.boundingRect();
    t.translate(40 - tb.left(), 20 - tb.top());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10, 170));
    // A translucent copy of the path, offset by 3,3, is drawn first and serves as a drop shadow.
    p.drawPath(t.translated(3, 3));
    // After the move, the gradient runs from y=20 to 20+tb.height, which is exactly the vertical
    // extent of the glyphs.
    QLinearGradient tg(0, 20, 0, 20 + tb.height());
    tg.setColorAt(0, QColor(250, 220, 120));
    tg.setColorAt(0.55, QColor(210, 150, 40));
    tg.setColorAt(1, QColor(140, 80, 20));
    p.setBrush(tg);
    p.setPen(QPen(QColor(60, 30, 10), 1.2));
    p.drawPath(t);
    p.setFont(pixelFont(14, true));
    p.setPen(QColor(200, 196, 180));
    p.drawText(QRectF(42, 92, 380, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Unterirdische Schutzanlage · Kommando"));
    p.setFont(pixelFont(11));
    p.setPen(QColor(150, 150, 140));
    p.drawText(QRectF(42, 110, 380, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Halten Sie die Bewohner am Leben."));
    // The box spans x 446..578, which leaves 14 px to the 592 px right edge.
    crossSection(p, QRectF(446, 16, 132, 112));
    // Title line (printed by the game: " - GAME OVER -") sits in a dark window.
    p.fillRect(QRectF(118, 134, 349, 37), QColor(20, 20, 22));
    // The inner field is inset by 2 px inside the 349 x 37 window, which leaves a darker rim.
    p.fillRect(QRectF(120, 136, 345, 33), QColor(28, 28, 30));
    // Check box captions (light text) at 56,160..201 and the boxes at x 40: a dark field.
    p.fillRect(QRectF(34, 156, 164, 48), QColor(24, 24, 26));
    p.setPen(QColor(90, 90, 86));
    p.drawRect(QRectF(34.5, 156.5, 163, 47));
    // Button bay (x 204..396, y 172..200).
    p.fillRect(QRectF(204, 172, 192, 28), QColor(24, 24, 26));
    // One rivet sits 12 px in from each side at every corner.
    for (QPointF s : {QPointF(12, 16), QPointF(580, 16), QPointF(12, 202), QPointF(580, 202)}) rivet(p, s, 2.4);
    // Maker's plate.
    p.setFont(pixelFont(9, true));
    p.setPen(QColor(120, 120, 110));
    p.drawText(QRectF(410, 180, 170, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Baujahr 2031 · Anlage 31"));
}

// A start button (80 x 20) with its caption. 0 normal, 1 disabled, 2 pressed.
void startButton(QPainter& p, const QString& caption, const QColor& lampColour, int state) {
    const int w = 80, h = 20;
    // Any state other than 1 or 2 is drawn as normal.
    const bool pressed = state == 2, disabled = state == 1;
    QLinearGradient g(0, 0, 0, h);
    // When pressed, the gradient is reversed and the bevel colours are swapped, so the button
    // looks sunken.
    g.setColorAt(0, pressed ? QColor(130, 132, 122) : QColor(196, 198, 186));
    g.setColorAt(1, pressed ? QColor(166, 168, 156) : QColor(140, 142, 132));
    p.fillRect(QRect(0, 0, w, h), g);
    p.setPen(pressed ? QColor(70, 70, 66) : QColor(235, 236, 228));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(pressed ? QColor(235, 236, 228) : QColor(70, 70, 66));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    // When pressed, the lamp and the caption move 1 px down and right.
    const double o = pressed ? 1 : 0;
    lamp(p, QPointF(8 + o, 10 + o), 2.6, lampColour, !disabled);
    const QRectF textRect(14 + o, 1 + o, w - 16, h - 2);
    // Beside the lamp and inside the bezel, with a pixel to spare for the shade.
    p.setFont(fittedFont(pixelFont(11, true), caption, textRect.width() - 3));
    p.setPen(disabled ? QColor(200, 200, 190) : pal::captionShade);
    // The shade is drawn first at +1,+1 and the caption on top. In the disabled state both are
    // drawn in light and grey tones.
    p.drawText(textRect.translated(1, 1), Qt::AlignCenter, caption);
    p.setPen(disabled ? QColor(120, 120, 114) : pal::captionColour);
    p.drawText(textRect, Qt::AlignCenter, caption);
}

void addStartButton(Album& a, const QString& name, const QString& caption, const QColor& lamp, const QString& note) {
    // The array index is the state number that startButton expects (0 normal, 1 disabled, 2
    // pressed), so the order here must not change.
    const Kind kinds[] = {Kind::Normal, Kind::Disabled, Kind::Pressed};
    for (int s = 0; s < 3; ++s) {
        QImage img = canvas(80, 20, Qt::gray);
        {
            // The painter is destroyed at the closing brace, which ends painting before grain
            // works on the pixels.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            startButton(p, caption, lamp, s);
        }
        // The seed comes from the name, so all three states of one button get the same seed.
        grain(img, img.rect(), 2, seedOf(name));
        a.add(name, kinds[s], img, kGroup, note);
    }
}

// Final question (162 x 256); the answers are buttons at (32,180) and (32,220).
void lastQuestion(QPainter& p) {
    // These dimensions must match the 162 x 256 canvas that paintStartScreen creates.
    const int w = 162, h = 256;
    metalPlate(p, QRectF(0, 0, w, h), QColor(52, 54, 58));
    p.setPen(QColor(12, 12, 12));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    p.fillRect(QRectF(8, 8, w - 16, 160), QColor(20, 22, 22));
    // Open door of the command room, light falling in.
    QPolygonF light;
    // The light trapezoid widens from the 30 px door at y=20 to 78 px at y=70.
    light << QPointF(66, 20) << QPointF(96, 20) << QPointF(120, 70) << QPointF(42, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200, 60));
    p.drawPolygon(light);
    p.fillRect(QRectF(66, 14, 30, 40), QColor(250, 236, 200));
    // The door frames are 6 px wide on each side of the 30 px doorway at x 66..96.
    p.fillRect(QRectF(60, 12, 6, 44), QColor(90, 92, 96));
    p.fillRect(QRectF(96, 12, 6, 44), QColor(90, 92, 96));
    person(p, QPointF(81, 54), 14, QColor(30, 30, 34));
    p.setFont(pixelFont(10, true));
    p.setPen(QColor(230, 220, 180));
    p.drawText(QRectF(12, 76, w - 24, 88), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Alle Bewohner haben Kavrek 31 verlassen.\nDie Tür steht offen.\n\n"
                              "Was tun Sie, Kommandant?"));
    // Bays for the two answers.
    for (int y : {178, 218}) p.fillRect(QRectF(29, y - 1, 103, 21), QColor(24, 24, 26));
    for (QPointF s : {QPointF(6, 6), QPointF(156, 6), QPointF(6, 250), QPointF(156, 250)}) rivet(p, s, 1.8);
}

}  // namespace

void paintStartScreen(Album& a) {
    {
        QImage img = canvas(592, 218, Qt::black);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            startPanel(p);
        }
        // The panels use grain strength 3 with fixed seeds, while the buttons use 2 with seeds
        // taken from their names.
        grain(img, img.rect(), 3, 0x106);
        a.add("Logo", Kind::Normal, img, kGroup, "Startschirm");
    }
    addStartButton(a, "Weiterspielen", QStringLiteral("Neues Spiel"), QColor(60, 230, 60), "neues Spiel");
    addStartButton(a, "StartTheGame", QStringLiteral("Fortsetzen"), QColor(80, 170, 255), "Spielstand laden");
    addStartButton(a, "EndeUndAus", QStringLiteral("Beenden"), QColor(235, 50, 40), "Programm beenden");
    {
        QImage img = canvas(162, 256, Qt::black);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            lastQuestion(p);
        }
        grain(img, img.rect(), 3, 0x107);
        a.add("LastQuestion", Kind::Normal, img, kGroup, "letzte Frage");
    }
    // The answer buttons are drawn inline at 97 x 17, with no lamp and only the normal and pressed
    // states. They use the same bevel colours as startButton.
    for (auto [name, caption, note] : {std::tuple{"BrainSleep", "Winterschlaf", "schlafen"},
                                       std::tuple{"BrainDead", "Existenz beenden", "sterben"}}) {
        const Kind kinds[] = {Kind::Normal, Kind::Pressed};
        for (int s = 0; s < 2; ++s) {
            QImage img = canvas(97, 17, Qt::gray);
            {
                QPainter p(&img);
                p.setRenderHint(QPainter::Antialiasing);
                const bool pressed = s == 1;
                QLinearGradient g(0, 0, 0, 17);
                g.setColorAt(0, pressed ? QColor(130, 132, 122) : QColor(196, 198, 186));
                g.setColorAt(1, pressed ? QColor(166, 168, 156) : QColor(140, 142, 132));
                p.fillRect(QRect(0, 0, 97, 17), g);
                p.setPen(pressed ? QColor(70, 70, 66) : QColor(235, 236, 228));
                p.drawLine(0, 0, 96, 0);
                p.drawLine(0, 0, 0, 16);
                p.setPen(pressed ? QColor(235, 236, 228) : QColor(70, 70, 66));
                p.drawLine(0, 16, 96, 16);
                p.drawLine(96, 0, 96, 16);
                // The caption is fitted to 97-6 = 91 px.
                p.setFont(fittedFont(pixelFont(10, true), QString::fromUtf8(caption), 97 - 6));
                p.setPen(pal::captionShade);
                // s is both the state index and the pixel offset, so a pressed caption and its
                // shade move 1 px down and right.
                p.drawText(QRectF(1 + s, 1 + s, 97, 17), Qt::AlignCenter, QString::fromUtf8(caption));
                p.setPen(pal::captionColour);
                p.drawText(QRectF(s, s, 97, 17), Qt::AlignCenter, QString::fromUtf8(caption));
            }
            // Unlike the start buttons, these images are added without grain.
            a.add(name, kinds[s], img, kGroup, note);
        }
    }
}

}  // namespace art
