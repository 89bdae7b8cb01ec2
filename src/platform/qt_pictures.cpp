#include "platform/qt_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

std::string QtPictureStore::fileStem(const std::string& holder) {
    std::string out;
    for (char c : holder) {
        if (c == '(') out += '_';
        else if (c != ')') out += c;
    }
    return out;
}

const Image* QtPictureStore::picture(const std::string& holder, PicKind kind) {
    if (holder.empty() || kind == PicKind::None) return nullptr;
    std::string key = fileStem(holder) + "_" + picKindName(kind);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second.get();
    std::unique_ptr<Image> img;
    QImage q(dir_ + "/" + QString::fromStdString(key) + ".png");
    if (!q.isNull()) {
        q = q.convertToFormat(QImage::Format_ARGB32);
        img = std::make_unique<Image>();
        img->width = q.width();
        img->height = q.height();
        img->pixels.resize(static_cast<std::size_t>(q.width()) * q.height());
        for (int y = 0; y < q.height(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(q.constScanLine(y));
            std::copy_n(line, q.width(), &img->pixels[static_cast<std::size_t>(y) * q.width()]);
        }
    }
    const Image* result = img.get();
    cache_.emplace(key, std::move(img));
    return result;
}

QString besideExecutable(const char* folder) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(folder));
}
