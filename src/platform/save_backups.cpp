#include "platform/save_backups.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

#include "game/save_file.h"
#include "game/save_keeping.h"
#include "record/convert.h"

namespace {

const QString kBackupFolder = QStringLiteral("backups");
// A backup a day for a thousand years stays far below this; a larger number was not written by
// the game (one planted near the largest number would make the next one overflow), so such a
// file is no backup of ours.
constexpr qlonglong kLargestNumber = 999'999'999'999;

struct Backup {
    QString path;
    qlonglong number = 0;
};

QString baseName(const QString& name) { return QFileInfo(name).completeBaseName(); }
QString suffix(const QString& name) { return QFileInfo(name).suffix(); }
std::string inBackups(const QString& file) { return (kBackupFolder + QLatin1Char('/') + file).toStdString(); }

// Backups of `name` in `folder`, newest (highest number) first.
std::vector<Backup> listBackups(const QString& folder, const QString& name) {
    const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d{1,12})_Jahr-?\\d+_Tag-?\\d+\\.%2$")
            .arg(QRegularExpression::escape(baseName(name)), QRegularExpression::escape(suffix(name))));
    std::vector<Backup> found;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(file);
        bool ok = false;
        const qlonglong number = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
        if (ok && number <= kLargestNumber) found.push_back({dir.filePath(file), number});
    }
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) { return a.number > b.number; });
    return found;
}

int lineNumber(const std::vector<std::string>& lines, int line) {
    return static_cast<int>(intPart(readNumber(lines[static_cast<std::size_t>(line - 1)])));
}

bool sameAsWritten(const std::optional<std::vector<std::string>>& back, const std::vector<std::string>& lines) {
    bool same = back && back->size() == lines.size();
    for (std::size_t k = 0; same && k < lines.size(); ++k) same = (*back)[k] == cp1252ToUtf8(utf8ToCp1252(lines[k]));
    return same;
}

}  // namespace

QStringList backupPaths(const QString& dir, const QString& name) {
    QStringList paths;
    for (const Backup& b : listBackups(QDir(dir).filePath(kBackupFolder), name)) paths << b.path;
    return paths;
}

BackedUpFileStore::BackedUpFileStore(QString dir, QString keptName, int keep, FileSyscalls calls)
    : files_(dir, std::move(calls)), dir_(std::move(dir)), keptName_(std::move(keptName)), keep_(keep) {}

std::optional<std::vector<std::string>> BackedUpFileStore::readLines(const std::string& name, std::size_t maxBytes) {
    return files_.readLines(name, maxBytes);
}

std::string BackedUpFileStore::writeNote(const std::string& name) const {
    return QString::fromStdString(name) == keptName_ ? note_ : files_.writeNote(name);
}

bool BackedUpFileStore::writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
    if (QString::fromStdString(name) != keptName_) return files_.writeLines(name, lines, error);
    note_.clear();
    std::string backupNote;
    const std::string backup = keepBackup(lines, &backupNote);
    // Without a backup, the file being replaced keeps a second name beside it until the new one
    // has been read back.
    const std::string spare = name + ".zurueck";
    bool spareKept = false;
    if (backup.empty()) {
        struct stat st {};
        spareKept = ::lstat(QFile::encodeName(QDir(dir_).filePath(keptName_)).constData(), &st) == 0 &&
                    S_ISREG(st.st_mode) && files_.keepCopy(name, spare, kSaveFileMaxBytes, nullptr);
    }
    auto dropSpare = [&] {
        if (spareKept) files_.remove(spare);
    };
    if (!files_.writeLines(name, lines, error)) {
        note_ = files_.writeNote(name);
        dropSpare();
        if (note_.empty()) {
            // The old file stays where it was; a second copy of it would only push out an older game.
            if (!backup.empty()) files_.remove(backup);
        } else {
            dropOldBackups();  // the new file may be in place: the backup is the old game's only copy
        }
        return false;
    }
    const std::string afterWrite = files_.writeNote(name);
    // A save that reports success is read back once: should the disk have taken less than it said,
    // the game it replaced comes back from the backup just made or from its second name.
    if (!sameAsWritten(files_.readLines(name, kSaveFileMaxBytes), lines)) {
        if (error) *error = "Der Spielstand wurde nicht vollständig geschrieben";
        bool back = false;
        if (!backup.empty()) {
            back = files_.keepCopy(backup, name, kSaveFileMaxBytes, nullptr);
        } else if (spareKept) {
            back = ::rename(QFile::encodeName(QDir(dir_).filePath(QString::fromStdString(spare))).constData(),
                            QFile::encodeName(QDir(dir_).filePath(keptName_)).constData()) == 0;
            spareKept = !back;
        }
        dropSpare();
        if (back && !backup.empty()) files_.remove(backup);  // the same game is back in place
        if (!back)
            note_ = backups().isEmpty()
                        ? "Die Datei im Spielordner ist unvollständig, und es gibt keine Sicherung davon."
                        : "Die Datei im Spielordner ist unvollständig; beim nächsten Start wird die neueste gute "
                          "Sicherung zurückgeholt.";
        return false;
    }
    dropSpare();
    dropOldBackups();
    note_ = afterWrite;
    if (!backupNote.empty()) note_ += (note_.empty() ? "" : " ") + backupNote;
    return true;
}

QStringList BackedUpFileStore::backups() const { return backupPaths(dir_, keptName_); }

std::string BackedUpFileStore::keepBackup(const std::vector<std::string>& next, std::string* note) {
    const auto old = files_.readLines(keptName_.toStdString(), kSaveFileMaxBytes);
    if (!old || !isCompleteSave(*old) || *old == next) return {};
    // The save itself matters more than its backup; the player learns that none was kept.
    auto noBackup = [&](const std::string& why) {
        *note = "Vom vorigen Stand ließ sich keine Sicherung in „backups“ anlegen (" + why + ").";
        return std::string();
    };
    const QByteArray folder = QFile::encodeName(QDir(dir_).filePath(kBackupFolder));
    if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST) return noBackup(writeFailureReason(errno));
    const std::vector<Backup> kept = listBackups(QString::fromLocal8Bit(folder), keptName_);
    // Lines 13 and 12: the years elapsed and the day of the year of the game being replaced.
    const std::string name = inBackups(QStringLiteral("%1_%2_Jahr%3_Tag%4.%5")
                                           .arg(baseName(keptName_))
                                           .arg(kept.empty() ? 1 : kept.front().number + 1, 6, 10, QLatin1Char('0'))
                                           .arg(lineNumber(*old, 13))
                                           .arg(lineNumber(*old, 12))
                                           .arg(suffix(keptName_)));
    std::string why;
    if (!files_.keepCopy(keptName_.toStdString(), name, kSaveFileMaxBytes, &why)) return noBackup(why);
    return name;
}

void BackedUpFileStore::dropOldBackups() {
    const std::vector<Backup> kept = listBackups(QDir(dir_).filePath(kBackupFolder), keptName_);
    for (std::size_t k = static_cast<std::size_t>(std::max(keep_, 0)); k < kept.size(); ++k)
        QFile::remove(kept[k].path);
}

QString restoreDamagedSave(const QString& dir, const QString& name) {
    const QString mainPath = QDir(dir).filePath(name);
    if (!QFileInfo(mainPath).isFile()) return {};  // missing, or something that is no file: nothing to restore
    QtFileStore files(dir);
    const std::string main = name.toStdString();
    const auto lines = files.readLines(main, kSaveFileMaxBytes);
    if (lines && !lines->empty() && (*lines)[0] == kSaveMarker) return {};  // a finished game, not damage
    if (lines && isCompleteSave(*lines)) return {};

    for (const QString& path : backupPaths(dir, name)) {
        const std::string backupName = inBackups(QFileInfo(path).fileName());
        const auto backup = files.readLines(backupName, kSaveFileMaxBytes);
        if (!backup || !isCompleteSave(*backup)) continue;
        // What was there is kept as it read: a real copy, also of a symbolic link's target.
        const std::string damaged = inBackups(QStringLiteral("%1_beschaedigt.%2").arg(baseName(name), suffix(name)));
        std::string why;
        const bool damagedKept = files.keepCopy(main, damaged, kSaveFileMaxBytes, &why);
        // The backup's own bytes take the save's place (a link in that place is replaced, never
        // written through), and only a save that reads back whole counts as restored.
        const auto bytes = files.readBytes(backupName, kSaveFileMaxBytes);
        if (bytes && files.writeBytes(main, *bytes, &why) && files.readBytes(main, kSaveFileMaxBytes) == bytes) {
            QString said = QStringLiteral(
                               "Der Spielstand war beschädigt. „Fortsetzen“ spielt die letzte gute Sicherung weiter "
                               "(nach %1 Jahren und %2 Tagen).")
                               .arg(lineNumber(*backup, 13))
                               .arg(lineNumber(*backup, 12) - 1);
            if (!damagedKept)
                said += QStringLiteral(" Die beschädigte Datei ließ sich nicht aufheben: %1.")
                            .arg(QString::fromStdString(why));
            return said;
        }
        if (why.empty()) why = "Die Sicherung ließ sich nicht vollständig zurückschreiben";
        return QStringLiteral(
                   "Der Spielstand ist beschädigt, und die Sicherung konnte nicht zurückgeholt werden: %1. Sie "
                   "liegt weiter in „backups“.")
            .arg(QString::fromStdString(why));
    }
    return QStringLiteral("Der Spielstand ist beschädigt, und es gibt keine gute Sicherung davon.");
}
