#pragma once
#include <QImage>
#include <QString>

// Large pictures as the screen takes them, kept on disk as plain pixels.
// Decoding a background, and on a screen of a fractional scale (1.40625 on a
// 1080-line screen) decoding its @2x copy and scaling it down, is most of the
// time to a screen's first frame. A kept copy is mapped from its file
// instead, shared with the system's file cache. A set is kept per scale, for
// the pictures file in use; the sets of another pictures file (an older
// version) are removed. A set holds at most 128 MB.
namespace pebble {

// Where the set lives (a folder of the user's cache) for the pictures file at
// libraryPath and this scale; an empty folder switches keeping off.
void openScaledPictures(const QString& folder, const QString& libraryPath, qreal scale);
void closeScaledPictures();

// The kept copy of a picture by its name; null when none is kept or the file
// is not one of ours.
QImage keptScaledPicture(const QString& name);

// Keeps a picture as the screen takes it (its device pixel ratio the set's
// scale); only ones large enough to be worth it are kept. True when it is.
bool keepScaledPicture(const QString& name, const QImage& image);

} // namespace pebble
