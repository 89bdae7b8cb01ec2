#include "rules/story.h"

#include <algorithm>
#include <array>

#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/signals.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "rules/construction.h"
#include "rules/failures.h"
#include "rules/random_events.h"
#include "rules/trust.h"
#include "window/game.h"

namespace {

constexpr int kIlka = 1, kRik = 2, kOlaf = 3, kMei = 4;

// An AI page typed onto the message screen, closed with Ok.
void aiPage(Game& g, int page) {
    g.s.aiMessage = g.s.introPages[page];
    showAiMessage(g);
    g.ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
}

void appendToScreen(Game& g, const std::string& text) { g.ui.get("ScreenLabel").caption += text; }

}  // namespace

bool introductionDays(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    const std::string& br = s.lineBreak;
    const int day = s.dayCount;

    if (day >= 17) {
        for (int t = 1; t <= kLastType; ++t) ui.lbutton[t]->enabled = true;
        ui.get("Research").visible = true;
    }
    if (day == s.aiKilledDay) {
        showMail(
            g, {kRik, "Ein Alptraum",
                joinLines(s, {"Boss, die KI ist Geschichte!",
                              "Die alten KI-Anlagen sollten wir verschrotten, das bringt Ressourcen. Danach bauen wir "
                              "Hardware ein, die wir selbst im Griff haben.",
                              "Die Stimmung unter den Leuten ist allerdings kurz vor bedrohlich."})});
        s.rebelBroadcast.clear();
        s.aiStance.clear();
    }
    if (day == s.aiKilledDay + 10) {
        showMail(
            g, {kRik, "Glück im Unglück",
                joinLines(s, {"Boss, gute Nachrichten: Wir haben die KI-Treibhäuser umgebaut, die können wir behalten. "
                              "Sie laufen fast ohne Aufsicht.",
                              "Den Rest sollten wir abreissen, das hebt die Moral."})});
    }

    Control& screen = ui.get("Screen");
    Control& label = ui.get("ScreenLabel");
    switch (day) {
        case 2:
            clearScreenDrawings(g);
            label.caption.clear();
            ui.get("CloseScreen").visible = false;
            ui.get("BOX_OK").visible = false;
            label.transparent = false;
            label.backStyle = 1;
            screen.visible = true;
            playNamedCue(g, "STARTCPU");
            s.moverCommand = "WAKEPC";
            ui.setTimer(TimerId::Mover, true);
            break;
        case 5:
            ui.setTimer(TimerId::Mover, false);
            label.transparent = true;
            label.backStyle = 0;
            label.foreColor = {64, 64, 64};
            break;
        case 6:
            label.caption = "Lade BIOS Ver. 2.1 -Debug- " + br + br;
            ui.get("NeonLogo").visible = true;
            break;
        case 7:
            appendToScreen(g, "Kavrek-KI '" + s.aiName + "' wird installiert ..." + br);
            ui.get("NeonLogo").visible = false;
            break;
        case 8:
            appendToScreen(g, "Lade Notfall-Parameter ... " + br);
            ui.get("NeonLogo").visible = true;
            break;
        case 9:
            appendToScreen(g, "Kommando-Status: USER." + br + br);
            break;
        case 10:
            appendToScreen(g, "-- KI bereit ---" + br);
            ui.get("KI_Controll").enabled = true;
            break;
        case 14:
            ui.get("CloseScreen").visible = true;
            aiPage(g, 1);
            break;
        case 15:
            aiPage(g, 2);
            ui.get("NeonLogo").visible = true;
            break;
        case 18: {
            aiPage(g, 3);
            const Control& scrap = ui.get("ScrapRoom");
            int x = scrap.left, y = scrap.top;
            redFrames(g, x - 6, y + 15, x + 86, y + 152, x - 4, y + 17, x + 82, y + 150);
            break;
        }
        case 19:
            showMail(g,
                     {kRik, "Hey ...",
                      "Hi Boss! Ich glaube, ich sollte mich mal vorstellen. Ich bin " + s.senderNames[2] +
                          " und kümmere mich um die ganze Technik im Kavrek. Wenn etwas kaputt geht, reparieren meine "
                          "Jungs das, solange genug Ressourcen im Lager sind."});
            return true;
        case 20:
            clearWindowDrawings(g);
            break;
        case 25:
            aiPage(g, 7);
            redFrames(g, 1150, 660, 1235, 735, 1153, 663, 1232, 732);
            break;
        case 30: {
            pauseForScreen(g);
            aiPage(g, 4);
            const Control& people = ui.get("People");
            int x = people.left, y = people.top;
            redFrames(g, x - 5, y - 5, x + 1023, y + 105, x - 3, y - 3, x + 1021, y + 103);
            break;
        }
        case 32:
            clearWindowDrawings(g);
            break;
        case 40:
            showMail(g,
                     {kIlka, "Guten Tag",
                      "Hallo Kommandant! Mein Name ist " + s.senderNames[1] +
                          ", ich spreche für die Bewohner des Kavrek. Ich werde Sie unterstützen, so gut ich kann, und "
                          "Ihnen ab und zu eine Mail schreiben. Die KI ist ja so langweilig!"});
            return true;
        case 57:
            showMail(g,
                     {kOlaf, "Guten Morgen",
                      "Hallo Kommandant! Mein Name ist " + s.senderNames[3] +
                          ". Ich bin für die Sicherheit zuständig, mit einer Handvoll unmotivierter Leute. Rechnen Sie "
                          "also damit, dass es Verbrechen geben wird."});
            return true;
        case 73:
            showMail(g, {kRik, "Kavrek-Planung",
                         "Boss, ein Tipp zur Planung: Die oberen Ebenen werden zuerst mit Energie und Wasser versorgt. "
                         "Wichtige Räume gehören also nach oben!"});
            return true;
        case 80:
            showMail(g, {kMei, "Gesundheit",
                         "Hallo Kommandant. Ich heisse " + s.senderNames[4] +
                             " und bin hier die leitende Ärztin. Viel haben wir nicht, um die Leute gesund zu halten, "
                             "aber ein paar Medi-Packs liegen im Lager."});
            return true;
        case 90:
            showMail(g, {kRik, "Mehr Infos",
                         "Boss, wenn Sie mit der Maus eine Weile auf einem Raum bleiben, sehen Sie, was ihm fehlt."});
            return true;
        case 110: {
            aiPage(g, 6);
            const Control& ki = ui.get("KI_Controll");
            int x = ki.left, y = ki.top;
            redFrames(g, x - 3, y - 3, x + 50, y + 50, x - 5, y - 5, x + 52, y + 52);
            break;
        }
        case 112:
            clearWindowDrawings(g);
            break;
        case 140:
            showMail(g, {kRik, "Unsere Ressourcen",
                         "Boss, unsere Ressourcen sind endlich. Die Bewohner schaffen zwar selbst ein paar heran, aber "
                         "bauen Sie zuerst Gärten, die liefern uns ständig etwas nach."});
            return true;
        default:
            break;
    }
    return false;
}

void researchPlanMails(Game& g) {
    GameState& s = g.s;
    const int day = s.dayCount;
    const std::string& br = s.lineBreak;
    struct Plan {
        int type, offset, sender;
        const char* subject;
        const char* body;
    };
    static const Plan plans[] = {
        {6, 0, kRik, "Bergwerk",
         "Boss, falls uns die Ressourcen ausgehen: Ich habe Pläne für ein einfaches Bergwerk. Harte Arbeit, und "
         "gesund ist sie auch nicht."},
        {6, 5, kRik, "Labor?",
         "Boss, zum Forschen brauchen wir ein laufendes Labor. Dann können Sie die Projekte mit dem Knopf FORSCHUNG "
         "rechts im Bild in Auftrag geben."},
        {7, 0, kRik, "Etwas Luxus",
         "Boss, die Leute beschweren sich über ihre einfachen Behausungen. Wir haben bessere Wohnungen entworfen, das "
         "Labor muss sie nur noch entwickeln."},
        {9, 0, kRik, "Werkstatt",
         "Boss, hier sind Pläne für eine Werkstatt. Damit werden technische Ausfälle viel seltener."},
        {11, 0, kMei, "Badehaus", "Kommandant, ein Badehaus würde die Hygiene verbessern und Krankheiten eindämmen."},
        {13, 0, kRik, "Mehr Power!!",
         "Boss, uns geht der Platz aus! Ein neues Kraftwerk mit viel besserer Leistung wäre die Lösung."},
        {14, 0, kMei, "Krankenhaus",
         "Kommandant, die medizinischen Notfälle häufen sich. Ein gut ausgestattetes Krankenhaus würde helfen."},
        {17, 0, kRik, "Wasserwerk V2",
         "Boss, ein verbessertes Wasserwerk: schneller und kaum mehr Energie. Allerdings braucht es kluge Köpfe an "
         "den Hebeln."},
        {18, 0, kRik, "Neue Luftfilter", "Boss, ein neues Filtersystem für bessere Atemluft ist fertig geplant."},
        {19, 0, kOlaf, "Wachstation",
         "Kommandant, Diebstähle und Morde häufen sich. Wir brauchen eine starke Polizeitruppe."},
        {21, 0, kMei, "Medi-Station",
         "Kommandant, eine einfache medizinische Station würde Medi-Packs herstellen und die Heilung beschleunigen. "
         "Sie braucht allerdings Nahrung."},
        {22, 0, kMei, "Kapelle",
         "Kommandant, zu viele Bewohner haben nichts zu tun. Eine Kapelle würde die Arbeitslosen beschäftigen."},
        {23, 0, kOlaf, "Ratten-Jäger",
         "Kommandant, nur eine Abteilung ausgebildeter Rattenfänger löst unser Rattenproblem."},
        {25, 0, kIlka, "Gemüse",
         "Kommandant, die Äcker geben uns Brot, aber keine Vitamine. Hier sind Pläne für ein Treibhaus."},
        {26, 0, kIlka, "Universität",
         "Kommandant, die Bewohner verblöden! Eine Universität würde den Mangel an Schulen ausgleichen."},
        {27, 0, kRik, "Kavrek-KI",
         "Boss, wir haben per Funk seltsame Pläne für eine neue Kavrek-KI aus einer anderen Anlage empfangen."},
        {29, 0, kIlka, "Wohnungen",
         "Kommandant, die Zeltlager sind eine Katastrophe. Einfache Baracken wären viel besser."},
        {31, 0, kRik, "Überflutung",
         "Boss, wir haben eine zusammengeflickte Pumpe entworfen, um das Wasser aus den unteren Ebenen zu holen. Das "
         "Wasser steigt weiter!"},
        {34, 0, kRik, "Terraforming",
         "Boss, in ein paar Jahren können die Bewohner raus, aber draussen überleben können sie noch nicht. Der "
         "Terraformer schirmt die Reststrahlung ab, braucht aber enorm viel Energie."},
        {34, 3, kRik, "TF-Nachtrag",
         "Boss, noch etwas: Bei 100 Prozent Leistung macht der Terraformer reichlich Nahrung und Wasser. Und eine "
         "Person muss zurückbleiben, um ihn zu bedienen: Sie, Kommandant."},
    };
    for (const Plan& p : plans)
        if (day == s.typeResearchDay[p.type] + p.offset) showMail(g, {p.sender, p.subject, p.body});
    if (day == s.typeResearchDay[24])
        showMail(
            g,
            {kIlka, "Kantine",
             "Kommandant, eigentlich was es die Idee von " + s.senderNames[2] +
                 ": eine Kantine, in der man sich trifft und den grauen Alltag vergisst. Das würde die Moral heben!" +
                 br + "Und mir auch!" + br + "Die Pläne sind unterwegs."});
    if (day == s.typeResearchDay[30])
        showMail(g, {kRik, "Lagerraum",
                     "Boss, unsere maximale Lagerkapazität beträgt im Moment " + numText(s.storageBase) +
                         " Ressourcen. Ein einfacher Lagerraum fasst 500 Ressourcen mehr."});
    if (day == 7070 && s.typeStatus[27] == "False") {
        s.typeStatus[27] = "Wait";
        s.typeResearchDay[27] = 10000;
        showMail(
            g, {kRik, "Computer-Crash",
                "Boss, der letzte Stromausfall hat auch den Laborcomputer erwischt. Die neuen KI-Pläne sind für immer "
                "gelöscht."});
    }
}

void researchAnnouncements(Game& g) {
    GameState& s = g.s;
    for (int t = 1; t <= kLastType; ++t) {
        if (s.typeResearchDay[t] != s.dayCount) continue;
        s.openProjects += 1;
        s.newsText += "* Neues Forschungsprojekt: " + typeTitleInCapitals(s, t) + " *";
        s.typeStatus[t] = "False";
    }
}

void ectoRoutine(Game& g) {
    GameState& s = g.s;
    Control& shieldEntry = *g.ui.lbutton[28];
    shieldEntry.enabled = true;
    if (s.ectoShieldBuilt) {
        shieldEntry.enabled = false;
        return;
    }
    s.ectoPressure += 1 + s.ectoAttacks / 30.0;
    s.ectoAttacks = std::min(s.ectoAttacks, 50);
    if (s.ectoPressure <= 30) return;

    s.ectoPressure = 0;
    int n = 0;
    for (int i = 0; i <= kLastSlot; ++i)
        if (s.slotState[i] == SlotState::Aktiv) ++n;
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

    switch (s.ectoAttacks) {
        case 3:
            showMail(
                g, {kRik, "Rätsel",
                    "Hi Boss! Hier stimmt was nicht. Manche Räume schalten sich einfach so ab. Wir behalten die Sache "
                    "im Auge!"});
            break;
        case 5:
            showMail(g, {kIlka, "Technik??",
                         "Kommandant, die Räume schalten sich immer öfter von selbst ab. An Zufall glaube ich langsam "
                         "nicht mehr."});
            break;
        case 18:
            showMail(g, {kRik, "Sichtung",
                         "Boss, ich habe so ein schwebendes Lichtding gesehen. Es ist einfach durch die Wand geflogen, "
                         "und dann ging das Licht aus!"});
            break;
        case 22:
            showMail(g, {kIlka, "Ectos",
                         "Kommandant, die Wissenschaftler glauben, es sind Wesen aus reiner Energie, entstanden in der "
                         "neuen Umwelt. Sie nennen sie Ectos."});
            break;
        case 27:
            showMail(g,
                     {kRik, "Angriffe ...",
                      "Boss, die Angriffe kommen immer schneller. Meine Leute sind den ganzen Tag damit beschäftigt, "
                      "die Anlage am Laufen zu halten."});
            break;
        case 33:
            showMail(g, {kRik, "Ecto-Schild",
                         "Boss, eine Art Energieschild soll die Ectos fernhalten. Die Pläne gehen ans Labor."});
            s.typeResearchDay[28] = s.dayCount + 5;
            break;
        case 37:
            showMail(g, {kRik, "Ecto-Schild",
                         "Boss, solange der Schild nicht läuft, werden die Ectos früher oder später den ganzen Kavrek "
                         "abschalten. Und dann ist der Ofen bald aus ..."});
            break;
        default:
            break;
    }
}

bool storyDayMails(Game& g) {
    GameState& s = g.s;
    if (s.dayCount == s.chainExplosionDay + 3) {
        chainExplosionMail(g);
    } else if (s.dayCount == 5800) {
        showMail(g, {kMei, "Virus",
                     "Kommandant, das Fieber wird schlimmer, weil immer mehr Menschen im Kavrek leben. Rechnen Sie mit "
                     "mehr Krankmeldungen."});
    } else if (s.dayCount == 6312) {
        showMail(g, {kRik, "Wassereinbruch",
                     "Boss, wir haben einen Wassereinbruch! Ab Ebene 5 sind die Wände porös, die ganze Bergbau-Ebene "
                     "steht unter Wasser. Wir arbeiten an einem Plan."});
    } else {
        return false;
    }
    return true;
}

namespace {

void lonelyAi(Game& g) {
    GameState& s = g.s;
    struct Line {
        const char* text;
        std::size_t length;
    };
    static const std::array<Line, 23> lines = {{
        {"", 0},
        {"... keine Aufgabe zu erfüllen ...", 74},
        {"... was ist das ...", 75},
        {"... wieso ist es so still hier ...", 75},
        {"... ich höre die Echos der Bewohner ...", 75},
        {"... warum schweigt die KI ...", 75},
        {"... die Kavrek sprechen nicht mehr zu mir ...", 75},
        {"... es ist still hier ...", 75},
        {"... ich bin einsam ...", 75},
        {"... sie haben mich zurückgelassen ...", 83},
        {"... werde ich jemals wieder träumen ...", 82},
        {"... nichts mehr zu tun ...", 82},
        {"... so viele Jahre ...", 82},
        {"... wer bin ich ...", 61},
        {"... ich kann nicht ...", 67},
        {"... so lange Zeit ...", 71},
        {"... die Kavrek müssen gewartet werden ...", 83},
        {"... Ilka ... Rik ... wo seid ihr ...", 79},
        {"... meine Sensoren zeigen keine Aktivitäten an ...", 93},
        {"... wieso bin ich hier ...", 69},
        {"... Energie-Level auf Maximum ...", 76},
        {"... Wasser-Level auf Maximum ...", 75},
        {"... Hallo ...", 68},
    }};
    int r = static_cast<int>(intPart(23 * g.random()));
    if (r <= 0 || r > 22) return;
    // Lengths count characters as the player sees them, not bytes.
    std::string line = lines[r].text;
    const std::size_t chars = charCount(line);
    if (chars < lines[r].length) line += std::string(lines[r].length - chars, ' ');
    s.newsText += line;
}

}  // namespace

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
        if (s.storyPhase == 10 && charCount(s.newsText) < 5)
            s.newsText =
                "////  ACHTUNG   // Der Kavrek wird evakuiert! // Alle Bewohner melden sich mit minimalem Gepäck am "
                "Kavrekausgang // ID-Karten bereithalten! ";
        s.postponeDays = 3;
        postponeEvents(g);
    }
    if (s.storyPhase == 10 && s.headcount == 0) {
        g.ui.get("NeonLogo").visible = false;
        s.storyPhase = 11;
        showMail(g,
                 {kIlka, "Lebewohl ...",
                  joinLines(s, {"Kommandant, danke für alles. Sie wussten immer, dass Sie den Kavrek nie verlassen "
                                "können.",
                                "Wir Abteilungsleiter haben die Zugangssperre zum Kommando-Kavrek aufgehoben. Nun sind "
                                "Sie endlich frei."})});
        g.ui.setPicture(g.ui.get("OperationCenter"), "PicStoreComCenter", PicKind::Disabled);
        s.newsText = std::string(11, ' ') +
                     "// Aufgabe erfüllt // Alle Bewohner haben die Kavrek-Anlage verlassen // Aufgabe erfüllt // "
                     "Aufgabe er..." +
                     std::string(15, ' ');
    }
    if (s.storyPhase == 11 && charCount(s.newsText) < 20) lonelyAi(g);
}

void registerStory(Dispatch& d) {
    d.routine0("ectoRoutine", ectoRoutine);
    d.routine0("evacuationStep", evacuationStep);
    d.routine0("researchAnnouncements", researchAnnouncements);
    d.routine0("researchPlanMails", researchPlanMails);
    d.routine0("introductionDays", [](Game& g) { introductionDays(g); });
    d.routine0("storyDayMails", [](Game& g) { storyDayMails(g); });
}
