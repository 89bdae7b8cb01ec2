/*
 * Keeps the build list's buttons and the room info text in step with the game state.
 * refreshBuildList sets each type button's visibility and lamp picture. paintBuildList prints
 * captions in relief into button canvases, skipping any canvas whose version, caption and mark
 * match what was recorded at its last print. reprintResearchCaption redraws the research text and
 * records the canvas version. roomInfo builds a type's production and needs text, which is split
 * into two pages while hovered. drawSlotNumbers writes numbers on empty and awake slots.
 */
#include "presentation/build_list.h"

#include <string>
#include <utility>

#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "window/game.h"

namespace {

// Relief print: three times in the shade colour, then once in the caption colour.
void reliefPrint(Canvas& cv, const GameState& s, const std::string& text,
                 std::initializer_list<std::pair<int, int>> shade, int x, int y) {
    // The shade offsets are printed first, so the caption colour lands on top of them.
    for (const auto& p : shade) cv.print(p.first, p.second, text, s.captionShade);
    cv.print(x, y, text, s.captionColour);
}

}  // namespace

// The game counts as running while the pause button's tag, passed through upperText, equals TRUE.
bool gameRuns(Game& g) { return upperText(g.ui.get("PauseGame").tag) == "TRUE"; }

void refreshBuildList(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    for (int t = 1; t <= kLastType; ++t) {
        Control& b = *ui.lbutton[t];
        const std::string& status = s.typeStatus[t];
        // A type whose status is Wait or False is hidden; any other status shows its button.
        b.visible = status != "Wait" && status != "False";
        if (t == kLabor && s.labBuilt) b.visible = false;  // one Labor only

        // Lamp: red when the resources fall short, green when they cover the cost, yellow for a
        // new type; at exactly the cost the lamp stays as it was.
        PicKind lamp = PicKind::None;
        if (s.resources < s.typeBuildCost[t]) lamp = PicKind::Pressed;
        // Above the cost, a button tagged UNBUILD gets the Disabled picture instead of Normal.
        if (s.resources > s.typeBuildCost[t]) lamp = b.tag == "UNBUILD" ? PicKind::Disabled : PicKind::Normal;
        // setPicture runs only when the lamp actually changes, so a steady lamp leaves the button
        // untouched.
        if (lamp != PicKind::None && (b.pictureHolder != "Raum(0)" || b.pictureKind != lamp))
            ui.setPicture(b, "Raum(0)", lamp);
    }
}

void paintBuildList(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;

    Control& research = ui.get("Research");
    // The research frame is Pressed when the lab is not working, Disabled while research days
    // remain, and Normal otherwise.
    PicKind frame = PicKind::Normal;
    if (!s.labWorking)
        frame = PicKind::Pressed;
    else if (s.researchDays > 0)
        frame = PicKind::Disabled;

    // An entry whose canvas is as it was last painted, with the same name, is left alone: the
    // list is repainted every few days, mostly with nothing new.
    int open = 0;
    // The count of types in status False includes index 0, which has no button, and is kept in
    // s.openProjects.
    for (int t = 0; t <= kLastType; ++t)
        if (s.typeStatus[t] == "False") ++open;
    s.openProjects = open;
    // The laboratory's entry shows the count of open projects after its name.
    std::string openMark;
    // Three open projects give "(3)"; none gives an empty mark.
    if (open > 0) openMark.append("(").append(std::to_string(open)).append(")");

    for (int t = 1; t <= kLastType; ++t) {
        Control& b = *ui.lbutton[t];
        // Only the Labor entry compares against a freshly built mark. For every other entry, mark
        // is paintedFrom itself, so only the canvas version and the caption decide.
        const std::string& mark = t == kLabor ? openMark : b.paintedFrom;
        if (b.canvas && b.canvas->version() == b.paintedVersion && b.caption == s.typeName[t] && b.paintedFrom == mark)
            continue;
        b.caption = s.typeName[t];
        b.tooltip = gameText("build_list.cost_tooltip", {{"cost", numText(s.typeBuildCost[t])}});
        // Without a canvas, only the caption and tooltip change and nothing is recorded.
        if (!b.canvas) continue;
        b.canvas->clear();
        reliefPrint(*b.canvas, s, s.typeName[t], {{5, 2}, {6, 2}, {6, 1}}, 5, 1);
        if (t == kLabor && !openMark.empty()) b.canvas->print(37, 1, openMark, s.captionColour);
        // The version is read after printing, so the skip test compares against the canvas as it
        // now stands.
        b.paintedVersion = b.canvas->version();
        b.paintedFrom = mark;
    }

    std::string caption;
    if (research.tag == "WORKING") {
        caption = gameText("build_list.research.stop");
        research.tooltip = gameText("build_list.research.stop_tooltip");
    } else {
        // Two digits leave room only for the short word.
        caption = gameText(open > 9 ? "build_list.research.short" : "build_list.research.caption",
                           {{"open", std::to_string(open)}});
        research.tooltip = gameText("build_list.research.tooltip");
    }
    // Repainted when the canvas changed, the text changed, or the frame picture differs from the
    // wanted one.
    const bool researchSame = research.canvas && research.canvas->version() == research.paintedVersion &&
                              research.caption == caption && research.pictureKind == frame &&
                              research.pictureHolder == "Raum(0)";
    if (!researchSame) {
        ui.setPicture(research, "Raum(0)", frame);
        // The caption is stored first because reprintResearchCaption reads it from the control.
        research.caption = caption;
        reprintResearchCaption(g);
    }

    Control& pause = ui.get("PauseGame");
    const std::string pauseCaption = gameText(gameRuns(g) ? "build_list.pause" : "build_list.start");
    // Repainted when the canvas changed since its last print, or when the text changed, for
    // instance after gameRuns flips.
    if (pause.canvas && (pause.canvas->version() != pause.paintedVersion || pause.caption != pauseCaption)) {
        pause.caption = pauseCaption;
        pause.canvas->clear();
        reliefPrint(*pause.canvas, s, pause.caption, {{9, 2}, {10, 2}, {10, 1}}, 9, 1);
        pause.paintedVersion = pause.canvas->version();
    }

    Control& scrap = ui.get("ScrapRoom");
    const std::string scrapCaption = gameText("build_list.scrap");
    if (scrap.canvas && (scrap.canvas->version() != scrap.paintedVersion || scrap.caption != scrapCaption)) {
        scrap.caption = scrapCaption;
        scrap.canvas->clear();
        reliefPrint(*scrap.canvas, s, scrap.caption, {{10, 1}, {10, 2}, {9, 2}}, 9, 1);
        scrap.paintedVersion = scrap.canvas->version();
    }
}

void reprintResearchCaption(Game& g) {
    Control& research = g.ui.get("Research");
    if (!research.canvas) return;
    // The research text uses its own shade offsets around the same caption position, (5, 1).
    reliefPrint(*research.canvas, g.s, research.caption, {{6, 1}, {6, 2}, {5, 1}}, 5, 1);
    research.paintedVersion = research.canvas->version();
}

bool roomInfoSecondPage(const GameState& s, int type) {
    // The second page shows when the hovered slot holds this type and the bracket phase has
    // reached 5.
    return validType(type) && validSlot(s.hoverSlot) && s.slotType[s.hoverSlot] == type && s.infoBracketPhase >= 5;
}

std::string roomInfo(Game& g, int t) {
    const GameState& s = g.s;
    std::string text;
    if (!validType(t)) return text;
    const bool hovered = validSlot(s.hoverSlot) && s.slotType[s.hoverSlot] == t;
    auto line = [&](double value, const char* key) {
        // A zero amount adds no line.
        if (value != 0) text += gameText(key, {{"amount", numText(value)}, {"br", s.lineBreak}});
    };

    line(s.typeEnergyOut[t], "room_info.output.energy");
    line(s.typeWaterOut[t], "room_info.output.water");
    line(s.typeFoodOut[t], "room_info.output.food");
    line(s.typeMoraleOut[t], "room_info.output.morale");
    line(s.typeHousing[t], hovered ? "room_info.output.housing_hovered" : "room_info.output.housing");
    line(s.typeIqOut[t], "room_info.output.iq");
    line(s.typeHealthOut[t], "room_info.output.health");
    line(s.typeResourceOut[t], "room_info.output.resource");
    line(s.typeAirOut[t], "room_info.output.air");
    line(s.typeMaintenanceOut[t], "room_info.output.maintenance");
    line(s.typeSecurityOut[t], "room_info.output.security");

    // Cue 93 sounds at phase 0, as the first page opens, and again at phase 5, as the second page
    // opens.
    if (s.infoBracketPhase == 0) playNumberedCue(g, "93");
    if (hovered && s.infoBracketPhase < 5) return text;  // the hover panel's first page: production only
    text += gameText("room_info.needs_heading", {{"br", s.lineBreak}});
    // On the hovered second page, both the production lines and the heading are dropped. Unhovered
    // text keeps both.
    if (hovered && s.infoBracketPhase >= 5) text.clear();  // second page: needs only
    if (s.infoBracketPhase == 5) playNumberedCue(g, "93");

    line(s.typeEnergyUse[t], "room_info.use.energy");
    line(s.typeWaterUse[t], "room_info.use.water");
    line(s.typeFoodUse[t], "room_info.use.food");
    line(s.typeMoraleUse[t], "room_info.use.morale");
    line(s.typeWorkers[t], "room_info.use.workers");
    line(s.typeIqNeeded[t], "room_info.use.iq");
    line(s.typeHealthUse[t], "room_info.use.health");
    line(s.typeResourceUse[t], "room_info.use.resource");
    line(s.typeAirUse[t], "room_info.use.air");
    return text;
}

void drawSlotNumbers(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    for (int i = 0; i <= kLastSlot; ++i) {
        Control& c = *ui.kavrek[i];
        const SlotState st = s.slotState[i];
        // The grey's red part rises with the index: slot 0 gives 112, and slot 12 gives 112 +
        // roundToInt(2.4).
        c.foreColor = {112 + roundToInt(i / 5.0), 112, 112};
        // Only empty and awake slots get a number, though the colour above is set for every slot.
        if (st != SlotState::Empty && st != SlotState::Awake) continue;
        if (st == SlotState::Awake) {
            c.foreColor = {176, 176, 176};
            if (c.pictureHolder != "PicStore" || c.pictureKind != PicKind::Normal)
                ui.setPicture(c, "PicStore", PicKind::Normal);
        }
        // Indices below 10 print at x 55, the rest at 50; index 10 prints "11" at 50.
        if (c.canvas) c.canvas->print(i < 10 ? 55 : 50, 49, std::to_string(i + 1), c.foreColor);
    }
}
