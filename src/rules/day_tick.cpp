/*
 * Runs one game day as a fixed pipeline on Game. First come the start of the tick, the calendar
 * and the trust drift. Unless the game is over, the story's start and its fixed days follow, and
 * either can skip the simulated day. The end of the tick and a history sample always run. The
 * order matters: dayCount is raised before the story compares it with its fixed days, and dayRoll
 * is reset to 0 before any event of the day sets it.
 */
#include "rules/day_tick.h"

#include <algorithm>

#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/panels.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "rules/construction.h"
#include "rules/failures.h"
#include "rules/population.h"
#include "rules/random_events.h"
#include "rules/screen_close.h"
#include "rules/story.h"
#include "rules/supply.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

void startOfTick(Game& g) {
    GameState& s = g.s;
    // Only the first tick after continuing: repeated every day, the status report's trust
    // penalties would end any continued game.
    if (g.saving.takeContinueStep() && s.startMode == "LOADGAME" && s.dayCount != 0) {
        s.statusCountdown = 148;
        resumeFromScreen(g);
    }
    if (s.allTypesMode) s.resources += 10;
    // Church capacity is recomputed every day from the active slots of type 22: 3 of them with a
    // chapelCapacity of 40 give 120.
    int chapels = 0;
    for (int i = 0; i <= kLastSlot; ++i)
        if (s.slotType[i] == 22 && s.slotState[i] == SlotState::Aktiv) ++chapels;
    s.churchCapacity = double(s.chapelCapacity) * chapels;
    if (s.aiState == "SHUTDOWN") {
        g.ui.clearPicture(g.ui.get("KI_Controll"));
        s.aiLevel = -100;
    }
}

// Counters stop where a save file stops keeping whole numbers; days stay far from overflowing
// when rules add a few to them.
constexpr int kCounterLimit = 1000000000;

void calendar(Game& g) {
    GameState& s = g.s;
    // The minimum is taken before adding, so the count stops at kCounterLimit: at 1000000000 it
    // stays 1000000000.
    s.dayCount = std::min(s.dayCount, kCounterLimit - 1) + 1;
    s.dayOfYear = std::min(s.dayOfYear, 365) + 1;  // any day past the last ends the year
    Control& neon = g.ui.get("NeonLogo");
    // The neon logo blinks over the first days of each year: it is on for days 1, 3 and 5 and off
    // for days 2 and 4.
    if (s.dayOfYear == 1 || s.dayOfYear == 3 || s.dayOfYear == 5) neon.visible = true;
    if (s.dayOfYear == 2 || s.dayOfYear == 4) neon.visible = false;
    if (s.dayOfYear > 365) {
        s.dayOfYear = 1;
        s.yearsElapsed = std::min(s.yearsElapsed, kCounterLimit - 1) + 1;
        s.newsText += gameText("news.saved");
        // The morale word is chosen from indices 1 to 9: moralePlus 400 and moraleMinus 100 give
        // 300 / 12 = 25, minus 4 is 21, which the clamp turns into 9.
        int m = static_cast<int>(intPart((s.moralePlus - s.moraleMinus) / 12.0) - 4);
        m = std::clamp(m, 1, 9);
        s.newsText += gameText("news.yearly_morale", {{"morale", s.moraleWords[m]}});
        s.channelCue[s.soundChannel] = s.moralePlus > 300 ? "78" : "78b";
        playChannelCue(g);
    }
}

void yearLimitAndTrust(Game& g) {
    GameState& s = g.s;
    // Once yearsElapsed reaches yearLimit, trust is zeroed on every tick, before the daily gain of
    // 0.02 is added.
    if (s.yearsElapsed > s.yearLimit - 1) s.trust = 0;
    changeTrust(g, 0.02, trustCause("trust.new_day"));
}

// The story's start of the day: mails, the boot introduction; true when the rest of the day is skipped.
bool storyStart(Game& g) {
    GameState& s = g.s;
    g.ui.get("TorLicht").visible = s.sealed;
    // The mail fields already set are shown exactly two days after lastMailDay.
    if (s.dayCount == s.lastMailDay + 2) showMail(g);
    researchPlanMails(g);
    Control& bootBox = g.ui.get("KIBootSeq");
    // The first tick that finds the boot box unchecked ends the boot sequence and enables every
    // type's list button and the AI control. Checking the box keeps this from running again.
    if (!bootBox.checked) {
        s.bootSequenceActive = false;
        bootBox.checked = true;
        for (int t = 1; t <= kLastType; ++t) g.ui.lbutton[t]->enabled = true;
        g.ui.get("KI_Controll").enabled = true;
    }
    if (s.bootSequenceActive) return introductionDays(g);
    Control& label = g.ui.get("ScreenLabel");
    label.transparent = true;
    label.backStyle = 0;
    return false;
}

// The story's fixed days; true when the rest of the simulated day is skipped.
bool storyDays(Game& g) {
    GameState& s = g.s;
    auto quietCounters = [&s] {
        s.crimeDays = -50;
        s.feverPressure = -60;
        s.randomEventDays = -20;
        s.mailDays = -70;
    };
    if (s.dayCount == 4760) quietCounters();
    if (s.dayCount == s.chainExplosionDay) chainExplosion(g);
    // The comma expression sends the story mails and then returns true, skipping the simulated
    // day. This happens three days after the chain explosion and on day 5800.
    if (s.dayCount == s.chainExplosionDay + 3 || s.dayCount == 5800) return storyDayMails(g), true;
    if (s.dayCount == 6300) quietCounters();
    if (s.dayCount == 6305) {
        s.floodLevel = 10;
        floodLevel7(g);
    }
    if (s.dayCount == 6312) return storyDayMails(g), true;
    return false;
}

void simulatedDay(Game& g) {
    GameState& s = g.s;
    if (s.dayCount > s.ectoStartDay) ectoRoutine(g);
    buildListRefresh(g);
    updateHoverInfo(g);
    dailyReset(g);
    evacuationStep(g);
    productionPass(g);
    firePass(g);
    dayBalances(g);
    ratEvents(g);
    populationTimers(g);
    if (s.dayCount >= 450 && s.storyPhase <= 9) {
        emergencyDeposit(g);
        fever(g);
    }
    consumptionPass(g);
    researchAnnouncements(g);
    // While the doors are sealed, building work stands still; the counters resume where they
    // stopped.
    if (!s.sealed) constructionCountdown(g);
    advanceResearch(g);
    failureChance(g);
    riotCheck(g);
    unrestDecay(g);
    moraleLimits(g);
    if (s.dayCount >= 230) crime(g);
    dailyDrifts(g);
    if (s.dayCount >= 120) departmentMails(g);
}

void endOfTick(Game& g) {
    GameState& s = g.s;
    updateGaugeTooltips(g);
    if (s.floodRestorePending) {
        s.level7Flooded = true;
        s.floodRestorePending = false;
    }
    if (s.dayRoll == 29) sabotageAfterEffect(g);
}

}  // namespace

void buildListRefresh(Game& g) {
    GameState& s = g.s;
    s.cursorPos[0] = g.io.mouse->x();
    s.cursorPos[1] = g.io.mouse->y();
    // Past x 1250 the list is painted on every tick and its countdown is cleared, so the first
    // tick after the mouse leaves refreshes at once. Left of 1250 the list refreshes every fourth
    // tick. At exactly 1250 neither branch runs.
    if (s.cursorPos[0] > 1250) {
        paintBuildList(g);
        s.listRefreshCountdown = 0;
        g.io.events->processPending();
        s.cursorPos[0] = g.io.mouse->x();
        s.cursorPos[1] = g.io.mouse->y();
    }
    if (s.cursorPos[0] < 1250) {
        s.listRefreshCountdown -= 1;
        if (s.listRefreshCountdown < 1) {
            s.listRefreshCountdown = 4;
            refreshBuildList(g);
            paintBuildList(g);
            g.io.events->processPending();
        }
    }
}

void dayTick(Game& g) {
    GameState& s = g.s;
    s.dayRoll = 0;  // the day's random roll, drawn by the events of the day
    startOfTick(g);
    calendar(g);
    yearLimitAndTrust(g);
    if (!s.gameOver) {
        bool skip = storyStart(g);
        if (!skip) skip = storyDays(g);
        if (!skip) simulatedDay(g);
    }
    endOfTick(g);
    g.history.sample(s);
}

void pauseGameClick(Game& g) {
    Control& b = g.ui.get("PauseGame");
    const std::string tag = upperText(b.tag);
    // The tag switches between True and False in any letter case. Any other tag changes nothing,
    // and the list is still repainted.
    if (tag == "TRUE") {
        b.tag = "False";
        pauseForScreen(g);
        g.ui.setPicture(b, "Raum(0)", PicKind::Pressed);
    } else if (tag == "FALSE") {
        b.tag = "True";
        resumeFromScreen(g);
        g.ui.setPicture(b, "Raum(0)", PicKind::Normal);
    }
    paintBuildList(g);
}

void registerDayTick(Dispatch& d) {
    d.timer(TimerId::TimerCount, dayTick);
    d.routine0("dayTick", dayTick);
    d.routine0("buildListRefresh", buildListRefresh);
    d.click("PauseGame", [](Game& g, int) { pauseGameClick(g); });
}
