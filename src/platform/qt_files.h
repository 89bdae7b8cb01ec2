#pragma once
#include <QString>

#include "record/platform_io.h"

// Files in one folder, Windows-1252 with CR LF on disk. Writing goes to a temporary file that is
// flushed and renamed over the old one, then the folder is flushed: a crash or a full disk never
// leaves half a file.
class QtFileStore : public FileStore {
public:
    explicit QtFileStore(QString dir) : dir_(std::move(dir)) {}
    std::optional<std::vector<std::string>> readLines(const std::string& name) override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) override;

private:
    QString dir_;
};
