/*
 * Places column-arithmetic problems on squared paper and draws them as the pages of a sheet, with
 * a key behind them on request. placeColumnProblems() measures the problems for one square size
 * after another, packs them into shelves and pages and settles on a size; columnSheet() pairs each
 * place with its layout and wraps the drawing in functions that run later, page by page. Placing
 * and drawing must arrive at the same paper for a problem, so both choose between paperOf() and
 * plainPaperOf() by the same flag. Cells are drawn in the screen grid's pixels, and a painter
 * transform carries them to their place.
 */
#include "pdf/ColumnSheet.h"
#include "pdf/Sheets.h"

#include "modules/column/model/ColumnGeometry.h"
#include "modules/column/model/ColumnWorksheet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <climits>
#include <memory>

namespace pdfsheet {
namespace {

using column::Cell;
using column::kGridLeft;
using column::kGridPitch;
using column::kGridTop;

// Square sides tried, largest first: the largest that puts a fair number of
// problems on each page wins.
constexpr double kSquares[] = {70, 65, 60, 55, 50};
// A wish, not a limit: crowdedEnough() does not ask it of the last page, and if no square size
// meets it, the placement with the fewest pages is used.
constexpr int kFewestOnAPage = 6;
constexpr int kMostOnAPage = 12; // more would leave too little room to write
// Counted in the grid's pixels and drawn under the painter's scale, so the digits shrink along
// with the squares.
constexpr int kDigitPixels = 28; // digits as large in their squares as on the screen
constexpr double kHeadingPoints = 12;
constexpr double kSmallestHeadingPoints = 10;
constexpr double kHeadingRoom = 600; // a heading may be this wide over narrower paper
constexpr double kHeadingGap = 15;
constexpr double kResultGap = 15;
// pack() adds this after each problem but leaves it out of the test against the right edge, so the
// last problem on a shelf may end exactly at that edge.
constexpr double kGutter = 60;
constexpr double kShelfGap = 60;
const QColor kSquareLine(170, 170, 170);
const QColor kAnswerFrame(110, 110, 110);

// The squares a working covers, with one square of paper around it.
struct Paper {
    // The bounds start inside out, so the first cell sets all four. columns() and rows() must not
    // be called on these starting values, whose difference does not fit an int.
    int firstColumn = INT_MAX, lastColumn = INT_MIN, firstRow = INT_MAX, lastRow = INT_MIN;
    double left() const { return kGridPitch * firstColumn + kGridLeft; } // screen pixels
    double top() const { return kGridPitch * firstRow + kGridTop; }
    int columns() const { return lastColumn - firstColumn + 1; }
    int rows() const { return lastRow - firstRow + 1; }
};

Paper paperOf(const column::ColumnLayout& layout)
{
    Paper paper;
    // Cells in columns 2 to 5 and rows 0 to 3 give columns 1 to 6 and rows -1 to 4, so 6 by 6
    // squares. Negative bounds are fine: drawing shifts the paper's corner to its place on the
    // page.
    for (const Cell& cell : layout.cells) {
        paper.firstColumn = std::min(paper.firstColumn, cell.column - 1);
        // The '/' cell, drawn as the division bracket, claims one column more to its right than
        // other cells do.
        paper.lastColumn = std::max(paper.lastColumn, cell.column + (cell.ch == L'/' ? 2 : 1));
        paper.firstRow = std::min(paper.firstRow, cell.row - 1);
        paper.lastRow = std::max(paper.lastRow, cell.row + 1);
    }
    // A layout without cells gets a single square, which replaces the inside-out starting bounds.
    if (layout.cells.empty())
        paper = {0, 0, 0, 0};
    return paper;
}

// The digit counts of a problem's numbers ("352 + 1479 = ?": 3, 4).
std::vector<int> digitCounts(const std::wstring& problem)
{
    std::vector<int> counts;
    int run = 0;
    // Without a '=' find() gives npos, and substr() then takes the whole text.
    for (wchar_t c : problem.substr(0, problem.find(L'='))) {
        if (c >= L'0' && c <= L'9') {
            ++run;
        } else if (run > 0) {
            counts.push_back(run);
            run = 0;
        }
    }
    // A number that ends the text has no character after it to close its run: of "12+30=" the loop
    // stores only the first 2, and the second is added here.
    if (run > 0)
        counts.push_back(run);
    return counts;
}

// Plain paper as large as any problem of the same digit counts needs, so
// its size tells nothing of carries, zeros or a division's steps: the
// working's squares anchored at its units column and its top row, widened
// to the left and lengthened downwards.
Paper plainPaperOf(const std::wstring& problem, const column::ColumnLayout& layout)
{
    Paper paper = paperOf(layout);
    const std::vector<int> digits = digitCounts(problem);
    // Without any number there are no counts to reckon from, so the working's own paper is used.
    if (digits.empty())
        return paper;
    const int widest = *std::max_element(digits.begin(), digits.end());
    const int second = digits.size() > 1 ? digits[1] : 0;
    int columns = 0, rows = 0; // the working's own, without the paper around it
    switch (layout.operation) {
    case column::Operation::Add:
        columns = widest + 2; // a carry beyond the widest addend, and the sign
        rows = static_cast<int>(digits.size()) + 2;
        break;
    case column::Operation::Subtract:
        columns = widest + 1;
        rows = 4;
        break;
    case column::Operation::Multiply:
        // 352 × 24 gets 3 + 2 + 1 = 6 columns and 4 + 3 = 7 rows, the extra rows being for the
        // partial products. A one-digit second factor has none and stays at 4 rows.
        columns = digits[0] + second + 1;
        rows = 4 + (second > 1 ? second + 1 : 0);
        break;
    case column::Operation::Divide:
        columns = digits[0] + second + 1;
        // Three rows for each digit the quotient may have: 936 ÷ 4 allows 3 - 1 + 1 = 3 digits, so
        // 2 + 9 = 11 rows. When the divisor is longer than the dividend the count would fall to 0
        // or below; max() holds it at 1, which gives 5 rows.
        rows = 2 + 3 * std::max(1, digits[0] - second + 1);
        break;
    case column::Operation::None:
        return paper;
    }
    // min() and max() only ever enlarge the working's paper, so no cell of the key can fall
    // outside it. The extra 1 is for the margin: if an addition needs 6 columns and the paper ends
    // at column 7, it starts at 7 - 6 - 1 = 0 or further left, giving 8 columns, 6 plus one on
    // each side.
    paper.firstColumn = std::min(paper.firstColumn, paper.lastColumn - columns - 1);
    paper.lastRow = std::max(paper.lastRow, paper.firstRow + rows + 1);
    return paper;
}

bool faceHas(char32_t character) { return QRawFont::fromFont(sheetFont(kHeadingPoints)).supportsCharacter(character); }

// ---- headings ----------------------------------------------------------

struct Heading {
    QStringList lines;
    double points = kHeadingPoints;
    double width = 0;
};

double widthOf(const QString& text, double points) { return QFontMetricsF(sheetFont(points)).horizontalAdvance(text); }

// "1. 12 + 305 + 4711 = ?" in pieces that end after an operator: a line may
// break only there, so no number is ever cut.
QStringList piecesOf(const QString& heading)
{
    // "1. 12 + 305 = ?" becomes "1. 12 +", "305 =" and "?".
    QStringList pieces;
    QString piece;
    for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        piece += piece.isEmpty() ? word : QLatin1Char(' ') + word;
        // Only a sign standing alone ends a piece, so "-5" stays in one. Both forms of the minus
        // are listed because headingText() has already passed the text through sheetMath().
        const bool sign = word.size() == 1 && QStringLiteral("+-−×÷=").contains(word);
        if (sign) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces.push_back(piece);
    return pieces;
}

// The heading on one line, made smaller if need be; else wrapped at the
// smallest size, later lines indented past the problem's number.
Heading fitHeading(const QString& text, double room)
{
    // Tries 12, 11.5, 11, 10.5 and 10 points. Steps of 0.5 are exact in a double, so the smallest
    // size is really tried.
    for (double points = kHeadingPoints; points >= kSmallestHeadingPoints; points -= 0.5)
        if (widthOf(text, points) <= room)
            return {{text}, points, widthOf(text, points)};
    Heading heading{{}, kSmallestHeadingPoints, 0};
    const QStringList pieces = piecesOf(text);
    const QString indent = QStringLiteral("    ");
    QString line;
    for (const QString& piece : pieces) {
        const QString longer = line.isEmpty() ? piece : line + QLatin1Char(' ') + piece;
        // A line is closed only when it already holds something, so a single piece wider than the
        // room stands on a line of its own and sticks out, and no empty line is made. Later lines
        // are measured with their indent.
        if (!line.isEmpty() && line != indent && widthOf(longer, heading.points) > room) {
            heading.lines.push_back(line);
            line = indent + piece;
        } else {
            line = longer;
        }
    }
    heading.lines.push_back(line);
    // The widest line is taken as it came out, even beyond the room, so that measure() can reserve
    // a box that really covers the heading.
    for (const QString& l : heading.lines)
        heading.width = std::max(heading.width, widthOf(l, heading.points));
    return heading;
}

double lineHeight(double points) { return QFontMetricsF(sheetFont(points)).height(); }

// ---- placing -----------------------------------------------------------

struct Item {
    Paper paper;
    Heading heading;
    QString result; // a division's result line, under the paper in the key
};

PlacedColumnProblem measure(const Item& item, double square)
{
    PlacedColumnProblem placed;
    placed.heading = item.heading.lines;
    placed.headingPoints = item.heading.points;
    placed.headingWidth = item.heading.width;
    const double headingHeight = lineHeight(item.heading.points) * item.heading.lines.size();
    const double paperWidth = square * item.paper.columns(), paperHeight = square * item.paper.rows();
    placed.paper = QRectF(0, headingHeight + kHeadingGap, paperWidth, paperHeight);
    double height = placed.paper.bottom();
    double width = std::max(paperWidth, item.heading.width);
    // Room for the result line is kept whether or not a key is wanted. Sheet and key share one
    // placement, so the line must fit without moving anything.
    if (!item.result.isEmpty()) {
        height += kResultGap + lineHeight(kHeadingPoints);
        width = std::max(width, widthOf(item.result, kHeadingPoints));
    }
    placed.box = QRectF(0, 0, width, height);
    return placed;
}

// Shelves across the body, as many problems on each as fit, a new page when
// the next shelf does not fit or the page holds the most it may.
ColumnPlacement pack(const std::vector<Item>& items, double square)
{
    ColumnPlacement placement;
    placement.square = square;
    int page = 0, onPage = 0;
    double x = 0, y = kBody.top(), shelfHeight = 0;
    for (const Item& item : items) {
        PlacedColumnProblem placed = measure(item, square);
        const double width = placed.box.width(), height = placed.box.height();
        // With x at 0 the problem is placed even if it is wider than the body, since a new shelf
        // would give it no more room.
        if (x > 0 && x + width > kBodyWidth) { // the next shelf
            y += shelfHeight + kShelfGap;
            x = 0;
            shelfHeight = 0;
        }
        // Tested after the step to a new shelf, because that step moves y down. A tall problem in
        // the middle of a shelf can start a new page as well. The first problem on a page is
        // placed whatever its height, so no page is left empty.
        if (onPage > 0 && (y + height > kBody.bottom() || onPage == kMostOnAPage)) {
            ++page;
            onPage = 0;
            x = 0;
            y = kBody.top();
            shelfHeight = 0;
        }
        const QPointF at(x, y);
        placed.page = page;
        placed.box.translate(at);
        placed.paper.translate(at);
        placement.problems.push_back(placed);
        x += width + kGutter;
        shelfHeight = std::max(shelfHeight, height);
        ++onPage;
    }
    // An empty list still makes one page, and crowdedEnough() relies on there being at least one.
    placement.pages = items.empty() ? 1 : page + 1;
    return placement;
}

bool crowdedEnough(const ColumnPlacement& placement)
{
    // Five, five and four problems on three pages fail, since the first page holds fewer than 6. A
    // set of four asks for only 4, and on a single page it passes.
    const int wanted = std::min<int>(kFewestOnAPage, static_cast<int>(placement.problems.size()));
    std::vector<int> counts(static_cast<std::size_t>(placement.pages), 0);
    for (const PlacedColumnProblem& p : placement.problems)
        ++counts[static_cast<std::size_t>(p.page)];
    for (int page = 0; page + 1 < placement.pages; ++page)
        if (counts[static_cast<std::size_t>(page)] < wanted)
            return false;
    return placement.pages > 1 || counts[0] >= wanted;
}

QString headingText(std::size_t index, const std::wstring& problem)
{
    return sheetMath(QStringLiteral("%1. %2").arg(index + 1).arg(QString::fromStdWString(problem)));
}

QString resultLine(const std::wstring& problem)
{
    return sheetMath(QString::fromStdWString(column::divisionResultLine(problem)));
}

// ---- drawing -----------------------------------------------------------

void drawSquares(QPainter& p, const Paper& paper)
{
    p.setPen(QPen(kSquareLine, 0.8));
    const double right = paper.left() + kGridPitch * paper.columns();
    const double bottom = paper.top() + kGridPitch * paper.rows();
    // One line more than there are columns, to close the right edge: 8 columns take 9 lines. The
    // rows below do the same.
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
    // The curve's points count from the bracket's own corner, which in turn counts from the cell's
    // corner.
    const QPointF origin(cell.left + b.left, cell.top + b.top);
    curve.moveTo(origin + QPointF(b.fromX, b.fromY));
    curve.cubicTo(origin + QPointF(b.c1X, b.c1Y), origin + QPointF(b.c2X, b.c2Y), origin + QPointF(b.toX, b.toY));
    p.setPen(QPen(Qt::black, b.pen, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

QString cellText(wchar_t ch)
{
    // '*' stands for the times sign in a layout; any other character goes through sheetMath(), so
    // a minus matches the one in the heading.
    if (ch == L'*')
        return QStringLiteral("×");
    return sheetMath(QString(QChar(ch)));
}

enum class Look {
    Boxes,    // answer cells framed and empty
    BoxesKey, // framed and filled
    Worked    // every cell written, no frames
};

void drawCell(QPainter& p, const Cell& cell, Look look)
{
    const QRectF rect(QPointF(cell.left, cell.top), QPointF(cell.right, cell.bottom));
    // Rules and the bracket return before look is consulted, so they come out the same on the
    // sheet and in both keys.
    if (cell.isLine()) {
        p.fillRect(QRectF(cell.left, cell.top - 1, cell.right - cell.left, column::kRuleThickness), Qt::black);
        return;
    }
    if (cell.ch == L'/') {
        drawBracket(p, cell);
        return;
    }
    // On the sheet the method returns before the text is drawn, so the digit of an answer cell is
    // not written to the page at all.
    if (cell.isAnswer() && look != Look::Worked) {
        p.setPen(QPen(kAnswerFrame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
        if (look == Look::Boxes)
            return;
    }
    p.setPen(Qt::black);
    p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, cellText(cell.ch));
}

// Carries small over the rule of their column, borrows as a dot over the
// digit that lent, in the grid's pixels: in either key, as a teacher marks
// the working.
void drawMarks(QPainter& p, const std::vector<column::WorkingMark>& marks)
{
    QFont small = sheetFont(10);
    // The pixel size replaces the 10 points asked for above, so the marks keep their proportion to
    // the grid under the painter's scale. drawProblem() does the same for the digits.
    small.setPixelSize(17);
    p.setFont(small);
    for (const column::WorkingMark& mark : marks) {
        const double left = kGridPitch * mark.column + kGridLeft, top = kGridPitch * mark.row + kGridTop;
        if (mark.kind == column::WorkingMark::Kind::Carry) {
            p.setPen(Qt::black);
            // The box starts at top + 1 and its height takes kGridTop off again, so it ends at
            // kGridPitch * row + kRuleOffset - 1, just short of the rule.
            p.drawText(QRectF(left, top + 1, kGridPitch, column::kRuleOffset - kGridTop - 2),
                       Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, QString::number(mark.digit));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(left + kGridPitch / 2.0, top + 4), 2.6, 2.6);
        }
    }
}

struct Drawn {
    PlacedColumnProblem place;
    Paper paper;
    column::ColumnLayout layout;
    QString result; // a division's result line
};

void drawProblem(QPainter& p, const Drawn& d, double square, Look look, bool plainPaper)
{
    p.setPen(Qt::black);
    const QFont headingFont = sheetFont(d.place.headingPoints);
    p.setFont(headingFont);
    const double lineStep = lineHeight(d.place.headingPoints);
    // Heading and result line are drawn before the painter is scaled, so their sizes do not depend
    // on the square.
    for (int i = 0; i < d.place.heading.size(); ++i)
        p.drawText(QRectF(d.place.box.left(), d.place.box.top() + lineStep * i, d.place.headingWidth + 10, lineStep),
                   Qt::AlignLeft | Qt::TextSingleLine, d.place.heading[i]);
    const bool key = look != Look::Boxes;
    if (key && !d.result.isEmpty()) {
        p.setFont(sheetFont(kHeadingPoints));
        p.drawText(
            QRectF(d.place.paper.left(), d.place.paper.bottom() + kResultGap, kBodyWidth, lineHeight(kHeadingPoints)),
            Qt::AlignLeft | Qt::TextSingleLine, d.result);
    }
    p.save();
    // Read from the last call to the first: a point of the grid is taken relative to the paper's
    // corner, scaled from kGridPitch to square, then moved to the place on the page. The line one
    // pitch right of the paper's left edge thus lands one square right of d.place.paper.left().
    p.translate(d.place.paper.topLeft());
    const double scale = square / kGridPitch;
    p.scale(scale, scale);
    p.translate(-d.paper.left(), -d.paper.top());
    drawSquares(p, d.paper);
    // Plain paper ends with its squares, and the painter must be restored on this way out too, or
    // the next problem would be drawn under this one's transform.
    if (plainPaper) {
        p.restore();
        return;
    }
    QFont digits = sheetFont(10);
    digits.setPixelSize(kDigitPixels);
    p.setFont(digits);
    for (const Cell& cell : d.layout.cells)
        drawCell(p, cell, look);
    if (look != Look::Boxes)
        drawMarks(p, column::workingMarks(d.layout));
    p.restore();
}

std::vector<Page> pagesOf(std::shared_ptr<const std::vector<Drawn>> drawn, double square, int pageCount, Look look,
                          bool plainPaper)
{
    std::vector<Page> pages;
    // The function is kept in the page and runs later, so it copies all it needs; the shared_ptr
    // keeps one list alive for all pages. Each page draws only the problems placed on it, and the
    // first value is true for both kinds of key.
    for (int page = 0; page < pageCount; ++page)
        pages.push_back({look != Look::Boxes, [=](QPainter& p) {
                             for (const Drawn& d : *drawn)
                                 if (d.place.page == page)
                                     drawProblem(p, d, square, look, plainPaper);
                         }});
    return pages;
}

} // namespace

QString sheetMath(const QString& text)
{
    // Asked once, at the first call, and kept for the rest of the run. A face without the real
    // minus sign keeps the hyphen, so no missing glyph is printed.
    static const bool hasMinus = faceHas(U'\u2212');
    QString shown = text;
    if (hasMinus)
        shown.replace(QLatin1Char('-'), QChar(0x2212));
    return shown;
}

ColumnPlacement placeColumnProblems(const std::vector<std::wstring>& problems,
                                    const std::vector<column::ColumnLayout>& layouts, bool plain)
{
    // Problems and layouts are paired by index; whatever the longer list has beyond the shorter is
    // left out.
    const std::size_t count = std::min(problems.size(), layouts.size());
    ColumnPlacement best;
    for (double square : kSquares) {
        std::vector<Item> items;
        for (std::size_t i = 0; i < count; ++i) {
            Item item;
            item.paper = plain ? plainPaperOf(problems[i], layouts[i]) : paperOf(layouts[i]);
            // The heading may use 600 or the paper's width, whichever is more, but never more than
            // the body. Paper of 8 squares of 60 is 480 wide, so 600 applies. As this depends on
            // the square, the items are made anew for each size.
            const double room = std::min(kBodyWidth, std::max(kHeadingRoom, square * item.paper.columns()));
            item.heading = fitHeading(headingText(i, problems[i]), room);
            item.result = resultLine(problems[i]);
            items.push_back(item);
        }
        ColumnPlacement placement = pack(items, square);
        if (crowdedEnough(placement))
            return placement;
        // pack() gives at least one page, so 0 pages means nothing is kept yet. Only a smaller
        // page count replaces the best, and the sizes run downwards, so the larger square wins a
        // tie.
        if (best.pages == 0 || placement.pages < best.pages)
            best = std::move(placement);
    }
    return best;
}

Sheet columnSheet(const std::vector<std::wstring>& problems, const std::vector<column::ColumnLayout>& layouts,
                  const ColumnSheetOptions& options, const QString& homepage)
{
    const ColumnPlacement placement = placeColumnProblems(problems, layouts, options.plain);
    auto drawn = std::make_shared<std::vector<Drawn>>();
    // The placement keeps the order of the input and has one entry per pair, so i fits all three
    // lists.
    for (std::size_t i = 0; i < placement.problems.size(); ++i) {
        const column::ColumnLayout& layout = layouts[i];
        const Paper paper = options.plain ? plainPaperOf(problems[i], layout) : paperOf(layout);
        drawn->push_back({placement.problems[i], paper, layout, resultLine(problems[i])});
    }
    Sheet sheet{QStringLiteral("竖式计算"), homepage,
                pagesOf(drawn, placement.square, placement.pages, Look::Boxes, options.plain)};
    // The key uses the same list, square and page count, so each problem stands in the same spot
    // as on its sheet page. Behind plain paper the key shows the whole working without frames;
    // behind boxes it fills the boxes. The last argument is false because a key needs its cells
    // drawn even when the sheet is plain.
    if (options.withKey) {
        std::vector<Page> key
            = pagesOf(drawn, placement.square, placement.pages, options.plain ? Look::Worked : Look::BoxesKey, false);
        sheet.pages.insert(sheet.pages.end(), key.begin(), key.end());
    }
    return sheet;
}

// The short form gives sheets with answer boxes, never plain paper.
Sheet columnSheet(const std::vector<std::wstring>& problems, const std::vector<column::ColumnLayout>& layouts,
                  bool withKey, const QString& homepage)
{
    return columnSheet(problems, layouts, ColumnSheetOptions{withKey, false}, homepage);
}

} // namespace pdfsheet
