#pragma once
#include <QRect>
#include <QSize>

// How the main window stands. Minimised, it remembers what it was minimised
// from, and comes back to that.
enum class DisplayMode {
    FullScreen,
    Window,
    MinimisedFromFullScreen,
    MinimisedFromWindow
};

constexpr bool isWindowed(DisplayMode mode)
{
    return mode == DisplayMode::Window || mode == DisplayMode::MinimisedFromWindow;
}
constexpr bool isMinimised(DisplayMode mode)
{
    return mode == DisplayMode::MinimisedFromFullScreen || mode == DisplayMode::MinimisedFromWindow;
}
// The mode minimised from mode (a minimised mode stays as it is)...
constexpr DisplayMode minimisedFrom(DisplayMode mode)
{
    return isMinimised(mode) ? mode
        : isWindowed(mode)   ? DisplayMode::MinimisedFromWindow
                             : DisplayMode::MinimisedFromFullScreen;
}
// ... and back (a mode that is not minimised stays as it is).
constexpr DisplayMode restoredFrom(DisplayMode mode)
{
    return !isMinimised(mode) ? mode : isWindowed(mode) ? DisplayMode::Window : DisplayMode::FullScreen;
}

// Where things go in a display mode on a screen of the given size.
// Rectangles are in the main window's client coordinates, except
// windowRectFor, which is on the screen.
QRect windowRectFor(DisplayMode mode, QSize screen);
QRect contentRectFor(DisplayMode mode, QSize screen);
// The menu's very first place: the content rectangle's corner, stretched to
// stay centred (one pixel more than the content when the margins are odd).
QRect menuFirstPlacement(QSize screen);
