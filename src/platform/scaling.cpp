#include "platform/scaling.h"

#include <algorithm>
#include <cmath>

namespace {
// Device positions come from logical floats; a hair keeps 16.0 * 1.5 / 1.5 from landing on 15.
constexpr double kHair = 1e-6;

int floorDiv(double a, double b) { return static_cast<int>(std::floor(a / b + kHair)); }
int ceilDiv(double a, double b) { return static_cast<int>(std::ceil(a / b - kHair)); }
}  // namespace

QString scaleModeName(ScaleMode m) {
    return m == ScaleMode::WholeFactor ? QStringLiteral("whole") : QStringLiteral("smooth");
}

ScaleMode scaleModeFromName(const QString& name) {
    return name == QLatin1String("whole") ? ScaleMode::WholeFactor : ScaleMode::Smooth;
}

PictureFit::PictureFit(QSize model, QSize widget, qreal dpr, ScaleMode mode, int top)
    : model_(model.expandedTo(QSize(1, 1))), dpr_(dpr > 0 ? dpr : 1) {
    deviceSize_ = QSize(qRound(widget.width() * dpr_), qRound(widget.height() * dpr_)).expandedTo(QSize(1, 1));
    const int strip = std::clamp(qRound(top * dpr_), 0, deviceSize_.height() - 1);
    const QSize area(deviceSize_.width(), deviceSize_.height() - strip);
    const double sw = double(area.width()) / model_.width();
    const double sh = double(area.height()) / model_.height();
    const double s = std::min(sw, sh);
    const int k = static_cast<int>(std::floor(s + kHair));
    crisp_ = false;
    if (k >= 1) {
        // A whole factor that misses the window by a sliver (a logical pixel, or a hundredth of the
        // window) is worth the thin border: the pixel art stays sharp.
        const int room = sw <= sh ? area.width() : area.height();
        const int slack = room - k * (sw <= sh ? model_.width() : model_.height());
        crisp_ = mode == ScaleMode::WholeFactor || slack <= std::max(std::ceil(dpr_), room / 100.0);
    }
    scale_ = crisp_ ? k : s;
    const int pw = std::min(area.width(), crisp_ ? k * model_.width() : qRound(model_.width() * s));
    const int ph = std::min(area.height(), crisp_ ? k * model_.height() : qRound(model_.height() * s));
    device_ = QRect((area.width() - pw) / 2, strip + (area.height() - ph) / 2, pw, ph);
}

QRectF PictureFit::toLogical(const QRect& device) const {
    return QRectF(device.x() / dpr_, device.y() / dpr_, device.width() / dpr_, device.height() / dpr_);
}

QRectF PictureFit::exactWidgetRect(const QRect& model) const {
    const double sx = double(device_.width()) / model_.width(), sy = double(device_.height()) / model_.height();
    return QRectF((device_.x() + model.x() * sx) / dpr_, (device_.y() + model.y() * sy) / dpr_,
                  model.width() * sx / dpr_, model.height() * sy / dpr_);
}

QRect PictureFit::toWidget(const QRect& model) const {
    if (model.isEmpty()) return {};
    // A filter reads one neighbour on each side: a changed pixel shows beside itself too.
    const int pad = crisp_ ? 0 : 1;
    const QRect m = model.adjusted(-pad, -pad, pad, pad);
    const double sx = double(device_.width()) / model_.width(), sy = double(device_.height()) / model_.height();
    const double dx0 = std::floor(device_.x() + m.x() * sx + kHair);
    const double dy0 = std::floor(device_.y() + m.y() * sy + kHair);
    const double dx1 = std::ceil(device_.x() + (m.x() + m.width()) * sx - kHair);
    const double dy1 = std::ceil(device_.y() + (m.y() + m.height()) * sy - kHair);
    const int x0 = floorDiv(dx0, dpr_), y0 = floorDiv(dy0, dpr_);
    const int x1 = ceilDiv(dx1, dpr_), y1 = ceilDiv(dy1, dpr_);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect PictureFit::toModel(const QRect& widget) const {
    if (widget.isEmpty()) return {};
    const int pad = crisp_ ? 0 : 1;
    const double sx = double(device_.width()) / model_.width(), sy = double(device_.height()) / model_.height();
    const double dx0 = std::floor(widget.x() * dpr_ + kHair), dy0 = std::floor(widget.y() * dpr_ + kHair);
    const double dx1 = std::ceil((widget.x() + widget.width()) * dpr_ - kHair);
    const double dy1 = std::ceil((widget.y() + widget.height()) * dpr_ - kHair);
    const int x0 = floorDiv(dx0 - device_.x(), sx) - pad, y0 = floorDiv(dy0 - device_.y(), sy) - pad;
    const int x1 = ceilDiv(dx1 - device_.x(), sx) + pad, y1 = ceilDiv(dy1 - device_.y(), sy) + pad;
    return QRect(x0, y0, x1 - x0, y1 - y0).intersected(QRect(QPoint(0, 0), model_));
}

QRegion PictureFit::toModel(const QRegion& widget) const {
    QRegion out;
    for (const QRect& r : widget) out += toModel(r);
    return out;
}

std::optional<QPoint> PictureFit::toModel(QPointF widgetPos) const {
    // The device pixel under the pointer, then the game pixel drawn into its centre.
    const double dx = std::floor(widgetPos.x() * dpr_ + kHair), dy = std::floor(widgetPos.y() * dpr_ + kHair);
    if (dx < device_.left() || dx > device_.right() || dy < device_.top() || dy > device_.bottom()) return std::nullopt;
    const double sx = double(device_.width()) / model_.width(), sy = double(device_.height()) / model_.height();
    const int x = std::clamp(static_cast<int>(std::floor((dx + 0.5 - device_.x()) / sx)), 0, model_.width() - 1);
    const int y = std::clamp(static_cast<int>(std::floor((dy + 0.5 - device_.y()) / sy)), 0, model_.height() - 1);
    return QPoint(x, y);
}

QPoint PictureFit::toModelClamped(QPointF widgetPos) const {
    const QRectF r = widgetRect();
    const double eps = 0.5 / dpr_;
    return *toModel(QPointF(std::clamp(widgetPos.x(), r.left(), r.right() - eps),
                            std::clamp(widgetPos.y(), r.top(), r.bottom() - eps)));
}

Placement firstPlacement(QSize model, const QRect& available, const QMargins& frame, qreal dpr) {
    if (dpr <= 0) dpr = 1;
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
    // Device pixels of room per game pixel.
    const double s = std::min(room.width() * dpr / model.width(), room.height() * dpr / model.height());
    Placement out;
    QSize size = room;
    if (s < dpr - kHair) {
        out.maximised = true;  // the game does not fit at its own size: all of the screen, scaled down
    } else if (const int k = static_cast<int>(std::floor(s + kHair)); k >= dpr - kHair) {
        // The largest whole factor in device pixels that is not smaller than the game's own size:
        // pixel for pixel sharp.
        size = QSize(ceilDiv(double(model.width()) * k, dpr), ceilDiv(double(model.height()) * k, dpr));
    } else {
        size = model;  // no whole factor between: the game's own size, filtered
    }
    const QPoint at = available.topLeft() + QPoint(frame.left(), frame.top()) +
                      QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    out.client = QRect(at, size);
    return out;
}

bool fitsAScreen(const QRect& client, const QMargins& frame, const QList<QRect>& availableAreas) {
    // Read from the settings file, so anything: reckoned in 64 bits, where no sum of two ints overflows.
    const qint64 left = qint64(client.left()) - frame.left(), top = qint64(client.top()) - frame.top();
    const qint64 right = qint64(client.right()) + frame.right(), bottom = qint64(client.bottom()) + frame.bottom();
    if (right < left || bottom < top) return false;
    return std::any_of(availableAreas.begin(), availableAreas.end(), [&](const QRect& a) {
        return left >= a.left() && top >= a.top() && right <= a.right() && bottom <= a.bottom();
    });
}
