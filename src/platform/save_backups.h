#pragma once
#include <QString>
#include <QStringList>

#include "platform/qt_files.h"

// The save folder as the window game uses it. Before the save file is replaced, the game it holds
// is kept in backups/ under a running number and its date ("KAVREK_31_000012_Jahr3_Tag127.DAT");
// the newest five stay. A backup is a hard link where the file system allows it (no copy, never
// half a file), else an atomic copy. Only a complete save is kept: never the marker, never a
// damaged file, and never twice the same game.
class BackedUpFileStore : public FileStore {
public:
    explicit BackedUpFileStore(QString dir, QString keptName = QStringLiteral("KAVREK_31.DAT"), int keep = 5,
                               FileSyscalls calls = {});
    std::optional<std::vector<std::string>> readLines(const std::string& name, std::size_t maxBytes) override;
    bool writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) override;
    std::string readRefusal(const std::string& name) const override { return files_.readRefusal(name); }
    int removeLeftovers(const std::string& name) override { return files_.removeLeftovers(name); }

    // Paths of the backups, newest first.
    QStringList backups() const;

private:
    // The backup made for this write, or empty when none was needed or possible.
    QString keepBackup(const std::vector<std::string>& next);
    void dropOldBackups();
    bool readsBackAs(const std::string& name, const std::vector<std::string>& lines, const QString& backup);

    QtFileStore files_;
    QString dir_, keptName_;
    int keep_;
};

// At program start: a save file that is damaged (unreadable, empty, short, not a save) gives way to
// the newest complete backup; the damaged file is kept in backups/ as "..._beschaedigt". Missing
// files, the game-over marker and folders in its place restore nothing. Returns what the start
// screen tells the player, or an empty text.
QString restoreDamagedSave(const QString& dir, const QString& name = QStringLiteral("KAVREK_31.DAT"));
