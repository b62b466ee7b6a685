#include "pdf/SheetFlow.h"
#include "pdf/Sheets.h"

#include "modules/mixed/model/WorksheetFile.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace pdfsheet {
namespace {

constexpr double kProblemPoints = 13;
constexpr double kWritingRoom = 55; // under each problem line, for working out
constexpr double kGutter = 60;
constexpr double kAnswerGap = 25;

QString q(const std::wstring& text) { return QString::fromStdWString(text); }

// A blank as wide as the digits of its answer: figure spaces, where plain
// spaces would leave too little room to write in.
std::wstring writingRoom(std::wstring blank)
{
    std::replace(blank.begin(), blank.end(), L' ', L'\u2007');
    return blank;
}

// A problem's text; an answer between '#' and '$' is drawn underlined.
struct Item {
    QString before, underlined, after;
    QString plain() const { return before + underlined + after; }
};

Item splitMarked(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('#'));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('$'), open + 1);
    if (close < 0)
        return {text, {}, {}};
    return {text.left(open), QStringLiteral(" ") + text.mid(open + 1, close - open - 1) + QStringLiteral(" "),
            text.mid(close + 1)};
}

void drawItem(QPainter& p, const Item& item, const QRectF& box, const QFont& font)
{
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(item.plain()) > box.width()) { // a very long problem wraps
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, item.plain());
        return;
    }
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    double x = box.left();
    p.drawText(QRectF(x, box.top(), box.width(), metrics.height()), flags, item.before);
    x += metrics.horizontalAdvance(item.before);
    if (!item.underlined.isEmpty()) {
        QFont underlined = font;
        underlined.setUnderline(true);
        p.setFont(underlined);
        p.drawText(QRectF(x, box.top(), box.width(), metrics.height()), flags, item.underlined);
        x += metrics.horizontalAdvance(item.underlined);
        p.setFont(font);
    }
    p.drawText(QRectF(x, box.top(), box.right() - x, metrics.height()), flags, item.after);
}

double itemHeight(const Item& item, double width, const QFont& font)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(item.plain()) <= width)
        return metrics.height();
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWrapAnywhere, item.plain()).height();
}

// Items in as many columns (up to maxColumns) as their length allows.
std::vector<Page> itemPages(const std::vector<Item>& items, int maxColumns, double room, bool key)
{
    const QFont font = sheetFont(kProblemPoints);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const Item& item : items)
        widest = std::max(widest, metrics.horizontalAdvance(item.plain()));
    const int columns = columnsFor(widest, maxColumns, kGutter);
    const double width = kBodyWidth / columns - (columns > 1 ? kGutter : 0);
    std::vector<Block> blocks;
    for (const Item& item : items) {
        const double height = itemHeight(item, width, font) + room;
        blocks.push_back({width, height, [item, width, height, font](QPainter& p, QPointF at) {
                              drawItem(p, item, QRectF(at, QSizeF(width, height)), font);
                          }});
    }
    return flowBlocks(blocks, columns, 0, key);
}

} // namespace

Sheet mixedSheet(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                 const QString& homepage)
{
    using namespace mixed::detail;
    Sheet sheet{q(kTitle), homepage, {}};
    std::vector<Item> questions, filled, answers;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const std::wstring number = numberingPrefix(options.m_numbering, static_cast<int>(i + 1));
        std::wstring question = number + problems[i].m_problem;
        std::wstring answered = question;
        for (std::size_t at; (at = question.find(L'?')) != std::wstring::npos;)
            question.replace(at, 1, writingRoom(blankText(options)));
        for (std::size_t at; (at = answered.find(L'?')) != std::wstring::npos;)
            answered.replace(at, 1, filledBlank(options, problems[i].m_answer, true));
        questions.push_back({q(question), {}, {}});
        filled.push_back(splitMarked(q(answered)));
        answers.push_back({q(number + problems[i].m_answer), {}, {}});
    }
    sheet.pages = itemPages(questions, 3, kWritingRoom, false);
    std::vector<Page> key;
    if (options.m_answerStyle == 1)
        key = itemPages(answers, 5, kAnswerGap, true);
    else if (options.m_answerStyle == 2)
        key = itemPages(filled, 3, kWritingRoom, true);
    sheet.pages.insert(sheet.pages.end(), key.begin(), key.end());
    return sheet;
}

} // namespace pdfsheet
