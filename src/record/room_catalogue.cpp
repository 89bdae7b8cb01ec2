#include "record/room_catalogue.h"

#include "record/convert.h"

namespace {

struct IdentityRow {
    const char* name;
    const char* title;
    const char* status;
    int researchDay, researchDays, researchCost, buildCost, buildDays, workers, iqNeeded;
};

// Per day of a running room.
struct UseRow {
    double energy, water, food, resource, air;
};

struct OutRow {
    double energy, water, food, air, resource, morale, housing, iq, health, maintenance, ai, security;
};

struct TextRow {
    const char* listText;
    const char* description;  // nullptr: composed from the stocks
};

// Research day 12000 (the AI machines) lies beyond any game: the AI orders those itself. The
// shield's 100000 is replaced by the Ecto story.
constexpr IdentityRow kIdentity[kTypeCount] = {
    {"LEER", "", "True", 0, 0, 0, 0, 0, 1, 0},
    {"Kraftwerk", "Einfaches Kraftwerk", "True", 0, 0, 0, 100, 15, 9, 0},
    {"Wasserwerk", "Kleines Wasserwerk", "True", 0, 0, 0, 55, 10, 8, 0},
    {"Acker", "Ackerfläche", "True", 0, 0, 0, 50, 7, 8, 0},
    {"Garten", "Kleine Gartenanlage", "True", 0, 0, 0, 95, 12, 7, 0},
    {"Zeltlager", "Zeltlager", "True", 0, 0, 0, 65, 5, 0, 0},
    {"Bergwerk", "Bergwerk für Ressourcen", "Wait", 312, 180, 200, 200, 25, 20, 0},
    {"Wohneinheit", "Luxus-Wohneinheiten", "Wait", 7000, 60, 150, 670, 15, 13, 0},
    {"Luftfilter", "Einfacher Luftfilter", "True", 0, 0, 0, 65, 8, 7, 0},
    {"Werkstatt", "Werkstatt", "Wait", 860, 180, 180, 350, 20, 25, 20},
    {"Schule", "Einfache Schule", "True", 0, 0, 0, 120, 8, 6, 0},
    {"Badehaus", "Badehaus", "Wait", 917, 200, 100, 390, 15, 6, 0},
    {"Labor", "Forschungslabor", "True", 0, 0, 0, 250, 22, 8, 110},
    {"Kraftwerk II", "Verbessertes Kraftwerk", "Wait", 1950, 190, 150, 400, 25, 13, 35},
    {"Krankenhaus", "Krankenhaus", "Wait", 2200, 60, 100, 300, 28, 12, 100},
    {"KI-Luftfilter", "KI-Luftfilter", "Wait", 12000, 18, 100, 200, 5, 2, 0},
    {"KI-Kraftwerk", "KI-Kraftwerk", "Wait", 12000, 95, 200, 200, 14, 3, 0},
    {"Wasserwerk II", "Verbessertes Wasserwerk", "Wait", 2793, 220, 200, 360, 19, 10, 20},
    {"Luftfilter II", "Verbesserter Luftfilter", "Wait", 2400, 120, 400, 310, 11, 12, 15},
    {"Wachhaus", "Polizeiwache", "Wait", 666, 80, 250, 280, 10, 10, 10},
    {"KI-Wachhaus", "KI-Wachhaus", "Wait", 12000, 12, 200, 180, 15, 3, 0},
    {"Medi-Station", "Medizinische Station", "Wait", 455, 95, 120, 210, 18, 18, 90},
    {"Kapelle", "Kapelle", "Wait", 7300, 150, 350, 90, 7, 15, 0},
    {"Rattenfänger", "Rattenfänger-Einheit", "Wait", 832, 100, 150, 380, 17, 8, 50},
    {"Kantine", "Kantine", "Wait", 960, 180, 150, 380, 25, 12, 50},
    {"Treibhaus", "Treibhaus", "Wait", 3000, 125, 250, 500, 15, 40, 40},
    {"Universität", "Universität", "Wait", 3300, 126, 260, 500, 8, 20, 0},
    {"KI Version 3.0", "KI V3.0", "Wait", 6730, 10, 350, 500, 0, 0, 0},
    {"Ecto-Schild", "Ecto-Schild", "Wait", 100000, 25, 400, 1050, 15, 2, 0},
    {"Baracken", "Baracken", "Wait", 400, 90, 250, 220, 25, 15, 0},
    {"Lager", "Ressourcen-Lager", "Wait", 3110, 40, 250, 170, 6, 2, 0},
    {"Wasserpumpe", "Wasserpumpe", "Wait", 6330, 40, 250, 370, 7, 70, 0},
    {"KI-Wasserw.", "KI-Wasserwerk", "Wait", 12000, 70, 220, 180, 11, 3, 0},
    {"KI-Treibhaus", "KI-Treibhaus", "Wait", 12000, 70, 220, 180, 11, 3, 0},
    {"Terraformer", "Terraformer", "Wait", 10500, 170, 2100, 1000, 45, 1, 0},
};

constexpr UseRow kUse[kTypeCount] = {
    {1, 0, 0, 0, 0},         // 0 LEER
    {0, 0, 0, 0, 0},         // 1 Kraftwerk
    {50, 0, 0, 0, 0},        // 2 Wasserwerk
    {60, 40, 0, 0, 0},       // 3 Acker
    {50, 40, 0, 0, 0},       // 4 Garten
    {50, 50, 0, 0, 0},       // 5 Zeltlager
    {100, 80, 40, 0, 50},    // 6 Bergwerk
    {100, 80, 10, 0, 50},    // 7 Wohneinheit
    {85, 5, 0, 0, 0},        // 8 Luftfilter
    {170, 0, 0, 0.5, 0},     // 9 Werkstatt
    {30, 0, 15, 0, 0},       // 10 Schule
    {30, 200, 0, 0, 0},      // 11 Badehaus
    {140, 40, 0, 0.4, 0},    // 12 Labor
    {0, 0, 0, 0, 50},        // 13 Kraftwerk II
    {50, 50, 170, 0, 10},    // 14 Krankenhaus
    {50, 0, 0, 0, 0},        // 15 KI-Luftfilter
    {0, 0, 0, 0, 0},         // 16 KI-Kraftwerk
    {100, 0, 0, 0, 0},       // 17 Wasserwerk II
    {90, 90, 0, 0, 0},       // 18 Luftfilter II
    {100, 0, 0, 0, 0},       // 19 Wachhaus
    {200, 0, 0, 0, 0},       // 20 KI-Wachhaus
    {100, 50, 50, 0.25, 0},  // 21 Medi-Station
    {50, 10, 0, 0, 0},       // 22 Kapelle
    {50, 50, 0, 0, 0},       // 23 Rattenfänger
    {50, 80, 100, 0.25, 0},  // 24 Kantine
    {100, 100, 0, 0.5, 0},   // 25 Treibhaus
    {100, 50, 0, 1, 0},      // 26 Universität
    {0, 0, 0, 0, 0},         // 27 KI Version 3.0
    {40, 0, 0, 0, 0},        // 28 Ecto-Schild
    {80, 30, 8, 0, 20},      // 29 Baracken
    {20, 0, 0, 0, 0},        // 30 Lager
    {200, 0, 0, 0, 0},       // 31 Wasserpumpe
    {180, 0, 0, 0, 0},       // 32 KI-Wasserw.
    {150, 80, 0, 0, 0},      // 33 KI-Treibhaus
    {9000, 0, 0, 0, 0},      // 34 Terraformer
};

constexpr OutRow kOut[kTypeCount] = {
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},                // 0 LEER
    {260, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0},              // 1 Kraftwerk
    {0, 210, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},              // 2 Wasserwerk
    {0, 0, 120, 10, 0, 15, 0, 0, 3, 0, 0, 0},            // 3 Acker
    {0, 0, 10, 20, 0.25, 5, 0, 0, 15, 0, 0, 0},          // 4 Garten
    {0, 0, 0, 0, 0, 10, 60, 0, 5, 3, 0, 0},              // 5 Zeltlager
    {0, 0, 0, 0, 1.6, 0, 0, 0, -55, -10, 0, 0},          // 6 Bergwerk
    {0, 0, 0, 0, 0, 20, 200, 5, 50, 0, 0, 10},           // 7 Wohneinheit
    {0, 0, 0, 180, 0, 0, 0, 0, 0, 0, 0, 0},              // 8 Luftfilter
    {0, 0, 0, 0, 0, 5, 0, 0, -60, 30, 0, 0},             // 9 Werkstatt
    {0, 0, 0, 0, 0, 10, 0, 145, 0, 10, 0, 0},            // 10 Schule
    {0, 0, 0, 0, 0, 40, 0, 10, 250, 0, 0, 0},            // 11 Badehaus
    {0, 0, 0, 0, 0, 5, 0, 0, 0, 10, 0, 0},               // 12 Labor
    {400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 13 Kraftwerk II
    {0, 0, 0, 0, 0, 30, 0, 0, 150, 0, 0, 0},             // 14 Krankenhaus
    {0, 0, 0, 270, 0, 15, 0, 0, 0, 0, 40, 0},            // 15 KI-Luftfilter
    {390, 0, 0, 0, 0, 10, 0, 0, 0, 0, 80, 0},            // 16 KI-Kraftwerk
    {0, 350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 17 Wasserwerk II
    {0, 0, 0, 250, 0, 15, 0, 0, 0, 0, 0, 0},             // 18 Luftfilter II
    {0, 0, 0, 0, 0, 20, 0, 0, 0, 5, 0, 100},             // 19 Wachhaus
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80, 200},             // 20 KI-Wachhaus
    {0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0},               // 21 Medi-Station
    {0, 0, 0, 0, 0, 100, 0, 0, 30, 10, 0, 5},            // 22 Kapelle
    {0, 0, 10, 0, 0, 10, 0, 0, 50, 0, 0, 0},             // 23 Rattenfänger
    {0, 0, 0, 0, 0, 150, 0, 0, 30, 5, 0, 0},             // 24 Kantine
    {0, 0, 200, 50, 0, 50, 0, 0, 100, 0, 0, 0},          // 25 Treibhaus
    {0, 0, 0, 0, 0, 60, 0, 350, 50, 50, 0, 0},           // 26 Universität
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0},             // 27 KI Version 3.0
    {0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0},               // 28 Ecto-Schild
    {0, 0, 0, 0, 0, 30, 120, 5, 0, 5, 0, 3},             // 29 Baracken
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 5},               // 30 Lager
    {0, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 31 Wasserpumpe
    {0, 400, 0, 0, 0, 10, 0, 0, 0, 0, 80, 0},            // 32 KI-Wasserw.
    {0, 0, 270, 100, 0, 10, 0, 0, 10, 0, 80, 0},         // 33 KI-Treibhaus
    {9000, 9000, 9000, 1000, 0, 0, 0, 100, 0, 0, 0, 0},  // 34 Terraformer
};

// The texts stand as the game shows them, slips included.
constexpr TextRow kTexts[kTypeCount] = {
    {"EMPTY_ROOM", "Ein leerer Raum"},
    {"Einfaches Kraftwerk", "Kleines Kraftwerk, das ständig Strom liefert."},
    {"Einfaches Wasserwerk", "Das Wasserwerk reinigt Wasser für Gärten und Ackerflächen."},
    {"Ackerland für Getreide", "Auf dem Acker wächst Getreide für die Ernährung der Bewohner."},
    {"Einfache Gartenanlage",
     "Die Gartenanlage sorgt für gute Moral, etwas Nahrung, frische Luft und ein paar Ressourcen."},
    {"Primitives Zeltlager", "Ein primitives Zeltlager mit Kochgelegenheit."},
    {"Bergwerk", "Das Bergwerk fördert effektiv Ressourcen, allerdings auf Kosten der Gesundheit."},
    {"Luxus-Wohneinheiten", "Luxus-Apartements mit eigenem Sicherheitsdienst."},
    {"Einfacher Luftfilter", "Luftfilter reinigen die Atemluft von Staub und Dreck."},
    {"Kavrek-Wartung", "Die Werkstatt sorgt für weniger Ausfälle, verbraucht aber 0.5 Ressourcen."},
    {"Schule", "Die Schule steigert den IQ der Bewohner und senkt damit die Zahl der Unfälle."},
    {"Badehaus", "Das Badehaus steigert die Moral und die Gesundheit der Bewohner, verbraucht aber viel Wasser."},
    {"Forschungslabor",
     "Im Labor arbeiten kluge Köpfe an der Technologie der Zukunft, verbraucht im Betrieb aber 0.4 Ressourcen."},
    {"Verbessertes Kraftwerk", "Version II des Kraftwerk liefert deutlich mehr Strom als das Vorgängermodell."},
    {"Krankenhaus", nullptr},  // composed below
    {"KI-gesteuerter Luftfilter",
     "Die von der KI gesteuerte Anlage benötigt weniger intelligentes Personal und produziert mehr frische Atemluft."},
    {"KI-gesteuertes Kraftwerk",
     "Die von der KI gesteuerte Anlage benötigt weniger intelligentes Personal und produziert mehr Enegie."},
    {"Verbessertes Wasserwerk",
     "Version II des Wasserwerkes produziert mehr Frischwasser und benötigt dazu weniger Energie."},
    {"Verbesserter Luftfilter", "Version II des Luftfilter produziert mehr frische Atemluft als das Vorgängermodell."},
    {"Einfache Polizeiwache", "Die Polizeiwache sorgt für weniger Verbrechen und kann Diebe schnell ausfindig machen."},
    {"KI-gesteuertes Wachhaus",
     "Die von der KI gesteuerte Anlage arbeitet mit weniger Personal sehr effektiv an der Verbrechensaufklärung."},
    {"Medizinische Station", "DUMMY"},
    {"Religiöse Andachtsstätte", "Ein Ort zum Glauben und Hoffen ... und um die Bewohner zu beschäftigen."},
    {"Rattenfänger-Einheit", "Das beste Mittel gegen die Ratten."},
    {"Gemütlicher Ort zum Essen.", "Der Nachtclub hebt die Moral, verbraucht im Betrieb aber 0.25 Ressourcen."},
    {"Frisches Obst und Gemüse!", "Das Treibhaus liefert frisches Obst und Gemüse, verbraucht aber 0.5 Resourcen."},
    {"Produziert Genies wie am Fließand",
     "Die Universität macht aus schlauen Leuten kluge Köpfe, verbraucht aber 1 Ressource."},
    {"Bessere Rechenleistung", "Zeit für ein Upgrade"},
    {"Ecto-Schild", "Der Ecto-Schild hält die Energie-Wesen auf Abstand"},
    {"Solide Baracken", "Einfache Blech-Baracken für 120 Personen"},
    {"Lagerraum für Ressourcen", "Ein Lagerraum für bis zu 500 Ressourcen."},
    {"Einfache Wasserpumpe", "Die Wasserpumpe kann die unterste Ebene trockenlegen."},
    {"KI-gesteuertes Wasserwerk",
     "Die von der KI gesteuerte Anlage arbeitet mit weniger Personal sehr effektiv an der Wasseraufbereitung."},
    {"KI-gesteuertes Treibhaus",
     "Die von der KI gesteuerte Anlage arbeitet mit weniger Personal sehr effektiv an der Nahrungspoduktion."},
    {"Terraformer", "Der Terraformer wird die Umwelt langfristig wieder herstellen."},
};

// The chief technician's remark on each type.
constexpr const char* kComments[kTypeCount] = {
    "Hallo? Ist da Jemand?",
    "Erzeugt einfach nur Strom ... und es werde Licht!",
    "Ohne Wasser ist das Leben sinnlos ... und sehr kurz!",
    "Die Basis, um die Bewohner im Kavrek mit Brot zu versorgen!",
    "Liefert etwas Luft, Nahrung, ein paar Ressourcen und hebt die Moral.",
    "Zeltlager für 60 Personen. Besser als auf dem Boden zu schlafen ... aber nicht viel besser!",
    "Viel Aufwand und nicht sehr gesund, aber dafür gehen uns die Rohstoffe nicht aus.",
    "Luxus-Apartements für 200 Personen.",
    "Wozu Bäume, wenn Luftfilter und Ventilatoren den Job auch erledigen können?",
    "Sorgt dafür, dass die Kavrek in gutem Zustand bleiben.",
    "Damit die Bewohner nicht völlig verblöden! Ein hoher IQ sorgt ausserdem für weniger Unfälle.",
    "Solange man nicht ertrinkt, bleibt man sauber und gesund!",
    "Hier werden geniale Erfindungen gemacht ... und große Fehler! Vorsicht: Das Labor verbraucht auch im Leerlauf "
    "Ressourcen!",
    "Viel mehr Energie für ein bisschen mehr Geld! DAS klingt doch fair, oder?",
    "Dieser Hypochonder-Traum heilt Bewohner sehr schnell und produziert sogar noch ein paar Medi-Packs.",
    "Zugegeben, die Anlage arbeitet zuverlässiger und benötigt weniger schlaues Personal ... Aber wenn die KI mal "
    "ausfällt, haben wir ein Problem.",
    "Ein Kraftwerk, das fast komplett von der KI gesteuert wird? Sicher, es arbeitet zuverlässiger und benötigt "
    "weniger schlaues Personal, aber ...",
    "Filtert und reinigt mehr Wasser für fast die gleiche Menge Energie. Das würde eventuell den permanenten "
    "Wassermangel im Kavrek beenden.",
    "Die Version II der Luftfilter reinigt mehr Luft. Und atmen will schliesslich jeder!",
    "Das Wachhaus sorgt für das passende Mass an Sicherheit bei einem Minimum an Gewalt ... ehrlich!",
    nullptr,  // composed below
    "Die Medi-Station produziert Medi-Packs gegen das Kavrekfieber, heilt Patienten aber nur langsam!",
    "Offiziell wird das ein stiller Ort der Hoffnung. Inoffiziell sorgt er dafür, dass sich die unbeschäftigten "
    "Bewohner nicht langweilen.",
    "Bekämpfen effektiv die Rattenplage im Kavrek. Das sorgt für gehobene Gesundheit ... und volle Bäuche!",
    "Ist zwar eher ein Nachtclub, würde aber trotzdem die Moral steigern!",
    "Liefert frisches Obst und Gemüse. Ich würde sterben für eine Karotte!",
    "Eine bessere Schule würden den IQ merklich steigen. Und intelligente Arbeiter sind immer willkommen.",
    "Ein Update der KI würde ein paar Verbesserungen bringen und braucht keinen eigenen Raum. Die neue Hardware bauen "
    "wir einfach direkt in den KI-Kavrek ein, fertig!",
    "Laut den Eierköpfen soll diese Maschine die Energie-Wesen davon abhalten, in den Kavrek einzudringen.",
    "Wohneinheiten für 120 Personen.",
    "Einfaches Lagerhaus mit etwas Sicherheitspersonals zur Lagerung von 500 Ressourcen.",
    "Mit dieser elend zusammengeklopften Wasserpumpe können wie die unterste Ebene trockenlegen. An Wasser wird es uns "
    "in den nächsten Tage nicht mangeln.",
    "Diese KI-gesteuerte Anlage filtert Trinkwasser effizient und mit einem Minimum an Personal.",
    "Diese KI-gesteuerte Anlage produziert Obst und Gemüse schnell und mit einem Minimum an Personal.",
    "Dieser Terraformer wird helfen, Umweltbedingungen zu schaffen, die uns ein Überleben an der Oberfläche "
    "ermöglichen.",
};

}  // namespace

const std::array<int, 34> kRoomListOrder = {1,  2,  3,  4,  5, 8,  10, 12, 29, 6,  9,  21, 11, 13, 17, 18, 19,
                                            30, 14, 26, 23, 7, 24, 25, 22, 28, 31, 27, 16, 20, 15, 32, 33, 34};

int roomListTop(int type) {
    for (std::size_t k = 0; k < kRoomListOrder.size(); ++k)
        if (kRoomListOrder[k] == type) return 56 + 16 * static_cast<int>(k);
    return -1;
}

void fillCatalogue(GameState& s) {
    for (int t = 0; t <= kLastType; ++t) {
        const IdentityRow& id = kIdentity[t];
        s.typeName[t] = id.name;
        s.typeTitle[t] = id.title;
        s.typeListText[t] = kTexts[t].listText;
        if (kTexts[t].description) s.typeDescription[t] = kTexts[t].description;
        if (kComments[t]) s.typeComment[t] = kComments[t];
        s.typeId[t] = t;
        s.typeStatus[t] = id.status;
        s.typeResearchDay[t] = id.researchDay;
        s.typeResearchDays[t] = id.researchDays;
        s.typeResearchCost[t] = id.researchCost;
        s.typeBuildCost[t] = id.buildCost;
        s.typeBuildDays[t] = id.buildDays;
        if (t >= 1) s.typeRepairDays[t] = id.buildDays;
        s.typeWorkers[t] = id.workers;
        s.typeIqNeeded[t] = id.iqNeeded;

        const UseRow& use = kUse[t];
        s.typeEnergyUse[t] = use.energy;
        s.typeWaterUse[t] = use.water;
        s.typeFoodUse[t] = use.food;
        s.typeResourceUse[t] = use.resource;
        s.typeAirUse[t] = use.air;
        s.typeMoraleUse[t] = 0;
        s.typeHealthUse[t] = 0;

        const OutRow& out = kOut[t];
        s.typeEnergyOut[t] = out.energy;
        s.typeWaterOut[t] = out.water;
        s.typeFoodOut[t] = out.food;
        s.typeAirOut[t] = out.air;
        s.typeResourceOut[t] = out.resource;
        s.typeMoraleOut[t] = out.morale;
        s.typeHousing[t] = out.housing;
        s.typeIqOut[t] = out.iq;
        s.typeHealthOut[t] = out.health;
        s.typeMaintenanceOut[t] = out.maintenance;
        s.typeAiOut[t] = out.ai;
        s.typeSecurityOut[t] = out.security;

        // The tile animation keeps its last frame per slot in the same array.
        s.slotLastFrame[t] = 0;
    }
    // Composed once from the opening stocks; the hospital keeps these figures all game.
    s.typeDescription[14] = "Versorgt Patienten (" + numText(intPart(s.sickResidents)) +
                            ") effektiv, produziert aber nur wenige Medi-Packs (" + numText(s.mediPacks) +
                            ") gegen das Kavrekfieber.";
    s.typeComment[20] =
        "Diese KI-gesteuerte Wachstation sorgt dank Total-Überwachung für mehr Sicherheit und Gerechtigkeit im "
        "Kavrek! " +
        s.senderNames[3] + " ist bestimmt begeistert davon!";
}

Placement checkPlacement(const GameState& s, int type, int slot) {
    if (type < 1 || type > kLastType) return Placement::InvalidOrder;
    const bool affordable = s.resources - s.typeBuildCost[type] >= 1;  // one resource must be left over

    // The AI upgrade goes into the AI's own room: no slot involved.
    if (type == kKiVersion3 && s.aiState == "NOP")
        return affordable ? Placement::AiInstall : Placement::AiInstallTooCostly;
    if (!validSlot(slot)) return Placement::InvalidOrder;

    if (type == kEctoSchild && slot > 8) return Placement::EctoLevel1Only;
    if (type == kTerraformer && slot != 30) return Placement::TerraformerSlot30Only;
    if ((type == kBergwerk || type == kWerkstatt) && slot < kFirstFloodSlot) return Placement::Level7Only;
    if (slot >= kFirstFloodSlot && s.level7Flooded) return Placement::Level7Flooded;
    if (type == kWasserpumpe && (slot >= kFirstFloodSlot || slot < 45)) return Placement::PumpLevel6Only;

    // A slot without a room counts as empty whatever its state says (the offer darkens it anyway).
    const SlotState st = s.slotState[slot];
    const bool free = s.slotType[slot] == kLeer || st == SlotState::Empty || st == SlotState::Awake;
    if (!free) return Placement::SlotTaken;
    if (!affordable) return Placement::TooExpensive;
    return Placement::Ok;
}
