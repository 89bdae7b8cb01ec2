/*
 * Reads the game's data from plain files through Qt and starts the load of the installed data with
 * the player's mods over it. QtDataFiles answers the loader's questions about files and folders;
 * loadInstalledGameData finds the data folder, hands it with the cleaned mod paths to
 * loadGameData, and returns a single problem instead when no folder holds files.
 */
#include "platform/data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/data_folders.h"

std::optional<std::string> QtDataFiles::readText(const std::string& path, std::size_t maxBytes) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    // A missing path, a folder or a file larger than maxBytes gives no text; the size is taken
    // from the file's entry before anything is read.
    if (!info.isFile() || static_cast<std::size_t>(info.size()) > maxBytes) return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool QtDataFiles::isFolder(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }

std::vector<std::string> QtDataFiles::filesIn(const std::string& folder, const std::string& suffix) {
    const QDir dir(QString::fromStdString(folder));
    std::vector<std::string> out;
    const QString wanted = QString::fromStdString(suffix);
    // Entries come sorted by name, and the suffix must match case for case; each result is a full
    // path inside the folder.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.endsWith(wanted)) out.push_back(dir.filePath(name).toStdString());
    return out;
}

// Unlike filesIn, only the bare folder names come back, sorted, without "." and "..".
std::vector<std::string> QtDataFiles::foldersIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const QString& name :
         QDir(QString::fromStdString(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(name.toStdString());
    return out;
}

QStringList savedModFolders(const QString& saveFolder) {
    const QDir mods(QDir(saveFolder).filePath(QStringLiteral("mods")));
    QStringList out;
    for (const QString& name : mods.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out << mods.filePath(name);
    return out;
}

DataLoad loadInstalledGameData(const QStringList& mods) {
    const QString folder = findDataFolder(QStringLiteral("data"));
    if (folder.isEmpty()) {
        DataLoad none;
        // The problem points at the first candidate, the folder beside the executable, while its
        // message lists every place searched.
        none.problems.push_back({dataFolderCandidates(QStringLiteral("data")).constFirst().toStdString(), 0, 0,
                                 missingDataMessage(QStringLiteral("data")).toStdString()});
        return none;
    }
    QtDataFiles files;
    std::vector<std::string> modFolders;
    // cleanPath turns a mod path such as "save/./mods/x/" into "save/mods/x".
    for (const QString& mod : mods) modFolders.push_back(QDir::cleanPath(mod).toStdString());
    return loadGameData(files, folder.toStdString(), modFolders);
}
