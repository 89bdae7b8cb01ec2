#pragma once
// A text painter that remembers every print: which canvas, where, what and in which colour.
#include <string>
#include <vector>

#include "window/canvas.h"

struct RecordingPainter : TextPainter {
    struct Print {
        const Image* img;
        int x, y;
        std::string text;
        Rgb colour;
    };
    std::vector<Print> prints;
    void drawText(Image& img, int x, int y, const std::string& text, const FontSpec&, Rgb colour) override {
        prints.push_back({&img, x, y, text, colour});
    }
    std::vector<Print> on(const Canvas& c) const {
        std::vector<Print> out;
        for (const Print& p : prints)
            if (p.img == &c.overlay()) out.push_back(p);
        return out;
    }
};
