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

// A font by face name and size in tenths of a point, sized in pixels.
QFont makeFont(const QString& face, int tenthsOfPoint, int weight = QFont::Normal, bool italic = false);

} // namespace pebble
