/*
 * Handles running out of trust and the end of the game that follows. Callers first put the change
 * into s.trustDelta and then call changeTrust, which adds it to s.trust and caps the result at
 * 100. Once trust falls below 5, tearDownView hides the playing field and shows the game-over
 * veil. endingText then composes the story that the ticker scrolls out of s.newsText, a sound cue
 * is played, and the save file is replaced by a single marker line.
 */
#include "messages/trust.h"

#include "messages/message_screen.h"
#include "state/convert.h"
#include "state/game.h"
#include "view/sound_cues.h"

namespace {

// Hides every slot, list button, gauge and panel and raises the logo and veil. It sets gameOver,
// which makes the ticker's text step skip decorations and the status report.
void tearDownView(Game& g) {
    WindowModel& ui = g.ui;
    for (int i = 0; i <= kLastSlot; ++i) ui.kavrek[i]->visible = false;
    for (int t = 1; t <= kLastType; ++t) ui.lbutton[t]->visible = false;
    for (int k = 0; k <= 7; ++k) ui.at("Display", k).visible = false;
    for (const char* n : {"ScrapRoom", "PauseGame", "Research", "YellowFrame", "Screen", "People", "DayNight", "RS232",
                          "OperationCenter"})
        ui.get(n).visible = false;
    for (int k = 0; k <= 7; ++k) ui.at("Platine", k).visible = false;
    pauseForScreen(g);
    ui.get("StartTheGame").visible = false;
    ui.get("Weiterspielen").visible = false;
    ui.get("Logo").visible = true;
    for (const char* n : {"TerraPower", "KI_Controll", "Build_Maker"}) ui.get(n).visible = false;
    ui.get("LogoText").caption = " - GAME OVER -";
    ui.get("Schleier").visible = true;
    g.s.gameOver = true;
    ui.get("EndeUndAus").visible = true;
    g.s.mailDays = 0;
    ui.get("ScrapRoom").visible = false;
    ui.get("PauseGame").visible = false;
    // Clearing the old line first lets the ending scroll in from an empty caption.
    ui.get("Scroller").caption = " ";
    ui.get("Scroller").onTop = true;  // the ending is told over the veil
    // Keeps the ticker timer running, because only the ticker moves s.newsText into the scroller,
    // one character per scroll round.
    ui.setTimer(TimerId::Ticker, true);
}

// In the final story phase the ending depends on the BrainSleep tag: "SLEEP" and "DEAD" have texts
// of their own, and any other tag means the storming text. In every other phase, two different
// department heads die, and the fate text is picked by AI level, then by resources. Resources from
// 400 to 1000 inclusive add no fate text. The day count is dayOfYear - 1.
std::string endingText(Game& g) {
    GameState& s = g.s;
    std::string t = "Nach " + numText(s.yearsElapsed) + " Jahren und " + numText(s.dayOfYear - 1);
    const std::string stormed =
        " Tagen als Administrator von Kavrek 31 haben die Überlebenden den Kommando-Kavrek gestürmt und Ihre "
        "Existens beendet! ";
    if (s.storyPhase == 11) {
        const std::string& choice = g.ui.get("BrainSleep").tag;
        if (choice == "SLEEP")
            return t +
                   " Tagen als Administrator von Kavrek 31 haben Sie sich entschieden, in einen langjähringen "
                   "Winterschlaf zu fallen. Vielleicht erwachen Sie in hundert Jahren, vielleicht in tausend, in "
                   "einer Welt, die Sie nicht mehr kennen.          Danke fürs Spielen!";
        if (choice == "DEAD")
            return t + " Tagen als Administrator von Kavrek 31 haben Sie sich entschieden, Ihre Existens zu beenden." +
                   std::string(22, ' ') + "Danke fürs spielen!";
        return t + stormed;
    }
    int a = 0, b = 0;
    g.seedFromClock();
    // a and b both start at 0, so the loop always draws at least once, and it repeats until the
    // two indices differ. Each index is the integer part of 4 * random(), plus 1.
    while (a == b) {
        a = static_cast<int>(intPart(4 * g.random())) + 1;
        b = static_cast<int>(intPart(4 * g.random())) + 1;
    }
    t += " Tagen als Administrator von Kavrek 31 stürmt ein Trupp aus bewaffneten Bewohnern den Kommando-Kavrek "
         "und beendet Ihre Existens! " +
         s.senderNames[a] + " und " + s.senderNames[b] +
         " werden während der Kampfhandlungen getötet, das Schicksal der anderen Abteilungsleiter ist ungeklärt. ";
    if (s.aiLevel > 4) {
        t += "Die KI '" + s.aiName +
             "' hat die Macht an sich gerissen und eine elektronische Schreckensherrschaft errichtet. Sie dauert "
             "noch 53 Jahre, und kein Bewohner verlässt je wieder Kavrek 31. ";
    } else if (s.resources < 400) {
        t += "Innerhalb der nächsten zwei Jahre gehen die Ressourcen zur Neige. Die Ebenen bekämpfen sich "
             "monatelang gegenseitig, und die letzten 19 Überlebenden verhungern oder sterben am Kavrekfieber. ";
    } else if (s.resources > 1000) {
        t += "Trotz aller Sparmaßnahmen gehen die Ressourcen nach drei Jahren zur Neige. Es folgen 34 Jahre voller "
             "Tauschhandel, Plünderungen und Sekten. Während eines Krieges zwischen zwei Kulten gelingt einer "
             "Gruppe von 21 Menschen die Flucht an die Oberfläche. Das Schicksal der übrigen 416 Überlebenden "
             "bleibt ungewiss. ";
    }
    return t;
}

}  // namespace

// Worked example: trust 6 with delta -1.5 gives 4.5, which ends the game. Trust 98 with delta 3
// gives 101, capped to 100. Trust has no lower bound.
void changeTrust(Game& g) {
    GameState& s = g.s;
    s.trust += s.trustDelta;
    if (s.trust > 100) s.trust = 100;
    if (s.trust >= 5) return;
    tearDownView(g);
    s.newsText = endingText(g);
    s.soundCue = "INTRO2";
    playNamedCue(g);
    std::string error;
    // The save now holds only the marker line, so the overwritten game is no longer there to load.
    // A failed write is reported in the ending text.
    if (!g.io.files->writeLines(s.saveFileName, {"-KAVREK_31-"}, &error)) {
        // The ending is shown regardless; the old save merely stays continuable.
        s.newsText += "   (Spielstand konnte nicht überschrieben werden: " + error + ")";
    }
}

// Makes changeTrust callable by this name through the dispatch table.
void registerTrust(Dispatch& d) {
    d.routine0("changeTrust", changeTrust);
}
