// The mixed sheet rendered as a printer would see it (300 dpi, greyscale):
// in every numbering and blank style each underscore blank is one unbroken
// line, each bracket is whole, and a blank of spaces is left empty.
#include "PdfReader.h"

#include "pdf/MixedSheet.h"
#include "pdf/Sheets.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace pdftest;

namespace {

constexpr int kDpi = 300;
constexpr double kMarginMm = 15;
constexpr int kDark = 128;

int px(double units) { return static_cast<int>(std::lround((kMarginMm + units / 10) * kDpi / 25.4)); }

struct Span {
    int left = 0, right = 0; // device pixels, right exclusive
};

// Where characters from..to of a laid line stand, as the drawer shapes them.
Span spanOf(const pdfsheet::LaidItem& item, const pdfsheet::LaidLine& line, qsizetype from, qsizetype to)
{
    QTextLayout layout(line.text, pdfsheet::sheetFont(item.points));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(1e7);
    layout.endLayout();
    return {px(line.box.left() + laid.cursorToX(static_cast<int>(from))),
            px(line.box.left() + laid.cursorToX(static_cast<int>(to)))};
}

bool dark(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < kDark; }

// A row between top and bottom dark over the whole span, bar a pixel at each end.
bool hasFullLine(const QImage& page, Span span, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        bool full = true;
        for (int x = span.left + 1; x < span.right - 1 && full; ++x)
            full = dark(page, x, y);
        if (full)
            return true;
    }
    return false;
}

// The rows the span's ink covers between top and bottom; {-1, -1} for none.
std::pair<int, int> inkRows(const QImage& page, Span span, int top, int bottom)
{
    std::pair<int, int> rows{-1, -1};
    for (int y = top; y <= bottom; ++y)
        for (int x = span.left; x < span.right; ++x)
            if (dark(page, x, y)) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

std::vector<mixed::Problem> smallSet()
{
    return {{L"(12 + 3) × 4 = ? ", L"60"}, {L"7 - 5 = ? ", L"2"}, {L"36 ÷ ? = 4", L"9"}, {L"125 + 875 = ? ", L"1000"}};
}

} // namespace

TEST(BlankRender, EveryBlankAndBracketWholeAt300Dpi)
{
    QTemporaryDir dir;
    const std::vector<mixed::Problem> problems = smallSet();
    const QString brackets = QStringLiteral("()（）<>");
    for (int numbering = 0; numbering < 5; ++numbering)
        for (int blank = 0; blank < 3; ++blank) {
            SCOPED_TRACE("numbering " + std::to_string(numbering) + ", blank " + std::to_string(blank));
            mixed::WorksheetOptions options;
            options.m_numbering = numbering;
            options.m_blankStyle = blank;
            options.m_answerStyle = 0;
            const pdfsheet::MixedLaidOut laid = pdfsheet::layoutMixed(problems, options);
            const std::string pdf = dir.filePath(QStringLiteral("sheet.pdf")).toStdString();
            ASSERT_EQ(pdfsheet::writePdf(pdfsheet::mixedSheet(problems, options, {}), pdf), L"");
            const std::string png = dir.filePath(QStringLiteral("page")).toStdString();
            run("pdftoppm -r 300 -gray -png -singlefile -f 1 -l 1 " + quoted(pdf) + " " + quoted(png));
            const QImage page(QString::fromStdString(png + ".png"));
            ASSERT_FALSE(page.isNull());
            ASSERT_EQ(laid.sheet.items.size(), problems.size());
            for (std::size_t index = 0; index < problems.size(); ++index) {
                const pdfsheet::LaidItem& item = laid.sheet.items[index];
                SCOPED_TRACE(item.text.toStdString());
                ASSERT_EQ(item.page, 0);
                ASSERT_EQ(item.lines.size(), 1u); // a small sheet: every problem on one line
                const pdfsheet::LaidLine& line = item.lines.front();
                // The drawer's own result: the ink inside the line's room.
                EXPECT_TRUE(line.box.adjusted(-1.5, -1.5, 1.5, 1.5).contains(line.ink));
                const int top = px(line.box.top()), bottom = px(line.box.bottom());
                // The blank is the token standing where the problem has its "?".
                QStringList problemTokens
                    = QString::fromStdWString(problems[index].m_problem).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                const qsizetype token = problemTokens.indexOf(QStringLiteral("?")) + (numbering == 0 ? 0 : 1);
                const QStringList lineTokens = line.text.split(QLatin1Char(' '));
                ASSERT_LT(token, lineTokens.size());
                qsizetype at = 0;
                for (qsizetype k = 0; k < token; ++k)
                    at += lineTokens[k].size() + 1;
                qsizetype end = at + lineTokens[token].size();
                if (blank == 2) { // the room inside its brackets
                    ++at;
                    --end;
                }
                const Span room = spanOf(item, line, at, end);
                if (blank == 1) {
                    EXPECT_TRUE(hasFullLine(page, room, top, bottom)) << room.left << "-" << room.right;
                } else {
                    EXPECT_EQ(inkRows(page, {room.left + 2, room.right - 2}, top, bottom).first, -1) << "an empty room";
                }
                for (qsizetype i = 0; i < line.text.size(); ++i) {
                    if (!brackets.contains(line.text[i]))
                        continue;
                    // Whole: as tall as the glyph's own outline, and inside the line's room.
                    const auto [inkTop, inkBottom] = inkRows(page, spanOf(item, line, i, i + 1), top - 30, bottom + 30);
                    SCOPED_TRACE("bracket " + QString(line.text[i]).toStdString() + " at " + std::to_string(i));
                    ASSERT_GE(inkTop, 0);
                    EXPECT_GE(inkTop, top - 1);
                    EXPECT_LE(inkBottom, bottom + 1);
                    const double outline
                        = QFontMetricsF(pdfsheet::sheetFont(item.points)).boundingRect(line.text[i]).height();
                    EXPECT_GE(inkBottom - inkTop + 1, 0.9 * outline / 10 * kDpi / 25.4);
                }
            }
        }
}
