#include "platform/save_backups.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include "game/save_file.h"
#include "game/save_keeping.h"
#include "record/convert.h"

namespace {

const QString kBackupFolder = QStringLiteral("backups");

struct Backup {
    QString path;
    qlonglong number = 0;
};

QString baseName(const QString& name) { return QFileInfo(name).completeBaseName(); }
QString suffix(const QString& name) { return QFileInfo(name).suffix(); }

// Backups of `name` in `folder`, newest (highest number) first.
std::vector<Backup> listBackups(const QString& folder, const QString& name) {
    const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d+)_Jahr-?\\d+_Tag-?\\d+\\.%2$")
            .arg(QRegularExpression::escape(baseName(name)), QRegularExpression::escape(suffix(name))));
    std::vector<Backup> found;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(file);
        if (m.hasMatch()) found.push_back({dir.filePath(file), m.captured(1).toLongLong()});
    }
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) { return a.number > b.number; });
    return found;
}

void flushFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool copyAtomically(const QString& from, const QString& to, QString* error) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return *error = in.errorString(), false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return *error = in.errorString(), false;
    QSaveFile out(to);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = out.errorString();
        out.cancelWriting();
        return false;
    }
    flushFolder(QFileInfo(to).absolutePath());
    return true;
}

// A second name for the same file costs nothing and can never be half written; a copy only where
// the file system has no hard links.
bool keepCopy(const QString& from, const QString& to, QString* error) {
    QFile::remove(to);
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        flushFolder(QFileInfo(to).absolutePath());
        return true;
    }
    return copyAtomically(from, to, error);
}

int lineNumber(const std::vector<std::string>& lines, int line) {
    return static_cast<int>(intPart(readNumber(lines[static_cast<std::size_t>(line - 1)])));
}

}  // namespace

BackedUpFileStore::BackedUpFileStore(QString dir, QString keptName, int keep, FileSyscalls calls)
    : files_(dir, std::move(calls)), dir_(std::move(dir)), keptName_(std::move(keptName)), keep_(keep) {}

std::optional<std::vector<std::string>> BackedUpFileStore::readLines(const std::string& name, std::size_t maxBytes) {
    return files_.readLines(name, maxBytes);
}

bool BackedUpFileStore::writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
    if (QString::fromStdString(name) != keptName_) return files_.writeLines(name, lines, error);
    const QString backup = keepBackup(lines);
    const bool written = files_.writeLines(name, lines, error) && readsBackAs(name, lines, backup);
    if (!written && error && error->empty())
        *error = "Der Spielstand wurde nicht vollständig geschrieben; der alte bleibt erhalten";
    if (!written) {
        // The old file stays where it was; a second copy of it would only push out an older game.
        if (!backup.isEmpty()) QFile::remove(backup);
        return false;
    }
    dropOldBackups();
    return true;
}

// A save that reports success is read back once: should the disk have taken less than it said,
// the game it replaced comes back from the backup just made (a second name needs no free space).
bool BackedUpFileStore::readsBackAs(const std::string& name, const std::vector<std::string>& lines,
                                    const QString& backup) {
    const auto back = files_.readLines(name, kSaveFileMaxBytes);
    bool same = back && back->size() == lines.size();
    for (std::size_t k = 0; same && k < lines.size(); ++k) same = (*back)[k] == cp1252ToUtf8(utf8ToCp1252(lines[k]));
    if (same) return true;
    if (!backup.isEmpty()) {
        const QString mainPath = QDir(dir_).filePath(keptName_);
        const QString spare = mainPath + QStringLiteral(".zurueck");
        QFile::remove(spare);
        if (::link(QFile::encodeName(backup).constData(), QFile::encodeName(spare).constData()) == 0 &&
            ::rename(QFile::encodeName(spare).constData(), QFile::encodeName(mainPath).constData()) == 0)
            flushFolder(dir_);
    }
    return false;
}

QStringList BackedUpFileStore::backups() const {
    QStringList paths;
    for (const Backup& b : listBackups(QDir(dir_).filePath(kBackupFolder), keptName_)) paths << b.path;
    return paths;
}

QString BackedUpFileStore::keepBackup(const std::vector<std::string>& next) {
    const auto old = files_.readLines(keptName_.toStdString(), kSaveFileMaxBytes);
    if (!old || !isCompleteSave(*old) || *old == next) return {};
    QDir dir(dir_);
    if (!dir.mkpath(kBackupFolder)) return {};  // the save itself matters more than its backup
    const QDir folder(dir.filePath(kBackupFolder));
    const std::vector<Backup> kept = listBackups(folder.path(), keptName_);
    // Lines 13 and 12: the years elapsed and the day of the year of the game being replaced.
    const QString path = folder.filePath(QStringLiteral("%1_%2_Jahr%3_Tag%4.%5")
                                             .arg(baseName(keptName_))
                                             .arg(kept.empty() ? 1 : kept.front().number + 1, 6, 10, QLatin1Char('0'))
                                             .arg(lineNumber(*old, 13))
                                             .arg(lineNumber(*old, 12))
                                             .arg(suffix(keptName_)));
    QString why;
    return keepCopy(dir.filePath(keptName_), path, &why) ? path : QString();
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
    const auto lines = files.readLines(name.toStdString(), kSaveFileMaxBytes);
    if (lines && !lines->empty() && (*lines)[0] == kSaveMarker) return {};  // a finished game, not damage
    if (lines && isCompleteSave(*lines)) return {};

    BackedUpFileStore store(dir, name);
    for (const QString& path : store.backups()) {
        const auto backup = files.readLines(
            (kBackupFolder + QLatin1Char('/') + QFileInfo(path).fileName()).toStdString(), kSaveFileMaxBytes);
        if (!backup || !isCompleteSave(*backup)) continue;
        QString why;
        const QString damaged =
            QDir(dir).filePath(QStringLiteral("%1/%2_beschaedigt.%3").arg(kBackupFolder, baseName(name), suffix(name)));
        keepCopy(mainPath, damaged, &why);
        if (!copyAtomically(path, mainPath, &why))
            return QStringLiteral(
                       "Der Spielstand ist beschädigt, und die Sicherung konnte nicht zurückgeholt werden: %1")
                .arg(why);
        return QStringLiteral(
                   "Der Spielstand war beschädigt. „Fortsetzen“ spielt die letzte gute Sicherung weiter "
                   "(nach %1 Jahren und %2 Tagen).")
            .arg(lineNumber(*backup, 13))
            .arg(lineNumber(*backup, 12) - 1);
    }
    return QStringLiteral("Der Spielstand ist beschädigt, und es gibt keine gute Sicherung davon.");
}
