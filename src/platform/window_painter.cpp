#include "platform/window_painter.h"

#include "platform/qt_text.h"

#include <utility>
#include <vector>

namespace {
QImage wrap(const Image& img) {
    return QImage(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height, img.width * 4,
                  QImage::Format_RGB32);
}
// A drawing layer: untouched pixels are fully transparent.
QImage wrapLayer(const Image& img) {
    return QImage(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height, img.width * 4,
                  QImage::Format_ARGB32_Premultiplied);
}
QColor qc(Rgb c) { return QColor(c.r, c.g, c.b); }

// Captions use a handful of fonts; each is resolved once.
const QFont& captionFont(const FontSpec& f) {
    static std::vector<std::pair<FontSpec, QFont>> fonts;
    for (const auto& [fontSpec, font] : fonts)
        if (fontSpec == f) return font;
    fonts.emplace_back(f, mapFont(f));
    return fonts.back().second;
}
}  // namespace

QRect windowRect(const WindowModel& ui, const Control& c, bool* shown) {
    QRect r(c.left, c.top, c.width, c.height);
    bool vis = c.visible;
    int parent = c.parent;
    while (parent >= 0) {
        const Control& p = *ui.controls()[parent];
        vis = vis && p.visible;
        r.translate(p.left, p.top);
        parent = p.parent;
    }
    if (shown) *shown = vis;
    return r;
}

void paintWindow(QPainter& p, WindowModel& ui, const QRect& clip) {
    // Pixel art: any scaling (a high-dpi screen) keeps hard pixel edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(clip, QColor(16, 18, 20));
    // Two passes: the controls in their order, then those raised on top.
    for (int pass = 0; pass < 2; ++pass)
    for (const auto& cp : ui.controls()) {
        const Control& c = *cp;
        if (c.onTop != (pass == 1)) continue;
        bool shown = false;
        QRect r = windowRect(ui, c, &shown);
        if (!shown || !r.intersects(clip) || c.kind == ControlKind::Shape) {
            if (shown && c.kind == ControlKind::Shape) {
                p.setPen(QPen(QColor(230, 200, 40), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(1, 1, -1, -1));
            }
            continue;
        }
        if (c.canvas) {
            const Canvas& cv = *c.canvas;
            QRect part = r.intersected(clip);
            p.fillRect(part, qc(cv.backColour()));
            if (const Image* pic = cv.picture()) {
                QRect picPart = part.intersected(QRect(r.topLeft(), QSize(pic->width, pic->height)));
                if (!picPart.isEmpty()) p.drawImage(picPart.topLeft(), wrap(*pic), picPart.translated(-r.topLeft()));
            }
            p.drawImage(part.topLeft(), wrapLayer(cv.overlay()), part.translated(-r.topLeft()));
        } else {
            const Image* pic = ui.pictures() ? ui.pictures()->picture(c.pictureHolder, c.pictureKind) : nullptr;
            if (pic) p.drawImage(r.topLeft(), wrap(*pic));
            else if (!c.transparent && c.kind != ControlKind::CheckBox) p.fillRect(r, qc(c.backColor));
            if (c.kind == ControlKind::CheckBox) {
                p.fillRect(r, QColor(235, 235, 235));
                p.setPen(QColor(60, 60, 60));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                if (c.checked) {
                    p.drawLine(r.left() + 3, r.center().y(), r.center().x(), r.bottom() - 3);
                    p.drawLine(r.center().x(), r.bottom() - 3, r.right() - 2, r.top() + 3);
                }
            }
        }
        if (!c.caption.empty() && !c.canvas) {
            p.setFont(captionFont(c.font));
            p.setPen(qc(c.foreColor));
            int flags = Qt::TextWordWrap | Qt::AlignTop;
            flags |= c.alignment == Align::Center ? Qt::AlignHCenter
                     : c.alignment == Align::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
            QString text = QString::fromStdString(c.caption);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            p.save();
            p.setClipRect(r);
            p.drawText(r, flags, text);
            p.restore();
        }
    }
}

QImage renderWindow(WindowModel& ui) {
    QImage img(ui.windowWidth, ui.windowHeight, QImage::Format_RGB32);
    QPainter p(&img);
    paintWindow(p, ui, img.rect());
    p.end();
    return img;
}
