// Without the Pictures folder the start screen still shows buttons with their words, they still
// work, and a line says what is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "platform/game_window.h"
#include "platform/qt_pictures.h"
#include "platform/window_painter.h"
#include "support/test_game.h"

namespace {

int countPixels(const QImage& img, const QRect& r, bool (*match)(QColor)) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += match(img.pixelColor(x, y)) ? 1 : 0;
    return n;
}
bool plainFace(QColor c) { return c == QColor(200, 200, 200); }
bool darkText(QColor c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }
bool noteYellow(QColor c) { return c.red() > 120 && c.green() > 100 && c.blue() < 60; }

// The fixed window region where the start screen's line about the missing pictures is looked for,
// found by its yellow pixels.
const QRect kNotes(370, 490, 593, 160);

}  // namespace

TEST(MissingPictures, StartScreenShowsPlainCaptionedButtonsAndSaysWhy) {
    QTemporaryDir nothing;
    QtPictureStore store(nothing.path());
    TestGame t;
    WindowModel& ui = t.g().ui;
    ui.setPictureStore(&store);
    programStart(t.g());
    // The empty temporary folder must yield no pictures at all, or the checks below would not test
    // the fallback.
    ASSERT_TRUE(store.foundNone());
    const QImage img = renderWindow(ui);
    const QRect button = windowRect(ui, ui.get("Weiterspielen"));
    // Without pictures, more than half of the button must be the plain grey face; the paired test
    // below expects less than half once the pictures are there.
    EXPECT_GT(countPixels(img, button, plainFace), button.width() * button.height() / 2);
    EXPECT_GT(countPixels(img, button, darkText), 10);  // "Neues Spiel"
    EXPECT_GT(countPixels(img, kNotes, noteYellow), 100);
    // The words are only painted; the button's caption in the model stays empty.
    EXPECT_EQ(ui.get("Weiterspielen").caption, "");  // the model is left as it is

    GameWindow w(t.g());
    w.show();
    const QPointF at = QPointF(button.center());
    // Only a press is sent, at the centre of the button's window rectangle, and it alone must set
    // the start mode to "NEWGAME".
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    EXPECT_EQ(t.s().startMode, "NEWGAME");
}

TEST(MissingPictures, WithThePicturesNothingIsAdded) {
    QtPictureStore store(KAVREK_PICTURES_DIR);
    TestGame t;
    t.g().ui.setPictureStore(&store);
    programStart(t.g());
    ASSERT_FALSE(store.foundNone());
    const QImage img = renderWindow(t.g().ui);
    EXPECT_EQ(countPixels(img, kNotes, noteYellow), 0);
    const QRect button = windowRect(t.g().ui, t.g().ui.get("Weiterspielen"));
    EXPECT_LT(countPixels(img, button, plainFace), button.width() * button.height() / 2);
}
