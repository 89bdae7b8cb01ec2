/*
 * Drives the administration console and its nine buttons through a running game and checks the
 * results. adminConsoleClick opens or closes the console: it sets the slide target for the mover,
 * plays a cue, and pauses the game while the console is open. adminButtonClick either asks a
 * question, setting pendingProtocol, the confirm caption, the buttons and the screen text, or acts
 * at once. A click on BOX_NOTFALL carries out the pending protocol, and BOX_OK dismisses the
 * screen. Every case builds a fresh Running game, so no state carries over from one case to the
 * next.
 */
#include "game/admin_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "presentation/message_screen.h"
#include "support/running_game.h"

namespace {

// The storage capacity of 5000 leaves room for the 500 emergency resources unless a case sets a
// smaller capacity. contains is a substring test, so cases can quote just a telling piece of a
// long message.
struct Running : RunningGame {
    Running() { s().storageCapacity = 5000; }
    Control& ctl(const char* name) { return t.g().ui.get(name); }
    std::string label() { return ctl("ScreenLabel").caption; }
    bool contains(const std::string& text) { return label().find(text) != std::string::npos; }
};

// The console counts as open by the CPU_Core tag. Opening slides toward left 8 in steps of 5, and
// closing slides toward -120 in steps of -5.
TEST(AdminConsole, OpensPausedAndClosesRunning) {
    Running r;
    Game& g = r.g();
    Control& core = r.ctl("CPU_Core");
    // The doors are sealed only after the game is built, so the console itself still starts
    // closed.
    g.s.sealed = true;
    ASSERT_EQ(core.tag, "CLOSED");
    // Clearing the list first means only the console's own cue is counted: 74.wav on opening and
    // 74r.wav on closing.
    r.t.sound.started.clear();

    adminConsoleClick(g);
    EXPECT_EQ(g.s.moverCommand, "MOVE");
    EXPECT_EQ(g.s.adminPanelEndLeft, 8);
    EXPECT_EQ(g.s.adminPanelStep, 5);
    EXPECT_TRUE(g.ui.timer(TimerId::Mover).enabled);
    EXPECT_EQ(g.ui.timer(TimerId::Mover).interval, 10);
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled) << "an open console pauses the game";
    EXPECT_FALSE(r.ctl("Research").enabled);
    EXPECT_EQ(g.ui.at("KIButton", 0).pictureText(), "Raum(0):pressed") << "sealed doors: red frame";
    EXPECT_EQ(g.ui.at("KIButton", 5).pictureText(), "Raum(0):normal");
    EXPECT_EQ(r.t.sound.started, std::vector<std::string>{"74.wav"});

    // The slide itself belongs to the mover; here the console has arrived.
    core.tag = "OPEN";
    core.left = 13;
    // Made visible here so the test can show that closing the console hides it again.
    r.ctl("DesasterArea").visible = true;
    r.t.sound.started.clear();
    adminConsoleClick(g);
    EXPECT_EQ(g.s.adminPanelEndLeft, -120);
    EXPECT_EQ(g.s.adminPanelStep, -5);
    EXPECT_TRUE(g.ui.timer(TimerId::Mover).enabled);
    EXPECT_TRUE(r.ctl("Research").enabled);
    EXPECT_FALSE(r.ctl("DesasterArea").visible);
    EXPECT_FALSE(r.ctl("Screen").visible);
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled) << "closing resumes the game";
    EXPECT_EQ(r.t.sound.started, std::vector<std::string>{"74r.wav"});
}

// With storyPhase at 6 the click has no effect. The mover command stays empty, the mover timer
// stays off and the game keeps running.
TEST(AdminConsole, StaysShutLateInTheStory) {
    Running r;
    Game& g = r.g();
    g.s.storyPhase = 6;
    // The mover is cleared first, so any change the click made would show.
    g.s.moverCommand = "";
    g.ui.setTimer(TimerId::Mover, false);
    adminConsoleClick(g);
    EXPECT_EQ(g.s.moverCommand, "");
    EXPECT_FALSE(g.ui.timer(TimerId::Mover).enabled);
    EXPECT_TRUE(g.ui.timer(TimerId::TimerCount).enabled);
}

// Each button gets its label printed three times. The two prints in captionShade go at (5,1) and
// (4,2), and then the print in captionColour goes at (4,1) on top of them. That order gives the
// relief.
TEST(AdminConsole, CaptionsPrintedWithRelief) {
    Running r;
    Game& g = r.g();
    r.painter.prints.clear();
    paintAdminCaptions(g);
    const char* labels[] = {"Versiegeln",    "KI Notaus",  "Gefangene",  "Moral heben", "Streik-Stop",
                            "Feuer löschen", "Medi-Packs", "Ressourcen", "Spielende"};
    for (int k = 0; k <= 8; ++k) {
        auto p = r.painter.on(*g.ui.at("KIButton", k).canvas);
        ASSERT_EQ(p.size(), 3u) << k;
        const int at[3][2] = {{5, 1}, {4, 2}, {4, 1}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i].text, labels[k]);
            EXPECT_EQ(p[i].x, at[i][0]);
            EXPECT_EQ(p[i].y, at[i][1]);
            EXPECT_EQ(p[i].colour, i < 2 ? g.s.captionShade : g.s.captionColour);
        }
    }
}

// Each question: its protocol, its confirm caption, which buttons it offers and a line it says.
TEST(AdminMenu, Questions) {
    // The three booleans give the visibility of BOX_NOTFALL, BOX_CANCEL and BOX_OK. When there is
    // nothing to act on, only Ok is offered, with one exception: "medic, no packs" keeps Cancel
    // visible but has no confirm.
    struct Case {
        const char* what;
        int button;
        std::function<void(GameState&)> setup;
        const char* protocol;
        const char* caption;
        bool confirm, cancel, ok;
        const char* says;
    } cases[] = {
        {"seal", 0, [](GameState&) {}, "SEAL", "Versiegeln", true, true, false, "Kavrektüre versiegeln?"},
        {"unseal", 0, [](GameState& s) { s.sealed = true; }, "UNSEAL", "Entriegeln", true, true, false,
         "Kavrektüre wieder entriegeln?"},
        {"amnesty", 2, [](GameState& s) { s.prisoners = 4; }, "AMNESTIE", "Freilassen", true, true, false,
         "        Inhaftierte Bewohner: 4\r\n General-Amnestien verfügbar: 3\r\n\r\nSollen alle"},
        {"amnesty, nobody in prison", 2, [](GameState& s) { s.prisoners = 0; }, "AMNESTIE", "Freilassen", false, false,
         true,
         "werden?\r\n        Inhaftierte Bewohner: 0\r\n General-Amnestien verfügbar: 3\r\n\r\nEs gibt im Moment "
         "keine inhaftierten Bewohner."},
        {"party", 3, [](GameState&) {}, "MORAL", "Feiern", true, true, false,
         "können Sie für 250 Ressourcen ein Fest geben.\r\n Soll eine Party abgehalten werden?"},
        {"strike", 4, [](GameState& s) { s.strikers = 2.5; }, "STREIK", "Bestechen", true, true, false,
         "senken. Die Anführer sind bereit, den Streik für 100 Ressourcen abzublasen.\r\nWollen Sie die Anführer "
         "bestechen?"},
        {"strike, nobody strikes", 4, [](GameState& s) { s.strikers = 0.9; }, "STREIK", "Bestechen", false, false, true,
         "senken.\r\n Im Moment finden keine Streiks statt."},
        {"fire", 5, [](GameState&) {}, "FIRE", "Löschen", true, true, false,
         "Soll der markierte Kavrek mit Wasser geflutet werden?"},
        {"medic, many", 6,
         [](GameState& s) {
             // 7.8 sick and 5.2 packs appear as 7 and 5 in the text, so the fractions are dropped.
             s.sickResidents = 7.8;
             s.mediPacks = 5.2;
         },
         "MEDIC", "Behandeln", true, true, false,
         "können.\r\nSollen wir die Kranken (7) mit den vorhandenen Medipacks (5) behandeln?\r\n"},
        {"medic, one each", 6,
         [](GameState& s) {
             // One sick resident and one pack choose the singular wording; 1.5 still counts as 1.
             s.sickResidents = 1.5;
             s.mediPacks = 1;
         },
         "MEDIC", "Behandeln", true, true, false,
         "Sollen wir den kranken Bewohner(1) mit dem letzten Medipack (1) behandeln?"},
        {"medic, nobody sick", 6, [](GameState& s) { s.sickResidents = 0.7; }, "MEDIC", "Behandeln", false, false, true,
         "Aber im Moment gibt es keine Patienen, die versorgt werden müssen!"},
        {"medic, no packs", 6,
         [](GameState& s) {
             // 4 sick but only 0.5 packs counts as no packs, so the confirm button is withheld.
             s.sickResidents = 4;
             s.mediPacks = 0.5;
         },
         "MEDIC", "Behandeln", false, true, false, "Aber im Moment haben wie leider keine Medipacks im Lager."},
        {"resources", 7,
         [](GameState& s) {
             // 1000 + 500 released makes 1500, which exactly fills the storage, so the release is
             // offered.
             s.resources = 1000;
             s.storageCapacity = 1500;
         },
         "RESSOURCE", "Freigeben", true, true, false,
         "Derzeit verfügbar: 500\r\nSollen diese Ressourcen freigegeben werden?"},
        {"resources, one unit too many", 7,
         [](GameState& s) {
             // 1001 + 500 = 1501 exceeds 1500 by one, so the release is refused with only Ok.
             s.resources = 1001;
             s.storageCapacity = 1500;
         },
         "RESSOURCE", "Freigeben", false, false, true,
         "Es ist nicht genug Lagerplatz vorhanden, um 500 Ressourcen zu verlagern. Schaffen Sie erst mehr "
         "Lagerplatz."},
        {"resources, none left", 7, [](GameState& s) { s.emergencyResources = 0.5; }, "RESSOURCE", "Freigeben", false,
         false, true, "Es sind zur Zeit keine Not- Ressourcen vorhanden."},
    };
    // Setup runs before the click because the question's text and buttons depend on the state at
    // the moment of asking.
    for (const Case& c : cases) {
        Running r;
        Game& g = r.g();
        c.setup(g.s);
        adminButtonClick(g, c.button);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(g.s.pendingProtocol, c.protocol);
        EXPECT_EQ(g.s.emergencyButtonCaption, c.caption);
        EXPECT_EQ(r.ctl("BOX_NOTFALL").caption, c.caption) << "captions painted after the caption was set";
        EXPECT_TRUE(r.ctl("Screen").visible);
        EXPECT_EQ(r.ctl("BOX_NOTFALL").visible, c.confirm);
        EXPECT_EQ(r.ctl("BOX_CANCEL").visible, c.cancel);
        EXPECT_EQ(r.ctl("BOX_OK").visible, c.ok);
        EXPECT_TRUE(r.contains(c.says)) << r.label();
        EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled) << "a question pauses the game";
        // The clicked console button itself is shown as the LButton(35) picture.
        EXPECT_EQ(g.ui.at("KIButton", c.button).pictureText(), "LButton(35):normal");
    }
}

// The portrait is hidden for seal, party, fire and resources. It shows the normal picture for
// amnesty and the pressed picture for strike and medic.
TEST(AdminMenu, QuestionPortraits) {
    struct Case {
        int button;
        const char* portrait;  // "" = hidden
    } cases[] = {{0, ""}, {2, "PassbildStore:normal"},  {3, ""}, {4, "PassbildStore:pressed"},
                 {5, ""}, {6, "PassbildStore:pressed"}, {7, ""}};
    for (const Case& c : cases) {
        Running r;
        Game& g = r.g();
        r.ctl("Passbild").visible = true;  // left over from a mail
        adminButtonClick(g, c.button);
        const Control& p = r.ctl("Passbild");
        // An empty portrait string in a case means the control must be hidden.
        EXPECT_EQ(p.visible, *c.portrait != 0) << c.button;
        if (*c.portrait) {
            EXPECT_EQ(p.pictureText(), c.portrait) << c.button;
        }
    }
}

// Each question to unseal adds 1 trust, even when it is cancelled, so two questions starting from
// 50 give 52. The doors stay sealed.
TEST(AdminMenu, AskingToUnsealRaisesTrustEachTime) {
    Running r;
    Game& g = r.g();
    g.s.sealed = true;
    g.s.trust = 50;
    adminButtonClick(g, 0);
    g.click("BOX_CANCEL", 0);
    adminButtonClick(g, 0);
    EXPECT_DOUBLE_EQ(g.s.trust, 52);
    EXPECT_TRUE(g.s.sealed);
}

// Confirming: the effect on the stocks, the trust, what the screen says and which buttons remain.
TEST(AdminMenu, Protocols) {
    // trust is the expected value after confirming, starting from 50. The deltas are: medic +3,
    // bribe +5 or +2 with rumours, party +7, release -5, unseal +1, amnesty -3, seal 0.
    // keepsButtons holds only when confirm and cancel stay visible after confirming.
    struct Case {
        const char* what;
        int button;
        std::function<void(GameState&)> setup;
        std::function<void(const GameState&)> check;
        double trust;  // from 50
        bool keepsButtons;
        const char* says;
        double draw = 0.3;  // the bribe's rumour draw
    } cases[] = {
        {"medic 7 sick, 5 packs", 6,
         [](GameState& s) {
             // 5 packs treat 5 of the 7.4 sick, which leaves 2 with the fraction gone. moraleMinus
             // falls by 100, from 30 to -70.
             s.sickResidents = 7.4;
             s.mediPacks = 5;
             s.moraleMinus = 30;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.sickResidents, 2);
             EXPECT_EQ(s.mediPacks, 0);
             EXPECT_EQ(s.moraleMinus, -70);
         },
         53, false,
         "Die Behandlung war erfolgreich. Das wird sich gut auf die Moral der Bewohner auswirken.\r\n"
         "Derzeitiger Bestand an Medipacks: 0"},
        {"medic 3 sick, 10 packs", 6,
         [](GameState& s) {
             // 10.5 packs minus 3 treated leaves 7, so the pack fraction is dropped too.
             s.sickResidents = 3;
             s.mediPacks = 10.5;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.sickResidents, 0);
             EXPECT_EQ(s.mediPacks, 7);
         },
         53, false, "Derzeitiger Bestand an Medipacks: 7"},
        {"bribe with exactly 100", 4,
         [](GameState& s) {
             // Exactly 100 pays the bribe and leaves 0 resources.
             s.strikers = 12;
             s.resources = 100;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.resources, 0);
             EXPECT_EQ(s.strikers, 0);
             EXPECT_EQ(s.moraleMinus, 0);
         },
         55, false, "Die Rädelsführer wurden bestochen und der Streik beendet.\r\n"},
        {"bribe, rumours spread", 4,
         [](GameState& s) {
             // With the draw of 0.6, 100 resources are paid and the rumours add 20 to moraleMinus,
             // so trust rises only to 52.
             s.strikers = 12;
             s.resources = 300;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.resources, 200);
             EXPECT_EQ(s.moraleMinus, 20);
         },
         52, false,
         "beendet. Allerdings sind Gerüchte über die Bestechung nach aussen gedrungen, dadurch ist die Moral "
         "gesunken.\r\n",
         0.6},
        {"bribe, the last quiet draw", 4,
         [](GameState& s) {
             // A draw of 0.5999 stays quiet while 0.6 spreads rumours, so the split lies between
             // the two.
             s.strikers = 12;
             s.resources = 300;
         },
         [](const GameState& s) { EXPECT_EQ(s.moraleMinus, 0); }, 55, false, "beendet.\r\n", 0.5999},
        {"bribe without the resources", 4,
         [](GameState& s) {
             // 99.5 is short of 100: nothing changes and confirm and cancel stay for another try.
             s.strikers = 12;
             s.resources = 99.5;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.resources, 99.5);
             EXPECT_EQ(s.strikers, 12);
         },
         50, true, "Dazu fehlen uns im Moment die nötigen Ressourcen!"},
        {"party at exactly the cost", 3,
         [](GameState& s) {
             // 250 exactly pays for the party. moraleMinus goes from 80 to 0 and moralePlus from 5
             // to 35.
             s.resources = 250;
             s.moraleMinus = 80;
             s.moralePlus = 5;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.resources, 0);
             EXPECT_EQ(s.moraleMinus, 0);
             EXPECT_EQ(s.moralePlus, 35);
         },
         57, false, "Das Fest hat die Moral der Bewohner gesteigert."},
        {"party one short", 3,
         [](GameState& s) {
             // One short: nothing changes, but unlike the bribe the party offers only Ok.
             s.resources = 249;
             s.moraleMinus = 80;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.resources, 249);
             EXPECT_EQ(s.moraleMinus, 80);
         },
         50, false, "Es sind nicht genug Ressourcen vorhanden!"},
        {"release emergency resources", 7,
         [](GameState& s) {
             // All 500 emergency resources move into stock, giving 1500, at the cost of 100
             // moraleMinus and 5 trust.
             s.resources = 1000;
             s.storageCapacity = 1500;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.resources, 1500);
             EXPECT_EQ(s.emergencyResources, 0);
             EXPECT_EQ(s.moraleMinus, 100);
         },
         45, false, "Die Ressourcen wurden umverteilt.\r\nNot-Ressourcen auf Lager: 0"},
        {"seal", 0, [](GameState&) {}, [](const GameState& s) { EXPECT_TRUE(s.sealed); }, 50, false,
         "Alle Türen wurden versiegelt!\r\n             -- ACHTUNG --\r\n!! Während der Absperrung"},
        {"unseal", 0, [](GameState& s) { s.sealed = true; }, [](const GameState& s) { EXPECT_FALSE(s.sealed); }, 51,
         false, "Alle Türen wurden wieder entriegelt!"},
        {"amnesty", 2, [](GameState& s) { s.prisoners = 6; },
         [](const GameState& s) {
             // Six prisoners freed use one of the three amnesties and add 50 moraleMinus.
             EXPECT_EQ(s.prisoners, 0);
             EXPECT_EQ(s.amnestiesLeft, 2);
             EXPECT_EQ(s.moraleMinus, 50);
         },
         47, false,
         "Alle Insassen wurden frei gelassen, doch dadurch ist die Moral im Kavrek gesunken.\r\n"
         "General-Amnestien verfügbar: 2"},
        {"no amnesty left", 2,
         [](GameState& s) {
             // With no amnesty left the question still goes through to confirm, and confirming
             // changes nothing.
             s.prisoners = 6;
             s.amnestiesLeft = 0;
         },
         [](const GameState& s) {
             EXPECT_EQ(s.prisoners, 6);
             EXPECT_EQ(s.moraleMinus, 0);
         },
         50, false, "       - Administrativ -\r\n\r\nEs sind keine General-Amnestien mehr verfügbar."},
    };
    for (const Case& c : cases) {
        Running r;
        Game& g = r.g();
        g.s.trust = 50;
        g.s.moraleMinus = 0;
        c.setup(g.s);
        adminButtonClick(g, c.button);
        // The draw is queued after the question and before the confirm, so only a draw taken on
        // confirming can use it.
        r.t.random.queue(c.draw);
        g.click("BOX_NOTFALL", 0);
        SCOPED_TRACE(c.what);
        c.check(g.s);
        EXPECT_DOUBLE_EQ(g.s.trust, c.trust);
        EXPECT_TRUE(r.contains(c.says)) << r.label();
        EXPECT_EQ(r.ctl("BOX_NOTFALL").visible, c.keepsButtons);
        EXPECT_EQ(r.ctl("BOX_CANCEL").visible, c.keepsButtons);
        EXPECT_EQ(r.ctl("BOX_OK").visible, !c.keepsButtons);
        EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled) << "the answer waits for Ok";
    }
}

// The first release turns 100 into 600 and empties the emergency stock, so asking again finds
// nothing.
TEST(AdminMenu, SecondReleaseFindsNoEmergencyResources) {
    Running r;
    Game& g = r.g();
    g.s.resources = 100;
    adminButtonClick(g, 7);
    g.click("BOX_NOTFALL", 0);
    EXPECT_EQ(g.s.resources, 600);
    g.click("BOX_OK", 0);
    adminButtonClick(g, 7);
    EXPECT_TRUE(r.contains("Es sind zur Zeit keine Not- Ressourcen vorhanden.")) << r.label();
    // A confirm that still arrives (the question was open twice) refuses and changes nothing.
    g.s.pendingProtocol = "RESSOURCE";
    // The refusal on confirm replaces the whole screen text, checked exactly below, and leaves the
    // 600 untouched.
    g.click("BOX_NOTFALL", 0);
    EXPECT_EQ(g.s.resources, 600);
    EXPECT_EQ(r.label(),
              "  -- Ressourcen Notfall-Protokoll --\r\n\r\nEs sind zur Zeit keine Not-Ressourcen vorhanden.");
}

// The slot marked when confirm is clicked decides the outcome, not the one marked when the
// question was asked.
TEST(AdminMenu, FloodingActsOnTheSlotSelectedAtConfirmation) {
    Running r;
    Game& g = r.g();
    GameState& s = g.s;
    s.slotType[10] = 1;
    s.slotState[10] = SlotState::Burning;
    s.slotType[11] = 1;
    s.slotState[11] = SlotState::Burned;
    s.selectedSlot = 11;
    adminButtonClick(g, 5);
    // Cleared so that back() below is the flooding's own sound.
    r.t.sound.started.clear();
    g.click("BOX_NOTFALL", 0);
    EXPECT_EQ(s.slotState[11], SlotState::Burned);
    EXPECT_EQ(s.extraWaterDemand, 0);
    EXPECT_TRUE(r.contains("In dem markierten Kavrek wird kein Feuer angezeigt. Der Vorgang wir abgebrochen!\r\n"));
    EXPECT_TRUE(r.ctl("BOX_NOTFALL").visible) << "the player may mark the burning room and try again";
    EXPECT_TRUE(r.ctl("BOX_CANCEL").visible);

    // Only the selection changes; the second confirm uses the question that stayed open after the
    // refusal.
    s.selectedSlot = 10;
    g.click("BOX_NOTFALL", 0);
    EXPECT_EQ(s.slotState[10], SlotState::Burned);
    EXPECT_EQ(s.extraWaterDemand, 50);
    EXPECT_EQ(r.label(),
              "-  Kavrekbrand-Notfall-Protokoll  -\r\n\r\nDie Flutung was erfolgreich. Feuer gelöscht! Die "
              "Wasserbecken werden in wenigen Tagen wieder gefüllt sein.\r\n");
    EXPECT_TRUE(r.ctl("BOX_OK").visible);
    EXPECT_FALSE(r.ctl("BOX_NOTFALL").visible);
    EXPECT_FALSE(r.ctl("Passbild").visible);
    ASSERT_FALSE(r.t.sound.started.empty());
    EXPECT_EQ(r.t.sound.started.back(), "Kill_Fire.wav");

    // A selection outside the facility is simply not burning.
    s.selectedSlot = 99;
    adminButtonClick(g, 5);
    g.click("BOX_NOTFALL", 0);
    EXPECT_TRUE(r.contains("kein Feuer angezeigt"));
}

// Releasing costs 5 trust, so 8 falls to 3, and that ends the game. The resources were still
// moved, and the screen closes with the game timer stopped.
TEST(AdminMenu, ProtocolThatCostsTheLastTrustEndsTheGame) {
    Running r;
    Game& g = r.g();
    g.s.trust = 8;
    g.s.resources = 100;
    adminButtonClick(g, 7);
    g.click("BOX_NOTFALL", 0);
    EXPECT_TRUE(g.s.gameOver);
    EXPECT_DOUBLE_EQ(g.s.trust, 3);
    EXPECT_EQ(g.s.resources, 600) << "the release happened before the residents stormed in";
    EXPECT_FALSE(r.ctl("Screen").visible);
    EXPECT_FALSE(g.ui.timer(TimerId::TimerCount).enabled);
}

// With no pending protocol, confirm leaves the screen text and the stock alone. It only repaints
// the confirm caption from emergencyButtonCaption.
TEST(AdminMenu, ConfirmWithoutPendingProtocolOnlyRepaints) {
    Running r;
    Game& g = r.g();
    g.s.pendingProtocol = "";
    g.s.emergencyButtonCaption = "Feiern";
    r.ctl("ScreenLabel").caption = "x";
    const double resources = g.s.resources;
    g.click("BOX_NOTFALL", 0);
    EXPECT_EQ(r.label(), "x");
    EXPECT_EQ(g.s.resources, resources);
    EXPECT_EQ(r.ctl("BOX_NOTFALL").caption, "Feiern");
}

// Buttons 1 and 8 act without going through pendingProtocol. Without rs232Consent the shutdown
// only sends a mail from sender 2 with Ok. With consent and aiLevel 6.09 the AI shuts down and
// slot 0 sleeps. Quit requests the program's end and writes a save of 360 lines.
TEST(AdminMenu, ShutdownAndQuitActWithoutAQuestion) {
    {
        // Without the board's consent the technician refuses by mail; with it and a small AI the
        // facility goes to sleep.
        Running r;
        Game& g = r.g();
        g.s.pendingProtocol = "";
        g.s.rs232Consent = false;
        adminButtonClick(g, 1);
        EXPECT_EQ(g.s.mailSender, 2);
        EXPECT_EQ(g.s.mailSubject, "Not-Abschaltung");
        EXPECT_EQ(g.s.pendingProtocol, "");
        EXPECT_FALSE(r.ctl("BOX_NOTFALL").visible);
        EXPECT_TRUE(r.ctl("BOX_OK").visible);
        // The mail is dismissed before the second attempt, so that attempt starts from a closed
        // screen.
        g.click("BOX_OK", 0);

        g.s.rs232Consent = true;
        g.s.aiLevel = 6.09;
        adminButtonClick(g, 1);
        EXPECT_EQ(g.s.aiState, "SHUTDOWN");
        EXPECT_EQ(g.s.slotState[0], SlotState::Sleep);
    }
    {
        Running r;
        Game& g = r.g();
        g.s.resources = 1234;
        adminButtonClick(g, 8);
        EXPECT_TRUE(g.quitRequested);
        // The assert stops the test before the index below, which would otherwise add an empty
        // entry for a missing file.
        ASSERT_TRUE(r.t.files.files.count("KAVREK_31.DAT"));
        EXPECT_EQ(r.t.files.files["KAVREK_31.DAT"].size(), 360u);
        EXPECT_FALSE(r.ctl("BOX_NOTFALL").visible);
    }
}

}  // namespace
