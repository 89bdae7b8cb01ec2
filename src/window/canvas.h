#pragma once
// Pixel surfaces of the picture boxes. A canvas keeps its picture as background: clearing it
// shows the picture again, and drawing stays until the next clear or picture change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "record/colour.h"

// Memory that comes zeroed from the allocator and is not written again when the vector grows: a
// large block is then mapped on demand, so the untouched part of a big drawing layer takes no
// memory, and a decoded picture's pixels are written once, by the copy.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    // Growing without a value leaves the zeroes where they are. That holds only for memory fresh
    // from allocate(): make a vector at its size rather than growing one that held pixels.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept {
        return true;
    }
};
using Pixels = std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>>;

struct Image {
    int width = 0, height = 0;
    Pixels pixels;  // 0xAARRGGBB, row by row
    bool empty() const { return width <= 0 || height <= 0; }
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

enum class PicKind : std::uint8_t { None, Normal, Disabled, Pressed };
const char* picKindName(PicKind k);  // "normal", "disabled", "pressed", ""

// The three pictures of every picture holder, and the own pictures of panels.
class PictureStore {
public:
    virtual ~PictureStore() = default;
    // nullptr when there is no such picture.
    virtual const Image* picture(const std::string& holder, PicKind kind) = 0;
    // True when pictures were asked for and not one was found (the pictures are not installed):
    // the window then draws plain faces of its own so that the game stays usable.
    virtual bool foundNone() const { return false; }
};

struct FontSpec {
    std::string family = "MS Sans Serif";
    double size = 8.25;
    bool bold = false, italic = false, underline = false;
    bool operator==(const FontSpec&) const = default;
};

// Where a shade print of a raised text lies from the text itself.
struct PixelOffset {
    int dx = 0, dy = 0;
};

// Prints text into an image. The Qt layer renders real glyphs; headless runs may do nothing.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    virtual void drawText(Image& img, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) = 0;
    // A raised text: printed in `shade` at (x, y) moved by each of `shadeAt` in turn, then in `face`
    // at (x, y). Leaves what those prints one after the other leave; a painter may draw them at once.
    virtual void drawRaised(Image& img, int x, int y, const std::string& text, const FontSpec& font,
                            std::span<const PixelOffset> shadeAt, Rgb shade, Rgb face);
};

// Draw modes by their classic numbers: 13 copy pen, 15 merge pen (pen | screen),
// 14 merge pen not (pen | not screen).
enum class DrawMode : std::uint8_t { CopyPen = 13, MergePenNot = 14, MergePen = 15 };

// A canvas is its picture (or back colour) with a drawing layer on top. Setting a picture costs
// nothing but forgetting the drawing, so tiles can change frames ten times a second cheaply; the
// window paints the picture and then the layer.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return img_.width; }
    int height() const { return img_.height; }

    // The picture the canvas shows under its drawing (nullptr: plain background colour).
    void setBackground(const Image* picture, Rgb backColour);
    // The same by name: the store is asked only once the picture's pixels are needed (painted,
    // read or drawn over), so hidden canvases never cost a decode.
    void setBackground(PictureStore* store, const std::string& holder, PicKind kind, Rgb backColour);
    void setBackColour(Rgb c);
    void clear();  // back to the picture, drawing gone
    void setDrawMode(DrawMode m) { mode_ = m; }
    DrawMode drawMode() const { return mode_; }
    void setFont(const FontSpec& f) { font_ = f; }
    const FontSpec& font() const { return font_; }
    void setTextPainter(TextPainter* p) { textPainter_ = p; }
    // Without pixels a canvas keeps everything but the drawing layer itself (picture, changed
    // areas, printed texts, version), so headless runs pay nothing for pixels no one looks at.
    // Switching them back on starts from an empty layer: what was drawn meanwhile is not there.
    // Changes are then reported as the whole canvas rather than area by area.
    void setPixels(bool on);
    bool pixels() const { return pixels_; }

    void pset(int x, int y, Rgb c) {
        if (pixels_) return drawDot(x, y, c);
        // Without pixels a dot only moves the version, as drawing it would; tiles set thousands of
        // dots a game second, so this stays out of the call.
        if (x >= 0 && y >= 0 && x < img_.width && y < img_.height) markAll();
    }
    void line(int x1, int y1, int x2, int y2, Rgb c) {  // end point excluded, as the classic Line
        constexpr int kNear = 1 << 20;                  // farther lines are cut to the canvas first
        auto far = [](int v) { return v > kNear || v < -kNear; };
        if (pixels_ || far(x1) || far(y1) || far(x2) || far(y2)) return drawLine(x1, y1, x2, y2, c);
        if (std::max(x1, x2) >= 0 && std::max(y1, y2) >= 0 && std::min(x1, x2) < img_.width &&
            std::min(y1, y2) < img_.height)
            markAll();
    }
    void box(int x1, int y1, int x2, int y2, Rgb c, bool filled = false);
    // Without pixels: n dots known to fall inside were set, as many version steps as setting them.
    void countDots(std::uint64_t n) {
        if (pixels_ || n == 0) return;
        changedAll_ = true;
        version_ += n;
    }
    void print(int x, int y, const std::string& text, Rgb c);
    // The text in `shade` at (x, y) moved by each of `shadeAt`, then in `face` at (x, y): in every
    // respect the prints one after the other, drawn at once.
    void printRaised(int x, int y, const std::string& text, std::span<const PixelOffset> shadeAt, Rgb shade, Rgb face);
    Rgb point(int x, int y) const;  // black outside the canvas

    // The drawing layer: 0xAARRGGBB, alpha 0 where nothing is drawn, 255 where something is. It
    // is made on first use: a canvas never drawn on costs no memory.
    const Image& overlay() const {
        makeLayer();
        return img_;
    }
    // False while nothing was ever drawn: the layer is empty and need not be laid over the picture.
    bool hasLayer() const { return !img_.pixels.empty(); }
    const Image* picture() const {
        if (pending_) fetchPicture();
        return picture_;
    }
    Rgb backColour() const { return back_; }
    // Rises on every change; the window repaints a canvas whose version moved.
    std::uint64_t version() const { return version_; }
    // Texts printed since the last clear that can still be seen (headless inspection and tests): a
    // text printed again at the same place, or painted over by a filled box, is listed no more.
    const std::vector<std::string>& printed() const { return printed_; }
    static constexpr std::size_t kMaxPrintRecords = 256;
    // The areas changed since the last call, so the window repaints only those (a large canvas
    // like the window background changes in a few small places at a time).
    std::vector<PixelRect> takeChanges();

private:
    void markAll() {
        changedAll_ = true;
        ++version_;
    }
    void makeLayer() const {
        if (img_.pixels.empty()) img_.pixels = Pixels(static_cast<std::size_t>(img_.width) * img_.height);
    }
    void drawDot(int x, int y, Rgb c);
    void drawLine(int x1, int y1, int x2, int y2, Rgb c);
    void plot(int x, int y, std::uint32_t pen);
    std::uint32_t under(int x, int y) const;  // the picture or back colour at a pixel
    void fetchPicture() const;
    // An area was drawn on; far-off coordinates are clipped without overflowing. Returns the part
    // inside the canvas.
    PixelRect touched(long long x, long long y, long long w, long long h);
    void forgetPrintsInside(PixelRect r);
    void notePrint(int x, int y, const std::string& text);  // all of a print but its pixels
    void restore(PixelRect r);                              // back to the picture inside r
    static void addRect(std::vector<PixelRect>& list, const PixelRect& r);
    mutable Image img_;  // the drawing layer; its pixels are made on the first drawing
    // Until fetched, picture_ is null and pending_ names the store that has the picture.
    mutable const Image* picture_ = nullptr;
    mutable PictureStore* pending_ = nullptr;
    std::string pendingHolder_;
    PicKind pendingKind_ = PicKind::None;
    Rgb back_{0, 0, 0};
    DrawMode mode_ = DrawMode::CopyPen;
    FontSpec font_;
    TextPainter* textPainter_ = nullptr;
    bool pixels_ = true;
    bool changedAll_ = false;  // without pixels: something changed, reported as the whole canvas
    std::uint64_t version_ = 1;
    // What each printed text was drawn with, in the order of printed_.
    struct PrintMark {
        int x, y;
        FontSpec font;
        PixelRect area;
    };
    std::vector<std::string> printed_;
    std::vector<PrintMark> printMarks_;
    std::vector<PixelRect> drawn_;    // drawn on since the last clear
    std::vector<PixelRect> changed_;  // changed since the window last looked
};
