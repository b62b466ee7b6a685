// The printable sheets, read back from the PDF files they make.
#include "PdfReader.h"

#include "modules/column/model/ColumnProblem.h"
#include "modules/column/model/ColumnWorksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/core/RandomSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <regex>

using namespace pdftest;

namespace {

const QString kHomepage = QStringLiteral("https://school.example.org/maths.html");

std::string utf8(const std::wstring& text) { return mixed::detail::toUtf8(text); }
std::string utf8(const QString& text) { return text.toStdString(); }

class Sheets : public ::testing::Test {
protected:
    std::string write(const pdfsheet::Sheet& sheet, const char* name)
    {
        const std::string path = m_dir.filePath(QString::fromLatin1(name)).toStdString();
        const std::wstring error = pdfsheet::writePdf(sheet, path);
        EXPECT_TRUE(error.empty()) << utf8(error);
        return path;
    }
    QTemporaryDir m_dir;
};

std::vector<mixed::Problem> mixedProblems(int count, std::uint32_t seed)
{
    mixed::MixedSettings settings;
    settings.m_count = count;
    RandomSource random(seed);
    std::vector<mixed::Problem> problems; // more than a practice's 100 when asked
    for (int i = 0; i < count; ++i)
        problems.push_back(mixed::makeProblem(settings, random));
    return problems;
}

// What a problem reads as on the page, spaces aside: "1、15−15+0=()".
std::string shownProblem(const mixed::Problem& p, int number, const std::wstring& blank)
{
    std::wstring text = mixed::detail::numberingPrefix(1, number) + p.m_problem;
    for (std::size_t at; (at = text.find(L'?')) != std::wstring::npos;)
        text.replace(at, 1, blank);
    return withTrueMinus(squeezed(utf8(text)));
}

// The sheet's blank: as many figures as the longest answer and one more.
std::wstring sheetBlank(int style, const std::vector<mixed::Problem>& problems)
{
    std::size_t longest = 0;
    for (const mixed::Problem& p : problems)
        longest = std::max(longest, p.m_answer.size());
    return style == 1 ? std::wstring(longest + 1, L'_') : style == 2 ? L"()" : L"";
}

int digitsOutsideFooters(const std::string& text)
{
    const std::string bare = std::regex_replace(text, std::regex("[0-9]+ / [0-9]+"), "");
    return static_cast<int>(std::count_if(bare.begin(), bare.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

int keyStart(const std::string& pdf)
{
    const int pages = pageCount(pdf);
    int sheetPages = 0;
    while (sheetPages < pages && pageText(pdf, sheetPages + 1, sheetPages + 1).find("（答案）") == std::string::npos)
        ++sheetPages;
    return sheetPages + 1;
}

} // namespace

// Every page has the header a teacher prints: product line with the
// homepage and the title; the problem pages the name line and "n / m"
// below, the key (no name line) "答案 n / m" of its own pages; the document
// carries its title and author, and every font is embedded as a subset.
TEST_F(Sheets, EveryPageHasHeaderFooterMetadataAndEmbeddedFonts)
{
    mixed::WorksheetOptions options;
    const std::string pdf = write(pdfsheet::mixedSheet(mixedProblems(200, 5), options, kHomepage), "mixed.pdf");
    const int pages = pageCount(pdf);
    const int sheetPages = keyStart(pdf) - 1, keyPages = pages - sheetPages;
    ASSERT_GE(sheetPages, 2);
    ASSERT_GE(keyPages, 2);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = squeezed(pageText(pdf, page, page));
        SCOPED_TRACE(page);
        const bool key = page > sheetPages;
        EXPECT_NE(text.find("卵石算盘（小学数学学习软件）" + utf8(kHomepage)), std::string::npos) << text;
        if (key) {
            EXPECT_NE(text.find("四则混合运算试题（答案）"), std::string::npos) << text;
            EXPECT_EQ(text.find("姓名"), std::string::npos) << text;
            EXPECT_NE(text.find("答案" + std::to_string(page - sheetPages) + "/" + std::to_string(keyPages)),
                      std::string::npos);
        } else {
            EXPECT_TRUE(inOrder(text, {"四则混合运算试题", "姓名", "班级", "日期", "用时", "得分"})) << text;
            EXPECT_NE(text.find(std::to_string(page) + "/" + std::to_string(sheetPages)), std::string::npos);
        }
    }
    EXPECT_EQ(infoField(pdf, "Title"), "四则混合运算试题");
    EXPECT_EQ(infoField(pdf, "Author"), "卵石算盘 Pebblecount");
    EXPECT_NE(infoField(pdf, "Page size").find("(A4)"), std::string::npos);
    const std::vector<std::string> fonts = fontRows(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const std::string& row : fonts) {
        EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
        EXPECT_NE(row.find("yes yes yes"), std::string::npos) << row; // embedded, subset, with text mapping
        EXPECT_NE(row.find('+'), std::string::npos) << row;           // the subset's tagged name
    }
    EXPECT_EQ(run("pdfinfo " + quoted(pdf) + " >/dev/null"), ""); // no complaints about the file's structure
}

// The pages follow from the count: short problems stand three or four to a
// line (the fewest pages, then the fewest columns), 25 lines to a page; the
// key has pages of its own, laid out as the sheet.
TEST_F(Sheets, MixedPagesFollowFromTheProblemCount)
{
    struct Case {
        int count, answerStyle, pages;
    };
    const Case cases[] = {{1, 0, 1},   {75, 0, 1},  {76, 0, 1},  {100, 0, 1}, {101, 0, 2},
                          {100, 2, 2}, {101, 1, 4}, {200, 2, 4}, {201, 2, 6}, {300, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " problems, answer style " + std::to_string(c.answerStyle));
        mixed::WorksheetOptions options;
        options.m_answerStyle = c.answerStyle;
        const std::vector<mixed::Problem> problems(static_cast<std::size_t>(c.count),
                                                   mixed::Problem{L"1 + 2 = ? ", L"3"});
        EXPECT_EQ(pageCount(write(pdfsheet::mixedSheet(problems, options, kHomepage), "mixed.pdf")), c.pages);
    }
}

// The sheet holds the generator's problems in order with a blank for each
// answer; the key, on pages of its own, the same problems answered or the
// answers alone.
TEST_F(Sheets, MixedSheetHoldsTheGeneratorsProblemsAndItsKey)
{
    struct Case {
        int count, answerStyle, blankStyle;
    };
    const Case cases[] = {{10, 0, 2}, {10, 2, 2}, {40, 2, 1}, {64, 1, 0}, {100, 2, 2}, {100, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " problems, answer style " + std::to_string(c.answerStyle));
        mixed::WorksheetOptions options;
        options.m_answerStyle = c.answerStyle;
        options.m_blankStyle = c.blankStyle;
        const std::vector<mixed::Problem> problems = mixedProblems(c.count, 11);
        const std::string pdf = write(pdfsheet::mixedSheet(problems, options, kHomepage), "mixed.pdf");
        int sheetPages = 0;
        const int pages = pageCount(pdf);
        while (sheetPages < pages
               && pageText(pdf, sheetPages + 1, sheetPages + 1).find("（答案）") == std::string::npos)
            ++sheetPages;
        EXPECT_EQ(sheetPages == pages, c.answerStyle == 0);

        const std::string sheet = squeezed(pageText(pdf, 1, sheetPages));
        std::vector<std::string> questions, answered, answers;
        for (int i = 0; i < c.count; ++i) {
            const mixed::Problem& p = problems[i];
            // The underscore style's answer is underlined rather than written between underscores.
            const std::wstring filled
                = c.blankStyle == 1 ? p.m_answer : mixed::detail::filledBlank(options, p.m_answer, false);
            questions.push_back(shownProblem(p, i + 1, sheetBlank(c.blankStyle, problems)));
            answered.push_back(shownProblem(p, i + 1, filled));
            answers.push_back(squeezed(utf8(mixed::detail::numberingPrefix(1, i + 1) + p.m_answer)));
        }
        std::string missing;
        EXPECT_TRUE(inOrder(sheet, questions, &missing)) << missing;
        if (c.answerStyle == 0)
            continue;
        const std::string key = squeezed(pageText(pdf, sheetPages + 1));
        EXPECT_NE(key.find("四则混合运算试题（答案）"), std::string::npos);
        EXPECT_TRUE(inOrder(key, c.answerStyle == 1 ? answers : answered, &missing)) << missing;
    }
}

// Each problem is headed as the text sheet heads it; the sheet leaves every
// answer cell empty and the key fills exactly those cells, with the carries
// marked small.
TEST_F(Sheets, ColumnSheetLeavesTheAnswerCellsToTheKey)
{
    for (int count : {1, 12, 60}) {
        SCOPED_TRACE(count);
        column::ColumnSettings settings;
        RandomSource random(21);
        std::vector<std::wstring> problems;
        for (int i = 0; i < count; ++i)
            problems.push_back(column::makeColumnProblem(settings, random));
        column::ColumnSettings full = settings;
        full.m_fillAll = true;
        std::vector<column::ColumnLayout> layouts;
        int answerDigits = 0;
        for (int i = 0; i < count; ++i) {
            layouts.push_back(column::layoutColumnProblem(problems[i], i, full, column::emptyEntries(), random));
            for (const column::Cell& cell : layouts.back().cells)
                answerDigits += cell.isAnswer() ? 1 : 0;
            answerDigits += digitsOutsideFooters(utf8(column::divisionResultLine(problems[i])));
            for (const column::WorkingMark& mark : column::workingMarks(layouts.back()))
                answerDigits += mark.kind == column::WorkingMark::Kind::Carry ? 1 : 0; // borrows are dots
        }
        const std::string pdf = write(pdfsheet::columnSheet(problems, layouts, true, kHomepage), "columns.pdf");
        const int pages = pageCount(pdf);
        ASSERT_EQ(pages % 2, 0); // the key is laid out as the sheet is
        const std::string sheet = pageText(pdf, 1, pages / 2), key = pageText(pdf, pages / 2 + 1);
        std::vector<std::string> headings;
        for (int i = 0; i < count; ++i)
            headings.push_back(squeezed(withTrueMinus(std::to_string(i + 1) + ". " + utf8(problems[i]))));
        std::string missing;
        EXPECT_TRUE(inOrder(squeezed(sheet), headings, &missing)) << missing;
        EXPECT_TRUE(inOrder(squeezed(key), headings, &missing)) << missing;
        EXPECT_NE(key.find("竖式计算（答案）"), std::string::npos);
        EXPECT_EQ(digitsOutsideFooters(key) - digitsOutsideFooters(sheet), answerDigits);
    }
    const std::vector<std::wstring> one = {L"1234 ÷ 5 = ?"};
    column::ColumnSettings settings;
    settings.m_fillAll = true;
    RandomSource random(1);
    const std::string pdf = write(
        pdfsheet::columnSheet(one, {column::layoutColumnProblem(one[0], 0, settings, column::emptyEntries(), random)},
                              false, kHomepage),
        "sheet-only.pdf");
    EXPECT_EQ(pageCount(pdf), 1);
}

// A puzzle shows what its sticks spell and how many to move; the key gives
// the true equation beside the puzzle it came from. Five to a page.
TEST_F(Sheets, MatchstickSheetShowsPuzzlesAndTheirTruth)
{
    const std::vector<matchstick::MadePuzzle> made = {
        {"5+4=6", "5+1=6", 1},   {"8/6=2", "8-6=2", 1},     {"9+1=8", "9-1=8", 1},
        {"6*2=13", "6*2=12", 1}, {"11+7=12", "17-5=12", 2}, {"0+0=0", "8-8=0", 3},
    };
    struct Case {
        std::size_t count;
        int pages;
    };
    for (const Case& c : {Case{1, 2}, Case{5, 2}, Case{6, 4}}) {
        SCOPED_TRACE(c.count);
        const std::vector<matchstick::MadePuzzle> puzzles(made.begin(), made.begin() + static_cast<long>(c.count));
        const std::string pdf = write(pdfsheet::matchstickSheet(puzzles, true, kHomepage), "matches.pdf");
        ASSERT_EQ(pageCount(pdf), c.pages);
        const std::string sheet = squeezed(pageText(pdf, 1, c.pages / 2)),
                          key = squeezed(pageText(pdf, c.pages / 2 + 1));
        std::vector<std::string> shown, truths;
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            auto symbols = [](std::string text) {
                return withTrueMinus(
                    std::regex_replace(std::regex_replace(text, std::regex("\\*"), "×"), std::regex("/"), "÷"));
            };
            const std::string n = std::to_string(i + 1);
            shown.push_back(n + ".移动" + std::to_string(puzzles[i].moves) + "根火柴，使等式成立。");
            shown.push_back(symbols(puzzles[i].puzzle));
            truths.push_back(n + "." + symbols(puzzles[i].truth) + "原题" + symbols(puzzles[i].puzzle));
        }
        std::string missing;
        EXPECT_TRUE(inOrder(sheet, shown, &missing)) << missing;
        EXPECT_TRUE(inOrder(key, truths, &missing)) << missing;
    }
}

// A failed write says why and leaves the old file whole.
TEST_F(Sheets, FailedWriteKeepsTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("只读.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QFile::setPermissions(path, QFile::ReadOwner);
    const std::wstring error
        = pdfsheet::writePdf(pdfsheet::matchstickSheet({{"5+4=6", "5+1=6", 1}}, true, kHomepage), path.toStdString());
    EXPECT_EQ(QString::fromStdWString(error), QStringLiteral("无法保存文件“%1”：文件是只读的。").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_FALSE(pdfsheet::writePdf(pdfsheet::Sheet{}, "/nonexistent-folder/x.pdf").empty());
}
