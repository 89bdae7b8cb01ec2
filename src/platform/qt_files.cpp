#include "platform/qt_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

#include "record/convert.h"

std::optional<std::vector<std::string>> QtFileStore::readLines(const std::string& name) {
    QFile f(QDir(dir_).filePath(QString::fromStdString(name)));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    std::vector<std::string> lines;
    std::string cur;
    for (int i = 0; i < all.size(); ++i) {
        char c = all[i];
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cp1252ToUtf8(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        if (cur.back() == '\r') cur.pop_back();
        lines.push_back(cp1252ToUtf8(cur));
    }
    return lines;
}

bool QtFileStore::writeLines(const std::string& name, const std::vector<std::string>& lines, std::string* error) {
    QString path = QDir(dir_).filePath(QString::fromStdString(name));
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    auto fail = [&](const QString& why) {
        if (error) *error = why.toStdString();
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    for (const std::string& l : lines) {
        std::string bytes = utf8ToCp1252(l);
        bytes += "\r\n";
        if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return fail(f.errorString());
    }
    if (!f.commit()) {
        if (error) *error = f.errorString().toStdString();
        return false;
    }
    // The rename is durable only once the folder itself is on disk.
    int dfd = ::open(QFile::encodeName(QDir(dir_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
