#pragma once
#include <QFont>
#include <vector>

#include "window/canvas.h"

// The one place that maps the game's font names to the free fonts we use: "Arial" and
// "Courier New" to Liberation Sans and Mono, "Lucida Console" to DejaVu Sans Mono, and
// "MS Sans Serif" and "Fixedsys" to the bitmap recreations of Debian's fonts-wine (falling back
// to Liberation Sans and DejaVu Sans Mono when those are not installed).
QFont mapFont(const FontSpec& f);

class QtTextPainter : public TextPainter {
public:
    void drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) override;

private:
    struct Cached {
        FontSpec fontSpec;
        QFont font;
        int ascent = 0, lineHeight = 0;
    };
    // The few fonts the game prints with, resolved once each.
    const Cached& fontFor(const FontSpec& f);
    std::vector<Cached> fonts_;
};
