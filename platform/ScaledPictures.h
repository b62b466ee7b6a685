#pragma once
#include <QImage>
#include <QString>

// Pictures reduced to a fractional screen scale (1.40625 on a 1080-line
// screen), kept on disk as plain pixels. Reducing a large picture means
// decoding its @2x copy and scaling it down: most of the time to the first
// frame on such a screen. A kept copy is mapped from the file instead, shared
// with the system's file cache. One set is kept, for the pictures file and
// the scale of the last start; a set for another one is removed.
namespace pebble {

// Where the set lives (a folder of the user's cache) for the pictures file at
// libraryPath and this scale; an empty folder switches keeping off.
void openScaledPictures(const QString& folder, const QString& libraryPath, qreal scale);
void closeScaledPictures();

// The kept copy of a picture by its name; null when none is kept or the file
// is not one of ours.
QImage keptScaledPicture(const QString& name);

// Keeps a reduced picture; only ones large enough to be worth it are kept.
void keepScaledPicture(const QString& name, const QImage& image);

} // namespace pebble
