/*
 * Builds two kinds of printable sheet: login cards, two to a row and ten to a page, and a table
 * whose cells wrap. Both split their data into index ranges and store, for each page, a closure
 * that draws its range when the page is painted. The closures of a sheet share one copy of its
 * cards or table, so the caller's lists need not outlive the call. The table is measured before it
 * is drawn: row heights follow from the column widths, and page breaks from the heights.
 */
#include "pdf/LoginSheet.h"
#include "record/sync/PasswordPictures.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace pdfsheet {
namespace {

// Ten cards stand in two columns of five, 5 × 440 + 4 × 30 = 2320 units from the first top to the
// last bottom, so height, gap and count have to be changed together.
constexpr double kCardHeight = 440;
constexpr double kCardGap = 30;
constexpr int kCardsPerPage = 10;
constexpr double kCellPad = 12;
constexpr double kLineGap = 8;
constexpr double kNarrowest = 100;

QString passwordText(const LoginCard& card)
{
    // Tested before the picture flag, so a picture card without a password gets this wording too.
    if (card.password.isEmpty())
        return QStringLiteral("（沿用原密码）");
    if (!card.pictures)
        return card.password;
    QStringList names;
    // A picture password is its keys joined by hyphens; a key that pictureName does not know is
    // printed as it stands.
    for (const QString& key : card.password.split(QLatin1Char('-')))
        names.append(pictureName(key));
    return names.join(QStringLiteral(" → "));
}

void drawCard(QPainter& p, const QString& className, const LoginCard& card, const QRectF& box)
{
    p.setPen(QPen(QColor(0x90, 0x9A, 0xA4), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    // With a card 440 high the inner box is 400 high, and the text bands below sit at fixed
    // offsets in it, the last from 250 to 390. A lower card needs new offsets.
    const QRectF inner = box.adjusted(30, 20, -30, -20);
    p.setPen(Qt::black);
    p.setFont(sheetFont(9));
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), 60), Qt::AlignLeft | Qt::AlignVCenter, className);
    p.setFont(sheetFont(16, true));
    // The name is measured with the painter's current font, so the larger font has to be set
    // first. A name wider than the card ends in an ellipsis.
    p.drawText(QRectF(inner.left(), inner.top() + 60, inner.width(), 110), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(card.name, Qt::ElideRight, inner.width()));
    p.setFont(sheetFont(9));
    p.drawText(QRectF(inner.left(), inner.top() + 180, inner.width(), 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("登录名：") + card.login);
    p.setFont(sheetFont(card.pictures ? 12 : 14, true));
    p.drawText(QRectF(inner.left(), inner.top() + 250, inner.width(), 140),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QStringLiteral("密码：") + passwordText(card));
}

// The widths start empty and come from columnWidths. Measuring and drawing both loop over them, so
// they must be filled before rowHeight or drawRow is called.
struct Table {
    QStringList heading;
    QList<QStringList> rows;
    std::vector<double> widths;
};

// The pieces a line may not break inside: runs of Latin letters, digits and
// signs; Chinese breaks between any two characters.
QStringList unbreakable(const QString& text)
{
    QStringList pieces;
    QString run;
    for (const QChar c : text) {
        // "第12课 ab" gives "第", "12", "课" and "ab". Spaces separate but are dropped; Chinese
        // punctuation is not of the Han script and so joins the current run.
        if (c.isSpace() || c.script() == QChar::Script_Han) {
            if (!run.isEmpty())
                pieces.append(run);
            run.clear();
            if (!c.isSpace())
                pieces.append(QString(c));
        } else {
            run += c;
        }
    }
    // A run at the end of the text has no separator after it to store it.
    if (!run.isEmpty())
        pieces.append(run);
    return pieces;
}

// Each column wants its widest text on one line; when they do not fit, every
// column keeps at least what its longest unbreakable piece needs and the
// rest is shared by what each wants beyond that.
std::vector<double> columnWidths(const Table& table, const QFontMetricsF& plain, const QFontMetricsF& strong)
{
    // The heading sets the number of columns: cells beyond it are ignored, and a row may have
    // fewer.
    const auto columns = std::size_t(table.heading.size());
    std::vector<double> wants(columns, kNarrowest), least(columns, kNarrowest);
    const auto measure = [&](std::size_t c, const QString& text, const QFontMetricsF& metrics) {
        wants[c] = std::max(wants[c], metrics.horizontalAdvance(text) + 2 * kCellPad);
        for (const QString& piece : unbreakable(text))
            least[c] = std::max(least[c], metrics.horizontalAdvance(piece) + 2 * kCellPad);
    };
    for (std::size_t c = 0; c < columns; ++c) {
        measure(c, table.heading[qsizetype(c)], strong);
        for (const QStringList& row : table.rows)
            if (qsizetype(c) < row.size())
                measure(c, row[qsizetype(c)], plain);
    }
    double total = 0, beyond = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        // Keeps wants − least from going negative, so the cut below can only narrow a column.
        least[c] = std::min(least[c], wants[c]);
        total += wants[c];
        beyond += wants[c] - least[c];
    }
    if (total > kBodyWidth && beyond > 0) {
        // Columns wanting 600 and 400 with least widths 200 and 400, on a body 200 too narrow for
        // them, have 400 to give: the cut is 0.5, the first shrinks to 400 and the second stays.
        // At a cut of 1 each column is at its least.
        const double cut = std::min(1.0, (total - kBodyWidth) / beyond);
        for (std::size_t c = 0; c < columns; ++c)
            wants[c] -= (wants[c] - least[c]) * cut;
    }
    // Still too wide (very many columns): all shrink alike.
    double sum = 0;
    for (double w : wants)
        sum += w;
    // This step may go below the least widths and kNarrowest. A table that fits is not stretched
    // to the body width.
    if (sum > kBodyWidth)
        for (double& w : wants)
            w *= kBodyWidth / sum;
    return wants;
}

double rowHeight(const Table& table, const QStringList& cells, const QFontMetricsF& metrics)
{
    // Starting from one line's height keeps a row of empty cells from collapsing.
    double height = metrics.height();
    for (std::size_t c = 0; c < table.widths.size() && qsizetype(c) < cells.size(); ++c) {
        // The same text width as in drawRow, or the lines would wrap differently there; the great
        // height leaves the text free to grow downwards.
        const QRectF room(0, 0, table.widths[c] - 2 * kCellPad, 100000);
        height = std::max(height, metrics.boundingRect(room, Qt::TextWordWrap, cells[qsizetype(c)]).height());
    }
    return height + 2 * kLineGap + 20;
}

void drawRow(QPainter& p, const Table& table, const QStringList& cells, double top, double height, const QFont& font,
             bool heading)
{
    p.setFont(font);
    if (heading) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0xF1, 0xFA));
        p.drawRect(QRectF(0, top, kBodyWidth, height));
    }
    double x = 0;
    for (std::size_t c = 0; c < table.widths.size(); ++c) {
        const double w = table.widths[c];
        // Needed after the heading's background, which is painted without a pen.
        p.setPen(Qt::black);
        const Qt::Alignment align = (c == 0 || heading) ? Qt::AlignLeft : Qt::AlignRight;
        p.drawText(QRectF(x + kCellPad, top, w - 2 * kCellPad, height), align | Qt::AlignVCenter | Qt::TextWordWrap,
                   qsizetype(c) < cells.size() ? cells[qsizetype(c)] : QString());
        x += w;
    }
    p.setPen(QPen(QColor(0xB8, 0xC2, 0xCC), heading ? 4 : 2));
    p.drawLine(QPointF(0, top + height), QPointF(kBodyWidth, top + height));
}

} // namespace

QString pictureName(const QString& key)
{
    for (const PasswordPictureName& picture : kPasswordPictures)
        if (key == QLatin1String(picture.key))
            return QString::fromUtf8(picture.name);
    return key;
}

Sheet loginSheet(const QString& className, const QList<LoginCard>& cards, const QString& homepage)
{
    Sheet sheet{QStringLiteral("登录卡 ") + className, homepage, {}};
    sheet.nameLine = false;
    const auto shared = std::make_shared<QList<LoginCard>>(cards);
    // The test for 0 gives an empty class one page without cards. With 23 cards the pages start at
    // 0, 10 and 20, and the last holds three.
    for (qsizetype first = 0; first == 0 || first < cards.size(); first += kCardsPerPage) {
        sheet.pages.push_back({false, [shared, first, className](QPainter& p) {
                                   const double width = (kBodyWidth - kCardGap) / 2;
                                   const qsizetype end = std::min<qsizetype>(shared->size(), first + kCardsPerPage);
                                   for (qsizetype i = first; i < end; ++i) {
                                       const int slot = int(i - first);
                                       // Even slots go left and odd ones right: slot 7 is in the
                                       // right column, three rows of 470 units below the first.
                                       const QRectF box((slot % 2) * (width + kCardGap),
                                                        kBody.top() - 60 + (slot / 2) * (kCardHeight + kCardGap), width,
                                                        kCardHeight);
                                       drawCard(p, className, shared->at(i), box);
                                   }
                               }});
    }
    return sheet;
}

Sheet wrappedTableSheet(const QString& title, const QString& homepage, const QStringList& heading,
                        const QList<QStringList>& rows)
{
    auto table = std::make_shared<Table>();
    table->heading = heading;
    table->rows = rows;
    const QFont font = sheetFont(10), bold = sheetFont(10, true);
    const QFontMetricsF plain(font), strong(bold);
    table->widths = columnWidths(*table, plain, strong);
    const double headingHeight = rowHeight(*table, heading, strong);
    std::vector<double> heights;
    for (const QStringList& row : rows)
        heights.push_back(rowHeight(*table, row, plain));

    Sheet sheet{title, homepage, {}};
    sheet.nameLine = false;
    const double top = kBody.top() - 60; // no name line: the table rises
    const double bottom = kBody.bottom();
    qsizetype first = 0;
    do {
        qsizetype end = first;
        double y = top + headingHeight;
        // The first row is taken whatever its height, so each pass moves on and the loop ends.
        // With 1000 units under the heading and rows of 400, two rows go on a page. Without rows
        // the body still runs once, for a page with the heading alone.
        while (end < rows.size() && (end == first || y + heights[std::size_t(end)] <= bottom))
            y += heights[std::size_t(end++)];
        sheet.pages.push_back({false, [table, first, end, heights, headingHeight, top, font, bold](QPainter& p) {
                                   drawRow(p, *table, table->heading, top, headingHeight, bold, true);
                                   double y = top + headingHeight;
                                   for (qsizetype r = first; r < end; ++r) {
                                       drawRow(p, *table, table->rows[r], y, heights[std::size_t(r)], font, false);
                                       y += heights[std::size_t(r)];
                                   }
                               }});
        first = end;
    } while (first < rows.size());
    return sheet;
}

} // namespace pdfsheet
