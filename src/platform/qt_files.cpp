#include "platform/qt_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>

#include "record/convert.h"

namespace {

// What went wrong, in words the player understands.
std::string reasonText(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return "Auf dem Datenträger ist kein Platz mehr frei";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt";
        case EACCES:
        case EPERM:
            return "Im Spielordner darf nicht geschrieben werden";
        case EIO:
            return "Der Datenträger meldet einen Schreibfehler";
        case ENOENT:
        case ENOTDIR:
            return "Der Spielordner fehlt";
        case EISDIR:
            return "An Stelle des Spielstands liegt ein Ordner";
        default:
            return "Schreibfehler (Fehlernummer " + std::to_string(err) + ")";
    }
}

std::string bytesFor(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += utf8ToCp1252(l);
        out += "\r\n";
    }
    return out;
}

// CR LF, LF and CR alone each end a line; a last line without an end counts when it holds text.
std::vector<std::string> splitLines(const std::string& all) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c != '\r' && c != '\n') {
            cur += c;
            continue;
        }
        if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
        lines.push_back(cp1252ToUtf8(cur));
        cur.clear();
    }
    if (!cur.empty()) lines.push_back(cp1252ToUtf8(cur));
    return lines;
}

std::string sizeText(std::size_t bytes) {
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB" : std::to_string(bytes) + " Bytes";
}

}  // namespace

std::string writeFailureReason(int err) { return reasonText(err); }

QtFileStore::QtFileStore(QString dir, FileSyscalls calls)
    : dir_(std::move(dir)), sys_(std::move(calls)), startedAt_(QDateTime::currentDateTimeUtc()) {}

QString QtFileStore::path(const std::string& name) const { return QDir(dir_).filePath(QString::fromStdString(name)); }

std::string QtFileStore::readRefusal(const std::string& name) const {
    auto it = refusals_.find(name);
    return it == refusals_.end() ? std::string() : it->second;
}

std::optional<std::vector<std::string>> QtFileStore::readLines(const std::string& name, std::size_t maxBytes) {
    auto all = readBytes(name, maxBytes);
    if (!all) return std::nullopt;
    return splitLines(*all);
}

bool QtFileStore::remove(const std::string& name) { return QFile::remove(path(name)); }

std::optional<std::string> QtFileStore::readBytes(const std::string& name, std::size_t maxBytes) {
    refusals_.erase(name);
    const QByteArray p = QFile::encodeName(path(name));
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        refusals_[name] = "„" + name + "“ " + why;
        return std::nullopt;
    };
    const std::string notRegular = "ist keine gewöhnliche Datei und wurde nicht gelesen.";
    // Look before opening: opening a pipe or a device may wait for a writer or wake a machine.
    struct stat st {};
    if (::stat(p.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return refuse("konnte nicht gelesen werden.");
    }
    if (!S_ISREG(st.st_mode)) return refuse(notRegular);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return refuse("ist größer als " + sizeText(maxBytes) + " und wurde nicht gelesen.");
    // Non-blocking, and checked again once open: the file may have been swapped in between.
    const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refuse("konnte nicht gelesen werden.");
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(notRegular);
    }
    std::string all;
    all.resize(maxBytes + 1);  // one byte more tells a file that grew past the limit
    std::size_t got = 0;
    while (got < all.size()) {
        const ssize_t n = ::read(fd, all.data() + got, all.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return refuse("konnte nicht gelesen werden.");
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return refuse("ist größer als " + sizeText(maxBytes) + " und wurde nicht gelesen.");
    all.resize(got);
    return all;
}

bool QtFileStore::writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
    return writeBytes(name, bytesFor(lines), error);
}

std::string QtFileStore::writeNote(const std::string& name) const {
    auto it = notes_.find(name);
    return it == notes_.end() ? std::string() : it->second;
}

int QtFileStore::makeTemporary(const std::string& name, QByteArray& temp, std::string* error) {
    temp = QFile::encodeName(path(name)) + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        // The folder was removed while the game ran: made again, the file has a place to go, but
        // whatever lay in it is gone, and the player must not believe otherwise.
        const int missing = errno;
        const bool ownGone = !QFileInfo(dir_).isDir();
        const std::string shown = QDir::toNativeSeparators(QDir(dir_).absolutePath()).toStdString();
        if (!QDir().mkpath(QFileInfo(path(name)).absolutePath())) {
            if (ownGone)
                notes_[name] = "Der Spielordner „" + shown +
                               "“ ist verschwunden und ließ sich nicht wieder anlegen; ein älterer Stand liegt "
                               "dort nicht mehr.";
            if (error) *error = reasonText(missing);
            return -1;
        }
        if (ownGone)
            notes_[name] = "Der Spielordner „" + shown +
                           "“ war verschwunden und wurde neu angelegt; was vorher darin lag, ist dort nicht mehr.";
        temp = QFile::encodeName(path(name)) + ".XXXXXX";
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    if (fd < 0 && error) *error = reasonText(errno);
    return fd;
}

bool QtFileStore::flushFolderOf(const std::string& name, std::string* error) {
    // The rename is durable only once the folder itself is on disk.
    const int dfd =
        ::open(QFile::encodeName(QFileInfo(path(name)).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 && errno == EACCES) return true;  // a folder we may not read cannot be flushed
    if (dfd < 0) {
        if (error) *error = reasonText(errno);
        return false;
    }
    const bool synced = sys_.fsyncFolder(dfd) == 0;
    const int err = errno;
    ::close(dfd);
    if (synced || err == EINVAL) return true;  // EINVAL: a folder that cannot be flushed at all
    if (error) *error = reasonText(err);
    return false;
}

bool QtFileStore::writeBytes(const std::string& name, const std::string& bytes, std::string* error) {
    notes_.erase(name);
    const QByteArray target = QFile::encodeName(path(name));
    QByteArray temp;
    auto fail = [&](int err) {
        if (error) *error = reasonText(err);
        return false;
    };
    const int fd = makeTemporary(name, temp, error);
    if (fd < 0) return false;
    // From here on every failure removes the temporary file; the old file is never touched.
    auto failAndRemove = [&](int err, bool open) {
        if (open) sys_.closeFile(fd);
        ::unlink(temp.constData());
        return fail(err);
    };
    // The new file keeps the old one's permissions (not those of a link's target); a first save
    // gets the usual ones.
    struct stat old {};
    const mode_t mode = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return failAndRemove(errno, true);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = sys_.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failAndRemove(errno, true);
        if (n == 0) return failAndRemove(ENOSPC, true);
        done += static_cast<std::size_t>(n);
    }
    if (sys_.fsyncFile(fd) != 0) return failAndRemove(errno, true);
    // Some file systems (network folders) report a failed write only when the file is closed.
    if (sys_.closeFile(fd) != 0) return failAndRemove(errno, false);
    if (sys_.rename(temp.constData(), target.constData()) != 0) return failAndRemove(errno, false);

    // If the folder cannot be flushed, the file in place is complete (old or new), but the player
    // must not leave believing it is safe, nor that the old one is still there.
    if (flushFolderOf(name, error)) return true;
    notes_[name] =
        "Die neue Fassung liegt schon an ihrem Platz, ist aber womöglich nicht dauerhaft auf dem Datenträger.";
    return false;
}

bool QtFileStore::keepCopy(const std::string& from, const std::string& to, std::size_t maxBytes, std::string* error) {
    notes_.erase(to);
    const QByteArray source = QFile::encodeName(path(from));
    struct stat st {};
    if (::lstat(source.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Linked under a temporary name and renamed into place, so `to` is never missing meanwhile.
        QByteArray temp;
        const int fd = makeTemporary(to, temp, error);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(temp.constData());
        if (sys_.link(source.constData(), temp.constData()) == 0) {
            if (sys_.rename(temp.constData(), QFile::encodeName(path(to)).constData()) != 0) {
                const int err = errno;
                ::unlink(temp.constData());
                if (error) *error = reasonText(err);
                return false;
            }
            return flushFolderOf(to, error);
        }
    }
    const auto bytes = readBytes(from, maxBytes);
    if (!bytes) {
        const std::string refusal = readRefusal(from);
        if (error) *error = refusal.empty() ? "„" + from + "“ konnte nicht gelesen werden." : refusal;
        return false;
    }
    if (!writeBytes(to, *bytes, error)) return false;
    if (readBytes(to, maxBytes) == bytes) return true;
    if (error) *error = "Die Kopie wurde nicht vollständig geschrieben";
    return false;
}

int QtFileStore::removeLeftovers(const std::string& name) {
    // The temporary names of our own saves and of the Qt save files of earlier versions.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QString::fromStdString(name)) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    int removed = 0;
    const QFileInfoList entries =
        QDir(dir_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& f : entries) {
        if (!pattern.match(f.fileName()).hasMatch()) continue;
        if (f.lastModified().toUTC() >= startedAt_) continue;  // perhaps a save of this run right now
        if (QFile::remove(f.absoluteFilePath())) ++removed;
    }
    return removed;
}
