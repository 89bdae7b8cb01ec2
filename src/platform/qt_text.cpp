#include "platform/qt_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

struct BitmapFonts {
    bool msSansSerif = false, fixedsys = false;
};

// The bitmap faces are not in the system's font list; they are loaded once, on first use.
const BitmapFonts& bitmapFonts() {
    static const BitmapFonts fonts = [] {
        const QString dir = QStringLiteral("/usr/share/wine/fonts/");
        BitmapFonts f;
        f.msSansSerif = QFontDatabase::addApplicationFont(dir + QStringLiteral("ms_sans_serif.ttf")) >= 0;
        f.fixedsys = QFontDatabase::addApplicationFont(dir + QStringLiteral("fixedsys.ttf")) >= 0;
        return f;
    }();
    return fonts;
}

// The bitmap face only has strikes of 13, 16 and 20 pixels (8, 10 and 12 points on a 96 dpi
// screen); any other size would be scaled and blurred.
int msSansSerifPixels(double points) { return points <= 9.75 ? 13 : points <= 12 ? 16 : 20; }

}  // namespace

QFont mapFont(const FontSpec& f) {
    const QString name = QString::fromStdString(f.family);
    const double points = f.size > 0 ? f.size : 8.25;
    QFont q;
    bool bitmap = false;
    if (name == "MS Sans Serif" || name == "Microsoft Sans Serif") {
        bitmap = bitmapFonts().msSansSerif;
        q.setFamily(bitmap ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
        if (bitmap) q.setPixelSize(msSansSerifPixels(points));
    } else if (name == "Fixedsys") {
        bitmap = bitmapFonts().fixedsys;
        q.setFamily(bitmap ? QStringLiteral("Fixedsys") : QStringLiteral("DejaVu Sans Mono"));
        if (bitmap) q.setPixelSize(15);
    } else if (name == "Courier New") {
        q.setFamily(QStringLiteral("Liberation Mono"));
    } else if (name == "Lucida Console" || name == "DejaVu Sans Mono") {
        q.setFamily(QStringLiteral("DejaVu Sans Mono"));
    } else {
        // "Arial" and anything unnamed.
        q.setFamily(QStringLiteral("Liberation Sans"));
    }
    if (!bitmap) q.setPointSizeF(points);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStyleStrategy(bitmap ? QFont::StyleStrategy(QFont::PreferBitmap | QFont::NoAntialias) : QFont::NoAntialias);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

const QtTextPainter::Cached& QtTextPainter::fontFor(const FontSpec& f) {
    for (const Cached& c : fonts_)
        if (c.fontSpec == f) return c;
    Cached c;
    c.fontSpec = f;
    c.font = mapFont(f);
    QFontMetrics fm(c.font);
    c.ascent = fm.ascent();
    c.lineHeight = fm.height();
    fonts_.push_back(std::move(c));
    return fonts_.back();
}

void QtTextPainter::drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) {
    if (img.empty() || text.empty()) return;
    const Cached& f = fontFor(font);
    QImage q(reinterpret_cast<uchar*>(img.pixels.data()), img.width, img.height, img.width * 4,
             QImage::Format_ARGB32_Premultiplied);
    QPainter p(&q);
    p.setFont(f.font);
    p.setPen(QColor(colour.r, colour.g, colour.b));
    int lineY = y + f.ascent;
    for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n"))) {
        p.drawText(x, lineY, line);
        lineY += f.lineHeight;
    }
}
