#pragma once
// Journal and history in a JSON file beside the save file, written through the same checked,
// atomic path as the save itself.
#include <string>

#include "platform/qt_files.h"
#include "window/journal.h"

// The journal of the save whose lines have this identity: "KAVREK_31.DAT", "0123456789abcdef" ->
// "KAVREK_31.journal.0123456789abcdef.json". Without an identity, the one name earlier versions
// used for every save ("KAVREK_31.journal.json"); such a file is still read, and moved to its
// save's name once a save is written.
std::string journalFileName(const std::string& saveFile, const std::string& identity = {});

// The file's whole text, with the identity of the save it was written with, and reading it back:
// false (with a reason for the player) when it is not a journal of this game in a version this
// program knows, or belongs to another save; j and h are then left empty.
std::string journalToJson(const Journal& j, const History& h, const std::string& identity);
bool journalFromJson(const std::string& bytes, const std::string& identity, Journal& j, History& h, std::string* why);

#include <functional>
#include <set>

class QtJournalStore : public JournalStore {
public:
    // `settle` runs before each file access; the window makes it wait for its writer thread there
    // (and return at once on that thread), so the game's own saves never race a background one.
    explicit QtJournalStore(QtFileStore& files, std::function<void(const std::string& saveFile)> settle = {})
        : files_(files), settle_(std::move(settle)) {}
    bool save(const std::string& saveFile, const std::string& identity, const Journal& j, const History& h,
              std::string* said) override;
    std::string load(const std::string& saveFile, const std::string& identity, Journal& j, History& h) override;
    void prune(const std::string& saveFile) override;

private:
    // The identities of the save in place and of its backups: their journals stay.
    std::set<std::string> keptIdentities(const std::string& saveFile);
    void dropAllBut(const std::string& saveFile, const std::set<std::string>& keep);

    QtFileStore& files_;
    std::function<void(const std::string& saveFile)> settle_;
};
