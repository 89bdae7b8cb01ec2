/*
 * Exercises the message screen: the painted captions of its option boxes, the mail display with
 * sender portrait and event postponement, the typewriter that spells out AI messages, and closing
 * the screen. Caption painting is checked through the recording painter, which lists each print
 * with its canvas, text, position and colour. Mail and AI messages share the ScreenLabel caption
 * and the Typewriter timer, so the tests show which one wins when they overlap.
 */
#include "presentation/message_screen.h"

#include <gtest/gtest.h>

#include "support/running_game.h"

namespace {

using Running = RunningGame;

TEST(MessageScreen, CaptionBoxesPrintedWithRelief) {
    Running r;
    Game& g = r.g();
    g.s.emergencyButtonCaption = "Versiegeln";
    g.s.captionShade = {1, 2, 3};  // every box changes its looks and is painted again
    r.painter.prints.clear();
    paintButtonCaptions(g);
    struct Case {
        const char* box;
        const char* caption;
        // Each box is printed four times; the first three offsets use captionShade for the relief,
        // and the last uses captionColour for the caption on top.
        int at[4][2];
    } cases[] = {
        {"BOX_OK", "Ok", {{11, 2}, {11, 3}, {10, 2}, {10, 2}}},
        {"BOX_STOP", "Beenden", {{11, 2}, {11, 3}, {10, 2}, {10, 2}}},
        {"BOX_DESTROY", "Zerstören", {{11, 2}, {11, 3}, {10, 3}, {10, 2}}},
        {"BOX_CANCEL", "Abbrechen", {{6, 3}, {7, 2}, {7, 3}, {6, 2}}},
        {"BOX_BUILD", "Bauen", {{6, 3}, {5, 3}, {6, 2}, {5, 2}}},
        {"BOX_REPAIR", "Reparatur", {{6, 3}, {5, 3}, {6, 2}, {5, 2}}},
        {"BOX_RESEARCH", "Erforschen", {{6, 3}, {6, 2}, {5, 3}, {5, 2}}},
        {"BOX_NOTFALL", "Versiegeln", {{6, 3}, {6, 2}, {5, 3}, {5, 2}}},
    };
    for (const Case& c : cases) {
        // Only prints on this box's canvas are counted, so a box printed more or fewer than four
        // times fails here.
        auto p = r.painter.on(*g.ui.get(c.box).canvas);
        ASSERT_EQ(p.size(), 4u) << c.box;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p[k].text, c.caption) << c.box;
            EXPECT_EQ(p[k].x, c.at[k][0]) << c.box << " print " << k;
            EXPECT_EQ(p[k].y, c.at[k][1]) << c.box << " print " << k;
            EXPECT_EQ(p[k].colour, k < 3 ? g.s.captionShade : g.s.captionColour) << c.box << " print " << k;
        }
    }
}

TEST(MessageScreen, CaptionBoxesAsTheyWereAreNotPaintedAgain) {
    Running r;
    Game& g = r.g();
    // The first call paints every box; the second finds nothing changed and prints nothing.
    paintButtonCaptions(g);
    r.painter.prints.clear();
    paintButtonCaptions(g);
    EXPECT_TRUE(r.painter.prints.empty());

    // A new protocol caption repaints its box only; a box drawn over is painted again.
    g.s.emergencyButtonCaption = "Feiern";
    // A pixel set on the OK canvas counts as drawn over, so that box is printed again although its
    // caption is unchanged.
    g.ui.get("BOX_OK").canvas->pset(1, 1, {255, 0, 0});
    paintButtonCaptions(g);
    EXPECT_EQ(r.painter.on(*g.ui.get("BOX_NOTFALL").canvas).size(), 4u);
    EXPECT_EQ(r.painter.on(*g.ui.get("BOX_OK").canvas).size(), 4u);
    // Eight prints: four for the box with the new caption and four for the box drawn over, none
    // for the rest.
    EXPECT_EQ(r.painter.prints.size(), 8u);
    EXPECT_EQ(g.ui.get("BOX_NOTFALL").canvas->printed().back(), "Feiern");
}

TEST(MessageScreen, MailShowsSenderPortraitAndPostponesEvents) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    struct Case {
        int sender;
        const char* picture;
    } cases[] = {{1, "Passbild2:disabled"},
                 {2, "Passbild2:normal"},
                 {3, "PassbildStore:normal"},
                 {4, "PassbildStore:pressed"},
                 {7, "PassbildStore:pressed"}};  // unknown sender: the last portrait stays
    for (const Case& c : cases) {
        s.mailSender = c.sender;
        showMail(g);
        EXPECT_EQ(g.ui.get("Passbild").pictureText(), c.picture) << c.sender;
        g.click("BOX_OK", -1);
    }
    s.randomEventDays = 10;
    s.mailDays = 0;
    s.failureDays = 3;
    s.crimeDays = 7;
    s.statusCountdown = 100;
    s.dayCount = 400;
    showMail(g);
    // A mail on day 400 postpones events by 5 days: mailDays goes from 0 to -5 and failureDays
    // from 3 to -2, below zero, statusCountdown drops from 100 to 95, and dayCount stays.
    EXPECT_EQ(s.postponeDays, 5);
    EXPECT_EQ(s.randomEventDays, 5);
    EXPECT_EQ(s.mailDays, -5);
    EXPECT_EQ(s.failureDays, -2);
    EXPECT_EQ(s.crimeDays, 2);
    EXPECT_EQ(s.statusCountdown, 95);
    EXPECT_EQ(s.dayCount, 400);
}

TEST(MessageScreen, MailClosesAnOpenInfoPanelOnce) {
    Running r;
    Game& g = r.g();
    Control& info = g.ui.get("KavrekInfo");
    info.tag = "OPEN";
    g.ui.setTimer(TimerId::BIMover, false);
    r.t.sound.started.clear();
    g.s.mailSender = 3;
    showMail(g);
    // The open panel is set moving closed, toward left -130 in steps of -5, with the BIMover timer
    // running.
    EXPECT_EQ(info.tag, "MOVECLOSE");
    EXPECT_EQ(g.s.infoPanelEndLeft, -130);
    EXPECT_EQ(g.s.infoPanelStep, -5);
    EXPECT_TRUE(g.ui.timer(TimerId::BIMover).enabled);
    // "79" for the mail, "74r" for the panel; the pause that follows finds it closing already.
    EXPECT_EQ(r.t.sound.started, (std::vector<std::string>{"79.wav", "74r.wav"}));
}

TEST(MessageScreen, TypingKeepsLettersWholeAndStopsWhenReplaced) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    // showAiMessage puts the heading line and CRLF in front of aiMessage itself and starts from an
    // empty label.
    s.aiMessage = "Grüße";
    showAiMessage(g);
    Control& label = g.ui.get("ScreenLabel");
    const std::string full = "## KI-NACHRICHT ##\r\nGrüße";
    EXPECT_EQ(s.aiMessage, full);
    EXPECT_EQ(label.caption, "");
    EXPECT_EQ(label.alignment, Align::Center);
    EXPECT_TRUE(aiMessageTyping(g));
    for (int k = 0; k < 22; ++k) g.fireTimer(TimerId::Typewriter);
    EXPECT_EQ(label.caption, "## KI-NACHRICHT ##\r\nGr") << "18 letters, CR, LF, G, r";
    g.fireTimer(TimerId::Typewriter);
    EXPECT_EQ(label.caption, "## KI-NACHRICHT ##\r\nGrü") << "the two bytes of ü come together";
    g.fireTimer(TimerId::Typewriter);
    // ß is two bytes and e is one, and two more ticks finish the text, so each tick takes a whole
    // letter; then the timer stops.
    g.fireTimer(TimerId::Typewriter);
    EXPECT_EQ(label.caption, full);
    EXPECT_FALSE(aiMessageTyping(g));
    EXPECT_FALSE(g.ui.timer(TimerId::Typewriter).enabled);

    // A mail arriving while the AI types replaces the text; no letter lands in the mail.
    s.aiMessage = "Hallo";
    showAiMessage(g);
    g.fireTimer(TimerId::Typewriter);
    s.mailSender = 1;
    // One letter is typed before the mail arrives; the next tick leaves the mail text alone
    // because the timer is already off.
    showMail(g);
    std::string mail = label.caption;
    g.fireTimer(TimerId::Typewriter);
    EXPECT_EQ(label.caption, mail);
    EXPECT_FALSE(g.ui.timer(TimerId::Typewriter).enabled);

    // Closing the screen while the AI types puts the whole text there at once.
    s.aiMessage = "Hallo";
    showAiMessage(g);
    g.fireTimer(TimerId::Typewriter);
    g.click("BOX_OK", -1);
    EXPECT_EQ(label.caption, "## KI-NACHRICHT ##\r\nHallo");
    EXPECT_FALSE(g.ui.timer(TimerId::Typewriter).enabled);
}

TEST(MessageScreen, ClosingAfterGameOverRestartsNoTimer) {
    Running r;
    Game& g = r.g();
    g.s.mailSender = 2;
    showMail(g);
    g.s.gameOver = true;
    g.click("CloseScreen", -1);
    // Closing once the game is over leaves all six of these timers stopped, and the ScrapRoom
    // button enabled.
    for (TimerId t : {TimerId::TimerCount, TimerId::KI, TimerId::AnimationFast, TimerId::AnimationRandom,
                      TimerId::Ticker, TimerId::ShowAnzeigen})
        EXPECT_FALSE(g.ui.timer(t).enabled) << g.ui.timer(t).name;
    EXPECT_FALSE(g.ui.get("Screen").visible);
    EXPECT_TRUE(g.ui.get("ScrapRoom").enabled);
}

}  // namespace
