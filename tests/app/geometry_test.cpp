/*
 * Checks the screen size test, the placement of content, window and menu, and the choice of the
 * configuration folder, with plain sizes and paths and no window opened. The rectangles go through
 * edgesOf, so each expectation reads as four edges and a failure prints them through PrintTo.
 */
#include "app/MainWindow.h"
#include "app/PebblecountApp.h"

#include <gtest/gtest.h>

namespace {

struct Edges {
    int left, top, right, bottom;
    bool operator==(const Edges&) const = default;
};

// Right and bottom lie one past the last pixel, unlike QRect::right() and bottom(), which are one
// less.
Edges edgesOf(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

void PrintTo(const Edges& e, std::ostream* os)
{
    *os << e.left << ", " << e.top << ", " << e.right << ", " << e.bottom;
}

TEST(ScreenCheck, NeedsAtLeast1024x768)
{
    struct Case {
        QSize screen;
        bool accepted;
    };
    const Case cases[] = {
        {{1024, 768}, true}, {{1023, 768}, false}, {{1280, 720}, false}, {{1024, 767}, false},
        {{1280, 800}, true}, {{768, 1024}, false}, {{1920, 1080}, true}, {{0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenLargeEnough(c.screen), c.accepted) << c.screen.width() << " x " << c.screen.height();
}

TEST(ContentRect, ByModeAndScreen)
{
    using enum DisplayMode;
    struct Case {
        DisplayMode mode;
        QSize screen;
        Edges content;
    };
    // In full screen the content moves by half of what the screen has beyond 1024 x 768: at 1280 x
    // 800 that is 128 and 16, so 21, 49 becomes 149, 65. In a window it starts at 0, 28 whatever
    // the screen.
    const Case cases[] = {
        {FullScreen, {1024, 768}, {21, 49, 1002, 748}},
        {MinimisedFromFullScreen, {1024, 768}, {21, 49, 1002, 748}},
        {FullScreen, {1280, 800}, {149, 65, 1130, 764}},
        {FullScreen, {1366, 768}, {192, 49, 1173, 748}},
        {FullScreen, {1920, 1080}, {469, 205, 1450, 904}},
        {Window, {1024, 768}, {0, 28, 981, 727}},
        {MinimisedFromWindow, {1920, 1080}, {0, 28, 981, 727}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edgesOf(contentRectFor(c.mode, c.screen)), c.content)
            << "mode " << int(c.mode) << " on " << c.screen.width();
}

TEST(WindowRect, FullScreenOrCentredWindow)
{
    EXPECT_EQ(edgesOf(windowRectFor(DisplayMode::FullScreen, {1024, 768})), (Edges{0, 0, 1024, 768}));
    // The window is 981 x 727; the spare 43 and 41 pixels are halved and rounded down to 21 and
    // 20.
    EXPECT_EQ(edgesOf(windowRectFor(DisplayMode::Window, {1024, 768})), (Edges{21, 20, 1002, 747}));
    EXPECT_EQ(edgesOf(windowRectFor(DisplayMode::MinimisedFromWindow, {1280, 800})), (Edges{149, 36, 1130, 763}));
}

TEST(MenuFirstPlacement, OnePixelMoreWhenTheMarginsAreOdd)
{
    EXPECT_EQ(edgesOf(menuFirstPlacement({1024, 768})), (Edges{21, 49, 1003, 749}));
    EXPECT_EQ(edgesOf(menuFirstPlacement({1280, 800})), (Edges{149, 65, 1131, 765}));
    EXPECT_EQ(edgesOf(menuFirstPlacement({1280, 1024})), (Edges{149, 177, 1131, 877}));
}

TEST(ConfigDir, AllUsersProfileFirstThenUserConfig)
{
    // A trailing slash must not be doubled, and an empty first path hands over to the second.
    EXPECT_EQ(configDirFor("/srv/profile", "/home/ann/.config"), "/srv/profile/Pebblecount/Config/");
    EXPECT_EQ(configDirFor("/srv/profile/", "/home/ann/.config"), "/srv/profile/Pebblecount/Config/");
    EXPECT_EQ(configDirFor("", "/home/ann/.config"), "/home/ann/.config/Pebblecount/Config/");
}

} // namespace
