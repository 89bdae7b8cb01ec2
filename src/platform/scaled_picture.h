#pragma once
#include <QImage>
#include <QPainter>
#include <QRegion>

#include "platform/scaling.h"
#include "window/window_model.h"

// The game's picture kept at the game's own size and drawn scaled into the window: whole factors
// pixel for pixel, other sizes filtered, dark bars where the window's shape differs.
class ScaledPicture {
public:
    explicit ScaledPicture(QSize model);

    // What `widgetArea` (logical pixels) shows, painted from the model as it is now. Where the
    // picture is shown pixel for pixel on a plain surface (the game's own size, a screen of ratio
    // one) the model is painted straight into it and no copy is kept; else through the kept picture.
    void show(QPainter& p, WindowModel& ui, const PictureFit& fit, const QRegion& widgetArea);

    // Brings the kept picture up to date with the model where `model` (game pixels) says.
    void repaint(WindowModel& ui, const QRegion& model);
    // Draws what `widgetArea` (logical pixels) shows: the kept picture as `fit` places it, and bars.
    void draw(QPainter& p, const PictureFit& fit, const QRegion& widgetArea) const;
    // The kept picture; null until something is painted through it.
    const QImage& image() const { return image_; }

private:
    QSize model_;
    QImage image_;
};

// One whole frame as a window of `widget` logical pixels on a screen of ratio `dpr` shows it, in
// device pixels.
QImage renderScaled(WindowModel& ui, QSize widget, qreal dpr, ScaleMode mode);
