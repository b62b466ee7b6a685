#pragma once
#include <QFont>
#include <QRect>
#include <QString>

// Layouts are measured in units of the 1024 x 768 design, never in the
// screen's DPI: Qt's scale factor makes them as large as the screen.
namespace pebble {

// Tenths of a point at 96 DPI.
constexpr int tenthsToPixels(int tenths) { return tenths * 96 / 720; }

// A rectangle by its edges, right and bottom exclusive: how the screens'
// layouts are measured.
constexpr QRect ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// The program's type faces by their part. Each is a family name of our own,
// resolved at start-up to fonts that come with the program or the system
// (PebblecountApp::registerFonts), so a screen never names a font file.
enum class Face {
    Text,    // Chinese running text: lists, dialogs, the practice board (a Song face)
    Sans,    // figures and Latin labels
    Serif,   // the link game's items and the card game's list
    Digits,  // seven-segment clocks and counters
    Cartoon, // the friendly face of the multiplication blocks and the badge
};
QString faceFamily(Face face);

// A font by its part and size in tenths of a point, sized in pixels.
QFont makeFont(Face face, int tenthsOfPoint, int weight = QFont::Normal, bool italic = false);

} // namespace pebble
