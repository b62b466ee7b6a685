/*
 * Computes placements from the mode and screen size alone: windowed modes get a fixed-size centred
 * frame with the content below a title strip, the others the whole screen with the content near
 * its middle.
 */
#include "ShellGeometry.h"

namespace {
constexpr int kWindowWidth = 981;
constexpr int kWindowHeight = 727;
constexpr int kContentWidth = 981;
constexpr int kContentHeight = 699;
constexpr int kTitleHeight = 28;

bool windowMode(int displayMode) { return displayMode == 1 || displayMode == -1; }
} // namespace

QRect windowRectFor(int displayMode, QSize screen)
{
    if (windowMode(displayMode))
        return QRect((screen.width() - kWindowWidth) / 2, (screen.height() - kWindowHeight) / 2, kWindowWidth,
                     kWindowHeight);
    return QRect(QPoint(0, 0), screen);
}

QRect contentRectFor(int displayMode, QSize screen)
{
    if (windowMode(displayMode))
        return QRect(0, kTitleHeight, kContentWidth, kContentHeight);
    const int left = (screen.width() - kContentWidth) / 2;
    // On 1920 x 1080 the corner is (469, 205): a centred top of 190, moved down by 15.
    const int top = (screen.height() - kContentHeight) / 2 + 15;
    return QRect(left, top, kContentWidth, kContentHeight);
}

QRect menuFirstPlacement(QSize screen)
{
    const QRect content = contentRectFor(2, screen);
    // The height leaves out that shift of 15: 1920 x 1080 gives 982 x 700, as both halved margins
    // were rounded down.
    return QRect(content.topLeft(),
                 QSize(screen.width() - 2 * content.left(),
                       screen.height() - 2 * ((screen.height() - kContentHeight) / 2)));
}
