/*
 * Handles clicks on room slots, build-list entries and the message screen's build, cancel and Ok
 * buttons, and registers them with the dispatcher. A slot click moves the yellow frame and
 * selectedSlot and toggles the slot's state. A list click sets hoverRoomType and calls offerBuild,
 * which checks placement, the slot and the cost, then fills the screen and stores pendingBuildType
 * and pendingBuildSlot. The build button reads that pending pair, checks free workers and the slot
 * again, and turns the slot into a construction site, charging the cost and tying up the build
 * crew. The build button acts only while the screen and its button are shown.
 */
#include "commands/building.h"

#include <cctype>

#include "commands/repair.h"
#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "record/room_catalogue.h"
#include "rules/screen_close.h"
#include "window/game.h"

namespace {

// There is no beep file; the short radar bleep serves as the window's beep.
void beep(Game& g) { playSoundFile(g, "radar_bleep_2.wav"); }

// Gives an empty title for an out-of-range type, so the prefix tests below fail instead of
// indexing the type tables.
std::string titleOf(const GameState& s, int t) { return validType(t) ? ruleTypeTitle(s, t) : std::string(); }

// rfind from position 0 can match only at the start, so this is a prefix test that never searches
// the rest of the text.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// kKiVersion3 counts as an AI type besides whatever aiMachine reports; list clicks use this to
// refuse AI entries while the AI is shut down.
bool isAiType(int t) { return t == kKiVersion3 || aiMachine(t); }

// Empty and Awake both mean no room stands on the slot (Awake is an empty slot lit by a click), so
// either may take a build.
bool slotFree(const GameState& s, int k) {
    return s.slotState[k] == SlotState::Empty || s.slotState[k] == SlotState::Awake;
}

void technicianMail(Game& g, const std::string& subject, const std::string& body) {
    showMail(g, {kRikPalmer, subject, body});
}

// t indexes typeName directly, so callers must pass a valid type; offerBuild has already checked
// it.
void shortageMail(Game& g, int t) {
    const GameState& s = g.s;
    technicianMail(g, gameText("build.shortage.subject"),
                   gameText("build.shortage.body", {{"room", s.typeName[t]}, {"br", s.lineBreak}}));
}

void slotTakenMail(Game& g) {
    technicianMail(g, gameText("build.slot_taken.subject"), gameText("build.slot_taken.body", {{"br", g.s.lineBreak}}));
}

// A placement rule refused the slot: the technician says why, with Ok.
void showPlacementText(Game& g, const std::string& text) {
    WindowModel& ui = g.ui;
    Control& portrait = ui.get("Passbild");
    ui.setPicture(portrait, "Passbild2", PicKind::Normal);
    portrait.visible = true;
    // The repair button may still be up from an earlier screen; hiding it leaves Ok as the only
    // way out, and okClick resumes the game.
    ui.get("BOX_REPAIR").visible = false;
    ui.get("ScreenLabel").caption = text;
    ui.get("BOX_OK").visible = true;
    ui.get("Screen").visible = true;
    pauseForScreen(g);
}

// Only five refusals have texts. Every other result, success included, gives an empty string,
// which offerBuild takes as no refusal.
std::string placementText(const GameState& s, Placement p) {
    const char* key = nullptr;
    switch (p) {
        case Placement::EctoLevel1Only:
            key = "build.placement.shield_top_level";
            break;
        case Placement::TerraformerSlot30Only:
            key = "build.placement.terraformer_slot";
            break;
        case Placement::Level7Only:
            key = "build.placement.level_7";
            break;
        case Placement::Level7Flooded:
            key = "build.placement.level_7_flooded";
            break;
        case Placement::PumpLevel6Only:
            key = "build.placement.pump_level_6";
            break;
        default:
            return "";
    }
    return gameText(key, {{"br", s.lineBreak}});
}

// The click on room slot k.
void slotClick(Game& g, int k) {
    // The slot is checked before ui.kavrek[k] is dereferenced.
    if (!validSlot(k)) return;
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& tile = *ui.kavrek[k];
    Control& frame = ui.get("YellowFrame");
    // The frame sits 2 pixels outside the tile on each side; a tile at left 100 puts the frame at
    // 98.
    frame.left = tile.left - 2;
    frame.top = tile.top - 2;
    // selectedSlot is set even when the game is not running or a screen is open, so a later repair
    // or clear acts on this slot.
    s.selectedSlot = k;

    // The state changes only while the game runs and no message screen is open; otherwise the
    // click just moves the frame and redraws the numbers.
    if (gameRuns(g) && !ui.get("Screen").visible) {
        // Once level 7 floods, slots from kFirstFloodSlot on only play a sound and keep their
        // state.
        if (k >= kFirstFloodSlot && s.level7Flooded) {
            playSoundFile(g, "50.wav");
        } else {
            const int t = s.slotType[k];
            const std::string title = titleOf(s, t);
            // Above AI level 6, any slot whose title starts with KI is refused; this early return
            // still redraws the slot numbers.
            if (s.aiLevel > 6 && startsWith(title, "KI")) {
                // The AI does not let the commander touch its machines.
                playNamedCue(g, "DENIED");
                drawSlotNumbers(g);
                return;
            }
            ui.get("BOX_NOTFALL").visible = false;
            // A destroyed room goes to the repair offer instead of the toggle below.
            if (s.slotState[k] == SlotState::Destroyed) {
                offerRepair(g);
            } else {
                hideScreenButtons(g);
                ui.get("BOX_BUILD").visible = true;
                ui.get("BOX_CANCEL").visible = true;
                // The click toggles the slot: Empty and Awake swap, Aktiv goes to Sleep and Sleep
                // back to Aktiv. Burned only plays a cue, and the remaining states are left
                // unchanged.
                switch (s.slotState[k]) {
                    case SlotState::Burned:
                        playNumberedCue(g, "89");
                        break;
                    case SlotState::Empty:
                        s.slotState[k] = SlotState::Awake;
                        tile.tooltip = gameText("build.tooltip.empty");
                        s.hoverRoomType = kLeer;
                        s.pendingBuildType = kLeer;
                        s.pendingBuildSlot = k;
                        playNumberedCue(g, "71r");
                        break;
                    case SlotState::Awake:
                        s.slotState[k] = SlotState::Empty;
                        tile.tooltip = gameText("build.tooltip.off");
                        playNumberedCue(g, "71");
                        break;
                    case SlotState::Aktiv:
                        s.slotState[k] = SlotState::Sleep;
                        playNumberedCue(g, "71");
                        break;
                    case SlotState::Sleep:
                        // The KI-Treibhaus wakes even while the AI is shut down, because this test
                        // comes before the SHUTDOWN test.
                        if (validType(t) && ruleTypeName(s, t) == "KI-Treibhaus") {
                            s.slotState[k] = SlotState::Aktiv;
                            // The waking cue is named by the type number, so type 12 plays cue
                            // "12".
                            playNumberedCue(g, std::to_string(t));
                        } else if (startsWith(title, "KI") && s.aiState == "SHUTDOWN") {
                            // AI machines stay off while the AI is shut down.
                            playNumberedCue(g, "71");
                        } else {
                            s.slotState[k] = SlotState::Aktiv;
                            playNumberedCue(g, std::to_string(t));
                        }
                        break;
                    default:
                        break;
                }
            }
        }
    }
    // The numbers are redrawn on every path past the slot check, including the one where the game
    // is not running.
    drawSlotNumbers(g);
}

// The click on build-list entry t.
void listClick(Game& g, int t) {
    // List types run from 1 to kLastType; an index outside that range is ignored before ui.lbutton
    // is dereferenced.
    if (t < 1 || t > kLastType) return;
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& entry = *ui.lbutton[t];
    if (!entry.visible || !entry.enabled) return;  // hidden and disabled entries take no clicks

    // hoverRoomType is set before pending events run. A hover handler among those events may
    // overwrite it, which the check further down catches.
    s.hoverRoomType = t;
    g.io.events->processPending();
    // The fast animation timer runs only while the game runs and no dialog is open, so a second
    // click on the list while the build screen is up does nothing.
    if (s.storyPhase <= 9 && ui.timer(TimerId::AnimationFast).enabled) {
        // Type 27 is the AI upgrade. At AI level 2 or above the click only repaints the captions.
        if (t == 27 && s.aiLevel > 1) {
            // the AI upgrade is installed only once
        } else if (s.aiState == "SHUTDOWN" && isAiType(t)) {
            // AI types are refused with cue 61 while the AI is shut down.
            playNumberedCue(g, "61");
            paintButtonCaptions(g);
            return;
        } else {
            playNumberedCue(g, "52");
            pauseForScreen(g);
            ui.setPicture(entry, "LButton(35)", PicKind::Normal);
            entry.tag.clear();
            ui.get("CloseScreen").visible = true;
            Control& label = ui.get("ScreenLabel");
            label.foreColor = kScreenText;
            label.caption.clear();
            paintBuildList(g);
            if (s.hoverRoomType != t) {
                // the hover update ran while window events were let through
                s.hoverRoomType = t;
                beep(g);
            }
            // offerBuild reads hoverRoomType and selectedSlot, so both must be settled before this
            // call.
            offerBuild(g);
        }
    }
    paintButtonCaptions(g);
}

void buildClick(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    // A button on a closed screen cannot be pressed: a second click after the order was placed
    // finds the screen gone and builds nothing twice.
    if (!ui.get("Screen").visible || !ui.get("BOX_BUILD").visible) return;

    // Free hands are the unassigned residents minus strikers, prisoners, the sick and those
    // already working. For example, 40 unassigned, 5 striking, 2 prisoners, 3 sick and 20 working
    // leave 10.
    double freeWorkers = s.unassignedResidents - s.strikers - s.prisoners - s.sickResidents - s.workers;
    const int T = s.pendingBuildType, S = s.pendingBuildSlot;
    // The worker test comes first, so a shortage of workers is reported even when no order was
    // prepared.
    if (freeWorkers < s.buildCrew) {
        ui.get("ScreenLabel").caption = gameText("build.too_few_workers", {{"crew", std::to_string(s.buildCrew)}});
        ui.get("BOX_BUILD").visible = false;
        ui.get("BOX_CANCEL").visible = false;
        ui.get("BOX_OK").visible = true;
        paintButtonCaptions(g);
    } else if (T < 1 || T > kLastType || !validSlot(S)) {
        return;  // no order was prepared
    } else if (!slotFree(s, S)) {
        // The slot was taken since the offer: say so instead of building over it.
        slotTakenMail(g);
    } else {
        // The slot stores typeId[T], not the list index T itself.
        s.slotType[S] = s.typeId[T];
        s.slotState[S] = SlotState::Construct;
        s.slotDaysLeft[S] = s.typeBuildDays[T];
        // Either construction site, half of the time each; only a look, so the visual generator.
        ui.setPicture(*ui.kavrek[S], "PicStore_Build", g.visualRandom() < 0.5 ? PicKind::Pressed : PicKind::Disabled);
        // Cost and crew are taken only here, at the build, not at the offer; offerBuild checked
        // that at least 1 resource would remain.
        s.resources -= s.typeBuildCost[T];
        s.workers += s.buildCrew;
        ui.get("Screen").visible = false;
        // This undoes the pause that the list click took when it opened the offer.
        resumeFromScreen(g);
        // Types 12 and 28 set flags; clearSlot resets labBuilt when a type 12 room is cleared.
        if (T == 12) s.labBuilt = true;
        if (T == 28) s.ectoShieldBuilt = true;
        playNamedCue(g, "BUILD");
    }
    // The list and captions are repainted on every path except the missing-order return.
    refreshBuildList(g);
    paintBuildList(g);
    paintButtonCaptions(g);
}

// Closes the screen but leaves pendingBuildType and pendingBuildSlot as they were.
void cancelClick(Game& g) {
    resumeFromScreen(g);
    g.ui.get("Screen").visible = false;
    playNamedCue(g, "BUTTON3");
}

// Ok closes any screen that shows it, so it also hides CPU_Core and restores the label colour that
// other screens may have changed.
void okClick(Game& g) {
    WindowModel& ui = g.ui;
    ui.get("ScreenLabel").foreColor = kScreenText;
    ui.get("Screen").visible = false;
    ui.get("CPU_Core").visible = false;
    drawSlotNumbers(g);
    playNamedCue(g, "BUTTON3");
    resumeFromScreen(g);
}

}  // namespace

// Checks in this order: the rule refusals, a free slot, then the cost. Each refusal returns early,
// and only an offer that passes all three sets the pending order.
void offerBuild(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const int t = s.hoverRoomType, k = s.selectedSlot;
    if (!validType(t) || !validSlot(k)) return;
    hideScreenButtons(g);

    // checkPlacement runs twice; the second call sees the slot state as changed below.
    Placement p = checkPlacement(s, t, k);
    if (p == Placement::InvalidOrder) return;  // no room type chosen
    // The AI upgrade is paid at once from typeBuildCost[27] and starts the AI's BOOT state and
    // timer, with no build screen and no pending order.
    if (p == Placement::AiInstall) {
        // The AI upgrade needs no room: it goes into the AI's own command room.
        s.resources -= s.typeBuildCost[27];
        s.aiState = "BOOT";
        g.ui.setTimer(TimerId::KI, true);
        return;
    }
    if (p == Placement::AiInstallTooCostly) {
        shortageMail(g, t);
        return;
    }
    std::string refusal = placementText(s, p);
    if (!refusal.empty()) {
        showPlacementText(g, refusal);
        return;
    }

    // A lit empty slot goes dark when a build is offered on it.
    if (s.slotType[k] == 0) s.slotState[k] = SlotState::Empty;
    p = checkPlacement(s, t, k);
    if (p == Placement::SlotTaken || !slotFree(s, k)) {
        slotTakenMail(g);
        return;
    }
    // Besides the rule's TooExpensive, a build must leave at least 1 resource. With 100 resources,
    // a room costing 100 is refused and one costing 99 is offered.
    if (p == Placement::TooExpensive || s.resources - s.typeBuildCost[t] < 1) {
        shortageMail(g, t);
        return;
    }

    // roomInfoText is built afresh here, whereas the composeRoomInfo routine may append to it.
    s.roomInfoText = roomInfo(g, s.hoverRoomType);
    s.buildInfoText = gameText("build.offer", {{"br", s.lineBreak},
                                               {"title", s.typeTitle[t]},
                                               {"cost", numText(s.typeBuildCost[t])},
                                               {"days", numText(s.typeBuildDays[t])},
                                               {"supplies", s.roomInfoText},
                                               {"comment", s.typeComment[t]}});
    ui.get("ScreenLabel").caption = s.buildInfoText;

    ui.get("Screen").visible = true;
    ui.get("BOX_BUILD").visible = true;
    ui.get("BOX_CANCEL").visible = true;
    Control& portrait = ui.get("Passbild");
    ui.setPicture(portrait, "Passbild2", PicKind::Normal);
    portrait.visible = true;
    // The pending pair is written last, only once the offer is shown; buildClick acts on it.
    s.pendingBuildType = t;
    s.pendingBuildSlot = k;
}

// Binds the routines by name and the clicks by control. Slot and list clicks receive the control's
// index; the screen buttons ignore it.
void registerBuilding(Dispatch& d) {
    d.routine0("refreshBuildList", refreshBuildList);
    d.routine0("paintBuildList", paintBuildList);
    // The console's composer appends to roomInfoText; the needs page starts it afresh.
    d.routine0("composeRoomInfo", [](Game& g) {
        GameState& s = g.s;
        const bool fresh = roomInfoSecondPage(s, s.hoverRoomType);
        std::string text = roomInfo(g, s.hoverRoomType);
        if (fresh)
            s.roomInfoText = std::move(text);
        else
            s.roomInfoText += text;
    });
    d.routine0("drawSlotNumbers", drawSlotNumbers);
    d.routine0("offerBuild", offerBuild);
    d.click("Kavrek", slotClick);
    d.click("LButton", listClick);
    d.click("BOX_BUILD", [](Game& g, int) { buildClick(g); });
    d.click("BOX_CANCEL", [](Game& g, int) { cancelClick(g); });
    d.click("BOX_OK", [](Game& g, int) { okClick(g); });
    // A click on a Raum control only beeps.
    d.click("Raum", [](Game& g, int) { beep(g); });
}
