// Saves in a loop into a save folder, for tests that kill it at random moments or fill its disk.
//   kavrek_save_loop loop DIR       take the folder's lock, print "ready", save generation after
//                                   generation until killed
//   kavrek_save_loop once DIR GEN   save generation GEN once; the reason on stderr and exit 1 when
//                                   the save fails (what the player would read beside it too)
//   kavrek_save_loop restore DIR    restore a damaged save as the window does at start; what the
//                                   player reads on stderr, exit 1 unless it was restored
//   kavrek_save_loop settings DIR V set "probe" to V in DIR/kavrek31.conf and write it as the
//                                   window does; the reason on stderr and exit 1 when that fails
// Generation G is a complete save whose every line after the header reads " G".
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <iostream>

#include "game/save_file.h"
#include "platform/player_settings.h"
#include "platform/save_backups.h"
#include "platform/save_folder.h"
#include "record/convert.h"
#include "window/saving_session.h"

namespace {

std::vector<std::string> generation(long long gen) {
    std::vector<std::string> lines(kSaveLineCount, " " + std::to_string(gen));
    lines[0] = kSaveHeader;
    return lines;
}

bool save(BackedUpFileStore& store, long long gen) {
    std::string error;
    if (store.writeLines("KAVREK_31.DAT", generation(gen), &error)) return true;
    std::cerr << SaveOutcome{SaveResult::Failed, error, store.writeNote("KAVREK_31.DAT")}.message() << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const std::string mode = argv[1];
    const QString dir = QString::fromLocal8Bit(argv[2]);
    BackedUpFileStore store(dir);
    if (mode == "once" && argc > 3) return save(store, std::atoll(argv[3])) ? 0 : 1;
    if (mode == "restore") {
        const QString said = restoreDamagedSave(dir);
        std::cerr << said.toStdString() << "\n";
        return said.contains(QStringLiteral("spielt die letzte gute Sicherung weiter")) ? 0 : 1;
    }
    if (mode == "settings" && argc > 3) {
        SettingsFile settings(dir + QStringLiteral("/kavrek31.conf"));
        settings.setValue(QStringLiteral("probe"), QString::fromLocal8Bit(argv[3]));
        std::string error;
        if (settings.write(&error)) return 0;
        std::cerr << error << "\n";
        return 1;
    }
    if (mode != "loop") return 2;
    SaveFolderLock lock(dir);
    if (!lock.tryLock()) return 3;
    long long gen = 1;
    if (auto lines = store.readLines("KAVREK_31.DAT", kSaveFileMaxBytes); lines && lines->size() > 1)
        gen = static_cast<long long>(readNumber((*lines)[1])) + 1;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;; ++gen) save(store, gen);
}
