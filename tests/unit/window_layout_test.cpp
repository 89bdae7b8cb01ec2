/*
 * Checks the window that buildWindowLayout builds: which controls exist under which keys, where
 * each sits and under which parent, which ones draw on canvases and which pictures they take. It
 * also checks the paint order, the start state, fonts, colours and timers. Built wraps one freshly
 * built WindowModel and maps keys to indices in controls(), which the stacking test treats as
 * paint order. namedControls and kHolders list the expected keys, and arrayKeys spells out the
 * indexed ones.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "window/window_model.h"

namespace {

// Each test builds its own layout, so changes one test makes to the model cannot reach another.
struct Built {
    WindowModel ui;
    Built() { buildWindowLayout(ui); }
    // Returns the key's index in controls(), which is its paint position. An unknown key records a
    // failure and yields -1, so comparisons that use it still run.
    int id(const std::string& key) {
        const auto& cs = ui.controls();
        for (int i = 0; i < static_cast<int>(cs.size()); ++i)
            if (cs[i]->key() == key) return i;
        ADD_FAILURE() << "no control " << key;
        return -1;
    }
    // A negative parent means the control sits on the window itself, reported as an empty key to
    // match the cases' "" convention.
    std::string parentKey(const Control& c) { return c.parent < 0 ? "" : ui.byId(c.parent).key(); }
};

// Both bounds are inclusive: arrayKeys("Platine", 0, 7) gives eight keys, Platine(0) through
// Platine(7).
std::vector<std::string> arrayKeys(const std::string& name, int lo, int hi) {
    std::vector<std::string> out;
    for (int i = lo; i <= hi; ++i) out.push_back(name + "(" + std::to_string(i) + ")");
    return out;
}

// Hidden controls that hold pictures for others; each is expected to hold its own picture under
// its own key.
const std::vector<std::string> kHolders = {
    "PicStore",
    "PicStore_Build",
    "PicStore_Burn",
    "PicStore_Burn2",
    "EMPTY_ROOMS",
    "PicStore_PWR",
    "PicStore_PWR2",
    "PicStore_WAS_Einfach",
    "PicStore_WAS_Einfach2",
    "PicStore_Acker",
    "PicStore_Acker2",
    "PicStore_Garden",
    "PicStore_Garden2",
    "PicStore_Wohn",
    "PicStore_Wohn2",
    "PicStore_Bergwerk",
    "PicStore_Bergwerk2",
    "PicStore_WohnBig",
    "PicStore_AirLow",
    "PicStore_AirLow2",
    "PicStore_Repairbay",
    "PicStore_Repair2",
    "PicStore_Schule",
    "PicStore_Bad",
    "PicStore_Bad2",
    "PicStore_Labor",
    "PicStore_Labor2",
    "PicStore_PowerII",
    "PicStore_PowerII_2",
    "PicStore_Klinik1",
    "PicStore_AirKI",
    "PicStore_AirKI2",
    "PicStore_KI_Kraftwerk",
    "PicStore_KI_Kraftwerk2",
    "PicStore_Water",
    "PicStore_Water2",
    "PicStore_Airclean",
    "PicStore_Airclean2",
    "PicStore_Guard",
    "PicStore_Guard2",
    "PicStore_KIGuard",
    "PicStore_KIGuard2",
    "PicStore_Medicenter",
    "PicStore_Church",
    "PicStore_Rats2",
    "PicStore_Diner",
    "PicStore_Diner2",
    "PicStore_GreenHouse",
    "PicStore_Universität",
    "PicStore_Ecto",
    "PicStore_Ecto2",
    "PicStore_WohnMiD",
    "PicStore_Lager",
    "PicStore_Pumpe1",
    "PicStore_Pumpe2",
    "PicStore_KI_Water",
    "PicStore_KI_Water2",
    "PicStore_KIGreen",
    "PicStore_Terra1",
    "PicStore_Terra2",
    "PicStoreComCenter",
    "Raum(0)",
    "Platine_Licht",
    "KI_Cores",
    "Passbild2",
    "PassbildStore",
    "LButton(35)",
};

// Every key the layout must provide: single controls, the indexed families over their full index
// ranges, and the picture holders.
std::vector<std::string> namedControls() {
    std::vector<std::string> keys = {
        "THE_KAVREK",      "YellowFrame", "Scroller",     "TerraPower",   "Research",   "PauseGame",    "ScrapRoom",
        "OperationCenter", "NeonLogo",    "KavrekLabel",  "Build_Maker",  "Text1",      "People",       "TorLicht",
        "DayNight",        "RS232",       "PlatineText",  "KI_Controll",  "KavrekInfo", "BILabel",      "CPU_Core",
        "Label2",          "TestCenter",  "DesasterArea", "Savegame",     "Screen",     "ScreenLabel",  "NameCPU",
        "NameCPUShadow",   "Passbild",    "EyeBox",       "CloseScreen",  "BOX_OK",     "BOX_BUILD",    "BOX_REPAIR",
        "BOX_DESTROY",     "BOX_STOP",    "BOX_NOTFALL",  "BOX_RESEARCH", "BOX_CANCEL", "ProjektMinus", "ProjektPlus",
        "LastQuestion",    "BrainSleep",  "BrainDead",    "Schleier",     "Logo",       "LogoText",     "Weiterspielen",
        "StartTheGame",    "EndeUndAus",  "Update_Infos", "KIBootSeq",    "Label1",     "CreditsLabel",
    };
    // Kavrek adds 58 keys (0 to 57), LButton 36, Display 8, Platine 8 and KIButton 9. LButton(35)
    // arrives through both its range and kHolders, which only repeats one existence check.
    for (auto& a : {arrayKeys("Kavrek", 0, 57), arrayKeys("LButton", 0, 35), arrayKeys("Display", 0, 7),
                    arrayKeys("Platine", 0, 7), arrayKeys("KIButton", 0, 8), kHolders})
        keys.insert(keys.end(), a.begin(), a.end());
    return keys;
}

}  // namespace

TEST(WindowLayout, EveryNamedControlExistsAndNoKeyIsShared) {
    Built b;
    // Only existence is checked here, so a key listed twice is simply found twice.
    for (const std::string& key : namedControls()) EXPECT_NE(b.ui.find(key), nullptr) << key;
    std::set<std::string> seen;
    for (const auto& c : b.ui.controls()) {
        // set::insert reports false in .second for a key already seen, which catches two controls
        // sharing one key.
        EXPECT_TRUE(seen.insert(c->key()).second) << "two controls named " << c->key();
        // find must return this very control, not just some control with the same key.
        EXPECT_EQ(b.ui.find(c->key()), c.get()) << c->key();
    }
    // The kavrek and lbutton arrays must point at the same controls as lookup by name and index,
    // over their full ranges.
    for (int i = 0; i <= 57; ++i) EXPECT_EQ(b.ui.kavrek[i], b.ui.find("Kavrek", i));
    for (int t = 0; t <= 35; ++t) EXPECT_EQ(b.ui.lbutton[t], b.ui.find("LButton", t));
}

TEST(WindowLayout, PlacesAndSizes) {
    // Research and LButton(12) share one rectangle, which the stacking test relies on. KavrekInfo
    // at left -132 with width 133 leaves one pixel column inside the window, and CPU_Core at -100
    // with width 123 leaves 23.
    struct Case {
        const char* key;
        const char* parent;  // "" = the window
        int left, top, width, height;
    } cases[] = {
        {"THE_KAVREK", "", 0, 0, 1354, 740},
        {"Kavrek(0)", "", 80, 60, 119, 71},
        {"Kavrek(8)", "", 1104, 60, 119, 71},
        {"Kavrek(30)", "", 456, 300, 119, 71},
        {"Kavrek(31)", "", 586, 300, 119, 71},
        {"Kavrek(53)", "", 1080, 460, 119, 71},
        {"Kavrek(57)", "", 736, 540, 119, 71},
        {"YellowFrame", "", 78, 58, 123, 76},
        {"LButton(1)", "", 1265, 56, 80, 15},
        {"LButton(12)", "", 1265, 168, 80, 15},
        {"Research", "", 1265, 168, 80, 15},
        {"LButton(34)", "", 1265, 584, 80, 15},
        {"LButton(0)", "", 584, 640, 80, 15},
        {"LButton(35)", "", 1080, 16, 80, 15},
        {"ScrapRoom", "", 1265, 37, 80, 15},
        {"Logo", "", 370, 144, 592, 218},
        {"Weiterspielen", "Logo", 208, 176, 80, 20},
        {"StartTheGame", "Logo", 312, 176, 80, 20},
        {"EndeUndAus", "Logo", 256, 176, 80, 20},
        {"LogoText", "Logo", 120, 136, 345, 33},
        {"KIBootSeq", "Logo", 40, 184, 13, 15},
        {"Label1", "Logo", 56, 160, 137, 41},
        {"Schleier", "", 0, 0, 1353, 745},
        {"CreditsLabel", "", 370, 368, 593, 105},
        {"Screen", "", 488, 104, 281, 318},
        {"ScreenLabel", "Screen", 13, 24, 255, 260},
        {"NameCPU", "Screen", 89, 6, 104, 13},
        {"NameCPUShadow", "Screen", 88, 5, 104, 13},
        {"Passbild", "Screen", 208, 30, 55, 55},
        {"EyeBox", "Screen", 236, 1, 20, 20},
        {"CloseScreen", "Screen", 260, 6, 15, 14},
        {"BOX_OK", "Screen", 120, 295, 48, 17},
        {"BOX_STOP", "Screen", 24, 295, 78, 17},
        {"BOX_RESEARCH", "Screen", 105, 295, 78, 17},
        {"BOX_CANCEL", "Screen", 184, 295, 73, 17},
        {"ProjektPlus", "Screen", 192, 295, 17, 17},
        {"Scroller", "", 216, 634, 849, 25},
        {"People", "", 136, 632, 103, 100},
        {"DayNight", "", 1047, 632, 103, 100},
        {"Display(0)", "", 240, 661, 100, 71},
        {"Display(2)", "", 946, 661, 100, 71},
        {"Display(7)", "", 846, 661, 100, 71},
        {"KavrekInfo", "", -132, 538, 133, 122},
        {"BILabel", "KavrekInfo", 6, 10, 120, 100},
        {"KavrekLabel", "", 1240, 723, 105, 17},
        {"NeonLogo", "", 72, 2, 222, 55},
        {"CPU_Core", "", -100, 56, 123, 295},
        {"KI_Controll", "", 14, 8, 47, 44},
        {"KIButton(0)", "CPU_Core", 19, 26, 82, 17},
        {"KIButton(7)", "CPU_Core", 19, 50, 82, 17},
        {"KIButton(1)", "CPU_Core", 19, 194, 82, 17},
        {"KIButton(8)", "CPU_Core", 19, 258, 82, 17},
        {"RS232", "", 38, 675, 88, 51},
        {"Platine(0)", "", 48, 679, 7, 8},
        {"Platine(4)", "", 85, 679, 7, 8},
        {"Platine(7)", "", 112, 679, 7, 8},
        {"PlatineText", "", 72, 691, 38, 14},
        {"OperationCenter", "", 1077, 585, 41, 19},
        {"LastQuestion", "", 544, 176, 162, 256},
        {"BrainSleep", "LastQuestion", 32, 180, 97, 17},
        {"BrainDead", "LastQuestion", 32, 220, 97, 17},
    };
    Built b;
    for (const Case& c : cases) {
        const Control* ctl = b.ui.find(c.key);
        // ASSERT ends the test on a missing key, because the lines below dereference ctl.
        ASSERT_NE(ctl, nullptr) << c.key;
        EXPECT_EQ(b.parentKey(*ctl), c.parent) << c.key;
        EXPECT_EQ(ctl->left, c.left) << c.key;
        EXPECT_EQ(ctl->top, c.top) << c.key;
        EXPECT_EQ(ctl->width, c.width) << c.key;
        EXPECT_EQ(ctl->height, c.height) << c.key;
    }
}

TEST(WindowLayout, PictureBoxesDrawOnCanvasesOfTheirSize) {
    Built b;
    for (const auto& c : b.ui.controls()) {
        // Every PictureBox needs a canvas exactly its size and with its font; every other kind
        // must have no canvas at all.
        if (c->kind == ControlKind::PictureBox) {
            ASSERT_NE(c->canvas, nullptr) << c->key();
            EXPECT_EQ(c->canvas->width(), c->width) << c->key();
            EXPECT_EQ(c->canvas->height(), c->height) << c->key();
            EXPECT_EQ(c->canvas->font(), c->font) << c->key();
        } else {
            EXPECT_EQ(c->canvas, nullptr) << c->key();
        }
    }
    // Among these controls, only DayNight's draw mode is checked, and it must be MergePen.
    EXPECT_EQ(b.ui.get("DayNight").canvas->drawMode(), DrawMode::MergePen);
}

TEST(WindowLayout, PictureHoldersAreHiddenAndHoldTheirOwnPictures) {
    Built b;
    for (const std::string& key : kHolders) {
        const Control& c = b.ui.get(key);
        EXPECT_FALSE(c.visible) << key;
        // pictureHolder names the control whose picture is used, and a holder names itself.
        EXPECT_EQ(c.pictureHolder, key);
        EXPECT_EQ(c.pictureKind, PicKind::Normal) << key;
    }
    // pictureText reads as holder:kind, and these controls take their own pictures in the normal
    // kind.
    for (const char* key : {"Display(3)", "People", "DayNight", "Screen", "Logo", "KavrekInfo", "CPU_Core",
                            "Weiterspielen", "BOX_OK", "LastQuestion"})
        EXPECT_EQ(b.ui.get(key).pictureText(), std::string(key) + ":normal");
    // Lamp frames, the command room and the switches take pictures of their holders.
    EXPECT_EQ(b.ui.get("LButton(5)").pictureText(), "Raum(0):normal");
    // KIButton(4) takes the same holder's picture as the lamp frames.
    EXPECT_EQ(b.ui.get("KIButton(4)").pictureText(), "Raum(0):normal");
    EXPECT_EQ(b.ui.get("OperationCenter").pictureText(), "PicStoreComCenter:normal");
    // Platine(2) takes its holder's picture in the pressed kind, not the normal one.
    EXPECT_EQ(b.ui.get("Platine(2)").pictureText(), "Platine_Licht:pressed");
}

TEST(WindowLayout, AttachingThePictureStorePaintsTheFaces) {
    // A store with a single picture, a 2x1 image answered only for Display(0) in the normal kind;
    // every other request gets nullptr.
    struct OneFace : PictureStore {
        Image face{2, 1, {0xFF112233u, 0xFF445566u}};
        const Image* picture(const std::string& holder, PicKind kind) override {
            return holder == "Display(0)" && kind == PicKind::Normal ? &face : nullptr;
        }
    } store;
    Built b;
    // Attaching the store alone must paint the canvases, since no drawing call follows before the
    // pixels are read.
    b.ui.setPictureStore(&store);
    const Canvas& gauge = *b.ui.get("Display(0)").canvas;
    // Each 32-bit pixel yields its lower three bytes as red, green and blue; the top byte does not
    // reach Rgb.
    EXPECT_EQ(gauge.point(0, 0), (Rgb{0x11, 0x22, 0x33}));
    EXPECT_EQ(gauge.point(1, 0), (Rgb{0x44, 0x55, 0x66}));
    // With no picture from the store, Display(1)'s canvas stays filled with its back colour.
    EXPECT_EQ(b.ui.get("Display(1)").canvas->point(0, 0), b.ui.get("Display(1)").backColor);
}

TEST(WindowLayout, StackingOrder) {
    Built b;
    const auto& cs = b.ui.controls();
    // Each control must come after its parent in paint order; window-level controls with parent -1
    // pass trivially.
    for (int i = 0; i < static_cast<int>(cs.size()); ++i)
        EXPECT_LT(cs[i]->parent, i) << cs[i]->key() << " is painted before its panel";

    int veil = b.id("Schleier");
    // The veil covers the whole facility and everything that can be open in it.
    for (const char* key :
         {"Kavrek(0)", "Kavrek(57)", "LButton(34)", "Display(7)", "People", "DayNight", "Screen", "KavrekInfo",
          "CPU_Core", "LastQuestion", "NeonLogo", "KI_Controll", "RS232", "OperationCenter", "Scroller"})
        EXPECT_LT(b.id(key), veil) << key;
    // Logo and CreditsLabel are painted after the veil, so they stay visible over it.
    EXPECT_GT(b.id("Logo"), veil);
    EXPECT_GT(b.id("CreditsLabel"), veil);

    EXPECT_EQ(b.id("THE_KAVREK"), 0);  // the window surface lies beneath everything
    int lastTile = b.id("Kavrek(57)");
    EXPECT_LT(b.id("YellowFrame"), b.id("Kavrek(0)"));  // a frame behind the tiles
    // The panels that can open paint after the last tile, so no tile covers them.
    for (const char* key : {"Screen", "KavrekInfo", "CPU_Core", "LastQuestion"}) EXPECT_GT(b.id(key), lastTile) << key;
    EXPECT_LT(b.id("Research"), b.id("LButton(12)"));  // the Labor entry covers the research button
    // TorLicht is painted over the People panel.
    EXPECT_GT(b.id("TorLicht"), b.id("People"));
    EXPECT_LT(b.id("Scroller"), b.id("People"));  // the panels cover the ends of the ticker line
    EXPECT_LT(b.id("NameCPUShadow"), b.id("NameCPU"));
    // The portrait draws over the screen text.
    EXPECT_GT(b.id("Passbild"), b.id("ScreenLabel"));
}

// The state exactly as buildWindowLayout leaves it, before anything else touches the model.
TEST(WindowLayout, StartState) {
    Built b;
    // Visible flags are per control: ScreenLabel counts as visible although Screen is hidden, and
    // KavrekInfo although it starts left of the window.
    for (const char* key : {"Schleier", "Logo", "Weiterspielen", "StartTheGame", "CreditsLabel", "Update_Infos",
                            "KIBootSeq", "Scroller", "KavrekInfo", "ScreenLabel"})
        EXPECT_TRUE(b.ui.get(key).visible) << key;
    for (const char* key :
         {"Screen",      "EndeUndAus",   "LastQuestion", "Kavrek(0)",   "LButton(1)",  "Display(0)",      "People",
          "DayNight",    "YellowFrame",  "NeonLogo",     "KI_Controll", "CPU_Core",    "RS232",           "Platine(0)",
          "PlatineText", "CloseScreen",  "BOX_OK",       "BOX_CANCEL",  "ProjektPlus", "OperationCenter", "TorLicht",
          "TerraPower",  "DesasterArea", "TestCenter",   "Text1",       "PauseGame",   "ScrapRoom"})
        EXPECT_FALSE(b.ui.get(key).visible) << key;
    EXPECT_FALSE(b.ui.get("Update_Infos").checked);
    EXPECT_TRUE(b.ui.get("KIBootSeq").checked);
    EXPECT_FALSE(b.ui.get("KI_Controll").enabled);

    // Tags are compared as exact text, case included, so PauseGame must read TRUE while RS232
    // reads True.
    const std::map<std::string, std::string> tags = {{"PauseGame", "TRUE"},
                                                     {"RS232", "True"},
                                                     {"CPU_Core", "CLOSED"},
                                                     {"KavrekInfo", "CLOSED"},
                                                     {"Platine(5)", "OFF"}};
    for (const auto& [key, tag] : tags) EXPECT_EQ(b.ui.get(key).tag, tag) << key;
    EXPECT_EQ(b.ui.get("OperationCenter").tooltip, "Kommando-Kavrek");
    EXPECT_EQ(b.ui.get("KIButton(8)").tooltip, "Speichern und Spiel beenden");
    EXPECT_EQ(b.ui.get("ScreenLabel").caption, "SCREEN V1.2");
    EXPECT_EQ(b.ui.get("NameCPU").caption, "ZX81");
    EXPECT_EQ(b.ui.get("BILabel").caption, "  Kavrek-Infos");
    EXPECT_EQ(b.ui.get("PlatineText").caption, "000");
    EXPECT_EQ(b.ui.get("Label2").caption, "-Notfall wählen-");
    // Label1's caption is two texts separated by exactly 47 spaces.
    EXPECT_EQ(b.ui.get("Label1").caption, "Update_Infos anzeigen" + std::string(47, ' ') + "KI-Boot Sequenz starten?");
}

TEST(WindowLayout, FontsAndColours) {
    Built b;
    const Control& screenText = b.ui.get("ScreenLabel");
    // FontSpec compares by value. The two-field form leaves the later fields at their defaults,
    // while LogoText sets them explicitly.
    EXPECT_EQ(screenText.font, (FontSpec{"Courier New", 9}));
    EXPECT_EQ(screenText.backColor, (Rgb{128, 128, 128}));
    EXPECT_EQ(screenText.foreColor, (Rgb{64, 64, 64}));
    EXPECT_FALSE(screenText.transparent);

    const Control& ticker = b.ui.get("Scroller");
    // Font sizes need not be whole: 14.25 here and 21.75 below must match exactly.
    EXPECT_EQ(ticker.font, (FontSpec{"Courier New", 14.25}));
    EXPECT_EQ(ticker.foreColor, (Rgb{255, 255, 255}));
    EXPECT_TRUE(ticker.transparent);
    EXPECT_EQ(ticker.alignment, Align::Right);

    EXPECT_EQ(b.ui.get("LogoText").font, (FontSpec{"DejaVu Sans Mono", 21.75, false, true}));
    EXPECT_EQ(b.ui.get("LogoText").alignment, Align::Center);
    EXPECT_EQ(b.ui.get("Schleier").foreColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(b.ui.get("Schleier").backColor, (Rgb{0, 0, 0}));
    // The veil is opaque, with black for both colours.
    EXPECT_FALSE(b.ui.get("Schleier").transparent);
    EXPECT_EQ(b.ui.get("NameCPU").font.family, "Fixedsys");
    EXPECT_EQ(b.ui.get("NameCPUShadow").foreColor, (Rgb{140, 150, 60}));
    EXPECT_EQ(b.ui.get("People").font, (FontSpec{"Lucida Console", 9}));
    EXPECT_EQ(b.ui.get("PlatineText").font, (FontSpec{"OpenSymbol", 12}));
    EXPECT_EQ(b.ui.get("Label1").foreColor, (Rgb{224, 224, 224}));
    EXPECT_TRUE(b.ui.get("CreditsLabel").transparent);
    EXPECT_EQ(b.ui.get("CreditsLabel").font.size, 12);
    EXPECT_EQ(b.ui.get("Kavrek(9)").foreColor, (Rgb{192, 192, 192}));
}

TEST(WindowLayout, TimersAtStart) {
    struct Case {
        TimerId id;
        const char* name;
        int interval;
        bool enabled;
    } cases[] = {
        {TimerId::TimerCount, "Timer_Count", 1000, false},
        {TimerId::KI, "KI", 500, false},
        {TimerId::AnimationFast, "AnimationFast", 100, true},
        {TimerId::AnimationRandom, "AnimationRandom", 200, true},
        {TimerId::ShowAnzeigen, "ShowAnzeigen", 100, true},
        {TimerId::Ticker, "Ticker", 8, true},
        {TimerId::KIAuge, "KIAuge", 100, true},
        {TimerId::Mover, "Mover", 10, false},
        {TimerId::BIMover, "BIMover", 10, false},
    };
    Built b;
    for (const Case& c : cases) {
        // timer(id) gives the timer for each id, whose name, interval and enabled flag must match
        // the start values. AnimationFast, AnimationRandom, ShowAnzeigen, Ticker and KIAuge start
        // running. Timer_Count, KI, Mover and BIMover start stopped.
        const TimerCtl& t = b.ui.timer(c.id);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.interval, c.interval) << c.name;
        EXPECT_EQ(t.enabled, c.enabled) << c.name;
    }
}
