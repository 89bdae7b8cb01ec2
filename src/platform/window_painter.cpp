#include "platform/window_painter.h"

#include <span>
#include <utility>
#include <vector>

#include "platform/caption_layout.h"
#include "platform/qt_text.h"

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

const QFont& captionFont(const FontSpec& f) { return sharedFont(f); }

// The captions as last drawn, for every window of the program: the news line moves a pixel each
// step and labels are painted again whenever something under them changes.
TextStamps& captionStamps() {
    static TextStamps stamps;
    return stamps;
}

void paintCaption(QPainter& p, const WindowModel& ui, const QRect& r, const Control& c) {
    // A stamp is the drawing at the game's own pixels; under any other scale, and for labels with
    // a layout of their own, the text is drawn.
    if (!usesOwnLayout(c) && p.deviceTransform().type() <= QTransform::TxTranslate) {
        int flags = Qt::TextWordWrap | Qt::AlignTop;
        flags |= c.alignment == Align::Center  ? Qt::AlignHCenter
                 : c.alignment == Align::Right ? Qt::AlignRight
                                               : Qt::AlignLeft;
        const TextStamps::Stamp& s = captionStamps().caption(c.caption, c.font, c.foreColor, r.size(), flags);
        if (s.exact) {
            if (!s.image.isNull()) p.drawImage(r.topLeft() + s.origin, s.image);
            return;
        }
    }
    p.setFont(captionFont(c.font));
    p.setPen(qc(c.foreColor));
    p.save();
    // Within the area being painted: a caption painted twice over itself turns bold.
    p.setClipRect(r, Qt::IntersectClip);
    drawCaption(p, ui, c, r);
    p.restore();
}

// The buttons whose caption is part of their picture, with the word the picture shows.
const char* pictureCaption(const std::string& name) {
    static const std::pair<const char*, const char*> captions[] = {
        {"Weiterspielen", "Neues Spiel"}, {"StartTheGame", "Fortsetzen"},    {"EndeUndAus", "Beenden"},
        {"BrainSleep", "Winterschlaf"},   {"BrainDead", "Existenz beenden"},
    };
    for (const auto& [button, caption] : captions)
        if (name == button) return caption;
    return nullptr;
}

bool picturesMissing(const WindowModel& ui) { return ui.pictures() && ui.pictures()->foundNone(); }

// Without the pictures a picture button would be invisible: a plain raised face with its word
// keeps it usable.
void paintPlainFace(QPainter& p, const QRect& r, const Control& c) {
    p.fillRect(r, QColor(200, 200, 200));
    p.setPen(QColor(250, 250, 250));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(90, 90, 90));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const char* word = c.caption.empty() ? pictureCaption(c.name) : nullptr;
    if (!word) return;
    p.setFont(captionFont(FontSpec{}));
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromUtf8(word));
}

// Below the start panel: files that were there but not read, and missing pictures.
void paintStartNotes(QPainter& p, const WindowModel& ui, const Control& veil) {
    QStringList lines;
    for (const std::string& n : ui.startNotes) lines << QString::fromStdString(n);
    if (picturesMissing(ui))
        lines << QStringLiteral(
            "Die Bilder des Spiels fehlen (Ordner „Pictures“). Sie entstehen beim Bauen: "
            "scripts/play.sh im Quellordner baut das Spiel mit allen Bildern.");
    if (lines.isEmpty()) return;
    const QRect r = windowRect(ui, veil).intersected(kStartNotesArea);
    p.setFont(captionFont(FontSpec{"Arial", 9.75}));
    p.setPen(QColor(230, 200, 40));
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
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

namespace {

struct Placed {
    const Control* c;
    QRect r;
};

// The shown controls that reach into `within`, in the order they are painted (those raised on
// top last), each with its window rectangle: worked out once for every strip of a repaint.
std::vector<Placed> placedControls(const WindowModel& ui, const QRect& within) {
    std::vector<Placed> out;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& cp : ui.controls()) {
            const Control& c = *cp;
            if (c.onTop != (pass == 1)) continue;
            bool shown = false;
            const QRect r = windowRect(ui, c, &shown);
            // A frame's two-pixel pen reaches a pixel past its edge.
            if (shown && r.adjusted(-1, -1, 1, 1).intersects(within)) out.push_back({&c, r});
        }
    return out;
}

void paintControl(QPainter& p, WindowModel& ui, const Control& c, const QRect& r, const QRect& clip) {
    bool captionShows = false;  // a canvas prints its own texts
    if (c.canvas) {
        const Canvas& cv = *c.canvas;
        QRect part = r.intersected(clip);
        const Image* pic = cv.picture();
        const QRect picPart = pic ? part.intersected(QRect(r.topLeft(), QSize(pic->width, pic->height))) : QRect();
        // The picture is opaque: the back colour shows only where it does not reach.
        if (picPart != part) p.fillRect(part, qc(cv.backColour()));
        if (!picPart.isEmpty()) p.drawImage(picPart.topLeft(), wrap(*pic), picPart.translated(-r.topLeft()));
        if (cv.hasLayer()) p.drawImage(part.topLeft(), wrapLayer(cv.overlay()), part.translated(-r.topLeft()));
    } else {
        const Image* pic = ui.pictures() ? ui.pictures()->picture(c.pictureHolder, c.pictureKind) : nullptr;
        // A caption in the colour of its own plain ground leaves no trace (the start screen's veil
        // carries the news in black on black): it need not be laid out at all.
        captionShows = pic || c.transparent || c.kind == ControlKind::CheckBox ||
                       c.kind == ControlKind::PictureButton || !(c.foreColor == c.backColor);
        if (pic)
            p.drawImage(r.topLeft(), wrap(*pic));
        else if (c.kind == ControlKind::PictureButton && !c.pictureHolder.empty() && picturesMissing(ui))
            paintPlainFace(p, r, c);
        else if (!c.transparent && c.kind != ControlKind::CheckBox)
            p.fillRect(r, qc(c.backColor));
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
    if (captionShows && !c.caption.empty()) paintCaption(p, ui, r, c);
}

// True when the control, painted as paintControl paints it, leaves no pixel of `clip` showing
// what lies beneath it.
bool hidesBeneath(WindowModel& ui, const Control& c, const QRect& r, const QRect& clip) {
    if (c.kind == ControlKind::Shape || !r.contains(clip)) return false;
    // A canvas: its opaque picture, and its back colour where the picture does not reach.
    if (c.canvas || c.kind == ControlKind::CheckBox) return true;
    if (const Image* pic = ui.pictures() ? ui.pictures()->picture(c.pictureHolder, c.pictureKind) : nullptr)
        return QRect(r.topLeft(), QSize(pic->width, pic->height)).contains(clip);
    if (c.kind == ControlKind::PictureButton && !c.pictureHolder.empty() && picturesMissing(ui)) return true;
    return !c.transparent;
}

void paintPiece(QPainter& p, WindowModel& ui, const std::vector<Placed>& placed, const QRect& clip) {
    // Painting starts at the topmost control that hides the whole piece: what lies under the
    // start screen's veil, under a message or under a tile is never seen.
    std::size_t from = placed.size();
    while (from > 0 && !hidesBeneath(ui, *placed[from - 1].c, placed[from - 1].r, clip)) --from;
    if (from == 0)
        p.fillRect(clip, QColor(16, 18, 20));
    else
        --from;
    for (const auto& [c, r] : std::span(placed).subspan(from)) {
        if (c->kind == ControlKind::Shape) {
            if (!r.adjusted(-1, -1, 1, 1).intersects(clip)) continue;
            p.setPen(QPen(QColor(230, 200, 40), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(1, 1, -1, -1));
        } else if (r.intersects(clip)) {
            paintControl(p, ui, *c, r, clip);
        }
    }
    const Control* veil = ui.find("Schleier");
    if (veil && veil->visible) paintStartNotes(p, ui, *veil);
}

// Pixel art: any scaling (a high-dpi screen) keeps hard pixel edges.
void pixelArtHints(QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void paintWindow(QPainter& p, WindowModel& ui, const QRect& clip) {
    pixelArtHints(p);
    paintPiece(p, ui, placedControls(ui, clip), clip);
}

namespace {
// The area cut along the edges of the large opaque controls lying partly in it, topmost first, so
// that most pieces lie wholly under one of them and skip what it hides (the start screen's veil
// is a pixel narrower than the window; a message covers part of the facility).
std::vector<QRect> piecesOf(WindowModel& ui, const std::vector<Placed>& placed, const QRegion& area) {
    constexpr int kLargeArea = 64 * 64;
    constexpr int kMostCuts = 4;
    std::vector<QRect> pieces;
    QRegion left = area;
    int cuts = 0;
    for (std::size_t k = placed.size(); k-- > 0 && cuts < kMostCuts && !left.isEmpty();) {
        const QRect& r = placed[k].r;
        const QRect inside = r & left.boundingRect();
        if (inside.width() * inside.height() < kLargeArea || r.contains(left.boundingRect()) ||
            !hidesBeneath(ui, *placed[k].c, r, r))
            continue;
        for (const QRect& piece : left.intersected(r)) pieces.push_back(piece);
        left -= r;
        ++cuts;
    }
    for (const QRect& piece : left) pieces.push_back(piece);
    return pieces;
}
}  // namespace

void paintWindow(QPainter& p, WindowModel& ui, const QRegion& area) {
    if (area.isEmpty()) return;
    pixelArtHints(p);
    const std::vector<Placed> placed = placedControls(ui, area.boundingRect());
    for (const QRect& r : piecesOf(ui, placed, area)) {
        p.setClipRect(r);
        paintPiece(p, ui, placed, r);
    }
}

QImage renderWindow(WindowModel& ui) {
    QImage img(ui.windowWidth, ui.windowHeight, QImage::Format_RGB32);
    QPainter p(&img);
    paintWindow(p, ui, img.rect());
    p.end();
    return img;
}
