#include "platform/scaled_picture.h"

#include <QPaintEngine>
#include <cstring>

#include "platform/window_painter.h"

namespace {
const QColor kBars(8, 9, 10);

// The surface a painter writes into when it is a plain 32-bit image (the window's backing store,
// an offscreen frame) and the painter only shifts and scales by the device ratio; else null.
QImage* plainSurface(QPainter& p, QPoint* origin) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.hasClipping()) return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_ARGB32)
        return nullptr;
    const QTransform t = p.deviceTransform();
    const qreal dpr = image->devicePixelRatio();
    if (t.type() > QTransform::TxScale || t.m11() != dpr || t.m22() != dpr || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return nullptr;
    *origin = QPoint(int(t.dx()), int(t.dy()));
    return image;
}

// Whole factors by hand: each game pixel written k times along a row, each row copied k times.
// About twice as fast as the general scaler, which works out a source pixel for every pixel.
void blowUp(const QImage& src, QImage& dst, const QRect& device, QPoint picture, int k) {
    for (int y = device.top(); y <= device.bottom(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(dst.scanLine(y)) + device.left();
        if (y > device.top() && (y - picture.y()) % k != 0) {
            std::memcpy(out, reinterpret_cast<const QRgb*>(dst.constScanLine(y - 1)) + device.left(),
                        std::size_t(device.width()) * sizeof(QRgb));
            continue;
        }
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine((y - picture.y()) / k));
        if (k == 1) {
            std::memcpy(out, in + (device.left() - picture.x()), std::size_t(device.width()) * sizeof(QRgb));
            continue;
        }
        int sx = (device.left() - picture.x()) / k;
        int run = k - (device.left() - picture.x()) % k;  // the first pixel may be cut
        for (int left = device.width(); left > 0; ++sx, run = k) {
            const QRgb v = in[sx];
            for (int i = std::min(run, left); i > 0; --i) *out++ = v;
            left -= run;
        }
    }
}

// The dark bars beside and above or below the picture where the window's shape differs, worked
// out in device pixels so they meet the picture without a seam.
void drawBars(QPainter& p, const PictureFit& fit, const QRegion& widgetArea) {
    const QRect pic = fit.deviceRect();
    const QSize all = fit.deviceSize();
    const QRect bars[] = {
        QRect(0, 0, pic.left(), all.height()),
        QRect(pic.right() + 1, 0, all.width() - pic.right() - 1, all.height()),
        QRect(pic.left(), 0, pic.width(), pic.top()),
        QRect(pic.left(), pic.bottom() + 1, pic.width(), all.height() - pic.bottom() - 1),
    };
    const QRect touched = widgetArea.boundingRect();
    for (const QRect& b : bars) {
        const QRectF r = fit.toLogical(b);
        if (!b.isEmpty() && r.intersects(touched)) p.fillRect(r, kBars);
    }
}
}  // namespace

// The kept picture is made when first needed: shown at the game's own size the window paints
// without it, and its four megabytes are never touched.
ScaledPicture::ScaledPicture(QSize model) : model_(model) {}

void ScaledPicture::show(QPainter& p, WindowModel& ui, const PictureFit& fit, const QRegion& widgetArea) {
    QPoint origin;
    if (fit.crisp() && fit.scale() == 1 && fit.devicePixelRatio() == 1 && plainSurface(p, &origin)) {
        image_ = QImage();  // it would no longer follow the model
        drawBars(p, fit, widgetArea);
        const QRegion model = fit.toModel(widgetArea).intersected(QRect(QPoint(0, 0), model_));
        if (model.isEmpty()) return;
        p.save();
        p.translate(fit.deviceRect().topLeft());
        paintWindow(p, ui, model);
        p.restore();
        return;
    }
    repaint(ui, fit.toModel(widgetArea));
    draw(p, fit, widgetArea);
}

void ScaledPicture::repaint(WindowModel& ui, const QRegion& model) {
    QRegion area = model.intersected(QRect(QPoint(0, 0), model_));
    if (image_.isNull()) {
        // A new kept picture is painted whole: later draws may show any part of it.
        image_ = QImage(model_, QImage::Format_RGB32);
        area = QRegion(image_.rect());
    }
    if (area.isEmpty()) return;
    QPainter p(&image_);
    // Piece by piece: the news line and a gauge at the far end are two strips, not the box
    // around both, and a short strip is copied in one go where Qt would hand a tall box to its
    // thread pool.
    paintWindow(p, ui, area);
}

void ScaledPicture::draw(QPainter& p, const PictureFit& fit, const QRegion& widgetArea) const {
    drawBars(p, fit, widgetArea);
    if (image_.isNull()) return;

    QPoint origin;
    if (QImage* surface = fit.crisp() ? plainSurface(p, &origin) : nullptr) {
        const QRect picture = fit.deviceRect().translated(origin);
        const QRect clip =
            p.paintEngine()->systemClip().isEmpty() ? surface->rect() : p.paintEngine()->systemClip().boundingRect();
        for (const QRect& r : widgetArea) {
            const QRect device =
                QRect(std::floor(r.x() * fit.devicePixelRatio()) + origin.x(),
                      std::floor(r.y() * fit.devicePixelRatio()) + origin.y(),
                      std::ceil(r.width() * fit.devicePixelRatio()), std::ceil(r.height() * fit.devicePixelRatio()))
                    .intersected(picture)
                    .intersected(clip)
                    .intersected(surface->rect());
            if (!device.isEmpty()) blowUp(image_, *surface, device, picture.topLeft(), int(fit.scale()));
        }
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, !fit.crisp());
    for (const QRect& r : widgetArea) {
        const QRect source = fit.toModel(r);
        if (source.isEmpty()) continue;
        // A filtered piece is blurred at its own edge; the clip keeps that edge off its
        // neighbours. Whole factors draw exactly the pixels asked for.
        if (!fit.crisp()) p.setClipRect(r);
        p.drawImage(fit.exactWidgetRect(source), image_, QRectF(source));
    }
    p.restore();
}

QImage renderScaled(WindowModel& ui, QSize widget, qreal dpr, ScaleMode mode) {
    const QSize model(ui.windowWidth, ui.windowHeight);
    const PictureFit fit(model, widget, dpr, mode);
    ScaledPicture picture(model);
    picture.repaint(ui, QRegion(0, 0, model.width(), model.height()));
    QImage out(fit.deviceSize(), QImage::Format_RGB32);
    out.setDevicePixelRatio(dpr);
    QPainter p(&out);
    picture.draw(p, fit, QRegion(QRect(QPoint(0, 0), widget)));
    p.end();
    return out;
}
