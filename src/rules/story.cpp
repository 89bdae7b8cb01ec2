/*
 * Runs the story from data tables. Each StoryRow falls due on a day, optionally counted from an
 * anchor day, and runRow carries out its effects in order. introductionDays, researchPlanMails and
 * storyDayMails each run their own table. researchAnnouncements opens projects on their day, and
 * ectoRoutine drives the Ecto attacks and their story rows. evacuationStep drains the facility
 * after phase 5, then fills the empty ticker with the AI's lonely lines.
 */
#include "rules/story.h"

#include <algorithm>
#include <array>

#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "rules/construction.h"
#include "rules/failures.h"
#include "rules/random_events.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

// The values every text of the story may name.
TextTable::Parameters storyValues(const GameState& s) {
    return {{"spokeswoman", s.senderNames[kIlkaDorn]},
            {"technician", s.senderNames[kRikPalmer]},
            {"security_chief", s.senderNames[kOlafSteen]},
            {"doctor", s.senderNames[kDrMeiSoto]},
            {"ai_name", s.aiName},
            {"storage", numText(s.storageBase)},
            {"br", s.lineBreak}};
}

std::string storyText(const GameState& s, const std::string& key) { return gameText(key, storyValues(s)); }

void storyMail(Game& g, int sender, const std::string& key) {
    showMail(g, {sender, storyText(g.s, key + ".subject"), storyText(g.s, key + ".body")});
}

// An AI page typed onto the message screen, closed with Ok.
void aiPage(Game& g, int page) {
    g.s.aiMessage = g.s.introPages[page];
    showAiMessage(g);
    g.ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
}

// Coordinates are relative to the named control's top-left corner, or to the window origin when no
// control is named. The eight values give four corner points.
void drawFrame(Game& g, const StoryRow& r) {
    int x = 0, y = 0;
    if (!r.frameAround.empty()) {
        const Control& c = g.ui.get(r.frameAround);
        x = c.left;
        y = c.top;
    }
    const auto& f = r.frame;
    redFrames(g, x + f[0], y + f[1], x + f[2], y + f[3], x + f[4], y + f[5], x + f[6], y + f[7]);
}

// Example: day 3 anchored on a chain-explosion day of 40 falls due on day 43. fromDay rows stay
// due on every later day, other rows only on that day. onlyIfResearchOpen rows also need the
// room's status "False", which researchAnnouncements sets.
bool rowDue(const GameState& s, const StoryRow& r) {
    int day = r.day;
    switch (r.after) {
        case StoryAnchor::None:
            break;
        case StoryAnchor::AiKilledDay:
            day += s.aiKilledDay;
            break;
        case StoryAnchor::ChainExplosionDay:
            day += s.chainExplosionDay;
            break;
        case StoryAnchor::ResearchDay:
            day += s.typeResearchDay[r.room];
            break;
    }
    if (r.fromDay ? s.dayCount < day : s.dayCount != day) return false;
    return !r.onlyIfResearchOpen || s.typeStatus[r.room] == "False";
}

// Runs a row's effects in order; true when the rest of the day is skipped.
bool runRow(Game& g, const StoryRow& r) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& label = ui.get("ScreenLabel");
    // Effects run in table order, so a row can clear the screen, write text and then pause.
    bool skip = false;
    for (StoryEffect e : r.effects) {
        switch (e) {
            case StoryEffect::Mail:
                storyMail(g, r.sender, r.mail);
                break;
            case StoryEffect::SkipDay:
                skip = true;
                break;
            case StoryEffect::AiPage:
                aiPage(g, r.page);
                break;
            case StoryEffect::ScreenText:
                label.caption = storyText(s, r.text);
                break;
            case StoryEffect::ScreenAppend:
                label.caption += storyText(s, r.text);
                break;
            case StoryEffect::Frame:
                drawFrame(g, r);
                break;
            case StoryEffect::ClearDrawings:
                clearWindowDrawings(g);
                break;
            case StoryEffect::Pause:
                pauseForScreen(g);
                break;
            case StoryEffect::LogoOn:
                ui.get("NeonLogo").visible = true;
                break;
            case StoryEffect::LogoOff:
                ui.get("NeonLogo").visible = false;
                break;
            case StoryEffect::AiButtonOn:
                ui.get("KI_Controll").enabled = true;
                break;
            case StoryEffect::CloseButtonOn:
                ui.get("CloseScreen").visible = true;
                break;
            case StoryEffect::BootScreenOn:
                clearScreenDrawings(g);
                label.caption.clear();
                ui.get("CloseScreen").visible = false;
                ui.get("BOX_OK").visible = false;
                label.transparent = false;
                label.backStyle = 1;
                ui.get("Screen").visible = true;
                playNamedCue(g, "STARTCPU");
                s.moverCommand = "WAKEPC";
                ui.setTimer(TimerId::Mover, true);
                break;
            case StoryEffect::BootScreenReady:
                ui.setTimer(TimerId::Mover, false);
                label.transparent = true;
                label.backStyle = 0;
                label.foreColor = {64, 64, 64};
                break;
            case StoryEffect::OpenRoomList:
                for (int t = 1; t <= kLastType; ++t) ui.lbutton[t]->enabled = true;
                ui.get("Research").visible = true;
                break;
            case StoryEffect::EndRebellion:
                s.rebelBroadcast.clear();
                s.aiStance.clear();
                break;
            case StoryEffect::OpenResearch:
                s.typeResearchDay[r.room] = s.dayCount + r.days;
                // researchAnnouncements opens the project on that later day.
                break;
            case StoryEffect::WithdrawResearch:
                s.typeStatus[r.room] = "Wait";
                // The announcement day is moved to 10000, and "Wait" keeps onlyIfResearchOpen rows
                // for the room from firing.
                s.typeResearchDay[r.room] = 10000;
                break;
            case StoryEffect::ChainExplosionMail:
                chainExplosionMail(g);
                break;
        }
    }
    return skip;
}

// Runs every row that is due; true when one of them skips the rest of the day.
bool runDueRows(Game& g, const std::vector<StoryRow>& rows) {
    bool skip = false;
    for (const StoryRow& r : rows)
        if (rowDue(g.s, r)) skip = runRow(g, r) || skip;
    return skip;
}

}  // namespace

bool introductionDays(Game& g) { return runDueRows(g, gameData().story.introduction); }

void researchPlanMails(Game& g) { runDueRows(g, gameData().story.research); }

// Each room whose research day is today becomes an open project with a news line and status
// "False".
void researchAnnouncements(Game& g) {
    GameState& s = g.s;
    for (int t = 1; t <= kLastType; ++t) {
        if (s.typeResearchDay[t] != s.dayCount) continue;
        s.openProjects += 1;
        s.newsText += gameText("story.news.research_project", {{"room", typeTitleInCapitals(s, t)}});
        s.typeStatus[t] = "False";
    }
}

void ectoRoutine(Game& g) {
    GameState& s = g.s;
    // The entry is enabled every call and disabled again while a shield serves.
    Control& shieldEntry = *g.ui.lbutton[28];
    shieldEntry.enabled = true;
    if (s.ectoShieldBuilt) {
        shieldEntry.enabled = false;
        return;
    }
    // Pressure grows by 1 plus a thirtieth per past attack, for example 1.5 per call after 15
    // attacks. An attack comes once it exceeds 30.
    s.ectoPressure += 1 + s.ectoAttacks / 30.0;
    s.ectoAttacks = std::min(s.ectoAttacks, 50);
    if (s.ectoPressure <= 30) return;

    s.ectoPressure = 0;
    int n = 0;
    for (int i = 0; i <= kLastSlot; ++i)
        if (s.slotState[i] == SlotState::Aktiv) ++n;
    // k counts active rooms from 1, so a draw of 0 or no active room spares everything, with no
    // trust or morale cost. The pressure is already reset either way.
    int k = static_cast<int>(intPart(n * g.random()));
    if (n == 0 || k == 0) return;
    for (int i = 0, seen = 0; i <= kLastSlot; ++i) {
        if (s.slotState[i] != SlotState::Aktiv) continue;
        if (++seen == k) {
            s.slotState[i] = SlotState::Sleep;
            break;
        }
    }
    changeTrust(g, -0.3, "Ecto-Angriff");
    s.moraleMinus += 1;
    playSoundFile(g, "62.wav");
    s.ectoAttacks += 1;

    // Rows keyed to an attack number run right after the count reaches it.
    for (const StoryRow& r : gameData().story.ectoAttacks)
        if (r.attack == s.ectoAttacks) runRow(g, r);
}

// Whether any row was due is decided before running, since running can change the state rowDue
// reads.
bool storyDayMails(Game& g) {
    const auto& rows = gameData().story.days;
    const bool due = std::any_of(rows.begin(), rows.end(), [&g](const StoryRow& r) { return rowDue(g.s, r); });
    runDueRows(g, rows);
    return due;
}

namespace {

void lonelyAi(Game& g) {
    GameState& s = g.s;
    // One draw more than there are lines: the draw 0 says nothing.
    const std::vector<LonelyLine>& lines = gameData().story.lonelyLines;
    const int n = static_cast<int>(lines.size());
    int r = static_cast<int>(intPart((n + 1) * g.random()));
    if (r <= 0 || r > n) return;
    const LonelyLine& chosen = lines[r - 1];
    std::string line = gameText(chosen.text);
    // The width counts characters as the player sees them, not bytes.
    const std::size_t chars = charCount(line);
    const std::size_t width = static_cast<std::size_t>(chosen.width);
    if (chars < width) line += std::string(width - chars, ' ');
    s.newsText += line;
}

}  // namespace

// Each call past phase 5 zeroes the event clocks, then pushes them back 3 more. It raises morale,
// and removes 4 residents plus one each of sick, strikers and prisoners. Resources drain by 12
// once fewer than 200 residents remain.
void evacuationStep(Game& g) {
    GameState& s = g.s;
    if (s.storyPhase > 5) {
        s.randomEventDays = 0;
        s.mailDays = 0;
        s.failureDays = 0;
        s.crimeDays = 0;
        s.feverPressure = 0;
        s.moralePlus += 1;
        s.moraleMinus = 0;
        changeTrust(g, 0.1, "Evakuierung");
        s.moralePlus = intPart(s.moralePlus);
        s.moraleMinus = intPart(s.moraleMinus);
        s.headcount = std::max(0.0, s.headcount - 4);
        if (s.headcount < 200) s.resources = std::max(0.0, s.resources - 12);
        s.sickResidents = std::max(0.0, s.sickResidents - 1);
        s.strikers = std::max(0.0, s.strikers - 1);
        s.prisoners = std::max(0.0, s.prisoners - 1);
        if (s.storyPhase == 10 && charCount(s.newsText) < 5) s.newsText = gameText("story.news.evacuation");
        s.postponeDays = 3;
        postponeEvents(g);
    }
    // The head count is floored at 0 above, so it can reach exactly 0 and end phase 10.
    if (s.storyPhase == 10 && s.headcount == 0) {
        g.ui.get("NeonLogo").visible = false;
        s.storyPhase = 11;
        showMail(g, {kIlkaDorn, gameText("story.mail.farewell.subject"),
                     gameText("story.mail.farewell.body", storyValues(s))});
        g.ui.setPicture(g.ui.get("OperationCenter"), "PicStoreComCenter", PicKind::Disabled);
        s.newsText = gameText("story.news.task_done");
    }
    // In phase 11 a lonely AI line is added whenever the ticker holds fewer than 20 characters.
    if (s.storyPhase == 11 && charCount(s.newsText) < 20) lonelyAi(g);
}

void registerStory(Dispatch& d) {
    d.routine0("ectoRoutine", ectoRoutine);
    d.routine0("evacuationStep", evacuationStep);
    d.routine0("researchAnnouncements", researchAnnouncements);
    d.routine0("researchPlanMails", researchPlanMails);
    // These two are wrapped because routine0 takes a function that returns nothing.
    d.routine0("introductionDays", [](Game& g) { introductionDays(g); });
    d.routine0("storyDayMails", [](Game& g) { storyDayMails(g); });
}
