/*
 * A drawable image over a background. The constructor and clear() fill it with the back colour and
 * copy the picture's top-left part over it, and drawing calls plot pixels through the draw mode.
 * Every change raises version_, so a viewer can tell the image is new. Printed texts stay in
 * printed_ until the next clear.
 */
#include "view/canvas.h"

#include <algorithm>
#include <cstdlib>

const char* picKindName(PicKind k) {
    switch (k) {
        case PicKind::Normal: return "normal";
        case PicKind::Disabled: return "disabled";
        case PicKind::Pressed: return "pressed";
        default: return "";
    }
}

Canvas::Canvas(int width, int height) {
    img_.width = std::max(0, width);
    img_.height = std::max(0, height);
    img_.pixels.assign(static_cast<std::size_t>(img_.width) * img_.height, back_.argb());
}

void Canvas::setBackground(const Image* picture, Rgb backColour) {
    picture_ = picture;
    back_ = backColour;
    clear();
}

void Canvas::setBackColour(Rgb c) {
    if (c == back_) return;
    back_ = c;
    // With a picture set, the new colour shows only after the next clear.
    if (!picture_) clear();
}

void Canvas::clear() {
    std::fill(img_.pixels.begin(), img_.pixels.end(), back_.argb());
    if (picture_ && !picture_->empty()) {
        // Only the overlap is copied: a larger picture is cropped, and a smaller one leaves back
        // colour to its right and below.
        int w = std::min(img_.width, picture_->width), h = std::min(img_.height, picture_->height);
        for (int y = 0; y < h; ++y)
            std::copy_n(&picture_->pixels[static_cast<std::size_t>(y) * picture_->width], w,
                        &img_.pixels[static_cast<std::size_t>(y) * img_.width]);
    }
    printed_.clear();
    ++version_;
}

void Canvas::plot(int x, int y, std::uint32_t pen) {
    if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
    std::uint32_t& d = img_.pixels[static_cast<std::size_t>(y) * img_.width + x];
    switch (mode_) {
        case DrawMode::CopyPen: d = pen; break;
        // MergePen ORs the pen into the pixel: pen 0x0000FF on 0x00FF00 gives 0x00FFFF.
        // MergePenNot ORs the pen with the pixel's inverse. Both make alpha opaque.
        case DrawMode::MergePen: d = 0xFF000000u | ((pen | d) & 0xFFFFFFu); break;
        case DrawMode::MergePenNot: d = 0xFF000000u | ((pen | ~d) & 0xFFFFFFu); break;
    }
}

void Canvas::pset(int x, int y, Rgb c) {
    plot(x, y, c.argb());
    ++version_;
}

void Canvas::line(int x1, int y1, int x2, int y2, Rgb c) {
    // Bresenham, leaving out the end point.
    std::uint32_t pen = c.argb();
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    // Equal end points plot nothing, yet version_ still rises.
    while (!(x == x2 && y == y2)) {
        plot(x, y, pen);
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    ++version_;
}

void Canvas::box(int x1, int y1, int x2, int y2, Rgb c, bool filled) {
    std::uint32_t pen = c.argb();
    int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    if (filled) {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) plot(x, y, pen);
    } else {
        for (int x = l; x <= r; ++x) plot(x, t, pen), plot(x, b, pen);
        // The sides skip the corner rows so that no pixel is plotted twice, which under
        // MergePenNot would change it again.
        for (int y = t + 1; y < b; ++y) plot(l, y, pen), plot(r, y, pen);
    }
    ++version_;
}

void Canvas::print(int x, int y, const std::string& text, Rgb c) {
    printed_.push_back(text);
    if (textPainter_) textPainter_->drawText(img_, x, y, text, font_, c);
    ++version_;
}

Rgb Canvas::point(int x, int y) const {
    if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return {0, 0, 0};
    return Rgb::fromArgb(img_.pixels[static_cast<std::size_t>(y) * img_.width + x]);
}
