#include "game/save_keeping.h"

#include "game/save_file.h"
#include "window/game.h"
#include "window/journal.h"

namespace {

std::string journalNote(const std::string& error) {
    return "Nachrichten und Verlauf wurden nicht gespeichert (" + (error.empty() ? "Unbekannter Fehler" : error) + ").";
}

SaveOutcome writeSave(Game& g, bool whilePlaying = false, bool automatic = false) {
    SaveOutcome out;
    out.result = saveAllowed(g);
    if (out.result != SaveResult::Saved) return out;
    // The journal goes first, under the identity of the lines that follow it.
    std::vector<std::string> lines = saveFileLines(g);
    const std::string identity = saveIdentity(lines);
    if (whilePlaying && g.saving.writeInBackground) {
        // The writer gets a copy of both: turning thousands of entries into a file is its work,
        // not the game's, and the game goes on changing its own.
        std::function<std::string()> journal;
        if (JournalStore* store = g.io.journalStore)
            journal = [store, name = g.s.saveFileName, identity, j = g.journal, h = g.history] {
                std::string said;
                return store->save(name, identity, j, h, &said) ? said : journalNote(said);
            };
        g.saving.writeInBackground(std::move(lines), automatic, std::move(journal));
        g.saving.daysSinceSave = 0;
        out.result = SaveResult::Writing;
        return out;
    }
    const std::string journal = writeJournalFirst(g, g.s.saveFileName, identity);
    std::string error;
    if (!g.io.files->writeLines(g.s.saveFileName, lines, &error)) {
        out.result = SaveResult::Failed;
        out.error = error.empty() ? "Unbekannter Fehler" : error;
        out.note = g.io.files->writeNote(g.s.saveFileName);
        return out;
    }
    g.saving.daysSinceSave = 0;
    out.note = joinNotes(journal, g.io.files->writeNote(g.s.saveFileName));
    return out;
}

}  // namespace

std::string writeJournalFirst(Game& g, const std::string& saveFile, const std::string& identity) {
    if (!g.io.journalStore) return {};
    std::string said;
    return g.io.journalStore->save(saveFile, identity, g.journal, g.history, &said) ? said : journalNote(said);
}

std::string joinNotes(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + " " + b;
}

std::string SaveOutcome::message(bool automatic) const {
    switch (result) {
        case SaveResult::Saved:
            return std::string(automatic ? "Spiel automatisch gespeichert" : "Spiel gespeichert") +
                   (note.empty() ? "" : ". " + note);
        case SaveResult::Writing:
            return "Spiel wird gespeichert";
        case SaveResult::NoGame:
            return "Es läuft kein Spiel, das gespeichert werden könnte";
        case SaveResult::GameOver:
            return "Das Spiel ist vorbei und wird nicht mehr gespeichert";
        case SaveResult::FinalPhase:
            return "In der letzten Phase des Spiels wird nicht gespeichert";
        case SaveResult::Failed:
            return std::string(automatic ? "Automatisches Speichern fehlgeschlagen: " : "Speichern fehlgeschlagen: ") +
                   error + ". " + (note.empty() ? "Der alte Spielstand bleibt erhalten." : note);
    }
    return {};
}

SaveResult saveAllowed(const Game& g) {
    if (!g.saving.gameStarted) return SaveResult::NoGame;
    // After a game over the file holds the marker; writing the game again would bring it back.
    if (g.s.gameOver) return SaveResult::GameOver;
    if (g.s.storyPhase > 9) return SaveResult::FinalPhase;
    return SaveResult::Saved;
}

SaveOutcome saveWhilePlaying(Game& g, bool automatic) {
    // Writing cuts researchRate in place; a game that goes on must keep its own digits.
    const double rate = g.s.researchRate;
    SaveOutcome out = writeSave(g, true, automatic);
    g.s.researchRate = rate;
    return out;
}

SaveOutcome saveBeforeClosing(Game& g) { return writeSave(g); }

void autosaveAfterDayTick(Game& g) {
    SaveKeeping& k = g.saving;
    if (k.autosaveDays <= 0) return;
    if (++k.daysSinceSave < k.autosaveDays) return;
    k.daysSinceSave = 0;
    saveWhilePlaying(g, true);  // refused quietly after a game over and in the final phase
}

bool isCompleteSave(const std::vector<std::string>& lines) {
    return lines.size() == static_cast<std::size_t>(kSaveLineCount) && lines[0] == kSaveHeader;
}
