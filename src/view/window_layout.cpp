/*
 * Creates every control of the game window in a fixed order, with its start-up position, size,
 * visibility and a few colours and tags. addSpec copies a Spec into a Control, links it to a
 * parent found by name and adds it to the WindowModel. Controls inside a panel use coordinates
 * relative to that parent, so each parent has to be added before its children. The room tiles come
 * first, then the room list, the remaining controls, the gauges, and the controls inside Logo and
 * Screen.
 */
#include <array>

#include "state/room_catalogue.h"
#include "view/window_model.h"

// The game window's controls with their start-up properties. Positions are window pixels, or
// pixels inside the parent for controls that sit in a panel.
namespace {

// One control's start-up properties; a control that is not part of an array gets index -1 here.
struct Spec {
    const char* name;
    int index;
    ControlKind kind;
    int left, top, width, height;
    bool visible;
};

int addSpec(WindowModel& ui, const Spec& sp, const char* parent = nullptr) {
    Control c;
    c.name = sp.name;
    c.index = sp.index;
    c.kind = sp.kind;
    c.left = sp.left;
    c.top = sp.top;
    c.width = sp.width;
    c.height = sp.height;
    c.visible = sp.visible;
    // The parent is the control's position in controls(), found by comparing pointers. An unknown
    // parent name leaves c.parent as Control sets it.
    if (parent) {
        if (Control* p = ui.find(parent)) {
            for (int id = 0; id < static_cast<int>(ui.controls().size()); ++id)
                if (ui.controls()[id].get() == p) c.parent = id;
        }
    }
    return ui.add(std::move(c));
}

// The top pixel of each of the seven levels, 80 pixels apart. kSlotLeft holds each level's column
// lefts, and level 6 uses only its first four.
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

}  // namespace

void buildWindowLayout(WindowModel& ui) {
    using K = ControlKind;
    ui.caption = "-< KAVREK 31 >-";

    // Room tiles: 58 picture boxes, hidden until a game starts.
    for (int i = 0; i <= 57; ++i) {
        // Tiles 0..53 fill six levels of nine, and 54..57 are the four tiles of level 6. Tile 40
        // is level 4, column 4: left 584, top 380.
        int level = i < 54 ? i / 9 : 6;
        int col = i < 54 ? i % 9 : i - 54;
        int id = addSpec(ui, {"Kavrek", i, K::PictureBox, kSlotLeft[level][col], kLevelTop[level], 119, 71, false});
        // byId gives the control just added, and its canvas takes the black back colour.
        Control& c = ui.byId(id);
        c.foreColor = {192, 192, 192};
        c.backColor = {0, 0, 0};
        c.canvas->setBackColour(c.backColor);
    }

    // The room list on the right; LButton(0) and LButton(35) stand for no type.
    addSpec(ui, {"LButton", 0, K::PictureBox, 584, 640, 80, 15, false});
    // Each type's top follows kRoomListOrder: type 1 sits at 56, and type 34, the last entry at
    // index 33, sits at 56 + 16 x 33 = 584.
    for (int t = 1; t <= 34; ++t) addSpec(ui, {"LButton", t, K::PictureBox, 1265, roomListTop(t), 80, 15, false});
    addSpec(ui, {"LButton", 35, K::PictureBox, 1080, 16, 80, 15, false});

    // Controls placed roughly until the full layout is filled in.
    const Spec rest[] = {
        {"NeonLogo", -1, K::PictureBox, 1120, 8, 200, 40, false},
        {"TorLicht", -1, K::PictureBox, 8, 540, 30, 30, false},
        {"KI_Controll", -1, K::PictureBox, 0, 0, 250, 60, false},
        {"NameCPU", -1, K::Label, 40, 4, 150, 16, true},
        {"NameCPUShadow", -1, K::Label, 41, 5, 150, 16, true},
        {"Screen", -1, K::PictureBox, 300, 120, 700, 420, false},
        {"ScreenLabel", -1, K::Label, 320, 140, 660, 340, true},
        {"PauseGame", -1, K::PictureBox, 1265, 620, 80, 15, false},
        {"ScrapRoom", -1, K::PictureBox, 1265, 640, 80, 15, false},
        {"Research", -1, K::PictureBox, 1265, 600, 80, 15, false},
        {"YellowFrame", -1, K::Shape, 80, 60, 119, 71, false},
        {"People", -1, K::PictureBox, 10, 632, 160, 100, false},
        {"DayNight", -1, K::PictureBox, 1047, 632, 103, 100, false},
        {"RS232", -1, K::PictureBox, 1160, 640, 60, 40, false},
        {"OperationCenter", -1, K::PictureBox, 0, 0, 60, 50, false},
        {"TerraPower", -1, K::PictureBox, 600, 620, 100, 10, false},
        {"Build_Maker", -1, K::PictureBox, 1250, 700, 90, 30, false},
        {"Scroller", -1, K::Label, 180, 716, 860, 16, true},
        {"Schleier", -1, K::Label, 0, 0, 1353, 745, true},
        {"Logo", -1, K::PictureBox, 370, 144, 592, 218, true},
        {"CreditsLabel", -1, K::Label, 370, 368, 593, 105, true},
        {"KavrekInfo", -1, K::PictureBox, -130, 200, 130, 200, true},
        {"CloseScreen", -1, K::PictureBox, 960, 124, 20, 20, false},
    };
    for (const Spec& sp : rest) addSpec(ui, sp);
    // Eight gauges 107 pixels apart and 105 wide, leaving a 2-pixel gap; gauge 7 starts at 180 +
    // 749 = 929.
    for (int k = 0; k <= 7; ++k) addSpec(ui, {"Display", k, K::PictureBox, 180 + 107 * k, 632, 105, 100, false});
    for (int k = 0; k <= 7; ++k) addSpec(ui, {"Platine", k, K::PictureBox, 1160 + 20 * k, 690, 18, 18, false});

    const Spec inLogo[] = {
        {"LogoText", -1, K::Label, 120, 136, 345, 33, true},
        {"Weiterspielen", -1, K::PictureBox, 208, 176, 80, 20, true},
        {"StartTheGame", -1, K::PictureBox, 312, 176, 80, 20, true},
        {"EndeUndAus", -1, K::PictureBox, 256, 176, 80, 20, false},
        {"Update_Infos", -1, K::CheckBox, 40, 160, 13, 15, true},
        {"KIBootSeq", -1, K::CheckBox, 40, 184, 13, 15, true},
    };
    // Logo was added with the rest above, so find() resolves it; these positions are inside Logo.
    for (const Spec& sp : inLogo) addSpec(ui, sp, "Logo");
    ui.get("KIBootSeq").checked = true;
    ui.get("PauseGame").tag = "TRUE";

    addSpec(ui, {"BrainSleep", -1, K::PictureBox, 32, 180, 97, 17, true});

    // --- start screen and save file
    addSpec(ui, {"Label1", -1, K::Label, 56, 160, 137, 41, true}, "Logo");
    ui.get("Label1").foreColor = {224, 224, 224};
    ui.get("Label1").transparent = true;
    // Hidden until a game starts: it would show through the veil, which is painted before it.
    addSpec(ui, {"KavrekLabel", -1, K::Label, 1120, 48, 200, 14, false});
    addSpec(ui, {"CPU_Core", -1, K::PictureBox, -100, 56, 123, 295, false});
    // Screen already exists, so these two sit inside it.
    addSpec(ui, {"BOX_OK", -1, K::PictureBox, 310, 380, 80, 20, false}, "Screen");
    addSpec(ui, {"Passbild", -1, K::PictureBox, 20, 20, 80, 100, false}, "Screen");
    addSpec(ui, {"PlatineText", -1, K::Label, 72, 691, 38, 14, false});
    ui.get("PlatineText").caption = "000";
    ui.get("RS232").tag = "True";
    ui.get("CreditsLabel").alignment = Align::Center;
    ui.get("CreditsLabel").transparent = true;
}
