#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// The folder of the player's things: the save file, its backups, the settings and the lock.
// KAVREK_HOME when set, else the per-user data folder (normally ~/.local/share/kavrek31).
QString saveFolderPath();
// KAVREK_HOME (or --home) names a folder by bytes that are no UTF-8: the game could not reach it
// and would use another one. The message to the player then, else "".
QString homeProblem();
// Creates the folder when missing; false with the reason when that fails.
bool makeSaveFolder(const QString& folder, QString* error);

// The player's settings: in KAVREK_HOME when set, else in the per-user config folder
// (normally ~/.config/kavrek31/kavrek31.conf).
QString settingsPath();
// Days between autosaves (key "autosaveDays", 0 = off). A missing value is written with its
// default of 30, so the player finds it; anything that is no whole number of 0 or more reads as 30.
int autosaveDaysSetting(const QString& settingsFile);

// What a lock file found in the save folder says, read without trusting it: a process number, the
// program's name, the computer (its name and its id) and the boot it was written on. Empty fields where the file did
// not say.
struct LockContent {
    qint64 pid = 0;
    QString app, host, machine, boot;
};
LockContent readLockContent(const QByteArray& bytes);
QByteArray lockContentBytes(const LockContent& content);
// Whether the lock still belongs to a live game: written on this computer since its last start,
// naming a process that runs the game. Empty, garbled, foreign, older than the boot or naming a
// process that is gone or is another program: stale. `here` is this computer and boot;
// `isGameProcess` asks whether a process number is a running instance of the game.
bool lockIsLive(const LockContent& found, const LockContent& here, const std::function<bool(qint64)>& isGameProcess);

// One game window per save folder. A lock that names no live instance of the game on this computer
// is taken over.
class SaveFolderLock {
public:
    enum class Result { Locked, Held, FolderInTheWay, CannotWrite };
    explicit SaveFolderLock(const QString& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    Result lock();
    bool tryLock() { return lock() == Result::Locked; }
    // Gives the lock up (also on destruction).
    void release();
    // Who holds the lock, for the message to the player ("Prozess 1234").
    QString holder() const;
    // The message to the player when lock() did not succeed: what is wrong and where.
    QString refusal() const;
    QString path() const { return path_; }

private:
    QString folder_, path_;
    Result last_ = Result::CannotWrite;
    qint64 holderPid_ = 0;
    int error_ = 0;  // errno when the lock could not be written
    bool held_ = false;
};

// Tells the player something before the window exists: on standard error, and in a dialog where
// someone can see one.
void tellPlayer(const QString& text);
