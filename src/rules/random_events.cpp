#include "rules/random_events.h"

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "rules/failures.h"
#include "window/game.h"

namespace {

void setMail(GameState& s, int sender, const std::string& subject, const std::string& body) {
    s.mailSender = sender;
    s.mailSubject = subject;
    s.mailBody = body;
}

// A death never takes the head count below nobody.
void loseResident(GameState& s) { s.headcount = std::max(0.0, s.headcount - 1); }

const char* const kSabotageBody =
    "Jemand hat an den Leitungen der unteren Ebenen herumgespielt. Das sieht ganz nach Sabotage aus!";

// The rat event of number d (0..9): its effect and the mail that tells of it.
void ratEvent(Game& g, int d) {
    GameState& s = g.s;
    switch (d) {
        case 0:
            s.randomEventDays = -100;
            s.moraleMinus -= 200;
            setMail(s, kRikPalmer, "Rattennest!",
                    "Wir konnten heute ein grosses Rattennest ausfindig machen und verbrennen. Das wird die Viecher "
                    "für einige Zeit vertreiben. Aber die kommen wieder!");
            break;
        case 1:
            s.foodBonus -= 20;
            s.moraleMinus += 10;
            setMail(s, kRikPalmer, "Ratten!",
                    "Ratten haben sich über die Rationen in einem der Getreidelager hergemacht. Wir werden den "
                    "Gürtel etwas enger schnallen müssen!");
            break;
        case 2:
            s.extraWaterDemand += 40;
            s.moraleMinus += 10;
            setMail(s, kRikPalmer, "Ratten im Wasser!",
                    "In der Wasseraufbereitung sind Ratten ertrunken. Die Anlage muss gereinigt werden, bis dahin "
                    "müssen wir den Wasserverbrauch senken.");
            break;
        case 3:
            s.extraWaterDemand += 20;
            s.moraleMinus += 2;
            setMail(s, kRikPalmer, "Pumpe defekt!",
                    "Ratten haben eine der Pumpen geschädigt. Die Wartung arbeitet an dem Problem.");
            break;
        case 4:
            s.foodBonus -= 10;
            s.moraleMinus += 5;
            setMail(s, kRikPalmer, "Vorräte gefressen!",
                    "Die verdammten Ratten haben ein Lager erwischt. Die Vorräte dort können wir abschreiben!");
            break;
        case 5:
            s.extraWaterDemand += 30;
            s.moraleMinus += 3;
            setMail(s, kRikPalmer, "Ratten im Wasser!",
                    "Eine Schar Ratten hat einer der Wasserfilter überrannt. Es gab keine Verletzten, aber die "
                    "Anlagen wird für einige Zeit weniger Wasser liefern.");
            break;
        case 6:
            s.extraWaterDemand += 40;
            s.moraleMinus += 5;
            setMail(s, kRikPalmer, "Pumpen ausgefallen!",
                    "Die Ratten haben sich durch die Kabel der Pumpen genagt. Nach einem Kurzschluss sind die "
                    "Verteilerpumpen ausgefallen!");
            break;
        case 7:
            s.sickResidents += 4;
            s.moraleMinus += 5;
            setMail(s, kDrMeiSoto, "Ratten!",
                    "Ein Schwarm Ratten hat einige Bewohner angefallen. Die Bisswunden müssen behandelt werden.");
            break;
        case 8:
            s.sickResidents += 5;
            s.moraleMinus += 2;
            setMail(s, kDrMeiSoto, "Rattenangriff!",
                    "Ratten sind in einen Wohnbereich eingedrungen und haben die schlafenden Bewohner angegriffen. "
                    "Üble Sache, viele Verletzte, aber zum Glück keine Toten!");
            break;
        default:
            s.sickResidents += 5;
            s.moraleMinus += 5;
            setMail(s, kDrMeiSoto, "Grosse Angriff!",
                    "Ein grosser Rattenangriff auf einer der unteren Ebenen! Viele Verletzte, einige davon "
                    "infiziert. Auf der Krankenstation wird in Doppelschichten gearbeitet.");
            break;
    }
}

// The AI's crime report on the message screen; the player closes it with Ok.
void showCrimeReport(Game& g, const std::string& text) {
    WindowModel& ui = g.ui;
    Control& label = ui.get("ScreenLabel");
    label.alignment = Align::Center;
    ui.get("Passbild").visible = false;
    playNamedCue(g, "KIMAIL");
    label.caption = text;
    pauseForScreen(g);
    hideScreenButtons(g);
    ui.get("Screen").visible = true;
    ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
}

// The advisory mails in their priority order; true when one was sent.
bool advisoryMail(Game& g) {
    GameState& s = g.s;
    const double morale = s.moralePlus - s.moraleMinus;
    if (s.feverOutbreaks == 1) {
        s.feverOutbreaks += 0.01;
        showMail(g, {kDrMeiSoto, "Kavrekfieber",
                     "Wir haben ernste Fälle von Kavrekfieber. Viele Arbeiter werden in den nächsten Tagen ausfallen. "
                     "Das Kavrek über das Admin-Menü abzuriegeln kostet Ressourcen. Mit Medi-Packs und "
                     "Krankenstationen kommen wir da durch."});
    } else if (s.feverOutbreaks == 2) {
        s.feverOutbreaks += 0.01;
        showMail(g,
                 {kDrMeiSoto, "Kavrekfieber #2",
                  "Das ist schon die 2. Welle des Fiebers. Krankenstationen würden den Bewohner schneller wieder auf "
                  "die Beine helfen."});
    } else if (s.feverOutbreaks == 5) {
        s.feverOutbreaks += 0.01;
        showMail(g,
                 {kDrMeiSoto, "Mehr Kavrekfieber",
                  "Das Fieber gerät ausser Kontrolle, weil die Gesundheit der Bewohner so schlecht ist. Mehr Hygiene "
                  "und Krankenhäuser würden helfen."});
    } else if (s.disasterCount == 6) {
        s.disasterCount = 0;
        showMail(g, {kRikPalmer, "Schlechte Wartung",
                     "Boss, die vielen Maschinenausfälle setzen uns zu. Werkstätten oder ein höherer IQ würden die "
                     "Maschinen am Laufen halten."});
    } else if (s.disasterCount == 9) {
        s.disasterCount = 0;
        showMail(g, {kRikPalmer, "Alte Technik",
                     "Boss, ohne Wartung fallen immer mehr Maschinen aus. Eine gut ausgestattete Werkstatt würde uns "
                     "helfen."});
    } else if (s.trust < 10) {
        showMail(g,
                 {kIlkaDorn, "Wenig Vertrauen",
                  "Kommandant, die Bewohner verlieren das Vertrauen in Sie. Heben Sie schnell die Moral, sonst werden "
                  "Sie abgesetzt!"});
    } else if (s.resources < 50) {
        showMail(g, {kIlkaDorn, "Rohstoffe ...",
                     "Kommandant, die Ressourcen werden knapp, und das kostet Vertrauen. Füllen Sie die Lager auf oder "
                     "nutzen Sie das Notfall-Programm."});
    } else if (s.sickResidents - 1 > 20 * s.medicalCare) {
        showMail(g, {kDrMeiSoto, "Ärztemangel",
                     "Kommandant, im Moment sind " + numText(intPart(s.sickResidents)) +
                         " Bewohner krank, aber wir können nur " + numText(20 * s.medicalCare) +
                         " davon versorgen. Die anderen könnten sterben! Bauen Sie Krankenhäuser und Medi-Stationen "
                         "oder setzen Sie Medi-Packs ein."});
    } else if (s.sickResidents > 15 && s.mediPacks > 3) {
        showMail(g, {kDrMeiSoto, "Viele Kranke",
                     "Kommandant, im Moment sind " + numText(intPart(s.sickResidents)) +
                         " Bewohner krank und damit arbeitsunfähig. Mit ein paar Medi-Packs aus dem Notfall-Protokoll "
                         "könnten die Leute wieder an die Arbeit gehen."});
    } else if (s.strikers > 15) {
        showMail(g, {kOlafSteen, "Streiks",
                     "Kommandant, im Moment befinden sich " + numText(intPart(s.strikers)) +
                         " Bewohner im Streik. Diese Arbeiter fehlen uns überall! Verbessern Sie die Lebensbedingungen "
                         "oder bestechen Sie die Anführer."});
    } else if (s.energySurplus < 70) {
        showMail(g, {kRikPalmer, "Energie",
                     "Boss, die Energie ist extrem knapp! Wir brauchen neue Generatoren, oder Sie schalten ab, was wir "
                     "nicht brauchen, zum Beispiel das Labor oder die Gärten."});
    } else if (s.waterSurplus < 70) {
        showMail(g, {kRikPalmer, "Wassermangel",
                     "Boss, das Wasser geht uns aus! Bauen Sie Wasserwerke oder schalten Sie Räume ab, die wir nicht "
                     "brauchen."});
    } else if (morale < 30) {
        showMail(g, {kIlkaDorn, "Schlechte Moral",
                     "Kommandant, die Moral ist schlechter als schlecht. Eine kleine Party würde die Leute auf andere "
                     "Gedanken bringen."});
    } else if (s.securityPoints < 15) {
        s.moraleMinus += 30;
        showMail(g, {kOlafSteen, "Sicherheit",
                     "Kommandant, die Sicherheitslage ist bedenklich. Zu viele Verbrechen drücken auf die Moral."});
    } else if (s.openProjects > 5 && !s.labWorking) {
        showMail(g, {kRikPalmer, "Offene Projekte",
                     "Boss, im Moment gibt es noch " + numText(s.openProjects) +
                         " offene Forschungsprojekte. Neue Technik verbessert unsere Chancen und hebt die Moral. "
                         "Drücken Sie in der Liste rechts auf FORSCHUNG."});
    } else {
        return false;
    }
    return true;
}

// One roll of the event table: the effect happens now, the mail fields wait for their day.
void randomEvent(Game& g, int e) {
    GameState& s = g.s;
    switch (e) {
        case 1:
            s.moraleMinus -= 30;
            s.resources += 200;
            setMail(s, kOlafSteen, "Interessanter Fund",
                    "Einer der Arbeiter hat in einem der leeren Kavrek eine Kiste mit 200 Ressourcen gefunden. Wir "
                    "lagern sie ein.");
            break;
        case 2:
            s.moraleMinus += 20;
            setMail(s, kIlkaDorn, "Gerüchteküche",
                    "Es geht das Gerücht um, dass die Rationen gekürzt werden sollen. Unter solchen Behauptungen "
                    "leidet die Moral.");
            break;
        case 3:
            if (s.resources < 1000) {
                s.moraleMinus -= 30;
                s.resources += 300;
                setMail(s, kRikPalmer, "Diebesgut",
                        "Boss, wir haben ein verstecktes Lager mit gestohlenen Ressourcen gefunden. Die 300 "
                        "Ressourcen gehen zurück in unsere Vorräte.");
            } else if (s.resources > 1000) {
                s.resources -= 400;
                setMail(s, kRikPalmer, "Kollaps",
                        "Beim Transport zu einer der Bausstellen wurde eine Wagenladung Ressourcen zerstört. Schade "
                        "darum, aber zum Glück gab es keine Verletzten!");
            }
            break;
        case 4:
            if (s.dayCount < 3000) {
                s.moraleMinus += 5;
                setMail(s, kOlafSteen, "Kavrekgeist",
                        "Einer der Arbeiter behauptet, in einem der unteren Kavrek eine Art Geist gesehen zu haben. "
                        "Ich glaube eher, er war betrunken.");
            } else if (s.dayCount > 3000 && s.sickResidents > 3) {
                s.moraleMinus -= 40;
                s.sickResidents = intPart(s.sickResidents / 2);
                setMail(s, kDrMeiSoto, "Motivation",
                        "Viele unserer Patienten haben ihre Krankheit nur vorgetäuscht. Wir haben sie zurück an die "
                        "Arbeit geschickt.");
            }
            break;
        case 5:
            s.mediPacks += 5;
            setMail(s, kIlkaDorn, "Medi-Packs",
                    "Wir haben eine Kiste mit 5 Medi-Packs gefunden und ins Lager gebracht.");
            break;
        case 6:
            if (s.mediPacks > 3) {
                s.mediPacks -= 3;
                setMail(s, kOlafSteen, "Diebstahl",
                        "Irgendwie sind 3 Medi-Packs aus dem Lager verschwunden. Wir suchen noch, aber bisher fehlt "
                        "von den Tätern jeden Spur!");
            }
            break;
        case 7:
            loseResident(s);
            setMail(s, kDrMeiSoto, "Todesfall",
                    "Leider ist heute ein weiterer Bewohner verstorben. Daß wir hier nicht alle Lebend rauskommen "
                    "würden, ist natürlich jedem hier klar, trotzdem ... ");
            break;
        case 8:
            s.moraleMinus -= 200;
            setMail(s, kIlkaDorn, "Signale ...",
                    "Wir haben ein kurzes Funksignal aus einer anderen Anlage aufgefangen. Wir sind nicht die "
                    "einzigen Überlebenden!");
            break;
        case 9:
            s.moraleMinus += 20;
            setMail(s, kRikPalmer, "Ratten!",
                    "Einige Bewohner haben sich über Ratten beschwert, die aus einem Raum auf einer der unteren "
                    "Ebenen kriechen.");
            break;
        case 10:
            s.foodBonus -= 20;
            setMail(s, kRikPalmer, "Vorräte",
                    "Ein Teil des eingelagerten Getreides ist verdorben und musste vernichtet werden.");
            break;
        case 11:
            s.sickResidents += 9;
            s.moraleMinus -= 2;
            setMail(s, kDrMeiSoto, "Unfall-Meldung!",
                    "Eine paar Arbeiter wurden während ihrer Schicht von giftigen Gasen überrascht. Sie leben, mussen "
                    "aber schnellstens medizinisch versorgt werden.");
            break;
        case 12:
            s.strikers += 6;
            s.moraleMinus -= 2;
            setMail(s, kOlafSteen, "Streik im Kavrek!",
                    "Ein paar Arbeiter demonstrieren ... wogegen wissen sie wahrscheinlich selbst nicht so genau! Ich "
                    "werde versuchen, den Streik friedlich zu beenden.");
            break;
        case 13:
            loseResident(s);
            setMail(s, kDrMeiSoto, "Todesfall",
                    "Heute ist ein Arbeiter während seiner Schicht gestorben. Er wird nicht der letzte sein.");
            break;
        case 14:
            s.foodBonus += 40;
            s.moraleMinus = 0;
            setMail(s, kRikPalmer, "Gute Ernte!",
                    "Wir hatten eine Rekordernte! Einen Teil des Überschusses haben wir an die Bewohner verteilt.");
            break;
        case 15:
            s.extraWaterDemand = -50;
            s.moraleMinus = 0;
            setMail(s, kRikPalmer, "Wasserfilter",
                    "Die neuen Wasserfilter liefern für eine Weile mehr Wasser, als wir brauchen.");
            break;
        case 16:
            s.foodBonus += 10;
            setMail(s, kRikPalmer, "Ernte!",
                    "So wie es aussieht haben einige der Bewohner kleine Gärten angelegt. Das zusätzliche Gemüse "
                    "füllt unsere Vorratskammern etwas auf!");
            break;
        case 17:
            if (s.mediPacks < 40) {
                s.mediPacks += 4;
                s.moraleMinus -= 210;
                setMail(s, kDrMeiSoto, "Heilkräuter!",
                        "Einige Bewohner haben Heilkräuter gezogen. Wir haben daraus Medi-Packs hergestellt.");
            }
            break;
        case 18:
            s.energyLossPerRoom = 100;
            s.moraleMinus += 1;
            playNamedCue(g, "BREAK");
            setMail(s, kRikPalmer, "Netzüberlastung!",
                    "Das Stromnetz ist völlig marode und jetzt ist eine Stromleitung durchgeschmort. Wir ersetzen die "
                    "Kabel, aber das dauert ein paar Tage!");
            break;
        case 19:
            s.moraleMinus = 0;
            setMail(s, kIlkaDorn, "Hoffnung",
                    "Es geht das Gerücht um, dass sich das Klima an der Oberfläche bessert. Auch wenn es nicht "
                    "stimmt, es hebt die Moral.");
            break;
        case 20:
            s.moraleMinus = 0;
            setMail(s, kIlkaDorn, "Neue Technik",
                    "Es geht das Gerücht um, dass bald neue, zuverlässigere Maschinen kommen. Das hebt die Moral.");
            break;
        case 21:
            s.moraleMinus = s.moralePlus;
            setMail(s, kOlafSteen, "Funkkontakt",
                    "Wir haben den Funkkontakt zu einer anderen Anlage verloren. Das ist schlecht für die Moral.");
            break;
        case 22:
            s.sickResidents += 6;
            setMail(s, kRikPalmer, "Unfall-Meldung",
                    "Auf einer der unteren Ebenen ist ein Rohr geplatzt. Einige Arbeiter müssen auf die "
                    "Krankenstation.");
            break;
        case 23:
            s.prisoners += 8;
            setMail(s, kOlafSteen, "Verbrechen",
                    "Eine Bande hat an den Sicherheitstüren manipuliert. Wir haben sie zum Verhör eingesperrt.");
            break;
        case 24:
            s.prisoners += 4;
            setMail(s, kOlafSteen, "Diebstahl",
                    "Vier Bewohner wurden beim Stehlen von Lebensmitteln erwischt. Wir haben sie eingesperrt.");
            break;
        case 25:
            if (s.strikers > 0) {
                s.strikers = 0;
                s.moraleMinus -= 150;
                setMail(s, kOlafSteen, "Streiks",
                        "Nach einigen Gesprächen wurden die Streiks für eine Weile ausgesetzt.");
            }
            break;
        case 26:
            s.prisoners = 0;
            s.moraleMinus = 50;
            setMail(s, kOlafSteen, "Gefängnis",
                    "Die Zellen wurden verseucht. Alle Gefangenen wurden zum Arbeitsdienst geschickt.");
            break;
        case 27:
            s.emergencyResources += 200;
            setMail(s, kRikPalmer, "Ressourcen",
                    "Boss, hier sind ein paar Ressourcen aufgetaucht, die nicht in den Büchern stehen. Wir bringen "
                    "alles ins Notfall-Lager ... für schlechte Zeiten!");
            break;
        case 28:
            s.mediPacks = intPart((s.mediPacks + 2) / 2);
            if (s.mediPacks < 1) {
                s.mediPacks = 2;
                s.moraleMinus += 30;
            }
            setMail(s, kDrMeiSoto, "Medi-Packs", "Viele Medi-Packs sind verseucht und müssen vernichtet werden.");
            break;
        case 29:
            s.energyLossPerRoom += 5;
            s.moraleMinus = s.moralePlus + 10;
            setMail(s, kOlafSteen, "Sabotage", kSabotageBody);
            break;
        case 30:
            if (s.prisoners > 30) {
                s.moraleMinus += 40;
                s.prisoners = intPart(s.prisoners - 7);
                setMail(s, kOlafSteen, "Freilassung",
                        "Kommandant, die Gefängniszellen sind permanent überfüllt, also haben wir einige "
                        "Verdächtigten laufen lassen. Das waren eh nur die kleinen Fische.");
            }
            break;
        default:
            break;
    }
}

}  // namespace

void ratEvents(Game& g) {
    GameState& s = g.s;
    s.randomEventDays += 1;
    if (!(s.randomEventDays > 153 + s.ratCatchers)) return;
    s.randomEventDays = intPart(8 * g.random());
    const int d = g.randomInt(10);
    if (s.aiLevel > 6) {
        showMail(g, {kRikPalmer, "Bericht!", "Hier läuft alles gut. Die KI leistet perfekte Arbeit!"});
        return;
    }
    ratEvent(g, d);
    showMail(g);
}

void riotCheck(Game& g) {
    GameState& s = g.s;
    if (!(s.crimeRate > (s.securityPoints + 10) / 2)) return;
    playNumberedCue(g, "85");
    s.crimeRate = -20;
    s.newsText += "* Ein wütender Mob unbeschäftigter Bewohner hat einen Kavrek verwüstet *";
    failureDraw(g);  // the mob wrecks a room
}

void crime(Game& g) {
    GameState& s = g.s;
    s.crimeDays += 1;
    if (!(s.crimeDays > s.securityPoints + 50)) return;
    double v = g.randomInt(90) + 10;
    if (v == 90) return;  // no crime; the clock keeps counting
    std::vector<std::string> lines;
    if (v > 90) {
        const int k = g.randomInt(7) + 4;
        lines = {"## KI NACHRICHT ###",
                 "",
                 " ## Mord gemeldet ##",
                 "## Ein Bewohner wurde getötet ##",
                 "",
                 " ## " + numText(k) + " Bewohner werden verhört ##"};
        if (s.securityPoints < 20) {
            lines.push_back("");
            lines.push_back(
                "## Das Kavrek-Protokoll empfiehlt den Bau von Wachstationen, um die Verbrechensrate niedrig zu "
                "halten ##");
        }
        s.prisoners += k;
        loseResident(s);
        s.crimeDays = 1 - 2 * v;
    } else {
        // A negative idle count (a bookkeeping lag of the people panel) must not make a theft pay out.
        const double idle = std::max(0.0, s.unemployed);
        v += idle;
        const double k = intPart(s.securityPoints / 90) + intPart(idle / 10) + g.randomInt(4) + 2;
        const double w = intPart(v * g.random());
        lines = {"## KI NACHRICHT ###",
                 "",
                 "##  Verbrechen gemeldet ##",
                 "## " + numText(v) + " Ressourcen gestohlen ##",
                 "",
                 " ## " + numText(k) + " Bewohner festgenommen ##"};
        if (s.securityPoints < 10) {
            lines.push_back("");
            lines.push_back(
                "## Das Protokoll empfiehlt den Bau von Wachstationen, um die Verbrechensrate niedrig zu halten ##");
        } else if (s.securityPoints > 50 && w > 30) {
            lines.push_back("## Dank der Polizeiarbeit wurden " + numText(w) + " Ressoucen sichergestellt ##");
        } else if (s.securityPoints > 150 && w > 5) {
            lines.push_back("## Dank der guten Polizeiarbeit wurden " + numText(w) + " Ressoucen sichergestellt ##");
        }
        // Thefts fill the cells up to 75 but never empty cells that murders or events filled beyond.
        s.prisoners = std::max(s.prisoners, std::min(75.0, s.prisoners + k));
        s.crimeDays = 1 - 2 * v;
        s.resources = s.resources - v + w;
        if (s.resources < 1) s.resources = 0;
    }
    showCrimeReport(g, joinLines(s, lines));
}

void departmentMails(Game& g) {
    GameState& s = g.s;
    if (s.gameOver) return;
    s.mailDays += 1;
    if (s.mailDays <= 42) return;
    s.mailDays = 0;
    int r = g.randomInt(20);
    if (s.aiLevel > 6) r = 100;  // the AI keeps the department heads quiet
    if (r <= 10 && advisoryMail(g)) return;

    s.mailSender = kAiSender;
    const int e = g.randomInt(50);
    s.dayRoll = e;
    randomEvent(g, e);
    if (s.mailSender > 0) {
        s.lastMailDay = s.dayCount;  // the day driver shows it two days later
        s.postponeDays = 5;
        postponeEvents(g);
    }
}

void postponeEvents(Game& g) {
    GameState& s = g.s;
    s.randomEventDays -= s.postponeDays;
    s.mailDays -= s.postponeDays;
    s.failureDays -= s.postponeDays;
    s.crimeDays -= s.postponeDays;
    s.statusCountdown -= s.postponeDays;
}

void sabotageAfterEffect(Game& g) {
    GameState& s = g.s;
    setMail(s, kOlafSteen, "Sabotage", kSabotageBody);
    s.energyLossPerRoom += 30;
    s.moraleMinus = s.moralePlus;
}

void registerRandomEvents(Dispatch& d) {
    d.routine0("ratEvents", ratEvents);
    d.routine0("riotCheck", riotCheck);
    d.routine0("crime", crime);
    d.routine0("departmentMails", departmentMails);
    d.routine0("postponeEvents", postponeEvents);
    d.routine0("sabotageAfterEffect", sabotageAfterEffect);
}
