// The mixed sheet's layout, read from the drawer's own result: every item
// whole between its tokens, every line's ink inside the room it was given,
// no two cells on a page over each other.
#include "modules/mixed/model/ProblemGenerator.h"
#include "pdf/MixedSheet.h"
#include "platform/core/RandomSource.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {

std::vector<mixed::Problem> problemsOf(const mixed::MixedSettings& settings, int count, std::uint32_t seed)
{
    RandomSource random(seed);
    std::vector<mixed::Problem> problems;
    for (int i = 0; i < count; ++i)
        problems.push_back(mixed::makeProblem(settings, random));
    return problems;
}

QStringList tokens(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The problem's tokens as the sheet prints them, the blank or answer aside.
QStringList expectedTokens(const mixed::Problem& p)
{
    QStringList out = tokens(QString::fromStdWString(p.m_problem));
    for (QString& token : out)
        token.replace(QLatin1Char('-'), QChar(0x2212));
    return out;
}

bool inside(const QRectF& inner, const QRectF& outer, double slack)
{
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack
        && inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
}

std::string show(const QRectF& r)
{
    std::ostringstream out;
    out << "(" << r.left() << ", " << r.top() << ") - (" << r.right() << ", " << r.bottom() << ")";
    return out.str();
}

// What every part of every layout must hold, whatever the problems.
void checkPart(const pdfsheet::LaidPart& part, const std::vector<mixed::Problem>& problems, int numbering,
               bool answersOnly, int perPage)
{
    ASSERT_EQ(part.items.size(), problems.size());
    for (std::size_t i = 0; i < part.items.size(); ++i) {
        const pdfsheet::LaidItem& item = part.items[i];
        SCOPED_TRACE(item.text.toStdString());
        ASSERT_FALSE(item.lines.empty());
        // Broken only between tokens: the lines' tokens are the item's.
        QStringList fromLines;
        for (const pdfsheet::LaidLine& line : item.lines) {
            EXPECT_EQ(line.text, tokens(line.text).join(QLatin1Char(' ')));
            fromLines += tokens(line.text);
        }
        EXPECT_EQ(fromLines, tokens(item.text));
        // The numbers and operators of the problem stand whole, and its blank
        // (or answer) is one token in the place of "?".
        QStringList shown = tokens(item.text);
        if (numbering != 0)
            shown.removeFirst();
        if (answersOnly) {
            EXPECT_EQ(shown, QStringList{QString::fromStdWString(problems[i].m_answer)});
        } else {
            const QStringList expected = expectedTokens(problems[i]);
            ASSERT_EQ(shown.size(), expected.size());
            for (qsizetype k = 0; k < shown.size(); ++k) {
                if (expected[k] != QLatin1String("?")) {
                    EXPECT_EQ(shown[k], expected[k]);
                }
            }
        }
        EXPECT_GE(item.points, 11.4); // shrunk a little at most
        // No ink outside its line's room, no line outside its cell, no cell
        // outside the body.
        for (const pdfsheet::LaidLine& line : item.lines) {
            EXPECT_TRUE(inside(line.ink, line.box, 1.5)) << show(line.ink) << " in " << show(line.box);
            EXPECT_TRUE(inside(line.box, item.cell, 0.01)) << show(line.box) << " in " << show(item.cell);
        }
        EXPECT_TRUE(inside(item.cell, pdfsheet::kBody, 0.01)) << show(item.cell);
        if (i > 0) {
            const pdfsheet::LaidItem& before = part.items[i - 1];
            const bool samePage = before.page == item.page;
            EXPECT_TRUE(samePage || before.page + 1 == item.page);
            if (samePage) { // in reading order, apart
                EXPECT_TRUE(before.cell.bottom() <= item.cell.top() + 0.01
                            || (before.cell.top() == item.cell.top() && before.cell.right() <= item.cell.left()))
                    << show(before.cell) << " then " << show(item.cell);
            }
        }
    }
    for (int page = 0; perPage > 0 && page < part.pages; ++page) {
        EXPECT_LE(std::count_if(part.items.begin(), part.items.end(),
                                [&](const pdfsheet::LaidItem& item) { return item.page == page; }),
                  perPage);
    }
}

} // namespace

// 100 problems of each of many settings, in every numbering, blank and key
// style and in the sheet's layouts: nothing is split or cut.
TEST(MixedLayout, NoNumberOrBlankIsSplitAndNoInkIsCut)
{
    int settingsSwept = 0, wrapped = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int steps : {1, 2, 4, 8})
        for (int range : {10, 100, 10000, 100000000})
            for (int decimals : {0, 2})
                for (int brackets : {0, 2})
                    for (bool equations : {false, true}) {
                        if (steps == 1 && brackets > 0)
                            continue; // one step has no brackets
                        mixed::MixedSettings settings;
                        settings.m_steps = steps;
                        settings.m_range = std::min(range, mixed::MixedSettings::maxRange(decimals));
                        settings.m_decimals = decimals;
                        settings.m_bracketLevels = brackets;
                        settings.m_computeMode = !equations;
                        const int n = settingsSwept++;
                        const std::vector<mixed::Problem> problems = problemsOf(settings, 100, 1000 + n);
                        mixed::WorksheetOptions options;
                        options.m_numbering = n % 5;
                        options.m_blankStyle = n % 3;
                        options.m_answerStyle = 1 + n % 2;
                        pdfsheet::MixedLayout layout;
                        switch (n % 4) {
                        case 1:
                            layout.columns = 2 + n % 3;
                            break;
                        case 2:
                            layout.perPage = 40;
                            break;
                        case 3:
                            layout.card = steps == 1;
                            break;
                        }
                        SCOPED_TRACE("steps " + std::to_string(steps) + ", range " + std::to_string(range)
                                     + ", decimals " + std::to_string(decimals) + ", brackets "
                                     + std::to_string(brackets) + (equations ? ", equations" : "") + ", case "
                                     + std::to_string(n));
                        const pdfsheet::MixedLaidOut laid = pdfsheet::layoutMixed(problems, options, layout);
                        if (layout.columns > 0) {
                            EXPECT_EQ(laid.sheet.columns, layout.columns);
                        }
                        checkPart(laid.sheet, problems, options.m_numbering, false, layout.perPage);
                        checkPart(laid.key, problems, options.m_numbering, options.m_answerStyle == 1, 0);
                        for (const pdfsheet::LaidItem& item : laid.sheet.items)
                            wrapped += item.lines.size() > 1 ? 1 : 0;
                    }
    EXPECT_GE(settingsSwept, 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d settings, %d problems wrapped, %.1f s\n", settingsSwept, wrapped, seconds);
}

// 每几道题后换行: a row ends after every n problems of the flow, on the
// sheet and in its key, in n columns where they fit.
TEST(MixedLayout, RowsBreakAfterEveryPerLineProblems)
{
    struct Case {
        int perLine, columns, perPage;
    };
    const Case cases[] = {{1, 0, 0}, {3, 0, 0}, {2, 4, 0}, {5, 3, 0}, {4, 0, 10}, {3, 0, 7}};
    mixed::MixedSettings settings;
    settings.m_steps = 1;
    const std::vector<mixed::Problem> problems = problemsOf(settings, 23, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE("per line " + std::to_string(c.perLine) + ", columns " + std::to_string(c.columns) + ", per page "
                     + std::to_string(c.perPage));
        mixed::WorksheetOptions options;
        pdfsheet::MixedLayout layout;
        layout.perLine = c.perLine;
        layout.columns = c.columns;
        layout.perPage = c.perPage;
        const pdfsheet::MixedLaidOut laid = pdfsheet::layoutMixed(problems, options, layout);
        checkPart(laid.sheet, problems, options.m_numbering, false, c.perPage);
        if (c.columns == 0) { // one-step problems fit four to a row
            EXPECT_EQ(laid.sheet.columns, std::min(c.perLine, 4));
        }
        for (const pdfsheet::LaidPart* part : {&laid.sheet, &laid.key}) {
            std::size_t rowStart = 0;
            for (std::size_t i = 1; i < part->items.size(); ++i) {
                const pdfsheet::LaidItem &item = part->items[i], &before = part->items[i - 1];
                const bool newRow = item.page != before.page || item.cell.top() > before.cell.top();
                if (i % static_cast<std::size_t>(c.perLine) == 0) {
                    EXPECT_TRUE(newRow) << i;
                }
                if (newRow) {
                    EXPECT_EQ(item.cell.left(), 0) << i;
                    rowStart = i;
                }
                EXPECT_LT(i - rowStart, static_cast<std::size_t>(std::min(c.perLine, part->columns))) << i;
            }
        }
    }
}
