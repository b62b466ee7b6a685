#pragma once
// The shared look of every picture the generator draws: palette, fonts,
// glossy "candy" buttons with their masks, panels, boards, shadows and
// decorations. See STYLE.md beside this file for how to use it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

class ArtSink;

namespace art {

// ---------------------------------------------------------------- palette
// Fixed colours of the program. Backgrounds are light and warm; strong
// colours are kept for buttons, digits and decorations.
namespace pal {
inline const QColor ink{0x3B, 0x2A, 0x1E};       // dark brown text and outlines
inline const QColor inkSoft{0x7A, 0x5C, 0x44};   // secondary text
inline const QColor paper{0xFF, 0xF8, 0xE7};     // cream panels, cards
inline const QColor paperEdge{0xE8, 0xD2, 0xA8}; // edge of cream panels
inline const QColor skyTop{0x8F, 0xD3, 0xFF};    // top of sky backgrounds
inline const QColor skyBottom{0xD9, 0xF1, 0xFF}; // bottom of sky backgrounds
inline const QColor grass{0x8B, 0xD1, 0x5C};
inline const QColor grassDark{0x4E, 0x9A, 0x2E};
inline const QColor wood{0xC2, 0x84, 0x4A}; // board frames
inline const QColor woodDark{0x7D, 0x4E, 0x25};
inline const QColor chalkboard{0x2E, 0x6B, 0x52}; // blackboard green
inline const QColor chalk{0xF7, 0xF7, 0xEE};
inline const QColor sun{0xFF, 0xD2, 0x3F}; // stars, sparkles
inline const QColor sunDark{0xE0, 0x9A, 0x10};
inline const QColor rose{0xFF, 0x7E, 0x9D};       // hearts, accents
inline const QColor titleRed{0xE8, 0x4A, 0x3C};   // titles
inline const QColor shadow{0x40, 0x2A, 0x10, 90}; // soft drop shadows
} // namespace pal

// A colour family for a button or a panel: light top of the gradient, base
// colour, dark rim and lip, and the colour of the label's outline.
struct Hue {
    QColor light;
    QColor base;
    QColor dark;
    QColor textOutline;
};

namespace hues {
extern const Hue orange; // "new game", the mixed practice
extern const Hue sky;    // "return", the card game
extern const Hue grass;  // "hint", the column practice
extern const Hue berry;  // pink: the memory game
extern const Hue grape;  // purple: the elimination game
extern const Hue teal;   // the multiplication blocks
extern const Hue sun;    // yellow: the matchsticks (dark label outline)
extern const Hue coral;  // the web page
extern const Hue cherry; // red: close, warnings
extern const Hue stone;  // grey-blue: neutral caption buttons
extern const Hue gray;   // disabled look
} // namespace hues

// A lighter (factor > 0) or darker (factor < 0) version of a hue, -1..1.
Hue shade(const Hue& hue, double factor);

// ---------------------------------------------------------------- canvas
// Every picture is drawn once per scale (1, 2 and 3: the screen's @2x and
// @3x copies). A canvas holds scale pixels per unit and carries that device
// pixel ratio, so drawing code works in units and never sees the scale.
void setDrawingScale(int scale);
int drawingScale();
// The canvas's rectangle in units.
QRectF area(const QImage& canvas);
// A canvas smoothly reduced to the given size in units, at the same scale.
QImage reduced(const QImage& canvas, QSize units);
// An opaque picture filled with one colour (BITMAP resources are opaque).
QImage opaqueCanvas(QSize size, const QColor& fill);
// A fully transparent picture (PNG resources, cursors, the icon).
QImage clearCanvas(QSize size);
// Antialiasing for shapes, text and scaled pictures.
void smooth(QPainter& p);

// ---------------------------------------------------------------- fonts
// Bold, clear label face for buttons and titles ("Noto Sans CJK SC" Bold).
QFont labelFont(qreal pixelSize, int weight = QFont::Bold);
// Friendly hand-written face for captions, bubbles and praise ("LXGW WenKai").
QFont friendlyFont(qreal pixelSize, int weight = QFont::Bold);
// Seven-segment digits ("DSEG7 Classic" Bold) for clocks and counters.
QFont digitFont(qreal pixelSize);
// The largest pixel size (<= maxPx) at which text fits the box in font f.
qreal fitPixelSize(const QString& text, QFont f, QSizeF box, qreal maxPx);

// ---------------------------------------------------------------- text
// Text with a rounded outline of width `outline` around each glyph and an
// optional soft shadow underneath; the look of every label and title.
struct TextStyle {
    QColor fill = Qt::white;
    QColor outline = pal::ink;
    qreal outlineWidth = 3.0;    // 0: no outline
    QColor shadow = pal::shadow; // alpha 0: no shadow
    QPointF shadowOffset{0, 2};
};
void drawText(QPainter& p, const QRectF& box, int alignFlags, const QString& text, const QFont& font,
              const TextStyle& style = {});
// The text fitted into the box (shrinks the font when needed) and centred.
void drawFittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, qreal maxPx,
                    const TextStyle& style = {});

// ---------------------------------------------------------------- shadows
// A blurred copy of `path` filled with `colour`, drawn offset under it.
void drawSoftShadow(QPainter& p, const QPainterPath& path, QPointF offset = {0, 4}, qreal blur = 6,
                    const QColor& colour = pal::shadow);
// A box blur of an ARGB picture (three passes approximate a Gaussian).
QImage blurred(const QImage& image, int radius);

// ---------------------------------------------------------------- buttons
enum class ButtonState {
    Normal,
    Pressed,
    Hover,
    Disabled
};

// The candy button: a rounded face with a glossy top over a darker lip that
// gives depth. Pressed pushes the face onto the lip; hover brightens it and
// adds a sparkle; disabled turns it grey. The outline is the mask's outline.
struct ButtonSpec {
    QSize size;    // the mask's size
    QString label; // Chinese label; may be empty when an icon is given
    Hue hue = hues::orange;
    QImage icon;         // optional picture left of the label (or centred alone)
    qreal radius = -1;   // corner radius; -1 gives a pill (half the height)
    qreal maxFontPx = 0; // 0: 55 % of the face height
};

// Shared sizes: module command buttons take pics::ModuleButtonMask, menu buttons
// pics::MenuButtonMask.
inline constexpr QSize kModuleButtonSize{115, 34};
inline constexpr qreal kModuleButtonRadius = 13;
inline constexpr QSize kMenuButtonSize{186, 50};
inline constexpr qreal kMenuButtonRadius = 20;

// A module command button (115 x 34, on pics::ModuleButtonMask) with an optional icon.
ButtonSpec moduleButton(const QString& label, const Hue& hue, const QImage& icon = {});

QPainterPath buttonShape(QSize size, qreal radius = -1);
QImage drawButton(const ButtonSpec& button, ButtonState state);
// White inside, black outside: exactly the pixels the skin paints as button.
QImage drawButtonMask(QSize size, qreal radius = -1);
// Adds normal, pressed and hover (and disabled when id != 0) to the library.
void addButtonSkins(ArtSink& sink, const ButtonSpec& button, int normal, int pressed, int hover, int disabled = 0);
// The three looks' ids of a key in a keypad's table.
struct SkinIds {
    int normal, down, over;
};
inline void addButtonSkins(ArtSink& sink, const ButtonSpec& button, SkinIds ids)
{
    addButtonSkins(sink, button, ids.normal, ids.down, ids.over);
}

// ---------------------------------------------------------------- icons
// Small white glyphs for buttons, drawn into a transparent square of side s.
QImage iconArrowBack(int s); // curved arrow pointing left (return)
QImage iconRestart(int s);   // circular arrow (new game / restart)
QImage iconBulb(int s);      // light bulb (hint / demonstration)
QImage iconStar(int s);      // star

// ---------------------------------------------------------------- panels and backgrounds
// The practices' status wells for time, right and wrong answers: blue, green
// and rose rounded strips, the first at firstWell and the others pitch below.
void drawStatusWells(QPainter& p, const QRectF& firstWell, qreal pitch);
// A rounded cream card with a coloured rim and a soft shadow.
void drawPanel(QPainter& p, const QRectF& r, const Hue& rim = hues::orange, qreal radius = 18);
// A wooden frame with grain and a soft shadow; boards and pages sit inside it.
void drawWoodFrame(QPainter& p, const QRectF& r, qreal radius);
// A green chalkboard in a wooden frame; returns the writable inner rectangle.
QRectF drawBoard(QPainter& p, const QRectF& r);
// The same with the wood's width chosen: sideWood left and right, endWood top and bottom.
QRectF drawBoard(QPainter& p, const QRectF& r, qreal sideWood, qreal endWood);
// Light sky gradient with soft clouds; the rectangle is filled completely.
void drawSkyBackground(QPainter& p, const QRectF& r);
// Cream paper with a faint dotted grid, for module backgrounds.
void drawPaperBackground(QPainter& p, const QRectF& r);
// A rolling green hill (part of sky scenes), its top edge at `top`.
void drawHill(QPainter& p, const QRectF& r, qreal top, const QColor& colour);

// ---------------------------------------------------------------- decorations
void drawStar(QPainter& p, QPointF centre, qreal radius, const QColor& colour = pal::sun, qreal rotationDeg = 0);
void drawSparkle(QPainter& p, QPointF centre, qreal radius, const QColor& colour = Qt::white);
void drawCloud(QPainter& p, QPointF centre, qreal width, const QColor& colour = Qt::white);
void drawHeart(QPainter& p, QPointF centre, qreal size, const QColor& colour = pal::rose);
// A glossy round bead (abacus bead, pebble, bubble).
void drawBead(QPainter& p, const QRectF& r, const QColor& colour);
// A smooth pebble with a highlight.
void drawPebble(QPainter& p, const QRectF& r, const QColor& colour);
// A little wooden abacus with coloured beads (the program's mark).
void drawAbacus(QPainter& p, const QRectF& r);
// The program's pointing hand, as its cursor shows it, side pixels square;
// the fingertip is at (11, 1) / 32 of the side.
QImage pointingHandPicture(int side);
// A white glossy highlight over the top half of a shape.
void drawGloss(QPainter& p, const QPainterPath& shape, qreal strength = 0.55);

} // namespace art
