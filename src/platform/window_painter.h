#pragma once
#include <QImage>
#include <QPainter>

#include "window/window_model.h"

// Where the start screen writes its notes (missing pictures, unread files, broken data).
inline const QRect kStartNotesArea(370, 490, 593, 160);

// Paints the window model: controls in the order they were added, each inside its parent.
// Canvases are shown as they are; other controls get their picture, background and caption.
void paintWindow(QPainter& p, WindowModel& ui, const QRect& clip);
// The same for each rectangle of `area` in turn, each clipped to itself.
void paintWindow(QPainter& p, WindowModel& ui, const QRegion& area);
QImage renderWindow(WindowModel& ui);
// Window rectangle of a control, following its parents; empty when it or a parent is hidden.
QRect windowRect(const WindowModel& ui, const Control& c, bool* shown = nullptr);
