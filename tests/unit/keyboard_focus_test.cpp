#include "game/keyboard_focus.h"

#include <gtest/gtest.h>

#include "game/player_actions.h"
#include "game/startup.h"
#include "record/field_registry.h"
#include "support/running_game.h"

namespace {

std::string nameOf(const Control* c) {
    if (!c) return "";
    return c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name;
}

// A player at the keyboard: the focus first, then the keys' usual actions, as the console's `key`.
struct KeyPlayer {
    Game& g;
    KeyboardFocus f;
    void key(const std::string& k) {
        if (focusKey(g, f, k) != FocusOutcome::NotMine) return;
        if (const std::optional<PlayerAction> a = actionForKey(g, k)) runAction(g, *a);
    }
    // Presses `k` until `want` has the focus; false if it never comes.
    bool moveTo(const std::string& k, const std::string& want) {
        for (int i = 0; i < 60 && nameOf(focusedControl(g, f)) != want; ++i) key(k);
        return nameOf(focusedControl(g, f)) == want;
    }
};

// As the console's `dump rules`: every field that decides the game's course.
std::vector<std::string> ruleFields(const GameState& s) {
    std::vector<std::string> v;
    for (const FieldInfo& f : fieldRegistry())
        if (f.group != FieldGroup::View)
            for (int i = f.lo; i <= f.hi; ++i) v.push_back(std::string(f.name) + "=" + fieldText(s, {&f, i}));
    return v;
}

// A new game without the introduction, its first message closed and its first days run, with a
// project to research.
void newGameWithoutIntroduction(Game& g) {
    programStart(g);
    g.click("KIBootSeq", -1);
    g.click("Weiterspielen", -1);
    g.click("BOX_OK", -1);
    g.advanceTime(3000);
    g.s.typeStatus[6] = "False";
}

}  // namespace

// The cursor walks along a level and stops at its ends; up and down it lands on the nearest tile
// of the next level, the short bottom level included, and stops at the top and the bottom.
TEST(KeyboardFocus, ArrowsWalkTheSlotsAsTheLevelsLie) {
    RunningGame r;
    struct Case {
        int from;
        const char* key;
        int to;
    };
    const Case cases[] = {
        {0, "Right", 1},  {1, "Left", 0},  {0, "Left", 0},   {8, "Right", 8},   {9, "Left", 9},
        {0, "Up", 0},     {3, "Down", 12}, {12, "Up", 3},    {45, "Down", 54},  {53, "Down", 57},
        {49, "Down", 56}, {54, "Up", 47},  {57, "Down", 57}, {57, "Right", 57}, {54, "Left", 54},
    };
    for (const Case& c : cases) {
        KeyboardFocus f;
        f.engaged = true;
        f.slot = c.from;
        EXPECT_EQ(focusKey(r.g(), f, c.key), FocusOutcome::Moved);
        EXPECT_EQ(f.slot, c.to) << c.from << " " << c.key;
    }
}

// Until an arrow or Tab moved the focus, Enter is the message's default button as it always was
// and presses nothing outside a message; the first Right shows the cursor on the second room.
TEST(KeyboardFocus, UnseenUntilMovedThenStartsAtTheFirstRoom) {
    RunningGame r;
    KeyPlayer p{r.g(), {}};
    EXPECT_EQ(focusedControl(r.g(), p.f), nullptr);
    EXPECT_EQ(focusKey(r.g(), p.f, "Return"), FocusOutcome::NotMine);
    p.key("Right");
    EXPECT_EQ(nameOf(focusedControl(r.g(), p.f)), "Kavrek(1)");
}

// Playing by keys and playing by mouse on the same controls make the same game and the same
// sounds: the keys only reach the click handlers.
TEST(KeyboardFocus, KeysPlayTheSameGameAsClicks) {
    TestGame byKeys, byMouse;
    newGameWithoutIntroduction(byKeys.g());
    newGameWithoutIntroduction(byMouse.g());
    KeyPlayer p{byKeys.g(), {}};
    Game& m = byMouse.g();
    auto same = [&](const char* step) {
        EXPECT_EQ(ruleFields(byKeys.s()), ruleFields(byMouse.s())) << step;
        EXPECT_EQ(byKeys.sound.started, byMouse.sound.started) << step;
    };

    // A power plant on room 2.
    p.key("Right");
    p.key("Return");
    p.key("Tab");
    ASSERT_TRUE(p.moveTo("Down", "LButton(1)"));
    p.key("Return");
    p.key("Return");
    m.click("Kavrek", 1);
    m.click("LButton", 1);
    m.click("BOX_BUILD", -1);
    EXPECT_EQ(byKeys.s().slotState[1], SlotState::Construct);
    same("power plant");

    // A laboratory on room 3, chosen further down the list.
    p.key("Backtab");
    p.key("Right");
    p.key("Return");
    p.key("Tab");
    ASSERT_TRUE(p.moveTo("Down", "LButton(12)"));
    p.key("Return");
    p.key("Return");
    m.click("Kavrek", 2);
    m.click("LButton", 12);
    m.click("BOX_BUILD", -1);
    EXPECT_EQ(byKeys.s().slotState[2], SlotState::Construct);
    same("laboratory");

    // Research: the button beside the list, the next project, and "Erforschen".
    p.key("Tab");
    ASSERT_TRUE(p.moveTo("Down", "Research"));
    p.key("Return");
    p.key("Return");
    ASSERT_TRUE(p.moveTo("Left", "BOX_RESEARCH"));
    p.key("Return");
    m.click("Research", -1);
    m.click("ProjektPlus", -1);
    m.click("BOX_RESEARCH", -1);
    EXPECT_EQ(byKeys.s().researchType, 6);
    same("research");

    // A repair of a destroyed room.
    for (Game* g : {&byKeys.g(), &m}) {
        g->s.slotType[5] = 1;
        g->s.slotState[5] = SlotState::Destroyed;
    }
    p.key("Tab");
    ASSERT_TRUE(p.moveTo("Right", "Kavrek(5)"));
    p.key("Return");
    p.key("Return");
    m.click("Kavrek", 5);
    m.click("BOX_REPAIR", -1);
    EXPECT_EQ(byKeys.s().slotState[5], SlotState::Reconstruct);
    same("repair");

    // A party from the emergency console, once it has slid in.
    p.key("Tab");
    p.key("Tab");
    ASSERT_TRUE(p.moveTo("Down", "KI_Controll"));
    p.key("Return");
    m.click("KI_Controll", -1);
    byKeys.g().advanceTime(300);
    m.advanceTime(300);
    ASSERT_TRUE(p.moveTo("Down", "KIButton(3)"));
    p.key("Return");
    p.key("Return");
    m.click("KIButton", 3);
    const double before = m.s.resources;
    m.click("BOX_NOTFALL", -1);
    EXPECT_EQ(byKeys.s().resources, before - byKeys.s().partyCost);
    same("party");

    // A mail, answered.
    byKeys.g().call("showMail", {});
    m.call("showMail", {});
    p.key("Return");
    m.click("BOX_OK", -1);
    EXPECT_FALSE(byKeys.g().ui.get("Screen").visible);
    same("mail");
    byKeys.g().advanceTime(60000);
    m.advanceTime(60000);
    same("a minute later");
}

// On the offer to tear a room down Enter lands on "Abbrechen", never on the demolition.
TEST(KeyboardFocus, EnterNeverTearsDownUnasked) {
    TestGame t;
    Game& g = t.g();
    newGameWithoutIntroduction(g);
    g.s.slotType[4] = 1;
    g.s.slotState[4] = SlotState::Aktiv;
    KeyPlayer p{g, {}};
    ASSERT_TRUE(p.moveTo("Right", "Kavrek(4)"));
    p.key("Return");  // selected, and switched off
    g.click("ScrapRoom", -1);
    ASSERT_TRUE(g.ui.get("BOX_DESTROY").visible);
    EXPECT_EQ(nameOf(focusedControl(g, p.f)), "BOX_CANCEL");
    p.key("Return");
    EXPECT_FALSE(g.ui.get("Screen").visible);
    EXPECT_EQ(g.s.slotType[4], 1);
}
