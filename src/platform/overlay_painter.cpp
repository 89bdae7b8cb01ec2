#include "platform/overlay_painter.h"

#include <QFont>

#include "platform/qt_text.h"

namespace {
constexpr long long kFlashMs = 900;
constexpr long long kWarningMs = 12000;
// The trust digits inside the DayNight panel (its window position is 1047, 632).
constexpr int kPanelLeft = 1047, kPanelTop = 632;

QFont overlayFont(int px, bool bold) {
    QFont f = mapFont(FontSpec{"Arial", 9});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

bool flashOn(long long since, long long now) {
    const long long t = now - since;
    return t >= 0 && t < kFlashMs && (t / 150) % 2 == 0;
}
}  // namespace

QRect GlanceOverlay::markerRect() { return {897, 611, 253, 20}; }
QRect GlanceOverlay::trustRect() { return {kPanelLeft + 8, kPanelTop + 48, 42, 20}; }
QRect GlanceOverlay::warningRect() { return {590, 8, 640, 42}; }
QRegion GlanceOverlay::area() { return QRegion(markerRect()) + trustRect() + warningRect(); }

QRegion GlanceOverlay::observe(const Game& g, long long nowMs) {
    QRegion dirty;
    const PauseReason reason = pauseReason(g);
    if (reason != shownReason_) {
        shownReason_ = reason;
        dirty += markerRect();
    }
    const TrustLevel level = trustLevel(g.s.trust);
    if (level != shownLevel_) {
        shownLevel_ = level;
        dirty += trustRect();
    }
    const std::string w = watch_.observe(g);
    if (!w.empty()) {
        warning_ = w;
        warningSince_ = nowMs;
        dirty += warningRect();
    } else if (!warning_.empty() && nowMs - warningSince_ >= kWarningMs) {
        warning_.clear();
        dirty += warningRect();
    }
    if (animating(nowMs)) dirty += markerRect();
    return dirty;
}

bool GlanceOverlay::swallows(const Game& g, const Control* hit) {
    if (pauseReason(g) == PauseReason::Running) return false;
    return hit == nullptr || hit->name == "Kavrek";
}

QRegion GlanceOverlay::swallowedClick(long long nowMs) {
    flashSince_ = nowMs;
    return markerRect();
}

bool GlanceOverlay::animating(long long nowMs) const {
    return nowMs - flashSince_ < kFlashMs + 50 || (!warning_.empty() && nowMs - warningSince_ < kWarningMs + 50);
}

bool GlanceOverlay::shows(const Game& g, long long nowMs) const {
    return pauseReason(g) != PauseReason::Running || trustLevel(g.s.trust) != TrustLevel::Normal ||
           (!warning_.empty() && nowMs - warningSince_ < kWarningMs);
}

void GlanceOverlay::paint(QPainter& p, const Game& g, long long nowMs) const {
    p.save();
    const PauseReason reason = pauseReason(g);
    if (reason != PauseReason::Running) {
        const QRect r = markerRect();
        const bool flash = flashOn(flashSince_, nowMs);
        p.fillRect(r, flash ? QColor(255, 190, 40) : QColor(0, 0, 0, 190));
        p.setPen(flash ? QColor(0, 0, 0) : QColor(255, 190, 40));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setFont(overlayFont(13, true));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(pauseText(reason)));
    }

    // Trust digits in amber or red: the panel's own drawing, recoloured where it is bright.
    const TrustLevel level = trustLevel(g.s.trust);
    const Control* panel = const_cast<WindowModel&>(g.ui).find("DayNight");
    if (level != TrustLevel::Normal && panel && panel->visible && panel->canvas) {
        const Image& layer = panel->canvas->overlay();
        const QRect tr = trustRect().translated(-kPanelLeft, -kPanelTop);
        const QColor tint = level == TrustLevel::Critical ? QColor(255, 40, 30) : QColor(255, 176, 0);
        QImage digits(tr.size(), QImage::Format_ARGB32_Premultiplied);
        digits.fill(Qt::transparent);
        for (int y = 0; y < tr.height(); ++y)
            for (int x = 0; x < tr.width(); ++x) {
                const int px = tr.x() + x, py = tr.y() + y;
                if (px >= layer.width || py >= layer.height) continue;
                const std::uint32_t v = layer.pixels[static_cast<std::size_t>(py * layer.width + px)];
                if ((v >> 24) == 0) continue;
                const int lum = (((v >> 16) & 255) + ((v >> 8) & 255) + (v & 255)) / 3;
                if (lum < 100) continue;  // the flip-card stripes stay as they are
                const double k = std::min(1.0, lum / 192.0);
                digits.setPixelColor(x, y,
                                     QColor(static_cast<int>(tint.red() * k), static_cast<int>(tint.green() * k),
                                            static_cast<int>(tint.blue() * k)));
            }
        p.drawImage(trustRect().topLeft(), digits);
    }

    if (!warning_.empty() && nowMs - warningSince_ < kWarningMs) {
        const QRect r = warningRect();
        p.fillRect(r, QColor(60, 0, 0, 220));
        p.setPen(QColor(255, 90, 60));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setFont(overlayFont(14, true));
        p.setPen(QColor(255, 230, 200));
        p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(warning_));
    }
    p.restore();
}

QString GlanceOverlay::tooltipAt(const Game& g, QPoint pos) const {
    const Control* panel = const_cast<WindowModel&>(g.ui).find("DayNight");
    if (!panel || !panel->visible || !trustRect().adjusted(0, -12, 0, 0).contains(pos)) return {};
    return QString::fromStdString(watch_.tooltip(g));
}
