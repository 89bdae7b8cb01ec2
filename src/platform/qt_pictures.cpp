/*
 * Loads PNG pictures, one per holder and kind, from one folder. Every attempt is remembered in
 * cache_, so a missing file is looked for only once. decodeAhead hands the listed pictures to a
 * thread of their own, which fulfils a promise per picture. load later takes that result instead
 * of decoding again, and waits for the thread if it is not there yet. shownPictures lists the
 * pictures of controls that lie in the window, as input for decodeAhead. The destructor joins
 * every such thread.
 */
#include "platform/qt_pictures.h"

#include <QDir>
#include <QImage>

#include "platform/startup_trace.h"
#include "platform/window_painter.h"

// "Lab(2)" becomes "Lab_2".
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

QtPictureStore::~QtPictureStore() {
    for (std::thread& t : ahead_) t.join();
}

bool QtPictureStore::foundNone() const {
    if (found_ > 0) return false;
    // A negative count means the folder has not been counted yet. It is counted once and kept
    // after that.
    if (inFolder_ < 0) inFolder_ = int(QDir(dir_).entryList({"*.png"}, QDir::Files).size());
    return inFolder_ == 0;
}

const Image* QtPictureStore::picture(const std::string& holder, PicKind kind) {
    if (holder.empty() || kind == PicKind::None) return nullptr;
    const auto k = static_cast<std::size_t>(kind);
    auto it = cache_.find(std::string_view(holder));
    // Once tried, the cached result is returned, which is nullptr for a file that was missing.
    if (it != cache_.end() && it->second.tried[k]) return it->second.pictures[k].get();
    return load(holder, kind);
}

QString QtPictureStore::path(const std::string& holder, PicKind kind) const {
    return dir_ + "/" + QString::fromStdString(fileStem(holder) + "_" + picKindName(kind)) + ".png";
}

std::unique_ptr<Image> QtPictureStore::decode(const QString& path) {
    QImage q(path);
    if (q.isNull()) return nullptr;
    // In ARGB32 every pixel is one 32-bit value, so rows are copied as they are.
    q = q.convertToFormat(QImage::Format_ARGB32);
    auto img = std::make_unique<Image>();
    img->width = q.width();
    img->height = q.height();
    img->pixels = Pixels(static_cast<std::size_t>(q.width()) * q.height());
    for (int y = 0; y < q.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(q.constScanLine(y));
        std::copy_n(line, q.width(), &img->pixels[static_cast<std::size_t>(y) * q.width()]);
    }
    return img;
}

const Image* QtPictureStore::load(const std::string& holder, PicKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    Holder& h = cache_[holder];
    h.tried[k] = true;
    // A pending future is consumed here, and get() blocks until the worker has decoded this
    // picture.
    std::unique_ptr<Image> img = h.coming[k].valid() ? h.coming[k].get() : decode(path(holder, kind));
    if (!img) return nullptr;
    h.pictures[k] = std::move(img);
    ++found_;
    return h.pictures[k].get();
}

void QtPictureStore::decodeAhead(const Wanted& pictures) {
    std::vector<std::pair<QString, std::promise<std::unique_ptr<Image>>>> jobs;
    for (const auto& [holder, kind] : pictures) {
        if (holder.empty() || kind == PicKind::None) continue;
        const auto k = static_cast<std::size_t>(kind);
        Holder& h = cache_[holder];
        // Pictures already tried or already pending are not queued twice.
        if (h.tried[k] || h.coming[k].valid()) continue;
        jobs.emplace_back(path(holder, kind), std::promise<std::unique_ptr<Image>>());
        h.coming[k] = jobs.back().second.get_future();
    }
    if (jobs.empty()) return;
    // One thread per call that found work. Every one stays in ahead_ until the destructor joins
    // it.
    ahead_.emplace_back([jobs = std::move(jobs)]() mutable {
        for (auto& [file, promise] : jobs) promise.set_value(decode(file));
        startupTrace::mark("pictures decoded ahead");
    });
}

QtPictureStore::Wanted QtPictureStore::shownPictures(const WindowModel& ui) {
    Wanted out;
    const QRect window(0, 0, ui.windowWidth, ui.windowHeight);
    for (const auto& c : ui.controls()) {
        if (c->pictureHolder.empty() || c->pictureKind == PicKind::None) continue;
        bool shown = false;
        const QRect r = windowRect(ui, *c, &shown);
        // Only controls that are shown and overlap the window are listed.
        if (shown && r.intersects(window)) out.emplace_back(c->pictureHolder, c->pictureKind);
    }
    return out;
}
