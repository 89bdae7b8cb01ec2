#include <gtest/gtest.h>

#include "window/canvas.h"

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
