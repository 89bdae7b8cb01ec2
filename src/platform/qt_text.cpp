/*
 * Renders the game's text through Qt: game font names are mapped to installed faces, and drawn
 * texts are cached as transparent pictures in TextStamps. caption, print and raised fill the
 * reused probe_ key and look it up with find, which moves a hit to the front of the recency list.
 * On a miss they render into an ARGB image, trim it with finish and hand it to keep, which drops
 * the least recently used entries once the byte budget is passed. stampInto copies a stamp onto a
 * surface; QtTextPainter uses a stamp when it is exact and otherwise draws the text directly.
 */
#include "platform/qt_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <deque>
#include <functional>

namespace {

// Each flag is true only when that face was added; false makes mapFont fall back to a scalable
// face.
struct BitmapFonts {
    bool msSansSerif = false, fixedsys = false;
};

// The bitmap faces are not in the system's font list; they are loaded once, on first use.
const BitmapFonts& bitmapFonts() {
    // A function-local static, so the font files are added at most once for the whole program;
    // addApplicationFont returns -1 on failure, hence the test for >= 0.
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
    // A size of zero or below stands for the default 8.25 points.
    const double points = f.size > 0 ? f.size : 8.25;
    QFont q;
    bool bitmap = false;
    if (name == "MS Sans Serif" || name == "Microsoft Sans Serif") {
        bitmap = bitmapFonts().msSansSerif;
        q.setFamily(bitmap ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
        // The default 8.25 points becomes 13 pixels, 11 points 16 pixels and 12.5 points 20
        // pixels.
        if (bitmap) q.setPixelSize(msSansSerifPixels(points));
    } else if (name == "Fixedsys") {
        bitmap = bitmapFonts().fixedsys;
        q.setFamily(bitmap ? QStringLiteral("Fixedsys") : QStringLiteral("DejaVu Sans Mono"));
        // Fixedsys always gets 15 pixels, whatever size was asked for.
        if (bitmap) q.setPixelSize(15);
    } else if (name == "Courier New") {
        q.setFamily(QStringLiteral("Liberation Mono"));
    } else if (name == "Lucida Console" || name == "DejaVu Sans Mono") {
        q.setFamily(QStringLiteral("DejaVu Sans Mono"));
    } else {
        // "Arial" and anything unnamed.
        q.setFamily(QStringLiteral("Liberation Sans"));
    }
    // Bitmap faces keep only the pixel size set above; setting a point size here would replace it.
    if (!bitmap) q.setPointSizeF(points);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Antialiasing stays off for every face so glyph pixels come out either fully covered or
    // untouched, which finish needs in order to keep a stamp.
    q.setStyleStrategy(bitmap ? QFont::StyleStrategy(QFont::PreferBitmap | QFont::NoAntialias) : QFont::NoAntialias);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

const QFont& sharedFont(const FontSpec& f) {
    // A handful of fonts in the whole game: a short list beats hashing. A deque, because callers
    // keep the reference while later fonts are added.
    static std::deque<std::pair<FontSpec, QFont>> fonts;
    // A linear search by FontSpec equality; the first match wins.
    for (const auto& [known, font] : fonts)
        if (known == f) return font;
    // emplace_back on a deque leaves references to earlier elements valid, so fonts handed out
    // before stay usable.
    fonts.emplace_back(f, mapFont(f));
    return fonts.back().second;
}

namespace {

QString lineBreaks(const std::string& text) {
    QString q = QString::fromStdString(text);
    // Only "\r\n" pairs become one break; a lone "\r" is left as it is.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

// Cuts the picture down to the pixels the text touched and checks that each is either untouched
// or fully covered.
TextStamps::Stamp finish(const QImage& drawn, QPoint origin) {
    TextStamps::Stamp s;
    s.origin = origin;
    const int width = drawn.width(), height = drawn.height();
    const uchar* bits = drawn.constBits();
    const auto stride = static_cast<std::size_t>(drawn.bytesPerLine());
    // The bounds start out inverted, so right stays -1 when no row holds a drawn pixel.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::size_t>(y) * stride);
        // Loops without jumps, several pixels at once: most rows of the padded picture are empty.
        std::uint32_t any = 0;
        for (int x = 0; x < width; ++x) any |= row[x];
        if (any == 0) continue;
        std::uint32_t partly = 0;
        // (alpha - 1) taken unsigned is below 254 only for alpha 1 to 254: alpha 0 wraps to
        // 0xFFFFFFFF and alpha 255 gives 254. An alpha of 128, for example, gives 127 and marks
        // the row as partly covered.
        for (int x = 0; x < width; ++x) partly |= (row[x] >> 24) - 1u < 254u;
        if (partly) {
            // Gives up at once: the stamp has no image and is not exact, so callers draw the text
            // themselves.
            s.exact = false;
            return s;
        }
        // Both scans stop, because this row has at least one nonzero pixel.
        int first = 0, last = width - 1;
        while (row[first] == 0) ++first;
        while (row[last] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return s;  // blanks only
    // Only the bounding box is kept, and the origin moves by its top-left so the pixels land where
    // they were drawn.
    s.image = drawn.copy(left, top, right - left + 1, bottom - top + 1);
    s.origin += QPoint(left, top);
    return s;
}

// Larger texts are drawn each time rather than kept.
constexpr int kLargestSide = 4096;

}  // namespace

std::size_t TextStamps::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    // Fields are folded in the manner of Boost's hash_combine.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(k.font.family));
    mix(std::hash<double>{}(k.font.size));
    mix((k.font.bold ? 1u : 0u) | (k.font.italic ? 2u : 0u) | (k.font.underline ? 4u : 0u));
    // The three channels are packed into one number in base 65599.
    mix(static_cast<std::size_t>(k.colour.r) * 65599 * 65599 + static_cast<std::size_t>(k.colour.g) * 65599 +
        static_cast<std::size_t>(k.colour.b));
    // Width and height are put together as one value, with the width shifted above the height.
    mix(static_cast<std::size_t>(static_cast<std::uint32_t>(k.width)) << 32 | static_cast<std::uint32_t>(k.height));
    mix(static_cast<std::size_t>(k.flags));
    // The face colour and shade places are hashed only for raised keys, whose flags equal kRaised.
    if (k.flags == kRaised) {
        mix(static_cast<std::size_t>(k.face.argb()));
        mix(static_cast<std::size_t>(k.shadeAt));
    }
    return h;
}

TextStamps::TextStamps(std::size_t budgetBytes) : budget_(budgetBytes) {}

const TextStamps::Stamp* TextStamps::find(const Key& k) {
    const auto it = index_.find(k);
    if (it == index_.end()) return nullptr;
    // splice moves the node to the front without invalidating the list iterators that index_
    // holds.
    if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
}

namespace {
// What an entry holds, with a rough allowance for the list and the index.
std::size_t cost(const std::string& text, const TextStamps::Stamp& s) {
    return static_cast<std::size_t>(s.image.sizeInBytes()) + 2 * text.size() + 160;
}
}  // namespace

const TextStamps::Stamp& TextStamps::keep(Key k, Stamp s) {
    // The new entry is counted before anything is evicted, so its size alone can start an
    // eviction.
    bytes_ += cost(k.text, s);
    entries_.emplace_front(std::move(k), std::move(s));
    index_.emplace(entries_.front().first, entries_.begin());
    // The newest entry always stays, even over budget: the caller is about to use it.
    while (bytes_ > budget_ && entries_.size() > 1) {
        const auto& [oldKey, old] = entries_.back();
        bytes_ -= cost(oldKey.text, old);
        // The index entry is erased before pop_back, because oldKey refers into the node that
        // pop_back destroys.
        index_.erase(oldKey);
        entries_.pop_back();
    }
    return entries_.front().second;
}

const TextStamps::Stamp& TextStamps::caption(const std::string& text, const FontSpec& font, Rgb colour, QSize box,
                                             int flags) {
    // Assigning into probe_ reuses its string's storage, so a cache hit allocates nothing.
    probe_.text = text;
    probe_.font = font;
    probe_.colour = colour;
    probe_.width = box.width();
    probe_.height = box.height();
    probe_.flags = flags;
    if (const Stamp* s = find(probe_)) return *s;
    Stamp s;
    // An oversized box is still kept, as a non-exact entry, so repeated look-ups skip straight to
    // direct drawing.
    if (box.width() > kLargestSide || box.height() > kLargestSide) {
        s.exact = false;
    } else if (!box.isEmpty()) {
        QImage drawn(box, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        p.setFont(sharedFont(font));
        p.setPen(QColor(colour.r, colour.g, colour.b));
        p.drawText(QRect(QPoint(0, 0), box), flags, lineBreaks(text));
        p.end();
        s = finish(drawn, QPoint(0, 0));
    }
    return keep(probe_, std::move(s));
}

const TextStamps::Stamp& TextStamps::print(const std::string& text, const FontSpec& font, Rgb colour) {
    probe_.text = text;
    probe_.font = font;
    probe_.colour = colour;
    // The -1 values mark the key as a canvas print, apart from captions and raised prints.
    probe_.width = probe_.height = probe_.flags = -1;
    if (const Stamp* s = find(probe_)) return *s;
    const QFont& f = sharedFont(font);
    const QFontMetrics fm(f);
    const QStringList lines = QString::fromStdString(text).split(QStringLiteral("\r\n"));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    // Room for glyphs that reach left of the start, past their advance, above the ascent or
    // below the last line (italics, underline).
    const int pad = fm.height() + 4;
    const QSize size(widest + 2 * pad, static_cast<int>(lines.size()) * fm.height() + 2 * pad);
    Stamp s;
    if (size.width() > kLargestSide || size.height() > kLargestSide) {
        s.exact = false;
    } else {
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        p.setFont(f);
        p.setPen(QColor(colour.r, colour.g, colour.b));
        // The first line's top sits pad pixels down, at the drawing point once the origin of
        // (-pad, -pad) is applied.
        int baseline = pad + fm.ascent();
        for (const QString& line : lines) {
            p.drawText(pad, baseline, line);
            baseline += fm.height();
        }
        p.end();
        s = finish(drawn, QPoint(-pad, -pad));
    }
    return keep(probe_, std::move(s));
}

const TextStamps::Stamp& TextStamps::raised(const std::string& text, const FontSpec& font,
                                            std::span<const PixelOffset> shadeAt, Rgb shade, Rgb face) {
    if (shadeAt.size() > kRaisedShades) return printedOneByOne_;
    std::uint64_t places = 0;
    for (std::size_t k = 0; k < shadeAt.size(); ++k) {
        const PixelOffset& o = shadeAt[k];
        if (o.dx < -100 || o.dx > 100 || o.dy < -100 || o.dy > 100) return printedOneByOne_;
        // Each offset takes 16 bits, dx in the low byte and dy in the high byte as two's
        // complement. For example, (1, 1) becomes 0x0101 and (-1, 0) becomes 0x00FF. Four offsets
        // fill the 64 bits.
        const std::uint64_t place = std::uint8_t(o.dx) | std::uint64_t(std::uint8_t(o.dy)) << 8;
        places |= place << (16 * k);
    }
    probe_.text = text;
    probe_.font = font;
    probe_.colour = shade;
    // The count tells an empty list apart from a single shade at (0, 0); both leave places at
    // zero.
    probe_.width = static_cast<int>(shadeAt.size());
    probe_.height = probe_.flags = kRaised;
    probe_.face = face;
    probe_.shadeAt = places;
    if (const Stamp* s = find(probe_)) return *s;
    // A copy is taken because the print calls below overwrite probe_.
    Key key = probe_;
    // Copies (sharing their pictures): looking up the second may let the first go.
    const Stamp shadeStamp = print(text, font, shade);
    const Stamp faceStamp = print(text, font, face);
    Stamp s;
    if (!shadeStamp.exact || !faceStamp.exact) {
        s.exact = false;
        // Cached as not exact, so the next look-up goes straight to drawing one by one.
        return keep(std::move(key), std::move(s));
    }
    QRect bounds;  // from the face's drawing point
    const auto take = [&bounds](const Stamp& st, int dx, int dy) {
        if (!st.image.isNull()) bounds |= QRect(st.origin + QPoint(dx, dy), st.image.size());
    };
    for (const PixelOffset& o : shadeAt) take(shadeStamp, o.dx, o.dy);
    take(faceStamp, 0, 0);
    if (!bounds.isEmpty()) {
        QImage composite(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        composite.fill(0u);
        auto* pixels = reinterpret_cast<std::uint32_t*>(composite.bits());  // rows of 32-bit pixels have no gaps
        const int w = composite.width(), h = composite.height();
        // The shades are written first and the face last, so the face covers any shade pixels
        // beneath it.
        for (const PixelOffset& o : shadeAt) stampInto(pixels, w, h, o.dx - bounds.x(), o.dy - bounds.y(), shadeStamp);
        stampInto(pixels, w, h, -bounds.x(), -bounds.y(), faceStamp);
        s.image = std::move(composite);
        s.origin = bounds.topLeft();
    }
    return keep(std::move(key), std::move(s));
}

void stampInto(std::uint32_t* pixels, int width, int height, int x, int y, const TextStamps::Stamp& s) {
    const QImage& img = s.image;
    if (img.isNull()) return;
    const int left = x + s.origin.x(), top = y + s.origin.y();
    // The source columns are clipped to the surface: a stamp 10 wide whose left edge falls at -3
    // copies columns 3 to 9.
    const int x0 = std::max(0, -left), x1 = std::min(img.width(), width - left);
    const int y0 = std::max(0, -top), y1 = std::min(img.height(), height - top);
    // Rows need no such test: when y0 >= y1 the loop below does not run.
    if (x0 >= x1) return;
    const uchar* bits = img.constBits();
    const auto stride = static_cast<std::size_t>(img.bytesPerLine());
    for (int sy = y0; sy < y1; ++sy) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::size_t>(sy) * stride);
        std::uint32_t* out = pixels + static_cast<std::size_t>(top + sy) * width + left;
        // A kept stamp is fully covered or untouched: a covered pixel is copied, a zero one leaves
        // the surface's. Written as a choice rather than a jump, so it runs several pixels at once.
        for (int sx = x0; sx < x1; ++sx) {
            const std::uint32_t v = in[sx];
            out[sx] = v ? v : out[sx];
        }
    }
}

void QtTextPainter::drawRaised(Image& img, int x, int y, const std::string& text, const FontSpec& font,
                               std::span<const PixelOffset> shadeAt, Rgb shade, Rgb face) {
    if (img.empty() || text.empty()) return;
    const TextStamps::Stamp& s = stamps_.raised(text, font, shadeAt, shade, face);
    // An exact stamp with a null image draws nothing, which is also correct.
    if (s.exact) return stampInto(img.pixels.data(), img.width, img.height, x, y, s);
    TextPainter::drawRaised(img, x, y, text, font, shadeAt, shade, face);
}

void QtTextPainter::drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) {
    if (img.empty() || text.empty()) return;
    const TextStamps::Stamp& s = stamps_.print(text, font, colour);
    if (s.exact) return stampInto(img.pixels.data(), img.width, img.height, x, y, s);
    const QFont& f = sharedFont(font);
    const QFontMetrics fm(f);
    // Draws directly into the surface's own pixel buffer, line by line in the same layout that
    // print uses.
    QImage q(reinterpret_cast<uchar*>(img.pixels.data()), img.width, img.height, img.width * 4,
             QImage::Format_ARGB32_Premultiplied);
    QPainter p(&q);
    p.setFont(f);
    p.setPen(QColor(colour.r, colour.g, colour.b));
    int lineY = y + fm.ascent();
    for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n"))) {
        p.drawText(x, lineY, line);
        lineY += fm.height();
    }
}
