#include "rules/trust.h"

#include <algorithm>
#include <string>

#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "window/game.h"

namespace {

void tearDownView(Game& g) {
    WindowModel& ui = g.ui;
    const int lastSlot = std::clamp(g.s.lastSlot, -1, kLastSlot);
    const int lastType = std::clamp(g.s.lastType, 0, kLastType);
    for (int i = 0; i <= lastSlot; ++i) ui.kavrek[i]->visible = false;
    for (int t = 1; t <= lastType; ++t) ui.lbutton[t]->visible = false;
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
    ui.get("Scroller").caption = " ";
    ui.get("Scroller").onTop = true;  // the ending is told over the veil
    ui.setTimer(TimerId::Ticker, true);
}

// The storming ending's epilogues and the final question's hibernation, told on the ticker.
const char* const kSleepText =
    " Tagen als Administrator von Kavrek 31 haben Sie sich entschieden, in einen langjähringen Winterschlaf zu "
    "fallen. Vielleicht endet er in hundert Jahren, vielleicht erst nach tausend Jahren.          Danke fürs "
    "Spielen!";
const char* const kAiRuleEpilogue =
    "' hat die Macht an sich gerissen und eine elektronische Schreckensherrschaft errichtet, die noch ganze 53 Jahre "
    "andauerte. Kein Bewohner hat Kavrek 31 jemals wieder verlassen.";
const char* const kStarvationEpilogue =
    "Innerhalb der nächsten zwei Jahre gehen die Ressourcen zur Neige. Über Monate bekämpfen sich die Bewohner der "
    "einzelnen Ebenen erbittert gegenseitig. Die letzten 19 Überlebenden verhungern schließlich oder sterben am "
    "Kavrekfieber.";
const char* const kCultEpilogue =
    "Trotz aller Sparmaßnahmen gehen die Ressourcen nach drei Jahren zur Neige. Was folgt, sind 34 Jahre des "
    "Tauschhandels, der Plünderungen und der Sekten, die in den dunklen Ebenen ihre eigenen Götter anbeten. Jede "
    "Ebene wird ein kleines Reich mit eigenen Gesetzen, und wer Wasser oder Nahrung hat, hat die Macht. Als zwischen "
    "den beiden größten Kulten ein offener Krieg ausbricht, nutzt eine Gruppe von 21 Menschen das Chaos und entkommt "
    "durch einen alten Versorgungsschacht an die Oberfläche. Das Schicksal der übrigen 416 Überlebenden bleibt "
    "ungewiss.";

std::string endingText(Game& g) {
    GameState& s = g.s;
    std::string t = "Nach " + numText(s.yearsElapsed) + " Jahren und " + numText(s.dayOfYear - 1);
    const std::string stormed =
        " Tagen als Administrator von Kavrek 31 haben die Überlebenden den Kommando-Kavrek gestürmt und Ihre "
        "Existens beendet! ";
    if (s.storyPhase == 11) {
        // The final phase: the answer to the last question, or the plain storming without one.
        const std::string& choice = g.ui.get("BrainSleep").tag;
        if (choice == "SLEEP") return t + kSleepText;
        if (choice == "DEAD")
            return t + " Tagen als Administrator von Kavrek 31 haben Sie sich entschieden, Ihre Existens zu beenden." +
                   std::string(22, ' ') + "Danke fürs spielen!";
        return t + stormed;
    }
    // Two different department heads fall in the fighting.
    int a = 0, b = 0;
    g.seedFromClock();
    while (a == b) {
        a = static_cast<int>(intPart(4 * g.random())) + 1;
        b = static_cast<int>(intPart(4 * g.random())) + 1;
    }
    t += " Tagen als Administrator von Kavrek 31 stürmt ein Trupp aus bewaffneten Bewohnern den Kommando-Kavrek "
         "und beendet Ihre Existens! " +
         s.senderNames[a] + " und " + s.senderNames[b] +
         " werden während der Kampfhandlungen getötet, das Schicksal der anderen Abteilungsleiter ist ungeklärt. ";
    if (s.aiLevel > 4)
        t += "Die KI '" + s.aiName + kAiRuleEpilogue;
    else if (s.resources < 400)
        t += kStarvationEpilogue;
    else if (s.resources > 1000)
        t += kCultEpilogue;
    return t;
}

}  // namespace

bool changeTrust(Game& g, double amount, const char* cause) {
    GameState& s = g.s;
    s.trustDelta = amount;
    g.trustJournal.add({s.dayCount, amount, cause});
    g.journal.addTrust(s.dayCount, amount, cause);
    s.trust += amount;
    if (s.trust > 100) s.trust = 100;
    if (s.trust >= 5) return !s.gameOver;
    tearDownView(g);
    s.newsText = endingText(g);
    g.journal.add({s.dayCount, EntryKind::Ending, 0, "Spielende", s.newsText});
    g.journal.newsTaken(s.newsText);  // told once, as the ending
    playNamedCue(g, "INTRO2");
    std::string error;
    // The marker first: it waits for a save still being written, whose journal would otherwise
    // come back after the tidying. The ended game's journal stays with its backup.
    const bool marked = g.io.files->writeLines(s.saveFileName, {"-KAVREK_31-"}, &error);
    if (g.io.journalStore) g.io.journalStore->prune(s.saveFileName);
    if (!marked) {
        // The ending is shown regardless; the old save merely stays continuable.
        s.newsText += "   (Spielstand konnte nicht überschrieben werden: " + error + ")";
    }
    return false;
}

PanelTrust grantPanelTrust(Game& g) {
    GameState& s = g.s;
    if (s.moralePlus - s.moraleMinus > 100 && !changeTrust(g, 0.001, "gute Moral")) return PanelTrust::EndedByMorale;
    if (s.foodProduced - s.population > 200 && !changeTrust(g, 0.01, "reichlich Nahrung"))
        return PanelTrust::EndedByFood;
    return PanelTrust::Kept;
}

void finalAnswer(Game& g, bool sleep) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    ui.get("BrainSleep").tag = sleep ? "SLEEP" : "DEAD";
    s.gameOver = true;
    s.trust = 0;
    ui.get("LastQuestion").visible = false;
    ui.get("OperationCenter").visible = false;
    changeTrust(g, 0, "die letzte Frage");
    ui.get("EndeUndAus").visible = true;
}

void registerTrust(Dispatch& d) {
    // The console applies the trustDelta it has set.
    d.routine0("changeTrust", [](Game& g) { changeTrust(g, g.s.trustDelta, "Konsole"); });
    d.click("BrainSleep", [](Game& g, int) { finalAnswer(g, true); });
    d.click("BrainDead", [](Game& g, int) { finalAnswer(g, false); });
}
