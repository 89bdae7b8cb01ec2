/*
 * Covers the glance overlay, a layer drawn over the game window with trust digits, a pause marker,
 * badges on idle tiles, counts of idle and broken rooms, a research bar and longer gauge tooltips.
 * The overlay is fed through observe, which returns an area that is empty when nothing it shows
 * has changed. paint draws it for a time in milliseconds, and tooltipAt answers a window point;
 * swallows and swallowedClick handle clicks the paused game ignores. The tests set slot and
 * research fields directly, render with renderWindow or a real GameWindow, and compare pixels or
 * tooltip text. One test also requires the overlay to leave rules, sounds and news exactly as an
 * unwatched run leaves them.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include "platform/game_window.h"
#include "platform/overlay_painter.h"
#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/window_painter.h"
#include "presentation/panels.h"
#include "record/field_registry.h"
#include "rules/trust.h"
#include "support/running_game.h"

namespace {
// Same field dump as the advice test: every non-View registry field at each index, so rule state
// compares as one string.
std::string ruleDump(const GameState& s) {
    std::string out;
    for (const FieldInfo& f : fieldRegistry()) {
        if (f.group == FieldGroup::View) continue;
        for (int i = f.lo; i <= f.hi; ++i) out += std::string(f.name) + "=" + fieldText(s, {&f, i}) + "\n";
    }
    return out;
}

// A seeded game played the same way twice; the overlay follows one of them step by step.
void play(RunningGame& r, GlanceOverlay* overlay) {
    Game& g = r.g();
    QImage img(g.ui.windowWidth, g.ui.windowHeight, QImage::Format_RGB32);
    // 240 steps of 500 ms. PauseGame is clicked at step 40 and again at step 60, and trust drops
    // by 80 at step 80, so paused, running and low-trust states all reach the overlay.
    for (int step = 0; step < 240; ++step) {
        if (step == 40 || step == 60) g.click("PauseGame", -1);
        if (step == 80) changeTrust(g, -80, "Aufstand");
        if (step == 10) {
            // Rooms the facility cannot supply stand idle, a switched-off one beside them, and the
            // laboratory works on a project: every addition has something to show.
            for (int slot = 4; slot <= 12; ++slot) {
                // Slots 4 to 12 get types 6, 7, 8, 9, 10, 2, 3, 4 and 5, giving nine different
                // kinds of room.
                g.s.slotType[slot] = slot % 9 + 2;
                g.s.slotState[slot] = SlotState::Aktiv;
            }
            g.s.slotType[13] = kLabor;
            g.s.slotState[13] = SlotState::Sleep;
            g.s.labBuilt = g.s.labWorking = true;
            g.s.researchType = 17;
            g.s.researchDays = 14;
            g.s.slotType[14] = 3;
            g.s.slotState[14] = SlotState::Destroyed;  // waits for repair
        }
        // Time advances before the overlay is consulted, so both runs move through identical game
        // time; the plain run stops here.
        g.advanceTime(500);
        if (!overlay) continue;
        overlay->observe(g, g.scheduler.now());
        // A click on nothing while paused is swallowed, so the flash is started as the window
        // would start it.
        if (GlanceOverlay::swallows(g, nullptr)) overlay->swallowedClick(g.scheduler.now());
        QPainter p(&img);
        paintWindow(p, g.ui, img.rect());
        overlay->paint(p, g, g.scheduler.now());
        // Tooltip results are discarded; asking for them only exercises the read paths that must
        // not alter the game.
        for (const QRect& r : {GlanceOverlay::trustRect(), GlanceOverlay::idleCountRect(),
                               GlanceOverlay::brokenCountRect(), GlanceOverlay::researchRect()})
            overlay->tooltipAt(g, r.center());
        for (const Control* gauge : g.ui.display) overlay->tooltipAt(g, windowRect(g.ui, *gauge).center());
    }
}
}  // namespace

TEST(GlanceOverlay, ChangesNeitherRulesNorSounds) {
    RunningGame plain, watched;
    GlanceOverlay overlay;
    play(plain, nullptr);
    play(watched, &overlay);
    EXPECT_EQ(plain.g().s.trust, watched.g().s.trust);
    // Trust below 25 shows the drop at step 80 took the trust digits into the warning range.
    EXPECT_LT(watched.g().s.trust, 25);  // the warning was on the way
    EXPECT_EQ(ruleDump(plain.g().s), ruleDump(watched.g().s));
    EXPECT_EQ(plain.t.sound.started, watched.t.sound.started);
    EXPECT_EQ(plain.g().s.newsText, watched.g().s.newsText);
    EXPECT_FALSE(idleRooms(watched.g()).empty());  // the badges had rooms to mark
}

TEST(GlanceOverlay, MarkerShowsWhilePausedAndFlashesOnASwallowedClick) {
    RunningGame r;
    Game& g = r.g();
    GlanceOverlay overlay;
    const QRect m = GlanceOverlay::markerRect();
    // Samples one pixel, 3 px in from the marker's left edge at its vertical centre, with the
    // alpha byte masked off.
    auto markerPixel = [&](long long now) {
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, now);
        p.end();
        return img.pixel(m.left() + 3, m.center().y()) & 0xFFFFFF;
    };
    const QRgb running = markerPixel(0);
    EXPECT_FALSE(GlanceOverlay::swallows(g, nullptr));

    ASSERT_TRUE(g.click("PauseGame", -1));
    EXPECT_FALSE(overlay.observe(g, 0).isEmpty());
    const QRgb paused = markerPixel(0);
    EXPECT_NE(paused, running);
    EXPECT_TRUE(GlanceOverlay::swallows(g, nullptr));
    // While paused, clicks on empty space or a tile are swallowed. The PauseGame control itself is
    // not, so the game can still be resumed.
    EXPECT_TRUE(GlanceOverlay::swallows(g, g.ui.kavrek[3]));
    EXPECT_FALSE(GlanceOverlay::swallows(g, &g.ui.get("PauseGame")));

    // The flash is lit at 1000 ms and gone by 3000 ms, so it lasts longer than zero and at most
    // 2000 ms.
    overlay.swallowedClick(1000);
    EXPECT_TRUE(overlay.animating(1000));
    EXPECT_NE(markerPixel(1000), paused);  // lit
    EXPECT_EQ(markerPixel(3000), paused);  // the flash is over
    EXPECT_FALSE(overlay.animating(3000));
}

TEST(GlanceOverlay, TrustDigitsTakeTheWarningColours) {
    RunningGame r;
    Game& g = r.g();
    // Real Qt text rendering is installed so the trust digits have actual coloured pixels to scan.
    QtTextPainter text;  // the digits drawn as the window draws them
    g.ui.setTextPainter(&text);
    GlanceOverlay overlay;
    // Returns the pixel in the trust rectangle with the largest red-minus-blue difference. Grey
    // digits keep that difference small, both warnings make it large, and the green channel tells
    // amber from red.
    auto reddest = [&] {
        drawDayNightPanel(g);
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, 0);
        p.end();
        int best = -1000;
        QRgb found = 0;
        const QRect t = GlanceOverlay::trustRect();
        for (int y = t.top(); y <= t.bottom(); ++y)
            for (int x = t.left(); x <= t.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) - qBlue(c) > best) best = qRed(c) - qBlue(c), found = c;
            }
        return found;
    };
    const QRgb grey = reddest();
    EXPECT_LT(qRed(grey) - qBlue(grey), 60);
    // With trust 20 the digits are expected to be amber, and with 8 red; the starting value gives
    // grey.
    g.s.trust = 20;
    g.s.dayNightSignature.clear();
    const QRgb amber = reddest();
    EXPECT_GT(qRed(amber) - qBlue(amber), 150);
    EXPECT_GT(qGreen(amber), 100);
    g.s.trust = 8;
    g.s.dayNightSignature.clear();
    const QRgb red = reddest();
    EXPECT_GT(qRed(red) - qBlue(red), 150);
    EXPECT_LT(qGreen(red), 80);
}

TEST(GlanceOverlay, IdleRoomsCarryTheSymbolOfWhatTheyLack) {
    RunningGame r;
    Game& g = r.g();
    QtPictureStore store(KAVREK_PICTURES_DIR);
    g.ui.setPictureStore(&store);
    GlanceOverlay overlay;
    struct Case {
        int slot;
        SlotState state;
        const char* mark;
        Lack lack;
    };
    // Nine rooms, seven of them Idle. Slot 10 is Aktiv and slot 12 is Sleep, and neither may get a
    // badge. The Idle rows are in slot order, the order idleRooms is expected to list them in.
    const Case cases[] = {
        {4, SlotState::Idle, "!POWER!", Lack::Energy},
        {5, SlotState::Idle, "!WATER!", Lack::Water},
        {6, SlotState::Idle, "!FOOD!", Lack::Food},
        {7, SlotState::Idle, "!OXYGEN!", Lack::Air},
        {8, SlotState::Idle, "!IQ!", Lack::Iq},
        {10, SlotState::Aktiv, "", Lack::Other},
        {11, SlotState::Idle, "!WORKER!", Lack::Workers},
        {12, SlotState::Sleep, "", Lack::Other},  // switched off: no badge
        {13, SlotState::Idle, "!MORAL!", Lack::Morale},
    };
    auto badges = [&] {
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, 0);
        return img;
    };
    const QImage before = badges();
    for (const Case& c : cases) {
        // Every room gets type 2, so only state and mark decide the badge.
        g.s.slotType[c.slot] = 2;
        g.s.slotState[c.slot] = c.state;
        g.s.slotMark[c.slot] = c.mark;
    }
    EXPECT_FALSE(overlay.observe(g, 0).isEmpty());
    const std::vector<IdleRoom> idle = idleRooms(g);
    ASSERT_EQ(idle.size(), 7u);
    const QImage after = badges();
    std::vector<QImage> symbols;
    for (const Case& c : cases) {
        const QRect b = GlanceOverlay::badgeRect(g, c.slot);
        // A badge counts as drawn when the pixels in its rectangle changed from the picture taken
        // before the rooms were set.
        const bool marked = before.copy(b) != after.copy(b);
        EXPECT_EQ(marked, c.state == SlotState::Idle) << "slot " << c.slot;
        if (c.state != SlotState::Idle) continue;
        // idle[symbols.size()] pairs the k-th Idle case with the k-th idle room.
        EXPECT_EQ(idle[symbols.size()].lack, c.lack) << "slot " << c.slot;
        symbols.push_back(after.copy(b));
    }
    // Each lack must have a picture different from every other lack's picture.
    for (std::size_t a = 0; a < symbols.size(); ++a)
        for (std::size_t b = a + 1; b < symbols.size(); ++b) EXPECT_NE(symbols[a], symbols[b]) << a << " and " << b;

    const QString count = overlay.tooltipAt(g, GlanceOverlay::idleCountRect().center());
    EXPECT_TRUE(count.startsWith(QStringLiteral("7 Räume stehen still:"))) << count.toStdString();
    // Room numbers shown are one above the slot. Slot 4 appears as "Raum 5" and slot 11 as "Raum
    // 12", while Aktiv slot 10, "Raum 11", must be absent.
    EXPECT_TRUE(count.contains(QStringLiteral("Raum 5, ") + QString::fromStdString(g.s.typeTitle[2]) +
                               QStringLiteral(": zu wenig Energie")))
        << count.toStdString();
    EXPECT_TRUE(count.contains(QStringLiteral("Raum 12, ") + QString::fromStdString(g.s.typeTitle[2]) +
                               QStringLiteral(": zu wenig Arbeiter")))
        << count.toStdString();
    EXPECT_FALSE(count.contains(QStringLiteral("Raum 11,")));
    // A room that missed more than one thing today is listed with all of it, as its tile says.
    g.ui.kavrek[4]->tooltip = g.s.typeTitle[2] + ":  Zu wenig Nahrung! Zu wenig Energie!";
    EXPECT_TRUE(overlay.tooltipAt(g, GlanceOverlay::idleCountRect().center())
                    .contains(QStringLiteral("Raum 5, ") + QString::fromStdString(g.s.typeTitle[2]) +
                              QStringLiteral(": Zu wenig Nahrung! Zu wenig Energie!")));
    // The switched-off slot 12, shown as "Raum 13", is not listed either.
    EXPECT_FALSE(count.contains(QStringLiteral("Raum 13,")));

    // The badge stays beneath a message that opens over the tiles.
    g.ui.get("Screen").visible = true;
    const QImage covered = badges();
    const QRect under = GlanceOverlay::badgeRect(g, 13);
    ASSERT_TRUE(windowRect(g.ui, g.ui.get("Screen")).contains(under));
    // Under the open message screen, the overlay's pixels equal the plain window's, so the badge
    // is not drawn above the message.
    EXPECT_EQ(covered.copy(under), renderWindow(g.ui).copy(under));
}

TEST(GlanceOverlay, BrokenRoomsAreCountedBesideTheIdleOnes) {
    RunningGame r;
    Game& g = r.g();
    GlanceOverlay overlay;
    // This first observe records the empty state that later changes are measured against.
    overlay.observe(g, 0);
    auto header = [&] {
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, 0);
        p.end();
        return img.copy(GlanceOverlay::brokenCountRect());
    };
    const QImage none = header();
    EXPECT_TRUE(overlay.tooltipAt(g, GlanceOverlay::brokenCountRect().center()).isEmpty());
    const struct {
        int slot;
        SlotState state;
    } rooms[] = {{3, SlotState::Destroyed},
                 {8, SlotState::Burned},
                 {9, SlotState::Destroyed},
                 {10, SlotState::Burning},
                 {11, SlotState::Idle}};
    for (const auto& room : rooms) {
        g.s.slotType[room.slot] = 2;
        g.s.slotState[room.slot] = room.state;
    }
    EXPECT_TRUE(overlay.observe(g, 0).intersects(GlanceOverlay::brokenCountRect()));
    EXPECT_NE(header(), none);
    const std::string title = g.s.typeTitle[2];
    const QString tip = overlay.tooltipAt(g, GlanceOverlay::brokenCountRect().center());
    // Only Destroyed and Burned rooms are counted: slots 3 and 9 need repair, and slot 8 only
    // needs clearing. The Burning slot 10 and Idle slot 11 stay out, which gives three.
    EXPECT_EQ(tip.toStdString(), "3 Räume zerstört:\nRaum 4, " + title + ": muss repariert werden\nRaum 9, " + title +
                                     ": ausgebrannt, nur noch zu räumen\nRaum 10, " + title +
                                     ": muss repariert werden");
    // Repaired and cleared, the count goes away again.
    for (const auto& room : rooms) g.s.slotState[room.slot] = SlotState::Aktiv;
    // Clearing the rooms must also report a change over the count, or the stale header would stay
    // painted.
    EXPECT_TRUE(overlay.observe(g, 0).intersects(GlanceOverlay::brokenCountRect()));
    EXPECT_EQ(header(), none);
}

// Rooms left idle for want of power use none of it, so the gauge's reserve stays positive while
// the facility runs short: the tooltip names what all rooms want beside what was made.
TEST(GlanceOverlay, GaugeTooltipNamesTheDemandOfIdleRoomsToo) {
    RunningGame r;
    Game& g = r.g();
    GlanceOverlay overlay;
    GameState& s = g.s;
    // Slot 0 is the only producer. The energy use of all nine rooms, the plant's included, is
    // added into wanted.
    s.slotType[0] = 1;  // one power plant
    double wanted = s.typeEnergyUse[1];
    for (int slot = 1; slot <= 8; ++slot) {
        s.slotType[slot] = slot % 2 ? 10 : 3;  // schools and fields
        wanted += s.typeEnergyUse[s.slotType[slot]];
    }
    for (int slot = 0; slot <= 8; ++slot) s.slotState[slot] = SlotState::Aktiv;
    // Runs just these four daily steps, in this order, so production and consumption for one day
    // are known without a full day tick.
    for (const char* step : {"dailyReset", "productionPass", "dayBalances", "consumptionPass"}) g.call(step, {});
    updateGaugeTooltips(g);
    int short_of_power = 0;
    for (int slot = 1; slot <= 8; ++slot)
        short_of_power += g.ui.kavrek[slot]->tooltip.find("Zu wenig Energie") != std::string::npos;
    // These preconditions set up the case that matters: some rooms lack power, the reserve is not
    // negative, and the demand still exceeds production.
    ASSERT_GT(short_of_power, 0);
    ASSERT_GE(s.energySurplus, 0) << "the gauge's own tooltip shows a reserve";
    ASSERT_GT(wanted, s.energyProduced);

    const Control& energy = *g.ui.display[0];
    const QString tip = overlay.tooltipAt(g, windowRect(g.ui, energy).center());
    // The shortfall is the difference of the rounded figures. For example, wanted 12.4 and
    // produced 7.6 show as 12 and 8 and a shortfall of 4, not round(4.8) = 5.
    const auto n = [](double x) { return QString::number(std::llround(x)); };
    EXPECT_EQ(tip, QString::fromStdString(energy.tooltip) + QStringLiteral("\nBedarf ") + n(wanted) +
                       QStringLiteral(", erzeugt ") + n(s.energyProduced) + QStringLiteral(", es fehlen ") +
                       n(std::round(wanted) - std::round(s.energyProduced)));
    // A gauge without a reserve keeps its own tooltip alone.
    const Control& morale = *g.ui.display[2];
    // The morale gauge, display[2], gets no added text, so tooltipAt returns empty.
    EXPECT_TRUE(overlay.tooltipAt(g, windowRect(g.ui, morale).center()).isEmpty());
}

TEST(GlanceOverlay, ResearchIndicatorFollowsTheProject) {
    RunningGame r;
    Game& g = r.g();
    GlanceOverlay overlay;
    EXPECT_FALSE(researchShown(g).running);
    EXPECT_TRUE(overlay.tooltipAt(g, GlanceOverlay::researchRect().center()).isEmpty());
    const int project = 17;
    g.s.labBuilt = g.s.labWorking = true;
    g.s.researchType = project;
    // Starting at the full duration makes done zero and the days left equal to that duration.
    g.s.researchDays = g.s.typeResearchDays[project];
    ResearchShown shown = researchShown(g);
    EXPECT_TRUE(shown.running);
    EXPECT_EQ(shown.name, g.s.typeName[project]);
    EXPECT_EQ(shown.title, g.s.typeTitle[project]);
    EXPECT_EQ(shown.daysLeft, g.s.typeResearchDays[project]);
    EXPECT_DOUBLE_EQ(shown.done, 0);
    EXPECT_FALSE(overlay.observe(g, 0).isEmpty());

    auto barPixels = [&] {
        QImage img = renderWindow(g.ui);
        QPainter p(&img);
        overlay.paint(p, g, 0);
        p.end();
        const QRect r = GlanceOverlay::researchRect();
        int lit = 0;
        // Counts strongly blue pixels along the row 2 px above the bottom, keeping 2 px away from
        // each side.
        for (int x = r.left() + 2; x < r.right() - 2; ++x) lit += qBlue(img.pixel(x, r.bottom() - 2)) > 200;
        return lit;
    };
    const int atStart = barPixels();
    g.s.researchDays = g.s.typeResearchDays[project] / 2.0;
    // Half of the duration is rounded up. A 15-day project at 7.5 days shows 8, that is (15+1)/2,
    // while 14 days gives 7.
    EXPECT_EQ(researchShown(g).daysLeft, (g.s.typeResearchDays[project] + 1) / 2);
    EXPECT_FALSE(overlay.observe(g, 0).isEmpty());
    // At halfway the bar must have grown by more than 30 lit pixels.
    EXPECT_GT(barPixels(), atStart + 30);
    const QString tip = overlay.tooltipAt(g, GlanceOverlay::researchRect().center());
    EXPECT_TRUE(tip.contains(QString::fromStdString(g.s.typeTitle[project]))) << tip.toStdString();

    // Every project's name stands whole beside the longest count of days.
    for (int t = 1; t <= kLastType; ++t) {
        g.s.researchType = t;
        g.s.researchDays = 999;
        EXPECT_EQ(GlanceOverlay::researchName(researchShown(g)).toStdString(), g.s.typeName[t]);
    }

    g.s.researchDays = 0;  // done
    EXPECT_FALSE(researchShown(g).running);
    // Reaching zero days stops the project, and observe must report the bar going away.
    EXPECT_FALSE(overlay.observe(g, 0).isEmpty());
}

// The window keeps the overlay's layer between frames and draws into it only where something of
// the overlay changed. Whatever the tiles beneath do, what it shows must be what a fresh overlay
// would draw over the game as it is: badges that came, went, and lay beneath a message.
TEST(GlanceOverlay, WindowLayerStaysTrueWhileTheTilesMove) {
    RunningGame r;
    Game& g = r.g();
    GameWindow w(g);
    w.resize(w.sizeHint());
    w.show();
    // Runs the event loop for 150 ms so the window repaints and updates its kept layer.
    auto frames = [] {
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The same moment drawn afresh: the game's picture, a new layer, the layer laid over it.
        QImage want = renderWindow(g.ui).convertToFormat(QImage::Format_RGB32);
        QImage layer(want.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            GlanceOverlay().paint(lp, g, 0);
        }
        // The reference is built fresh each time: the plain window with a newly painted overlay
        // layer laid over it.
        QPainter(&want).drawImage(0, 0, layer);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Each badge rectangle is widened by 1 px per side so that leftovers at its edge are
            // caught. The shown picture is shifted down by the menu bar's height.
            const QRect b = GlanceOverlay::badgeRect(g, slot).adjusted(-1, -1, 1, 1);
            EXPECT_EQ(shown.copy(b.translated(0, w.menuHeight())), want.copy(b)) << "slot " << slot;
        }
        const QRect count = GlanceOverlay::idleCountRect();
        EXPECT_EQ(shown.copy(count.translated(0, w.menuHeight())), want.copy(count));
    };
    auto setRooms = [&](SlotState st) {
        for (int slot = 4; slot <= 12; ++slot) {
            g.s.slotType[slot] = 2;
            g.s.slotState[slot] = st;
            // Only idle rooms carry a mark, so leaving Idle removes both the state and the reason.
            g.s.slotMark[slot] = st == SlotState::Idle ? "!POWER!" : "";
        }
    };
    setRooms(SlotState::Idle);
    frames();
    ASSERT_FALSE(idleRooms(g).empty());
    check("badges came");
    frames();
    check("tiles moved on");
    setRooms(SlotState::Sleep);
    // Keeping one idle room means the overlay must erase eight old badges while still drawing one.
    g.s.slotState[4] = SlotState::Idle;  // one stays: the overlay still shows
    g.s.slotMark[4] = "!POWER!";
    frames();
    ASSERT_EQ(idleRooms(g).size(), 1u);
    check("badges went");
    setRooms(SlotState::Idle);
    // Badges drawn while the message covers the tiles must not remain once it closes.
    g.ui.get("Screen").visible = true;
    frames();
    ASSERT_FALSE(idleRooms(g).empty());
    check("a message over the tiles");
    g.ui.get("Screen").visible = false;
    frames();
    check("the message closed");
}
