#pragma once
#include <QString>
#include <QStringList>

#include "platform/qt_files.h"

// The save folder as the window game uses it. Before the save file is replaced, the game it holds
// is kept in backups/ under a running number and its date ("KAVREK_31_000012_Jahr3_Tag127.DAT");
// the newest five stay. A backup is a hard link where the file system allows it (no copy, never
// half a file), else a checked copy. Only a complete save is kept: never the marker, never a
// damaged file, and never twice the same game. A backup that cannot be made does not stop the
// save; writeNote() then says so.
class BackedUpFileStore : public FileStore {
public:
    explicit BackedUpFileStore(QString dir, QString keptName = QStringLiteral("KAVREK_31.DAT"), int keep = 5,
                               FileSyscalls calls = {});
    std::optional<std::vector<std::string>> readLines(const std::string& name, std::size_t maxBytes) override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) override;
    std::string readRefusal(const std::string& name) const override { return files_.readRefusal(name); }
    int removeLeftovers(const std::string& name) override { return files_.removeLeftovers(name); }
    std::string writeNote(const std::string& name) const override;

    // Paths of the backups, newest first.
    QStringList backups() const;

private:
    // The backup made for this write, or empty when none was needed or possible.
    // The name (in backups/) of the backup made for this write, or empty when none was needed or
    // possible; `note` says why when one was due.
    std::string keepBackup(const std::vector<std::string>& next, std::string* note);
    void dropOldBackups();

    QtFileStore files_;
    QString dir_, keptName_;
    int keep_;
    std::string note_;
};

// Paths of the backups of `name` in dir/backups, newest first.
QStringList backupPaths(const QString& dir, const QString& name = QStringLiteral("KAVREK_31.DAT"));

// At program start: a save file that is damaged (unreadable, empty, short, not a save) gives way to
// the newest complete backup, written as every save is; what was there is kept in backups/ as
// "..._beschaedigt" (a copy of what it read, also behind a symbolic link). Missing
// files, the game-over marker and folders in its place restore nothing. Returns what the start
// screen tells the player, or an empty text.
QString restoreDamagedSave(const QString& dir, const QString& name = QStringLiteral("KAVREK_31.DAT"));
