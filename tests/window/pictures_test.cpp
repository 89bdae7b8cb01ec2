// Every picture the window refers to is made by the generator, in the size of its control.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/qt_pictures.h"
#include "platform/window_painter.h"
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
