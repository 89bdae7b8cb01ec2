// Every caption the game can give a control fits the room the control leaves beside its lamp and
// inside its bezel, measured with the glyphs the window really draws.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/caption_layout.h"
#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/sliding_panels.h"
#include "record/game_data.h"
#include "support/running_game.h"

namespace {

// Where text may stand inside a control, in its own pixels: [left, right) x [top, bottom).
struct Room {
    int left, right, top, bottom;
};
// The lamp plates (80 x 15, also under the 82 x 17 administration buttons): the lamp's socket
// starts at x 70; the bezel is one pixel wide.
constexpr Room kPlate{1, 69, 0, 15};
// The message screen's caption boxes: bezel and the corner dots at 2.
Room captionBox(const Control& c) { return {2, c.width - 2, 1, c.height - 1}; }

// The first drawn pixel outside the room, as text, or "" when everything lies inside.
std::string spill(const Control& c, Room room) {
    const Image& img = c.canvas->overlay();
    int drawn = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if ((img.pixels[static_cast<std::size_t>(y * img.width + x)] >> 24) == 0) continue;
            ++drawn;
            if (x < room.left || x >= room.right || y < room.top || y >= room.bottom)
                return c.key() + " \"" + c.caption + "\" draws at " + std::to_string(x) + "," + std::to_string(y);
        }
    return drawn > 0 ? "" : c.key() + " \"" + c.caption + "\" draws nothing";
}

struct FitGame {
    RunningGame r;
    QtTextPainter text;
    FitGame() { r.g().ui.setTextPainter(&text); }
    Game& g() { return r.g(); }
};

}  // namespace

TEST(TextFit, BuildListEntriesEndBeforeTheirLamps) {
    FitGame f;
    Game& g = f.g();
    for (int t = 1; t <= kLastType; ++t) g.ui.lbutton[t]->caption.clear();  // every entry printed anew
    for (const char* name : {"PauseGame", "ScrapRoom"}) g.ui.get(name).canvas->clear();
    paintBuildList(g);
    for (int t = 1; t <= kLastType; ++t) {
        const Control& b = *g.ui.lbutton[t];
        EXPECT_EQ(b.caption, g.s.typeName[t]);
        EXPECT_EQ(spill(b, kPlate), "");
    }
    for (const char* name : {"PauseGame", "ScrapRoom"}) EXPECT_EQ(spill(g.ui.get(name), kPlate), "");
    g.click("PauseGame", -1);
    EXPECT_EQ(spill(g.ui.get("PauseGame"), kPlate), "") << "START";
}

TEST(TextFit, ResearchEntryFitsWithEveryCountOfOpenProjects) {
    FitGame f;
    Game& g = f.g();
    Control& research = g.ui.get("Research");
    for (int open = 0; open <= kLastType; ++open) {
        for (int t = 1; t <= kLastType; ++t) g.s.typeStatus[t] = t <= open ? "False" : "True";
        research.canvas->clear();
        paintBuildList(g);
        EXPECT_EQ(spill(research, kPlate), "") << open << " open";
        if (open > 0) {
            EXPECT_EQ(spill(*g.ui.lbutton[kLabor], kPlate), "") << open << " open";
        }
    }
    research.tag = "WORKING";
    research.canvas->clear();
    paintBuildList(g);
    EXPECT_EQ(research.caption, "<< STOP >>");
    EXPECT_EQ(spill(research, kPlate), "");
}

TEST(TextFit, AdministrationAndDialogButtonsFit) {
    FitGame f;
    Game& g = f.g();
    drawAdminCaptions(g);
    for (int k = 0; k <= 8; ++k) EXPECT_EQ(spill(g.ui.at("KIButton", k), kPlate), "");

    // Every caption the emergency protocols give their confirm button.
    for (const char* caption :
         {"Versiegeln", "Entriegeln", "Freilassen", "Feiern", "Bestechen", "Löschen", "Behandeln", "Freigeben"}) {
        g.s.emergencyButtonCaption = caption;
        paintButtonCaptions(g);
        for (const char* box : {"BOX_OK", "BOX_BUILD", "BOX_REPAIR", "BOX_DESTROY", "BOX_STOP", "BOX_NOTFALL",
                                "BOX_RESEARCH", "BOX_CANCEL"}) {
            const Control& c = g.ui.get(box);
            EXPECT_EQ(spill(c, captionBox(c)), "");
        }
    }
}

TEST(TextFit, LabelsFitOnOneLineAndStandBesideTheirBoxes) {
    FitGame f;
    WindowModel& ui = f.g().ui;
    // Labels of one line: their caption is no wider than the label.
    struct OneLine {
        const char* label;
        std::vector<std::string> captions;
    };
    const OneLine oneLine[] = {
        {"Label2", {ui.get("Label2").caption}},
        {"NameCPU", {"MAIL-SERVER", "ZX81", "ZY_81", "CERBERUS 300", "OSIRIS"}},
        {"DesasterRessourcen", {ui.get("DesasterRessourcen").caption}},
        {"KavrekLabel", {ui.get("KavrekLabel").caption}},
        {"LogoText", {" - GAME OVER -"}},
        {"PlatineText", {"0", "255"}},
    };
    for (const OneLine& o : oneLine) {
        const Control& c = ui.get(o.label);
        for (const std::string& caption : o.captions)
            EXPECT_LE(QFontMetrics(mapFont(c.font)).horizontalAdvance(QString::fromStdString(caption)), c.width)
                << o.label << " \"" << caption << "\"";
    }

    // The start screen's check box label: each text whole, level with its own box.
    const Control& label = ui.get("Label1");
    const CaptionLayout layout = layoutCaption(ui, label, windowRect(ui, label));
    ASSERT_EQ(layout.lines.size(), 2u);
    const char* boxes[] = {"Update_Infos", "KIBootSeq"};
    // The two texts of the caption, parted by its run of blanks, in the language being played.
    const std::string both = gameText("startup.start_options");
    const std::size_t gap = both.find("  ");
    ASSERT_NE(gap, std::string::npos) << both;
    const std::string texts[] = {both.substr(0, gap), both.substr(both.find_first_not_of(' ', gap))};
    for (int i = 0; i < 2; ++i) {
        const CaptionLine& line = layout.lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(line.text.toStdString(), texts[i]);
        EXPECT_LE(line.box.right(), layout.textArea.right()) << texts[i];
        EXPECT_NEAR(line.box.center().y(), windowRect(ui, ui.get(boxes[i])).center().y(), 1) << texts[i];
    }
}

// The start and final-question buttons carry their caption in the picture: its dark letters stay
// right of the lamp and inside the bezel.
TEST(TextFit, PictureCaptionsStayClearOfLampAndBezel) {
    QtPictureStore store(KAVREK_PICTURES_DIR);
    struct Button {
        const char* holder;
        int textLeft;  // right of the lamp, or the bezel
    };
    for (const Button b : {Button{"Weiterspielen", 12}, Button{"StartTheGame", 12}, Button{"EndeUndAus", 12},
                           Button{"BrainSleep", 2}, Button{"BrainDead", 2}}) {
        for (PicKind kind : {PicKind::Normal, PicKind::Pressed}) {
            const Image* img = store.picture(b.holder, kind);
            ASSERT_NE(img, nullptr) << b.holder;
            int letters = 0;
            for (int y = 1; y < img->height - 1; ++y)
                for (int x = 1; x < img->width - 1; ++x) {
                    const QColor px = QColor::fromRgb(img->pixels[static_cast<std::size_t>(y * img->width + x)]);
                    const bool letter =
                        std::abs(px.red() - 50) < 14 && std::abs(px.green() - 50) < 14 && std::abs(px.blue() - 50) < 14;
                    if (!letter) continue;
                    ++letters;
                    EXPECT_TRUE(x >= b.textLeft && x < img->width - 2) << b.holder << " letter at " << x << "," << y;
                }
            EXPECT_GT(letters, 20) << b.holder;
        }
    }
}
