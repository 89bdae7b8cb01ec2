#include "commands/repair.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "presentation/build_list.h"
#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/room_catalogue.h"
#include "rules/screen_close.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

int slotTypeOf(const GameState& s, int slot) {
    const int t = s.slotType[slot];
    return validType(t) ? t : 0;
}

void showTechnician(Game& g) {
    Control& portrait = g.ui.get("Passbild");
    g.ui.setPicture(portrait, "Passbild2", PicKind::Normal);
    portrait.visible = true;
}

}  // namespace

void offerRepair(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const int k = s.selectedSlot;
    if (!validSlot(k)) return;
    pauseForScreen(g);
    ui.get("Screen").visible = true;
    hideScreenButtons(g);
    ui.get("Passbild").visible = false;
    ui.get("BOX_REPAIR").visible = true;
    ui.get("BOX_CANCEL").visible = true;
    paintButtonCaptions(g);
    Control& label = ui.get("ScreenLabel");
    label.alignment = Align::Center;
    playNamedCue(g, "KIMAIL");
    label.caption = gameText(
        "repair.offer",
        {{"br", s.lineBreak}, {"room", s.typeTitle[slotTypeOf(s, k)]}, {"cost", numText(s.slotRepairCost[k])}});
}

void repairSlot(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    pauseForScreen(g);
    // A strong AI repairs for free, and takes over the player's repair order for its own slot.
    const bool byAi = s.aiLevel > 5;
    if (byAi) s.selectedSlot = s.aiRepairSlot;
    const int k = s.selectedSlot;

    // Only a failed room can be repaired: an order that reaches a slot already repaired or working
    // again (the AI's slot of last time, or a selection moved meanwhile) changes nothing.
    if (!validSlot(k) || s.slotState[k] != SlotState::Destroyed) {
        ui.get("Screen").visible = false;
        drawSlotNumbers(g);
        resumeFromScreen(g);
        return;
    }
    if (!byAi) {
        if (s.resources - s.slotRepairCost[k] < 1) {
            showMail(g, {kRikPalmer, gameText("repair.shortage.subject"),
                         gameText("repair.shortage.body", {{"br", s.lineBreak}})});
            return;
        }
        s.resources -= s.slotRepairCost[k];
    }

    s.slotState[k] = SlotState::Reconstruct;
    // Every 25 maintenance points save a day; a repair takes at least 3 days.
    const int t = slotTypeOf(s, k);
    s.slotDaysLeft[k] = std::max(3, s.typeRepairDays[t] - static_cast<int>(intPart(s.maintenanceIndex / 25)));
    // The failure display may have left the tile in another drawing mode.
    if (Canvas* c = ui.kavrek[k]->canvas.get()) c->setDrawMode(DrawMode::CopyPen);
    s.moraleMinus -= 50;

    ui.get("Screen").visible = false;
    drawSlotNumbers(g);
    resumeFromScreen(g);
    playNamedCue(g, "REPAIR");
}

void lockAiMachine(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const int k = s.selectedSlot;
    if (!validSlot(k)) return;
    s.accessViolations += 1;
    const int executed = 4 * s.accessViolations;
    const TextTable::Parameters values = {{"br", s.lineBreak},
                                          {"slot", std::to_string(k + 1)},
                                          {"room", s.typeListText[slotTypeOf(s, k)]},
                                          {"ai_name", upperText(s.aiName)},
                                          {"executed", std::to_string(executed)}};
    Control& label = ui.get("ScreenLabel");
    if (s.accessViolations < 3) {
        label.caption = gameText("repair.ai_machine.warning", values);
    } else {
        label.caption = gameText("repair.ai_machine.punished", values);
        s.headcount -= executed;
        s.moraleMinus += 150;
        // Straight off the trust, without the end-of-game test: the next trust change applies it.
        s.trust -= 10;
    }
    hideScreenButtons(g);
    ui.get("Passbild").visible = false;
    pauseForScreen(g);
    ui.get("BOX_DESTROY").visible = false;
    ui.get("BOX_CANCEL").visible = true;
    ui.get("Screen").visible = true;
    paintButtonCaptions(g);
    playSoundFile(g, "61.wav");
    drawSlotNumbers(g);
}

void offerClearing(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const int k = s.selectedSlot;
    if (!validSlot(k)) return;

    if (k >= kFirstFloodSlot && s.level7Flooded) {
        showTechnician(g);
        hideScreenButtons(g);
        ui.get("BOX_OK").visible = true;
        ui.get("ScreenLabel").caption = gameText("repair.clear.flooded", {{"br", s.lineBreak}});
        ui.get("Screen").visible = true;
        pauseForScreen(g);
        paintButtonCaptions(g);
        playNumberedCue(g, "61");
        drawSlotNumbers(g);
        return;
    }

    const SlotState st = s.slotState[k];
    const bool nothingToClear =
        st == SlotState::Empty || st == SlotState::Awake || st == SlotState::Construct || st == SlotState::Burning;
    // After the evacuation has begun nothing is torn down any more.
    if (nothingToClear || s.storyPhase > 5) {
        drawSlotNumbers(g);
        return;
    }

    const int t = slotTypeOf(s, k);
    if (s.aiLevel >= 5 && aiMachine(t)) {
        lockAiMachine(g);
        drawSlotNumbers(g);
        return;
    }

    Control& scrap = ui.get("ScrapRoom");
    ui.copyPicture(scrap, *ui.lbutton[kNoTypeButton]);
    paintBuildList(g);
    showTechnician(g);
    pauseForScreen(g);
    const int cost = s.typeBuildCost[t];
    if (cost >= 1) {
        const bool burned = st == SlotState::Burned;
        const int refund = static_cast<int>(intPart(burned ? cost / 3.0 : cost / 2.0));
        ui.get("ScreenLabel").caption =
            gameText(burned ? "repair.clear.burned" : "repair.clear.room", {{"br", s.lineBreak},
                                                                            {"slot", std::to_string(k + 1)},
                                                                            {"room", s.typeTitle[t]},
                                                                            {"refund", std::to_string(refund)}});
        playNumberedCue(g, "75");
        hideScreenButtons(g);
        ui.get("BOX_DESTROY").visible = true;
        ui.get("BOX_CANCEL").visible = true;
        ui.get("Screen").visible = true;
        paintButtonCaptions(g);
    } else {
        // A slot without a room of its own (an empty slot put to sleep) has nothing to clear.
        resumeFromScreen(g);
    }
    drawSlotNumbers(g);
}

void clearSlot(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // The slot selected now: a click on another slot while the question was open moves the order.
    const int k = s.selectedSlot;
    ui.get("Screen").visible = false;
    if (!validSlot(k)) {
        resumeFromScreen(g);
        return;
    }
    const int t = slotTypeOf(s, k);
    const double cost = s.typeBuildCost[t];
    s.resources += intPart(s.slotState[k] == SlotState::Burned ? cost / 3 : cost / 2);
    playNumberedCue(g, "86");

    if (t == 12) {
        // Research waits until a new lab works; the project itself is kept.
        s.labBuilt = false;
        s.labWorking = false;
        ui.lbutton[12]->visible = true;
        ui.lbutton[12]->enabled = true;
    }
    if (t == kEctoSchild) {
        s.ectoShieldBuilt = false;
        ui.lbutton[kEctoSchild]->enabled = true;
    }
    if (ruleTypeName(s, t).rfind("KI", 0) == 0) {
        changeTrust(g, 1.7, lastingGameText("repair.trust.ai_room_cleared"));
    }

    s.slotState[k] = SlotState::Empty;
    s.slotType[k] = 0;
    Control& tile = *ui.kavrek[k];
    ui.setPicture(tile, "EMPTY_ROOMS", PicKind::Normal);
    tile.tooltip = gameText("repair.tooltip.cleared");

    resumeFromScreen(g);
    drawSlotNumbers(g);
}

void registerRepair(Dispatch& d) {
    d.routine0("offerRepair", offerRepair);
    d.routine0("repairSlot", repairSlot);
    d.routine0("lockAiMachine", lockAiMachine);
    d.click("ScrapRoom", [](Game& g, int) {
        const Control& scrap = g.ui.get("ScrapRoom");
        if (scrap.visible && scrap.enabled) offerClearing(g);  // disabled while a dialog is open
    });
    d.click("BOX_REPAIR", [](Game& g, int) { repairSlot(g); });
    d.click("BOX_DESTROY", [](Game& g, int) { clearSlot(g); });
}
