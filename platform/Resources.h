#pragma once
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

class QPainter;

// The picture library (pictures.rcc beside the program) and the program's own
// resources (cursors, icon), both addressed by their ids, which code writes by
// name (pics::MenuBackground, #include "PictureIds.h").
//   library:  :/pictures/BITMAP/<id>.bmp, :/pictures/PNG/<id>.png, :/pictures/JPG/<id>.jpg
//   own:      :/own/CURSOR/<id>.png (hot spot in the PNG text key "hotspot" as "x,y"),
//             :/own/ICON/<id>.png (pics::ProgramIcon)
// Each exists at scale 1, 2 and 3 (<id>@2x.png, <id>@3x.png); the loaders hand
// out the copy for the screen's device pixel ratio, reduced to exactly that
// ratio when it is fractional and carrying it, so screens keep working in
// 1024 x 768 units while pictures go onto the screen pixel for pixel.
// Every picture and cursor is decoded once and shared from then on: loading
// the same id again costs a look-up, so a screen may load in every redraw.
// Painting on a loaded picture changes the screen's own copy only.
namespace pebble {

// Folder of the running executable.
QString programDir();
// A file that comes with the program: beside it, else in the installation's
// share/pebblecount folder (see core/ProgramFiles.h). Accepts "./" and "\\".
QString programFile(const QString& relativePath);

// Registers the picture library; false when the file is missing or unreadable.
bool loadResourceLibrary(const QString& path);
void unloadResourceLibrary();
bool resourceLibraryLoaded();

// A BITMAP resource; a null image when the id is missing.
QImage loadBitmap(int id);

// A typed image ("PNG" or "JPG") as 32-bit ARGB; null when missing.
QImage loadImage(int id, const char* type);

// Premultiplies colour by alpha (channel * alpha / 255, rounded down), so the
// image blends source-over with its own alpha when drawn.
void prepareAlpha(QImage& image);

// Loads a "PNG" resource and prepares it for alpha drawing in one step.
QImage loadAlphaPng(int id);

QCursor programCursor(int id);
QIcon programIcon();

// The device pixel ratio pictures and back buffers are made for: Qt's scale
// factor for the whole program (1 before the application object exists).
qreal pictureScale();

// A picture's size in 1024 x 768 units.
QSize unitSize(const QImage& image);

// A back buffer of the given size in units, with pictureScale() pixels per
// unit, so what is painted into it stays as sharp as on the screen itself.
QImage screenImage(QSize units, QImage::Format format);

// Draws the part `source` (in units) of a picture at `target`; QPainter takes
// a source rectangle in the picture's own pixels.
void drawPart(QPainter& painter, QPointF target, const QImage& image, const QRectF& source);

} // namespace pebble
