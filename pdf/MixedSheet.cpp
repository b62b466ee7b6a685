#include "pdf/MixedSheet.h"
#include "pdf/Sheets.h"

#include "modules/mixed/model/WorksheetFile.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace pdfsheet {
namespace {

constexpr double kProblemPoints = 13;
constexpr double kCardPoints = 12;
constexpr double kLeastShrink = 0.88; // a long problem gets this much smaller before it wraps
constexpr double kWritingRoom = 55;   // under each problem, for working out
constexpr double kOneStepRoom = 30;
constexpr double kAnswerRoom = 20;
constexpr double kGutter = 50;
constexpr double kCardGutter = 30;
constexpr int kMostColumns = 4;
constexpr int kMostCardColumns = 5;
constexpr int kCardProblems = 100;
const QChar kFigureSpace(0x2007);

QString q(const std::wstring& text) { return QString::fromStdWString(text); }

// An item's text: tokens separated by single spaces, an answer to underline
// given by its place.
struct ItemText {
    QString text;
    qsizetype underlineFrom = -1;
    qsizetype underlineLength = 0;
};

struct LineShape {
    double width = 0, ascent = 0, descent = 0;
    QRectF ink; // relative to the start of the baseline
};

QTextLayout* newLayout(const QString& text, const QFont& font, qsizetype underlineFrom, qsizetype underlineLength)
{
    auto* layout = new QTextLayout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    if (underlineFrom >= 0) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(underlineFrom);
        range.length = static_cast<int>(underlineLength);
        range.format.setFontUnderline(true);
        layout->setFormats({range});
    }
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(1e7);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

// The line's room from every face its glyph runs use: a fallback face with
// a higher ascent or deeper descent than the first face gets its room.
LineShape shapeOf(const QString& text, const QFont& font)
{
    const std::unique_ptr<QTextLayout> layout(newLayout(text, font, -1, 0));
    const QTextLine line = layout->lineAt(0);
    LineShape shape{line.naturalTextWidth(), line.ascent(), line.descent(), {}};
    for (const QGlyphRun& run : line.glyphRuns()) {
        shape.ascent = std::max(shape.ascent, run.rawFont().ascent());
        shape.descent = std::max(shape.descent, run.rawFont().descent());
        shape.ink |= run.boundingRect().translated(0, -line.ascent());
    }
    return shape;
}

QStringList tokensOf(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Lines of an item no wider than width, broken only between tokens (a
// token wider than width stands alone on its line).
QStringList wrapped(const QStringList& tokens, const QFont& font, double width)
{
    QStringList lines;
    QString line;
    for (const QString& token : tokens) {
        const QString longer = line.isEmpty() ? token : line + QLatin1Char(' ') + token;
        if (!line.isEmpty() && shapeOf(longer, font).width > width) {
            lines << line;
            line = token;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

struct Shaped {
    double points = 0;
    QStringList lines;
    std::vector<LineShape> shapes;
    double width = 0, height = 0;
};

// An item on one line, or wrapped between tokens when wider than width.
Shaped shapeItem(const QString& text, double points, double width)
{
    const QStringList tokens = tokensOf(text);
    const QString joined = tokens.join(QLatin1Char(' '));
    const QFont font = sheetFont(points);
    const LineShape shape = shapeOf(joined, font);
    if (shape.width <= width)
        return {points, {joined}, {shape}, shape.width, shape.ascent + shape.descent};
    Shaped out{points, wrapped(tokens, font, width), {}, 0, 0};
    for (const QString& line : out.lines) {
        out.shapes.push_back(shapeOf(line, font));
        out.width = std::max(out.width, out.shapes.back().width);
        out.height += out.shapes.back().ascent + out.shapes.back().descent;
    }
    return out;
}

double columnWidth(int columns, double gutter) { return (kBodyWidth - gutter * (columns - 1)) / columns; }

struct Grid {
    int columns = 1;
    int perPage = 0;     // items on a page; 0: as many as fit
    int rowsPerPage = 0; // rows that share a page out evenly; 0: each as tall as it needs
    int perLine = 0;     // a row ends after every n items of the flow; 0: rows full
    double points = kProblemPoints;
    double room = kWritingRoom;
    double firstPageTop = kBody.top();
    double gutter = kGutter;
};

// A row holds `columns` items, or one item too wide for a column even a
// little smaller: that one takes the whole row (wrapped between tokens only
// when it is wider than the page).
LaidPart layoutItems(const std::vector<ItemText>& items, const Grid& grid)
{
    LaidPart part;
    part.columns = grid.columns;
    const double width = columnWidth(grid.columns, grid.gutter);
    const double fixedRow = grid.rowsPerPage > 0 ? (kBody.bottom() - grid.firstPageTop) / grid.rowsPerPage - 1e-6 : 0;
    std::vector<Shaped> shaped;
    std::vector<bool> wide;
    for (const ItemText& item : items) {
        shaped.push_back(shapeItem(item.text, grid.points, width));
        wide.push_back(grid.columns > 1 && shaped.back().lines.size() > 1);
        if (wide.back())
            shaped.back() = shapeItem(item.text, grid.points, kBodyWidth);
    }
    int page = 0, rowOnPage = 0, onPage = 0;
    double y = grid.firstPageTop;
    const auto newPage = [&] {
        ++page;
        rowOnPage = 0;
        onPage = 0;
        y = kBody.top();
    };
    for (std::size_t first = 0; first < shaped.size();) {
        if (grid.perPage > 0 && onPage >= grid.perPage)
            newPage();
        std::size_t end = first + 1;
        if (!wide[first])
            while (end < shaped.size() && end - first < static_cast<std::size_t>(grid.columns) && !wide[end])
                ++end;
        if (grid.perPage > 0) // a page's last row may be short
            end = std::min(end, first + static_cast<std::size_t>(grid.perPage - onPage));
        if (grid.perLine > 0)
            end = std::min(end, (first / grid.perLine + 1) * static_cast<std::size_t>(grid.perLine));
        // Rows of a fixed number to the page share the page out; the
        // writing room gives way where they are tight.
        double height = fixedRow;
        for (std::size_t i = first; i < end; ++i)
            height = std::max(height, shaped[i].height + (fixedRow > 0 ? 0 : grid.room));
        if (y + height > kBody.bottom() && rowOnPage > 0)
            newPage();
        for (std::size_t i = first; i < end; ++i) {
            LaidItem item;
            item.text = tokensOf(items[i].text).join(QLatin1Char(' '));
            item.page = page;
            item.points = shaped[i].points;
            item.cell = wide[i] ? QRectF(0, y, kBodyWidth, height)
                                : QRectF(static_cast<double>(i - first) * (width + grid.gutter), y, width, height);
            double lineTop = y;
            for (int k = 0; k < shaped[i].lines.size(); ++k) {
                const LineShape& s = shaped[i].shapes[static_cast<std::size_t>(k)];
                const QPointF baseline(item.cell.left(), lineTop + s.ascent);
                item.lines.push_back({shaped[i].lines[k],
                                      QRectF(item.cell.left(), lineTop, s.width, s.ascent + s.descent),
                                      s.ink.translated(baseline)});
                lineTop += s.ascent + s.descent;
            }
            part.items.push_back(std::move(item));
        }
        y += height;
        ++rowOnPage;
        onPage += static_cast<int>(end - first);
        first = end;
    }
    part.pages = page + 1;
    return part;
}

// How many items are too wide for a column of n at a size.
int wideItems(const std::vector<ItemText>& items, double points, int columns, double gutter)
{
    const QFont font = sheetFont(points);
    const double room = columnWidth(columns, gutter);
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const ItemText& item) {
        return shapeOf(tokensOf(item.text).join(QLatin1Char(' ')), font).width > room;
    }));
}

// One size for every item (a problem a little too long shrinks them all a
// little) and the columns: with rows fixed, the most columns every item fits
// in; asked for the most columns (problems a row given), the most that
// qualify; otherwise the fewest pages, with few problems on rows of their
// own and the fewest columns of those.
void chooseGrid(const std::vector<ItemText>& items, Grid& grid, int fixedColumns, int most, bool fixedRows,
                bool mostColumns)
{
    const double sizes[] = {grid.points, grid.points * (1 + kLeastShrink) / 2, grid.points * kLeastShrink};
    const int count = static_cast<int>(items.size());
    struct Choice {
        int columns = 1;
        double points = 0;
        int pages = 0, wide = 0;
    } best;
    bool found = false;
    for (int n = fixedColumns > 0 ? fixedColumns : most;
         n >= (fixedColumns > 0 ? fixedColumns : 1) && !(found && mostColumns); --n)
        for (double size : sizes) {
            const int wide = n == 1 ? 0 : wideItems(items, size, n, grid.gutter);
            if (fixedRows ? wide > 0 : wide * 4 > count)
                continue;
            Grid trial = grid;
            trial.columns = n;
            trial.points = size;
            const int pages = fixedRows ? 0 : layoutItems(items, trial).pages;
            const Choice choice{n, size, pages, wide};
            // Fewer pages, then fewer long problems, then bigger print, then
            // (as n goes down) more room to write in.
            const auto rank = [&](const Choice& c) { return std::tuple(c.pages, c.wide, -c.points); };
            if (!found || rank(choice) < rank(best) || (!fixedRows && rank(choice) == rank(best))) {
                best = choice;
                found = true;
            }
            break; // the biggest size that qualifies for these columns
        }
    if (!found) // even one column at the smallest size: the long ones wrap
        best = {fixedColumns > 0 ? fixedColumns : 1, sizes[2], 0, 0};
    grid.columns = best.columns;
    grid.points = best.points;
}

// The sheet's own form of a problem: the true minus sign where the face has
// one (the stored and text forms keep '-').
QString sheetForm(QString text)
{
    static const bool hasMinus = QFontMetricsF(sheetFont(kProblemPoints)).inFontUcs4(0x2212);
    if (hasMinus)
        text.replace(QLatin1Char('-'), QChar(0x2212));
    return text;
}

// Figure spaces, underscores or a bracketed room, never broken by a space.
// Among grouping brackets the blank's are full-width, so they are not read
// as one more pair.
QString blankFor(int style, int figures, bool amongBrackets)
{
    switch (style) {
    case 0:
        return QString(figures, kFigureSpace);
    case 1:
        return QString(figures, QLatin1Char('_'));
    default:
        return (amongBrackets ? QStringLiteral("（") : QStringLiteral("(")) + QString(figures, kFigureSpace)
            + (amongBrackets ? QStringLiteral("）") : QStringLiteral(")"));
    }
}

bool hasBrackets(const std::vector<mixed::Problem>& problems)
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const mixed::Problem& p) { return p.m_problem.find_first_of(L"([") != std::wstring::npos; });
}

ItemText filledFor(int style, bool amongBrackets, const QString& number, const QString& problem, const QString& answer)
{
    const qsizetype at = problem.indexOf(QLatin1Char('?'));
    const QString before = number + problem.left(at);
    if (style == 1) {
        const QString padded = kFigureSpace + answer + kFigureSpace;
        return {before + padded + problem.mid(at + 1), before.size(), padded.size()};
    }
    const QString filled = style == 0 ? answer
        : amongBrackets               ? QStringLiteral("（") + answer + QStringLiteral("）")
                                      : QStringLiteral("(\u00A0") + answer + QStringLiteral("\u00A0)");
    return {before + filled + problem.mid(at + 1)};
}

struct MixedTexts {
    std::vector<ItemText> questions, filled, answers;
};

MixedTexts textsOf(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options)
{
    MixedTexts texts;
    const bool brackets = hasBrackets(problems);
    const QString blank = blankFor(options.m_blankStyle, blankFigures(problems), brackets);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        QString number = q(mixed::detail::numberingPrefix(options.m_numbering, static_cast<int>(i + 1))).trimmed();
        if (!number.isEmpty())
            number += QLatin1Char(' ');
        const QString problem = sheetForm(q(problems[i].m_problem).trimmed());
        QString question = number + problem;
        question.replace(QLatin1Char('?'), blank);
        texts.questions.push_back({question});
        texts.filled.push_back(filledFor(options.m_blankStyle, brackets, number, problem, q(problems[i].m_answer)));
        texts.answers.push_back({number + q(problems[i].m_answer)});
    }
    return texts;
}

bool oneStep(const mixed::Problem& problem)
{
    int operators = 0;
    for (wchar_t c : problem.m_problem)
        operators += (c == L'+' || c == L'-' || c == L'×' || c == L'÷') ? 1 : 0;
    return operators <= 1;
}

bool isEquation(const mixed::Problem& problem)
{
    // "... = ?" asks for the value; anywhere else the "?" is an unknown.
    const std::wstring& text = problem.m_problem;
    const std::size_t mark = text.find(L'?');
    return mark != std::wstring::npos && text.find_first_not_of(L' ', mark + 1) != std::wstring::npos;
}

void drawItem(QPainter& p, const LaidItem& item, const ItemText& text)
{
    const QFont font = sheetFont(item.points);
    qsizetype at = 0; // where the line starts in text (tokens are joined by single spaces)
    const QString joined = tokensOf(text.text).join(QLatin1Char(' '));
    for (const LaidLine& line : item.lines) {
        at = joined.indexOf(line.text, at);
        qsizetype from = -1, length = 0;
        if (text.underlineFrom >= 0) {
            from = std::max<qsizetype>(text.underlineFrom - at, 0);
            length = std::min(text.underlineFrom + text.underlineLength - at, line.text.size()) - from;
            if (length <= 0)
                from = -1;
        }
        const std::unique_ptr<QTextLayout> layout(newLayout(line.text, font, from, length));
        const QTextLine laid = layout->lineAt(0);
        const double baseline = line.box.top() + (line.box.height() - shapeOf(line.text, font).descent);
        layout->draw(&p, QPointF(line.box.left(), baseline - laid.ascent()));
        at += line.text.size();
    }
}

std::vector<Page> pagesOf(const LaidPart& part, const std::vector<ItemText>& texts, bool key, const QString& pupil)
{
    auto shared = std::make_shared<std::pair<LaidPart, std::vector<ItemText>>>(part, texts);
    std::vector<Page> pages;
    for (int page = 0; page < part.pages; ++page)
        pages.push_back({key,
                         [shared, page](QPainter& p) {
                             p.setPen(Qt::black);
                             for (std::size_t i = 0; i < shared->first.items.size(); ++i)
                                 if (shared->first.items[i].page == page)
                                     drawItem(p, shared->first.items[i], shared->second[i]);
                         },
                         pupil});
    return pages;
}

// The most rows a full page of the flow takes: rows end after `columns`
// items, after every `perLine` of the whole flow, and where a page ends.
int rowsOnAPage(int count, int perPage, int columns, int perLine)
{
    count = std::max(1, (count + perPage - 1) / perPage) * perPage; // the last page as if full
    int most = 0;
    for (int first = 0; first < count; first += perPage) {
        int rows = 0;
        for (int i = first; i < std::min(count, first + perPage); ++rows) {
            int end = std::min({i + columns, first + perPage, count});
            if (perLine > 0)
                end = std::min(end, (i / perLine + 1) * perLine);
            i = end;
        }
        most = std::max(most, rows);
    }
    return std::max(most, 1);
}

struct Plan {
    Grid sheet, key;
    int keyStyle = 0;
};

Plan planFor(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
             const MixedLayout& layout, const MixedTexts& texts)
{
    Plan plan;
    const bool allOneStep = std::all_of(problems.begin(), problems.end(), oneStep);
    Grid& g = plan.sheet;
    g.points = layout.card ? kCardPoints : kProblemPoints;
    g.room = layout.card ? 0 : allOneStep ? kOneStepRoom : kWritingRoom;
    g.gutter = layout.card ? kCardGutter : kGutter;
    g.firstPageTop = kBody.top();
    g.perLine = layout.perLine;
    const int most = layout.card ? kMostCardColumns : kMostColumns;
    const int columnsAtMost = layout.perLine > 0 ? std::min(most, layout.perLine) : most;
    const int perPage = layout.perPage > 0 ? layout.perPage : layout.card ? kCardProblems : 0;
    chooseGrid(texts.questions, g, layout.columns, columnsAtMost, perPage > 0, layout.perLine > 0);
    if (perPage > 0) {
        g.perPage = perPage;
        g.rowsPerPage = rowsOnAPage(static_cast<int>(problems.size()), perPage, g.columns, g.perLine);
    }
    plan.keyStyle = options.m_answerStyle;
    plan.key = g;
    // The key stands as the sheet does, column for column, so a row of
    // answers is found where its row of problems was.
    if (plan.keyStyle == 1) {
        plan.key.room = kAnswerRoom;
        plan.key.rowsPerPage = 0;
        plan.key.perPage = 0;
    }
    return plan;
}

} // namespace

int blankFigures(const std::vector<mixed::Problem>& problems)
{
    std::size_t longest = 1;
    for (const mixed::Problem& p : problems)
        longest = std::max(longest, p.m_answer.size());
    return static_cast<int>(longest) + 1;
}

QString mixedTitle(const std::vector<mixed::Problem>& problems)
{
    if (!problems.empty() && std::all_of(problems.begin(), problems.end(), isEquation))
        return QStringLiteral("解方程");
    if (!problems.empty() && std::all_of(problems.begin(), problems.end(), oneStep))
        return QStringLiteral("口算练习");
    return q(mixed::detail::kTitle);
}

MixedLaidOut layoutMixed(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                         const MixedLayout& layout)
{
    const MixedTexts texts = textsOf(problems, options);
    const Plan plan = planFor(problems, options, layout, texts);
    MixedLaidOut out;
    out.title = layout.title.isEmpty() ? mixedTitle(problems) : layout.title;
    out.sheet = layoutItems(texts.questions, plan.sheet);
    if (plan.keyStyle == 1)
        out.key = layoutItems(texts.answers, plan.key);
    else if (plan.keyStyle == 2)
        out.key = layoutItems(texts.filled, plan.key);
    return out;
}

Sheet mixedSheet(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                 const QString& homepage, const MixedLayout& layout)
{
    const MixedTexts texts = textsOf(problems, options);
    const MixedLaidOut laid = layoutMixed(problems, options, layout);
    Sheet sheet{laid.title, homepage, pagesOf(laid.sheet, texts.questions, false, layout.pupil)};
    sheet.subtitle = layout.subtitle;
    sheet.parentSignature = layout.parentSignature;
    sheet.keyApart = true;
    if (options.m_answerStyle != 0) {
        const std::vector<Page> key
            = pagesOf(laid.key, options.m_answerStyle == 1 ? texts.answers : texts.filled, true, layout.pupil);
        sheet.pages.insert(sheet.pages.end(), key.begin(), key.end());
    }
    return sheet;
}

Sheet mixedSheet(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                 const QString& homepage)
{
    return mixedSheet(problems, options, homepage, MixedLayout{});
}

Sheet classSheet(const QStringList& pupils, const std::function<std::vector<mixed::Problem>(int)>& problemsFor,
                 const mixed::WorksheetOptions& options, const QString& homepage, MixedLayout layout)
{
    Sheet all;
    std::vector<Page> keys;
    for (int i = 0; i < pupils.size(); ++i) {
        layout.pupil = pupils[i];
        Sheet one = mixedSheet(problemsFor(i), options, homepage, layout);
        if (i == 0) {
            all = one;
            all.pages.clear();
        }
        for (Page& page : one.pages)
            (page.key ? keys : all.pages).push_back(std::move(page));
    }
    all.pages.insert(all.pages.end(), keys.begin(), keys.end());
    return all;
}

} // namespace pdfsheet
