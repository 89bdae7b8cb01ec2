#include "platform/game_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "game/save_keeping.h"
#include "platform/accessibility.h"
#include "platform/background_saver.h"
#include "platform/menu_bar.h"
#include "platform/message_log_window.h"
#include "platform/modules.h"
#include "platform/player_sound.h"
#include "platform/qt_text.h"
#include "platform/save_folder.h"
#include "platform/startup_trace.h"
#include "platform/ui_text.h"
#include "platform/window_painter.h"
#include "record/catalogue_language.h"

namespace {

// The start screen's new game replaces the saved one; the player says so once.
bool askBeforeReplacing(QWidget* parent) {
    // Nobody could answer on the offscreen platform: the key does what it always did there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kavrek 31"), uiText("platform.window.replace_save.question"),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(uiText("platform.window.replace_save.detail"));
    QPushButton* start = box.addButton(uiText("platform.window.replace_save.start"), QMessageBox::AcceptRole);
    QPushButton* back = box.addButton(uiText("platform.window.replace_save.back"), QMessageBox::RejectRole);
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() == start;
}

bool askAfterFailedSave(QWidget* parent, const QString& why) {
    std::cerr << why.toStdString() << "\n";
    // Nobody could answer on the offscreen platform: keep the game; a second signal ends it.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kavrek 31"), uiText("platform.window.save_failed.question"),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(why);
    QPushButton* back = box.addButton(uiText("platform.window.save_failed.back"), QMessageBox::RejectRole);
    QPushButton* quit = box.addButton(uiText("platform.window.save_failed.quit"), QMessageBox::DestructiveRole);
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() == quit;
}

}  // namespace

GamePictureButton::GamePictureButton(WindowModel& ui, std::string picture, const QString& word, QWidget* parent)
    : QPushButton(word, parent), ui_(ui), picture_(std::move(picture)) {}

void GamePictureButton::paintEvent(QPaintEvent*) {
    // The start screen's own picture of the button, its word drawn in; pressed while held down.
    const Image* img =
        ui_.pictures() ? ui_.pictures()->picture(picture_, isDown() ? PicKind::Pressed : PicKind::Normal) : nullptr;
    QPainter p(this);
    if (!img || img->empty()) {  // no pictures installed: a plain face with the word, as the game's buttons
        p.fillRect(rect(), QColor(200, 200, 200));
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        return;
    }
    const QImage face(reinterpret_cast<const uchar*>(img->pixels.data()), img->width, img->height,
                      QImage::Format_ARGB32);
    p.setRenderHint(QPainter::SmoothPixmapTransform, !crisp_);
    p.drawImage(QRectF(rect()), face);
}

namespace {
// Where the game speed shows: beside the day panel, in the game's pixels.
const QRect kSpeedRect(1152, 611, 40, 20);

// Until a window has been seen with its frame, a title bar and thin borders are assumed.
const QMargins kFrameGuess(4, 32, 4, 4);

QString marginsText(const QMargins& m) {
    return QStringLiteral("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}
QMargins marginsFromText(const QString& text, const QMargins& otherwise) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return otherwise;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || v[i] < 0 || v[i] > 200) return otherwise;
    }
    return QMargins(v[0], v[1], v[2], v[3]);
}
}  // namespace

void showBrokenData(Game& game, const std::vector<std::string>& problems) {
    WindowModel& ui = game.ui;
    for (const char* name : {"Weiterspielen", "StartTheGame", "EndeUndAus", "Update_Infos", "KIBootSeq", "Label1"})
        ui.get(name).visible = false;
    // Written here, not taken from the text table: the table may be what is broken.
    const std::string heading =
        "Die Spieldaten sind fehlerhaft, deshalb kann kein Spiel beginnen. Diese Stellen in den Datendateien "
        "müssen berichtigt werden:";
    const std::string hint = "„kavrek31 --check-data“ listet alle Fehler auf.";
    // As many lines as the area below the start panel holds, in the font the notes are painted in.
    const QFontMetrics metrics(sharedFont(FontSpec{"Arial", 9.75}));
    auto notes = [&](std::size_t shown) {
        std::vector<std::string> lines{heading};
        lines.insert(lines.end(), problems.begin(), problems.begin() + static_cast<std::ptrdiff_t>(shown));
        if (shown < problems.size()) lines.push_back("… und " + std::to_string(problems.size() - shown) + " weitere");
        lines.push_back(hint);
        return lines;
    };
    auto fits = [&](const std::vector<std::string>& lines) {
        QStringList text;
        for (const std::string& l : lines) text << QString::fromStdString(l);
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, kStartNotesArea.width(), 1 << 20),
                                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text.join(QLatin1Char('\n')));
        return needed.height() <= kStartNotesArea.height();
    };
    std::size_t shown = problems.size();
    while (shown > 0 && !fits(notes(shown))) --shown;
    ui.startNotes = notes(shown);
}

GameWindow::GameWindow(Game& game) : game_(game), picture_(QSize(game.ui.windowWidth, game.ui.windowHeight)) {
    static const bool readable = (installGameAccessibility(), true);  // screen readers see the painted controls
    (void)readable;
    menu_ = new GameMenuBar(this, game_);
    placeMenu();
    resize(sizeHint());
    setMinimumSize(sizeHint() / 2);
    shownCaption_ = game.ui.caption;
    setWindowTitle(QString::fromStdString(shownCaption_));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One frame: the game's clock follows the wall clock, every timer that fell due meanwhile
    // fires in order, then the model is compared once and what changed repainted once.
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, [this] {
        catchUp();
        afterGameCode();
    });
    wall_.start();
    game_.scheduler.sync(game_.ui);
    scheduleFrame();
    closeQuestion_ = [this](const QString& why) { return askAfterFailedSave(this, why); };
    newGameQuestion_ = [this] { return askBeforeReplacing(this); };
    noticeTimer_.setSingleShot(true);
    connect(&noticeTimer_, &QTimer::timeout, this, [this] { showNotice({}, 0); });
    heard_.attach(game_);
    captionTimer_.setSingleShot(true);
    connect(&captionTimer_, &QTimer::timeout, this, [this] {
        update(captionRect());
        caption_.clear();
    });
}

GameWindow::~GameWindow() {
    game_.saving.writeInBackground = nullptr;
    heard_.detach();
}

void GameWindow::useBackgroundSaver(BackgroundSaver* saver) {
    if (!saver) {
        game_.saving.writeInBackground = nullptr;
        return;
    }
    game_.saving.writeInBackground = [this, saver](std::vector<std::string> lines, bool automatic,
                                                   std::function<std::string()> journal) {
        saver->writeLater(
            game_.s.saveFileName, std::move(lines), this,
            [this, automatic](bool ok, const std::string& error, const std::string& note) {
                SaveOutcome out{ok ? SaveResult::Saved : SaveResult::Failed, error, note};
                // A good autosave says nothing; a failed one, or one that kept less than it should,
                // must not go unnoticed.
                if (automatic && ok && note.empty()) return;
                showNotice(QString::fromStdString(out.message(automatic)), ok && note.empty() ? 2000 : 6000);
            },
            std::move(journal));
    };
}

void GameWindow::freezeTime() {
    frozen_ = true;
    frame_.stop();
}

void GameWindow::thawTime() {
    frozen_ = false;
    wallSeen_ = wall_.elapsed();
    scheduleFrame();
}

void GameWindow::catchUp() {
    const qint64 now = wall_.elapsed();
    // A longer stall (the machine asleep, a debugger) counts as a pause rather than a burst of
    // thousands of timer steps.
    constexpr qint64 kLongestStep = 1000;
    const qint64 step = std::min(now - wallSeen_, kLongestStep);
    wallSeen_ = now;
    game_.scheduler.advanceWall(game_.ui, static_cast<double>(step), [this](TimerId t) {
        if (!game_.quitRequested) game_.fireTimer(t);
    });
}

void GameWindow::scheduleFrame() {
    if (frozen_) return;
    const qint64 now = wall_.elapsed();
    Scheduler& sched = game_.scheduler;
    // Wall milliseconds from now until something needs a frame: the next timer, or the overlay
    // while it flashes or fades. Nothing due (a message open, the game over): no frame at all.
    std::optional<double> wait;
    if (const std::optional<long long> due = sched.nextDue(game_.ui))
        wait = static_cast<double>(*due - sched.now()) / sched.timeScale() - static_cast<double>(now - wallSeen_);
    if (glance_.animating(now)) wait = std::min(wait.value_or(kGlanceStepMs), kGlanceStepMs);
    if (!wait) {
        frame_.stop();
        return;
    }
    // Timers due sooner than a frame after the last one wait for that frame and fire together.
    const double frameAt = static_cast<double>(wallSeen_ + kFrameMs - now);
    // At least once a second: catchUp takes no longer step.
    frame_.start(static_cast<int>(std::clamp(std::ceil(std::max(*wait, frameAt)), 0.0, 1000.0)));
}

bool GameWindow::seen() const {
    const QWindow* w = windowHandle();
    return isVisible() && !isMinimized() && w && w->isExposed();
}

void GameWindow::afterGameCode() {
    if (!game_.saving.notice.empty()) {
        // "Spielende" saved but kept less than it should: told before the window goes.
        const QString notice = uiText("platform.window.saved_with_notice", {{"notice", game_.saving.notice}});
        game_.saving.notice.clear();
        if (game_.quitRequested)
            tellPlayer(notice);
        else
            showNotice(notice, 6000);
    }
    if (game_.quitRequested) {
        frame_.stop();
        close();  // "Spielende" or "EndeUndAus": the program ends with its window
        return;
    }
    tellWayAfterGameOver();
    placeAgainButton();
    followFocus();  // a message that opened or closed takes the focus with it
    if (heard_.count() != captionsSeen_) {
        captionsSeen_ = heard_.count();
        if (settings_.soundCaptions) {
            update(captionRect());
            caption_ = QString::fromStdString(heard_.latest());
            update(captionRect());
            captionTimer_.start(4000);
        }
    }
    if (speedMarkerShown() != speedMarked_) {
        speedMarked_ = !speedMarked_;
        update(fit().toWidget(kSpeedRect));
    }
    WindowModel& ui = game_.ui;
    if (shownCaption_ != ui.caption) {  // compared every frame: no conversion unless it changed
        shownCaption_ = ui.caption;
        setWindowTitle(QString::fromStdString(shownCaption_));
    }
    // Hidden or minimised: the game goes on, nothing is compared or painted. The first frame seen
    // again compares as usual and repaints everything.
    const QRegion glanceDirty = glance_.observe(game_, wall_.elapsed());
    overlayStale_ += glanceDirty;
    scheduleFrame();
    if (!seen()) {
        unseen_ = true;
        return;
    }
    const auto& controls = ui.controls();
    shots_.resize(controls.size());
    QRegion dirty, moved;  // moved: where a control appeared, went or moved
    // Runs after every timer step (the ticker's every 8 ms): compare in place and copy only what
    // changed; a hidden control changes nothing on screen.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        bool visible = false;
        const QRect r = windowRect(ui, c, &visible);
        Snapshot& old = shots_[i];
        const bool placed = visible != old.visible || r != old.rect;
        const bool changed = placed || c.caption != old.caption || c.pictureHolder != old.pictureHolder ||
                             c.pictureKind != old.pictureKind || !(c.foreColor == old.fore) ||
                             !(c.backColor == old.back) || c.checked != old.checked;
        const std::uint64_t version = c.canvas ? c.canvas->version() : 0;
        if (changed) {
            if (old.visible) dirty += old.rect;
            if (visible) dirty += r;
            if (placed && old.visible) moved += old.rect;
            if (placed && visible) moved += r;
            if (c.canvas) c.canvas->takeChanges();
            old.visible = visible;
            old.rect = r;
            if (c.caption != old.caption) old.caption = c.caption;
            if (c.pictureHolder != old.pictureHolder) old.pictureHolder = c.pictureHolder;
            old.pictureKind = c.pictureKind;
            old.fore = c.foreColor;
            old.back = c.backColor;
            old.checked = c.checked;
            old.canvasVersion = version;
        } else if (c.canvas && version != old.canvasVersion) {
            // Only the parts of a canvas that were drawn on.
            if (visible)
                for (const PixelRect& pr : c.canvas->takeChanges())
                    dirty += QRect(r.x() + pr.x, r.y() + pr.y, pr.w, pr.h);
            else
                c.canvas->takeChanges();
            old.canvasVersion = version;
        }
    }
    // The overlay keeps its layer: drawn again only where it changed, where a control appeared,
    // went or moved (panels over the tiles cover badges), and over the trust digits it recolours.
    followOverlayArea();
    overlayStale_ += moved & overlayArea_;
    overlayStale_ += dirty & GlanceOverlay::trustRect();
    dirty += glanceDirty;
    if (unseen_) {
        unseen_ = false;
        update();
        return;
    }
    if (dirty.isEmpty()) return;
    const PictureFit& f = fit();
    QRegion shown;
    for (const QRect& r : dirty) shown += f.toWidget(r);
    update(shown);
}

QSize GameWindow::modelSize() const { return QSize(game_.ui.windowWidth, game_.ui.windowHeight); }

// The picture keeps its own size; the menu bar comes on top of it.
QSize GameWindow::sizeHint() const { return modelSize() + QSize(0, menuHeight()); }

const PictureFit& GameWindow::fit() {
    // Followed lazily: a resize, a move to a screen of another ratio and a mode change all land here.
    const qreal ratio = devicePixelRatioF();
    if (size() != fitSize_ || ratio != fitRatio_) {
        fitSize_ = size();
        fitRatio_ = ratio;
        fit_ = PictureFit(modelSize(), fitSize_, fitRatio_, mode_, menuHeight());
    }
    return fit_;
}

void GameWindow::setScaleMode(ScaleMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    fitSize_ = QSize();
    update();
}

void GameWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const PictureFit& f = fit();
    // What is exposed is painted from the model, as it is now, scaled where it must be.
    picture_.show(p, game_.ui, f, e->region());
    paintOverlay(p, e->region());
    paintFocus(p, e->region());
    if (speedMarkerShown())
        paintLabel(p, e->region(), f.toWidget(kSpeedRect),
                   uiText("platform.window.speed_marker", {{"factor", std::to_string(speed())}}));
    if (!notice_.isEmpty()) paintLabel(p, e->region(), noticeRect(), notice_);
    if (!caption_.isEmpty()) paintLabel(p, e->region(), captionRect(), caption_);
    startupTrace::firstFrame();
    if (afterFirstFrame_) QTimer::singleShot(0, this, std::exchange(afterFirstFrame_, nullptr));
}

void GameWindow::followOverlayArea() {
    // The badges sit on their tiles; the area is built again only if a tile moved. Compared in
    // place: this runs every frame.
    overlayAreaFrom_.resize(kSlotCount);
    bool same = !overlayArea_.isEmpty();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QRect b = GlanceOverlay::badgeRect(game_, slot);
        if (b == overlayAreaFrom_[static_cast<std::size_t>(slot)]) continue;
        overlayAreaFrom_[static_cast<std::size_t>(slot)] = b;
        same = false;
    }
    if (same) return;
    overlayStale_ += overlayArea_;
    overlayArea_ = GlanceOverlay::area(game_);
    overlayStale_ += overlayArea_;
}

// The overlay drawn in game pixels, then scaled as the picture is. The layer is kept and drawn
// into only where the overlay went stale; a repaint of the tiles beneath (every frame on a busy
// facility) only lays the kept layer over them again, inside the overlay's own few rectangles.
void GameWindow::paintOverlay(QPainter& p, const QRegion& region) {
    const long long now = wall_.elapsed();
    const QSize model(game_.ui.windowWidth, game_.ui.windowHeight);
    if (overlayArea_.isEmpty()) followOverlayArea();
    if (overlayPiecesArea_ != overlayArea_) {
        // The area changed (a tile moved): new, empty pieces, all of them to be drawn.
        overlayPieces_.clear();
        for (const QRect& r : overlayArea_) {
            overlayPieces_.push_back({r, QImage(r.size(), QImage::Format_ARGB32_Premultiplied)});
            overlayPieces_.back().layer.fill(Qt::transparent);
        }
        overlayPiecesArea_ = overlayArea_;
        overlayStale_ = overlayArea_;
    }
    // Only what changed is drawn into the pieces (cleared first, also when nothing shows any more).
    const QRegion stale = overlayStale_.intersected(overlayArea_).intersected(QRect(QPoint(0, 0), model));
    overlayStale_ = QRegion();
    if (!stale.isEmpty()) {
        for (OverlayPiece& piece : overlayPieces_) {
            const QRegion here = stale.intersected(piece.at);
            if (here.isEmpty()) continue;
            QPainter lp(&piece.layer);
            lp.translate(-piece.at.topLeft());
            lp.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : here) lp.fillRect(r, Qt::transparent);
            lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
            lp.setClipRegion(here);
            glance_.paint(lp, game_, now);
        }
    }
    if (!glance_.shows(game_, now)) return;
    const PictureFit& f = fit();
    p.save();
    if (!f.crisp()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const OverlayPiece& piece : overlayPieces_) p.drawImage(f.exactWidgetRect(piece.at), piece.layer);
        p.restore();
        return;
    }
    // Whole factors piece by piece, each within its own piece: the layer is translucent, and a
    // pixel blended twice would come out darker.
    for (const QRect& r : region) {
        const QRect shown = f.toModel(r);
        if (!overlayArea_.intersects(shown)) continue;
        p.setClipRect(r);
        for (const OverlayPiece& piece : overlayPieces_) {
            const QRect source = shown & piece.at;
            if (!source.isEmpty())
                p.drawImage(f.exactWidgetRect(source), piece.layer, QRectF(source.translated(-piece.at.topLeft())));
        }
    }
    p.restore();
}

// A line the window itself puts over the game (the speed, a save notice): no control of the game.
void GameWindow::paintLabel(QPainter& p, const QRegion& exposed, const QRect& r, const QString& text) const {
    if (!exposed.intersects(r)) return;
    p.setPen(QColor(230, 190, 60));
    p.setBrush(QColor(16, 16, 16, 230));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor(240, 240, 240));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text);
}

void GameWindow::setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    if (on) {
        maximisedBeforeFullScreen_ = isMaximized();
        showFullScreen();
    } else if (maximisedBeforeFullScreen_) {
        showMaximized();
    } else {
        showNormal();
    }
}

void GameWindow::showPlaced(const SettingsFile& settings) {
    mode_ = scaleModeFromName(settings.value(QStringLiteral("window/scaleMode")).toString());
    settings_.scaleMode = mode_;
    fitSize_ = QSize();
    // The picture is placed as without a menu; the menu bar then goes above it.
    const QMargins frame = marginsFromText(settings.value(QStringLiteral("window/frame")).toString(), kFrameGuess) +
                           QMargins(0, menuHeight(), 0, 0);
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
    const QRect kept = settings.value(QStringLiteral("window/geometry")).toRect();
    bool maximised = settings.value(QStringLiteral("window/maximised"), false).toBool();
    const bool full = settings.value(QStringLiteral("window/fullScreen"), false).toBool();
    if (fitsAScreen(kept, frame, areas) && kept.width() >= minimumWidth() && kept.height() >= minimumHeight()) {
        setGeometry(kept);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const Placement first =
            firstPlacement(modelSize(), screen->availableGeometry(), frame, screen->devicePixelRatio());
        setGeometry(first.client.adjusted(0, -menuHeight(), 0, 0));
        maximised = first.maximised;
    }
    if (full) {
        maximisedBeforeFullScreen_ = maximised;
        showFullScreen();
    } else if (maximised) {
        showMaximized();
    } else {
        show();
    }
}

void GameWindow::rememberPlacement(SettingsFile& settings) const {
    const bool plain = !isFullScreen() && !isMaximized();
    const QRect normal = plain ? geometry() : normalGeometry();
    if (normal.isValid()) settings.setValue(QStringLiteral("window/geometry"), normal);
    // The frame as the window manager drew it: the next first size leaves room for it.
    const QRect outer = frameGeometry();
    if (plain && isVisible() && outer != geometry())
        settings.setValue(
            QStringLiteral("window/frame"),
            marginsText(QMargins(geometry().left() - outer.left(), geometry().top() - outer.top(),
                                 outer.right() - geometry().right(), outer.bottom() - geometry().bottom())));
    settings.setValue(QStringLiteral("window/maximised"), isFullScreen() ? maximisedBeforeFullScreen_ : isMaximized());
    settings.setValue(QStringLiteral("window/fullScreen"), isFullScreen());
    settings.setValue(QStringLiteral("window/scaleMode"), scaleModeName(mode_));
}

QRect GameWindow::noticeRect() const {
    const int w = std::min(width() - 20, fontMetrics().horizontalAdvance(notice_) + 32);
    return QRect((width() - w) / 2, menuHeight() + 4, w, fontMetrics().height() + 12);
}

void GameWindow::showNotice(const QString& text, int ms) {
    if (!notice_.isEmpty()) update(noticeRect());
    notice_ = text;
    if (notice_.isEmpty()) {
        noticeTimer_.stop();
        return;
    }
    update(noticeRect());
    noticeTimer_.start(ms);
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
    const std::string name = keys_.gameKeyOf(e);
    if (name.empty()) return QWidget::keyPressEvent(e);
    // Esc leaves full screen before it reaches a message.
    if (name == "Escape" && isFullScreen()) return setFullScreen(false);
    // A held key would flicker the pause or press the next message's button unseen; a held arrow
    // walks on.
    if (e->isAutoRepeat() && name != "Plus" && name != "Minus" && !isFocusKeyName(name)) return;
    if (!game_.quitRequested && (name == "Return" || isFocusKeyName(name))) {
        catchUp();  // as with a click: a timer the press enables counts from now
        const FocusOutcome out = focusKey(game_, focus_, name);
        if (out != FocusOutcome::NotMine) {
            followFocus();
            if (out == FocusOutcome::Pressed) afterGameCode();
            return;
        }
    }
    if (const std::optional<PlayerAction> a = actionForKey(game_, name)) doAction(*a);
}

void GameWindow::doAction(PlayerAction a) {
    switch (a) {
        case PlayerAction::FullScreen:
            return setFullScreen(!isFullScreen());
        case PlayerAction::Messages:
            return openJournalWindow(false);
        case PlayerAction::History:
            return openJournalWindow(true);
        case PlayerAction::Handbook:
            return showHandbook(this);
        case PlayerAction::Mute:
            setMuted(!settings_.muted);
            return showNotice(uiText(settings_.muted ? "platform.window.sound_off" : "platform.window.sound_on"));
        case PlayerAction::Save:
            return saveNow();
        case PlayerAction::Faster:
        case PlayerAction::Slower: {
            // Every timer runs faster alike, so a day stays a day.
            const int next = stepSpeed(speed(), a == PlayerAction::Faster);
            if (next == speed()) return;
            setSpeed(next);
            return showNotice(uiText("platform.window.speed_notice", {{"factor", std::to_string(next)}}));
        }
        default:
            break;
    }
    if (game_.quitRequested) return;
    // A new game from the start screen replaces the saved one there: asked first (the start
    // screen's own button does as it always did).
    if (a == PlayerAction::NewGame && !game_.saving.gameStarted && !game_.s.gameOver &&
        game_.ui.get("StartTheGame").visible && actionAllowed(game_, a) && newGameQuestion_ && !newGameQuestion_())
        return;
    catchUp();  // a timer the action enables counts from this moment, as with a click
    if (runAction(game_, a) == ActionOutcome::Restarted) gameReplaced();
    afterGameCode();
}

void GameWindow::tellWayAfterGameOver() {
    // The ended game offers only "Beenden"; the window says once how to play again.
    if (!game_.s.gameOver || gameOverTold_) return;
    gameOverTold_ = true;
    showNotice(uiText("platform.window.new_game_hint"), 20000);
}

void GameWindow::placeAgainButton() {
    bool shown = false;
    QRect end;
    if (game_.s.gameOver && actionAllowed(game_, PlayerAction::NewGame))
        end = windowRect(game_.ui, game_.ui.get("EndeUndAus"), &shown);
    if (!shown) {
        if (againButton_) againButton_->hide();
        return;
    }
    if (!againButton_) {
        againButton_ = new GamePictureButton(game_.ui, "Weiterspielen", uiText("platform.window.again_button"), this);
        againButton_->setToolTip(uiText("platform.window.again_tooltip"));
        againButton_->setFocusPolicy(Qt::NoFocus);  // the keys stay the game's
        connect(againButton_, &QPushButton::clicked, this, [this] { doAction(PlayerAction::NewGame); });
    }
    // Below the panel that holds "Beenden", on the dark around it, so nothing of the game is
    // covered; as large as "Beenden" and scaled as the picture is.
    const QRect model(end.left(), end.bottom() + 32, end.width(), end.height());
    againButton_->setGeometry(fit().toWidget(model));
    againButton_->setCrisp(fit().crisp());
    againButton_->show();
}

void GameWindow::saveNow() {
    const SaveOutcome out = saveWhilePlaying(game_);
    if (out.result != SaveResult::Writing)  // else the writer tells when it is done
        showNotice(QString::fromStdString(out.message()), out.written() ? 2000 : 6000);
}

void GameWindow::gameReplaced() {
    // The journal windows and the overlay looked at the ended game.
    delete messageLog_;
    delete history_;
    messageLog_ = history_ = nullptr;
    glance_ = GlanceOverlay();
    focus_ = KeyboardFocus();
    shots_.clear();
    gameOverTold_ = false;
    showNotice({}, 0);
    if (settings_.introduction) chooseIntroduction(game_, *settings_.introduction);
    update();
}

int GameWindow::menuHeight() const { return menu_ && !isFullScreen() ? menu_->sizeHint().height() : 0; }

void GameWindow::placeMenu() {
    if (!menu_) return;
    menu_->setVisible(!isFullScreen());
    menu_->setGeometry(0, 0, width(), menuHeight());
    fitSize_ = QSize();  // the picture's place follows
}

void GameWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeMenu();
    placeAgainButton();
}

void GameWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        placeMenu();
        update();
    }
}

void GameWindow::useSettings(const PlayerSettings& settings, SettingsFile* file) {
    settingsFile_ = nullptr;  // nothing is written back while they are applied
    settings_ = settings;
    setSpeed(settings.speed);
    setScaleMode(settings.scaleMode);
    game_.saving.autosaveDays = settings.autosaveDays;
    if (settings.introduction) chooseIntroduction(game_, *settings.introduction);
    useSound(sound_);
    keys_ = KeyMap();
    if (file) keys_.read(*file);
    settingsFile_ = file;
    if (menu_) menu_->refresh();
}

void GameWindow::storeSettings() {
    std::string error;
    if (settingsFile_ && !writePlayerSettings(*settingsFile_, settings_, &error))
        showNotice(uiText("platform.window.settings_not_saved", {{"error", error}}), 6000);
    if (menu_) menu_->refresh();
}

// Left of the speed marker, over the end of the ticker line, as wide as the line needs.
QRect GameWindow::captionRect() {
    const QRect marker = fit().toWidget(kSpeedRect);
    const int w = std::min(marker.left() - 8, fontMetrics().horizontalAdvance(caption_) + 24);
    return QRect(marker.left() - 4 - w, marker.top(), w, marker.height());
}

void GameWindow::setSoundCaptions(bool on) {
    settings_.soundCaptions = on;
    if (!on) {
        update(captionRect());
        caption_.clear();
    }
    storeSettings();
}

void GameWindow::setKeyMap(const KeyMap& keys) {
    keys_ = keys;
    if (settingsFile_) keys_.write(*settingsFile_);
    storeSettings();
}

void GameWindow::useSound(PlayerSound* sound) {
    sound_ = sound;
    if (!sound_) return;
    sound_->setPlayerVolume(settings_.volume);
    sound_->setMuted(settings_.muted);
    for (int k = 0; k < kSoundKinds; ++k)
        sound_->setKindVolume(static_cast<SoundKind>(k), settings_.kindVolumes[static_cast<std::size_t>(k)]);
}

void GameWindow::setKindVolume(int kind, int percent) {
    if (kind < 0 || kind >= kSoundKinds) return;
    settings_.kindVolumes[static_cast<std::size_t>(kind)] = std::clamp(percent, 0, 100);
    if (sound_)
        sound_->setKindVolume(static_cast<SoundKind>(kind), settings_.kindVolumes[static_cast<std::size_t>(kind)]);
    storeSettings();
}

void GameWindow::setVolume(int percent) {
    settings_.volume = std::clamp(percent, 0, 100);
    if (sound_) sound_->setPlayerVolume(settings_.volume);
    storeSettings();
}

void GameWindow::setMuted(bool muted) {
    settings_.muted = muted;
    if (sound_) sound_->setMuted(muted);
    storeSettings();
}

void GameWindow::setAutosaveDays(int days) {
    settings_.autosaveDays = std::max(0, days);
    game_.saving.autosaveDays = settings_.autosaveDays;
    game_.saving.daysSinceSave = 0;
    storeSettings();
}

void GameWindow::setIntroduction(bool on) {
    // Takes effect at the next start screen: a box the player may have clicked already stays as is.
    settings_.introduction = on;
    storeSettings();
}

void GameWindow::chooseLanguage(const QString& language) {
    if (!useLanguage(language.toStdString())) return;
    relabelCatalogue(game_.s);
    settings_.language = language;
    // The bar is made anew in the new language; the old one may be inside its own signal still.
    menu_->hide();
    menu_->deleteLater();
    menu_ = new GameMenuBar(this, game_);
    menu_->show();
    placeMenu();
    storeSettings();
    update();
}

void GameWindow::chooseScaleMode(ScaleMode mode) {
    setScaleMode(mode);
    settings_.scaleMode = mode;
    storeSettings();
}

void GameWindow::closeEvent(QCloseEvent* e) {
    // "Spielende" and the exit after a game over have settled the file already.
    if (closeSettled_ || game_.quitRequested) {
        closeSettled_ = true;
        return e->accept();
    }
    if (asking_) {
        forceQuit_ = true;
        return e->ignore();
    }
    const SaveOutcome out = saveBeforeClosing(game_);
    if (out.written() && !out.note.empty()) tellPlayer(QString::fromStdString(out.message()));
    if (out.result == SaveResult::Failed && !forceQuit_) {
        // The game stands still while the player decides.
        freezeTime();
        asking_ = true;
        const bool quit = closeQuestion_(QString::fromStdString(out.message()));
        asking_ = false;
        if (!quit && !forceQuit_) {
            thawTime();
            return e->ignore();
        }
    }
    closeSettled_ = true;
    e->accept();
}

void GameWindow::requestClose() {
    // Asked again after a failed save (the dialog still up, or nobody there to answer it): the
    // request wins, and the save is tried once more before quitting.
    if (asking_ || requestRefused_) forceQuit_ = true;
    if (asking_) {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        return;
    }
    requestRefused_ = !close();
}

void GameWindow::saveBeforeQuit() {
    if (closeSettled_ || game_.quitRequested) return;
    closeSettled_ = true;
    // Nobody can be asked any more; a terminal still learns what went wrong.
    const SaveOutcome out = saveBeforeClosing(game_);
    if (out.result == SaveResult::Failed || !out.note.empty()) std::cerr << out.message() << std::endl;
}

Control* GameWindow::controlAt(QPoint pos, bool clickable) {
    const auto& controls = game_.ui.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control& c = **it;
        bool shown = false;
        QRect r = windowRect(game_.ui, c, &shown);
        if (!shown || !r.contains(pos)) continue;
        if (clickable && c.kind == ControlKind::Shape) continue;  // frames never take clicks
        if (!clickable) return &c;
        if (c.enabled && (game_.dispatch.clicks.count(c.name) || c.kind == ControlKind::CheckBox)) return &c;
        if (c.kind != ControlKind::Label || !c.transparent) return nullptr;  // covers what lies below
    }
    return nullptr;
}

void GameWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const std::optional<QPoint> at = fit().toModel(e->position());
    if (!at) return;  // on the bars
    Control* hit = controlAt(*at, true);
    if (glanceClick(*at, hit)) return;
    if (Control* c = hit) {
        catchUp();  // a timer the click enables counts from the moment of the click
        if (!game_.quitRequested) game_.click(c->name, c->index);
        afterGameCode();
    }
}

void GameWindow::mouseMoveEvent(QMouseEvent* e) { mouse_ = fit().toModelClamped(e->position()); }

QRect GameWindow::focusRect() {
    const Control* c = focusedControl(game_, focus_);
    bool shown = false;
    const QRect r = c ? windowRect(game_.ui, *c, &shown) : QRect();
    return shown ? r.adjusted(-3, -3, 3, 3) : QRect();
}

void GameWindow::followFocus() {
    const QRect now = focusRect();
    if (now == focusShown_) return;
    const PictureFit& f = fit();
    if (!focusShown_.isEmpty()) update(f.toWidget(focusShown_));
    if (!now.isEmpty()) update(f.toWidget(now));
    focusShown_ = now;
    announceFocus(*this);
}

void GameWindow::paintFocus(QPainter& p, const QRegion& exposed) {
    if (focusShown_.isEmpty()) return;
    const QRect r = fit().toWidget(focusShown_);
    if (exposed.intersects(r)) paintFocusFrame(p, r);
}

bool GameWindow::event(QEvent* e) {
    // Tab and Shift+Tab move the game's own focus, not Qt's between widgets.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const std::optional<QPoint> at = fit().toModel(QPointF(he->pos()));
        Control* c = at ? controlAt(*at, false) : nullptr;
        const QString extra = at ? glance_.tooltipAt(game_, *at) : QString();
        if (!extra.isEmpty())
            QToolTip::showText(he->globalPos(), extra, this);
        else if (c && !c->tooltip.empty())
            QToolTip::showText(he->globalPos(), QString::fromStdString(c->tooltip), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

bool GameWindow::glanceClick(QPoint pos, const Control* hit) {
    // A click on a page the AI is still typing shows the whole page at once.
    const Control* screen = game_.ui.find("Screen");
    if (game_.ui.timer(TimerId::Typewriter).enabled && screen && windowRect(game_.ui, *screen).contains(pos) &&
        (!hit || hit->name == "Screen" || hit->name == "ScreenLabel")) {
        game_.call("finishAiMessage", {});
        afterGameCode();
        return true;
    }
    if (!GlanceOverlay::swallows(game_, hit)) return false;
    const QRegion marker = glance_.swallowedClick(wall_.elapsed());
    overlayStale_ += marker;
    update(fit().toWidget(marker.boundingRect()));
    afterGameCode();
    return hit == nullptr;
}

// Only beside a running game's day panel: on the start screen and after the end there is no
// day to speed up.
bool GameWindow::speedMarkerShown() const { return speed() != 1 && game_.saving.gameStarted && !game_.s.gameOver; }

int GameWindow::speed() const { return static_cast<int>(game_.scheduler.timeScale()); }

void GameWindow::setSpeed(int speed) {
    if (speed != 1 && speed != 2 && speed != 4) return;
    catchUp();  // what passed so far passed at the old speed
    game_.scheduler.setTimeScale(speed);
    update(fit().toWidget(kSpeedRect));
    afterGameCode();
    settings_.speed = speed;
    storeSettings();
}

void GameWindow::openJournalWindow(bool history) {
    // Both open beside the game and leave it running; a second press brings them to the front.
    QWidget*& w = history ? history_ : messageLog_;
    if (!w) {
        QString problem;
        w = history ? makeHistoryWindow(game_, this, &problem) : new MessageLogWindow(game_, this);
        if (!w) {
            std::cerr << problem.toStdString() << std::endl;
            return showNotice(uiText("platform.window.history_missing"), 6000);
        }
        // Esc puts it away as it does a dialog; the next press shows it again as it was.
        auto* away = new QShortcut(QKeySequence(Qt::Key_Escape), w);
        connect(away, &QShortcut::activated, w, &QWidget::close);
    }
    w->show();
    w->raise();
    w->activateWindow();
}
