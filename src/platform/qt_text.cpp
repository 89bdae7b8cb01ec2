#include "platform/qt_text.h"

#include <QImage>
#include <QPainter>

QFont mapFont(const FontSpec& f) {
    QString family = QString::fromStdString(f.family);
    if (family == "Arial" || family.isEmpty()) family = "Liberation Sans";
    else if (family == "Courier New") family = "Liberation Mono";
    else if (family == "Lucida Console" || family == "DejaVu Sans Mono") family = "DejaVu Sans Mono";
    else if (family == "MS Sans Serif" || family == "Microsoft Sans Serif") family = "Liberation Sans";
    else if (family == "Fixedsys") family = "DejaVu Sans Mono";
    QFont q(family);
    q.setPointSizeF(f.size > 0 ? f.size : 8.25);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

void QtTextPainter::drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) {
    if (img.empty()) return;
    QImage q(reinterpret_cast<uchar*>(img.pixels.data()), img.width, img.height, img.width * 4, QImage::Format_RGB32);
    QPainter p(&q);
    p.setFont(mapFont(font));
    p.setPen(QColor(colour.r, colour.g, colour.b));
    QFontMetrics fm(p.font());
    int lineY = y + fm.ascent();
    for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n"))) {
        p.drawText(x, lineY, line);
        lineY += fm.height();
    }
}
