#include "platform/save_folder.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <iostream>

#include "platform/player_settings.h"

namespace {

constexpr int kDefaultAutosaveDays = 30;

QString homeFromEnvironment() { return qEnvironmentVariable("KAVREK_HOME"); }

}  // namespace

QString saveFolderPath() {
    const QString home = homeFromEnvironment();
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool makeSaveFolder(const QString& folder, QString* error) {
    if (folder.isEmpty()) {
        *error = QStringLiteral("Es gibt keinen Ordner für die Spielstände (HOME ist nicht gesetzt).");
        return false;
    }
    if (QDir(folder).exists() || QDir().mkpath(folder)) return true;
    *error = QStringLiteral("Der Ordner für die Spielstände „%1“ kann nicht angelegt werden.").arg(folder);
    return false;
}

QString settingsPath() {
    const QString home = homeFromEnvironment();
    const QString folder = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                          : QDir(home).absolutePath();
    return QDir(folder).filePath(QStringLiteral("kavrek31.conf"));
}

int autosaveDaysSetting(const QString& settingsFile) {
    SettingsFile settings(settingsFile);
    const QString key = QStringLiteral("autosaveDays");
    if (!settings.contains(key)) {
        settings.setValue(key, kDefaultAutosaveDays);
        settings.write(nullptr);  // a courtesy: where it cannot be written, the default holds all the same
        return kDefaultAutosaveDays;
    }
    bool ok = false;
    const int days = settings.value(key).toString().trimmed().toInt(&ok);
    return ok && days >= 0 ? days : kDefaultAutosaveDays;
}

SaveFolderLock::SaveFolderLock(const QString& folder) : lock_(QDir(folder).filePath(QStringLiteral("kavrek31.lock"))) {
    // A running game never refreshes its lock: only a holder that is gone makes it stale, never its age.
    lock_.setStaleLockTime(0);
}

bool SaveFolderLock::tryLock() { return lock_.tryLock(0); }

QString SaveFolderLock::holder() const {
    qint64 pid = 0;
    QString host, app;
    if (!lock_.getLockInfo(&pid, &host, &app)) return {};
    return QStringLiteral("Prozess %1").arg(pid);
}

void tellPlayer(const QString& text) {
    std::cerr << text.toStdString() << "\n";
    // Nobody could close a dialog on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QMessageBox::warning(nullptr, QStringLiteral("Kavrek 31"), text);
}
