// Drawing helpers shared by all picture painters: one palette, one random source, and the
// small parts (bevels, rivets, lamps, pipes, text with relief) that give the facility its look.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace art {

// Deterministic random numbers (fixed seeds), independent of the standard library's
// distributions so that the pictures are the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next();
    double real();                       // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
    int below(int n);                    // 0 .. n-1

private:
    std::uint64_t state_;
};

std::uint64_t seedOf(const QString& text);

// The facility palette. Colours that carry meaning keep it everywhere.
namespace pal {
inline const QColor rockDark{22, 21, 24};
inline const QColor rock{44, 42, 44};
inline const QColor concrete{78, 76, 72};
inline const QColor concreteLight{108, 104, 96};
inline const QColor steel{92, 98, 104};
inline const QColor steelLight{150, 158, 164};
inline const QColor steelDark{46, 50, 56};
inline const QColor rust{120, 70, 40};
inline const QColor hazard{214, 170, 30};
inline const QColor energy{255, 196, 60};   // power: amber
inline const QColor water{60, 140, 230};    // water: blue
inline const QColor food{110, 190, 70};     // food and plants: green
inline const QColor air{150, 220, 230};     // breathable air: pale cyan
inline const QColor ore{170, 110, 60};      // resources: copper brown
inline const QColor people{230, 190, 140};  // living quarters: warm skin light
inline const QColor alarm{220, 40, 30};
inline const QColor aiBody{34, 30, 44};  // facility AI machines: graphite and violet
inline const QColor aiTrim{150, 70, 200};
inline const QColor aiEye{255, 40, 40};
inline const QColor aiTrace{90, 220, 230};
inline const QColor lampWarm{255, 230, 170};
inline const QColor captionColour{50, 50, 50};
inline const QColor captionShade{140, 150, 60};
}  // namespace pal

QColor mix(const QColor& a, const QColor& b, double t);
QColor shade(const QColor& c, double factor);  // < 1 darker, > 1 lighter
QColor withAlpha(const QColor& c, int alpha);

QImage canvas(int w, int h, const QColor& fill = Qt::black);

// Fine grain over a region, so flat areas read as concrete, metal or rock.
void grain(QImage& image, const QRect& area, int amount, std::uint64_t seed);

QFont pixelFont(int pixelSize, bool bold = false, const QString& family = QStringLiteral("DejaVu Sans"));
// The font shrunk pixel by pixel until the text fits the width (buttons whose caption is drawn
// into their picture).
QFont fittedFont(QFont font, const QString& text, double width);
QFont monoFont(int pixelSize, bool bold = false);

void bevelBox(QPainter& p, const QRectF& r, const QColor& base, int depth = 1, bool sunken = false);
void metalPlate(QPainter& p, const QRectF& r, const QColor& base, bool vertical = true);
void rivet(QPainter& p, const QPointF& c, double radius = 1.2, const QColor& base = pal::steelLight);
void glow(QPainter& p, const QPointF& c, double radius, const QColor& colour, int alpha = 160);
void lamp(QPainter& p, const QPointF& c, double radius, const QColor& colour, bool lit);
void pipe(QPainter& p, const QPointF& a, const QPointF& b, double width, const QColor& base);
void hazardStripes(QPainter& p, const QRectF& r, int stripe = 4);
void screenBox(QPainter& p, const QRectF& r, const QColor& glowColour, bool lit, std::uint64_t seed);
void person(QPainter& p, const QPointF& feet, double height, const QColor& body, bool facingLeft = false,
            double armLift = 0.0);

// Text printed like the game prints captions: shade around, colour on top.
void reliefText(QPainter& p, const QPointF& topLeft, const QString& text, const QFont& font, const QColor& colour,
                const QColor& shadeColour);
void centredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour,
                 const QColor& shadow = Qt::transparent);

// Whole-picture treatments.
QImage dimmed(const QImage& src, double light = 0.42);  // switched off: dark, grey-blue
QImage darkened(const QImage& src, double factor);

}  // namespace art
