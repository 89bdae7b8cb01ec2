/*
 * Draws an at-a-glance layer over the game window: a pause marker, recoloured trust digits, a
 * timed warning, badges on idle room tiles, counts of idle and broken rooms, and the running
 * research. observe is called with the current time. It compares the game with the shown* fields
 * and returns the region that needs repainting. It is also where warnings from watch_ are taken
 * in, so paint shows a warning only after observe has seen it. swallowedClick starts the marker's
 * flash, which animating keeps repainting.
 */
#include "platform/overlay_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "record/room_catalogue.h"

namespace {
// How long the marker flashes after a swallowed click.
constexpr long long kFlashMs = 900;
// How long a warning stays up after watch_ last reported one.
constexpr long long kWarningMs = 12000;
// The trust digits inside the DayNight panel (its window position is 1047, 632).
constexpr int kPanelLeft = 1047, kPanelTop = 632;

// Starts from the game's mapped Arial face; pixel size and weight then override its point size.
QFont overlayFont(int px, bool bold) {
    QFont f = mapFont(FontSpec{"Arial", 9});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

bool flashOn(long long since, long long now) {
    const long long t = now - since;
    // The marker alternates 150 ms lit and 150 ms dark. It is lit during 0–149, 300–449 and
    // 600–749 ms, giving three blinks within 900 ms. A start time in the future gives off.
    return t >= 0 && t < kFlashMs && (t / 150) % 2 == 0;
}
}  // namespace

QRect GlanceOverlay::markerRect() { return {897, 611, 253, 20}; }
QRect GlanceOverlay::trustRect() { return {kPanelLeft + 8, kPanelTop + 48, 42, 20}; }
QRect GlanceOverlay::warningRect() { return {590, 8, 640, 42}; }
// In the free strip above the first level, below the facility's heading.
QRect GlanceOverlay::idleCountRect() { return {310, 33, 170, 18}; }
QRect GlanceOverlay::brokenCountRect() { return {484, 33, 150, 18}; }
// Left of the laboratory's list entry (and the research button in its place), over the tiles' edge.
QRect GlanceOverlay::researchRect() { return {1265 - 124, roomListTop(kLabor), 122, 15}; }

namespace {
constexpr int kResearchPixels = 10;
// Insets 3 px at the sides and 3 px at the bottom, where the progress bar runs.
QRect researchTextRect() { return GlanceOverlay::researchRect().adjusted(3, 0, -3, -3); }
}  // namespace

QString GlanceOverlay::researchDays(const ResearchShown& r) { return QStringLiteral("%1 T").arg(r.daysLeft); }

QString GlanceOverlay::researchName(const ResearchShown& r) {
    const QFontMetrics fm(overlayFont(kResearchPixels, false));
    // Leaves room for the day text plus a 6 px gap, and cuts the name with an ellipsis to what
    // remains of the 116 px text area.
    return fm.elidedText(QString::fromUtf8(r.name.data(), static_cast<qsizetype>(r.name.size())), Qt::ElideRight,
                         researchTextRect().width() - fm.horizontalAdvance(researchDays(r)) - 6);
}

// Sits in the tile's top-right corner, 3 px in from its right and top edges. A slot without a tile
// gives an empty rect, which adds nothing to a region.
QRect GlanceOverlay::badgeRect(const Game& g, int slot) {
    const Control* tile = g.ui.kavrek[static_cast<std::size_t>(slot)];
    if (!tile) return {};
    return {tile->left + tile->width - 19, tile->top + 3, 16, 15};
}

namespace {
// Order counts: the same rooms in a different order register as a change.
bool sameIdle(const std::vector<IdleRoom>& a, const std::vector<IdleRoom>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].slot != b[k].slot || a[k].lack != b[k].lack) return false;
    return true;
}

std::vector<int> brokenKey(const std::vector<BrokenRoom>& rooms) {
    std::vector<int> key;
    // Burned slots map to -1 - slot (slot 0 to -1, slot 4 to -5), so they never equal an unburned
    // slot. A room catching fire therefore changes the key.
    for (const BrokenRoom& r : rooms) key.push_back(r.burned ? -1 - r.slot : r.slot);
    return key;
}

// One of the header's counts: amber words in a dark box.
void paintCount(QPainter& p, const QRect& r, const std::string& text) {
    p.fillRect(r, QColor(0, 0, 0, 190));
    p.setPen(QColor(255, 176, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setFont(overlayFont(12, true));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text));
}

std::array<int, 3> researchKey(const ResearchShown& r) {
    if (!r.running) return {};
    // Research that is not running gives all zeros. Progress is truncated to whole percent, so the
    // bar repaints once per percent step.
    return {r.type, r.daysLeft, static_cast<int>(r.done * 100)};
}

// A worker for the lack of crew: the people panel has no gauge of its own.
void paintWorker(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 220, 200));
    p.drawEllipse(QPointF(r.center().x(), r.top() + 3), 2.2, 2.2);
    p.drawRoundedRect(QRectF(r.center().x() - 3, r.top() + 6, 6, r.height() - 6), 2, 2);
}

void paintBadge(QPainter& p, const Game& g, const QRect& r, Lack lack) {
    p.save();
    p.setPen(QColor(40, 20, 0));
    p.setBrush(QColor(255, 176, 0));
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset keeps the antialiased outline inside r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    p.fillRect(inner.adjusted(1, 1, -1, -1), QColor(40, 36, 30));
    // The gauge's own symbol, cut from its face where the gauge shows it.
    const int gauge = gaugeOfLack(lack);
    const Image* face = gauge >= 0 && g.ui.pictures()
                            ? g.ui.pictures()->picture("Display(" + std::to_string(gauge) + ")", PicKind::Normal)
                            : nullptr;
    // The source cut is 12x11 at 83,58, so the face must be at least 95x69 to hold it.
    if (face && face->width >= 95 && face->height >= 69) {
        const QImage img(reinterpret_cast<const uchar*>(face->pixels.data()), face->width, face->height,
                         face->width * 4, QImage::Format_ARGB32);
        p.drawImage(QPoint(r.left() + 2, r.top() + 2), img, QRect(83, 58, 12, 11));
    } else if (lack == Lack::Workers) {
        paintWorker(p, QRectF(inner.adjusted(2, 1, -2, -1)));
    } else {
        p.setPen(QColor(255, 176, 0));
        p.setFont(overlayFont(10, true));
        p.drawText(inner, Qt::AlignCenter, QStringLiteral("!"));
    }
    p.restore();
}

// The panels that open over the tiles; a badge stays beneath them.
QRegion tilesCovered(const Game& g) {
    QRegion covered;
    auto& ui = const_cast<WindowModel&>(g.ui);
    // Only controls that windowRect reports as shown add to the covered region.
    for (const char* name : {"Screen", "CPU_Core", "KavrekInfo", "LastQuestion", "DesasterArea", "Schleier"}) {
        const Control* c = ui.find(name);
        bool shown = false;
        if (c) {
            const QRect r = windowRect(ui, *c, &shown);
            if (shown) covered += r;
        }
    }
    return covered;
}
}  // namespace

QRegion GlanceOverlay::observe(const Game& g, long long nowMs) {
    QRegion dirty;
    const PauseReason reason = pauseReason(g);
    // Each change records the new value and dirties only the part of the window that shows it.
    if (reason != shownReason_) {
        shownReason_ = reason;
        dirty += markerRect();
    }
    const TrustLevel level = trustLevel(g.s.trust);
    if (level != shownLevel_) {
        shownLevel_ = level;
        dirty += trustRect();
    }
    const std::string w = watch_.observe(g);
    // A fresh warning from watch_ replaces the shown one and restarts its 12 s. Without a fresh
    // one, the old warning is dropped once its time is up.
    if (!w.empty()) {
        warning_ = w;
        warningSince_ = nowMs;
        dirty += warningRect();
    } else if (!warning_.empty() && nowMs - warningSince_ >= kWarningMs) {
        warning_.clear();
        dirty += warningRect();
    }
    const std::vector<IdleRoom> idle = idleRooms(g);
    if (!sameIdle(idle, shownIdle_)) {
        // Both the old and the new badges are dirtied, so badges of rooms that are no longer idle
        // get erased.
        for (const IdleRoom& r : shownIdle_) dirty += badgeRect(g, r.slot);
        for (const IdleRoom& r : idle) dirty += badgeRect(g, r.slot);
        dirty += idleCountRect();
        shownIdle_ = idle;
    }
    if (std::vector<int> broken = brokenKey(brokenRooms(g)); broken != shownBroken_) {
        shownBroken_ = std::move(broken);
        dirty += brokenCountRect();
    }
    const std::array<int, 3> research = researchKey(researchShown(g));
    if (research != shownResearch_) {
        shownResearch_ = research;
        dirty += researchRect();
    }
    // While a flash or warning is timed, the marker is dirtied on every call so the blink
    // advances.
    if (animating(nowMs)) dirty += markerRect();
    return dirty;
}

bool GlanceOverlay::swallows(const Game& g, const Control* hit) {
    if (pauseReason(g) == PauseReason::Running) return false;
    // While paused, a click on empty space or on that one named control is swallowed; every other
    // hit still goes through.
    return hit == nullptr || hit->name == "Kavrek";
}

QRegion GlanceOverlay::swallowedClick(long long nowMs) {
    flashSince_ = nowMs;
    return markerRect();
}

bool GlanceOverlay::animating(long long nowMs) const {
    // Both limits get 50 ms extra, so one repaint follows the end of a flash or warning and clears
    // it.
    return nowMs - flashSince_ < kFlashMs + 50 || (!warning_.empty() && nowMs - warningSince_ < kWarningMs + 50);
}

bool GlanceOverlay::shows(const Game& g, long long nowMs) const {
    // Covers each thing paint can draw, so false means the whole overlay would be empty.
    return pauseReason(g) != PauseReason::Running || trustLevel(g.s.trust) != TrustLevel::Normal ||
           (!warning_.empty() && nowMs - warningSince_ < kWarningMs) || !idleRooms(g).empty() ||
           !brokenRooms(g).empty() || researchShown(g).running;
}

void GlanceOverlay::paint(QPainter& p, const Game& g, long long nowMs) const {
    p.save();
    const PauseReason reason = pauseReason(g);
    if (reason != PauseReason::Running) {
        const QRect r = markerRect();
        const bool flash = flashOn(flashSince_, nowMs);
        p.fillRect(r, flash ? QColor(255, 190, 40) : QColor(0, 0, 0, 190));
        p.setPen(flash ? QColor(0, 0, 0) : QColor(255, 190, 40));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setFont(overlayFont(13, true));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(pauseText(reason)));
    }

    // Trust digits in amber or red: the panel's own drawing, recoloured where it is bright.
    const TrustLevel level = trustLevel(g.s.trust);
    const Control* panel = const_cast<WindowModel&>(g.ui).find("DayNight");
    // Recolouring needs the panel visible and drawn on a canvas. At normal trust, the panel's own
    // digits show unchanged.
    if (level != TrustLevel::Normal && panel && panel->visible && panel->canvas) {
        const Image& layer = panel->canvas->overlay();
        // Converts trustRect into the panel layer's coordinates, which is offset 8, 48 inside the
        // panel.
        const QRect tr = trustRect().translated(-kPanelLeft, -kPanelTop);
        const QColor tint = level == TrustLevel::Critical ? QColor(255, 40, 30) : QColor(255, 176, 0);
        QImage digits(tr.size(), QImage::Format_ARGB32_Premultiplied);
        digits.fill(Qt::transparent);
        for (int y = 0; y < tr.height(); ++y)
            for (int x = 0; x < tr.width(); ++x) {
                const int px = tr.x() + x, py = tr.y() + y;
                // Pixels that fall outside the layer stay transparent.
                if (px >= layer.width || py >= layer.height) continue;
                const std::uint32_t v = layer.pixels[static_cast<std::size_t>(py * layer.width + px)];
                if ((v >> 24) == 0) continue;
                const int lum = (((v >> 16) & 255) + ((v >> 8) & 255) + (v & 255)) / 3;
                if (lum < 100) continue;  // the flip-card stripes stay as they are
                // Brightness scales the tint and reaches full strength at 192. A grey of 144 gives
                // k = 0.75, so the critical red becomes (191, 30, 22).
                const double k = std::min(1.0, lum / 192.0);
                digits.setPixelColor(x, y,
                                     QColor(static_cast<int>(tint.red() * k), static_cast<int>(tint.green() * k),
                                            static_cast<int>(tint.blue() * k)));
            }
        p.drawImage(trustRect().topLeft(), digits);
    }

    const std::vector<IdleRoom> idle = idleRooms(g);
    if (!idle.empty()) {
        p.save();
        // Badges are clipped out of any panel open over the tiles; the counts drawn below are not
        // clipped.
        p.setClipRegion(QRegion(0, 0, g.ui.windowWidth, g.ui.windowHeight) - tilesCovered(g), Qt::IntersectClip);
        for (const IdleRoom& room : idle) paintBadge(p, g, badgeRect(g, room.slot), room.lack);
        p.restore();
    }
    if (!idle.empty()) paintCount(p, idleCountRect(), idleCountText(idle));
    if (const std::vector<BrokenRoom> broken = brokenRooms(g); !broken.empty())
        paintCount(p, brokenCountRect(), brokenCountText(broken));

    const ResearchShown research = researchShown(g);
    if (research.running) {
        const QRect r = researchRect();
        p.fillRect(r, QColor(0, 0, 0, 200));
        p.setPen(QColor(120, 200, 255));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect bar = QRect(r.left() + 2, r.bottom() - 3, r.width() - 4, 2);
        p.fillRect(bar, QColor(40, 60, 80));
        // The bar is r.width() - 4 = 118 px wide, so done at 0.5 fills 59 px.
        p.fillRect(QRect(bar.left(), bar.top(), static_cast<int>(bar.width() * research.done), 2),
                   QColor(120, 200, 255));
        p.setFont(overlayFont(kResearchPixels, false));
        p.setPen(QColor(220, 235, 255));
        const QRect text = researchTextRect();
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, researchName(research));
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, researchDays(research));
    }

    // Uses the same 12 s as observe but without the extra 50 ms, so the repaint after expiry draws
    // nothing here.
    if (!warning_.empty() && nowMs - warningSince_ < kWarningMs) {
        const QRect r = warningRect();
        p.fillRect(r, QColor(60, 0, 0, 220));
        p.setPen(QColor(255, 90, 60));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setFont(overlayFont(14, true));
        p.setPen(QColor(255, 230, 200));
        p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(warning_));
    }
    p.restore();
}

QString GlanceOverlay::tooltipAt(const Game& g, QPoint pos) const {
    if (idleCountRect().contains(pos)) {
        const std::vector<IdleRoom> idle = idleRooms(g);
        if (!idle.empty()) return QString::fromStdString(idleTooltip(g, idle));
    }
    if (brokenCountRect().contains(pos)) {
        const std::vector<BrokenRoom> broken = brokenRooms(g);
        if (!broken.empty()) return QString::fromStdString(brokenTooltip(g, broken));
    }
    // A gauge's own tooltip, with what was wanted of it today below.
    for (int k = 0; k < static_cast<int>(g.ui.display.size()); ++k) {
        const Control* gauge = g.ui.display[static_cast<std::size_t>(k)];
        bool shown = false;
        if (!gauge || gauge->tooltip.empty() || !windowRect(g.ui, *gauge, &shown).contains(pos) || !shown) continue;
        const std::string demand = supplyDemandText(supplyDemand(g, k));
        // The first shown gauge under the cursor that has a tooltip decides the outcome. If it has
        // no demand text, the gauge search stops and the research and trust checks follow.
        if (demand.empty()) break;
        return QString::fromStdString(gauge->tooltip + "\n" + demand);
    }
    if (researchRect().contains(pos)) {
        const ResearchShown r = researchShown(g);
        if (r.running)
            return QString::fromStdString("Forschung: " + std::string(r.title) + "\nNoch " +
                                          std::to_string(r.daysLeft) + " Tage");
    }
    const Control* panel = const_cast<WindowModel&>(g.ui).find("DayNight");
    // The trust area reaches 12 px above the digits and answers only while the panel is visible.
    if (!panel || !panel->visible || !trustRect().adjusted(0, -12, 0, 0).contains(pos)) return {};
    return QString::fromStdString(watch_.tooltip(g));
}

QRegion GlanceOverlay::area(const Game& g) {
    // A pixel of rim: the badges' rounded, smoothed edges.
    QRegion out;
    for (const QRect& r :
         {markerRect(), trustRect(), warningRect(), idleCountRect(), brokenCountRect(), researchRect()})
        out += r.adjusted(-1, -1, 1, 1);
    // Every slot's badge area is included, whether or not that room is idle now.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (const QRect b = badgeRect(g, slot); !b.isEmpty()) out += b.adjusted(-1, -1, 1, 1);
    return out;
}
