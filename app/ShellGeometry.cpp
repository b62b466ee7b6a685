/*
 * Works out the rectangles of window, content and menu from the display mode and screen size
 * alone, keeping no state.
 */
#include "ShellGeometry.h"

#include "platform/core/PlayArea.h"

using pebble::kPlayAreaHeight;
using pebble::kPlayAreaWidth;
using pebble::kTitleHeight;
using pebble::kWindowHeight;
using pebble::kWindowWidth;

QRect windowRectFor(DisplayMode mode, QSize screen)
{
    if (isWindowed(mode))
        return QRect((screen.width() - kWindowWidth) / 2, (screen.height() - kWindowHeight) / 2, kWindowWidth,
                     kWindowHeight);
    return QRect(QPoint(0, 0), screen);
}

QRect contentRectFor(DisplayMode mode, QSize screen)
{
    if (isWindowed(mode))
        return QRect(0, kTitleHeight, kPlayAreaWidth, kPlayAreaHeight);
    const int left = (screen.width() - kPlayAreaWidth) / 2;
    const int top = (screen.height() - kPlayAreaHeight) / 2 + 15;
    return QRect(left, top, kPlayAreaWidth, kPlayAreaHeight);
}

QRect menuFirstPlacement(QSize screen)
{
    const QRect content = contentRectFor(DisplayMode::FullScreen, screen);
    // Halving drops an odd pixel: a spare width of 5 gives left 2 and a width of play area plus 1.
    // The height repeats the halving because content.top() includes the extra 15.
    return QRect(
        content.topLeft(),
        QSize(screen.width() - 2 * content.left(), screen.height() - 2 * ((screen.height() - kPlayAreaHeight) / 2)));
}
