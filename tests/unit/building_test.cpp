/*
 * Drives the building commands through a test game. The Running fixture starts a new game with a
 * fixed type list, closes the opening handbook page and enables every build entry. Each test then
 * changes a few state fields and either calls one drawing or refresh function or clicks a control
 * by name and index. It checks the resulting pixels, printed texts, captions, pictures, sounds and
 * state. Printed texts are read back per canvas from the recording painter, so its print list is
 * cleared before the call under test.
 */
#include "commands/building.h"

#include <gtest/gtest.h>

#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "support/recording_painter.h"
#include "support/test_game.h"

namespace {

// A running game with the screen closed, the list of a new game and the figures of the types the
// tests use.
struct Running {
    TestGame t;
    // Records each text printed through the UI with its canvas, place and colour; the tests pick
    // one canvas's prints with on().
    RecordingPainter painter;
    Running() {
        Game& g = t.g();
        // Set before programStart, so the drawing done while the game starts goes through it as
        // well.
        g.ui.setTextPainter(&painter);
        programStart(g);
        startNewGame(g);
        GameState& s = g.s;
        // Every type from 0 to kLastType gets its own index as id and the status "Wait", so only
        // the types marked next count as announced.
        for (int k = 0; k <= kLastType; ++k) {
            s.typeId[k] = k;
            s.typeStatus[k] = "Wait";
        }
        // Eight types become buildable. The tests rely on 1 and 12 being among them, and on 6, 7,
        // 9, 11 and 13 to 19 not being among them.
        for (int k : {1, 2, 3, 4, 5, 8, 10, 12}) s.typeStatus[k] = "True";
        s.typeName[1] = "Kraftwerk";
        s.typeTitle[1] = "Einfaches Kraftwerk";
        s.typeBuildCost[1] = 100;
        s.typeBuildDays[1] = 15;
        s.typeName[12] = "Labor";
        s.typeBuildCost[12] = 250;
        s.typeBuildDays[12] = 22;
        // Ninety residents free for work; the build test measures its sick count against this
        // figure.
        s.unassignedResidents = 90;
        g.click("BOX_OK", -1);  // the handbook page of the game start, closed as the player does
        for (int k = 1; k <= kLastType; ++k) g.ui.lbutton[k]->enabled = true;  // as from introduction day 17
        // Drops the sounds of the start so each test sees only the sounds of its own clicks.
        t.sound.started.clear();
    }
    Game& g() { return t.g(); }
    GameState& s() { return t.s(); }
};

TEST(Building, SlotNumbersOnEmptyAndLitSlots) {
    Running r;
    Game& g = r.g();
    // Slot 12 gets the lit state and slot 13 a working room, to compare both with empty slots.
    g.s.slotState[12] = SlotState::Awake;
    g.s.slotState[13] = SlotState::Aktiv;
    r.painter.prints.clear();
    drawSlotNumbers(g);

    // Returns the one text printed on a slot's canvas. After reporting a wrong count it returns an
    // empty record, so a missing print never indexes an empty list.
    auto one = [&](int slot) {
        auto p = r.painter.on(*g.ui.kavrek[slot]->canvas);
        EXPECT_EQ(p.size(), 1u) << slot;
        return p.empty() ? RecordingPainter::Print{} : p[0];
    };
    auto p0 = one(0);
    EXPECT_EQ(p0.text, "1");
    // One-digit numbers sit at x 55 and two-digit ones at x 50, both at y 49.
    EXPECT_EQ(p0.x, 55);
    EXPECT_EQ(p0.y, 49);
    // The red part grows by slot / 5 rounded down: 112 for slot 0 and 112 + 11 = 123 for slot 57,
    // with green and blue left at 112.
    EXPECT_EQ(p0.colour, (Rgb{112, 112, 112}));
    auto p57 = one(57);  // 57 / 5 = 11.4 -> 11
    EXPECT_EQ(p57.text, "58");
    EXPECT_EQ(p57.x, 50);
    EXPECT_EQ(p57.colour, (Rgb{123, 112, 112}));
    auto p12 = one(12);  // lit: light grey on the lit-room picture
    EXPECT_EQ(p12.text, "13");
    EXPECT_EQ(p12.colour, (Rgb{176, 176, 176}));
    EXPECT_EQ(g.ui.kavrek[12]->pictureText(), "PicStore:normal");
    EXPECT_TRUE(r.painter.on(*g.ui.kavrek[13]->canvas).empty()) << "a room shows no number";
}

TEST(Building, ListVisibilityAndLamps) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    s.typeBuildCost[2] = 55;
    s.typeBuildCost[3] = 50;
    s.typeBuildCost[4] = 95;
    s.typeStatus[6] = "False";
    // The UNBUILD tag marks an entry as new. Such an entry takes the disabled picture when
    // affordable (entry 3 costs 50) and the pressed one when not (entry 4 costs 95).
    g.ui.lbutton[3]->tag = "UNBUILD";
    g.ui.lbutton[4]->tag = "UNBUILD";
    // Entry 2 starts with the pressed picture, so the test can see whether an exact match leaves
    // it alone.
    g.ui.setPicture(*g.ui.lbutton[2], "Raum(0)", PicKind::Pressed);
    // Resources equal entry 2's cost and fall below entry 1's 100. A lamp turns normal only when
    // the resources exceed the cost, as the repeat with 56 shows.
    s.resources = 55;
    refreshBuildList(g);

    EXPECT_TRUE(g.ui.lbutton[1]->visible);
    EXPECT_FALSE(g.ui.lbutton[6]->visible) << "open for research, not buildable";
    EXPECT_FALSE(g.ui.lbutton[7]->visible) << "not announced";
    EXPECT_EQ(g.ui.lbutton[1]->pictureText(), "Raum(0):pressed") << "55 < 100: red";
    EXPECT_EQ(g.ui.lbutton[2]->pictureText(), "Raum(0):pressed") << "exactly the cost: lamp unchanged";
    EXPECT_EQ(g.ui.lbutton[3]->pictureText(), "Raum(0):disabled") << "new and affordable: yellow";
    EXPECT_EQ(g.ui.lbutton[4]->pictureText(), "Raum(0):pressed") << "new but too dear: red";
    s.resources = 56;
    refreshBuildList(g);
    EXPECT_EQ(g.ui.lbutton[2]->pictureText(), "Raum(0):normal");

    EXPECT_TRUE(g.ui.lbutton[12]->visible);
    // Once a Labor stands, entry 12 is hidden whatever it costs.
    s.labBuilt = true;
    refreshBuildList(g);
    EXPECT_FALSE(g.ui.lbutton[12]->visible) << "one Labor only";
}

TEST(Building, ListCaptionsAndButtonsPrintedWithRelief) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    for (int k : {6, 9, 11}) s.typeStatus[k] = "False";
    // A pixel on each entry gives every canvas a drawing, so the first paint must draw over it.
    for (int k = 1; k <= kLastType; ++k) g.ui.lbutton[k]->canvas->pset(0, 0, Rgb{1, 2, 3});  // drawn over
    r.painter.prints.clear();
    paintBuildList(g);

    auto p = r.painter.on(*g.ui.lbutton[1]->canvas);
    ASSERT_EQ(p.size(), 4u);
    // The caption is printed three times in the shade, one pixel right of, below, or right of and
    // below (5, 1), and last in the caption colour at (5, 1) itself, which gives the relief.
    const int at[4][2] = {{5, 2}, {6, 2}, {6, 1}, {5, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p[k].text, "Kraftwerk");
        EXPECT_EQ(p[k].x, at[k][0]);
        EXPECT_EQ(p[k].y, at[k][1]);
        EXPECT_EQ(p[k].colour, k < 3 ? s.captionShade : s.captionColour);
    }
    EXPECT_EQ(g.ui.lbutton[1]->tooltip, "100 Ressourcen nötig");
    // Types 6, 9 and 11 are the three with status False, and they are counted as open research
    // projects.
    EXPECT_EQ(s.openProjects, 3);
    auto lab = r.painter.on(*g.ui.lbutton[12]->canvas);
    ASSERT_EQ(lab.size(), 5u);
    // The Labor entry adds the open count as a fifth print at x 37.
    EXPECT_EQ(lab[4].text, "(3)");
    EXPECT_EQ(lab[4].x, 37);
    EXPECT_EQ(lab[4].y, 1);

    Control& research = g.ui.get("Research");
    EXPECT_EQ(research.caption, "Forschung (3)");
    EXPECT_EQ(research.tooltip, "Neues Projekt erforschen?");
    EXPECT_EQ(research.pictureText(), "Raum(0):pressed") << "lab not working: red";
    EXPECT_EQ(g.ui.get("PauseGame").caption, "PAUSE");
    EXPECT_EQ(g.ui.get("ScrapRoom").caption, "Zerstören");

    // Painted again with nothing changed, an entry is left as it is.
    r.painter.prints.clear();
    paintBuildList(g);
    EXPECT_TRUE(r.painter.on(*g.ui.lbutton[1]->canvas).empty());

    // Seven more open types bring the count to 10, and the longer caption shortens the word to
    // "Forsch.".
    for (int k = 13; k <= 19; ++k) s.typeStatus[k] = "False";
    s.labWorking = true;
    s.researchDays = 4;
    // A PauseGame tag of "False" shows the caption START instead of PAUSE.
    g.ui.get("PauseGame").tag = "False";
    paintBuildList(g);
    EXPECT_EQ(research.caption, "Forsch. (10)");
    EXPECT_EQ(research.pictureText(), "Raum(0):disabled") << "research counting down: yellow";
    EXPECT_EQ(g.ui.get("PauseGame").caption, "START");

    // A WORKING tag with no research days left offers stopping the research and shows the normal
    // picture.
    research.tag = "WORKING";
    s.researchDays = 0;
    paintBuildList(g);
    EXPECT_EQ(research.caption, "<< STOP >>");
    EXPECT_EQ(research.tooltip, "Aktuelle Forschung abbrechen?");
    EXPECT_EQ(research.pictureText(), "Raum(0):normal");
}

TEST(Building, RoomInfoListsProductionThenNeeds) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    // The Bergwerk of the catalogue, plus living space so the label switch shows: a negative value
    // keeps its sign, fractions print as they are.
    s.typeHousing[6] = 60;
    s.hoverRoomType = 6;
    s.hoverSlot = 0;  // slot 0 holds no Bergwerk: the build screen's view
    // Each line is two blanks, the value as numText writes it and the label, with the needs labels
    // padded. The build view names housing Wohneinheiten, while the hover view over a placed
    // Bergwerk names it Wohnungen.
    EXPECT_EQ(roomInfo(g, 6),
              "  60 Wohneinheiten\r\n  -55 Gesundheit\r\n  1.6 Rohstoffe\r\n  -10 Wartung\r\n"
              "    --- Zum Betrieb benötigt ---\r\n  100 Energie    \r\n  80 Wasser     \r\n  40 Nahrung    \r\n"
              "  20 Arbeiter   \r\n  50 Sauerstoff\r\n");

    // The hover panel over a Bergwerk: first page production only, second page needs only.
    s.slotType[0] = 6;
    // Phase 2 of the hover panel gives the production lines only, and phase 5 gives the needs
    // only, without the heading.
    s.infoBracketPhase = 2;
    EXPECT_EQ(roomInfo(g, 6), "  60 Wohnungen\r\n  -55 Gesundheit\r\n  1.6 Rohstoffe\r\n  -10 Wartung\r\n");
    s.infoBracketPhase = 5;
    EXPECT_EQ(roomInfo(g, 6),
              "  100 Energie    \r\n  80 Wasser     \r\n  40 Nahrung    \r\n  20 Arbeiter   \r\n"
              "  50 Sauerstoff\r\n");
}

TEST(Building, BuildOrderChargesOnceAndTooFewWorkersKeepsTheOrder) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    g.click("Kavrek", 4);
    g.click("LButton", 1);
    ASSERT_TRUE(g.ui.get("Screen").visible);
    // Clicking a slot and then an entry records the order and opens the screen; nothing is charged
    // yet.
    ASSERT_EQ(s.pendingBuildType, 1);
    ASSERT_EQ(s.pendingBuildSlot, 4);

    // More residents unavailable than live here: refused, the order stays open.
    s.sickResidents = 91;
    // 91 sick against 90 free residents is refused. The message appears, BOX_OK replaces
    // BOX_BUILD, and the new game's 2300 resources stay untouched.
    g.click("BOX_BUILD", -1);
    EXPECT_EQ(g.ui.get("ScreenLabel").caption, " Zu wenig Abeiter für Bauprojekt verfügbar! (Min. 0 Arbeiter)");
    EXPECT_FALSE(g.ui.get("BOX_BUILD").visible);
    EXPECT_TRUE(g.ui.get("BOX_OK").visible);
    EXPECT_EQ(s.slotState[4], SlotState::Empty);
    EXPECT_EQ(s.resources, 2300);
    g.click("BOX_BUILD", -1);  // hidden button: nothing
    EXPECT_EQ(s.resources, 2300);
    g.click("BOX_OK", -1);

    // Three sick residents leave enough workers, so the order goes through.
    s.sickResidents = 3;
    g.click("Kavrek", 4);
    g.click("LButton", 1);
    g.click("BOX_BUILD", -1);
    g.click("BOX_BUILD", -1);  // a double click
    EXPECT_EQ(s.slotState[4], SlotState::Construct);
    EXPECT_EQ(s.slotType[4], 1);
    EXPECT_EQ(s.slotDaysLeft[4], 15);
    // Kraftwerk's cost of 100 is taken once from 2300 although BOX_BUILD was clicked twice, and
    // the site gets the type's 15 build days.
    EXPECT_EQ(s.resources, 2200) << "charged once";
    EXPECT_FALSE(g.ui.get("Screen").visible);
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);
    EXPECT_EQ(s.soundCue, "BUILD");
    const std::string site = g.ui.kavrek[4]->pictureText();
    // The site picture may be in either of two states when checked, so both are accepted.
    EXPECT_TRUE(site == "PicStore_Build:pressed" || site == "PicStore_Build:disabled") << site;
}

TEST(Building, RefusedClicksOnlySound) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    // Level 7 under water: the click selects the slot, plays the water and lights nothing.
    s.level7Flooded = true;
    r.t.sound.started.clear();
    g.click("Kavrek", 56);
    EXPECT_EQ(s.selectedSlot, 56);
    EXPECT_EQ(s.slotState[56], SlotState::Empty);
    EXPECT_EQ(r.t.sound.started, (std::vector<std::string>{"50.wav"}));

    // An AI entry while the AI is shut down: the refusal sound, the game keeps running.
    s.aiState = "SHUTDOWN";
    s.typeStatus[15] = "True";
    // Marking type 15 True and refreshing makes its entry show, so the click reaches it.
    refreshBuildList(g);
    r.t.sound.started.clear();
    g.click("LButton", 15);
    EXPECT_EQ(r.t.sound.started, (std::vector<std::string>{"61.wav"}));
    EXPECT_FALSE(g.ui.get("Screen").visible);
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);

    // A disabled entry takes no click at all.
    s.aiState = "FRIEND";
    g.ui.lbutton[1]->enabled = false;
    g.click("LButton", 1);
    EXPECT_FALSE(g.ui.get("Screen").visible);
    // The hover type stays 15 from the previous click, so the disabled entry did not even take the
    // hover.
    EXPECT_EQ(s.hoverRoomType, 15);
}

}  // namespace
