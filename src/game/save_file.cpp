#include "game/save_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/save_keeping.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/field_registry.h"
#include "rules/screen_close.h"
#include "window/game.h"

namespace {

// How one line of lines 4..93 is written and read back.
enum class Line {
    Num,           // number; read leniently
    SlotIndex,     // number used as a slot index; out of range reads as 0
    TypeIndex,     // number used as a room-type index; out of range reads as 0
    Floor,         // written rounded down to a whole number
    Rate,          // researchRate, cut to three decimals before writing
    MaybeUnset,    // number that no rule ever sets: an empty line until a file gives it a value
    WriteOnly,     // derived value: written, skipped on reading
    Text,          // whole line
    AiState,       // text; a running AI gets its timer back
    FlagExact,     // true exactly when the line is "True"
    FlagNotFalse,  // false exactly when the line is "False"
    PeopleSig,     // fixed "000", read into peopleSignature
    FixedZero,     // fixed " 0", read into reservedText2 as text
    Rs232Tag,      // the tag of the RS-232 cover
    Flood,         // level7Flooded; restored by the first day tick
};

struct LineFormat {
    Line kind;
    const char* field;
};

// Lines 4..93 in file order.
constexpr std::array<LineFormat, 90> kLayout = {{
    {Line::Num, "reserved1"},
    {Line::Num, "reserved2"},
    {Line::Num, "reserved3"},
    {Line::Num, "reserved4"},
    {Line::Num, "reserved5"},
    {Line::Num, "workers"},
    {Line::Num, "buildCrew"},
    {Line::Num, "dayCount"},
    {Line::Num, "dayOfYear"},
    {Line::Num, "yearsElapsed"},
    {Line::SlotIndex, "selectedSlot"},
    {Line::Text, "aiName"},
    {Line::AiState, "aiState"},
    {Line::Num, "aiPower"},
    {Line::Num, "reservedNumberB"},
    {Line::Num, "unassignedResidents"},
    {Line::Num, "housingCapacity"},
    {Line::Floor, "headcount"},
    {Line::Num, "population"},
    {Line::PeopleSig, "peopleSignature"},
    {Line::Num, "reservedNumberC"},
    {Line::Num, "securityPoints"},
    {Line::Num, "healthCare"},
    {Line::Num, "iqPoints"},
    {Line::TypeIndex, "hoverRoomType"},
    {Line::SlotIndex, "tickSlot"},
    {Line::TypeIndex, "pendingBuildType"},
    {Line::SlotIndex, "pendingBuildSlot"},
    {Line::FlagExact, "labBuilt"},
    {Line::FlagExact, "labWorking"},
    {Line::WriteOnly, "openProjects"},
    {Line::Text, "researchNote"},
    {Line::TypeIndex, "researchType"},
    {Line::Num, "researchDays"},
    {Line::Rate, "researchRate"},
    {Line::FixedZero, "reservedText2"},
    {Line::Num, "researchProgress"},
    {Line::Num, "feverPressure"},
    {Line::Num, "reservedNumberD"},
    {Line::Num, "feverContainCounter"},
    {Line::Num, "disasterCount"},
    {Line::Num, "fireDays"},
    {Line::Num, "extraWaterDemand"},
    {Line::Num, "failureDays"},
    {Line::Num, "chainExplosionDay"},
    {Line::Num, "strikers"},
    {Line::Num, "strikeTimer"},
    {Line::Num, "prisoners"},
    {Line::Num, "prisonTimer"},
    {Line::Num, "sickResidents"},
    {Line::Num, "healTimer"},
    {Line::Num, "crimeDays"},
    {Line::Num, "randomEventDays"},
    {Line::Num, "ratCatchers"},
    {Line::Floor, "mediPacks"},
    {Line::Num, "amnestiesLeft"},
    {Line::FlagNotFalse, "sealed"},
    {Line::Num, "emergencyResources"},
    {Line::Num, "mailDays"},
    {Line::Num, "feverOutbreaks"},
    {Line::MaybeUnset, "reservedNumber6"},
    {Line::Num, "feverCasesTotal"},
    {Line::MaybeUnset, "reservedNumber7"},
    {Line::Num, "trust"},
    {Line::Num, "ectoPressure"},
    {Line::Num, "ectoAttacks"},
    {Line::Text, "rebelBroadcast"},
    {Line::Text, "aiStance"},
    {Line::Text, "reservedText"},
    {Line::Num, "crimeRate"},
    {Line::WriteOnly, "energyProduced"},
    {Line::Num, "foodProduced"},
    {Line::Text, "reservedText3"},
    {Line::Num, "foodBonus"},
    {Line::Rs232Tag, nullptr},
    {Line::Num, "rs232Code"},
    {Line::Num, "moralePlus"},
    {Line::Num, "moraleMinus"},
    {Line::Text, "reservedText4"},
    {Line::Num, "resources"},
    {Line::Num, "maintenancePoints"},
    {Line::Num, "energyLossPerRoom"},
    {Line::WriteOnly, "aiLevel"},
    {Line::Num, "aiTick"},
    {Line::Num, "takeoverCount"},
    {Line::Num, "shutdownRefusals"},
    {Line::FlagExact, "rs232Consent"},
    {Line::Num, "typeResearchDay[28]"},
    {Line::Flood, "level7Flooded"},
    {Line::Num, "floodLevel"},
}};

const std::array<FieldRef, kLayout.size()>& layoutFields() {
    static const std::array<FieldRef, kLayout.size()> refs = [] {
        std::array<FieldRef, kLayout.size()> r{};
        for (std::size_t k = 0; k < kLayout.size(); ++k)
            if (kLayout[k].field) r[k] = *resolveField(kLayout[k].field);
        return r;
    }();
    return refs;
}

// Whole numbers from a file stay far from the int limits, so no counter can overflow later.
constexpr double kIntLimit = 1e9;
// A text line longer than this is cut: no label needs more, and a damaged file may hold megabytes.
constexpr std::size_t kTextLimit = kSaveLineMaxBytes;

std::string textLine(std::string t) {
    // A line break inside a text would shift every later line of the file.
    std::replace(t.begin(), t.end(), '\r', ' ');
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
}

std::string textFromFile(const std::string& line) {
    if (line.size() <= kTextLimit) return line;
    std::size_t cut = kTextLimit;
    while (cut > 0 && isContinuationByte(line[cut])) --cut;  // whole characters
    return line.substr(0, cut);
}

void setNumber(GameState& s, FieldRef f, double v) {
    if (f.info->kind == FieldKind::Int) v = std::clamp(v, -kIntLimit, kIntLimit);
    f.info->setNumber(s, f.index, v);
}

// The largest multiple of 0.001 not above v, as the double that reads back from its text, so
// cutting twice changes nothing.
double cutToThousandths(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e12) return v;
    double k = std::floor(v * 1000);
    while ((k + 1) / 1000 <= v) k += 1;
    while (k / 1000 > v) k -= 1;
    return k / 1000;
}

bool upperIsTrue(const std::string& t) { return upperText(t) == "TRUE"; }

// The cover is broken open: what a click on an unlocked cover does.
void openRs232Access(Game& g) {
    if (g.click("RS232", -1)) return;
    WindowModel& ui = g.ui;
    g.s.rebelBroadcast.clear();
    Control& cover = ui.get("RS232");
    cover.visible = false;
    cover.tag = "False";
    playNamedCue(g, "CRACK");
    for (int k = 0; k <= 7; ++k) ui.at("Platine", k).visible = true;
}

bool knownTypeStatus(const std::string& t) { return t == "True" || t == "False" || t == "Wait"; }

}  // namespace

std::vector<std::string> saveFileLines(Game& g) {
    GameState& s = g.s;
    std::vector<std::string> out;
    out.reserve(kSaveLineCount);
    out.push_back(kSaveHeader);
    out.push_back(textLine(s.versionText));
    out.push_back(std::string(23, '-'));
    const auto& refs = layoutFields();
    for (std::size_t k = 0; k < kLayout.size(); ++k) {
        FieldRef f = refs[k];
        auto num = [&] { return saveNumText(fieldNumber(s, f)); };
        switch (kLayout[k].kind) {
            case Line::Num:
            case Line::SlotIndex:
            case Line::TypeIndex:
            case Line::WriteOnly:
                out.push_back(num());
                break;
            case Line::Floor:
                out.push_back(saveNumText(intPart(fieldNumber(s, f))));
                break;
            case Line::Rate:
                s.researchRate = cutToThousandths(s.researchRate);
                out.push_back(num());
                break;
            case Line::MaybeUnset:
                out.push_back(s.reservedNumbersUnset && fieldNumber(s, f) == 0 ? "" : num());
                break;
            case Line::Text:
            case Line::AiState:
                out.push_back(textLine(fieldText(s, f)));
                break;
            case Line::FlagExact:
            case Line::FlagNotFalse:
                out.push_back(fieldText(s, f));
                break;
            case Line::Flood:
                // A continued flood becomes level7Flooded only on the first day; saved before that,
                // it must not be lost.
                out.push_back(flagText(s.level7Flooded || s.floodRestorePending));
                break;
            case Line::PeopleSig:
                out.push_back("000");
                break;
            case Line::FixedZero:
                out.push_back(saveNumText(0));
                break;
            case Line::Rs232Tag:
                out.push_back(flagText(g.ui.get("RS232").tag != "False"));
                break;
        }
    }
    for (int i = 0; i <= kLastSlot; ++i) {
        out.push_back(saveNumText(s.slotType[i]));
        out.push_back(std::string(slotStateKeyword(s.slotState[i])));
        out.push_back(saveNumText(s.slotRepairCost[i]));
        out.push_back(saveNumText(s.slotDaysLeft[i]));
    }
    for (int t = 0; t <= kLastType; ++t) out.push_back(textLine(s.typeStatus[t]));
    return out;
}

bool saveGame(Game& g) {
    GameState& s = g.s;
    if (s.storyPhase > 9) return true;  // the final phase is never saved; the old file stays
    std::string error;
    const std::vector<std::string> lines = saveFileLines(g);
    // The messages and charts go first, under the identity of these lines; failing that, the
    // game itself is still saved, and the player is told.
    const std::string journal = writeJournalFirst(g, s.saveFileName, saveIdentity(lines));
    if (g.io.files->writeLines(s.saveFileName, lines, &error)) {
        g.saving.notice = joinNotes(journal, g.io.files->writeNote(s.saveFileName));
        return true;
    }
    const std::string note = g.io.files->writeNote(s.saveFileName);
    s.aiMessage = "## Der Spielstand konnte nicht gespeichert werden ##" + s.lineBreak + s.lineBreak + "## " +
                  (error.empty() ? std::string("Unbekannter Fehler") : error) + " ##" + s.lineBreak + s.lineBreak +
                  "## " + (note.empty() ? std::string("Der alte Spielstand bleibt erhalten.") : note) +
                  " Das Spiel läuft weiter ##";
    showAiMessage(g);
    return false;
}

void readSaveLines(Game& g, const std::vector<std::string>& lines) {
    GameState& s = g.s;
    std::size_t next = 3;  // the header is not tested
    auto more = [&] { return next < lines.size(); };
    const auto& refs = layoutFields();
    bool unsetSeen = false, setSeen = false;
    for (std::size_t k = 0; k < kLayout.size() && more(); ++k) {
        const std::string& line = lines[next++];
        FieldRef f = refs[k];
        switch (kLayout[k].kind) {
            case Line::Num:
            case Line::Floor:
            case Line::Rate:
                setNumber(s, f, readNumber(line));
                break;
            case Line::SlotIndex:
            case Line::TypeIndex: {
                double v = roundHalfEven(readNumber(line));
                double hi = kLayout[k].kind == Line::SlotIndex ? kLastSlot : kLastType;
                setNumber(s, f, v >= 0 && v <= hi ? v : 0);
                break;
            }
            case Line::MaybeUnset:
                (line.empty() ? unsetSeen : setSeen) = true;
                setNumber(s, f, readNumber(line));
                break;
            case Line::WriteOnly:
                break;
            case Line::Text:
                f.info->setText(s, f.index, textFromFile(line));
                break;
            case Line::AiState:
                s.aiState = textFromFile(line);
                if (s.aiState != "KILLED" && s.aiState != "NOP") g.ui.setTimer(TimerId::KI, true);
                break;
            case Line::FlagExact:
                f.info->setNumber(s, f.index, line == "True" ? 1 : 0);
                break;
            case Line::FlagNotFalse:
                f.info->setNumber(s, f.index, line == "False" ? 0 : 1);
                break;
            case Line::PeopleSig:
                s.peopleSignature = numText(readNumber(line));
                break;
            case Line::FixedZero:
                s.reservedText2 = textFromFile(line);
                break;
            case Line::Rs232Tag:
                g.ui.get("RS232").tag = upperIsTrue(line) ? "True" : "False";
                if (!upperIsTrue(line)) openRs232Access(g);
                break;
            case Line::Flood:
                if (line == "True") {
                    s.floodAnimStep = 210;
                    s.floodRestorePending = true;
                } else {
                    s.floodRestorePending = false;
                }
                break;
        }
    }
    // Only a file that gave the two never-set numbers a value makes them written again.
    if (setSeen || unsetSeen) s.reservedNumbersUnset = unsetSeen && !setSeen;

    for (int i = 0; i <= kLastSlot && more(); ++i) {
        int type = roundToInt(std::clamp(readNumber(lines[next++]), -kIntLimit, kIntLimit));
        std::optional<SlotState> state;
        if (more()) state = slotStateFromKeyword(lines[next++]);
        double repairCost = more() ? readNumber(lines[next++]) : 0;
        int daysLeft = more() ? roundToInt(std::clamp(readNumber(lines[next++]), -kIntLimit, kIntLimit)) : -1;
        if (!validType(type) || !state) {
            // A room the game does not know stands as an empty slot.
            type = 0;
            state = SlotState::Empty;
            repairCost = 0;
            daysLeft = -1;
        }
        s.slotType[i] = type;
        s.slotState[i] = *state;
        s.slotRepairCost[i] = repairCost;
        s.slotDaysLeft[i] = daysLeft;
        if (*state == SlotState::Reconstruct || daysLeft > -1)
            g.ui.setPicture(*g.ui.kavrek[i], "PicStore_Build", PicKind::Disabled);
        if (*state == SlotState::Construct && daysLeft == -1) {
            s.slotState[i] = SlotState::Empty;
            s.slotType[i] = 0;
        }
    }
    for (int t = 0; t <= kLastType && more(); ++t) {
        const std::string& line = lines[next++];
        if (knownTypeStatus(line)) s.typeStatus[t] = line;  // anything else keeps the catalogue's status
    }
}

void loadGame(Game& g) {
    GameState& s = g.s;
    auto lines = g.io.files->readLines(s.saveFileName, kSaveFileMaxBytes);
    // A missing, unreadable or empty file holds no game, like the marker.
    if (lines && !lines->empty() && (*lines)[0] != kSaveMarker) readSaveLines(g, *lines);
    g.ui.get("Research").visible = true;
    g.ui.get("CPU_Core").visible = false;
    resumeFromScreen(g);
}

void saveAndQuit(Game& g) {
    playNamedCue(g, "BUTTON3");
    if (!saveGame(g)) return;  // the player has been told; quitting now would lose the game
    g.quitRequested = true;
}

// The developer panel's "SAVE": the same content in a dated copy that nothing ever reads.
void saveDatedCopy(Game& g) {
    GameState& s = g.s;
    const std::string keep = s.saveFileName;
    s.saveFileName = "Kavrek_31_" + numText(s.yearsElapsed) + "-" + numText(s.dayOfYear) + ".dat";
    saveGame(g);
    s.saveFileName = keep;
}

void registerSaveFile(Dispatch& d) {
    d.routine("saveGame", [](Game& g, const Args&) { saveGame(g); });
    d.click("Savegame", [](Game& g, int) { saveDatedCopy(g); });
    d.routine0("loadGame", loadGame);
    d.routine0("saveAndQuit", saveAndQuit);
}
