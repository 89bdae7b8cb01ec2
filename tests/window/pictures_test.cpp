// Every picture the window refers to is made by the generator, in the size of its control.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/qt_pictures.h"
#include "platform/window_painter.h"
#include "presentation/message_screen.h"
#include "support/test_game.h"

namespace {
// The hidden holders of the room pictures: each gives tiles three looks.
bool isRoomHolder(const Control& c) {
    return !c.visible && c.pictureHolder == c.key() && (c.name.rfind("PicStore", 0) == 0 || c.name == "EMPTY_ROOMS");
}
}  // namespace

TEST(Pictures, EveryReferencedPictureExistsInItsSize) {
    TestGame t;
    QtPictureStore store(KAVREK_PICTURES_DIR);
    t.g().ui.setPictureStore(&store);
    programStart(t.g());
    int checked = 0;
    for (const auto& cp : t.g().ui.controls()) {
        const Control& c = *cp;
        if (c.pictureHolder.empty() || c.pictureKind == PicKind::None) continue;
        const Control* holder = t.g().ui.find(c.pictureHolder);
        ASSERT_NE(holder, nullptr) << c.key() << " shows the picture of a missing control " << c.pictureHolder;
        const Image* img = store.picture(c.pictureHolder, c.pictureKind);
        ASSERT_NE(img, nullptr) << c.key() << " needs " << c.pictureText();
        EXPECT_EQ(img->width, holder->width) << c.pictureText();
        EXPECT_EQ(img->height, holder->height) << c.pictureText();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(Pictures, RoomHoldersHoldThreeDistinctPictures) {
    TestGame t;
    QtPictureStore store(KAVREK_PICTURES_DIR);
    int holders = 0;
    for (const auto& cp : t.g().ui.controls()) {
        const Control& c = *cp;
        if (!isRoomHolder(c)) continue;
        ++holders;
        const Image* n = store.picture(c.key(), PicKind::Normal);
        const Image* d = store.picture(c.key(), PicKind::Disabled);
        const Image* p = store.picture(c.key(), PicKind::Pressed);
        ASSERT_TRUE(n && d && p) << c.key();
        for (const Image* img : {n, d, p}) {
            EXPECT_EQ(img->width, c.width) << c.key();
            EXPECT_EQ(img->height, c.height) << c.key();
        }
        EXPECT_NE(n->pixels, d->pixels) << c.key() << ": normal and disabled are the same picture";
        EXPECT_NE(n->pixels, p->pixels) << c.key() << ": normal and pressed are the same picture";
        EXPECT_NE(d->pixels, p->pixels) << c.key() << ": disabled and pressed are the same picture";
    }
    EXPECT_GT(holders, 60);
}

namespace {
bool shown(const WindowModel& ui, const Control& c) {
    for (const Control* p = &c;; p = ui.controls()[p->parent].get()) {
        if (!p->visible) return false;
        if (p->parent < 0) return true;
    }
}

// Every canvas asks for its picture now, as if pictures were fetched the moment they are set.
void fetchAll(WindowModel& ui) {
    for (const auto& c : ui.controls())
        if (c->canvas) c->canvas->picture();
}
}  // namespace

// Start-up decodes the pictures of the controls on screen and no others: not the tiles, the room
// list nor anything else hidden.
TEST(Pictures, StartDecodesOnlyWhatIsShown) {
    TestGame t;
    QtPictureStore store(KAVREK_PICTURES_DIR);
    t.g().ui.setPictureStore(&store);
    programStart(t.g());
    renderWindow(t.g().ui);
    QtPictureStore check(KAVREK_PICTURES_DIR);
    std::set<std::pair<std::string, PicKind>> onScreen, referenced;
    for (const auto& cp : t.g().ui.controls()) {
        const Control& c = *cp;
        if (c.pictureHolder.empty() || c.pictureKind == PicKind::None) continue;
        if (!check.picture(c.pictureHolder, c.pictureKind)) continue;
        referenced.insert({c.pictureHolder, c.pictureKind});
        if (shown(t.g().ui, c)) onScreen.insert({c.pictureHolder, c.pictureKind});
    }
    EXPECT_EQ(store.decodedCount(), int(onScreen.size()));
    EXPECT_LT(onScreen.size(), referenced.size() / 2);
}

// Fetching pictures late changes nothing on screen: a new game's frame is the same as with every
// picture fetched as soon as it was set.
TEST(Pictures, FetchedLateLooksTheSame) {
    auto frame = [](bool upFront) {
        TestGame t;
        QtPictureStore store(KAVREK_PICTURES_DIR);
        WindowModel& ui = t.g().ui;
        ui.setPictureStore(&store);
        if (upFront) fetchAll(ui);
        programStart(t.g());
        if (upFront) fetchAll(ui);
        startNewGame(t.g());
        if (upFront) fetchAll(ui);
        return renderWindow(ui);
    };
    const QImage late = frame(false), early = frame(true);
    ASSERT_FALSE(late.isNull());
    EXPECT_TRUE(late == early);
}

// Decoding ahead on a thread of its own: the start screen's first frame asks for exactly the
// pictures named for it, gets the same pixels, and decodes none of them twice. A picture that is
// not there stays missing; a store left before anything was asked for waits for its thread.
TEST(Pictures, DecodedAheadLooksTheSame) {
    auto frame = [](bool ahead, std::size_t* wanted, int* decoded) {
        TestGame t;
        QtPictureStore store(KAVREK_PICTURES_DIR);
        WindowModel& ui = t.g().ui;
        ui.setPictureStore(&store);
        if (ahead) store.decodeAhead({{ui.background->pictureHolder, ui.background->pictureKind}});
        programStart(t.g());
        const QtPictureStore::Wanted shown = QtPictureStore::shownPictures(ui);
        *wanted = shown.size();
        if (ahead) store.decodeAhead(shown);
        QImage out = renderWindow(ui);
        *decoded = store.decodedCount();
        return out;
    };
    std::size_t plainWanted = 0, aheadWanted = 0;
    int plainDecoded = 0, aheadDecoded = 0;
    const QImage plain = frame(false, &plainWanted, &plainDecoded);
    const QImage ahead = frame(true, &aheadWanted, &aheadDecoded);
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(plain == ahead);
    EXPECT_EQ(plainWanted, std::size_t(plainDecoded)) << "named for the first frame is what it decodes";
    EXPECT_EQ(aheadDecoded, plainDecoded);

    QtPictureStore store(KAVREK_PICTURES_DIR);
    store.decodeAhead({{"NoSuchHolder", PicKind::Normal}, {"Logo", PicKind::Normal}, {"Logo", PicKind::Normal}});
    EXPECT_EQ(store.picture("NoSuchHolder", PicKind::Normal), nullptr);
    const Image* logo = store.picture("Logo", PicKind::Normal);
    ASSERT_NE(logo, nullptr);
    QtPictureStore again(KAVREK_PICTURES_DIR);
    const Image* direct = again.picture("Logo", PicKind::Normal);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(logo->pixels, direct->pixels);
    EXPECT_EQ(store.decodedCount(), 1);
    EXPECT_EQ(store.picture("Logo", PicKind::Normal), logo);

    QtPictureStore left(KAVREK_PICTURES_DIR);
    left.decodeAhead({{"THE_KAVREK", PicKind::Normal}});
}

namespace {
double luminance(std::uint32_t argb) {
    auto lin = [](std::uint32_t c8) {
        const double c = c8 / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((argb >> 16) & 255) + 0.7152 * lin((argb >> 8) & 255) + 0.0722 * lin(argb & 255);
}
}  // namespace

// The message screen's grey text reads on every pixel of the glass behind it (4.5:1 at least).
TEST(Pictures, MessageTextStandsOutFromTheGlass) {
    TestGame t;
    QtPictureStore store(KAVREK_PICTURES_DIR);
    const Image* screen = store.picture("Screen", PicKind::Normal);
    ASSERT_NE(screen, nullptr);
    const Control& label = t.g().ui.get("ScreenLabel");  // its place on the screen is the glass
    EXPECT_EQ(label.foreColor, kScreenText);
    const std::uint32_t text = kScreenText.argb();
    double worst = 100;
    for (int y = label.top; y < label.top + label.height; ++y)
        for (int x = label.left; x < label.left + label.width; ++x) {
            const double glass = luminance(screen->pixels[static_cast<std::size_t>(y * screen->width + x)]);
            worst = std::min(worst, (glass + 0.05) / (luminance(text) + 0.05));
        }
    EXPECT_GE(worst, 4.5);
}
