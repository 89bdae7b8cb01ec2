#pragma once
#include <QLockFile>
#include <QString>

// The folder of the player's things: the save file, its backups, the settings and the lock.
// KAVREK_HOME when set, else the per-user data folder (normally ~/.local/share/kavrek31).
QString saveFolderPath();
// Creates the folder when missing; false with the reason when that fails.
bool makeSaveFolder(const QString& folder, QString* error);

// The player's settings: in KAVREK_HOME when set, else in the per-user config folder
// (normally ~/.config/kavrek31/kavrek31.conf).
QString settingsPath();
// Days between autosaves (key "autosaveDays", 0 = off). A missing value is written with its
// default of 30, so the player finds it; anything that is no whole number of 0 or more reads as 30.
int autosaveDaysSetting(const QString& settingsFile);

// One game window per save folder. A lock left by a game that crashed is taken over.
class SaveFolderLock {
public:
    explicit SaveFolderLock(const QString& folder);
    bool tryLock();
    // Who holds the lock, for the message to the player ("Prozess 1234").
    QString holder() const;

private:
    QLockFile lock_;
};

// Tells the player something before the window exists: on standard error, and in a dialog where
// someone can see one.
void tellPlayer(const QString& text);
