/*
 * Turns matchstick equations into numbered blocks flowed onto pages, and on request adds key pages
 * that draw the solved equation with the moved matches marked. One block builder serves both,
 * switched by a key flag, so puzzle and key share their measurements. The spacing of the cells is
 * worked out in one place and used for the matches and for the characters under them. Cells are
 * laid out in screen pixels and scaled to sheet units, so code that draws here has to know which
 * of the two the painter is in.
 */
#include "pdf/MatchstickSheet.h"

#include "pdf/ColumnSheet.h"
#include "pdf/SheetFlow.h"
#include "pdf/Sheets.h"

#include "modules/matchstick/model/MatchGrid.h"
#include "modules/matchstick/model/MatchSolutions.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace pdfsheet {
namespace {

using namespace matchstick;

constexpr double kScale = 1.5;                         // sheet units per screen pixel: a match 1 cm long
constexpr int kSticksTop = kCellTop - kStickThickness; // the row of sticks, with room for their thickness
constexpr int kSticksBottom = kCellBottom + kStickThickness;
constexpr double kHeadingPoints = 12;
constexpr double kGap = 20;
constexpr double kShelfGap = 40;
constexpr double kSolutionsPoints = 10;
constexpr int kWidestGap = 45;      // between two cells, as the game spaces short equations
constexpr double kTakenAwayPen = 5; // 0.5 mm: dashes that survive a printer's halftoning
const QColor kSoftInk(90, 90, 90);
const QColor kPutDown(Qt::black);

constexpr double kCharactersHeight = 55;

// A match in the puzzle but not in the solution is TakenAway, one only in the solution PutDown;
// the others, and both lines of the equals sign, are Plain.
enum class Look {
    Plain,
    TakenAway,
    PutDown
};

// The multiplication and division signs are replaced here; other characters, the minus among them,
// go through sheetMath.
QString shown(char c)
{
    switch (c) {
    case '*':
        return QStringLiteral("×");
    case '/':
        return QStringLiteral("÷");
    default:
        return sheetMath(QString(QLatin1Char(c)));
    }
}

QString shownEquation(const std::string& equation)
{
    QString text;
    for (char c : equation)
        text += shown(c);
    return text;
}

// A match along a stick's centre line, its head at the upper end (the right
// end of a lying match) as the game's pictures have it: a wooden body
// outlined in black and a black head, which print clearly without colour.
void drawMatch(QPainter& p, StickLine line, Look look)
{
    QPointF tail(line.start.x, line.start.y), head(line.end.x, line.end.y);
    // Y grows downwards, so the larger y is the lower end. A line from (0, 10) to (0, 40) is
    // turned round to put the head at y 10; a lying one only if its head is on the left.
    if (head.y() > tail.y() || (head.y() == tail.y() && head.x() < tail.x()))
        std::swap(tail, head);
    const QLineF centre(tail, head);
    const double thickness = kStickThickness;
    const double headLength = thickness * 1.9;
    p.save();
    p.translate(tail);
    // QLineF counts angles anticlockwise and the painter turns clockwise, hence the minus. From
    // here on the match lies along the x axis, from the tail at 0 to the head at its length.
    p.rotate(-centre.angle());
    if (look == Look::TakenAway) {
        // A hollow dashed outline of the whole match, black and thick enough
        // to stay visible in greyscale; no head, so it never reads as a match.
        QPen dashed(Qt::black, kTakenAwayPen / kScale, Qt::CustomDashLine, Qt::FlatCap);
        // The pattern counts in pen widths. The pen is divided by kScale because the painter is
        // already scaled, so on paper it is 5 units wide, with dashes of 12.5 and gaps of 7.5.
        // Flat caps keep the dashes from growing into the gaps.
        dashed.setDashPattern({2.5, 1.5});
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0, -thickness / 2, centre.length(), thickness), thickness / 2, thickness / 2);
        p.restore();
        return;
    }
    p.setBrush(look == Look::PutDown ? kPutDown : Qt::white);
    p.setPen(QPen(Qt::black, 0.9));
    const double bodyHalf = thickness * 0.39;
    // The body runs 0.4 of a head length in under the head, which is drawn after it and hides the
    // joint.
    p.drawRoundedRect(QRectF(0, -bodyHalf, centre.length() - headLength * 0.6, 2 * bodyHalf), 1.2, 1.2);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(centre.length() - headLength, -thickness / 2, headLength, thickness));
    p.restore();
}

// The equation's row of matches; with `before` (the puzzle) the sticks of
// `equation` (its truth) that were moved are marked.
void drawSticks(QPainter& p, const std::string& equation, const std::string* before)
{
    const EquationRow row = sheetRow(equation);
    for (const StickLine& line : equalsLines(row.equals))
        drawMatch(p, line, Look::Plain);
    for (int slot = 0; slot < static_cast<int>(equation.size()); ++slot) {
        if (slot == row.equalsIndex)
            continue;
        // Only the solution's grid is laid out, since positions are read from it alone; the other
        // is just asked which sticks it has. Cells are compared one by one, so a match moved
        // between two cells shows dashed in the first and black in the second.
        MatchGrid now, was;
        now.layOut(row.left(slot));
        now.setChar(equation[static_cast<std::size_t>(slot)]);
        if (before && static_cast<std::size_t>(slot) < before->size())
            was.setChar((*before)[static_cast<std::size_t>(slot)]);
        for (int place = 0; place < kPlaceCount; ++place) {
            const StickLine line{now.lineStart(place), now.lineEnd(place)};
            const bool has = now.hasStick(place), had = before && was.hasStick(place);
            if (has)
                drawMatch(p, line, before && !had ? Look::PutDown : Look::Plain);
            else if (had)
                drawMatch(p, line, Look::TakenAway);
        }
    }
}

// What each cell spells, under it, as the game writes it below the board.
void drawCharacters(QPainter& p, const std::string& equation, double top, double scale)
{
    // Positions are multiplied by the scale here and the painter is left unscaled, or the font
    // would grow with it.
    const EquationRow row = sheetRow(equation);
    p.setFont(sheetFont(12));
    p.setPen(Qt::black);
    for (int slot = 0; slot < static_cast<int>(equation.size()); ++slot)
        p.drawText(QRectF(row.left(slot) * scale, top, kCellWidth * scale, kCharactersHeight),
                   Qt::AlignCenter | Qt::TextSingleLine, shown(equation[static_cast<std::size_t>(slot)]));
}

QString solutionsLine(const MadePuzzle& made)
{
    const PuzzleKey key = puzzleKey(made);
    if (key.others.empty())
        return {};
    // If five others exist and three fit, the line says five and lists three; if all fit, it lists
    // them without a count.
    return key.listed < key.others.size()
        ? QStringLiteral("答案不唯一，还有 %1 种，例如：%2").arg(key.others.size()).arg(key.text)
        : QStringLiteral("答案不唯一，也可以是：%1").arg(key.text);
}

Block puzzleBlock(int number, const MadePuzzle& made, bool key)
{
    const double scale = kScale;
    const QFont headingFont = sheetFont(kHeadingPoints);
    const double headingHeight = QFontMetricsF(headingFont).height();
    const double solutionsHeight = QFontMetricsF(sheetFont(kSolutionsPoints)).height();
    const double sticksHeight = (kSticksBottom - kSticksTop) * scale;
    const double charactersTop = headingHeight + kGap + sticksHeight + kGap;
    // Room for the line of other solutions is kept on puzzle pages too, so a problem's block is
    // equally high there and in the key.
    const double height = charactersTop + kCharactersHeight + solutionsHeight;
    const QString heading = key ? QStringLiteral("%1. %2").arg(number).arg(shownEquation(made.truth))
                                : QStringLiteral("%1. 移动 %2 根火柴，使等式成立。").arg(number).arg(made.moves);
    const QString others = key ? solutionsLine(made) : QString();
    // Capturing by value copies the whole puzzle into the block, so drawing does not depend on the
    // caller's vector, and the pointer to made.puzzle below points into that copy.
    return {kBodyWidth, height, [=](QPainter& p, QPointF at) {
                p.translate(at);
                p.setFont(headingFont);
                p.setPen(Qt::black);
                p.drawText(QRectF(0, 0, kBodyWidth, headingHeight), Qt::AlignLeft | Qt::TextSingleLine, heading);
                if (key) {
                    p.setPen(kSoftInk);
                    p.drawText(
                        QRectF(0, 0, kBodyWidth, headingHeight), Qt::AlignRight | Qt::TextSingleLine,
                        QStringLiteral("原题 %1　虚线：拿走的火柴　涂黑：放上的火柴").arg(shownEquation(made.puzzle)));
                    p.setFont(sheetFont(kSolutionsPoints));
                    p.setPen(Qt::black);
                    p.drawText(QRectF(0, charactersTop + kCharactersHeight, kBodyWidth, solutionsHeight),
                               Qt::AlignLeft | Qt::TextSingleLine, others);
                }
                // The order matters: the characters are placed in sheet units, ending up at
                // charactersTop, and only then is the painter scaled. The last shift is therefore
                // in pixels and brings the top of the sticks to 0.
                p.translate(0, headingHeight + kGap);
                drawCharacters(p, key ? made.truth : made.puzzle, sticksHeight + kGap, scale);
                p.scale(scale, scale);
                p.translate(0, -kSticksTop);
                drawSticks(p, key ? made.truth : made.puzzle, key ? &made.puzzle : nullptr);
            }};
}

std::vector<Page> puzzlePages(const std::vector<MadePuzzle>& puzzles, bool key)
{
    std::vector<Block> blocks;
    // Numbers follow the position in the list, so a puzzle and its key entry carry the same one.
    for (std::size_t i = 0; i < puzzles.size(); ++i)
        blocks.push_back(puzzleBlock(static_cast<int>(i + 1), puzzles[i], key));
    return flowBlocks(blocks, 1, kShelfGap, key);
}

} // namespace

EquationRow sheetRow(const std::string& equation)
{
    const int length = std::max<int>(1, static_cast<int>(equation.size()));
    const int room = static_cast<int>(kBodyWidth / kScale);
    // N cells have N − 1 gaps, and one stick's thickness stays free at each end. A single cell has
    // no gap to divide by. If 30 pixels fit, the gap is 30; if 80 fit, it stays at kWidestGap.
    const int fitting = length > 1 ? (room - 2 * kStickThickness - length * kCellWidth) / (length - 1) : kWidestGap;
    const int gap = std::min(kWidestGap, fitting);
    EquationRow row;
    row.pitch = kCellWidth + gap;
    // The pitch includes the gap after a cell, so the last one is taken off before centring the
    // row.
    row.first = (room - (row.pitch * length - gap)) / 2;
    const auto equals = equation.find('=');
    // Without an equals sign the index lies past the last slot, so drawSticks skips none.
    row.equalsIndex = equals == std::string::npos ? length : static_cast<int>(equals);
    row.equals = {row.left(row.equalsIndex) - 2, kEqualsY};
    return row;
}

PuzzleKey puzzleKey(const MadePuzzle& made)
{
    PuzzleKey key;
    for (const std::string& solution : solutionsWithin(made.puzzle, made.moves))
        if (solution != made.truth)
            key.others.push_back(solution);
    const QFontMetricsF metrics(sheetFont(kSolutionsPoints));
    // Reserves the longer of the two lead-ins with a three-digit count, so the list also fits
    // after the shorter one.
    const double room = kBodyWidth - metrics.horizontalAdvance(QStringLiteral("答案不唯一，还有 999 种，例如："));
    for (const std::string& other : key.others) {
        const QString longer
            = key.text.isEmpty() ? shownEquation(other) : key.text + QStringLiteral("、") + shownEquation(other);
        // Stops at the first solution that is too wide, even if a later one would fit, so the
        // listed ones are the first in key.others.
        if (metrics.horizontalAdvance(longer) > room)
            break;
        key.text = longer;
        ++key.listed;
    }
    return key;
}

Sheet matchstickSheet(const std::vector<MadePuzzle>& puzzles, bool withKey, const QString& homepage)
{
    Sheet sheet{QStringLiteral("火柴棒游戏"), homepage, puzzlePages(puzzles, false)};
    if (withKey) {
        // The key pages are made from the same list in the same order and follow after the last
        // puzzle page.
        std::vector<Page> key = puzzlePages(puzzles, true);
        sheet.pages.insert(sheet.pages.end(), key.begin(), key.end());
    }
    return sheet;
}

} // namespace pdfsheet
