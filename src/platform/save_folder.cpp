/*
 * Finds the player's save folder and settings file, reads the autosave setting, and keeps one game
 * per save folder through a lock file. The lock file holds the process number, program name, host
 * name, machine id and boot id. SaveFolderLock::lock() creates the lock exclusively. On a clash it
 * reads the existing file and asks lockIsLive() whether its writer still runs the game on this
 * computer; a stale file is removed only if it is unchanged since it was read, and the attempt is
 * repeated. Locks this process holds are kept in a process-wide set, and tellPlayer() reports
 * messages before the window exists.
 */
#include "platform/save_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <limits>

#include "platform/player_settings.h"

namespace {

// Used both when the key is missing and when its value cannot be used.
constexpr int kDefaultAutosaveDays = 30;

QString homeFromEnvironment() { return qEnvironmentVariable("KAVREK_HOME"); }

}  // namespace

QString saveFolderPath() {
    const QString home = homeFromEnvironment();
    // An empty variable counts as unset; a relative path is made absolute against the current
    // working directory.
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString homeProblem() {
    const QByteArray raw = qgetenv("KAVREK_HOME");
    // Bytes that survive decoding and re-encoding unchanged name a reachable folder; an unset
    // variable gives empty bytes on both sides and so no problem.
    if (QFile::encodeName(QFile::decodeName(raw)) == raw) return {};
    // Invalid bytes appear in the message as replacement characters, since fromUtf8 cannot show
    // them as they are.
    return QStringLiteral(
               "Der Ordnername in KAVREK_HOME (oder --home) „%1“ ist kein gültiges UTF-8. Kavrek 31 kann "
               "diesen Ordner nicht öffnen und nimmt keinen anderen an seiner Stelle; bitte geben Sie einen "
               "Ordner an, dessen Name gültiges UTF-8 ist.")
        .arg(QString::fromUtf8(raw));
}

bool makeSaveFolder(const QString& folder, QString* error) {
    if (folder.isEmpty()) {
        *error = QStringLiteral("Es gibt keinen Ordner für die Spielstände (HOME ist nicht gesetzt).");
        return false;
    }
    // An existing folder is accepted as it is; mkpath also creates any missing parent folders.
    if (QDir(folder).exists() || QDir().mkpath(folder)) return true;
    *error = QStringLiteral("Der Ordner für die Spielstände „%1“ kann nicht angelegt werden.").arg(folder);
    return false;
}

QString settingsPath() {
    const QString home = homeFromEnvironment();
    // With KAVREK_HOME set, the settings sit beside the saves, so one variable moves everything.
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
    // Surrounding blanks are allowed, so " 12 " reads as 12; "-3" passes toInt but fails the
    // check, and "12.5" or "" fail toInt, all giving 30.
    const int days = settings.value(key).toString().trimmed().toInt(&ok);
    return ok && days >= 0 ? days : kDefaultAutosaveDays;
}

LockContent readLockContent(const QByteArray& bytes) {
    LockContent c;
    // Only the first 4096 bytes count; value() gives an empty line for each missing index, so a
    // short file leaves the later fields empty.
    const QList<QByteArray> lines = bytes.left(4096).split('\n');
    bool ok = false;
    const QByteArray pid = lines.value(0);
    // Digits only: "+12", " 12" or "12abc" were not written by the game.
    if (!pid.isEmpty() && pid.size() <= 18 &&
        std::all_of(pid.begin(), pid.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        c.pid = pid.toLongLong(&ok);
    // At most 18 digits always fit in a qint64, so toLongLong cannot overflow; a rejected first
    // line leaves ok false and the number 0, which lockIsLive() treats as stale.
    if (!ok) c.pid = 0;
    c.app = QString::fromUtf8(lines.value(1));
    c.host = QString::fromUtf8(lines.value(2));
    c.machine = QString::fromUtf8(lines.value(3));
    c.boot = QString::fromUtf8(lines.value(4));
    return c;
}

// Writes the fields in the order readLockContent() reads them, each followed by a newline, e.g.
// "4711\n" then app, host, machine and boot.
QByteArray lockContentBytes(const LockContent& c) {
    return QByteArray::number(c.pid) + '\n' + c.app.toUtf8() + '\n' + c.host.toUtf8() + '\n' + c.machine.toUtf8() +
           '\n' + c.boot.toUtf8() + '\n';
}

bool lockIsLive(const LockContent& found, const LockContent& here, const std::function<bool(qint64)>& isGameProcess) {
    // A number of zero or less, or another host name, is stale at once, so no process here is
    // asked about a number written elsewhere.
    if (found.pid <= 0 || found.host != here.host) return false;
    // The same name on another computer, or this one before it was last started.
    const auto differs = [](const QString& a, const QString& b) { return !a.isEmpty() && !b.isEmpty() && a != b; };
    // Ids differ only when both sides have one: an empty machine or boot id falls back on the host
    // and process checks.
    if (differs(found.machine, here.machine) || differs(found.boot, here.boot)) return false;
    return isGameProcess(found.pid);
}

namespace {

// Locks this process holds: a second lock on the same folder here is refused like one elsewhere.
QSet<QString>& locksHeldHere() {
    // A function-local static, created on first use; it holds lock paths exactly as SaveFolderLock
    // builds them.
    static QSet<QString> held;
    return held;
}

// The file name of a process's program, "" when it has none (gone, a zombie), "?" when it is not
// ours to read.
QString programOf(const QByteArray& exeLink) {
    char target[4096];
    // One byte is kept spare and the length n is used, since readlink does not terminate the text;
    // a longer target is cut short.
    const ssize_t n = ::readlink(exeLink.constData(), target, sizeof target - 1);
    if (n < 0) return errno == EACCES || errno == EPERM ? QStringLiteral("?") : QString();
    QString path = QString::fromUtf8(target, n);
    path.remove(QStringLiteral(" (deleted)"));  // the program was replaced while it ran
    // Only the file name is compared, so the same program installed in two places counts as the
    // game.
    return QFileInfo(path).fileName();
}

bool isRunningGame(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 only probes. ESRCH means no such process; EPERM (alive, another user's) goes on to
    // the /proc check.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    const QString theirs = programOf("/proc/" + QByteArray::number(pid) + "/exe");
    if (theirs == QLatin1String("?")) return true;  // alive and not ours to look at: taken as the game
    return !theirs.isEmpty() && theirs == programOf("/proc/self/exe");
}

// This process as it writes itself into the lock, and the side lockIsLive() compares found locks
// with.
LockContent thisInstance() {
    LockContent c;
    c.pid = QCoreApplication::applicationPid();
    c.app = QCoreApplication::applicationName();
    c.host = QSysInfo::machineHostName();
    c.machine = QString::fromUtf8(QSysInfo::machineUniqueId());
    c.boot = QString::fromUtf8(QSysInfo::bootUniqueId());
    return c;
}

QByteArray readSmallFile(const QByteArray& path) {
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a FIFO from blocking the open.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    // A failed open or read, or an empty file, gives an empty array, which reads as process 0.
    return n > 0 ? QByteArray(buf, static_cast<int>(n)) : QByteArray();
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes is reported as a full disk, so the caller has an errno to
            // show.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Gives the reason shown after "nicht schreiben:" in refusal(); other errors show their number and
// the system's text.
QString reasonText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("der Datenträger ist voll");
        case EROFS:
            return QStringLiteral("der Datenträger ist schreibgeschützt");
        case EACCES:
        case EPERM:
            return QStringLiteral("dort fehlen die Schreibrechte");
        default:
            return QStringLiteral("Fehler %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

}  // namespace

SaveFolderLock::SaveFolderLock(const QString& folder)
    : folder_(folder), path_(QDir(folder).filePath(QStringLiteral("kavrek31.lock"))) {}

SaveFolderLock::~SaveFolderLock() { release(); }

void SaveFolderLock::release() {
    // Only a lock this object created is removed, and a second call does nothing, so the
    // destructor may follow an explicit release().
    if (!held_) return;
    held_ = false;
    locksHeldHere().remove(path_);
    ::unlink(QFile::encodeName(path_).constData());
}

SaveFolderLock::Result SaveFolderLock::lock() {
    // A lock already held counts as success without touching the file.
    if (held_) return last_ = Result::Locked;
    const QByteArray native = QFile::encodeName(path_);
    const LockContent here = thisInstance();
    const auto isGame = [this](qint64 pid) {
        // Our own number names a lock of this process, or one left by an earlier process that had it.
        if (pid == QCoreApplication::applicationPid()) return locksHeldHere().contains(path_);
        return isRunningGame(pid);
    };
    // A few rounds: another game starting at the same moment may take a stale lock over first.
    for (int round = 0; round < 5; ++round) {
        // O_EXCL fails with EEXIST whatever is at the path (file, link or folder), so only one
        // process can create the lock.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            bool ok = writeAll(fd, lockContentBytes(here));
            // Saved straight after the write, before close() can change errno.
            int error = errno;
            // A failing close also fails the lock, unless the write already failed and its reason
            // is kept.
            if (::close(fd) != 0 && ok) ok = false, error = errno;
            if (!ok) {
                ::unlink(native.constData());  // an empty lock would only puzzle the next start
                error_ = error;
                return last_ = Result::CannotWrite;
            }
            // Marked held only once the content is complete.
            held_ = true;
            locksHeldHere().insert(path_);
            return last_ = Result::Locked;
        }
        // Any error other than an existing entry, such as no rights or a full disk, ends the
        // attempt at once.
        if (errno != EEXIST) {
            error_ = errno;
            return last_ = Result::CannotWrite;
        }
        struct stat seen {};
        if (::lstat(native.constData(), &seen) != 0) continue;  // gone meanwhile
        if (S_ISDIR(seen.st_mode)) {
            if (::rmdir(native.constData()) == 0) continue;  // an empty folder holds nothing
            // Any other failure means a folder with content.
            if (errno == ENOENT) continue;
            return last_ = Result::FolderInTheWay;
        }
        // Anything but a regular file (a symbolic link, a FIFO) reads as empty, so it is stale and
        // is unlinked below.
        const LockContent found = readLockContent(S_ISREG(seen.st_mode) ? readSmallFile(native) : QByteArray());
        if (lockIsLive(found, here, isGame)) {
            // Kept for holder(), so the player learns which process holds the folder.
            holderPid_ = found.pid;
            return last_ = Result::Held;
        }
        // Stale. Removed only while it is still the file just read: a game that took it over
        // meanwhile keeps its own.
        struct stat now {};
        if (::lstat(native.constData(), &now) != 0) continue;
        // Inode, device, size and modification time must all match the first look; any difference
        // means the file was replaced or rewritten, and the round starts over.
        if (now.st_ino != seen.st_ino || now.st_dev != seen.st_dev || now.st_size != seen.st_size ||
            now.st_mtim.tv_sec != seen.st_mtim.tv_sec || now.st_mtim.tv_nsec != seen.st_mtim.tv_nsec)
            continue;
        // ENOENT means another process removed it first; the next round tries to create it again.
        if (::unlink(native.constData()) != 0 && errno != ENOENT) {
            error_ = errno;
            return last_ = Result::CannotWrite;
        }
    }
    // After five rounds lost to other processes, the lock counts as held by someone; holderPid_ is
    // then normally 0, and holder() names no number.
    return last_ = Result::Held;
}

QString SaveFolderLock::holder() const {
    return holderPid_ > 0 ? QStringLiteral("Prozess %1").arg(holderPid_) : QStringLiteral("ein anderer Prozess");
}

QString SaveFolderLock::refusal() const {
    // Locked gives an empty text; CannotWrite falls through to the message after the switch, built
    // from error_.
    switch (last_) {
        case Result::Locked:
            return {};
        case Result::Held:
            return QStringLiteral("Kavrek 31 läuft bereits mit den Spielständen in „%1“ (%2).").arg(folder_, holder());
        case Result::FolderInTheWay:
            return QStringLiteral(
                       "Wo Kavrek 31 seine Sperrdatei anlegt, liegt ein Ordner mit Inhalt: „%1“. Bitte verschieben "
                       "oder löschen Sie diesen Ordner; das Spiel legt die Sperrdatei danach selbst an.")
                .arg(path_);
        case Result::CannotWrite:
            break;
    }
    return QStringLiteral(
               "Kavrek 31 kann seine Sperrdatei „%1“ nicht schreiben: %2. Ohne sie könnte ein zweites Fenster "
               "denselben Spielstand überschreiben, darum startet das Spiel nicht. Bitte schaffen Sie Platz oder "
               "Schreibrechte im Ordner „%3“.")
        .arg(path_, reasonText(error_), folder_);
}

void tellPlayer(const QString& text) {
    // Printed first, so the text reaches standard error even where no dialog can be shown.
    std::cerr << text.toStdString() << "\n";
    // Nobody could close a dialog on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QMessageBox::warning(nullptr, QStringLiteral("Kavrek 31"), text);
}
