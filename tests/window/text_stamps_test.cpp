// Kept text pictures, stamped, leave exactly the pixels drawing the text would.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/qt_text.h"
#include "support/test_game.h"

namespace {

// A busy background, so a stamp that wrote a pixel it should not (or missed one) shows.
QImage patterned(QSize size, QImage::Format format) {
    QImage img(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 13) & 255, ((x ^ y) * 5) & 255));
    return img;
}

int captionFlags(Align a) {
    return Qt::TextWordWrap | Qt::AlignTop |
           (a == Align::Center  ? Qt::AlignHCenter
            : a == Align::Right ? Qt::AlignRight
                                : Qt::AlignLeft);
}

QString withLineBreaks(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

struct CaptionCase {
    std::string text;
    FontSpec font;
    Rgb colour;
    QSize box;
    Align align;
};

// Every caption the window shows at the start, in play and with the handbook page open, plus
// the news line with a long text, an underlined line and words too long for their box.
std::vector<CaptionCase> captionCases() {
    std::vector<CaptionCase> cases;
    TestGame t;
    programStart(t.g());
    const auto collect = [&] {
        for (const auto& c : t.g().ui.controls())
            if (!c->caption.empty() && !c->canvas)
                cases.push_back({c->caption, c->font, c->foreColor, QSize(c->width, c->height), c->alignment});
    };
    collect();
    startNewGame(t.g());
    collect();
    const FontSpec ticker = t.g().ui.scroller->font;
    FontSpec underlined = ticker;
    underlined.underline = true;
    const std::string news = "+++ Wenig Nahrung vorhanden ** Trinkwasser ist knapp * Gesundheit: schlecht ***";
    cases.push_back({news, ticker, Rgb{255, 255, 0}, QSize(849, 25), Align::Left});
    cases.push_back({news, underlined, Rgb{255, 0, 0}, QSize(849, 25), Align::Left});
    cases.push_back({"Überlanges_Wort_ohne_Umbruch_Möglichkeit", FontSpec{"Arial", 12, true}, Rgb{10, 200, 30},
                     QSize(60, 40), Align::Center});
    cases.push_back({"Zwei\r\nZeilen kursiv", FontSpec{"Courier New", 10, false, true}, Rgb{250, 250, 250},
                     QSize(90, 40), Align::Right});
    return cases;
}

}  // namespace

TEST(TextStamps, CaptionsStampedAsDrawn) {
    TextStamps stamps;
    int stamped = 0;
    const auto cases = captionCases();
    ASSERT_GT(cases.size(), 20u);
    for (const CaptionCase& c : cases) {
        const int flags = captionFlags(c.align);
        const TextStamps::Stamp& s = stamps.caption(c.text, c.font, c.colour, c.box, flags);
        // The game's fonts are hard-edged: every caption is kept.
        EXPECT_TRUE(s.exact) << c.text;
        // At a few places, as the news line moves a pixel a step.
        for (const QPoint at : {QPoint(3, 5), QPoint(4, 5), QPoint(17, 2)}) {
            const QRect box(at, c.box);
            QImage drawn = patterned(c.box + QSize(40, 20), QImage::Format_RGB32);
            QImage viaStamp = drawn.copy();
            {
                QPainter p(&drawn);
                p.setClipRect(box);
                p.setFont(sharedFont(c.font));
                p.setPen(QColor(c.colour.r, c.colour.g, c.colour.b));
                p.drawText(box, flags, withLineBreaks(c.text));
            }
            if (!s.image.isNull()) {
                QPainter p(&viaStamp);
                p.drawImage(at + s.origin, s.image);
                ++stamped;
            }
            ASSERT_EQ(drawn, viaStamp) << c.text << " at " << at.x() << "," << at.y();
        }
    }
    EXPECT_GT(stamped, 20);
}

TEST(TextStamps, PrintsStampedAsDrawn) {
    struct Case {
        std::string text;
        FontSpec font;
        QPoint at;
    };
    const Case cases[] = {
        {"0123", FontSpec{"Lucida Console", 9}, {2, 2}},
        {"Energie: 120 %", FontSpec{"MS Sans Serif", 8.25}, {5, 12}},
        {"Zeile eins\r\nZeile zwei\r\nund drei", FontSpec{"Arial", 10, true}, {1, 1}},
        {"kursiv und unterstrichen", FontSpec{"Courier New", 12, false, true, true}, {0, 0}},
        {"über den Rand hinaus geschrieben", FontSpec{"Fixedsys", 9}, {-6, 30}},
        {"   ", FontSpec{"Arial", 9}, {4, 4}},
    };
    QtTextPainter painter;
    for (const Case& c : cases) {
        Image layer;
        layer.width = 120;
        layer.height = 40;
        layer.pixels.assign(std::size_t(120) * 40, 0);
        for (std::size_t k = 0; k < layer.pixels.size(); k += 3) layer.pixels[k] = 0xFF102030u;  // drawn before
        Image expected = layer;
        {
            QImage q(reinterpret_cast<uchar*>(expected.pixels.data()), 120, 40, 120 * 4,
                     QImage::Format_ARGB32_Premultiplied);
            QPainter p(&q);
            const QFont& f = sharedFont(c.font);
            p.setFont(f);
            p.setPen(QColor(200, 100, 50));
            int baseline = c.at.y() + QFontMetrics(f).ascent();
            for (const QString& line : QString::fromStdString(c.text).split(QStringLiteral("\r\n"))) {
                p.drawText(c.at.x(), baseline, line);
                baseline += QFontMetrics(f).height();
            }
        }
        // Twice: drawn the first time, stamped from what was kept the second.
        for (int round = 0; round < 2; ++round) {
            Image img = layer;
            painter.drawText(img, c.at.x(), c.at.y(), c.text, c.font, Rgb{200, 100, 50});
            EXPECT_EQ(img.pixels, expected.pixels) << c.text << " round " << round;
        }
    }
    EXPECT_EQ(painter.stamps().size(), std::size(cases));
}

TEST(TextStamps, KeptWithinTheirBudgetNewestFirst) {
    TextStamps stamps(256 * 1024);
    const FontSpec font{"Arial", 10};
    const QSize line(849, 25);  // about 85 kB a picture before cutting to the text
    for (int i = 0; i < 200; ++i) {
        const std::string text = "Nachricht Nummer " + std::to_string(i) + " läuft durch die Zeile";
        const TextStamps::Stamp& s = stamps.caption(text, font, Rgb{255, 255, 0}, line, Qt::AlignLeft);
        ASSERT_FALSE(s.image.isNull());
        EXPECT_LE(stamps.bytes(), stamps.budget());
    }
    EXPECT_LT(stamps.size(), 200u);
    EXPECT_GT(stamps.size(), 10u);
    // A text used again is found rather than drawn again, even after many others came.
    const std::string newest = "Nachricht Nummer 199 läuft durch die Zeile";
    const QImage* before = &stamps.caption(newest, font, Rgb{255, 255, 0}, line, Qt::AlignLeft).image;
    const std::size_t kept = stamps.size();
    EXPECT_EQ(&stamps.caption(newest, font, Rgb{255, 255, 0}, line, Qt::AlignLeft).image, before);
    EXPECT_EQ(stamps.size(), kept);
    // Another colour, box or font is another picture; the first stays kept.
    EXPECT_NE(&stamps.caption(newest, font, Rgb{255, 0, 0}, line, Qt::AlignLeft).image, before);
    EXPECT_NE(&stamps.caption(newest, font, Rgb{255, 255, 0}, QSize(300, 25), Qt::AlignLeft).image, before);
    EXPECT_NE(&stamps.caption(newest, FontSpec{"Arial", 12}, Rgb{255, 255, 0}, line, Qt::AlignLeft).image, before);
    EXPECT_EQ(&stamps.caption(newest, font, Rgb{255, 255, 0}, line, Qt::AlignLeft).image, before);
}

// A raised text stamped as one picture leaves what its prints in turn leave, also where it runs
// off the surface, for several texts, colours and shade places kept side by side; shades that are
// too many or too far are printed one by one, as exactly.
TEST(TextStamps, RaisedPrintsStampedAsPrintedInTurn) {
    struct Case {
        std::string text;
        FontSpec font;
        QPoint at;
        std::vector<PixelOffset> shadeAt;
        Rgb shade, face;
        bool kept;
    };
    const FontSpec gauge{"MS Sans Serif", 8.25};
    const std::vector<PixelOffset> gaugeShade{{1, 1}, {0, 1}, {1, 0}};
    const Case cases[] = {
        {"   ATEMLUFT", gauge, {10, 17}, gaugeShade, Rgb{60, 60, 60}, Rgb{230, 230, 230}, true},
        {"   ATEMLUFT", gauge, {10, 17}, gaugeShade, Rgb{60, 60, 60}, Rgb{250, 10, 10}, true},
        {"   ATEMLUFT", gauge, {10, 17}, {{-1, 0}, {0, -1}, {-1, -1}}, Rgb{60, 60, 60}, Rgb{230, 230, 230}, true},
        {"   ATEMLUFT", gauge, {10, 17}, {}, Rgb{60, 60, 60}, Rgb{230, 230, 230}, true},
        {"Zeile eins\r\nZeile zwei",
         FontSpec{"Arial", 10, true},
         {2, 1},
         {{2, 0}, {0, 2}},
         Rgb{0, 0, 90},
         Rgb{255, 255, 255},
         true},
        {"unterstrichen",
         FontSpec{"Courier New", 12, false, true, true},
         {-7, 30},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
         Rgb{20, 40, 20},
         Rgb{200, 250, 200},
         true},
        {"Rand", FontSpec{"Fixedsys", 9}, {100, -4}, gaugeShade, Rgb{1, 2, 3}, Rgb{4, 5, 6}, true},
        {"   ", gauge, {4, 4}, gaugeShade, Rgb{60, 60, 60}, Rgb{230, 230, 230}, true},
        {"fünf Schatten",
         gauge,
         {5, 5},
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
         Rgb{90, 90, 90},
         Rgb{255, 255, 0},
         false},
        {"weit weg", gauge, {5, 5}, {{101, 0}}, Rgb{90, 90, 90}, Rgb{255, 255, 0}, false},
    };
    QtTextPainter painter;
    constexpr int kWidth = 120, kHeight = 48;
    for (const Case& c : cases) {
        Image layer;
        layer.width = kWidth;
        layer.height = kHeight;
        layer.pixels.assign(std::size_t(kWidth) * kHeight, 0);
        for (std::size_t k = 0; k < layer.pixels.size(); k += 3) layer.pixels[k] = 0xFF102030u;  // drawn before
        Image expected = layer;
        {
            QImage q(reinterpret_cast<uchar*>(expected.pixels.data()), kWidth, kHeight, kWidth * 4,
                     QImage::Format_ARGB32_Premultiplied);
            QPainter p(&q);
            const QFont& f = sharedFont(c.font);
            p.setFont(f);
            const auto draw = [&](QPoint at, Rgb colour) {
                p.setPen(QColor(colour.r, colour.g, colour.b));
                int baseline = at.y() + QFontMetrics(f).ascent();
                for (const QString& line : QString::fromStdString(c.text).split(QStringLiteral("\r\n"))) {
                    p.drawText(at.x(), baseline, line);
                    baseline += QFontMetrics(f).height();
                }
            };
            for (const PixelOffset& o : c.shadeAt) draw(c.at + QPoint(o.dx, o.dy), c.shade);
            draw(c.at, c.face);
        }
        // Twice: put together the first time, stamped from what was kept the second.
        for (int round = 0; round < 2; ++round) {
            Image img = layer;
            painter.drawRaised(img, c.at.x(), c.at.y(), c.text, c.font, c.shadeAt, c.shade, c.face);
            EXPECT_EQ(img.pixels, expected.pixels) << c.text << " round " << round;
        }
        TextStamps own;
        EXPECT_EQ(own.raised(c.text, c.font, c.shadeAt, c.shade, c.face).exact, c.kept) << c.text;
    }
}
