#include "game/startup.h"

#include "game/save_file.h"
#include "presentation/build_list.h"
#include "presentation/message_screen.h"
#include "presentation/panels.h"
#include "presentation/sound_cues.h"
#include "presentation/tile_animation.h"
#include "record/convert.h"
#include "record/indices.h"
#include "record/room_catalogue.h"
#include "rules/fast_steps.h"
#include "window/game.h"

namespace {

constexpr const char* kNewsFile = "K31_News.txt";
// News is a few lines of text; anything larger is not news.
constexpr std::size_t kNewsMaxBytes = 64 * 1024;

// A file that is there but was not read (a pipe, a folder, far too large) counts as missing; the
// start screen says so, so the player knows why the news or the saved game are not there.
void noteRefusal(Game& g, const std::string& name, const std::string& consequence) {
    std::string why = g.io.files->readRefusal(name);
    if (!why.empty()) g.ui.startNotes.push_back(why + consequence);
}

void composeStartTexts(GameState& s) {
    const std::string& br = s.lineBreak;
    s.startTexts[0] = "KAVREK 31 - Überleben im Untergrund" + br + "Programmierung und Grafik: das Kavrek-31-Team";
    s.startTexts[1] = "Soundeffekte: der Kavrek-Synthesizer" + br + "Intro-Musik:" + br + "\"Tiefer als das Licht\"" +
                      br + "komponiert vom Kavrek-31-Team";
    s.startTexts[2] = "Weitere Musik:" + br + "Kapelle Schacht 9";
    s.startTexts[3] = "Die Boot-Sequenz sollte nur deaktiviert werden," + br +
                      " wenn man auf primäre Spiel-Einweisungen verzichten möchte. " + br +
                      "Darüber hinaus ergeben sich keine Änderungen im Spielablauf.";
}

void composeTips(GameState& s) {
    auto& t = s.tipTexts;
    t[0] =
        "Untersuchungen haben gezeigt, dass schon 1oo arbeitslose Bewohner ausreichen, um Aufstände und Revolten "
        "zu begünstigen.";
    t[1] =
        "Bergwerke liefern viele Ressourcen, doch die Gesundheit der Bewohner geht dabei schnell bergab. "
        "Grüne Gärten und Badehäuser gleichen das aus und lassen den Gesundheitswert wieder steigen.";
    t[2] = "Rennen Sie nicht mit der Schere durchs Zimmer.";
    t[3] =
        "Medi-Stationen und Krankenhäuser verbrauchen neben Energie und Wasser auch viel Nahrung. Gibt es keine "
        "Kranken zu versorgen, kann man diese Räume abschalten.";
    t[4] =
        "Zeltlager sind primitiv, allerdings können sie als einzige Bahausungen deaktiviert werden und erfüllen "
        "trotzdem ihren Zweck.";
    t[5] =
        "Jede Meldung über einen Mangel (wenig Wasser und dergleichen) senkt das Vertrauen in den Kommandanten "
        "ein wenig. Fällt es unter einen bestimmten Wert, stürmen die Bewohner den Kommando-Kavrek.";
    t[6] = "Ist das Vertrauen niedrig, hebt es sich schnell wieder, wenn man mit Medi-Packs den Wunderheiler spielt.";
    t[7] =
        "Das Labor wird gebraucht, um neue Räume zu entwickeln, verbraucht aber auch ohne Projekt Arbeiter, "
        "Energie, Wasser und Ressourcen. Es lohnt sich, es abzuschalten.";
    t[8] =
        "Je mehr Bewohner, umso mehr Wasser, Nahrung, Atemluft und Wohnraum werden gebraucht. Die Produktion muss "
        "dem Bedarf folgen, sonst drohen Streiks.";
    t[9] =
        "Gartenanlagen sind eine effektive und gesunde Art, um an Ressourcen zu kommen. Bei guter Planung kann man "
        "die ersten Jahre auf Bergwerke verzichten.";
    t[10] =
        "Wohnraum ist wichtig, ohne Dach über dem Kopf sinkt die Laune der Bewohner schnell. Einfache Zeltlager "
        "lassen sich auch abschalten, um Energie und Wasser zu sparen.";
    t[11] =
        "Badehäuser sorgen für ein gehobenes Maß an Hygiene und halten so das Kavrekfieber in Schach ... solange "
        "genug Wasser vorhanden ist.";
    t[12] = "Gleichgewicht ist der Schlüssel zum Überleben im Kavrek.";
    t[13] =
        "Halten Sie genug Ressourcen vor, mit schmutzigen Bergwerken oder freundlichen Gärten. Wird es knapp, "
        "überweisen Sie Ressourcen aus dem Notlager im Admin-Menü.";
    t[14] =
        "Versorgungsengpässe, etwa durch Maschinenausfälle, sind meist kurz. Die Vorräte erholen sich von selbst, "
        "Geduld zahlt sich oft aus.";
    t[15] =
        "Untätige Bewohner langweilen sich, das steigert Unmut und Verbrechen. Sorgen Sie für Arbeit oder mehr "
        "Sicherheit.";
    t[16] =
        "Ein Feuer zerstört und breitet sich schnell aus. Markieren Sie es und löschen Sie es im Admin-Menü. Ist "
        "die KI weit genug entwickelt, werden Brände automatisch gelöscht.";
    t[17] =
        "Fehlen Arbeiter, machen Sie die Kranken schnell gesund oder schalten Sie unnötige Räume ab, damit "
        "Arbeiter für neue Aufgaben frei werden.";
    t[18] =
        "Bewohner mit Medi-Packs zu heilen, um Vertrauen zu gewinnen, ist ratsam. Da das Vertrauen immer um "
        "denselben Betrag steigt, heilen Sie besser kleine Gruppen, dafür öfter.";
    t[19] =
        "Je höher der Wartungswert rechts unten im Bild, umso wenige oft fallen Maschinen aus. Ausserdem werden "
        "alle Reparaturen schneller ausgeführt.";
    t[20] =
        "Streikende Arbeiter fehlen in der Produktion. Sorgen Sie für gute Moral im Kavrek oder nehmen Sie die "
        "Streikbrecher-Optionen um Admin-Menü in Anspruch.";
    t[21] = "Jede Kapelle nimmt bis zu " + numText(s.chapelCapacity) +
            " unbeschäftigte Bewohner auf und gibt sie bei Bedarf automatisch wieder frei.";
    t[22] = "DUMMY";
    s.tipCount = 22;
}

void composeIntroPages(Game& g) {
    GameState& s = g.s;
    const std::string& br = s.lineBreak;
    const std::string br2 = br + br;
    // The handbook page carries one tip; entry 22 ("DUMMY") is never drawn.
    int tip = static_cast<int>(intPart(s.tipCount * g.random()));
    if (tip < 0 || tip >= s.tipCount) tip = 0;
    s.introPages[0] = "-- KAVREK 31 --" + br2 + "Auszug aus dem technischen   Handbuch, Seite " + numText(tip + 1) +
                      "/Absatz " + numText(2 * tip + 1) + br2 + s.tipTexts[tip] + br + br2 + s.versionText + br +
                      "Ein Spiel des Kavrek-31-Teams" + br;
    s.introPages[1] =
        "## Gute Tag, Kommandant ##" + br + "## Willkommen in KAVREK 31 ##" + br2 + "## Die Kavrek-KI " + s.aiName +
        " ist ein neuronales Netzwerk, das Ihnen helfen soll, diese Kavrekanlage effektiv zu verwalten ##" + br2 +
        "## Da Sie den Computer aktiviert haben, muss es eine Katastrophe gegeben hat, die Sie und die "
        "anderen " +
        numText(s.headcount) + " Überlebenden gezwungen hat, hier Schutz zu suchen ##";
    s.introPages[2] = "## Die Messintrumente zeigen an, dass die Umwelt unbewohnbar ist ##" + br2 +
                      "## Ihre Aufgabe besteht ab heute darin, die Bewohner 30 Jahre lang am Leben zu erhalten ##" +
                      br2 +
                      "## Sorgen Sie für Energie, Nahrung, Atemluft und halten Sie die Moral der Menschen aufrecht ##";
    s.introPages[3] = "## Fangen Sie am Besten damit an, die Kavrek-Anlage auszubauen ##" + br2 +
                      "## Klicken Sie auf einen leeren Kavrek, dann wählen Sie einen Raum Ihrer Wahl aus der Liste "
                      "rechts im Bild ##";
    s.introPages[4] =
        "## Behalten Sie diese Anzeigen im Auge. Hier sehen Sie die Anzahl der Bewohner, wie viele für Arbeiten "
        "verfügbar sind sowie den aktuellen Wohnraum ##" +
        br +
        "## In der Mitte finden Sie die Anzeigen für Energie, Wasser und mehr, rechts sehen Sie die Menge der "
        "Ressourcen und das Vertrauen der Bewohner ##" +
        br +
        "## Sinken Wasser, Energie oder andere Anzeigen unter einen kritischen Wert, können die Bewohner Schaden "
        "nehmen ##";
    s.introPages[5].clear();
    s.introPages[6] =
        "## Über das Kavrek-KI-Menü oben links im Bild starten Sie administrative Massnahmen: Gefangene "
        "freilassen, Medizin verteilen, Feuer löschen, die Moral heben oder das Spiel verlassen und "
        "dabei speichern ##" +
        br2 + "## Klicken Sie zum Öffnen oder Schliessen auf den KI-Kavrek ##";
    s.introPages[7] =
        "## Diese Anzeige rechts unten im Bild informiert Sie über den aktuellen freien Platz im "
        "Ressoucen-Lager und den sogenannten Wartungsindex ##" +
        br2 + "## Je höher dieser Index, umso weniger Maschinenaufälle sind zu erwarten ##";
}

// Empty slots show one of three looks, drawn at random (looks only). The first look is whatever
// slot 0 shows; when slot 0 drew it itself it shows nothing yet, and a tile without a picture is
// painted black, so slot 0 then takes the third look and the others copy that.
void drawEmptySlotLooks(Game& g) {
    WindowModel& ui = g.ui;
    for (int i = 0; i <= kLastSlot; ++i) {
        int r = static_cast<int>(intPart(3 * g.visualRandom()));
        Control& tile = *ui.kavrek[i];
        if (r == 0 && ui.kavrek[0]->pictureHolder.empty())
            ui.setPicture(tile, "EMPTY_ROOMS", PicKind::Pressed);
        else if (r == 0)
            ui.copyPicture(tile, *ui.kavrek[0]);
        else
            ui.setPicture(tile, "EMPTY_ROOMS", r == 1 ? PicKind::Normal : PicKind::Disabled);
        g.s.slotState[i] = SlotState::Empty;
        g.s.slotType[i] = 0;
    }
}

void prepareStartPanel(Game& g) {
    WindowModel& ui = g.ui;
    Control& veil = ui.get("Schleier");
    veil.visible = true;
    veil.foreColor = {0, 0, 0};
    veil.backColor = {0, 0, 0};
    ui.get("Logo").visible = true;
    ui.get("Update_Infos").checked = false;
    ui.get("KIBootSeq").checked = true;
    ui.get("Label1").caption = "Update_Infos anzeigen" + std::string(47, ' ') + "KI-Boot Sequenz starten?";
    Control& credits = ui.get("CreditsLabel");
    credits.visible = true;
    credits.foreColor = {0, 0, 0};
    ui.get("Weiterspielen").visible = true;
    ui.get("EndeUndAus").visible = false;
}

}  // namespace

void programStart(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    newGameValues(s);  // every field to its new-game value first; the steps below refine it
    g.quitRequested = false;
    g.saving.gameStarted = false;
    g.saving.continueStepPending = false;
    g.saving.daysSinceSave = 0;

    s.versionText = "    Version 1.1";
    ui.get("KavrekLabel").caption = s.versionText;
    s.versionText += " (Free to play)";
    s.lineBreak = "\r\n";

    // The veil: the version line, then the news file. No news file leaves the version line alone.
    std::string veil = "   " + s.versionText + s.lineBreak + s.lineBreak;
    ui.startNotes.clear();
    g.io.files->removeLeftovers(s.saveFileName);
    if (auto news = g.io.files->readLines(kNewsFile, kNewsMaxBytes)) {
        for (const std::string& line : *news) veil += "   " + line + s.lineBreak;
    } else {
        noteRefusal(g, kNewsFile, "");
    }
    ui.get("Schleier").caption = veil;
    prepareStartPanel(g);

    ui.caption = "-< KAVREK 31 >-  " + s.versionText;
    s.aiName = "CERBERUS 300";
    ui.get("NameCPU").caption = s.aiName;
    ui.get("NameCPUShadow").caption = s.aiName;
    ui.setInterval(TimerId::TimerCount, 1000);

    composeStartTexts(s);
    ui.get("CreditsLabel").caption = s.startTexts[0];
    s.creditsFade = 5;
    ui.get("NameCPUShadow").foreColor = s.captionShade;
    composeTips(s);

    g.seedFromClock();
    drawEmptySlotLooks(g);

    Control& core = ui.get("CPU_Core");
    core.left = -100;
    core.tag = "CLOSED";
    for (int k = 0; k <= 7; ++k) {
        Control& d = ui.at("Display", k);
        d.foreColor = s.captionColour;
        if (d.canvas) d.canvas->print(10, 47, s.gaugeLabels[k], s.captionColour);
        Control& sw = ui.at("Platine", k);
        sw.tag = "OFF";
        ui.setPicture(sw, "Platine_Licht", PicKind::Pressed);
        sw.visible = false;
    }
    ui.get("RS232").tag = "True";  // the cover is locked until the rebels open it
    for (int t = 1; t <= kLastType; ++t) s.typeStatus[t] = "NULL";

    composeIntroPages(g);
    initParticlePools(g);
    fillCatalogue(s);
    ui.get("Scroller").caption = "+++ KAVREK 31 - Nachrichten aus der Anlage +++";
    ui.get("LogoText").caption.clear();

    for (int i = 0; i <= kLastSlot; ++i) {
        s.slotDaysLeft[i] = -1;
        ui.kavrek[i]->visible = false;
        ui.kavrek[i]->foreColor = {192, 192, 192};
    }
    drawSlotNumbers(g);
    if (s.allTypesMode)
        for (int t = 0; t <= kLastType; ++t) s.typeStatus[t] = "True";
    ui.get("NameCPUShadow").foreColor = s.gaugeLabelShade;
    ui.get("NameCPU").foreColor = s.captionColour;
    paintBuildList(g);
    if (s.bootSequenceActive) {
        for (int t = 1; t <= kLastType; ++t) ui.lbutton[t]->enabled = false;
    } else {
        ui.get("KI_Controll").enabled = true;
    }

    // The opening AI message: typed once, then the screen is put away until a game starts.
    s.aiMessage = s.introPages[0];
    ui.get("ScreenLabel").foreColor = {255, 255, 255};
    showAiMessage(g);
    pauseForScreen(g);
    ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
    ui.get("Screen").visible = false;

    s.bootStep = 1;
    s.moverCounterA = s.moverCounterB = s.moverCounterC = 0;
    playNamedCue(g, "INTRO");
    ui.setTimer(TimerId::Mover, true);
    s.moverCommand = "INTRO";

    // Only a file that holds a game offers to continue; no file, an empty one or the marker do not.
    auto save = g.io.files->readLines(s.saveFileName, kSaveFileMaxBytes);
    if (!save) noteRefusal(g, s.saveFileName, " Es kann nur ein neues Spiel begonnen werden.");
    bool holdsGame = save && !save->empty() && (*save)[0] != kSaveMarker;
    g.journal.clear();
    g.history.clear();
    if (holdsGame && g.io.journalStore) {
        const std::string note = g.io.journalStore->load(s.saveFileName, saveIdentity(*save), g.journal, g.history);
        if (!note.empty()) ui.startNotes.push_back(note);
    }
    ui.get("StartTheGame").visible = holdsGame;
    ui.get("Weiterspielen").left = holdsGame ? 208 : 260;
}

void startGame(Game& g) {
    WindowModel& ui = g.ui;
    GameState& s = g.s;
    ui.get("CreditsLabel").visible = false;
    s.gameOver = false;
    g.saving.gameStarted = true;
    ui.get("Logo").visible = false;
    ui.get("Schleier").visible = false;
    ui.get("NeonLogo").visible = true;
    ui.get("KavrekLabel").visible = true;
    Control& label = ui.get("ScreenLabel");
    label.caption = s.introPages[0];
    // The handbook page reads the same on a new game and on continuing.
    label.alignment = Align::Center;
    label.transparent = true;
    playNamedCue(g, "LIGHTON");
    setWaveVolume(g);
    for (int i = 0; i <= kLastSlot; ++i) ui.kavrek[i]->visible = true;
    for (const char* n : {"YellowFrame", "PauseGame", "ScrapRoom", "People", "DayNight", "KI_Controll"})
        ui.get(n).visible = true;
    for (int k = 0; k <= 7; ++k) ui.at("Display", k).visible = true;
    ui.get("CloseScreen").visible = true;
    ui.get("Passbild").visible = false;
    ui.get("Screen").visible = true;
    label.foreColor = {64, 64, 64};
    ui.get("OperationCenter").visible = true;
    paintButtonCaptions(g);
}

void startNewGame(Game& g) {
    GameState& s = g.s;
    playNamedCue(g, "BUTTON3");
    s.moverCounterA = s.moverCounterB = s.moverCounterC = 0;
    g.seedFromClock();
    s.rs232Code = static_cast<int>(intPart(150 * g.random())) + 50;
    s.startMode = "NEWGAME";
    g.journal.clear();
    g.history.clear();
    startGame(g);
    paintBuildList(g);
    for (const char* n : {"RS232", "PlatineText", "Build_Maker"}) g.ui.get(n).visible = true;
}

void continueGame(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    playNamedCue(g, "BUTTON3");
    ui.get("PlatineText").visible = true;
    ui.get("Build_Maker").visible = true;
    s.startMode = "LOADGAME";
    g.saving.continueStepPending = true;
    loadGame(g);
    for (int k = 0; k < 4; ++k) {
        animationRandomStep(g);
        animationFastStep(g);
    }
    // The list lamps: red when the room is too dear, green when affordable, yellow when marked unbuildable.
    for (int t = 1; t <= kLastType; ++t) {
        if (s.typeName[t].empty()) continue;
        Control& b = *ui.lbutton[t];
        if (s.resources < s.typeBuildCost[t])
            ui.setPicture(b, "Raum(0)", PicKind::Pressed);
        else if (s.resources > s.typeBuildCost[t])
            ui.setPicture(b, "Raum(0)", b.tag == "UNBUILD" ? PicKind::Disabled : PicKind::Normal);
        if (s.typeStatus[t] == "True") b.visible = true;
    }
    startGame(g);
    pauseForScreen(g);
    s.peopleSignature = "-1";
    countIdleResidents(s);
    drawPeoplePanel(g);
    drawDayNightPanel(g);
    g.io.events->processPending();
    ui.get("KI_Controll").enabled = true;
    ui.get("RS232").visible = true;
    paintButtonCaptions(g);
    paintBuildList(g);
    for (int k = 0; k <= 7; ++k) drawGauge(g, k, 20);
    g.io.events->processPending();
}

void registerStartup(Dispatch& d) {
    d.routine0("programStart", programStart);
    d.routine0("startNewGame", startNewGame);
    d.routine0("continueGame", continueGame);
    d.routine0("startGame", startGame);
    d.click("Weiterspielen", [](Game& g, int) { startNewGame(g); });
    d.click("StartTheGame", [](Game& g, int) { continueGame(g); });
    d.click("KIBootSeq", [](Game& g, int) {
        // The click has already toggled the box.
        Control& credits = g.ui.get("CreditsLabel");
        credits.caption = g.s.startTexts[g.ui.get("KIBootSeq").checked ? 0 : 3];
        g.s.creditsColour = 1;
        credits.foreColor = {1, 1, 1};
    });
    d.click("EndeUndAus", [](Game& g, int) { g.quitRequested = true; });
}
