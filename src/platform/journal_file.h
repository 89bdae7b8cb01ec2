#pragma once
// Journal and history in a JSON file beside the save file, written through the same checked,
// atomic path as the save itself.
#include <string>

#include "platform/qt_files.h"
#include "window/journal.h"

// "KAVREK_31.DAT" -> "KAVREK_31.journal.json"
std::string journalFileName(const std::string& saveFile);

// The file's whole text, with the identity of the save it was written with, and reading it back:
// false (with a reason for the player) when it is not a journal of this game in a version this
// program knows, or belongs to another save; j and h are then left empty.
std::string journalToJson(const Journal& j, const History& h, const std::string& identity);
bool journalFromJson(const std::string& bytes, const std::string& identity, Journal& j, History& h, std::string* why);

class QtJournalStore : public JournalStore {
public:
    explicit QtJournalStore(QtFileStore& files) : files_(files) {}
    bool save(const std::string& saveFile, const std::string& identity, const Journal& j, const History& h,
              std::string* error) override;
    std::string load(const std::string& saveFile, const std::string& identity, Journal& j, History& h) override;
    void remove(const std::string& saveFile) override;

private:
    QtFileStore& files_;
};
