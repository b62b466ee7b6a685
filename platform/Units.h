#pragma once
#include <QFont>
#include <QRect>
#include <QString>

// Layout units of the original dialogs, fixed so layouts never depend on the
// screen's DPI.
namespace pebble {

constexpr int dluX(int x) { return x * 3 / 2; }
constexpr int dluY(int y) { return y * 13 / 8; }
inline QRect dluRect(int x, int y, int w, int h) { return QRect(dluX(x), dluY(y), dluX(w), dluY(h)); }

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
QFont makeFont(const QString& face, int tenthsOfPoint, int weight = QFont::Normal, bool italic = false);

} // namespace pebble
