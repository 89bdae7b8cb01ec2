#include "commands/building.h"

#include <cctype>

#include "commands/repair.h"
#include "messages/message_screen.h"
#include "state/convert.h"
#include "state/game.h"
#include "state/identities.h"
#include "state/room_catalogue.h"
#include "view/sound_cues.h"

namespace {

constexpr Rgb kScreenText{64, 64, 64};

// There is no beep file; the short radar bleep serves as the window's beep.
void beep(Game& g) { playSoundFile(g, "radar_bleep_2.wav"); }


const std::string& titleOf(const GameState& s, int t) {
    static const std::string none;
    return validType(t) ? s.typeTitle[t] : none;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The pause button's tag says "True" while the game runs (any letter case).
bool gameRuns(Game& g) {
    return upperText(g.ui.get("PauseGame").tag) == "TRUE";
}

bool isAiType(int t) {
    return t == kKiVersion3 || t == kKiWachhaus || t == kKiLuftfilter || t == kKiKraftwerk || t == kKiWasserwerk ||
           t == kKiTreibhaus;
}

bool slotFree(const GameState& s, int k) {
    return s.slotState[k] == SlotState::Empty || s.slotState[k] == SlotState::Awake;
}

std::string joinLines(const GameState& s, std::initializer_list<const char*> lines) {
    std::string out;
    bool first = true;
    for (const char* l : lines) {
        if (!first) out += s.lineBreak;
        out += l;
        first = false;
    }
    return out;
}

// Relief print: three times in the shade colour, then once in the caption colour.
void reliefPrint(Canvas& cv, const GameState& s, const std::string& text, std::initializer_list<std::pair<int, int>> shade,
                 int x, int y) {
    for (const auto& p : shade) cv.print(p.first, p.second, text, s.captionShade);
    cv.print(x, y, text, s.captionColour);
}

void technicianMail(Game& g, const char* subject, const std::string& body) {
    g.s.mailSender = kRikPalmer;
    g.s.mailSubject = subject;
    g.s.mailBody = body;
    showMail(g);
}

void shortageMail(Game& g, int t) {
    const GameState& s = g.s;
    technicianMail(g, "Mangelware",
                   "Tut mir leid, Boss, aber für das Bauprojekt '" + s.typeName[t] +
                       "' reichen unsere Ressourcen nicht aus." + s.lineBreak +
                       "Das gilt für alle Räumen, die in der Liste rot markiert sind.");
}

void slotTakenMail(Game& g) {
    const GameState& s = g.s;
    technicianMail(g, "Bauvorhaben",
                   "Sorry, Boss! Der Kavrek ist bereits belegt! Wir können ihn natürlich abbauen und erhalten dann ein "
                   "paar Ressourcen zurück." +
                       s.lineBreak +
                       "Klicken Sie dazu auf ZERSTÖREN rechts oben, um einen Kavrek ausräumen zu lassen.");
}

// A placement rule refused the slot: the technician says why, with Ok.
void showPlacementText(Game& g, const std::string& text) {
    WindowModel& ui = g.ui;
    Control& portrait = ui.get("Passbild");
    ui.setPicture(portrait, "Passbild2", PicKind::Normal);
    portrait.visible = true;
    ui.get("BOX_REPAIR").visible = false;
    ui.get("ScreenLabel").caption = text;
    ui.get("BOX_OK").visible = true;
    ui.get("Screen").visible = true;
    pauseForScreen(g);
}

std::string placementText(const GameState& s, Placement p) {
    switch (p) {
        case Placement::EctoLevel1Only:
            return joinLines(s, {"", "Boss, der Schild-Generator", "muss in der obersten Ebene", "errichtet werden, sonst ",
                                 "funktioniert er nicht. Hat was mit der Abschirmung zu tun. Oder der Strahlung. Oder "
                                 "dem Magnetfeld. Oder mit irgend einem anderem Ding!",
                                 "Fragen Sie die Eierköpfe im Labor, die wissen es wahrscheinlich."});
        case Placement::TerraformerSlot30Only:
            return joinLines(s, {"Boss, der Terraformer", "muss in Kavrek 31 gebaut werden. ",
                                 "Das ist der einzige Raum, der genug Schutz ", "vor der enormen Strahlung bietet."});
        case Placement::Level7Only:
            return joinLines(s, {"", "Sorry Boss, aber Räume ", " dieser Art können nur auf ", "Ebene 7 errichtet werden."});
        case Placement::Level7Flooded:
            return joinLines(s, {"", "", "", "",
                                 "Boss, wir können hier nicht bauen! Die gesamte Ebene 7 steht immer noch komplett "
                                 "unter Wasser!"});
        case Placement::PumpLevel6Only:
            return joinLines(s, {"", "", "", "",
                                 "Boss, wir müssen die Pumpe irgendwo auf Ebene 6 bauen! Weiter reichen die Leitungen "
                                 "nicht!"});
        default: return "";
    }
}

void appendInfoLine(GameState& s, double value, const char* label) {
    if (value == 0) return;
    s.roomInfoText += "  " + numText(value) + label + s.lineBreak;
}

// The click on room slot k.
void slotClick(Game& g, int k) {
    if (!validSlot(k)) return;
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& tile = *ui.kavrek[k];
    Control& frame = ui.get("YellowFrame");
    frame.left = tile.left - 2;
    frame.top = tile.top - 2;
    s.selectedSlot = k;

    if (gameRuns(g) && !ui.get("Screen").visible) {
        if (k >= kFirstFloodSlot && s.level7Flooded) {
            playSoundFile(g, "50.wav");
        } else {
            const int t = s.slotType[k];
            const std::string& title = titleOf(s, t);
            if (s.aiLevel > 6 && startsWith(title, "KI")) {
                // The AI does not let the commander touch its machines.
                playNamedCue(g, "DENIED");
                drawSlotNumbers(g);
                return;
            }
            ui.get("BOX_NOTFALL").visible = false;
            if (s.slotState[k] == SlotState::Destroyed) {
                offerRepair(g);
            } else {
                hideScreenButtons(g);
                ui.get("BOX_BUILD").visible = true;
                ui.get("BOX_CANCEL").visible = true;
                switch (s.slotState[k]) {
                    case SlotState::Burned: playNumberedCue(g, "89"); break;
                    case SlotState::Empty:
                        s.slotState[k] = SlotState::Awake;
                        tile.tooltip = "-LEER-";
                        s.hoverRoomType = kLeer;
                        s.pendingBuildType = kLeer;
                        s.pendingBuildSlot = k;
                        playNumberedCue(g, "71r");
                        break;
                    case SlotState::Awake:
                        s.slotState[k] = SlotState::Empty;
                        tile.tooltip = "-DEAKTIVIERT-";
                        playNumberedCue(g, "71");
                        break;
                    case SlotState::Aktiv:
                        s.slotState[k] = SlotState::Sleep;
                        playNumberedCue(g, "71");
                        break;
                    case SlotState::Sleep:
                        if (validType(t) && s.typeName[t] == "KI-Treibhaus") {
                            s.slotState[k] = SlotState::Aktiv;
                            playNumberedCue(g, std::to_string(t));
                        } else if (startsWith(title, "KI") && s.aiState == "SHUTDOWN") {
                            // AI machines stay off while the AI is shut down.
                            playNumberedCue(g, "71");
                        } else {
                            s.slotState[k] = SlotState::Aktiv;
                            playNumberedCue(g, std::to_string(t));
                        }
                        break;
                    default: break;
                }
            }
        }
    }
    drawSlotNumbers(g);
}

// The click on build-list entry t.
void listClick(Game& g, int t) {
    if (t < 1 || t > kLastType) return;
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    Control& entry = *ui.lbutton[t];
    if (!entry.visible || !entry.enabled) return;  // hidden and disabled entries take no clicks

    s.hoverRoomType = t;
    g.io.events->processPending();
    // The fast animation timer runs only while the game runs and no dialog is open, so a second
    // click on the list while the build screen is up does nothing.
    if (s.storyPhase <= 9 && ui.timer(TimerId::AnimationFast).enabled) {
        if (t == 27 && s.aiLevel > 1) {
            // the AI upgrade is installed only once
        } else if (s.aiState == "SHUTDOWN" && isAiType(t)) {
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

    double freeWorkers = s.unassignedResidents - s.strikers - s.prisoners - s.sickResidents - s.workers;
    const int T = s.pendingBuildType, S = s.pendingBuildSlot;
    if (freeWorkers < s.buildCrew) {
        ui.get("ScreenLabel").caption =
            " Zu wenig Abeiter für Bauprojekt verfügbar! (Min. " + std::to_string(s.buildCrew) + " Arbeiter)";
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
        s.slotType[S] = s.typeId[T];
        s.slotState[S] = SlotState::Construct;
        s.slotDaysLeft[S] = s.typeBuildDays[T];
        // Either construction site, half of the time each; only a look, so the visual generator.
        ui.setPicture(*ui.kavrek[S], "PicStore_Build", g.visualRandom() < 0.5 ? PicKind::Pressed : PicKind::Disabled);
        s.resources -= s.typeBuildCost[T];
        s.workers += s.buildCrew;
        ui.get("Screen").visible = false;
        resumeFromScreen(g);
        if (T == 12) s.labBuilt = true;
        if (T == 28) s.ectoShieldBuilt = true;
        playNamedCue(g, "BUILD");
    }
    refreshBuildList(g);
    paintBuildList(g);
    paintButtonCaptions(g);
}

void cancelClick(Game& g) {
    resumeFromScreen(g);
    g.ui.get("Screen").visible = false;
    playNamedCue(g, "BUTTON3");
}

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

void refreshBuildList(Game& g) {
    const GameState& s = g.s;
    WindowModel& ui = g.ui;
    for (int t = 1; t <= kLastType; ++t) {
        Control& b = *ui.lbutton[t];
        const std::string& status = s.typeStatus[t];
        b.visible = status != "Wait" && status != "False";
        if (t == 12 && s.labBuilt) b.visible = false;  // one Labor only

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
    if (!s.labWorking) frame = PicKind::Pressed;
    else if (s.researchDays > 0) frame = PicKind::Disabled;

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

    if (open > 0 && ui.lbutton[12]->canvas)
        ui.lbutton[12]->canvas->print(37, 1, "(" + std::to_string(open) + ")", s.captionColour);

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

void offerBuild(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const int t = s.hoverRoomType, k = s.selectedSlot;
    if (!validType(t) || !validSlot(k)) return;
    hideScreenButtons(g);

    Placement p = checkPlacement(s, t, k);
    if (p == Placement::InvalidOrder) return;  // no room type chosen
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
    if (p == Placement::TooExpensive || s.resources - s.typeBuildCost[t] < 1) {
        shortageMail(g, t);
        return;
    }

    const std::string& lb = s.lineBreak;
    s.buildInfoText = s.typeTitle[t] + lb + "Baukosten: " + numText(s.typeBuildCost[t]) + " Ressourcen." + lb +
                      "   Bauzeit: " + numText(s.typeBuildDays[t]) + " Tage." + lb + "        --- Liefert ---" + lb;
    s.roomInfoText.clear();
    composeRoomInfo(g);
    s.buildInfoText += s.roomInfoText + lb + s.typeComment[t];
    ui.get("ScreenLabel").caption = s.buildInfoText;

    ui.get("Screen").visible = true;
    ui.get("BOX_BUILD").visible = true;
    ui.get("BOX_CANCEL").visible = true;
    Control& portrait = ui.get("Passbild");
    ui.setPicture(portrait, "Passbild2", PicKind::Normal);
    portrait.visible = true;
    s.pendingBuildType = t;
    s.pendingBuildSlot = k;
}

void registerBuilding(Dispatch& d) {
    d.routine0("refreshBuildList", refreshBuildList);
    d.routine0("paintBuildList", paintBuildList);
    d.routine0("composeRoomInfo", composeRoomInfo);
    d.routine0("drawSlotNumbers", drawSlotNumbers);
    d.routine0("offerBuild", offerBuild);
    d.click("Kavrek", slotClick);
    d.click("LButton", listClick);
    d.click("BOX_BUILD", [](Game& g, int) { buildClick(g); });
    d.click("BOX_CANCEL", [](Game& g, int) { cancelClick(g); });
    d.click("BOX_OK", [](Game& g, int) { okClick(g); });
    d.click("Raum", [](Game& g, int) { beep(g); });
}
