#include "rules/trust.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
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
    ui.get("LogoText").caption = gameText("ending.logo");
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

std::string endingText(Game& g) {
    GameState& s = g.s;
    const TextTable::Parameters when = {{"years", numText(s.yearsElapsed)}, {"days", numText(s.dayOfYear - 1)}};
    if (s.storyPhase == 11) {
        // The final phase: the answer to the last question, or the plain storming without one.
        const std::string& choice = g.ui.get("BrainSleep").tag;
        if (choice == "SLEEP") return gameText("ending.sleep", when);
        if (choice == "DEAD") return gameText("ending.dead", when);
        return gameText("ending.stormed", when);
    }
    // Two different department heads fall in the fighting.
    int a = 0, b = 0;
    g.seedFromClock();
    while (a == b) {
        a = static_cast<int>(intPart(4 * g.random())) + 1;
        b = static_cast<int>(intPart(4 * g.random())) + 1;
    }
    TextTable::Parameters fight = when;
    fight.push_back({"fallen", s.senderNames[a]});
    fight.push_back({"fallen_too", s.senderNames[b]});
    std::string t = gameText("ending.stormed_in_fight", fight);
    if (s.aiLevel > 4)
        t += gameText("ending.epilogue.ai_rule", {{"ai", s.aiName}});
    else if (s.resources < 400)
        t += gameText("ending.epilogue.starvation");
    else if (s.resources > 1000)
        t += gameText("ending.epilogue.cults");
    return t;
}

}  // namespace

const char* trustCause(const std::string& key) {
    // The trust journal keeps the cause as a plain pointer; each text is kept once, for good.
    static std::mutex guard;
    static std::set<std::string> kept;
    const std::lock_guard<std::mutex> lock(guard);
    return kept.insert(gameText(key)).first->c_str();
}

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
        s.newsText += gameText("ending.save_failed", {{"error", error}});
    }
    return false;
}

PanelTrust grantPanelTrust(Game& g) {
    GameState& s = g.s;
    if (s.moralePlus - s.moraleMinus > 100 && !changeTrust(g, 0.001, trustCause("trust.good_morale")))
        return PanelTrust::EndedByMorale;
    if (s.foodProduced - s.population > 200 && !changeTrust(g, 0.01, trustCause("trust.plenty_of_food")))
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
    changeTrust(g, 0, trustCause("trust.last_question"));
    ui.get("EndeUndAus").visible = true;
}

void registerTrust(Dispatch& d) {
    // The console applies the trustDelta it has set.
    d.routine0("changeTrust", [](Game& g) { changeTrust(g, g.s.trustDelta, trustCause("trust.console")); });
    d.click("BrainSleep", [](Game& g, int) { finalAnswer(g, true); });
    d.click("BrainDead", [](Game& g, int) { finalAnswer(g, false); });
}
