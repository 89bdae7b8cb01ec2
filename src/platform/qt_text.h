#pragma once
#include <QFont>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "window/canvas.h"

// The one place that maps the game's font names to the free fonts we use: "Arial" and
// "Courier New" to Liberation Sans and Mono, "Lucida Console" to DejaVu Sans Mono, and
// "MS Sans Serif" and "Fixedsys" to the bitmap recreations of Debian's fonts-wine (falling back
// to Liberation Sans and DejaVu Sans Mono when those are not installed).
QFont mapFont(const FontSpec& f);
// mapFont, resolved once per font for the life of the program.
const QFont& sharedFont(const FontSpec& f);

// Texts rendered once and kept as transparent pictures, stamped wherever the same text shows
// again: laying out and rasterising glyphs costs far more than copying them. The game's fonts
// are drawn without smoothing, so a glyph pixel is either the pen's colour or untouched; a text
// that came out any other way (a font with grey edges) is not kept and is drawn each time, so a
// stamp is always exactly what drawing would have left. The oldest texts go when the kept
// pictures pass their budget.
class TextStamps {
public:
    struct Stamp {
        QImage image;   // transparent where the text leaves the surface alone; null: nothing to draw
        QPoint origin;  // where the image's top-left lies from the point the text is drawn at
        bool exact = true;
    };
    explicit TextStamps(std::size_t budgetBytes = std::size_t(1) << 20);

    // A caption laid out in a box of `box` with Qt's alignment and text `flags`, as
    // QPainter::drawText(rect, flags, text) draws it; the origin is the box's top-left. "\r\n"
    // counts as one line break.
    const Stamp& caption(const std::string& text, const FontSpec& font, Rgb colour, QSize box, int flags);
    // Lines split at "\r\n", the first with its top at the drawing point, one line height apart,
    // as the canvases print.
    const Stamp& print(const std::string& text, const FontSpec& font, Rgb colour);
    // A raised print as one picture: the print in `shade` at each of `shadeAt` in turn, then in
    // `face` on top, the origin taken from the face's drawing point. Not exact when a print is not,
    // nor when there are more than kRaisedShades shade prints or one lies over 100 pixels away:
    // those are printed one by one.
    const Stamp& raised(const std::string& text, const FontSpec& font, std::span<const PixelOffset> shadeAt, Rgb shade,
                        Rgb face);
    static constexpr std::size_t kRaisedShades = 4;

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t budget() const { return budget_; }

private:
    struct Key {
        std::string text;
        FontSpec font;
        Rgb colour;
        int width = -1, height = -1, flags = -1;  // -1: a canvas print, kRaised: a raised print
        // A raised print: the face's colour and the shade prints' places, a byte each way.
        Rgb face{};
        std::uint64_t shadeAt = 0;
        bool operator==(const Key&) const = default;
    };
    static constexpr int kRaised = -2;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    using Entries = std::list<std::pair<Key, Stamp>>;  // the most recently used first

    const Stamp* find(const Key& k);
    const Stamp& keep(Key k, Stamp s);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    Entries entries_;
    std::unordered_map<Key, Entries::iterator, KeyHash> index_;
    Key probe_;  // reused for look-ups, so a hit builds no key
    Stamp printedOneByOne_{QImage(), QPoint(), false};
};

// Copies a stamp into a 32-bit surface (0xAARRGGBB, premultiplied, row by row) with its origin
// at (x, y), clipped to the surface. Only the stamp's covered pixels are written.
void stampInto(std::uint32_t* pixels, int width, int height, int x, int y, const TextStamps::Stamp& s);

class QtTextPainter : public TextPainter {
public:
    void drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) override;
    void drawRaised(Image& img, int x, int y, const std::string& text, const FontSpec& font,
                    std::span<const PixelOffset> shadeAt, Rgb shade, Rgb face) override;
    const TextStamps& stamps() const { return stamps_; }

private:
    TextStamps stamps_{std::size_t(512) << 10};  // the panels print short texts
};
