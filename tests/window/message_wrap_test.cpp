// Mails and dialogs wrap clear of the portrait and inside the screen's glass: no glyph pixel of
// any text the game shows there falls under the portrait or outside the text area.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "game/save_file.h"
#include "platform/caption_layout.h"
#include "platform/window_painter.h"
#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "support/running_game.h"

namespace {

struct Shown {
    std::string text;
    bool portrait;
    Align align;
    bool operator<(const Shown& o) const {
        return std::tie(text, portrait, align) < std::tie(o.text, o.portrait, o.align);
    }
};

void closeScreen(Game& g) {
    for (const char* close : {"BOX_CANCEL", "BOX_OK", "CloseScreen"})
        if (g.ui.get("Screen").visible && g.ui.get(close).visible) g.click(close, -1);
}

void note(Game& g, std::set<Shown>& seen) {
    if (!g.ui.get("Screen").visible) return;
    finishAiMessage(g);
    const Control& label = g.ui.get("ScreenLabel");
    if (!label.caption.empty()) seen.insert({label.caption, g.ui.get("Passbild").visible, label.alignment});
}

// Every text a seeded game put on the screen over some years, the opening pages, the room
// information of every kind, the build offers and refusals on every level, every administration
// question and the research menu.
std::set<Shown> harvest() {
    std::set<Shown> seen;
    RunningGame r;
    Game& g = r.g();
    for (const std::string& page : g.s.introPages)
        if (!page.empty()) seen.insert({page, false, Align::Center});
    for (int t = 1; t <= kLastType; ++t) {
        g.s.buildInfoText = roomInfo(g, t);
        for (bool portrait : {false, true}) seen.insert({g.s.buildInfoText, portrait, Align::Left});
    }
    // Every kind offered on slots of every level: the offers and the placement refusals.
    g.s.resources = 1e6;
    for (int t = 1; t <= kLastType; ++t) g.s.typeStatus[t] = "True";
    refreshBuildList(g);
    for (int t = 1; t <= kLastType; ++t) g.ui.lbutton[t]->enabled = true;  // as after the AI's start-up
    for (int slot : {0, 20, 30, 48, 55}) {
        for (int t = 1; t <= kLastType; ++t) {
            if (t == kKiVersion3) continue;  // installs itself in the AI's room, with no dialog
            closeScreen(g);
            g.click("Kavrek", slot);
            g.click("LButton", t);
            note(g, seen);
            if (g.ui.get("BOX_BUILD").visible) g.click("BOX_BUILD", -1);  // refusals, or the order
            note(g, seen);
            closeScreen(g);
        }
    }
    for (int k = 0; k <= 7; ++k) {
        g.ui.get("CPU_Core").tag = "OPEN";
        g.click("KIButton", k);
        note(g, seen);
        closeScreen(g);
    }
    // The research menu, paged through.
    g.s.labBuilt = g.s.labWorking = true;
    for (int t = 1; t <= 6; ++t) g.s.typeStatus[t] = "False";
    g.click("Research", -1);
    for (int k = 0; k < 8 && g.ui.get("Screen").visible; ++k) {
        note(g, seen);
        g.click("ProjektPlus", -1);
    }
    closeScreen(g);
    for (int step = 0; step < 4000; ++step) {
        g.advanceTime(1000);
        note(g, seen);
        if (g.s.gameOver) break;
        closeScreen(g);
    }
    return seen;
}

}  // namespace

TEST(MessageWrap, NoGlyphUnderThePortraitOrOutsideTheGlass) {
    const std::set<Shown> texts = harvest();
    EXPECT_GT(texts.size(), 120u);
    int withPortrait = 0;

    RunningGame r;
    WindowModel& ui = r.g().ui;
    ui.get("Screen").visible = true;
    Control& label = ui.get("ScreenLabel");
    const QRect area = windowRect(ui, label);
    for (const Shown& shown : texts) {
        label.caption = shown.text;
        label.alignment = shown.align;
        ui.get("Passbild").visible = shown.portrait;
        withPortrait += shown.portrait;
        const CaptionLayout layout = layoutCaption(ui, label, area);
        ASSERT_TRUE(area.contains(layout.textArea));

        QImage img(ui.windowWidth, ui.windowHeight, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(Qt::white);
        drawCaption(p, ui, label, area);  // unclipped, so a spill shows
        p.end();
        const QRect portrait = shown.portrait ? windowRect(ui, ui.get("Passbild")) : QRect();
        int glyphs = 0, outside = 0, under = 0;
        for (int y = area.top() - 20; y <= area.bottom() + 40; ++y)
            for (int x = area.left() - 20; x <= area.right() + 20; ++x) {
                if (qAlpha(img.pixel(x, y)) == 0) continue;
                ++glyphs;
                outside += !layout.textArea.contains(x, y);
                under += portrait.contains(x, y);
            }
        const std::string head = shown.text.substr(0, 60);
        EXPECT_GT(glyphs, 0) << head;
        EXPECT_EQ(outside, 0) << head;
        EXPECT_EQ(under, 0) << head;
        // The lines beside the portrait are the shorter ones; the others use the glass's width.
        if (shown.portrait) {
            EXPECT_FALSE(layout.keepClear.isEmpty());
        }
    }
    EXPECT_GT(withPortrait, 10);
}

TEST(MessageWrap, ClosingBracketsStayWithTheirWords) {
    RunningGame r;
    WindowModel& ui = r.g().ui;
    ui.get("Screen").visible = true;
    ui.get("Passbild").visible = false;
    Control& label = ui.get("ScreenLabel");
    label.alignment = Align::Center;
    for (const std::string& page : r.g().s.introPages) {
        if (page.empty()) continue;
        label.caption = page;
        const CaptionLayout layout = layoutCaption(ui, label, windowRect(ui, label));
        for (const CaptionLine& line : layout.lines) {
            const QString t = line.text.trimmed();
            EXPECT_NE(t, QStringLiteral("##")) << page.substr(0, 60);
            EXPECT_NE(t, QStringLiteral("##\u00A0")) << page.substr(0, 60);
        }
    }
}

TEST(MessageWrap, HandbookPageAlignsTheSameOnNewAndContinuedGames) {
    TestGame t;
    Game& g = t.g();
    programStart(g);
    startNewGame(g);
    const Control& label = g.ui.get("ScreenLabel");
    EXPECT_EQ(label.caption, g.s.introPages[0]);
    ASSERT_TRUE(saveGame(g));

    TestGame t2;
    t2.files.files = t.files.files;
    programStart(t2.g());
    continueGame(t2.g());
    const Control& continued = t2.g().ui.get("ScreenLabel");
    EXPECT_EQ(continued.caption.substr(0, 20), label.caption.substr(0, 20));
    EXPECT_EQ(continued.alignment, label.alignment);
}

// Three dialogs carry the hyphen of a line break from an older, narrower screen in mid-line;
// wrapped anew, the words are whole. Real hyphens and one left open before "und" stay.
TEST(MessageWrap, HyphensOfOldLineBreaksJoinTheirWords) {
    RunningGame r;
    Game& g = r.g();
    auto shownLines = [&g] {
        const Control& label = g.ui.get("ScreenLabel");
        QString all;
        for (const CaptionLine& line : layoutCaption(g.ui, label, windowRect(g.ui, label)).lines)
            all += line.text + QLatin1Char('|');
        return all;
    };
    // The medical emergency question, and the clearing of a burnt-out room.
    g.s.sickResidents = 3;
    g.s.mediPacks = 5;
    g.ui.get("CPU_Core").tag = "OPEN";
    g.click("KIButton", 6);
    ASSERT_NE(g.ui.get("ScreenLabel").caption.find("be- grenzte"), std::string::npos);
    const QString medical = shownLines();
    EXPECT_TRUE(medical.contains(QStringLiteral("begrenzte"))) << medical.toStdString();
    EXPECT_FALSE(medical.contains(QStringLiteral("be-"))) << medical.toStdString();
    closeScreen(g);

    g.s.slotType[4] = 1;
    g.s.slotState[4] = SlotState::Burned;
    g.s.selectedSlot = 4;
    g.click("ScrapRoom", -1);
    ASSERT_NE(g.ui.get("ScreenLabel").caption.find("ausge-  brannten"), std::string::npos);
    const QString clearing = shownLines();
    EXPECT_TRUE(clearing.contains(QStringLiteral("ausgebrannten"))) << clearing.toStdString();
    EXPECT_FALSE(clearing.contains(QStringLiteral("ausge-"))) << clearing.toStdString();
    closeScreen(g);

    // The resources question with nothing in store: a compound keeps its hyphen.
    g.s.emergencyResources = 0;
    g.ui.get("CPU_Core").tag = "OPEN";
    g.click("KIButton", 7);
    ASSERT_NE(g.ui.get("ScreenLabel").caption.find("Not- Ressourcen"), std::string::npos);
    const QString resources = shownLines();
    EXPECT_TRUE(resources.contains(QStringLiteral("Not-Ressourcen"))) << resources.toStdString();
    closeScreen(g);

    Control& label = g.ui.get("ScreenLabel");
    g.ui.get("Screen").visible = true;
    label.caption = "Die Kavrek-Anlage hat einen Ein- und Ausgang.";
    const QString kept = shownLines();
    EXPECT_TRUE(kept.contains(QStringLiteral("Kavrek-Anlage"))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QStringLiteral("Ein-"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Einund"))) << kept.toStdString();
}
