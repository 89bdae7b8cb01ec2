// The panels print their digits and captions with hard-edged glyphs in the mapped fonts.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>

#include "platform/qt_text.h"

TEST(PanelText, FontsMapToTheFreeFaces) {
    struct Case {
        const char* game;
        double size;
        const char* family;
    };
    // The wine font file decides the expected faces: with it, "MS Sans Serif" and "Fixedsys" map
    // to their own bitmap faces, without it to Liberation Sans and DejaVu Sans Mono.
    const bool wine = QFile::exists("/usr/share/wine/fonts/ms_sans_serif.ttf");
    const Case cases[] = {
        {"Arial", 10, "Liberation Sans"},
        {"Courier New", 8.25, "Liberation Mono"},
        {"Lucida Console", 9, "DejaVu Sans Mono"},
        {"MS Sans Serif", 8.25, wine ? "MS Sans Serif" : "Liberation Sans"},
        {"Fixedsys", 9, wine ? "Fixedsys" : "DejaVu Sans Mono"},
    };
    for (const Case& c : cases) {
        QFont f = mapFont(FontSpec{c.game, c.size});
        EXPECT_EQ(QFontInfo(f).family().toStdString(), c.family) << c.game;
        // Every mapped font must turn antialiasing off, so glyph edges stay hard.
        EXPECT_TRUE(f.styleStrategy() & QFont::NoAntialias) << c.game;
    }
    if (wine) {
        // Only the bitmap strikes, so the glyphs are never scaled.
        EXPECT_EQ(mapFont(FontSpec{"MS Sans Serif", 8.25}).pixelSize(), 13);
        EXPECT_EQ(mapFont(FontSpec{"MS Sans Serif", 12}).pixelSize(), 16);
        EXPECT_EQ(mapFont(FontSpec{"Fixedsys", 9}).pixelSize(), 15);
    }
}

TEST(PanelText, PrintedDigitsUseOnlyThePenColour) {
    QtTextPainter painter;
    for (const char* family : {"Lucida Console", "MS Sans Serif"}) {
        Image img;
        img.width = 40;
        img.height = 30;
        // Opaque black background; after drawing in grey 224, each pixel's RGB must be either 0 or
        // 0xE0E0E0, so no blended edge colour appears, and more than 20 lit pixels show the digits
        // were drawn.
        img.pixels.assign(40 * 30, 0xFF000000u);
        painter.drawText(img, 2, 2, "0123", FontSpec{family, 9}, Rgb{224, 224, 224});
        int lit = 0;
        for (std::uint32_t px : img.pixels) {
            const std::uint32_t rgb = px & 0xFFFFFFu;
            EXPECT_TRUE(rgb == 0 || rgb == 0xE0E0E0u) << family << std::hex << " pixel " << rgb;
            lit += rgb != 0;
        }
        EXPECT_GT(lit, 20) << family;
    }
}
