#include <array>
#include <string>
#include <utility>

#include "record/game_data.h"
#include "record/room_catalogue.h"
#include "window/window_model.h"

// The game window's controls with their start-up properties. Positions are window pixels, or
// pixels inside the parent for controls that sit in a panel. Controls are painted in the order
// they are added (later ones on top), and a click goes to the topmost control under the mouse,
// so the order below is the window's stacking order.
namespace {

using K = ControlKind;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kScreenText{64, 64, 64};
constexpr Rgb kCaptionShade{140, 150, 60};  // start value of captionShade
// Captions printed onto the 80 x 15 lamp plates: small enough that the longest room name and
// "Feuer löschen" end clear of the lamp.
constexpr const char* kPlateFont = "Arial";
constexpr double kPlateFontSize = 7;

// One control being described; the setters chain.
struct Def {
    Control c;
    Def(const std::string& name, int index, ControlKind kind, int left, int top, int width, int height) {
        c.name = name;
        c.index = index;
        c.kind = kind;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
    }
    Def& hidden() { return c.visible = false, *this; }
    Def& disabled() { return c.enabled = false, *this; }
    Def& text(std::string s) { return c.caption = std::move(s), *this; }
    Def& tag(std::string s) { return c.tag = std::move(s), *this; }
    Def& tip(std::string s) { return c.tooltip = std::move(s), *this; }
    Def& fore(Rgb v) { return c.foreColor = v, *this; }
    Def& back(Rgb v) { return c.backColor = v, *this; }
    Def& align(Align a) { return c.alignment = a, *this; }
    Def& seeThrough() {
        c.transparent = true;
        c.backStyle = 0;
        return *this;
    }
    Def& font(const char* family, double size, bool bold = false, bool italic = false, bool underline = false) {
        c.font = FontSpec{family, size, bold, italic, underline};
        return *this;
    }
    Def& fontSize(double size) { return c.font.size = size, *this; }
    Def& picture(std::string holder, PicKind kind = PicKind::Normal) {
        c.pictureHolder = std::move(holder);
        c.pictureKind = kind;
        return *this;
    }
    // Shows its own picture (gauge faces, panels, buttons that carry their caption in the picture).
    Def& face() { return picture(c.key()); }
    // A panel whose own picture is its background.
    Def& panel() {
        c.picturePanel = true;
        return face();
    }
    Def& checked(bool v) { return c.checked = v, *this; }
};

class Layout {
public:
    explicit Layout(WindowModel& ui) : ui_(ui) {}
    int add(Def& d, int parent = -1) {
        d.c.parent = parent;
        return ui_.add(std::move(d.c));
    }
    int add(Def&& d, int parent = -1) { return add(d, parent); }
    Control& operator[](int id) { return ui_.byId(id); }

private:
    WindowModel& ui_;
};

constexpr std::array<int, 7> kLevelTop = {60, 140, 220, 300, 380, 460, 540};
constexpr std::array<std::array<int, 9>, 7> kSlotLeft = {{
    {80, 208, 336, 464, 592, 720, 848, 976, 1104},
    {48, 176, 328, 456, 584, 712, 840, 976, 1104},
    {48, 176, 328, 456, 584, 712, 840, 968, 1096},
    {48, 176, 304, 456, 586, 712, 840, 968, 1096},
    {48, 176, 304, 456, 584, 712, 840, 968, 1096},
    {48, 176, 304, 432, 560, 688, 824, 952, 1080},
    {352, 480, 608, 736, 0, 0, 0, 0, 0},
}};

// Gauges stand in the order 0, 1, 3, 4, 5, 6, 7, 2 from left to right.
constexpr std::array<int, 8> kGaugeLeft = {240, 341, 946, 442, 543, 644, 745, 846};
constexpr std::array<int, 8> kSwitchLeft = {48, 57, 66, 75, 85, 94, 103, 112};
// Administration buttons from top to bottom: 0, 7, 2, 3, 4, 5, 6, 1 and, after a gap, 8.
constexpr std::array<int, 9> kAdminButtonTop = {26, 194, 74, 98, 122, 146, 170, 50, 258};

// Hidden holders of the pictures every room shares: the empty tile, building sites, fire.
constexpr const char* kSharedRoomHolders[] = {"PicStore", "PicStore_Build", "PicStore_Burn", "PicStore_Burn2",
                                              "EMPTY_ROOMS"};

// A hidden picture holder; its position has no meaning, it is never shown.
void addHolder(Layout& L, const std::string& name, int index, int width, int height) {
    L.add(Def(name, index, K::PictureButton, 0, 0, width, height).hidden().face());
}

void addFacility(Layout& L) {
    // The window's own surface, beneath everything: the ticker's side bars and the room outlines
    // are drawn on it, and clearing it shows the window picture again.
    L.add(Def("THE_KAVREK", -1, K::PictureBox, 0, 0, 1354, 740).back({16, 18, 20}).face());

    // The selection frame lies behind the slots, 2 pixels larger on every side.
    L.add(Def("YellowFrame", -1, K::Shape, 78, 58, 123, 76).hidden().fore({255, 255, 0}));

    // The ticker line lies beneath the bottom panels, which cover its two ends.
    L.add(Def("Scroller", -1, K::Label, 216, 634, 849, 25)
              .font("Courier New", 14.25)
              .fore(kWhite)
              .seeThrough()
              .align(Align::Right));

    // Room tiles: 58 picture boxes, hidden until a game starts.
    for (int i = 0; i <= 57; ++i) {
        int level = i < 54 ? i / 9 : 6;
        int col = i < 54 ? i % 9 : i - 54;
        L.add(Def("Kavrek", i, K::PictureBox, kSlotLeft[level][col], kLevelTop[level], 119, 71)
                  .hidden()
                  .fore({192, 192, 192})
                  .back(kBlack));
    }

    // Terraformer power bar (placed by us): in the 33-pixel gap left of slot 30 (tile 31), the only
    // slot a terraformer can stand in. The bar is drawn from (10,48) up to y 8.
    L.add(Def("TerraPower", -1, K::PictureBox, 426, 307, 26, 56).hidden().back(kBlack).face());

    // The research button lies beneath the Labor entry of the room list, same place and size. It is
    // shown from the start: the entry covers it until a Labor has been ordered and the entry hides.
    L.add(Def("Research", -1, K::PictureBox, 1265, roomListTop(12), 80, 15)
              .tag("IDLE")
              .font(kPlateFont, kPlateFontSize)
              .picture("Raum(0)"));

    // The room list on the right; LButton(0) and LButton(35) stand for no type.
    L.add(Def("LButton", 0, K::PictureBox, 584, 640, 80, 15).hidden());
    for (int t = 1; t <= 34; ++t)
        L.add(Def("LButton", t, K::PictureBox, 1265, roomListTop(t), 80, 15)
                  .hidden()
                  .font(kPlateFont, kPlateFontSize)
                  .picture("Raum(0)"));
    L.add(Def("LButton", 35, K::PictureBox, 1080, 16, 80, 15).hidden().face());

    // Pause and clear buttons above the list; the clear button sits just below the pause button.
    L.add(Def("PauseGame", -1, K::PictureBox, 1265, 21, 80, 15)
              .hidden()
              .tag("TRUE")
              .font(kPlateFont, kPlateFontSize)
              .picture("Raum(0)"));
    L.add(Def("ScrapRoom", -1, K::PictureBox, 1265, 37, 80, 15)
              .hidden()
              .font(kPlateFont, kPlateFontSize)
              .picture("Raum(0)"));

    L.add(Def("OperationCenter", -1, K::PictureBox, 1077, 585, 41, 19)
              .hidden()
              .tip(gameText("layout.operation_center.tooltip"))
              .picture("PicStoreComCenter"));
    L.add(Def("NeonLogo", -1, K::PictureBox, 72, 2, 222, 55).hidden().face());
    // Version label; the start-up writes the short version text into it.
    L.add(Def("KavrekLabel", -1, K::Label, 1240, 723, 105, 17).fore({160, 160, 160}).seeThrough());
    // Sprite of the construction progress bar (5 x 22 pixels are copied onto building sites),
    // placed by us small between the side bars and the version label.
    L.add(Def("Build_Maker", -1, K::PictureBox, 1225, 698, 5, 22).hidden().back(kBlack).face());
    // Hidden debug text box (placed by us).
    L.add(Def("Text1", -1, K::TextBox, 1160, 612, 80, 19).hidden().back(kWhite));

    // The bottom strip: people panel, eight gauges, DayNight panel.
    L.add(Def("People", -1, K::PictureBox, 136, 632, 103, 100)
              .hidden()
              .font("Lucida Console", 9)
              .fore({224, 224, 224})
              .back(kBlack)
              .panel());
    // Door light: its dots (5..11) fall where the green dots of the open doors are drawn on the
    // people panel (13..19, 78..84), so we lay it over that corner of the panel.
    L.add(Def("TorLicht", -1, K::PictureBox, 144, 705, 16, 16).hidden().back(kBlack).face());
    for (int k = 0; k <= 7; ++k)
        L.add(
            Def("Display", k, K::PictureBox, kGaugeLeft[k], 661, 100, 71).hidden().font("MS Sans Serif", 8.25).face());
    int dayNight = L.add(Def("DayNight", -1, K::PictureBox, 1047, 632, 103, 100)
                             .hidden()
                             .font("Lucida Console", 9)
                             .fore({192, 192, 192})
                             .back(kBlack)
                             .panel());
    L[dayNight].canvas->setDrawMode(DrawMode::MergePen);

    // RS-232 cover with the eight switches and the value display beneath it.
    L.add(Def("RS232", -1, K::PictureBox, 38, 675, 88, 51).hidden().tag("True").face());
    L.add(Def("PlatineText", -1, K::Label, 72, 691, 38, 14)
              .hidden()
              .text("000")
              .font("OpenSymbol", 12)
              .fore({0, 255, 0})
              .seeThrough()
              .align(Align::Center));
    for (int k = 0; k <= 7; ++k)
        L.add(Def("Platine", k, K::PictureBox, kSwitchLeft[k], 679, 7, 8)
                  .hidden()
                  .tag("OFF")
                  .picture("Platine_Licht", PicKind::Pressed));

    // AI console icon at the top left; opens the administration console.
    L.add(Def("KI_Controll", -1, K::PictureBox, 14, 8, 47, 44).hidden().disabled().back(kBlack).face());
}

void addSlidingPanels(Layout& L) {
    // Info panel: slides over the tiles from the left edge.
    int info = L.add(Def("KavrekInfo", -1, K::PictureBox, -132, 538, 133, 122).tag("CLOSED").panel());
    L.add(Def("BILabel", -1, K::Label, 6, 10, 120, 100)
              .text(gameText("layout.info_panel.caption"))
              .font("Courier New", 8.25)
              .fore(kScreenText)
              .seeThrough(),
          info);

    // Administration console, closed off the left edge.
    int core = L.add(Def("CPU_Core", -1, K::PictureBox, -100, 56, 123, 295).hidden().tag("CLOSED").panel());
    // Heading; its size is ours, as wide as the buttons.
    L.add(Def("Label2", -1, K::Label, 24, 8, 82, 14)
              .text(gameText("layout.admin_console.heading"))
              .fore({224, 224, 224})
              .seeThrough(),
          core);
    for (int k = 0; k <= 8; ++k) {
        Def b("KIButton", k, K::PictureBox, 19, kAdminButtonTop[k], 82, 17);
        b.picture("Raum(0)").font(kPlateFont, kPlateFontSize);
        if (k == 8) b.tip(gameText("layout.admin_console.quit_tooltip"));
        L.add(b, core);
    }
    // Developer test button, placed by us in the free row above "Spielende".
    L.add(Def("TestCenter", -1, K::Button, 19, 226, 82, 17).hidden().text(gameText("layout.developer.test")), core);
}

// Hidden developer test centre. Its place and the names of its buttons are ours; it opens beside
// the administration console.
void addDeveloperPanel(Layout& L) {
    int area = L.add(Def("DesasterArea", -1, K::PictureBox, 140, 56, 130, 164).hidden().back({48, 48, 48}));
    L.add(Def("DesasterFeuer", -1, K::Button, 10, 10, 110, 20).text(gameText("layout.developer.fire")), area);
    L.add(Def("DesasterFlut", -1, K::Button, 10, 34, 110, 20).text(gameText("layout.developer.flood")), area);
    L.add(Def("DesasterZerstoerung", -1, K::Button, 10, 58, 110, 20).text(gameText("layout.developer.destruction")),
          area);
    L.add(Def("DesasterGameOver", -1, K::Button, 10, 82, 110, 20).text(gameText("layout.developer.game_over")), area);
    L.add(Def("DesasterRessourcen", -1, K::Label, 10, 108, 110, 16)
              .text(gameText("layout.developer.resources"))
              .fore({224, 224, 224})
              .seeThrough(),
          area);
    L.add(Def("Savegame", -1, K::Button, 10, 132, 110, 20).text(gameText("layout.developer.save")), area);
}

void addMessageScreen(Layout& L) {
    int screen = L.add(Def("Screen", -1, K::PictureBox, 488, 104, 281, 318).hidden().font("Courier New", 9).face());
    L.add(Def("ScreenLabel", -1, K::Label, 13, 24, 255, 260)
              .text(gameText("layout.message_screen.caption"))
              .font("Courier New", 9)
              .fore(kScreenText)
              .back({128, 128, 128}),
          screen);
    // Title line: the shadow lies one pixel up and left, beneath the text.
    L.add(Def("NameCPUShadow", -1, K::Label, 88, 5, 104, 13)
              .text(gameText("layout.message_screen.title"))
              .font("Fixedsys", 9)
              .fore(kCaptionShade)
              .seeThrough()
              .align(Align::Center),
          screen);
    L.add(Def("NameCPU", -1, K::Label, 89, 6, 104, 13)
              .text(gameText("layout.message_screen.title"))
              .font("Fixedsys", 9)
              .fore(kScreenText)
              .seeThrough()
              .align(Align::Center),
          screen);
    L.add(Def("Passbild", -1, K::PictureBox, 208, 30, 55, 55).hidden(), screen);
    L.add(Def("EyeBox", -1, K::PictureBox, 236, 1, 20, 20).back(kBlack).face(), screen);
    L.add(Def("CloseScreen", -1, K::PictureButton, 260, 6, 15, 14).hidden().face(), screen);

    // Caption boxes: a button picture as background, the caption is printed onto it. Boxes that
    // share a place are never shown together.
    struct Box {
        const char* name;
        int left, width;
    };
    constexpr Box boxes[] = {
        {"BOX_OK", 120, 48},  {"BOX_BUILD", 24, 66},   {"BOX_REPAIR", 24, 66},    {"BOX_DESTROY", 24, 66},
        {"BOX_STOP", 24, 78}, {"BOX_NOTFALL", 24, 78}, {"BOX_RESEARCH", 105, 78}, {"BOX_CANCEL", 184, 73},
    };
    for (const Box& b : boxes) L.add(Def(b.name, -1, K::PictureBox, b.left, 295, b.width, 17).hidden().face(), screen);
    L.add(Def("ProjektMinus", -1, K::PictureButton, 82, 295, 17, 17).hidden().face(), screen);
    L.add(Def("ProjektPlus", -1, K::PictureButton, 192, 295, 17, 17).hidden().face(), screen);

    // The final question.
    int question = L.add(Def("LastQuestion", -1, K::PictureBox, 544, 176, 162, 256).hidden().panel());
    L.add(Def("BrainSleep", -1, K::PictureButton, 32, 180, 97, 17).face(), question);
    L.add(Def("BrainDead", -1, K::PictureButton, 32, 220, 97, 17).face(), question);
}

void addPictureHolders(Layout& L) {
    // Three pictures each, drawn onto the 119 x 71 tiles; the rooms' own come from their records.
    for (const char* name : kSharedRoomHolders) addHolder(L, name, -1, 119, 71);
    for (const std::string& name : gameData().roomPictures) addHolder(L, name, -1, 119, 71);
    addHolder(L, "PicStoreComCenter", -1, 41, 19);
    addHolder(L, "Raum", 0, 80, 15);  // lamp frames: green, yellow, red
    addHolder(L, "Platine_Licht", -1, 7, 8);
    addHolder(L, "KI_Cores", -1, 47, 44);
    addHolder(L, "Passbild2", -1, 55, 55);
    addHolder(L, "PassbildStore", -1, 55, 55);
}

// The start screen: the veil covers the whole facility; the start panel and the credits lie on it.
void addStartScreen(Layout& L) {
    L.add(Def("Schleier", -1, K::Label, 0, 0, 1353, 745).font("Arial", 8.25).fore(kBlack).back(kBlack));

    int logo = L.add(Def("Logo", -1, K::PictureBox, 370, 144, 592, 218).panel());
    L.add(Def("LogoText", -1, K::Label, 120, 136, 345, 33)
              .font("DejaVu Sans Mono", 21.75, false, true)
              .fore({224, 224, 224})
              .seeThrough()
              .align(Align::Center),
          logo);
    L.add(Def("Weiterspielen", -1, K::PictureButton, 208, 176, 80, 20).face(), logo);
    L.add(Def("StartTheGame", -1, K::PictureButton, 312, 176, 80, 20).face(), logo);
    L.add(Def("EndeUndAus", -1, K::PictureButton, 256, 176, 80, 20).hidden().face(), logo);
    L.add(Def("Update_Infos", -1, K::CheckBox, 40, 160, 13, 15).checked(false), logo);
    L.add(Def("KIBootSeq", -1, K::CheckBox, 40, 184, 13, 15).checked(true), logo);
    L.add(Def("Label1", -1, K::Label, 56, 160, 137, 41)
              .text(gameText("layout.start.options"))
              .font("Microsoft Sans Serif", 8.25)
              .fore({224, 224, 224})
              .seeThrough(),
          logo);

    // Credits fade in from black.
    L.add(Def("CreditsLabel", -1, K::Label, 370, 368, 593, 105)
              .fontSize(12)
              .fore(kBlack)
              .seeThrough()
              .align(Align::Center));
}

}  // namespace

void buildWindowLayout(WindowModel& ui) {
    ui.caption = gameText("layout.window.caption");
    Layout L(ui);
    addFacility(L);
    addSlidingPanels(L);
    addDeveloperPanel(L);
    addMessageScreen(L);
    addPictureHolders(L);
    addStartScreen(L);
}
