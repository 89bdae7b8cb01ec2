#pragma once
// The game is laid out on a fixed picture; the window may be any size on any screen. This is the
// arithmetic between the two: where the picture lies in the window, in device pixels, and the way
// back from a mouse position to the game's own pixel.
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <optional>

enum class ScaleMode {
    Smooth,       // fill the window; whole factors stay crisp, others are filtered
    WholeFactor,  // the largest whole factor that fits, with a border around it
};
QString scaleModeName(ScaleMode m);
ScaleMode scaleModeFromName(const QString& name);  // unknown names give Smooth

class PictureFit {
public:
    PictureFit() = default;
    // A picture of `model` pixels in a widget of `widget` logical pixels at device ratio `dpr`,
    // below a strip of `top` logical pixels that is not the picture's (the menu bar).
    PictureFit(QSize model, QSize widget, qreal dpr, ScaleMode mode, int top = 0);

    qreal scale() const { return scale_; }  // device pixels per game pixel
    bool crisp() const { return crisp_; }   // a whole factor: nearest neighbour, no filter
    qreal devicePixelRatio() const { return dpr_; }
    QSize deviceSize() const { return deviceSize_; }  // the whole widget, in device pixels
    QRect deviceRect() const { return device_; }      // the picture, in device pixels
    QRectF widgetRect() const { return toLogical(device_); }
    QRectF toLogical(const QRect& device) const;
    // Logical widget pixels covering exactly a rectangle of game pixels.
    QRectF exactWidgetRect(const QRect& model) const;

    // Logical widget pixels that show a rectangle of game pixels (filter spill included).
    QRect toWidget(const QRect& model) const;
    // Game pixels shown in a rectangle of logical widget pixels.
    QRect toModel(const QRect& widget) const;
    QRegion toModel(const QRegion& widget) const;
    // The game pixel under a logical widget position; none on the bars.
    std::optional<QPoint> toModel(QPointF widgetPos) const;
    // The same, held to the picture's edge on the bars.
    QPoint toModelClamped(QPointF widgetPos) const;

private:
    QSize model_{1, 1};
    QSize deviceSize_{1, 1};
    qreal dpr_ = 1;
    qreal scale_ = 1;
    bool crisp_ = true;
    QRect device_{0, 0, 1, 1};
};

// Where the window goes on a first start: a client rectangle within `available` (a screen's
// available area, logical pixels) that leaves room for a frame of `frame`. The largest whole
// factor in device pixels that is at least the game's own size; the game's own size if there is
// none; on a screen too small for the game, maximised and scaled down.
struct Placement {
    QRect client;
    bool maximised = false;
};
Placement firstPlacement(QSize model, const QRect& available, const QMargins& frame, qreal dpr);

// True when a window with this client rectangle and frame lies inside one of the areas.
bool fitsAScreen(const QRect& client, const QMargins& frame, const QList<QRect>& availableAreas);
