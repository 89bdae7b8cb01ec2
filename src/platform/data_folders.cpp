/*
 * Locates the game's installed folders and its icon relative to the executable, so the install
 * prefix may be anything. Candidates are tried in a fixed order: the folder beside the executable,
 * the share folder reached from it, then each standard generic data location with "kavrek31"
 * appended. findDataFolder takes the first candidate holding files, and missingDataMessage lists
 * the very same candidates. applicationIcon searches the build and installed icon themes before
 * falling back to the system theme.
 */
#include "platform/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifndef KAVREK_DATA_FROM_BIN
// The path from the executable's folder to the installed share folder; a build may define it
// otherwise.
#define KAVREK_DATA_FROM_BIN "../share/kavrek31"
#endif

namespace {

const QString kShareFolder = QStringLiteral(KAVREK_DATA_FROM_BIN);
const QString kIconName = QStringLiteral("kavrek31");

// A folder that exists but holds only subfolders counts as missing, since only files are looked
// for.
bool holdsFiles(const QString& path) {
    const QDir dir(path);
    return dir.exists() && !dir.isEmpty(QDir::Files | QDir::NoDotAndDotDot);
}

}  // namespace

QStringList dataFolderCandidates(const QString& name) {
    const QDir exe(QCoreApplication::applicationDirPath());
    QStringList out{QDir::cleanPath(exe.filePath(name)), QDir::cleanPath(exe.filePath(kShareFolder + '/' + name))};
    // The generic folders plus our own name give the application's data folders whatever
    // organisation name the application carries.
    for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir::cleanPath(base + QStringLiteral("/kavrek31/") + name);
        // A standard location that equals a path already listed is kept once, so the message names
        // each place once.
        if (!out.contains(path)) out << path;
    }
    return out;
}

QString findDataFolder(const QString& name) {
    for (const QString& path : dataFolderCandidates(name))
        if (holdsFiles(path)) return path;
    return {};
}

QString missingDataMessage(const QString& name) {
    QString text = QStringLiteral("Kavrek 31 findet seinen Ordner \"%1\" nicht. Gesucht wurde in:\n").arg(name);
    for (const QString& path : dataFolderCandidates(name)) text += QStringLiteral("  %1\n").arg(path);
    text += QStringLiteral("Bitte das Spiel vollständig installieren (cmake --install oder das Paket kavrek31).");
    return text;
}

QIcon applicationIcon() {
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& themes :
         {exe.filePath(QStringLiteral("icons")), exe.filePath(kShareFolder + QStringLiteral("/../icons"))}) {
        const QDir hicolor(themes + QStringLiteral("/hicolor"));
        if (!hicolor.exists()) continue;
        QIcon icon;
        for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString png = hicolor.filePath(size + QStringLiteral("/apps/") + kIconName + QStringLiteral(".png"));
            if (QFile::exists(png)) icon.addFile(png);
        }
        // The first theme that yields any picture wins; with none, the system theme is asked for
        // the icon by name.
        if (!icon.isNull()) return icon;
    }
    return QIcon::fromTheme(kIconName);
}
