#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QFontMetrics;

// How the current problem is laid out on the practice board: a grid of equal
// cells whose size depends on the length of the problem, lines centred, no
// number and no blank ever split across two lines.
struct BoardLine {
    QString text; // "*" and "/" stand for "×" and "÷", "_" for the blank
    int x = 0;    // left of the first cell
    int y = 0;    // top of the line
};

// How far the ink of the board's characters reaches above and below the
// baseline in the face that is really drawn, in pixels.
struct GlyphReach {
    int above = 0;
    int below = 0;
};

struct BoardLayout {
    int fontTenths = 220; // the text face's size in tenths of a point
    int cellWidth = 15;
    int lineHeight = 32; // grown where the face's ink needs more
    int baseline = 26;   // from the top of a line
    std::vector<BoardLine> lines;
    QRect blankLine; // the line of the blank where the answer text stands (null when none)
    QRect blankRule; // the 1-pixel rule under the blank
};

// The grid's cell width for a board size (tenths of a point).
int boardCellWidth(int fontTenths);

// font, made smaller where its digits are wider than a cell of the grid.
QFont fitBoardFont(QFont font, int cellWidth);

// The ink reach of the face at a board size (tenths of a point).
using GlyphMeasure = std::function<GlyphReach(int fontTenths)>;

// problem: the problem text with "×", "÷" and one "?"; answerLength: the
// length of its answer text (the blank is two characters longer). Lines are
// tall enough for the measured ink with the blank's rule below it; without
// a measure the nominal grid is used.
BoardLayout layoutBoard(const QString& problem, int answerLength, const GlyphMeasure& measure = {});

// Where to cut text so that the first line has at most perLine characters
// and neither a number nor a run of underscores is split.
int boardLineBreak(const QString& text, int perLine);

// Ink reach of every character the board shows (digits, point, operators,
// brackets, "=", and the descenders a typed answer may have) in the face of
// metrics.
GlyphReach measureBoardGlyphs(const QFontMetrics& metrics);

// One character as drawn: the cell it owns and the baseline origin that
// centres its ink in that cell.
struct BoardGlyph {
    QChar ch; // as shown: "×" and "÷" for "*" and "/"
    QRect cell;
    QPoint origin;
};

// The characters of the layout (blank cells excluded) placed in metrics' face.
std::vector<BoardGlyph> placeBoardGlyphs(const BoardLayout& layout, const QFontMetrics& metrics);

// Baseline origin of the answer text, centred in the blank.
QPoint blankTextOrigin(const BoardLayout& layout, const QFontMetrics& metrics, const QString& text);
