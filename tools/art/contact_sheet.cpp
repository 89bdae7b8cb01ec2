// One sheet with every picture and its file name, grouped, for reviewing the whole look at once.
#include <QPainter>
#include <algorithm>

#include "art.h"
#include "draw.h"

namespace art {

// Lays the sheet out in two passes: the first places every picture and heading and finds the
// sheet's height, the second paints them.
QImage contactSheet(const Album& album) {
    constexpr int kSheetW = 1500, kPad = 8, kLabelH = 22, kHeadH = 26;
    const QFont label = pixelFont(10);
    const QFont note = pixelFont(9);
    const QFont head = pixelFont(16, true);

    struct Placed {
        const Picture* pic;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<QString, int>> heads;
    int x = kPad, y = kPad, rowH = 0;
    QString group;
    for (const Picture& pic : album.pictures()) {
        // Cells are at least 124 pixels wide so labels have room: a 47-pixel icon takes 124 + 8 =
        // 132.
        const int cellW = std::max(pic.image.width(), 124) + kPad;
        const int cellH = pic.image.height() + kLabelH + kPad;
        // A change of group starts a new row below the tallest cell so far and adds a heading; a
        // group that comes back later gets a second heading.
        if (pic.group != group) {
            if (rowH > 0) y += rowH;
            x = kPad;
            rowH = 0;
            group = pic.group;
            heads.emplace_back(group, y);
            y += kHeadH;
        }
        // Wraps to a new row when the cell would pass the sheet's right edge.
        if (x + cellW > kSheetW) {
            x = kPad;
            y += rowH;
            rowH = 0;
        }
        placed.push_back({&pic, x, y});
        x += cellW;
        rowH = std::max(rowH, cellH);
    }
    const int height = y + rowH + kPad;

    QImage sheet(kSheetW, height, QImage::Format_ARGB32);
    sheet.fill(QColor(36, 36, 40));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& [name, top] : heads) {
        p.setFont(head);
        p.setPen(QColor(230, 200, 120));
        p.drawText(QRect(kPad, top, kSheetW, kHeadH), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    for (const Placed& pl : placed) {
        p.drawImage(pl.x, pl.y, pl.pic->image);
        // Same width as the cell without its padding, so both labels stay inside it.
        const int w = std::max(pl.pic->image.width(), 124);
        const int ty = pl.y + pl.pic->image.height();
        p.setFont(label);
        p.setPen(QColor(220, 220, 220));
        // Middle elision keeps the end of the name, so the kind stays readable.
        p.drawText(QRect(pl.x, ty, w, 11), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetrics(label).elidedText(pl.pic->name + "_" + pl.pic->kind, Qt::ElideMiddle, w));
        p.setFont(note);
        p.setPen(QColor(150, 170, 150));
        p.drawText(QRect(pl.x, ty + 11, w, 11), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetrics(note).elidedText(pl.pic->note, Qt::ElideRight, w));
    }
    return sheet;
}

}  // namespace art
