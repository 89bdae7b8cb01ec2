#include "window/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const char* picKindName(PicKind k) {
    switch (k) {
        case PicKind::Normal:
            return "normal";
        case PicKind::Disabled:
            return "disabled";
        case PicKind::Pressed:
            return "pressed";
        default:
            return "";
    }
}

Canvas::Canvas(int width, int height) {
    img_.width = std::max(0, width);
    img_.height = std::max(0, height);
}

void Canvas::setBackground(const Image* picture, Rgb backColour) {
    pending_ = nullptr;
    picture_ = picture && !picture->empty() ? picture : nullptr;
    back_ = backColour;
    clear();
    addRect(changed_, PixelRect{0, 0, img_.width, img_.height});
}

void Canvas::setBackground(PictureStore* store, const std::string& holder, PicKind kind, Rgb backColour) {
    setBackground(nullptr, backColour);
    if (!store || holder.empty() || kind == PicKind::None) return;
    pending_ = store;
    pendingHolder_ = holder;
    pendingKind_ = kind;
}

void Canvas::fetchPicture() const {
    const Image* pic = pending_->picture(pendingHolder_, pendingKind_);
    pending_ = nullptr;
    picture_ = pic && !pic->empty() ? pic : nullptr;
}

void Canvas::setBackColour(Rgb c) {
    if (c == back_) return;
    back_ = c;
    if (!picture()) {
        clear();
        addRect(changed_, PixelRect{0, 0, img_.width, img_.height});
    }
}

void Canvas::addRect(std::vector<PixelRect>& list, const PixelRect& r) {
    if (r.empty()) return;
    // Neighbouring marks (the dots of a line, a particle trail) join the last area while that stays
    // about as small as the two apart.
    if (!list.empty()) {
        PixelRect& last = list.back();
        int x1 = std::min(last.x, r.x), y1 = std::min(last.y, r.y);
        int x2 = std::max(last.x + last.w, r.x + r.w), y2 = std::max(last.y + last.h, r.y + r.h);
        long joined = long(x2 - x1) * (y2 - y1);
        if (joined <= 2 * (long(last.w) * last.h + long(r.w) * r.h) + 16) {
            last = {x1, y1, x2 - x1, y2 - y1};
            return;
        }
    }
    // Many small areas are kept apart; past a few dozen they merge into one bounding box.
    if (list.size() >= 160) {
        PixelRect b = r;
        for (const PixelRect& q : list) {
            int x2 = std::max(b.x + b.w, q.x + q.w), y2 = std::max(b.y + b.h, q.y + q.h);
            b.x = std::min(b.x, q.x);
            b.y = std::min(b.y, q.y);
            b.w = x2 - b.x;
            b.h = y2 - b.y;
        }
        list.assign(1, b);
        return;
    }
    list.push_back(r);
}

PixelRect Canvas::touched(long long x, long long y, long long w, long long h) {
    const long long x2 = std::min<long long>(img_.width, x + w), y2 = std::min<long long>(img_.height, y + h);
    x = std::max(0LL, x);
    y = std::max(0LL, y);
    if (x2 <= x || y2 <= y) return {};
    PixelRect r{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x2 - x), static_cast<int>(y2 - y)};
    if (pixels_) {
        addRect(drawn_, r);
        addRect(changed_, r);
    } else {
        // Without pixels no one repaints; keeping areas apart would cost more than the drawing.
        changedAll_ = true;
    }
    ++version_;
    return r;
}

void Canvas::forgetPrintsInside(PixelRect r) {
    for (std::size_t k = printMarks_.size(); k-- > 0;) {
        const PixelRect& a = printMarks_[k].area;
        if (a.x >= r.x && a.y >= r.y && a.x + a.w <= r.x + r.w && a.y + a.h <= r.y + r.h) {
            printMarks_.erase(printMarks_.begin() + static_cast<long>(k));
            printed_.erase(printed_.begin() + static_cast<long>(k));
        }
    }
}

void Canvas::setPixels(bool on) {
    if (on == pixels_) return;
    pixels_ = on;
    // Either way the layer starts empty: the picture shows, as after a clear. It is made again
    // when drawn on.
    Pixels().swap(img_.pixels);  // given back, not kept for later: a new layer must come zeroed
    drawn_.clear();
    if (!on) {
        changedAll_ = true;
        return;
    }
    addRect(changed_, PixelRect{0, 0, img_.width, img_.height});
    ++version_;
}

void Canvas::restore(PixelRect r) {
    if (!pixels_ || img_.pixels.empty()) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Only what was drawn is written: a box's inside stays as it was, so pages of a large layer
        // that only ever held outlines are not made resident by clearing them.
        std::uint32_t* row = &img_.pixels[static_cast<std::size_t>(y) * img_.width];
        for (std::uint32_t* p = row + r.x; p != row + r.x + r.w; ++p)
            if (*p) *p = 0;
    }
}

std::uint32_t Canvas::under(int x, int y) const {
    if (pending_) fetchPicture();
    if (picture_ && x < picture_->width && y < picture_->height)
        return 0xFF000000u | picture_->pixels[static_cast<std::size_t>(y) * picture_->width + x];
    return back_.argb();
}

void Canvas::clear() {
    // Only what was drawn since the last clear needs the picture back.
    for (const PixelRect& r : drawn_) {
        restore(r);
        addRect(changed_, r);
    }
    if (!pixels_ && !drawn_.empty()) changedAll_ = true;
    drawn_.clear();
    printed_.clear();
    printMarks_.clear();
    ++version_;
}

std::vector<PixelRect> Canvas::takeChanges() {
    if (changedAll_) {
        changed_.assign(1, PixelRect{0, 0, img_.width, img_.height});
        changedAll_ = false;
    }
    std::vector<PixelRect> out;
    out.swap(changed_);
    return out;
}

void Canvas::plot(int x, int y, std::uint32_t pen) {
    if (!pixels_ || x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
    std::uint32_t& d = img_.pixels[static_cast<std::size_t>(y) * img_.width + x];
    if (mode_ == DrawMode::CopyPen) {
        d = pen | 0xFF000000u;
        return;
    }
    const std::uint32_t screen = (d >> 24) ? d : under(x, y);
    if (mode_ == DrawMode::MergePen)
        d = 0xFF000000u | ((pen | screen) & 0xFFFFFFu);
    else
        d = 0xFF000000u | ((pen | ~screen) & 0xFFFFFFu);
}

void Canvas::drawDot(int x, int y, Rgb c) {
    makeLayer();
    plot(x, y, c.argb());
    touched(x, y, 1, 1);
}

void Canvas::drawLine(int x1, int y1, int x2, int y2, Rgb c) {
    const long long bx = std::min(x1, x2), by = std::min(y1, y2);
    const long long bw = std::llabs(static_cast<long long>(x2) - x1) + 1,
                    bh = std::llabs(static_cast<long long>(y2) - y1) + 1;
    if (bx >= img_.width || by >= img_.height || bx + bw <= 0 || by + bh <= 0) return;  // nothing of it shows
    // A line from far outside is cut to the canvas and its border first, so walking it stays short.
    constexpr int kFar = 1 << 20;
    if (std::max({std::abs(double(x1)), std::abs(double(y1)), std::abs(double(x2)), std::abs(double(y2))}) > kFar) {
        double t0 = 0, t1 = 1;
        const double dx = double(x2) - x1, dy = double(y2) - y1;
        auto cut = [&](double p, double q) {  // Liang-Barsky: keep p * t <= q
            if (p == 0) return q >= 0;
            const double t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!cut(-dx, x1 + 1.0) || !cut(dx, img_.width - double(x1)) || !cut(-dy, y1 + 1.0) ||
            !cut(dy, img_.height - double(y1)))
            return;
        const int cx1 = static_cast<int>(std::lround(x1 + t0 * dx)), cy1 = static_cast<int>(std::lround(y1 + t0 * dy));
        if (t1 < 1) {
            x2 = static_cast<int>(std::lround(x1 + t1 * dx));
            y2 = static_cast<int>(std::lround(y1 + t1 * dy));
        }
        x1 = cx1;
        y1 = cy1;
    }
    // Bresenham, leaving out the end point.
    const auto walk = [&](auto&& put) {
        int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
        int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        int x = x1, y = y1;
        while (!(x == x2 && y == y2)) {
            put(x, y);
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x += sx;
            if (e2 <= dx) err += dx, y += sy;
        }
    };
    const std::uint32_t pen = c.argb();
    const auto within = [this](int x, int y) { return x >= 0 && y >= 0 && x < img_.width && y < img_.height; };
    if (pixels_) makeLayer();
    if (pixels_ && within(x1, y1) && within(x2, y2)) {
        // Every dot lies between the ends, so none needs checking: plot() without its questions.
        std::uint32_t* const dots = img_.pixels.data();
        const std::size_t stride = static_cast<std::size_t>(img_.width);
        const auto at = [=](int x, int y) -> std::uint32_t& { return dots[static_cast<std::size_t>(y) * stride + x]; };
        if (mode_ == DrawMode::CopyPen) {
            walk([=](int x, int y) { at(x, y) = pen | 0xFF000000u; });
        } else {
            const auto screen = [=, this](int x, int y) {
                const std::uint32_t d = at(x, y);
                return (d >> 24) ? d : under(x, y);
            };
            if (mode_ == DrawMode::MergePen)
                walk([=](int x, int y) { at(x, y) = 0xFF000000u | ((pen | screen(x, y)) & 0xFFFFFFu); });
            else
                walk([=](int x, int y) { at(x, y) = 0xFF000000u | ((pen | ~screen(x, y)) & 0xFFFFFFu); });
        }
    } else if (pixels_) {
        walk([this, pen](int x, int y) { plot(x, y, pen); });
    }
    touched(bx, by, bw, bh);
}

void Canvas::box(int x1, int y1, int x2, int y2, Rgb c, bool filled) {
    std::uint32_t pen = c.argb();
    // Edges beyond the canvas are drawn on its border line outside, which shows nothing.
    auto within = [](int v, int size) { return std::clamp(v, -1, size); };
    int l = within(std::min(x1, x2), img_.width), r = within(std::max(x1, x2), img_.width);
    int t = within(std::min(y1, y2), img_.height), b = within(std::max(y1, y2), img_.height);
    if (pixels_) makeLayer();
    if (filled) {
        if (pixels_)
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x) plot(x, y, pen);
        forgetPrintsInside(touched(l, t, r - l + 1, b - t + 1));
        return;
    }
    if (pixels_) {
        for (int x = l; x <= r; ++x) plot(x, t, pen), plot(x, b, pen);
        for (int y = t + 1; y < b; ++y) plot(l, y, pen), plot(r, y, pen);
    }
    // An outline changes only its four edges; the inside needs no repaint.
    touched(l, t, r - l + 1, 1);
    touched(l, b, r - l + 1, 1);
    touched(l, t, 1, b - t + 1);
    touched(r, t, 1, b - t + 1);
}

void TextPainter::drawRaised(Image& img, int x, int y, const std::string& text, const FontSpec& font,
                             std::span<const PixelOffset> shadeAt, Rgb shade, Rgb face) {
    for (const PixelOffset& o : shadeAt) drawText(img, x + o.dx, y + o.dy, text, font, shade);
    drawText(img, x, y, text, font, face);
}

void Canvas::print(int x, int y, const std::string& text, Rgb c) {
    if (textPainter_ && pixels_) {
        makeLayer();
        textPainter_->drawText(img_, x, y, text, font_, c);
    }
    notePrint(x, y, text);
}

void Canvas::printRaised(int x, int y, const std::string& text, std::span<const PixelOffset> shadeAt, Rgb shade,
                         Rgb face) {
    // Drawing never looks at the records, nor the records at the pixels: the pixels of all the
    // prints first, then their records in the same order, leave what the prints in turn leave.
    if (textPainter_ && pixels_) {
        makeLayer();
        textPainter_->drawRaised(img_, x, y, text, font_, shadeAt, shade, face);
    }
    for (const PixelOffset& o : shadeAt) notePrint(x + o.dx, y + o.dy, text);
    notePrint(x, y, text);
}

void Canvas::notePrint(int x, int y, const std::string& text) {
    long long lines = 1;
    for (std::size_t k = 0; k + 1 < text.size(); ++k)
        if (text[k] == '\r' && text[k + 1] == '\n') ++lines;
    const long long lineHeight = static_cast<long long>(std::clamp(font_.size, 0.0, 1000.0) * 2) + 2;
    // Glyphs may reach a little left of x; the line may run to the right edge.
    const PixelRect area =
        touched(x - 2LL, y - 2LL, img_.width - static_cast<long long>(x) + 4, lines * lineHeight + 4);
    // The same text in the same place covers the old one exactly: it is one text on screen, and
    // a panel redrawn for hours keeps one record instead of thousands.
    for (std::size_t k = 0; k < printMarks_.size(); ++k) {
        const PrintMark& m = printMarks_[k];
        if (m.x == x && m.y == y && m.font == font_ && printed_[k] == text) {
            printMarks_.erase(printMarks_.begin() + static_cast<long>(k));
            printed_.erase(printed_.begin() + static_cast<long>(k));
            break;
        }
    }
    // A canvas is never printed on thousands of times in different places between two clears; if
    // it is, the oldest records go (they are long painted over).
    if (printed_.size() >= kMaxPrintRecords) {
        printed_.erase(printed_.begin());
        printMarks_.erase(printMarks_.begin());
    }
    printed_.push_back(text);
    printMarks_.push_back({x, y, font_, area});
}

Rgb Canvas::point(int x, int y) const {
    if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return {0, 0, 0};
    if (img_.pixels.empty()) return Rgb::fromArgb(under(x, y));
    const std::uint32_t d = img_.pixels[static_cast<std::size_t>(y) * img_.width + x];
    return Rgb::fromArgb((d >> 24) ? d : under(x, y));
}
