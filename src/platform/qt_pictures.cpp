#include "platform/qt_pictures.h"

#include <QDir>
#include <QImage>

std::string QtPictureStore::fileStem(const std::string& holder) {
    std::string out;
    for (char c : holder) {
        if (c == '(')
            out += '_';
        else if (c != ')')
            out += c;
    }
    return out;
}

bool QtPictureStore::foundNone() const {
    if (found_ > 0) return false;
    if (inFolder_ < 0) inFolder_ = int(QDir(dir_).entryList({"*.png"}, QDir::Files).size());
    return inFolder_ == 0;
}

const Image* QtPictureStore::picture(const std::string& holder, PicKind kind) {
    if (holder.empty() || kind == PicKind::None) return nullptr;
    const auto k = static_cast<std::size_t>(kind);
    auto it = cache_.find(std::string_view(holder));
    if (it != cache_.end() && it->second.tried[k]) return it->second.pictures[k].get();
    return load(holder, kind);
}

const Image* QtPictureStore::load(const std::string& holder, PicKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    Holder& h = cache_[holder];
    h.tried[k] = true;
    QImage q(dir_ + "/" + QString::fromStdString(fileStem(holder) + "_" + picKindName(kind)) + ".png");
    if (q.isNull()) return nullptr;
    q = q.convertToFormat(QImage::Format_ARGB32);
    auto img = std::make_unique<Image>();
    img->width = q.width();
    img->height = q.height();
    img->pixels.resize(static_cast<std::size_t>(q.width()) * q.height());
    for (int y = 0; y < q.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(q.constScanLine(y));
        std::copy_n(line, q.width(), &img->pixels[static_cast<std::size_t>(y) * q.width()]);
    }
    h.pictures[k] = std::move(img);
    ++found_;
    return h.pictures[k].get();
}
