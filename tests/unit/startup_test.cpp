/*
 * Exercises programStart and the start screen it builds: the news veil, captions, timers, the
 * empty room tiles drawn from the visual random stream, and whether Continue is offered for the
 * save file. Later tests click New game or Continue and check the board that appears. Others cover
 * the boot-sequence box, the quit button, and the Mover step that fades the news in and out and
 * cycles the credit blocks. Each case builds its own TestGame, because programStart reads the
 * files and random queues prepared before it runs. The board-code roll is queued after start-up so
 * that the click draws it.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/save_file.h"
#include "presentation/mover.h"
#include "support/test_game.h"

namespace {

// Name of the save file that start-up reads and that saveGame writes.
const char* const kFile = "KAVREK_31.DAT";

// True while the given timer of the window model is switched on.
bool timerOn(TestGame& t, TimerId id) { return t.g().ui.timer(id).enabled; }

}  // namespace

TEST(Startup, VeilShowsVersionAndNewsOrTheVersionAlone) {
    // Every veil starts with this header, and any news lines follow it.
    const std::string head = "       Version 1.1 (Free to play)\r\n\r\n";
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> news;
        std::string veil;
    } cases[] = {
        {"news", std::vector<std::string>{"Neu: Version 1.1", "", "Viel Glück!"},
         head + "   Neu: Version 1.1\r\n   \r\n   Viel Glück!\r\n"},
        {"no news file", std::nullopt, head},
        {"empty news file", std::vector<std::string>{}, head},
    };
    for (const Case& c : cases) {
        TestGame t;
        // No entry means no news file at all, while an empty vector is a file without lines; both
        // leave only the header.
        if (c.news) t.files.files["K31_News.txt"] = *c.news;
        programStart(t.g());
        Control& veil = t.g().ui.get("Schleier");
        // Each news line is indented by three blanks and ends in CR LF, blank lines included, so
        // the empty line becomes three blanks and CR LF.
        EXPECT_EQ(veil.caption, c.veil) << c.name;
        EXPECT_TRUE(veil.visible);
        EXPECT_EQ(veil.foreColor, (Rgb{0, 0, 0}));  // invisible until the news box is ticked
    }
}

TEST(Startup, StartScreenState) {
    TestGame t;
    programStart(t.g());
    GameState& s = t.s();
    WindowModel& ui = t.g().ui;
    EXPECT_EQ(ui.caption, "-< KAVREK 31 >-  " + s.versionText);
    EXPECT_EQ(ui.get("KavrekLabel").caption, "    Version 1.1");
    EXPECT_EQ(ui.get("NameCPU").caption, "CERBERUS 300");
    EXPECT_EQ(ui.get("CreditsLabel").caption, s.startTexts[0]);
    EXPECT_EQ(ui.get("LogoText").caption, "");
    EXPECT_TRUE(ui.get("Logo").visible);
    EXPECT_FALSE(ui.get("EndeUndAus").visible);
    EXPECT_FALSE(ui.get("Update_Infos").checked);
    EXPECT_TRUE(ui.get("KIBootSeq").checked);
    // Only the start-screen timers run.
    for (TimerId id : {TimerId::TimerCount, TimerId::KI, TimerId::AnimationFast, TimerId::AnimationRandom,
                       TimerId::Ticker, TimerId::ShowAnzeigen, TimerId::BIMover})
        EXPECT_FALSE(timerOn(t, id)) << ui.timer(id).name;
    EXPECT_TRUE(timerOn(t, TimerId::Mover));
    EXPECT_TRUE(timerOn(t, TimerId::KIAuge));
    EXPECT_EQ(s.moverCommand, "INTRO");
    // The opening message is ready and its screen put away.
    EXPECT_EQ(s.aiMessage, "## KI-NACHRICHT ##" + s.lineBreak + s.introPages[0]);  // the message keeps its header
    EXPECT_TRUE(ui.get("BOX_OK").visible);
    EXPECT_FALSE(ui.get("Screen").visible);
    // Slots: empty, hidden, no days, and one of the three looks each.
    int looks[3] = {0, 0, 0};
    // Every slot starts empty, with -1 days left and a hidden tile. Pictures other than the normal
    // and disabled looks are counted in looks[0], which may stay at zero.
    for (int i = 0; i <= kLastSlot; ++i) {
        EXPECT_EQ(s.slotState[i], SlotState::Empty);
        EXPECT_EQ(s.slotDaysLeft[i], -1);
        EXPECT_FALSE(ui.kavrek[i]->visible);
        const std::string p = ui.kavrek[i]->pictureText();
        if (p == "EMPTY_ROOMS:normal")
            ++looks[1];
        else if (p == "EMPTY_ROOMS:disabled")
            ++looks[2];
        else
            ++looks[0];
    }
    EXPECT_GT(looks[1], 0);
    EXPECT_GT(looks[2], 0);
    for (int ty = 1; ty <= kLastType; ++ty) EXPECT_FALSE(ui.lbutton[ty]->enabled) << ty;  // boot sequence
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(ui.at("Platine", k).tag, "OFF");
        EXPECT_FALSE(ui.at("Platine", k).visible);
    }
    // The CPU core waits off the left edge at -100 while its tag reads CLOSED.
    EXPECT_EQ(ui.get("CPU_Core").left, -100);
    EXPECT_EQ(ui.get("CPU_Core").tag, "CLOSED");
    EXPECT_EQ(s.tipTexts[21],
              "Jede Kapelle nimmt bis zu 110 unbeschäftigte Bewohner auf und gibt sie bei Bedarf "
              "automatisch wieder frei.");
    // Tip 22 is a placeholder, and only tips 0..21 carry text.
    EXPECT_EQ(s.tipTexts[22], "DUMMY");
    for (int k = 0; k < 22; ++k) EXPECT_FALSE(s.tipTexts[k].empty()) << k;
    EXPECT_NE(s.introPages[1].find("## Die Kavrek-KI CERBERUS 300 ist"), std::string::npos);
    EXPECT_NE(s.introPages[1].find("anderen 90 Überlebenden"), std::string::npos);
    // Page 5 of the introduction is empty after start-up.
    EXPECT_EQ(s.introPages[5], "");
}

// A slot whose draw copies slot 0's look while slot 0 drew that look itself used to copy nothing,
// and a tile without a picture is painted black for the whole game (seeds 1, 7 and 11 did so).
TEST(Startup, EveryEmptySlotShowsOneOfTheEmptyRoomLooksOnEverySeed) {
    std::map<std::string, int> looks;
    int slot0DrewTheCopy = 0;
    // A hundred seeds, each in a fresh game; both the game stream and the visual stream are seeded
    // before programStart draws the tiles.
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        TestGame t;
        t.random.seed(seed);
        t.visual.seed(seed ^ 0x9E3779B97F4A7C15ull);  // as the console's `seed`
        programStart(t.g());
        const WindowModel& ui = t.g().ui;
        slot0DrewTheCopy += ui.kavrek[0]->pictureText() == "EMPTY_ROOMS:pressed";
        for (int i = 0; i <= kLastSlot; ++i) {
            const std::string p = ui.kavrek[i]->pictureText();
            // rfind at position 0 checks that the picture text starts with the prefix, so a tile
            // with an empty picture text fails here.
            EXPECT_EQ(p.rfind("EMPTY_ROOMS:", 0), 0u) << "seed " << seed << ", slot " << i << ": '" << p << "'";
            ++looks[p];
        }
    }
    // The three looks, the third one where slot 0 drew the copy itself (about one seed in three).
    EXPECT_EQ(looks.size(), 3u);
    // Slot 0 shows the pressed look on more than 20 and fewer than 50 of the 100 seeds.
    EXPECT_GT(slot0DrewTheCopy, 20);
    EXPECT_LT(slot0DrewTheCopy, 50);
}

TEST(Startup, ContinueIsOfferedOnlyForAFileHoldingAGame) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> file;
        bool offered;
        int newGameLeft;
    } cases[] = {
        {"missing", std::nullopt, false, 260},
        {"empty", std::vector<std::string>{}, false, 260},
        {"marker", std::vector<std::string>{"-KAVREK_31-"}, false, 260},
        {"marker with a blank", std::vector<std::string>{"-KAVREK_31- "}, true, 208},
        {"a saved game", std::vector<std::string>{"- KAVREK_31-Save-File -"}, true, 208},
        {"anything", std::vector<std::string>{"Hallo"}, true, 208},
    };
    // Only a missing file, an empty one or the bare marker line count as no game. The comparison
    // is exact, so the marker with a trailing blank, a real save header or any other text offers
    // Continue. When Continue is offered, the New game button moves from 260 to 208.
    for (const Case& c : cases) {
        TestGame t;
        if (c.file) t.files.files[kFile] = *c.file;
        programStart(t.g());
        EXPECT_EQ(t.g().ui.get("StartTheGame").visible, c.offered) << c.name;
        EXPECT_EQ(t.g().ui.get("Weiterspielen").left, c.newGameLeft) << c.name;
    }
}

TEST(Startup, HandbookPageNumbersFollowTheTip) {
    struct Case {
        double roll;
        int tip;
        const char* line;
    } cases[] = {{0.0, 0, "Seite 1/Absatz 1"}, {0.5, 11, "Seite 12/Absatz 23"}, {0.9999, 21, "Seite 22/Absatz 43"}};
    for (const Case& c : cases) {
        TestGame t;
        t.random.queue(c.roll);  // the tip is the start-up's first game roll
        programStart(t.g());
        const GameState& s = t.s();
        const std::string& page = s.introPages[0];
        // In these cases roll 0.5 picks tip 11 and roll 0.9999 picks tip 21. The page number is
        // tip + 1 and the paragraph is 2 * tip + 1, so tip 11 reads Seite 12/Absatz 23. rfind at 0
        // checks that the page begins with the whole expected text.
        EXPECT_EQ(page.rfind("-- KAVREK 31 --\r\n\r\nAuszug aus dem technischen   Handbuch, " + std::string(c.line) +
                                 "\r\n\r\n" + s.tipTexts[c.tip] + "\r\n\r\n\r\n" + s.versionText + "\r\n",
                             0),
                  0u)
            << c.roll;
    }
}

TEST(Startup, NewGameDrawsTheBoardCodeAndShowsTheFacility) {
    struct Case {
        double roll;
        int code;
    } cases[] = {{0.0, 50}, {0.5, 125}, {0.9999, 199}};
    for (const Case& c : cases) {
        TestGame t;
        // A two-line save makes Continue appear; the test later checks that starting a new game
        // leaves these lines unchanged.
        t.files.files[kFile] = {"- KAVREK_31-Save-File -", "x"};
        programStart(t.g());
        // Queued after start-up, so this is the roll drawn when New game is clicked.
        t.random.queue(c.roll);
        ASSERT_TRUE(t.g().click("Weiterspielen", -1));
        GameState& s = t.s();
        WindowModel& ui = t.g().ui;
        // All three cases fit 50 plus the roll times 150, cut to a whole number: 0 gives 50, 0.5
        // gives 125, and 0.9999 gives 50 + 149 = 199.
        EXPECT_EQ(s.rs232Code, c.code);
        EXPECT_EQ(s.startMode, "NEWGAME");
        EXPECT_FALSE(ui.get("Logo").visible);
        EXPECT_FALSE(ui.get("Schleier").visible);
        EXPECT_FALSE(ui.get("CreditsLabel").visible);
        EXPECT_TRUE(ui.get("Screen").visible);
        EXPECT_EQ(ui.get("ScreenLabel").caption, s.introPages[0]);
        EXPECT_EQ(ui.get("ScreenLabel").foreColor, (Rgb{64, 64, 64}));
        for (const char* n : {"RS232", "PlatineText", "Build_Maker", "NeonLogo", "OperationCenter", "KI_Controll"})
            EXPECT_TRUE(ui.get(n).visible) << n;
        EXPECT_TRUE(ui.kavrek[57]->visible);
        EXPECT_FALSE(timerOn(t, TimerId::TimerCount));  // the handbook page is still open
        EXPECT_EQ(s.dayCount, 0);
        // A new game starts on day 0 with 2300 resources.
        EXPECT_EQ(s.resources, 2300);
        // A new game leaves the saved one alone.
        EXPECT_EQ(t.files.files[kFile], (std::vector<std::string>{"- KAVREK_31-Save-File -", "x"}));
    }
}

TEST(Startup, ContinueShowsTheLoadedGamePaused) {
    // Game a builds and saves a game whose figures the second game must see after Continue.
    TestGame a;
    programStart(a.g());
    startNewGame(a.g());
    a.s().dayCount = 400;
    a.s().resources = 1000;
    a.s().slotType[4] = 1;
    a.s().slotState[4] = SlotState::Aktiv;
    a.s().typeStatus[2] = "True";
    a.s().typeStatus[3] = "False";
    saveGame(a.g());
    TestGame t;
    // The second game starts with a copy of the first one's save file.
    t.files.files[kFile] = a.files.files[kFile];
    programStart(t.g());
    ASSERT_TRUE(t.g().ui.get("StartTheGame").visible);
    ASSERT_TRUE(t.g().click("StartTheGame", -1));
    GameState& s = t.s();
    WindowModel& ui = t.g().ui;
    EXPECT_EQ(s.startMode, "LOADGAME");
    EXPECT_EQ(s.dayCount, 400);
    EXPECT_EQ(s.slotType[4], 1);
    EXPECT_FALSE(timerOn(t, TimerId::TimerCount));
    EXPECT_TRUE(timerOn(t, TimerId::KIAuge));
    EXPECT_TRUE(ui.get("Screen").visible);
    EXPECT_TRUE(ui.get("RS232").visible);
    EXPECT_TRUE(ui.get("KI_Controll").enabled);
    EXPECT_NE(s.peopleSignature, "-1");  // set to -1, then the people panel was drawn from the loaded figures
    // After loading, the gauge needle stands at 20.
    EXPECT_EQ(s.gaugeNeedle, 20);
    // typeStatus "True" shows the type's build button and "False" hides it.
    EXPECT_TRUE(ui.lbutton[2]->visible);
    EXPECT_FALSE(ui.lbutton[3]->visible);
    // Lamps: red when the room costs more than the store holds, green when less.
    for (int ty = 1; ty <= kLastType; ++ty) {
        // Types without a name are skipped. So is a build cost of exactly 1000, the loaded store,
        // which is neither more nor less.
        if (s.typeName[ty].empty() || s.typeBuildCost[ty] == 1000) continue;
        EXPECT_EQ(ui.lbutton[ty]->pictureText(), s.typeBuildCost[ty] > 1000 ? "Raum(0):pressed" : "Raum(0):normal")
            << ty;
    }
    EXPECT_EQ(t.files.files[kFile], a.files.files[kFile]);  // continuing leaves the file as it was
}

TEST(Startup, BootSequenceBoxSwitchesTheCredits) {
    TestGame t;
    programStart(t.g());
    GameState& s = t.s();
    Control& credits = t.g().ui.get("CreditsLabel");
    // Unticking the box shows credit block 3 and sets creditsColour to 1, which is also the
    // label's grey level.
    t.g().click("KIBootSeq", -1);
    EXPECT_FALSE(t.g().ui.get("KIBootSeq").checked);
    EXPECT_EQ(credits.caption, s.startTexts[3]);
    EXPECT_EQ(s.creditsColour, 1);
    EXPECT_EQ(credits.foreColor, (Rgb{1, 1, 1}));
    // Ticking the box again brings back block 0.
    t.g().click("KIBootSeq", -1);
    EXPECT_EQ(credits.caption, s.startTexts[0]);
}

TEST(Startup, EndeUndAusAsksTheProgramToEnd) {
    TestGame t;
    programStart(t.g());
    EXPECT_FALSE(t.g().quitRequested);
    // The click only sets quitRequested, so the test checks the flag rather than an ended program.
    t.g().click("EndeUndAus", -1);
    EXPECT_TRUE(t.g().quitRequested);
}

TEST(Mover, NewsFadesInWithItsBoxAndOutWithoutIt) {
    TestGame t;
    programStart(t.g());
    Control& veil = t.g().ui.get("Schleier");
    // With the box ticked, each Mover step brightens the veil, and the timer is set to an interval
    // of 21.
    t.g().ui.get("Update_Infos").checked = true;
    moverStep(t.g());
    EXPECT_EQ(veil.foreColor, (Rgb{0, 0, 0}));  // shows the colour before this step's rise
    EXPECT_EQ(t.g().ui.timer(TimerId::Mover).interval, 21);
    // One grey level per step, shown a step late: after 101 steps the colour reads 100, and the
    // rise stops at 250.
    for (int k = 0; k < 100; ++k) moverStep(t.g());
    EXPECT_EQ(veil.foreColor, (Rgb{100, 100, 100}));
    for (int k = 0; k < 300; ++k) moverStep(t.g());
    EXPECT_EQ(veil.foreColor, (Rgb{250, 250, 250}));
    t.g().ui.get("Update_Infos").checked = false;
    // Unticked, the veil darkens by 2 per step, still shown a step late: nine visible decreases
    // take 250 to 232.
    for (int k = 0; k < 10; ++k) moverStep(t.g());
    EXPECT_EQ(veil.foreColor, (Rgb{232, 232, 232}));
    for (int k = 0; k < 300; ++k) moverStep(t.g());
    // After 300 more steps it rests at 2.
    EXPECT_EQ(veil.foreColor, (Rgb{2, 2, 2}));
}

TEST(Mover, CreditsCycleThroughTheirBlocks) {
    // Up by 5 to 280 in 56 steps, then down by 7 (boot box ticked: 40 steps) or by 2 (140 steps) to 0,
    // where the next block shows. Ticked, the cycle has blocks 0..2; unticked the index runs to 3.2.
    struct Case {
        bool boot;
        int period;
        std::vector<int> blocks;
    } cases[] = {{true, 96, {1, 2, 0, 1}}, {false, 196, {1, 2, 2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boot ? "boot ticked" : "boot unticked");
        TestGame t;
        programStart(t.g());
        GameState& s = t.s();
        t.g().ui.get("KIBootSeq").checked = c.boot;
        Control& credits = t.g().ui.get("CreditsLabel");
        // At 5 per step, 20 steps give a grey level of 100.
        for (int k = 0; k < 20; ++k) moverStep(t.g());
        EXPECT_EQ(credits.foreColor, (Rgb{100, 100, 100}));
        for (int k = 20; k < 56; ++k) moverStep(t.g());
        EXPECT_EQ(s.creditsColour, 280);
        EXPECT_EQ(credits.foreColor, (Rgb{145, 145, 145}));  // not brightened above 150
        // steps continues from the 56 already run, so the first block change comes after period
        // minus 56 more steps, and later ones after a full period.
        int steps = 56, shown = 0;
        for (int block : c.blocks) {
            // One step short of a period the old block is still shown. The next step brings the
            // new block, with creditsColour back at 0.
            for (; steps < c.period - 1; ++steps) moverStep(t.g());
            EXPECT_EQ(credits.caption, s.startTexts[shown]);
            moverStep(t.g());
            EXPECT_EQ(credits.caption, s.startTexts[block]);
            EXPECT_EQ(s.creditsColour, 0);
            shown = block;
            steps = 0;
        }
    }
}

TEST(Mover, OtherCommandsLeaveTheStartScreenAlone) {
    TestGame t;
    programStart(t.g());
    // With any other mover command, the veil stays black and the credits colour stays 0, even with
    // the news box ticked.
    t.s().moverCommand = "NOTHING";
    t.g().ui.get("Update_Infos").checked = true;
    for (int k = 0; k < 50; ++k) moverStep(t.g());
    EXPECT_EQ(t.g().ui.get("Schleier").foreColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(t.s().creditsColour, 0);
}
