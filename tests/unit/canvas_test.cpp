#include "window/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {
Image plain(int w, int h, Rgb c) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<std::size_t>(w) * h, c.argb());
    return img;
}
}  // namespace

TEST(Canvas, DrawModesCombinePenAndScreen) {
    const Rgb screen{0x10, 0x20, 0x30}, pen{0x01, 0x02, 0x80};
    Image pic = plain(8, 8, screen);
    Canvas c(8, 8);
    c.setBackground(&pic, Rgb{0, 0, 0});
    c.pset(0, 0, pen);  // copy pen
    EXPECT_EQ(c.point(0, 0), pen);
    c.setDrawMode(DrawMode::MergePen);
    c.pset(1, 0, pen);
    EXPECT_EQ(c.point(1, 0), (Rgb{0x11, 0x22, 0xB0}));
    c.setDrawMode(DrawMode::MergePenNot);
    c.pset(2, 0, pen);
    EXPECT_EQ(c.point(2, 0), (Rgb{0xEF, 0xDF, 0xCF}));  // pen | not screen
    c.pset(2, 0, pen);                                  // twice: pen | screen again
    EXPECT_EQ(c.point(2, 0), (Rgb{0x11, 0x22, 0xB0}));
}

TEST(Canvas, ClearingAndNewPicturesForgetTheDrawing) {
    Image a = plain(6, 4, Rgb{50, 50, 50}), b = plain(4, 4, Rgb{9, 9, 9});
    Canvas c(6, 4);
    c.setBackground(&a, Rgb{1, 2, 3});
    c.line(0, 1, 6, 1, Rgb{255, 0, 0});
    c.box(0, 0, 5, 3, Rgb{0, 255, 0});
    EXPECT_EQ(c.point(3, 1), (Rgb{255, 0, 0}));
    c.clear();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(c.point(x, y), (Rgb{50, 50, 50})) << x << "," << y;
    // A smaller picture leaves the back colour beside it; the drawing is gone with the change.
    c.pset(5, 0, Rgb{7, 7, 7});
    c.setBackground(&b, Rgb{1, 2, 3});
    EXPECT_EQ(c.point(3, 0), (Rgb{9, 9, 9}));
    EXPECT_EQ(c.point(5, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(c.point(-1, 0), (Rgb{0, 0, 0}));
}

TEST(Canvas, ReportsOnlyTheAreasItChanged) {
    Canvas c(100, 100);
    c.takeChanges();
    c.pset(10, 10, Rgb{1, 1, 1});
    c.box(50, 50, 60, 60, Rgb{1, 1, 1});  // an outline: its edges only
    auto changes = c.takeChanges();
    long area = 0;
    bool covers = false;
    for (const PixelRect& r : changes) {
        area += long(r.w) * r.h;
        covers |= r.x <= 10 && r.y <= 10 && r.x + r.w > 10 && r.y + r.h > 10;
    }
    EXPECT_TRUE(covers);
    EXPECT_LT(area, 100 * 100 / 4) << "a few small areas, not the whole canvas";
    EXPECT_TRUE(c.takeChanges().empty());
    c.clear();
    EXPECT_FALSE(c.takeChanges().empty()) << "clearing repaints what was drawn";
}

// The list of printed texts holds what can still be seen: a text printed again in the same place
// is one text, a filled box over a text hides it, clearing forgets all.
TEST(Canvas, PrintedTextsAreBoundedByWhatIsVisible) {
    Canvas c(120, 70);
    for (int k = 0; k < 1000; ++k) c.print(50, 49, "57", Rgb{112, 112, 112});
    c.print(50, 49, "57", Rgb{176, 176, 176});  // a new colour covers the old glyphs
    c.print(10, 10, "57", Rgb{1, 1, 1});
    c.print(50, 49, "58", Rgb{1, 1, 1});
    EXPECT_EQ(c.printed(), (std::vector<std::string>{"57", "57", "58"}));
    c.setFont(FontSpec{"Arial", 12});
    c.print(50, 49, "58", Rgb{1, 1, 1});  // another font leaves parts of the old text visible
    EXPECT_EQ(c.printed().size(), 4u);

    c.box(0, 0, 119, 40, Rgb{0, 0, 0}, true);  // covers the text at (10, 10) only
    EXPECT_EQ(c.printed(), (std::vector<std::string>{"57", "58", "58"}));
    c.box(0, 0, 119, 69, Rgb{0, 0, 0});  // an outline hides nothing
    EXPECT_EQ(c.printed().size(), 3u);
    c.clear();
    EXPECT_TRUE(c.printed().empty());

    // Printing in ever new places between two clears keeps the newest records only.
    for (int k = 0; k < 5000; ++k) c.print(k % 100, k / 100, std::to_string(k), Rgb{1, 1, 1});
    EXPECT_EQ(c.printed().size(), Canvas::kMaxPrintRecords);
    EXPECT_EQ(c.printed().back(), "4999");
}

// Coordinates from far outside (a counter run off) draw only what lies on the canvas, at once.
TEST(Canvas, FarOffCoordinatesDrawOnlyTheVisiblePart) {
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const Rgb red{255, 0, 0};
    Canvas c(20, 10);
    c.line(lo, 5, hi, 5, red);  // crosses the whole canvas
    for (int x = 0; x < 20; ++x) EXPECT_EQ(c.point(x, 5), red) << x;
    EXPECT_EQ(c.point(3, 4), (Rgb{0, 0, 0}));
    c.clear();
    c.line(-5, lo, -5, hi, red);  // beside the canvas
    c.line(lo, lo, hi, hi, red);  // through the corner pixels' diagonal
    EXPECT_EQ(c.point(7, 7), red);
    c.clear();
    c.box(lo, lo, hi, 2, red);  // only its bottom edge lies on the canvas
    EXPECT_EQ(c.point(0, 2), red);
    EXPECT_EQ(c.point(19, 2), red);
    EXPECT_EQ(c.point(5, 1), (Rgb{0, 0, 0}));
    c.box(lo, 8, hi, hi, red, true);
    EXPECT_EQ(c.point(10, 9), red);
    c.print(hi, hi, "x", red);
    c.print(lo, lo, "x", red);
    c.pset(hi, lo, red);
    EXPECT_EQ(c.printed().size(), 2u);
}

// A picture named by its holder is fetched when its pixels are first needed, and then behaves as
// one set directly: merged with the pen, kept under a new back colour, blank when missing.
TEST(Canvas, PicturesByNameAreFetchedWhenNeeded) {
    struct Counting : PictureStore {
        Image pic = plain(4, 4, Rgb{0x10, 0x20, 0x30});
        int asked = 0;
        const Image* picture(const std::string& holder, PicKind) override {
            ++asked;
            return holder == "Face" ? &pic : nullptr;
        }
    } store;
    Canvas c(4, 4);
    c.setBackground(&store, "Face", PicKind::Normal, Rgb{1, 2, 3});
    c.pset(0, 0, Rgb{1, 1, 1});  // copy pen: the screen is not read
    c.setBackground(&store, "Face", PicKind::Normal, Rgb{1, 2, 3});
    EXPECT_EQ(store.asked, 0);
    c.setDrawMode(DrawMode::MergePen);
    c.pset(1, 0, Rgb{0x01, 0x02, 0x80});
    EXPECT_EQ(c.point(1, 0), (Rgb{0x11, 0x22, 0xB0}));
    EXPECT_EQ(c.picture(), &store.pic);
    EXPECT_EQ(store.asked, 1);
    c.setBackColour(Rgb{9, 9, 9});  // a picture keeps the drawing under a new back colour
    EXPECT_EQ(c.point(1, 0), (Rgb{0x11, 0x22, 0xB0}));

    Canvas blank(4, 4);
    blank.setBackground(&store, "Gone", PicKind::Normal, Rgb{1, 2, 3});
    blank.pset(0, 0, Rgb{7, 7, 7});
    blank.setBackColour(Rgb{4, 5, 6});  // without one the drawing goes
    EXPECT_EQ(blank.point(0, 0), (Rgb{4, 5, 6}));
    EXPECT_EQ(blank.picture(), nullptr);
}

// A raised print is its prints in turn: the same pixels, records, version and changed areas, with
// pixels and without.
TEST(Canvas, RaisedPrintIsThePrintsInTurn) {
    // Bars as wide as the text, so later prints cover parts of earlier ones.
    struct Bars : TextPainter {
        void drawText(Image& img, int x, int y, const std::string& t, const FontSpec&, Rgb c) override {
            for (int dy = 0; dy < 3; ++dy)
                for (int k = 0; k < static_cast<int>(t.size()); ++k)
                    if (x + k >= 0 && y + dy >= 0 && x + k < img.width && y + dy < img.height)
                        img.pixels[static_cast<std::size_t>(y + dy) * img.width + x + k] = 0xFF000000u | c.argb();
        }
    } bars;
    const Rgb shade{60, 60, 60}, face{230, 230, 230};
    const PixelOffset shadeAt[] = {{1, 1}, {0, 1}, {1, 0}};
    for (const bool pixels : {true, false}) {
        Image pic = plain(40, 30, Rgb{9, 9, 9});
        Canvas inTurn(40, 30), raised(40, 30);
        for (Canvas* c : {&inTurn, &raised}) {
            c->setBackground(&pic, Rgb{0, 0, 0});
            c->setTextPainter(&bars);
            c->setPixels(pixels);
            c->print(11, 21, "ALT", face);  // an earlier print at a place the shade takes again
            c->takeChanges();
        }
        for (const int x : {10, 36, 10}) {  // off the right edge, then over the first again
            inTurn.print(x + 1, 21, "TEXT", shade);
            inTurn.print(x, 21, "TEXT", shade);
            inTurn.print(x + 1, 20, "TEXT", shade);
            inTurn.print(x, 20, "TEXT", face);
            raised.printRaised(x, 20, "TEXT", shadeAt, shade, face);
        }
        EXPECT_EQ(raised.overlay().pixels, inTurn.overlay().pixels) << pixels;
        EXPECT_EQ(raised.printed(), inTurn.printed()) << pixels;
        EXPECT_EQ(raised.version(), inTurn.version()) << pixels;
        const auto a = raised.takeChanges(), b = inTurn.takeChanges();
        ASSERT_EQ(a.size(), b.size()) << pixels;
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_TRUE(a[k].x == b[k].x && a[k].y == b[k].y && a[k].w == b[k].w && a[k].h == b[k].h) << pixels;
        }
        if (pixels) {
            EXPECT_EQ(raised.point(11, 21), face);
        }
    }
}

// The drawing layer is made by the first drawing of any kind; until then the canvas shows its
// picture, and switching pixels off gives the memory back.
TEST(Canvas, LayerMadeOnlyWhenDrawnOn) {
    const Rgb back{0x20, 0x30, 0x40}, pen{0xFF, 0, 0};
    Image pic = plain(6, 4, back);
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> drawings = {
        {"dot", [&](Canvas& c) { c.pset(1, 1, pen); }},
        {"line", [&](Canvas& c) { c.line(0, 1, 5, 1, pen); }},
        {"line from far off", [&](Canvas& c) { c.line(-5000000, 1, 5, 1, pen); }},
        {"box", [&](Canvas& c) { c.box(1, 1, 3, 3, pen); }},
        {"filled box", [&](Canvas& c) { c.box(0, 0, 3, 3, pen, true); }},
    };
    for (const auto& [name, draw] : drawings) {
        SCOPED_TRACE(name);
        Canvas c(6, 4);
        c.setBackground(&pic, Rgb{0, 0, 0});
        c.clear();
        EXPECT_FALSE(c.hasLayer());
        EXPECT_EQ(c.point(1, 1), back);
        draw(c);
        ASSERT_TRUE(c.hasLayer());
        EXPECT_EQ(c.point(1, 1), pen);
        EXPECT_EQ(c.overlay().pixels.size(), 24u);
        c.setPixels(false);
        EXPECT_FALSE(c.hasLayer());
        draw(c);
        EXPECT_FALSE(c.hasLayer()) << "no pixels, no layer";
        c.setPixels(true);
        EXPECT_EQ(c.point(1, 1), back);
        // A new layer made after switching back is empty, not the old one's memory again.
        c.pset(5, 3, Rgb{0, 0xFF, 0});
        EXPECT_EQ(c.point(1, 1), back);
    }
    // Asking for the layer makes an empty one.
    Canvas fresh(3, 2);
    EXPECT_EQ(fresh.overlay().pixels, Pixels(6, 0u));
}
