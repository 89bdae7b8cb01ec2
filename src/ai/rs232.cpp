/*
 * Runs the RS-232 panel: a cover whose tag "True" means locked, and eight "Platine" switches whose
 * "ON" tags form a binary number. Clicking the unlocked cover clears the rebel broadcast, hides
 * the cover and shows the switches. Each switch click recomputes the board value, shows it in
 * PlatineText and keeps rs232Consent true only while it equals rs232Code.
 */
#include "ai/rs232.h"

#include <string>

#include "presentation/sound_cues.h"
#include "window/game.h"

namespace {

constexpr int kSwitches = 8;

}  // namespace

void rs232Click(Game& g) {
    WindowModel& ui = g.ui;
    Control& cover = ui.get("RS232");
    if (cover.tag == "True") {
        playNamedCue(g, "BUTTON1");
        return;
    }
    g.s.rebelBroadcast.clear();
    ui.get("Scroller").font.underline = false;
    cover.visible = false;
    cover.tag = "False";
    playNamedCue(g, "CRACK");
    for (int k = 0; k < kSwitches; ++k) ui.at("Platine", k).visible = true;
}

int boardValue(Game& g) {
    int v = 0;
    for (int k = 0; k < kSwitches; ++k)
        if (g.ui.at("Platine", k).tag == "ON") v += 1 << k;
    return v;
}

void platineClick(Game& g, int k) {
    if (k < 0 || k >= kSwitches) return;
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    playNamedCue(g, "BUTTON1");
    Control& sw = ui.at("Platine", k);
    if (sw.tag == "ON") {
        sw.tag = "OFF";
        ui.setPicture(sw, "Platine_Licht", PicKind::Pressed);
    } else {
        sw.tag = "ON";
        ui.setPicture(sw, "Platine_Licht", PicKind::Normal);
    }
    const int v = boardValue(g);
    ui.get("PlatineText").caption = std::to_string(v);
    s.rs232Consent = v == s.rs232Code;
    if (s.rs232Consent) playNamedCue(g, "FANFARE");
}

void registerRs232(Dispatch& d) {
    d.click("RS232", [](Game& g, int) { rs232Click(g); });
    d.click("Platine", platineClick);
}
