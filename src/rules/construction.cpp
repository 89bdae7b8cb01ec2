/*
 * Runs the daily countdowns of building work and of the lab's project on the shared GameState.
 * constructionCountdown walks every slot and counts its days left down to the resting value -1.
 * When the counter reaches 1, a site under work becomes a room in service, or goes back to empty
 * when its type is out of range. advanceResearch counts down the project's days and moves its
 * progress bar, calling researchCompleted on the last day. researchCompleted mails the result,
 * unlocks the type and resets the lab's button.
 */
#include "rules/construction.h"

#include <algorithm>

#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "rules/random_events.h"
#include "window/game.h"

namespace {

// A slot whose type number is out of range holds no room.
int roomType(const GameState& s, int slot) {
    int t = s.slotType[slot];
    return validType(t) ? t : 0;
}

bool underWork(SlotState st) { return st == SlotState::Construct || st == SlotState::Reconstruct; }

}  // namespace

std::string typeTitleInCapitals(const GameState& s, int type) {
    return validType(type) ? upperText(s.typeTitle[type]) : std::string();
}

void constructionCountdown(Game& g) {
    GameState& s = g.s;
    for (int i = 0; i <= kLastSlot; ++i) {
        // Only a site still under work finishes: a site that burns or floods meanwhile keeps its ruin.
        bool working = underWork(s.slotState[i]);
        // The type's cue plays in the same tick that finishes the room: it is checked at 2, before
        // the counter drops to the 1 that puts the room into service.
        if (s.slotDaysLeft[i] == 2 && working) playTypeCue(g, i);
        // A counter of -1 means no countdown, and the slot is skipped. Any lower value the
        // decrement produces is brought back to -1 at the end of the loop, so 0 becomes -1 and
        // stays there.
        if (s.slotDaysLeft[i] == -1) continue;
        s.slotDaysLeft[i] -= 1;
        int t = roomType(s, i);
        if (working) drawWorkProgress(g, i, t);
        if (s.slotDaysLeft[i] == 1 && working) {
            if (t == 0) {
                s.slotState[i] = SlotState::Empty;
            } else {
                // Only a construction order bound a crew; a repair frees none.
                if (s.slotState[i] == SlotState::Construct) s.workers -= s.buildCrew;
                s.slotState[i] = SlotState::Aktiv;
            }
        }
        if (s.slotDaysLeft[i] < -1) s.slotDaysLeft[i] = -1;
    }
}

void advanceResearch(Game& g) {
    GameState& s = g.s;
    Control& labEntry = *g.ui.lbutton[kLabor];
    if (s.labWorking && s.researchDays > 0) {
        labEntry.enabled = false;
        s.researchDays -= 1;
        // Two days before the project ends, the random events are put off by setting postponeDays
        // to 5 and calling postponeEvents.
        if (s.researchDays == 2) {
            s.postponeDays = 5;
            postponeEvents(g);
        }
        if (s.researchDays < 1) {
            s.researchDays = 0;
            s.researchProgress = 0;
            researchCompleted(g);
            s.typeDescription[kLabor] = gameText("tooltip.lab_idle");
        }
    }
    if (s.labWorking) {
        s.researchProgress += s.researchRate;
        labEntry.visible = false;
        // The bar stops at 60: a rate of 0 holds it there until researchCompleted sets the rate
        // again.
        if (s.researchProgress > 60) {
            s.researchProgress = 60;
            s.researchRate = 0;
        }
    }
}

void researchCompleted(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    ui.setTimer(TimerId::TimerCount, false);
    hideScreenButtons(g);
    showMail(g, {kRikPalmer, gameText("mail.research_done.subject"),
                 gameText("mail.research_done.body", {{"project", typeTitleInCapitals(s, s.researchType)}})});
    s.moraleMinus -= 100;
    // A project on a type number out of range has nothing to unlock.
    if (validType(s.researchType)) {
        s.typeStatus[s.researchType] = "True";
        ui.lbutton[s.researchType]->tag = "UNBUILD";
    }
    ui.get("Screen").visible = true;
    Control& research = ui.get("Research");
    research.tag = "IDLE";
    ui.copyPicture(research, *ui.lbutton[kNoTypeButton]);
    // A rate of -1 makes each later daily addition in advanceResearch lower the progress instead
    // of raising it.
    s.researchRate = -1;
}

void registerConstruction(Dispatch& d) {
    d.routine0("constructionCountdown", constructionCountdown);
    d.routine0("advanceResearch", advanceResearch);
    d.routine0("researchCompleted", researchCompleted);
}
