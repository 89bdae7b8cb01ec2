// The window background THE_KAVREK (1354 x 740): rock with the seven levels cut into it,
// the build-list rack, the bottom strip with the ticker and the bays of the panels, and the
// circuit board that lies beneath the RS-232 cover.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "art.h"
#include "draw.h"

namespace art {

namespace {

constexpr int kW = 1354, kH = 740;

// Room slots per level: top edge and left edges (the tiles are 119 x 71).
struct Level {
    int top;
    std::array<int, 9> lefts;
    int count;
};
const Level kLevels[] = {
    {60, {80, 208, 336, 464, 592, 720, 848, 976, 1104}, 9},  {140, {48, 176, 328, 456, 584, 712, 840, 976, 1104}, 9},
    {220, {48, 176, 328, 456, 584, 712, 840, 968, 1096}, 9}, {300, {48, 176, 304, 456, 586, 712, 840, 968, 1096}, 9},
    {380, {48, 176, 304, 456, 584, 712, 840, 968, 1096}, 9}, {460, {48, 176, 304, 432, 560, 688, 824, 952, 1080}, 9},
    {540, {352, 480, 608, 736, 0, 0, 0, 0, 0}, 4},
};

void rock(QImage& img) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), pal::rockDark);
    Rng rng(0x0C0C);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 1400; ++i) {
        const QPointF c(rng.range(0, kW), rng.range(0, kH));
        const int v = 24 + rng.below(22);
        p.setBrush(QColor(v + 2, v, v + 3, 150));
        p.drawEllipse(c, rng.range(6, 30), rng.range(4, 16));
    }
    // Strata.
    p.setPen(QPen(QColor(14, 13, 15, 160), 1.5));
    for (int i = 0; i < 30; ++i) {
        const double y = rng.range(0, kH);
        QPainterPath s(QPointF(0, y));
        for (double x = 0; x <= kW; x += 60) s.lineTo(x, y + std::sin(x * 0.01 + i) * 8);
        p.drawPath(s);
    }
}

void levels(QPainter& p) {
    for (int li = 0; li < 7; ++li) {
        const Level& lv = kLevels[li];
        const int left = lv.lefts[0] - 8;
        const int right = lv.lefts[lv.count - 1] + 119 + 8;
        const QRectF hall(left, lv.top - 6, right - left, 71 + 12);
        // Carved hall: concrete lining with a lit ceiling edge.
        p.fillRect(hall.adjusted(-3, -3, 3, 3), QColor(12, 12, 14));
        QLinearGradient g(0, hall.top(), 0, hall.bottom());
        g.setColorAt(0, QColor(70, 68, 64));
        g.setColorAt(0.5, QColor(50, 49, 48));
        g.setColorAt(1, QColor(36, 35, 36));
        p.fillRect(hall, g);
        p.fillRect(QRectF(hall.left(), hall.top(), hall.width(), 2), QColor(110, 104, 90));
        // Pillars between the rooms.
        for (int k = 0; k + 1 < lv.count; ++k) {
            const double gapL = lv.lefts[k] + 119, gapR = lv.lefts[k + 1];
            const double cx = (gapL + gapR) / 2;
            p.fillRect(QRectF(cx - 3, hall.top(), 6, hall.height()), QColor(84, 80, 72));
            p.fillRect(QRectF(cx - 3, hall.top(), 1, hall.height()), QColor(120, 114, 100));
        }
        // Cable tray and pipes under the level.
        p.fillRect(QRectF(hall.left(), hall.bottom() - 4, hall.width(), 2), QColor(70, 90, 110));
        p.fillRect(QRectF(hall.left(), hall.bottom() - 2, hall.width(), 1), QColor(110, 80, 40));
        // Level marker at the left end.
        p.save();
        p.translate(hall.left() - 6, hall.center().y());
        p.rotate(-90);
        p.setFont(pixelFont(10, true));
        p.setPen(QColor(0, 0, 0));
        p.drawText(QRectF(-40 + 1, -10 + 1, 80, 12), Qt::AlignCenter, QStringLiteral("EBENE %1").arg(li + 1));
        p.setPen(li == 6 ? QColor(90, 150, 230) : QColor(200, 170, 80));
        p.drawText(QRectF(-40, -10, 80, 12), Qt::AlignCenter, QStringLiteral("EBENE %1").arg(li + 1));
        p.restore();
    }
    // Lift shaft through all levels, right of the room columns.
    p.fillRect(QRectF(1235, 54, 14, 560), QColor(16, 16, 18));
    p.setPen(QPen(QColor(90, 90, 86), 1));
    for (int y = 60; y < 610; y += 10) p.drawLine(1236, y, 1248, y + 5);
}

void buildRack(QPainter& p) {
    // The build list (x 1265, y 21..600) hangs in a dark rack.
    const QRectF rack(1259, 14, 92, 592);
    p.fillRect(rack.adjusted(-2, -2, 2, 2), QColor(10, 10, 10));
    metalPlate(p, rack, QColor(44, 46, 48), false);
    p.setFont(pixelFont(9, true));
    p.setPen(QColor(200, 170, 80));
    p.drawText(QRectF(1259, 2, 92, 12), Qt::AlignCenter, QStringLiteral("BAULISTE"));
    for (int y = 56; y < 600; y += 16) p.fillRect(QRectF(1262, y + 15, 86, 1), QColor(24, 24, 24));
}

void topBar(QPainter& p) {
    // Around the AI console icon (14, 8) and the neon sign (72, 2).
    p.fillRect(QRectF(8, 3, 59, 54), QColor(12, 12, 12));
    p.fillRect(QRectF(70, 0, 226, 59), QColor(10, 10, 10));
    p.setFont(pixelFont(9, true));
    p.setPen(QColor(150, 140, 110));
    p.drawText(QRectF(310, 14, 400, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("KOMMANDOZENTRALE  ·  ÜBERSICHT DER ANLAGE"));
}

void bottomStrip(QPainter& p) {
    const QRectF strip(0, 620, kW, kH - 620);
    QLinearGradient g(0, strip.top(), 0, strip.bottom());
    g.setColorAt(0, QColor(46, 46, 46));
    g.setColorAt(1, QColor(28, 28, 28));
    p.fillRect(strip, g);
    p.fillRect(QRectF(0, 620, kW, 2), QColor(110, 100, 70));
    hazardStripes(p, QRectF(0, 622, kW, 4), 6);
    // News ticker glass (Scroller at 216, 634; 849 x 25).
    p.fillRect(QRectF(212, 631, 857, 31), QColor(8, 8, 8));
    QLinearGradient t(0, 633, 0, 660);
    t.setColorAt(0, QColor(22, 28, 30));
    t.setColorAt(1, QColor(12, 14, 16));
    p.fillRect(QRectF(214, 633, 853, 27), t);
    // Bays of the people panel, the gauges and the calendar panel.
    p.fillRect(QRectF(133, 629, 109, 106), QColor(10, 10, 10));
    p.fillRect(QRectF(1044, 629, 109, 106), QColor(10, 10, 10));
    p.fillRect(QRectF(237, 658, 812, 77), QColor(14, 14, 14));
    // Storage and maintenance bars (x 1185 and 1210, up from y 726) and the resource trend
    // tick (x 1158..1160): slots with scales.
    for (double x : {1183.0, 1208.0}) {
        p.fillRect(QRectF(x, 664, 6, 64), QColor(8, 8, 8));
        p.setPen(QColor(110, 110, 100));
        for (int y = 726; y > 664; y -= 6) p.drawLine(QPointF(x + 6, y), QPointF(x + 8, y));
    }
    p.fillRect(QRectF(1156, 686, 7, 42), QColor(8, 8, 8));
    p.setFont(pixelFont(7, true));
    p.setPen(QColor(170, 160, 120));
    p.drawText(QRectF(1150, 652, 20, 9), Qt::AlignCenter, QStringLiteral("±"));
    p.drawText(QRectF(1168, 652, 36, 9), Qt::AlignCenter, QStringLiteral("LAGER"));
    p.drawText(QRectF(1196, 652, 36, 9), Qt::AlignCenter, QStringLiteral("WART."));
    // Version label strip (1240, 723).
    p.fillRect(QRectF(1238, 721, 110, 18), QColor(18, 18, 18));
}

void circuitBoard(QPainter& p) {
    // Beneath the RS-232 cover (38, 675; 88 x 51): switches at y 679, x 48..119, and the
    // green read-out PlatineText at (72, 691; 38 x 14).
    const QRectF board(38, 675, 88, 51);
    p.fillRect(board.adjusted(-2, -2, 2, 2), QColor(8, 8, 8));
    p.fillRect(board, QColor(24, 80, 44));
    Rng rng(0xB0A2D);
    p.setPen(QPen(QColor(190, 160, 70), 0.8));
    for (int i = 0; i < 24; ++i) {
        const double x = rng.range(40, 124), y = rng.range(690, 724);
        QPolygonF trace;
        trace << QPointF(x, y) << QPointF(x + rng.range(-14, 14), y)
              << QPointF(x + rng.range(-14, 14), y + rng.range(-6, 6));
        p.drawPolyline(trace);
    }
    for (int k = 0; k < 8; ++k) {
        const double x = std::array<double, 8>{48, 57, 66, 75, 85, 94, 103, 112}[k];
        p.fillRect(QRectF(x - 1, 678, 9, 10), QColor(16, 30, 20));
        p.setPen(QColor(200, 200, 180));
        p.setFont(pixelFont(6));
        p.drawText(QRectF(x - 1, 688, 9, 7), Qt::AlignCenter, QString::number(1 << k));
    }
    p.fillRect(QRectF(70, 695, 42, 18), QColor(6, 10, 6));
    p.fillRect(QRectF(42, 700, 20, 12), QColor(20, 20, 20));  // chip
    p.setFont(pixelFont(5));
    p.setPen(QColor(160, 160, 160));
    p.drawText(QRectF(42, 700, 20, 12), Qt::AlignCenter, QStringLiteral("KI-31"));
    p.fillRect(QRectF(114, 700, 8, 12), QColor(200, 40, 30));  // kill switch relay
}

void commandRoom(QPainter& p) {
    // The command room door (OperationCenter at 1077, 585; 41 x 19) on level 7's right end.
    p.fillRect(QRectF(1066, 560, 64, 50), QColor(12, 12, 12));
    metalPlate(p, QRectF(1068, 562, 60, 46), QColor(60, 62, 66));
    p.setFont(pixelFont(8, true));
    p.setPen(QColor(220, 180, 80));
    p.drawText(QRectF(1066, 566, 64, 14), Qt::AlignCenter, QStringLiteral("KOMMANDO"));
}

}  // namespace

void paintWindowBackground(Album& a) {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    rock(img);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        levels(p);
        buildRack(p);
        topBar(p);
        commandRoom(p);
        bottomStrip(p);
        circuitBoard(p);
    }
    grain(img, img.rect(), 3, 0x7E7E);
    a.add("THE_KAVREK", Kind::Normal, img, QStringLiteral("Fenster"), "Hintergrund mit Ebenen");
}

}  // namespace art
