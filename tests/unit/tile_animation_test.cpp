/*
 * Unit tests for the room tiles: which stored picture each slot shows for its room type, state and
 * frame, and what is drawn over it. Rooms are placed with the room helper and drawn with
 * drawFastTile, drawRandomTile or whole animationFastStep and animationRandomStep passes. Results
 * are read back as picture names, the tile's tag and tooltip, and canvas pixels. Random frames
 * come from values queued on t.visual. TestPictures replaces the picture store where a test needs
 * known underlying pixels. Particle pools are GameState arrays indexed from 1, checked against the
 * 119 by 71 tile.
 */
#include "presentation/tile_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "rules/fast_steps.h"
#include "support/test_game.h"

namespace {

// Plain pictures: the greenhouse's is light glass on the left half and dark frame on the right,
// every other picture one dull colour.
struct TestPictures : PictureStore {
    // Built images are kept under "holder:kind", so a second request for the same picture returns
    // the same image.
    std::map<std::string, Image> made;
    const Image* picture(const std::string& holder, PicKind kind) override {
        std::string key = holder + ":" + picKindName(kind);
        auto it = made.find(key);
        if (it != made.end()) return &it->second;
        Image img;
        img.width = 119;
        img.height = 71;
        // Every picture is filled with the dull 40,40,40, the background colour the drawing tests
        // compare against.
        img.pixels.assign(119 * 71, Rgb{40, 40, 40}.argb());
        if (holder == "PicStore_GreenHouse")
            for (int y = 0; y < 71; ++y)
                for (int x = 0; x < 60; ++x) img.pixels[y * 119 + x] = Rgb{200, 220, 240}.argb();
        // The returned pointer stays valid as more pictures are added, because std::map does not
        // move its nodes.
        return &made.emplace(key, std::move(img)).first->second;
    }
};

struct TileTest : ::testing::Test {
    TestGame t;
    Game& g = t.g();
    GameState& s = t.s();
    void SetUp() override { programStart(g); }
    void room(int slot, int type, SlotState st) {
        s.slotType[slot] = type;
        s.slotState[slot] = st;
    }
    Control& tile(int slot) { return *g.ui.kavrek[slot]; }
    std::string picture(int slot) { return tile(slot).pictureText(); }
    // Reads a pixel from the slot's tile canvas in tile coordinates.
    Rgb pixel(int slot, int x, int y) { return tile(slot).canvas->point(x, y); }
    // The next random frame of a slot becomes f (its last frame must differ).
    void nextRandomFrame(int f) { t.visual.queue((f - 1) / 4.0 + 0.01); }
};

// Drawn with drawFastTile in slot 3 at s.fastFrame. For a room with two holders, active frames 1
// to 3 show the first holder's disabled, pressed and normal pictures. Frame 4 shows the second
// holder's normal picture, and the other states use the second holder. The Kantine, the
// Wasserpumpe and the ruins below follow other patterns.
TEST_F(TileTest, PictureByStateAndFrame) {
    struct Case {
        int type;
        const char* state;
        int frame;  // 0: not active
        const char* picture;
    } cases[] = {
        // a room with two holders, fast frames
        {1, "AKTIV", 1, "PicStore_PWR:disabled"},
        {1, "AKTIV", 2, "PicStore_PWR:pressed"},
        {1, "AKTIV", 3, "PicStore_PWR:normal"},
        {1, "AKTIV", 4, "PicStore_PWR2:normal"},
        {1, "SLEEP", 0, "PicStore_PWR2:disabled"},
        {1, "IDLE", 0, "PicStore_PWR2:disabled"},
        {1, "DESTROYED", 0, "PicStore_PWR2:pressed"},
        // one holder: always the normal picture while it works
        {10, "AKTIV", 2, "PicStore_Schule:normal"},
        {10, "IDLE", 0, "PicStore_Schule:disabled"},
        {10, "DESTROYED", 0, "PicStore_Schule:pressed"},
        {26, "AKTIV", 3, "PicStore_Universität:normal"},
        // Kantine
        {24, "AKTIV", 1, "PicStore_Diner:normal"},
        {24, "AKTIV", 2, "PicStore_Diner:pressed"},
        {24, "AKTIV", 3, "PicStore_Diner:disabled"},
        {24, "AKTIV", 4, "PicStore_Diner2:normal"},
        {24, "SLEEP", 0, "PicStore_Diner:disabled"},
        {24, "DESTROYED", 0, "PicStore_Diner:pressed"},
        // Wasserpumpe
        {31, "AKTIV", 1, "PicStore_Pumpe2:normal"},
        {31, "AKTIV", 2, "PicStore_Pumpe1:disabled"},
        {31, "AKTIV", 3, "PicStore_Pumpe1:pressed"},
        {31, "AKTIV", 4, "PicStore_Pumpe1:normal"},
        {31, "IDLE", 0, "PicStore_Pumpe2:disabled"},
        {31, "DESTROYED", 0, "PicStore_Pumpe2:pressed"},
        // ruins that borrow or swap pictures
        {9, "DESTROYED", 0, "PicStore_Wohn2:normal"},
        {9, "SLEEP", 0, "PicStore_Repair2:disabled"},
        {32, "DESTROYED", 0, "PicStore_KI_Water:pressed"},
        {32, "AKTIV", 4, "PicStore_KI_Water2:normal"},
        {17, "AKTIV", 1, "PicStore_Water:disabled"},
    };
    for (const Case& c : cases) {
        room(3, c.type, slotStateFromKeyword(c.state).value());
        s.fastFrame = c.frame;
        // Resetting slotLastFrame keeps an earlier case from affecting the frame that is shown.
        s.slotLastFrame[3] = 0;
        drawFastTile(g, 3);
        EXPECT_EQ(picture(3), c.picture) << c.type << " " << c.state << " " << c.frame;
    }
}

// Here drawRandomTile picks the frame from the queued value and stores it in slotLastFrame.
// slotLastFrame is reset to 0 first, so any frame may follow. A burning room shows the fire
// pictures whatever its type, and a burned one shows the second fire holder.
TEST_F(TileTest, RandomFramePicturesIncludingTheExceptions) {
    struct Case {
        int type;
        const char* state;
        int frame;
        const char* picture;
    } cases[] = {
        {3, "AKTIV", 1, "PicStore_Acker:disabled"},
        {3, "AKTIV", 4, "PicStore_Acker2:normal"},
        {3, "SLEEP", 0, "PicStore_Acker2:disabled"},
        // Kraftwerk II counts its first holder the other way round
        {13, "AKTIV", 1, "PicStore_PowerII:normal"},
        {13, "AKTIV", 2, "PicStore_PowerII:pressed"},
        {13, "AKTIV", 3, "PicStore_PowerII:disabled"},
        {13, "AKTIV", 4, "PicStore_PowerII_2:normal"},
        {13, "DESTROYED", 0, "PicStore_PowerII_2:pressed"},
        // KI-Kraftwerk's ruin is its second holder's normal picture
        {16, "AKTIV", 2, "PicStore_KI_Kraftwerk:pressed"},
        {16, "IDLE", 0, "PicStore_KI_Kraftwerk2:disabled"},
        {16, "DESTROYED", 0, "PicStore_KI_Kraftwerk2:normal"},
        {28, "AKTIV", 3, "PicStore_Ecto:normal"},
        // fire, any type
        {1, "BURNING", 1, "PicStore_Burn:normal"},
        {0, "BURNING", 2, "PicStore_Burn:disabled"},
        {16, "BURNING", 3, "PicStore_Burn:pressed"},
        {7, "BURNING", 4, "PicStore_Burn2:pressed"},
        {12, "BURNED", 0, "PicStore_Burn2:disabled"},
    };
    s.aiLevel = 2;
    for (const Case& c : cases) {
        room(5, c.type, slotStateFromKeyword(c.state).value());
        s.slotLastFrame[5] = 0;
        if (c.frame) nextRandomFrame(c.frame);
        drawRandomTile(g, 5);
        EXPECT_EQ(picture(5), c.picture) << c.type << " " << c.state << " " << c.frame;
        if (c.frame) {
            EXPECT_EQ(s.slotLastFrame[5], c.frame);
        }
    }
}

// Runs both draw steps on every type from 1 to 33 except 27, in five states and frames 1 to 4, so
// whichever step owns the type sets a picture. The holder that picture names must exist in the
// window. 32 types by 5 states by 4 frames makes the 640 draws counted.
TEST_F(TileTest, EveryPictureComesFromAHolderOfTheWindow) {
    s.aiLevel = 2;
    int shown = 0;
    for (int type = 1; type <= 33; ++type) {
        if (type == 27) continue;
        for (SlotState st :
             {SlotState::Aktiv, SlotState::Sleep, SlotState::Destroyed, SlotState::Burning, SlotState::Burned}) {
            for (int frame = 1; frame <= 4; ++frame) {
                room(9, type, st);
                // The picture is cleared before each draw so that an empty name cannot pass on a
                // leftover from the previous round.
                g.ui.clearPicture(tile(9));
                s.fastFrame = frame;
                s.slotLastFrame[9] = 0;
                nextRandomFrame(frame);
                drawFastTile(g, 9);
                drawRandomTile(g, 9);
                ASSERT_FALSE(picture(9).empty()) << type << " " << slotStateKeyword(st) << " " << frame;
                EXPECT_NE(g.ui.find(tile(9).pictureHolder), nullptr) << tile(9).pictureHolder;
                ++shown;
            }
        }
    }
    EXPECT_EQ(shown, 32 * 5 * 4);
}

// drawRandomTile sets a picture only on slot 2's random-frame type. drawFastTile sets one only on
// the fast type 1 and the single-picture type 7. Types 34 and 27 get nothing from either step.
TEST_F(TileTest, EachStepDrawsOnlyItsOwnTypes) {
    room(1, 1, SlotState::Aktiv);   // fast
    room(2, 3, SlotState::Aktiv);   // random
    room(3, 34, SlotState::Aktiv);  // the terraformer's picture belongs to its rules
    room(4, 27, SlotState::Aktiv);  // not animated
    room(5, 7, SlotState::Aktiv);   // one picture: the fast step
    for (int i = 1; i <= 5; ++i) g.ui.clearPicture(tile(i));
    s.fastFrame = 1;
    for (int i = 1; i <= 5; ++i) drawRandomTile(g, i);
    EXPECT_EQ(picture(1), "");
    EXPECT_EQ(picture(2).rfind("PicStore_Acker", 0), 0u) << picture(2);
    EXPECT_EQ(picture(5), "");
    g.ui.clearPicture(tile(2));
    for (int i = 1; i <= 5; ++i) drawFastTile(g, i);
    EXPECT_EQ(picture(1), "PicStore_PWR:disabled");
    EXPECT_EQ(picture(2), "");
    EXPECT_EQ(picture(3), "");
    EXPECT_EQ(picture(4), "");
    EXPECT_EQ(picture(5), "PicStore_WohnBig:normal");
}

TEST_F(TileTest, RandomFrameNeverRepeats) {
    room(8, 20, SlotState::Aktiv);  // KI-Wachhaus draws nothing but its frame
    s.aiLevel = 2;
    // frame 3 last time: two more draws of 3 are thrown away, then 4
    s.slotLastFrame[8] = 3;
    t.visual.queue(0.5);
    t.visual.queue(0.74);
    t.visual.queue(0.8);
    drawRandomTile(g, 8);
    EXPECT_EQ(s.slotLastFrame[8], 4);
    EXPECT_EQ(picture(8), "PicStore_KIGuard2:normal");

    // Two hundred unscripted draws must never repeat the previous frame, and together they must
    // cover all four frames.
    std::set<int> seen;
    int last = s.slotLastFrame[8];
    for (int k = 0; k < 200; ++k) {
        drawRandomTile(g, 8);
        ASSERT_NE(s.slotLastFrame[8], last) << "step " << k;
        last = s.slotLastFrame[8];
        seen.insert(last);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    // a room that is not working keeps its frame
    s.slotState[8] = SlotState::Sleep;
    drawRandomTile(g, 8);
    EXPECT_EQ(s.slotLastFrame[8], last);
}

// Three frame sources are checked over nine steps. The Luftfilter in slot 10 shows the frame its
// slotLastFrame held before the step, with 0 shown as frame 1, and that frame moves only in the
// slow half. The Werkstatt in slot 11 keeps its 1 to 4 count in the tile's tag. The Kraftwerk in
// slot 12 follows the shared fastFrame.
TEST_F(TileTest, FramesOfTheSlotAndTileCountersAndTheFastCounter) {
    room(10, 8, SlotState::Aktiv);  // Luftfilter: slot counter, advanced by the slow half
    room(11, 9, SlotState::Aktiv);  // Werkstatt: tile counter in its tag
    room(12, 1, SlotState::Aktiv);  // Kraftwerk: the shared fast frame
    const char* air[] = {"PicStore_AirLow:disabled", "PicStore_AirLow:pressed", "PicStore_AirLow:normal",
                         "PicStore_AirLow2:normal"};
    const char* shop[] = {"PicStore_Repairbay:disabled", "PicStore_Repairbay:pressed", "PicStore_Repairbay:normal",
                          "PicStore_Repair2:normal"};
    const char* power[] = {"PicStore_PWR:disabled", "PicStore_PWR:pressed", "PicStore_PWR:normal",
                           "PicStore_PWR2:normal"};
    s.slowHalfToggle = 0.5;  // the slow half runs at the end of the first step
    s.fastFrame = 0;
    for (int step = 0; step < 9; ++step) {
        int airFrame = s.slotLastFrame[10];
        animationFastStep(g);
        EXPECT_EQ(picture(10), air[std::max(airFrame, 1) - 1]) << step;
        EXPECT_EQ(picture(11), shop[step % 4]) << step;
        EXPECT_EQ(tile(11).tag, std::to_string(step % 4 + 1));
        EXPECT_EQ(picture(12), power[step % 4]) << step;
    }
    EXPECT_EQ(s.slotLastFrame[10], 1) << "advanced at steps 1, 3, 5, 7, 9";
    // a stranger tag starts the count again
    tile(11).tag = "x";
    animationFastStep(g);
    EXPECT_EQ(tile(11).tag, "1");
}

// Only an active room is given typeDescription as its tooltip. The idle room keeps its text, and
// the active type 14 keeps the tooltip it already had.
TEST_F(TileTest, ActiveRoomsGetTheirDescriptionAndOthersKeepTheirTooltip) {
    room(0, 1, SlotState::Aktiv);
    room(1, 1, SlotState::Idle);
    room(2, 14, SlotState::Aktiv);  // Krankenhaus writes its own
    tile(1).tooltip = "Zu wenig Wasser";
    tile(2).tooltip = "Versorgt Kranke";
    for (int i = 0; i < 3; ++i) drawFastTile(g, i);
    EXPECT_EQ(tile(0).tooltip, s.typeDescription[1]);
    EXPECT_FALSE(tile(0).tooltip.empty());
    EXPECT_EQ(tile(1).tooltip, "Zu wenig Wasser");
    EXPECT_EQ(tile(2).tooltip, "Versorgt Kranke");
}

// Nineteen types each fill an active and a destroyed slot, slots 0 to 37. Slots 38 to 40 then get
// an idle, a sleeping and a burned room, and slot 45 the terraformer. The water surplus turns from
// negative to positive after 200 steps, and the random step runs on every second fast step.
TEST_F(TileTest, ParticlesStayInsideTheirTiles) {
    // Every pool gets moved and drawn: ruins, fields, gardens, the workshop, the greenhouse, the
    // terraformer at full power, with a wet and a dry facility.
    const int types[] = {1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 17, 18, 19, 21, 23, 25, 28, 29};
    int slot = 0;
    for (int type : types) {
        room(slot++, type, SlotState::Aktiv);
        room(slot++, type, SlotState::Destroyed);
    }
    room(45, 34, SlotState::Aktiv);
    room(slot++, 6, SlotState::Idle);
    room(slot++, 3, SlotState::Sleep);
    room(slot++, 7, SlotState::Burned);
    s.storyPhase = 10;  // full power without starting the evacuation
    s.aiLevel = 2;
    auto inside = [](double x, double y) { return x >= 0 && x < 119 && y >= 0 && y < 71; };
    for (int step = 0; step < 400; ++step) {
        s.waterSurplus = step < 200 ? -500 : 900;
        animationFastStep(g);
        if (step % 2) animationRandomStep(g);
        // The offset added to each pool before the check is where that pool is drawn within the
        // tile, as the greenhouse and burned-room tests read it. A particle counts as inside when
        // its drawn point is.
        for (int k = 1; k <= kSparks; ++k) ASSERT_TRUE(inside(s.sparkX[k], s.sparkY[k])) << "spark " << k;
        for (int k = 1; k <= kDrift; ++k) ASSERT_TRUE(inside(s.driftX[k] + 5, s.driftY[k])) << "drift " << k;
        for (int k = 1; k <= kSmoke; ++k) ASSERT_TRUE(inside(s.smokeX[k] + 5, s.smokeY[k])) << "smoke " << k;
        for (int k = 1; k <= kDust; ++k) ASSERT_TRUE(inside(s.dustX[k] + 5, s.dustY[k])) << "dust " << k;
        for (int k = 1; k <= kLeaves; ++k) ASSERT_TRUE(inside(s.leafX[k] + 40, s.leafY[k])) << "leaf " << k;
        for (int k = 1; k <= kFieldDust; ++k)
            ASSERT_TRUE(inside(s.fieldDustX[k] + 20, s.fieldDustY[k])) << "field dust " << k;
        for (int k = 1; k <= kDrops; ++k) ASSERT_TRUE(inside(s.dropX[k] + 20, s.dropY[k] + 30)) << "drop " << k;
        for (int k = 1; k <= kTerraParticles; ++k)
            ASSERT_TRUE(inside(s.terraX[k], s.terraY[k])) << "terraformer particle " << k << " at step " << step;
    }
    // A glow above 20 shows that the terraformer's particles were exercised, so their bounds check
    // tested something.
    EXPECT_GT(s.terraGlow, 20) << "the terraformer particles were in use";
}

// After programStart the drift pool must be spread over more than five distinct x positions, and
// no drift particle may start with a negative vertical speed.
TEST_F(TileTest, StartUpScattersThePools) {
    std::set<double> xs;
    for (int k = 1; k <= kDrift; ++k) xs.insert(s.driftX[k]);
    EXPECT_GT(xs.size(), 5u);
    for (int k = 1; k <= kDrift; ++k) EXPECT_GE(s.driftVy[k], 0);
}

// Odd drops sit over the light glass and must show the drop colour. Even drops lie over the dark
// frame and leave its 40,40,40 untouched. Each pixel is read at the drop position plus the (20,
// 30) offset.
TEST_F(TileTest, GreenhouseDropsShowOnlyOnTheGlass) {
    TestPictures pics;
    g.ui.setPictureStore(&pics);
    room(20, 25, SlotState::Aktiv);
    for (int k = 1; k <= kDrops; ++k) {
        s.dropX[k] = k % 2 ? 5 + k : 60 + k;  // odd drops over the glass (x + 20 < 60)
        s.dropY[k] = k;
    }
    drawFastTile(g, 20);
    for (int k = 1; k <= kDrops; ++k) {
        Rgb want = k % 2 ? Rgb{180, 200, 250} : Rgb{40, 40, 40};
        EXPECT_EQ(pixel(20, int(s.dropX[k]) + 20, int(s.dropY[k]) + 30), want) << k;
    }
    g.ui.setPictureStore(nullptr);
}

// With 12.7 sick, rows 22 to 33 are solid red and the pale tip is at 21. Redrawing with 2 sick
// must first wipe that bar, leaving row 22 as background and the tip at 31. A sleeping room keeps
// the bar, and a destroyed room loses it.
TEST_F(TileTest, SettingTheSamePictureAgainWipesTheDrawing) {
    TestPictures pics;
    g.ui.setPictureStore(&pics);
    room(21, 21, SlotState::Aktiv);  // Medi-Station: a bar of the sick
    s.sickResidents = 12.7;
    drawFastTile(g, 21);
    EXPECT_EQ(pixel(21, 84, 33), (Rgb{255, 5, 5}));
    EXPECT_EQ(pixel(21, 84, 22), (Rgb{255, 5, 5}));
    EXPECT_EQ(pixel(21, 84, 21), (Rgb{255, 140, 140}));
    EXPECT_EQ(pixel(21, 84, 20), (Rgb{40, 40, 40}));
    s.sickResidents = 2;
    drawFastTile(g, 21);
    EXPECT_EQ(pixel(21, 84, 22), (Rgb{40, 40, 40})) << "old bar gone";
    EXPECT_EQ(pixel(21, 84, 31), (Rgb{255, 140, 140}));
    // the bar stays while asleep, and goes with the room
    s.slotState[21] = SlotState::Sleep;
    drawFastTile(g, 21);
    EXPECT_EQ(picture(21), "PicStore_Medicenter:disabled");
    EXPECT_EQ(pixel(21, 84, 31), (Rgb{255, 140, 140}));
    s.slotState[21] = SlotState::Destroyed;
    drawFastTile(g, 21);
    EXPECT_EQ(pixel(21, 84, 31), (Rgb{40, 40, 40}));
    g.ui.setPictureStore(nullptr);
}

// The lights depend on the prisoner count. 0 lights none and 1 to 10 light the first. 10.5 lights
// the second as well, and 21 lights all three.
TEST_F(TileTest, GuardhouseLightsCountThePrisoners) {
    struct Case {
        double prisoners;
        bool first, second, third;
    } cases[] = {{0, false, false, false},
                 {1, true, false, false},
                 {10, true, false, false},
                 {10.5, true, true, false},
                 {21, true, true, true}};
    room(22, 19, SlotState::Aktiv);
    s.fastFrame = 1;
    const Rgb black{0, 0, 0}, green{150, 250, 0}, yellow{250, 250, 0};
    for (const Case& c : cases) {
        s.prisoners = c.prisoners;
        drawFastTile(g, 22);
        EXPECT_EQ(pixel(22, 66, 51), c.first ? green : black) << c.prisoners;
        EXPECT_EQ(pixel(22, 70, 52), c.first ? yellow : black) << c.prisoners;
        EXPECT_EQ(pixel(22, 70, 53), black) << "the line ends above y 53";
        EXPECT_EQ(pixel(22, 79, 51), c.second ? yellow : black) << c.prisoners;
        EXPECT_EQ(pixel(22, 103, 52), c.third ? yellow : black) << c.prisoners;
    }
}

TEST_F(TileTest, WaterworksTanksMergeAndLeaveTheCopyPen) {
    room(23, 2, SlotState::Aktiv);
    s.fastFrame = 1;
    s.waterLevelShown = 8.9;  // w = 8: from y 56 down to 63
    drawFastTile(g, 23);
    // The tanks are drawn with a merge pen, which on the black tile gives white. The canvas must
    // be back in CopyPen afterwards so that later drawing on the tile is not merged.
    const Rgb black{0, 0, 0};
    // merge pen not on black: the pen or'ed with white
    const Rgb merged{255, 255, 255};
    EXPECT_EQ(pixel(23, 40, 56), merged);
    EXPECT_EQ(pixel(23, 40, 55), black);
    EXPECT_EQ(pixel(23, 72, 63), merged);
    EXPECT_EQ(pixel(23, 73, 63), black) << "the second tank ends at x 72 when full";
    EXPECT_EQ(tile(23).canvas->drawMode(), DrawMode::CopyPen);
}

// While research is WORKING the column is bright green, with a two-step tip above it at rows 54
// and 53 for labBarShown 10. With the room idle and research IDLE, the column is drawn dimmer and
// has no tip.
TEST_F(TileTest, LabColumnAndItsTip) {
    room(24, 12, SlotState::Aktiv);
    s.labBarShown = 10;
    g.ui.get("Research").tag = "WORKING";
    nextRandomFrame(1);
    drawRandomTile(g, 24);
    EXPECT_EQ(pixel(24, 85, 63), (Rgb{22, 250, 22}));
    EXPECT_EQ(pixel(24, 85, 55), (Rgb{22, 250, 22}));
    EXPECT_EQ(pixel(24, 85, 54), (Rgb{100, 250, 89})) << "tip at m = 11";
    EXPECT_EQ(pixel(24, 85, 53), (Rgb{200, 250, 189}));
    EXPECT_EQ(pixel(24, 85, 52), (Rgb{0, 0, 0}));
    s.slotState[24] = SlotState::Idle;
    g.ui.get("Research").tag = "IDLE";
    drawRandomTile(g, 24);
    EXPECT_EQ(pixel(24, 85, 63), (Rgb{12, 150, 12}));
    EXPECT_EQ(pixel(24, 85, 53), (Rgb{0, 0, 0})) << "no tip without research";
}

// A burned room resets a MergePenNot canvas to CopyPen and draws drift smoke in grey at each
// particle's rounded position, shifted 5 to the right. A burning room draws 10 to 15 sparks with
// red 221, all within x 5 to 115 and y 5 to 65.
TEST_F(TileTest, BurnedRoomsShowDriftSmokeAndBurningOnesSparks) {
    room(25, 5, SlotState::Burned);
    tile(25).canvas->setDrawMode(DrawMode::MergePenNot);
    drawRandomTile(g, 25);
    EXPECT_EQ(tile(25).canvas->drawMode(), DrawMode::CopyPen);
    EXPECT_EQ(pixel(25, int(std::floor(s.driftX[7] + 5.5)), int(std::floor(s.driftY[7] + 0.5))), (Rgb{100, 100, 100}));

    room(26, 5, SlotState::Burning);
    drawRandomTile(g, 26);
    int sparks = 0;
    for (int y = 0; y < 71; ++y)
        for (int x = 0; x < 119; ++x) {
            Rgb p = pixel(26, x, y);
            if (p == Rgb{0, 0, 0}) continue;
            EXPECT_EQ(p.r, 221);
            EXPECT_TRUE(x >= 5 && x <= 115 && y >= 5 && y <= 65) << x << "," << y;
            ++sparks;
        }
    EXPECT_GE(sparks, 10);
    EXPECT_LE(sparks, 15);
}

// Slots 54 to 57 are expected to draw as flooded and are blanked, while slot 53 above them stays
// dry. Three full passes draw no water. The fourth random step draws the water lines in 0,0,172
// without any picture and raises floodLevel from 3.5 to 3.52. Line k appears only when the level
// is above k, so k = 4 is missing at 3.5.
TEST_F(TileTest, FloodWaterIsDrawnOnlyByTheWaterRoutine) {
    for (int i = 54; i <= 57; ++i) {
        room(i, 1, SlotState::Aktiv);
        g.ui.clearPicture(tile(i));
    }
    room(53, 1, SlotState::Aktiv);
    s.level7Flooded = true;
    s.floodLevel = 3.5;
    s.floodAnimStep = 0;
    for (int k = 0; k < 3; ++k) {
        animationFastStep(g);
        animationRandomStep(g);
    }
    EXPECT_EQ(picture(53), "PicStore_PWR:normal") << "the dry slot above shows fast frame 3";
    for (int i = 54; i <= 57; ++i) {
        EXPECT_EQ(picture(i), "") << i;
        EXPECT_EQ(pixel(i, 50, 66), (Rgb{0, 0, 0})) << "no water yet";
    }
    animationRandomStep(g);  // the fourth
    const Rgb water{0, 0, 172}, black{0, 0, 0};
    for (int i = 54; i <= 57; ++i) {
        EXPECT_EQ(picture(i), "") << i;
        EXPECT_EQ(pixel(i, 5, 67), water) << i;  // k = 1
        EXPECT_EQ(pixel(i, 4, 67), black) << i;
        EXPECT_EQ(pixel(i, 4, 65), water) << i;  // k = 3
        EXPECT_EQ(pixel(i, 114, 65), water) << i;
        EXPECT_EQ(pixel(i, 115, 65), black) << i;  // the line's end point is left out
        EXPECT_EQ(pixel(i, 50, 64), black) << i;   // k = 4 needs a level above 4
        EXPECT_EQ(tile(i).canvas->drawMode(), DrawMode::CopyPen);
    }
    EXPECT_NEAR(s.floodLevel, 3.52, 1e-9);
    // called directly, the routine draws the ten upper lines too
    s.floodLevel = 16.5;
    // At 16.5 the upper lines start further in: x 9 on y 52 and x 10 on y 62, with the pixels just
    // left of them still black.
    drawFloodWater(g);
    EXPECT_EQ(pixel(55, 9, 52), water);
    EXPECT_EQ(pixel(55, 8, 52), black);
    EXPECT_EQ(pixel(55, 10, 62), water);
    EXPECT_EQ(pixel(55, 9, 62), black);
}

}  // namespace
