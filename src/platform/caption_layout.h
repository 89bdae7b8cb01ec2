#pragma once
// How the window lays out the captions of labels: which font, where each line stands and how long
// it may be. Most labels simply wrap inside their rectangle; the message screen keeps its lines
// clear of the portrait and the bezel, and the start screen's check box label puts each of its
// two texts beside its own box. Only how the text is drawn is decided here, never what it says.
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

#include "window/window_model.h"

struct CaptionLine {
    QString text;
    QRect box;  // window pixels: where the line's advance lies, one line high
};

struct CaptionLayout {
    QFont font;
    int ascent = 0;
    std::vector<CaptionLine> lines;
    QRect textArea;   // window pixels the text must stay inside
    QRect keepClear;  // window pixels no glyph may touch (the portrait), empty when none
};

// Lays out a label's caption; r is the label's rectangle in the window. Labels the window lays out
// itself (see usesOwnLayout) get their lines; any other label gets its font only.
CaptionLayout layoutCaption(const WindowModel& ui, const Control& c, const QRect& r);
bool usesOwnLayout(const Control& c);
// Draws a label's caption. The caller sets the pen, and the font the label names (kept for the
// labels that simply wrap).
void drawCaption(QPainter& p, const WindowModel& ui, const Control& c, const QRect& r);
