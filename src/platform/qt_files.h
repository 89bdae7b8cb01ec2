#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <QDateTime>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>

#include "record/platform_io.h"

// Why a write failed (an errno value), in words the player understands.
std::string writeFailureReason(int err);

// The system calls a save goes through. Tests replace single ones to make a full disk, a failing
// flush to disk or a refused rename happen on demand.
struct FileSyscalls {
    std::function<ssize_t(int fd, const void* data, size_t size)> write = ::write;
    std::function<int(int fd)> fsyncFile = ::fsync;
    std::function<int(int fd)> closeFile = ::close;
    std::function<int(const char* from, const char* to)> rename = ::rename;
    std::function<int(int fd)> fsyncFolder = ::fsync;
    std::function<int(const char* from, const char* to)> link = ::link;
};

// Files in one folder, Windows-1252 with CR LF on disk. Writing goes to a temporary file beside the
// old one that is written, flushed to disk and renamed over it, then the folder is flushed; every
// step is checked, so a full disk or a failing device never costs the last good file. A symbolic
// link in the file's place is replaced, never written through. A folder that has gone missing is
// made again. Names may lead into a subfolder ("backups/KAVREK_31_beschaedigt.DAT").
class QtFileStore : public FileStore {
public:
    explicit QtFileStore(QString dir, FileSyscalls calls = {});
    std::optional<std::vector<std::string>> readLines(const std::string& name, std::size_t maxBytes) override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) override;
    std::string readRefusal(const std::string& name) const override;
    int removeLeftovers(const std::string& name) override;
    // The same checked paths for bytes as they are (no code page, no line ends).
    std::optional<std::string> readBytes(const std::string& name, std::size_t maxBytes);
    bool writeBytes(const std::string& name, const std::string& bytes, std::string* error);
    bool remove(const std::string& name);
    // `to` becomes a second name of the regular file `from` (a hard link: nothing is written, no
    // space is needed), else a checked copy of what reading `from` gives (a symbolic link's
    // target, a file system without hard links). `to` is replaced all or nothing.
    bool keepCopy(const std::string& from, const std::string& to, std::size_t maxBytes, std::string* error);
    std::string writeNote(const std::string& name) const override;
    const QString& folder() const { return dir_; }

private:
    QString path(const std::string& name) const;
    // A temporary file beside `target`, made again with the store's folder when that is gone.
    int makeTemporary(const std::string& name, QByteArray& temp, std::string* error);
    bool flushFolderOf(const std::string& name, std::string* error);
    QString dir_;
    FileSyscalls sys_;
    QDateTime startedAt_;  // temporaries older than this belong to an earlier run
    std::map<std::string, std::string> refusals_, notes_;
};
