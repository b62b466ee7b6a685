/*
 * Lays a table out once and paints it page by page. The column widths are measured over the whole
 * table before any page is made, so the columns line up from page to page. Each page's closure
 * shares that one table and draws the heading followed by its own slice of rows.
 */
#include "pdf/Sheets.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace pdfsheet {
namespace {

constexpr double kRowHeight = 70;
constexpr double kCellPad = 12;
constexpr double kNarrowest = 120;

struct Table {
    QStringList heading;
    QList<QStringList> rows;
    std::vector<double> widths;
};

// Each column wants its widest text; when they do not all fit, the wide
// ones give up room in proportion to what they want beyond the narrowest.
std::vector<double> columnWidths(const Table& table, const QFont& font, const QFont& bold)
{
    const QFontMetricsF plain(font), strong(bold);
    // Starting at kNarrowest means no column wants less, so the excess summed below is never
    // negative.
    std::vector<double> wants(table.heading.size(), kNarrowest);
    for (qsizetype c = 0; c < table.heading.size(); ++c) {
        wants[c] = std::max(wants[c], strong.horizontalAdvance(table.heading[c]) + 2 * kCellPad);
        for (const QStringList& row : table.rows)
            if (c < row.size())
                wants[c] = std::max(wants[c], plain.horizontalAdvance(row[c]) + 2 * kCellPad);
    }
    double total = 0, beyond = 0;
    for (double w : wants) {
        total += w;
        beyond += w - kNarrowest;
    }
    // The cut is the share of its excess that each column loses. Wants of 120, 320 and 520 on a
    // body 760 wide are 200 over with 600 in excess, so each loses a third of its excess and they
    // become 120, 253 and 387. The limit of 1 keeps a column from shrinking below kNarrowest.
    if (total > kBodyWidth && beyond > 0) {
        const double cut = std::min(1.0, (total - kBodyWidth) / beyond);
        for (double& w : wants)
            w -= (w - kNarrowest) * cut;
    }
    return wants;
}

void drawRow(QPainter& p, const Table& table, const QStringList& cells, double top, const QFont& font, bool heading)
{
    p.setFont(font);
    const QFontMetricsF metrics(font);
    if (heading) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0xF1, 0xFA));
        p.drawRect(QRectF(0, top, kBodyWidth, kRowHeight));
    }
    double x = 0;
    // The heading sets the number of columns: a shorter row is filled out with empty cells, and
    // cells past the last heading are not drawn.
    for (std::size_t c = 0; c < table.widths.size(); ++c) {
        const double w = table.widths[c];
        const QString text = c < std::size_t(cells.size()) ? cells[qsizetype(c)] : QString();
        p.setPen(Qt::black);
        // Takes off the same padding that columnWidths added, so text in a column that was not cut
        // has the width it was measured for.
        const QRectF box(x + kCellPad, top, w - 2 * kCellPad, kRowHeight);
        // Names to the left, figures to the right, as a teacher reads them.
        const Qt::Alignment align = (c == 0 || heading) ? Qt::AlignLeft : Qt::AlignRight;
        p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(text, Qt::ElideRight, box.width()));
        x += w;
    }
    p.setPen(QPen(QColor(0xB8, 0xC2, 0xCC), heading ? 4 : 2));
    p.drawLine(QPointF(0, top + kRowHeight), QPointF(kBodyWidth, top + kRowHeight));
}

} // namespace

Sheet tableSheet(const QString& title, const QString& homepage, const QStringList& heading,
                 const QList<QStringList>& rows)
{
    auto table = std::make_shared<Table>();
    table->heading = heading;
    table->rows = rows;
    const QFont font = sheetFont(10), bold = sheetFont(10, true);
    table->widths = columnWidths(*table, font, bold);

    Sheet sheet{title, homepage, {}};
    sheet.nameLine = false;
    // One row's height is kept for the heading. At least one row per page keeps the loop below
    // moving forward.
    const int perPage = std::max(1, int(kBody.height() / kRowHeight) - 1);
    // The test for 0 gives an empty table one page with just its heading.
    for (qsizetype first = 0; first == 0 || first < rows.size(); first += perPage) {
        // The closure holds the table by shared pointer and the fonts by value, so it can run
        // after this function has returned.
        sheet.pages.push_back({false, [table, first, perPage, font, bold](QPainter& p) {
                                   double top = kBody.top() - 60; // no name line: the table rises
                                   drawRow(p, *table, table->heading, top, bold, true);
                                   const qsizetype end = std::min<qsizetype>(table->rows.size(), first + perPage);
                                   for (qsizetype r = first; r < end; ++r) {
                                       top += kRowHeight;
                                       drawRow(p, *table, table->rows[r], top, font, false);
                                   }
                               }});
    }
    return sheet;
}

} // namespace pdfsheet
