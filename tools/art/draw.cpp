/*
 * Drawing helpers shared by the art generators. A seeded generator and a string hash let every
 * picture repeat pixel for pixel; colour arithmetic clamps its results into range; painter helpers
 * draw bevels, metal, rivets, lamps, pipes, stripes, screens, figures and text, most saving and
 * restoring the painter; two filters return recoloured ARGB32 copies.
 */
#include "draw.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace art {

std::uint64_t Rng::next() {
    // splitmix64: tiny, fast and the same everywhere.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The shifted value keeps 53 bits and stays below the divisor, so the result is at least 0 and
// below 1.
double Rng::real() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * real(); }
// A count of zero or less gives 0; otherwise the result lies in 0..n-1, so below(7) gives 0..6.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

// Folds each UTF-16 code unit in by xor and multiply, so the same text always gives the same seed.
std::uint64_t seedOf(const QString& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor shade(const QColor& c, double factor) {
    auto ch = [&](int v) { return std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

QColor withAlpha(const QColor& c, int alpha) {
    QColor r = c;
    r.setAlpha(std::clamp(alpha, 0, 255));
    return r;
}

QImage canvas(int w, int h, const QColor& fill) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void grain(QImage& image, const QRect& area, int amount, std::uint64_t seed) {
    Rng rng(seed);
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            // Drawn before the transparency check, so each pixel position takes one number and the
            // pattern does not shift with the image's content.
            const int d = rng.below(2 * amount + 1) - amount;
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0) continue;
            auto ch = [&](int v) { return std::clamp(v + d * a / 255, 0, a); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

QFont pixelFont(int pixelSize, bool bold, const QString& family) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Shrinks the pixel size one step at a time until the text fits or the size reaches 7; a font
// sized in points reports -1 and comes back unchanged.
QFont fittedFont(QFont font, const QString& text, double width) {
    while (font.pixelSize() > 7 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QFont monoFont(int pixelSize, bool bold) { return pixelFont(pixelSize, bold, QStringLiteral("DejaVu Sans Mono")); }

// Draws depth one-pixel rings, each inset one more pixel; raised boxes get light top and left
// edges with dark bottom and right, sunken ones the reverse.
void bevelBox(QPainter& p, const QRectF& r, const QColor& base, int depth, bool sunken) {
    p.save();
    p.setPen(Qt::NoPen);
    p.fillRect(r, base);
    const QColor hi = shade(base, 1.45), lo = shade(base, 0.55);
    for (int i = 0; i < depth; ++i) {
        const QRectF k = r.adjusted(i, i, -i, -i);
        p.fillRect(QRectF(k.left(), k.top(), k.width(), 1), sunken ? lo : hi);
        p.fillRect(QRectF(k.left(), k.top(), 1, k.height()), sunken ? lo : hi);
        p.fillRect(QRectF(k.left(), k.bottom() - 1, k.width(), 1), sunken ? hi : lo);
        p.fillRect(QRectF(k.right() - 1, k.top(), 1, k.height()), sunken ? hi : lo);
    }
    p.restore();
}

void metalPlate(QPainter& p, const QRectF& r, const QColor& base, bool vertical) {
    // Bright at the start, base at 45 %, dark at the end, running down when vertical and across
    // otherwise.
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0.0, shade(base, 1.25));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, shade(base, 0.65));
    p.fillRect(r, g);
}

void rivet(QPainter& p, const QPointF& c, double radius, const QColor& base) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shade(base, 0.45));
    // The shadow, offset 0.4 pixels down and right, goes first, so the smaller head covers all of
    // it but its lower right rim.
    p.drawEllipse(c + QPointF(0.4, 0.4), radius, radius);
    p.setBrush(base);
    p.drawEllipse(c, radius * 0.85, radius * 0.85);
    p.restore();
}

void glow(QPainter& p, const QPointF& c, double radius, const QColor& colour, int alpha) {
    QRadialGradient g(c, radius);
    g.setColorAt(0.0, withAlpha(colour, alpha));
    g.setColorAt(0.5, withAlpha(colour, alpha / 3));
    g.setColorAt(1.0, withAlpha(colour, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.restore();
}

void lamp(QPainter& p, const QPointF& c, double radius, const QColor& colour, bool lit) {
    p.save();
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(lit ? colour : shade(colour, 0.28));
    p.drawEllipse(c, radius, radius);
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(mix(colour, Qt::white, 0.7));
        p.drawEllipse(c + QPointF(-radius * 0.3, -radius * 0.3), radius * 0.35, radius * 0.35);
    }
    p.restore();
    if (lit) glow(p, c, radius * 3.2, colour, 110);
}

// Three strokes: dark at full width, the base colour at 60 %, and a thin highlight moved toward
// the top or left; for width 10 that is 10, 6 and 1.8 pixels, the highlight 2.2 off centre.
void pipe(QPainter& p, const QPointF& a, const QPointF& b, double width, const QColor& base) {
    p.save();
    p.setPen(QPen(shade(base, 0.5), width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(QPen(base, width * 0.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    const bool horizontal = std::abs(b.x() - a.x()) > std::abs(b.y() - a.y());
    const QPointF off = horizontal ? QPointF(0, -width * 0.22) : QPointF(-width * 0.22, 0);
    p.setPen(QPen(shade(base, 1.5), std::max(0.6, width * 0.18), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a + off, b + off);
    p.restore();
}

void hazardStripes(QPainter& p, const QRectF& r, int stripe) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, pal::hazard);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 25));
    // Bands slope across by the box's height, so starting one height left and ending one height
    // right covers the whole clipped box; stepping by twice stripe leaves dark and hazard-coloured
    // bands of equal width.
    for (double x = r.left() - r.height(); x < r.right() + r.height(); x += 2 * stripe) {
        QPolygonF band;
        band << QPointF(x, r.bottom() + 1) << QPointF(x + stripe, r.bottom() + 1)
             << QPointF(x + stripe + r.height(), r.top()) << QPointF(x + r.height(), r.top());
        p.drawPolygon(band);
    }
    p.restore();
}

void screenBox(QPainter& p, const QRectF& r, const QColor& glowColour, bool lit, std::uint64_t seed) {
    p.save();
    p.fillRect(r.adjusted(-1, -1, 1, 1), QColor(18, 18, 20));
    p.fillRect(r, lit ? shade(glowColour, 0.28) : QColor(12, 14, 16));
    if (lit) {
        Rng rng(seed);
        p.setPen(QPen(glowColour, 1));
        // Lines every 2 pixels, each a seeded random 30 to 100 % of the inner width long.
        for (double y = r.top() + 1.5; y < r.bottom() - 0.5; y += 2) {
            const double len = rng.range(0.3, 1.0) * (r.width() - 2);
            p.drawLine(QPointF(r.left() + 1, y), QPointF(r.left() + 1 + len, y));
        }
    }
    p.restore();
}

// For h 30 the head's radius is 3.3, the body 12.6 tall and each leg 11.4 tall.
void person(QPainter& p, const QPointF& feet, double h, const QColor& body, bool facingLeft, double armLift) {
    // A simple standing figure; h is the height in pixels.
    p.save();
    p.setPen(Qt::NoPen);
    const double headR = h * 0.11;
    const QPointF head(feet.x(), feet.y() - h + headR);
    p.setBrush(mix(body, pal::people, 0.6));
    p.drawEllipse(head, headR, headR);
    p.setBrush(body);
    const double sw = h * 0.16;
    p.drawRoundedRect(QRectF(feet.x() - sw, head.y() + headR, 2 * sw, h * 0.42), 1.2, 1.2);
    p.setBrush(shade(body, 0.6));
    p.drawRect(QRectF(feet.x() - sw * 0.9, feet.y() - h * 0.38, sw * 0.8, h * 0.38));
    p.drawRect(QRectF(feet.x() + sw * 0.1, feet.y() - h * 0.38, sw * 0.8, h * 0.38));
    if (armLift != 0.0) {
        const double dir = facingLeft ? -1 : 1;
        p.setPen(QPen(body, std::max(1.0, sw * 0.55), Qt::SolidLine, Qt::RoundCap));
        const QPointF shoulder(feet.x() + dir * sw * 0.8, head.y() + headR + 1.5);
        // The hand rises by (0.3 * armLift - 0.12) * h: armLift 0.4 holds the arm level, 1 raises
        // it by 0.18 h.
        p.drawLine(shoulder, shoulder + QPointF(dir * h * 0.25, -armLift * h * 0.3 + h * 0.12));
    }
    p.restore();
}

void reliefText(QPainter& p, const QPointF& topLeft, const QString& text, const QFont& font, const QColor& colour,
                const QColor& shadeColour) {
    p.save();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QPointF base = topLeft + QPointF(0, fm.ascent());
    p.setPen(shadeColour);
    // Shade copies to the right, down-right and below give a one-pixel relief under the text drawn
    // last.
    p.drawText(base + QPointF(1, 0), text);
    p.drawText(base + QPointF(1, 1), text);
    p.drawText(base + QPointF(0, 1), text);
    p.setPen(colour);
    p.drawText(base, text);
    p.restore();
}

void centredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour,
                 const QColor& shadow) {
    p.save();
    p.setFont(font);
    // A fully transparent shadow is skipped; any other is drawn one pixel down and right.
    if (shadow.alpha() > 0) {
        p.setPen(shadow);
        p.drawText(r.translated(1, 1), Qt::AlignCenter, text);
    }
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

QImage dimmed(const QImage& src, double light) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            // Each channel keeps 35 % of itself and 65 % of the grey, times light and a tint that
            // cools the colour: a grey of 100 at light 1 becomes 92, 98, 118.
            const double grey = 0.3 * qRed(px) + 0.59 * qGreen(px) + 0.11 * qBlue(px);
            auto ch = [&](int v, double tint) {
                const double keep = 0.35 * v + 0.65 * grey;
                return std::clamp(static_cast<int>(keep * light * tint), 0, 255);
            };
            line[x] = qRgba(ch(qRed(px), 0.92), ch(qGreen(px), 0.98), ch(qBlue(px), 1.18), qAlpha(px));
        }
    }
    return out;
}

QImage darkened(const QImage& src, double factor) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            // A factor above 1 lightens, with channels capped at 255; alpha is kept.
            line[x] = qRgba(std::min(255, static_cast<int>(qRed(px) * factor)),
                            std::min(255, static_cast<int>(qGreen(px) * factor)),
                            std::min(255, static_cast<int>(qBlue(px) * factor)), qAlpha(px));
        }
    }
    return out;
}

}  // namespace art
