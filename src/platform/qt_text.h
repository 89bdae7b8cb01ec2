#pragma once
#include <QFont>

#include "view/canvas.h"

// The one place that maps the game's font names to the free fonts we ship with.
QFont mapFont(const FontSpec& f);

class QtTextPainter : public TextPainter {
public:
    void drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) override;
};
