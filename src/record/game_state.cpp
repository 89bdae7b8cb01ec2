/*
 * Gives a GameState its new-game values. resetArrays expands fields.def with macros under which
 * every scalar field expands to nothing and every array field to a fill with its declared value,
 * so a field added to fields.def needs no change here. newGameValues starts from a freshly built
 * record and then writes the fixed per-index word and label tables.
 */
#include "record/game_state.h"

void GameState::resetArrays() {
#define REAL(n, v)
#define INT(n, v)
#define TEXT(n, v)
#define FLAG(n, v)
#define COLOUR(n, r, g, b)
#define REAL_ARR(n, lo, hi, v) n.fill(v);
#define INT_ARR(n, lo, hi, v) n.fill(v);
#define TEXT_ARR(n, lo, hi, v) n.fill(v);
// Slot-state arrays name no value in fields.def; every slot starts Empty.
#define STATE_ARR(n, lo, hi) n.fill(SlotState::Empty);
#include "record/fields.def"
#include "record/fields_end.h"
}

void newGameValues(GameState& s) {
    // Assigning a new record resets every field, scalars by their initialisers and arrays through
    // the constructor's resetArrays, before the tables below are written.
    s = GameState{};
    // Entry 0 stays empty in both sender tables: sender 0 is the AI, which writes without a name.
    s.senderNames = {"", "Ilka Dorn", "Rik Palmer", "Olaf Steen", "Dr. Mei Soto"};
    s.senderSignatures = {"", "Gruss ...  Ilka", "Mfg...   Big R.", "Olaf Steen/Sicherheit", "Grüsse...  Dr. Soto"};
    // Entry 0 is blank; moraleIndex gives only 1..9, so moraleWord reads entries 1 to 9 alone.
    s.moraleWords = {"",           "Miserabel",     "Sehr schlecht", "Schlecht",    "Gleichgültig",
                     "Ausgewogen", "Hoffnungsvoll", "Gut",           "Ausgelassen", "Hervorragend"};
    s.securityWords = {"",
                       "Sehr hohe Verbrechensrate",
                       "Hohe Verbrechensrate",
                       "Bedenklich hoch",
                       "Durchschnittliche Verbrechensrate",
                       "Gelegentliche Verbrechen",
                       "Kaum Verbrechen",
                       "Friedlich",
                       "Sicher",
                       "Sehr sicher",
                       "Höchste Sicherheitsstufe"};
    s.healthWords = {"Berechnung läuft ...",
                     "Miserabel",
                     "Grosse Seuchengefahr",
                     "Hohes Krankheitsrisiko",
                     "Geringe Ansteckungsgefahr",
                     "Durchschnittliche Ansteckungsgefahr",
                     "Wenig Krankheitsfälle",
                     "Kaum Krankheitsfälle",
                     "Relativ gesund",
                     "Gesund",
                     "Sehr gesund"};
    s.moodWords = {"",        "entspannt",    "ruhig",   "unruhig",    "angespannt", "sehr angespannt",
                   "unruhig", "sehr unruhig", "gereizz", "aufgeheizt", "agressiv"};
    s.gaugeLabels = {"     ENERGIE", "     WASSER",  "       MORAL",  "   ATEMLUFT",
                     "    NAHRUNG",  "  GESUNDHEIT", "           IQ", "  SICHERHEIT"};
    s.adminLabels = {"Versiegeln",    "KI Notaus",  "Gefangene",  "Moral heben", "Streik-Stop",
                     "Feuer löschen", "Medi-Packs", "Ressourcen", "Spielende"};
}
