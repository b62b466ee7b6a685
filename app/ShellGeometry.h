#pragma once
#include <QRect>
#include <QSize>

// Where things go for a display mode (2 full screen, 1 window, negative when
// minimised from them) on a screen of the given size. Rectangles are in the
// main window's client coordinates, except windowRectFor, which is on the screen.
QRect windowRectFor(int displayMode, QSize screen);
QRect contentRectFor(int displayMode, QSize screen);
// The menu's very first place: the content rectangle's corner, stretched to
// stay centred (one pixel more than the content when the margins are odd).
QRect menuFirstPlacement(QSize screen);
