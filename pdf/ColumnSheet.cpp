#include "pdf/SheetFlow.h"
#include "pdf/Sheets.h"

#include "modules/column/model/ColumnGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <climits>

namespace pdfsheet {
namespace {

using column::Cell;
using column::kGridLeft;
using column::kGridPitch;
using column::kGridTop;

constexpr double kSquare = 70;                  // a square of the paper: 7 mm
constexpr double kScale = kSquare / kGridPitch; // sheet units per screen pixel
constexpr int kDigitPixels = 28;                // digits as large in their squares as on the screen
constexpr double kHeadingPoints = 12;
constexpr double kHeadingGap = 20;
constexpr double kGutter = 60;
constexpr double kShelfGap = 60;
const QColor kSquareLine(170, 170, 170);
const QColor kAnswerFrame(110, 110, 110);

// The squares a working covers, with one square of paper around it.
struct Paper {
    int firstColumn = INT_MAX, lastColumn = INT_MIN, firstRow = INT_MAX, lastRow = INT_MIN;
    double left() const { return kGridPitch * firstColumn + kGridLeft; } // screen pixels
    double top() const { return kGridPitch * firstRow + kGridTop; }
    int columns() const { return lastColumn - firstColumn + 1; }
    int rows() const { return lastRow - firstRow + 1; }
};

Paper paperOf(const column::ColumnLayout& layout)
{
    Paper paper;
    for (const Cell& cell : layout.cells) {
        paper.firstColumn = std::min(paper.firstColumn, cell.column - 1);
        paper.lastColumn = std::max(paper.lastColumn, cell.column + (cell.ch == L'/' ? 2 : 1));
        paper.firstRow = std::min(paper.firstRow, cell.row - 1);
        paper.lastRow = std::max(paper.lastRow, cell.row + 1);
    }
    if (layout.cells.empty())
        paper = {0, 0, 0, 0};
    return paper;
}

void drawSquares(QPainter& p, const Paper& paper)
{
    p.setPen(QPen(kSquareLine, 0.8));
    const double right = paper.left() + kGridPitch * paper.columns();
    const double bottom = paper.top() + kGridPitch * paper.rows();
    for (int c = 0; c <= paper.columns(); ++c)
        p.drawLine(QPointF(paper.left() + kGridPitch * c, paper.top()), QPointF(paper.left() + kGridPitch * c, bottom));
    for (int r = 0; r <= paper.rows(); ++r)
        p.drawLine(QPointF(paper.left(), paper.top() + kGridPitch * r), QPointF(right, paper.top() + kGridPitch * r));
}

// The bracket as the screen's picture draws it, as a curve.
void drawBracket(QPainter& p, const Cell& cell)
{
    const column::BracketCurve& b = column::kBracket;
    QPainterPath curve;
    const QPointF origin(cell.left + b.left, cell.top + b.top);
    curve.moveTo(origin + QPointF(b.fromX, b.fromY));
    curve.cubicTo(origin + QPointF(b.c1X, b.c1Y), origin + QPointF(b.c2X, b.c2Y), origin + QPointF(b.toX, b.toY));
    p.setPen(QPen(Qt::black, b.pen, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

void drawCell(QPainter& p, const Cell& cell, bool showAnswer)
{
    const QRectF rect(QPointF(cell.left, cell.top), QPointF(cell.right, cell.bottom));
    if (cell.isLine()) {
        p.fillRect(QRectF(cell.left, cell.top - 1, cell.right - cell.left, column::kRuleThickness), Qt::black);
        return;
    }
    if (cell.ch == L'/') {
        drawBracket(p, cell);
        return;
    }
    if (cell.isAnswer()) {
        p.setPen(QPen(kAnswerFrame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
        if (!showAnswer)
            return;
    }
    p.setPen(Qt::black);
    p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
               cell.ch == L'*' ? QStringLiteral("×") : QString(QChar(cell.ch)));
}

Block problemBlock(const QString& heading, const column::ColumnLayout& layout, bool showAnswers)
{
    const Paper paper = paperOf(layout);
    const QFont headingFont = sheetFont(kHeadingPoints);
    const QFontMetricsF metrics(headingFont);
    const double headingHeight = metrics.height();
    const double width = std::max(metrics.horizontalAdvance(heading), kSquare * paper.columns());
    const double height = headingHeight + kHeadingGap + kSquare * paper.rows();
    QFont digits = sheetFont(10);
    digits.setPixelSize(kDigitPixels);
    return {width + kGutter, height, [=](QPainter& p, QPointF at) {
                p.setFont(headingFont);
                p.setPen(Qt::black);
                p.drawText(QRectF(at, QSizeF(width, headingHeight)), Qt::AlignLeft | Qt::TextSingleLine, heading);
                p.translate(at + QPointF(0, headingHeight + kHeadingGap));
                p.scale(kScale, kScale);
                p.translate(-paper.left(), -paper.top());
                drawSquares(p, paper);
                p.setFont(digits);
                for (const Cell& cell : layout.cells)
                    drawCell(p, cell, showAnswers);
            }};
}

std::vector<Page> columnPages(const std::vector<std::wstring>& problems,
                              const std::vector<column::ColumnLayout>& layouts, bool key)
{
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < problems.size() && i < layouts.size(); ++i)
        blocks.push_back(problemBlock(QStringLiteral("%1. %2").arg(i + 1).arg(QString::fromStdWString(problems[i])),
                                      layouts[i], key));
    return flowBlocks(blocks, 2, kShelfGap, key);
}

} // namespace

Sheet columnSheet(const std::vector<std::wstring>& problems, const std::vector<column::ColumnLayout>& layouts,
                  bool withKey, const QString& homepage)
{
    Sheet sheet{QStringLiteral("竖式计算"), homepage, columnPages(problems, layouts, false)};
    if (withKey) {
        std::vector<Page> key = columnPages(problems, layouts, true);
        sheet.pages.insert(sheet.pages.end(), key.begin(), key.end());
    }
    return sheet;
}

} // namespace pdfsheet
