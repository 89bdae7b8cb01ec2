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

    // Brings the kept picture up to date with the model where `model` (game pixels) says.
    void repaint(WindowModel& ui, const QRegion& model);
    // Draws what `widgetArea` (logical pixels) shows: the kept picture as `fit` places it, and bars.
    void draw(QPainter& p, const PictureFit& fit, const QRegion& widgetArea) const;
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// One whole frame as a window of `widget` logical pixels on a screen of ratio `dpr` shows it, in
// device pixels.
QImage renderScaled(WindowModel& ui, QSize widget, qreal dpr, ScaleMode mode);
