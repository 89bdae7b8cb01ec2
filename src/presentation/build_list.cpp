#include "presentation/build_list.h"

#include <string>
#include <utility>

#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "window/game.h"

namespace {

// Relief print: three times in the shade colour, then once in the caption colour.
void reliefPrint(Canvas& cv, const GameState& s, const std::string& text,
                 std::initializer_list<std::pair<int, int>> shade, int x, int y) {
    for (const auto& p : shade) cv.print(p.first, p.second, text, s.captionShade);
    cv.print(x, y, text, s.captionColour);
}

void appendInfoLine(GameState& s, double value, const char* label) {
    if (value == 0) return;
    s.roomInfoText += "  " + numText(value) + label + s.lineBreak;
}

}  // namespace

bool gameRuns(Game& g) { return upperText(g.ui.get("PauseGame").tag) == "TRUE"; }

void refreshBuildList(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    for (int t = 1; t <= kLastType; ++t) {
        Control& b = *ui.lbutton[t];
        const std::string& status = s.typeStatus[t];
        b.visible = status != "Wait" && status != "False";
        if (t == kLabor && s.labBuilt) b.visible = false;  // one Labor only

        // Lamp: red when the resources fall short, green when they cover the cost, yellow for a
        // new type; at exactly the cost the lamp stays as it was.
        PicKind lamp = PicKind::None;
        if (s.resources < s.typeBuildCost[t]) lamp = PicKind::Pressed;
        if (s.resources > s.typeBuildCost[t]) lamp = b.tag == "UNBUILD" ? PicKind::Disabled : PicKind::Normal;
        if (lamp != PicKind::None && (b.pictureHolder != "Raum(0)" || b.pictureKind != lamp))
            ui.setPicture(b, "Raum(0)", lamp);
    }
}

void paintBuildList(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;

    Control& research = ui.get("Research");
    PicKind frame = PicKind::Normal;
    if (!s.labWorking)
        frame = PicKind::Pressed;
    else if (s.researchDays > 0)
        frame = PicKind::Disabled;

    // An entry whose canvas is as it was last painted, with the same name, is left alone: the
    // list is repainted every few days, mostly with nothing new.
    for (int t = 1; t <= kLastType; ++t) {
        Control& b = *ui.lbutton[t];
        if (b.canvas && b.canvas->version() == b.paintedVersion && b.caption == s.typeName[t]) continue;
        b.caption = s.typeName[t];
        b.tooltip = numText(s.typeBuildCost[t]) + " Ressourcen nötig";
        if (!b.canvas) continue;
        b.canvas->clear();
        reliefPrint(*b.canvas, s, s.typeName[t], {{5, 2}, {6, 2}, {6, 1}}, 5, 1);
        b.paintedVersion = b.canvas->version();
    }

    int open = 0;
    for (int t = 0; t <= kLastType; ++t)
        if (s.typeStatus[t] == "False") ++open;
    s.openProjects = open;

    std::string caption;
    if (research.tag == "WORKING") {
        caption = "<< STOP >>";
        research.tooltip = "Aktuelle Forschung abbrechen?";
    } else {
        caption = (open > 9 ? "Forsch. (" : "Forschung (") + std::to_string(open) + ")";
        research.tooltip = "Neues Projekt erforschen?";
    }
    const bool researchSame = research.canvas && research.canvas->version() == research.paintedVersion &&
                              research.caption == caption && research.pictureKind == frame &&
                              research.pictureHolder == "Raum(0)";
    if (!researchSame) {
        ui.setPicture(research, "Raum(0)", frame);
        research.caption = caption;
        if (research.canvas) {
            reliefPrint(*research.canvas, s, caption, {{6, 1}, {6, 2}, {5, 1}}, 5, 1);
            research.paintedVersion = research.canvas->version();
        }
    }

    if (open > 0 && ui.lbutton[kLabor]->canvas)
        ui.lbutton[kLabor]->canvas->print(37, 1, "(" + std::to_string(open) + ")", s.captionColour);

    Control& pause = ui.get("PauseGame");
    const char* pauseCaption = gameRuns(g) ? "PAUSE" : "START";
    if (pause.canvas && (pause.canvas->version() != pause.paintedVersion || pause.caption != pauseCaption)) {
        pause.caption = pauseCaption;
        pause.canvas->clear();
        reliefPrint(*pause.canvas, s, pause.caption, {{9, 2}, {10, 2}, {10, 1}}, 9, 1);
        pause.paintedVersion = pause.canvas->version();
    }

    Control& scrap = ui.get("ScrapRoom");
    if (scrap.canvas && (scrap.canvas->version() != scrap.paintedVersion || scrap.caption != "Zerstören")) {
        scrap.caption = "Zerstören";
        scrap.canvas->clear();
        reliefPrint(*scrap.canvas, s, scrap.caption, {{10, 1}, {10, 2}, {9, 2}}, 9, 1);
        scrap.paintedVersion = scrap.canvas->version();
    }
}

void composeRoomInfo(Game& g) {
    GameState& s = g.s;
    const int t = s.hoverRoomType;
    if (!validType(t)) return;
    const bool hovered = validSlot(s.hoverSlot) && s.slotType[s.hoverSlot] == t;

    appendInfoLine(s, s.typeEnergyOut[t], " Energie");
    appendInfoLine(s, s.typeWaterOut[t], " Wasser");
    appendInfoLine(s, s.typeFoodOut[t], " Nahrung");
    appendInfoLine(s, s.typeMoraleOut[t], " Moral");
    appendInfoLine(s, s.typeHousing[t], hovered ? " Wohnungen" : " Wohneinheiten");
    appendInfoLine(s, s.typeIqOut[t], " IQ");
    appendInfoLine(s, s.typeHealthOut[t], " Gesundheit");
    appendInfoLine(s, s.typeResourceOut[t], " Rohstoffe");
    appendInfoLine(s, s.typeAirOut[t], " Sauerstoff");
    appendInfoLine(s, s.typeMaintenanceOut[t], " Wartung");
    appendInfoLine(s, s.typeSecurityOut[t], " Sicherheit");

    if (s.infoBracketPhase == 0) playNumberedCue(g, "93");
    if (hovered && s.infoBracketPhase < 5) return;  // the hover panel's first page: production only
    s.roomInfoText += "    --- Zum Betrieb benötigt ---" + s.lineBreak;
    if (hovered && s.infoBracketPhase >= 5) s.roomInfoText.clear();  // second page: needs only
    if (s.infoBracketPhase == 5) playNumberedCue(g, "93");

    appendInfoLine(s, s.typeEnergyUse[t], " Energie    ");
    appendInfoLine(s, s.typeWaterUse[t], " Wasser     ");
    appendInfoLine(s, s.typeFoodUse[t], " Nahrung    ");
    appendInfoLine(s, s.typeMoraleUse[t], " Moral      ");
    appendInfoLine(s, s.typeWorkers[t], " Arbeiter   ");
    appendInfoLine(s, s.typeIqNeeded[t], " IQ");
    appendInfoLine(s, s.typeHealthUse[t], " Gesundheit");
    appendInfoLine(s, s.typeResourceUse[t], " Ressourcen");
    appendInfoLine(s, s.typeAirUse[t], " Sauerstoff");
}

void drawSlotNumbers(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    for (int i = 0; i <= kLastSlot; ++i) {
        Control& c = *ui.kavrek[i];
        const SlotState st = s.slotState[i];
        c.foreColor = {112 + roundToInt(i / 5.0), 112, 112};
        if (st != SlotState::Empty && st != SlotState::Awake) continue;
        if (st == SlotState::Awake) {
            c.foreColor = {176, 176, 176};
            if (c.pictureHolder != "PicStore" || c.pictureKind != PicKind::Normal)
                ui.setPicture(c, "PicStore", PicKind::Normal);
        }
        if (c.canvas) c.canvas->print(i < 10 ? 55 : 50, 49, std::to_string(i + 1), c.foreColor);
    }
}
