/*
 * Locates the shared modules by file path and loads them at runtime. moduleCandidates turns a
 * module name into the paths to try. loadModuleEntry opens the first existing path with dlopen and
 * resolves its entry point. makeHistoryWindow chains the two for the charts module.
 * useModuleFolder replaces the search with a single folder for all later lookups.
 */
#include "platform/modules.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef KAVREK_MODULES_FROM_BIN
// Can be set at build time; it is taken relative to the executable's folder.
#define KAVREK_MODULES_FROM_BIN "../lib/kavrek31"
#endif

namespace {

// Empty means the default search, beside the executable and then under the macro's folder.
QString& onlyFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QStringList moduleCandidates(const QString& name) {
    const QString file = name + QStringLiteral(".so");
    if (!onlyFolder().isEmpty()) return {QDir::cleanPath(QDir(onlyFolder()).filePath(file))};
    const QDir exe(QCoreApplication::applicationDirPath());
    // The second path is cleaned by cleanPath, so with the default macro, /usr/bin/../lib/...
    // becomes /usr/lib/....
    return {QDir::cleanPath(exe.filePath(file)),
            QDir::cleanPath(exe.filePath(QStringLiteral(KAVREK_MODULES_FROM_BIN "/") + file))};
}

void useModuleFolder(const QString& folder) { onlyFolder() = folder; }

ModuleEntry loadModuleEntry(const QStringList& files, const char* entry) {
    ModuleEntry out;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) continue;
        // Its symbols stay its own; it is never unloaded, as Qt and the sound libraries it brings
        // keep threads and handlers of their own.
        void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        // Only the first existing file is tried. A failed open or a missing symbol ends the search
        // with its reason instead of moving on to the next candidate.
        if (handle) out.entry = dlsym(handle, entry);
        if (out.entry) return out;
        // dlerror reports whichever of dlopen or dlsym failed.
        const char* why = dlerror();
        out.problem = QStringLiteral("Kavrek 31 kann sein Modul \"%1\" nicht laden: %2")
                          .arg(file, why ? QString::fromLocal8Bit(why) : QStringLiteral("unbekannter Fehler"));
        if (handle) dlclose(handle);
        return out;
    }
    // An empty candidate list gets its own message, since there is no file name to report.
    if (files.isEmpty()) {
        out.problem = QStringLiteral("Kavrek 31 findet sein Modul nicht.");
        return out;
    }
    out.problem = QStringLiteral("Kavrek 31 findet sein Modul \"%1\" nicht. Gesucht wurde in:\n")
                      .arg(QFileInfo(files.constFirst()).fileName());
    for (const QString& file : files) out.problem += QStringLiteral("  %1\n").arg(QFileInfo(file).path());
    out.problem +=
        QStringLiteral("Bitte das Spiel vollständig installieren (cmake --install oder das Paket kavrek31).");
    return out;
}

QWidget* makeHistoryWindow(Game& game, QWidget* parent, QString* problem) {
    const ModuleEntry loaded = loadModuleEntry(moduleCandidates(QString::fromUtf8(kChartsModule)), kMakeHistoryWindow);
    if (!loaded.entry) {
        if (problem) *problem = loaded.problem;
        return nullptr;
    }
    // The void* from dlsym is cast to the entry's function-pointer type and called.
    return reinterpret_cast<MakeHistoryWindow>(loaded.entry)(game, parent);
}
