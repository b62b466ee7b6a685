/*
 * Tests a button drawn from pictures and cut to the outline of a mask. Most tests build small
 * single-colour pictures with filled, hand them over through setSkinImages and then look at size,
 * clicks or painted pixels; those that need picture ids go through setSkin. clicksAt sends a press
 * and a release straight to the button, so hit testing is checked without a real pointer. Colours
 * tell the states apart: red is normal, gray is disabled, and the pressed and hover pictures take
 * the other two.
 */
#include "platform/SkinButton.h"

#include "PictureIds.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 40 x 20 button whose outline is the left half of its mask.
QImage leftHalfMask()
{
    QImage mask = filled({40, 20}, Qt::black);
    // White is inside the outline and black outside. The temporary painter ends with this
    // statement, so the mask is complete when it is returned.
    QPainter(&mask).fillRect(0, 0, 20, 20, Qt::white);
    return mask;
}

// Clicks once at pos and returns how many clicked signals came: 1 inside the outline, 0 outside.
int clicksAt(SkinButton& button, QPoint pos)
{
    int clicks = 0;
    auto connection = QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QMouseEvent press(QEvent::MouseButtonPress, pos, button.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, button.mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
    // Read between the two events, because the release raises the button again.
    const bool wasDown = button.isDown();
    QCoreApplication::sendEvent(&button, &release);
    // The lambda refers to the local clicks, so the connection must not outlive this call.
    QObject::disconnect(connection);
    // A press outside the outline must not lower the button either, so being down and clicking
    // have to agree.
    EXPECT_EQ(wasDown, clicks > 0) << pos.x() << "," << pos.y();
    return clicks;
}

TEST(SkinButton, TakesSizeAndClickOutlineFromTheMask)
{
    SkinButton button;
    button.setSkinImages(filled({60, 30}, Qt::red), filled({60, 30}, Qt::green), filled({60, 30}, Qt::blue), QImage(),
                         leftHalfMask());
    // The mask measures 40 x 20 and the pictures 60 x 30, so this size can only have come from the
    // mask.
    EXPECT_EQ(button.size(), QSize(40, 20));
    EXPECT_EQ(clicksAt(button, {5, 10}), 1);
    EXPECT_EQ(clicksAt(button, {19, 19}), 1);
    // The white half covers columns 0 to 19, so x = 19 is the last column that clicks and x = 20
    // the first that does not.
    EXPECT_EQ(clicksAt(button, {20, 10}), 0);
    EXPECT_EQ(clicksAt(button, {35, 5}), 0);
}

TEST(SkinButton, WithoutAMaskTheWholeNormalPictureIsTheButton)
{
    SkinButton button;
    button.setSkinImages(filled({30, 12}, Qt::red), QImage(), QImage());
    EXPECT_EQ(button.size(), QSize(30, 12));
    // The last pixel of a 30 x 12 picture, to show that the clickable area reaches its far corner.
    EXPECT_EQ(clicksAt(button, {29, 11}), 1);
}

TEST(SkinButton, MissingPicturesLeaveAnInvisibleButtonThatStillWorks)
{
    SkinButton button;
    button.resize(28, 28);
    button.setSkin({.normal = 999901, .down = 999902, .over = 999903, .mask = 999904});
    // With neither mask nor normal picture to measure, the button keeps the size it had, and the
    // whole of it takes clicks.
    EXPECT_EQ(button.size(), QSize(28, 28));
    EXPECT_EQ(clicksAt(button, {3, 3}), 1);
}

TEST(SkinButton, ShowsThePictureOfItsState)
{
    const QSize size(40, 20);
    struct Case {
        const char* state;
        bool withDisabledPicture;
        bool enabled, down;
        QColor shown;
    };
    // A disabled button without a picture of its own falls back to the normal one, hence red in
    // the last row.
    const Case cases[] = {
        {"normal", true, true, false, Qt::red},
        {"pressed", true, true, true, Qt::green},
        {"disabled", true, false, false, Qt::gray},
        {"disabled without its own picture", false, false, false, Qt::red},
    };
    for (const Case& c : cases) {
        SkinButton button;
        button.setSkinImages(filled(size, Qt::red), filled(size, Qt::green), filled(size, Qt::blue),
                             c.withDisabledPicture ? filled(size, Qt::gray) : QImage(), leftHalfMask());
        button.setEnabled(c.enabled);
        button.setDown(c.down);
        const QImage shot = button.grab().toImage();
        // The point (5, 5) lies in the white half of the mask, where the picture shows.
        EXPECT_EQ(QColor(shot.pixel(5, 5)), c.shown) << c.state;
    }
}

TEST(SkinButton, MarksTheKeyboardFocus)
{
    // Pixels unlike the picture's own single colour.
    auto marked = [](const QImage& shot) {
        // Counting differences from the corner works even if the mark covers the corner itself,
        // since the pixels still showing the picture then differ from it.
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixel(x, y) != shot.pixel(0, 0);
        return count;
    };
    SkinButton button;
    button.setSkinImages(filled({60, 30}, Qt::red), filled({60, 30}, Qt::green), filled({60, 30}, Qt::blue));
    button.setFocusPolicy(Qt::StrongFocus);
    button.show();
    button.activateWindow();
    button.setFocus();
    // Focus comes only after the window system has activated the window, which takes some rounds
    // of events. The limit of 100 lets the test fail instead of hanging.
    for (int i = 0; i < 100 && !button.hasFocus(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(button.hasFocus());
    EXPECT_GT(marked(button.grab().toImage()), 0);
    button.clearFocus();
    EXPECT_EQ(marked(button.grab().toImage()), 0);
}

} // namespace

// A double click reaches a widget as press, release, press, double click,
// release. A keypad key counts both presses; a command button that opts in
// acts once, and acts again on the next single click.
TEST(SkinButton, DoubleClickCountsOnceOnlyWhereTheButtonAsksForIt)
{
    for (const bool once : {false, true}) {
        SkinButton button;
        button.setSkinImages(filled({40, 20}, Qt::red), filled({40, 20}, Qt::blue), filled({40, 20}, Qt::green));
        button.setDoubleClickIsOneClick(once);
        int clicks = 0;
        QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
        const QPoint pos(10, 10);
        auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, pos, button.mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        EXPECT_EQ(clicks, once ? 1 : 2) << once;
        // The second press must not leave the button looking pressed, even where its click is not
        // counted.
        EXPECT_FALSE(button.isDown()) << once;
        // clicksAt connects a counter of its own, so the 1 stands for this click alone; clicks
        // rises too but is not read again.
        EXPECT_EQ(clicksAt(button, pos), 1) << once;
    }
}

namespace {
// At a fractional scale the skin is cut along a mask of the screen's own
// resolution; the cut must follow the mask over the whole picture, not only
// over its top-left part.
TEST(SkinButton, FineCutFollowsTheMaskAtAFractionalScale)
{
    for (const qreal ratio : {1.875, 2.8125}) {
        const QSize units(40, 20);
        // 40 x 20 units at 1.875 make 75 x 37.5, rounded to 75 x 38 pixels; at 2.8125 they make
        // 112.5 x 56.25, rounded to 113 x 56. The size check below needs both to come back as 40 x
        // 20.
        const QSize pixels = (QSizeF(units) * ratio).toSize();
        QImage picture = filled(pixels, Qt::red);
        QImage mask = filled(pixels, Qt::black);
        // Painted before the ratio is set, so these are plain pixels: at 1.875 the white part is
        // 75 / 2 = 37 columns wide.
        QPainter(&mask).fillRect(0, 0, pixels.width() / 2, pixels.height(), Qt::white);
        picture.setDevicePixelRatio(ratio);
        mask.setDevicePixelRatio(ratio);
        SkinButton button;
        button.setSkinImages(picture, QImage(), QImage(), QImage(), mask);
        ASSERT_EQ(button.size(), units) << ratio;

        QImage shot(pixels, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        shot.fill(Qt::transparent);
        // Leaving out DrawWindowBackground keeps the pixels outside the cut transparent, which the
        // alpha check below relies on.
        button.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // Stays two pixels clear of the edge on either side, to allow for rounding. At 1.875 the
        // edge is at column 37, so column 35 must be red and column 39 empty.
        const int inside = pixels.width() / 2 - 2;
        for (const QPoint at : {QPoint(1, 1), QPoint(inside, 1), QPoint(inside, pixels.height() - 2)})
            EXPECT_EQ(QColor(shot.pixel(at)), QColor(Qt::red)) << ratio << " at " << at.x() << "," << at.y();
        for (const QPoint at : {QPoint(inside + 4, 1), QPoint(pixels.width() - 2, pixels.height() - 2)})
            EXPECT_EQ(qAlpha(shot.pixel(at)), 0) << ratio << " at " << at.x() << "," << at.y();
    }
}
} // namespace

// A screen reader hears what the pictures say: the skin's caption, else the
// words of a shared picture; a picture without words leaves the name alone.
TEST(SkinButton, IsNamedAfterItsSkin)
{
    struct Case {
        ButtonSkin skin;
        const char* name;
    };
    const Case cases[] = {
        {{.normal = pics::ModuleBackNormal}, "返回"},
        {{.normal = pics::MixedShowAnswersNormal}, "看答案"},
        {{.normal = pics::MatchstickUndoNormal}, "撤销"},
        {{.normal = pics::ModuleBackNormal, .caption = "回到菜单"}, "回到菜单"},
        {{.normal = pics::MenuPictureWeb}, "as before"},
    };
    for (const Case& c : cases) {
        SkinButton button;
        // A name set beforehand shows both outcomes: the skins with words replace it, and the one
        // without leaves it as it was.
        button.setAccessibleName(QStringLiteral("as before"));
        button.setSkin(c.skin);
        EXPECT_EQ(button.accessibleName(), QString::fromUtf8(c.name)) << c.name;
    }
}
