// Every picture the window refers to is made by the generator, in the size of its control.
#include <gtest/gtest.h>

#include "platform/qt_pictures.h"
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
