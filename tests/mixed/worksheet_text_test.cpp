/*
 * Checks the plain-text worksheet first as a string and then as a file. The string tests compare
 * whole worksheets or search for fragments to pin down numbering, blank widths, filled answers and
 * line breaks, using the same five problems throughout. The file tests run in a temporary folder
 * that is emptied around each test, and cover encoding, progress reports, replacement of an old
 * file and failures. Failed exports must explain themselves and leave the folder's earlier
 * contents as they were.
 */
#include "WorksheetFixture.h"
#include "modules/mixed/model/Worksheet.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>

using namespace mixed;
namespace fs = std::filesystem;

namespace {

using worksheet_fixture::kProblems;

// Range and decimals matter here because they set the width of a blank; the defaults of 50 and 0
// give five characters.
WorksheetOptions sheetOptions(int numbering, int blank, int answers, int perLine, int range = 50, int decimals = 0)
{
    WorksheetOptions o;
    o.m_numbering = numbering;
    o.m_blankStyle = blank;
    o.m_answerStyle = answers;
    o.m_perLine = perLine;
    o.m_range = range;
    o.m_decimals = decimals;
    return o;
}

TEST(worksheetText, TwoPerLineNumberedWithAnswersInTheBrackets)
{
    // A tab separates problems on a line and an empty line follows each full line. The fifth
    // problem leaves its line half full, so no such break follows it, only the three line ends
    // before the answer heading. Problem 4 has its blank at the front, so its answer 5 goes there
    // and not after the equals sign.
    EXPECT_EQ(worksheetText(kProblems, sheetOptions(1, 2, 2, 2)),
              L"四则混合运算试题\r\n\r\n"
              L"1、 2 × 23 ÷ 2 = (     ) \t2、 ( 16 + 1 ) × ( 8 - 6 ) = (     ) \r\n\r\n"
              L"3、 89 - [ 3.6 + 57.6 ÷ ( 43.4 - 40.4 ) ] = (     ) \t4、 (     ) × 3 + 6 + 2 = 23 \r\n\r\n"
              L"5、 7 + 8 = (     ) "
              L"\r\n\r\n\r\n答  案\r\n\r\n"
              L"1、 2 × 23 ÷ 2 = ( 23 ) \t2、 ( 16 + 1 ) × ( 8 - 6 ) = ( 34 ) \r\n\r\n"
              L"3、 89 - [ 3.6 + 57.6 ÷ ( 43.4 - 40.4 ) ] = ( 66.2 ) \t4、 ( 5 ) × 3 + 6 + 2 = 23 \r\n\r\n"
              L"5、 7 + 8 = ( 15 ) ");
}

TEST(worksheetText, OnePerLineUnnumberedUnderscoresWithAnswersOnly)
{
    // With one problem per line the fifth fills its line too, so its own break comes before the
    // three line ends of the heading. The answer list ignores the problems per line and ends each
    // answer with a semicolon and four spaces, the last one included.
    EXPECT_EQ(worksheetText(kProblems, sheetOptions(0, 1, 1, 1)),
              L"四则混合运算试题\r\n\r\n"
              L"2 × 23 ÷ 2 = _____ \r\n\r\n"
              L"( 16 + 1 ) × ( 8 - 6 ) = _____ \r\n\r\n"
              L"89 - [ 3.6 + 57.6 ÷ ( 43.4 - 40.4 ) ] = _____ \r\n\r\n"
              L"_____ × 3 + 6 + 2 = 23 \r\n\r\n"
              L"7 + 8 = _____ \r\n\r\n"
              L"\r\n\r\n\r\n答  案\r\n\r\n"
              L"23;    34;    66.2;    5;    15;    ");
}

TEST(worksheetText, AngleNumbersSpacesAndNoAnswers)
{
    const std::wstring blank(10, L' '); // ln 1000 is 6.9: 6 + 2 decimals + 2
    // Answer style 0 ends the worksheet after the last problem, without a heading.
    EXPECT_EQ(worksheetText(kProblems, sheetOptions(4, 0, 0, 2, 1000, 2)),
              L"四则混合运算试题\r\n\r\n"
              L"<1>  2 × 23 ÷ 2 = "
                  + blank + L" \t<2>  ( 16 + 1 ) × ( 8 - 6 ) = " + blank
                  + L" \r\n\r\n"
                    L"<3>  89 - [ 3.6 + 57.6 ÷ ( 43.4 - 40.4 ) ] = "
                  + blank + L" \t<4>  " + blank
                  + L" × 3 + 6 + 2 = 23 \r\n\r\n"
                    L"<5>  7 + 8 = "
                  + blank + L" ");
}

TEST(worksheetText, NumberingPrefixes)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L""}, {1, L"3、 "}, {2, L"3.  "}, {3, L"(3)  "}, {4, L"<3>  "},
    };
    for (const auto& [style, prefix] : cases) {
        const std::wstring text = worksheetText(kProblems, sheetOptions(style, 2, 1, 2));
        // Problem 3 opens the second line at two per line, so searching from the preceding empty
        // line proves that nothing stands before the prefix. Answer style 1 puts the same prefix
        // in front of the listed answer.
        EXPECT_NE(text.find(L"\r\n\r\n" + std::wstring(prefix) + L"89 - "), std::wstring::npos) << style;
        const std::wstring answer = std::wstring(prefix) + L"66.2;    ";
        EXPECT_NE(text.find(answer), std::wstring::npos) << style;
    }
}

TEST(worksheetText, BlankWidthFollowsRangeAndDecimals)
{
    // The width is the whole part of ln(range), plus the decimals, plus 2. For 50 that is 3 + 0 +
    // 2 = 5. Brackets are added outside this width.
    const struct {
        int style, range, decimals;
        const wchar_t* blank;
    } cases[] = {
        {0, 50, 0, L"     "},
        {1, 50, 0, L"_____"},
        {2, 50, 0, L"(     )"},
        {1, 10, 0, L"____"},                         // ln 10 is 2.3
        {1, 100000000, 1, L"_____________________"}, // 18 + 1 + 2
        {0, 10, 8, L"            "},                 // 2 + 8 + 2
    };
    for (const auto& c : cases) {
        const std::wstring text = worksheetText(kProblems, sheetOptions(0, c.style, 0, 1, c.range, c.decimals));
        // The text on both sides of the blank is part of the search, so a blank one character too
        // wide or too narrow isn't found.
        EXPECT_NE(text.find(L"\r\n7 + 8 = " + std::wstring(c.blank) + L" \r\n"), std::wstring::npos) << c.range;
    }
}

TEST(worksheetText, AnswersFilledIntoEachBlankStyle)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"7 + 8 = 15 "},
        {1, L"7 + 8 = _15_ "},
        {2, L"7 + 8 = ( 15 ) "},
    };
    for (const auto& [style, filled] : cases) {
        const std::wstring text = worksheetText(kProblems, sheetOptions(0, style, 2, 2));
        // Cutting at the heading leaves the problem section out. The filled answer takes the place
        // of the blank without being padded to its width.
        const std::wstring answers = text.substr(text.find(L"答  案"));
        EXPECT_TRUE(answers.ends_with(filled)) << style;
    }
}

TEST(worksheetText, ProblemsPerLine)
{
    // Five problems at three per line make lines of three and two: 2 + 1 = 3 tabs and one break.
    // The section ends with a break only when the last line is full, as with 1 or 5 per line.
    const struct {
        int perLine, tabs, breaks; // in the problem section, after the title
        bool endsWithBreak;
    } cases[] = {
        {1, 0, 5, true}, {2, 2, 2, false}, {3, 3, 1, false}, {5, 4, 1, true}, {10, 4, 0, false},
    };
    for (const auto& c : cases) {
        const std::wstring text = worksheetText(kProblems, sheetOptions(1, 2, 0, c.perLine));
        const std::wstring section = text.substr(std::wstring(L"四则混合运算试题\r\n\r\n").size());
        EXPECT_EQ(std::count(section.begin(), section.end(), L'\t'), c.tabs) << c.perLine;
        int breaks = 0;
        // Moving on by 4 skips the whole separator, so its characters aren't counted twice.
        for (std::size_t at = section.find(L"\r\n\r\n"); at != std::wstring::npos;
             at = section.find(L"\r\n\r\n", at + 4))
            ++breaks;
        EXPECT_EQ(breaks, c.breaks) << c.perLine;
        EXPECT_EQ(section.ends_with(L"\r\n\r\n"), c.endsWithBreak) << c.perLine;
    }
}

// Gives each test an empty folder of its own. SetUp also deletes it first, in case an interrupted
// run with the same process id left one behind.
class ExportTextFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("pebble_text_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static std::string readFile(const fs::path& file)
    {
        // Binary mode keeps the bytes as written, including the carriage returns.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Directory order is unspecified, so the tests compare the list only when one entry is
    // expected and otherwise just its size.
    std::vector<fs::path> entries() const { return {fs::directory_iterator(m_folder), fs::directory_iterator()}; }

    fs::path m_folder;
};

TEST_F(ExportTextFile, WritesTheLocaleEncodingWithoutAByteOrderMark)
{
    const fs::path file = m_folder / "试题.txt";
    ASSERT_TRUE(exportText(kProblems, sheetOptions(1, 2, 2, 2), file, {}, "GB18030").m_ok);
    const std::string bytes = readFile(file);
    // The first bytes already belong to the title, which rules out a byte order mark. The UTF-8
    // check below works the same way with two characters of three bytes each.
    EXPECT_EQ(bytes.substr(0, 4), "\xCB\xC4\xD4\xF2");                           // 四则
    EXPECT_NE(bytes.find("\r\n\r\n1\xA1\xA2 2 \xA1\xC1 23"), std::string::npos); // 1、 2 × 23

    ASSERT_TRUE(exportText(kProblems, sheetOptions(1, 2, 2, 2), file, {}, "UTF-8").m_ok);
    EXPECT_EQ(readFile(file).substr(0, 6), "\xE5\x9B\x9B\xE5\x88\x99");
}

TEST_F(ExportTextFile, FallsBackToUtf8WhenTheEncodingCannotHoldTheText)
{
    const fs::path file = m_folder / "w.txt";
    // The first name is ASCII, which has neither the Chinese text nor the operators. Latin-1 has ×
    // and ÷ but no Chinese, and the last name isn't an encoding at all. Each case must still
    // succeed and write UTF-8.
    for (const char* encoding : {"ANSI_X3.4-1968", "ISO-8859-1", "no-such-encoding"}) {
        ASSERT_TRUE(exportText(kProblems, sheetOptions(1, 2, 2, 2), file, {}, encoding).m_ok);
        EXPECT_EQ(readFile(file).substr(0, 6), "\xE5\x9B\x9B\xE5\x88\x99") << encoding;
    }
}

TEST_F(ExportTextFile, ReportsProgressWithTheStatusLabels)
{
    std::vector<std::pair<int, std::wstring>> reports;
    const auto progress = [&](int position, const std::wstring& label) { reports.emplace_back(position, label); };
    ASSERT_TRUE(exportText(kProblems, sheetOptions(1, 2, 2, 2), m_folder / "w.txt", progress).m_ok);
    const std::wstring pad(50, L' ');
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(10, pad + L"正在创建文档..."));
    // The indices depend on the five problems: entries 1 to 5 run from 10 to 50 for the problems
    // and entries 6 to 10 from 60 to 84 for the answers.
    EXPECT_EQ(reports[1], std::make_pair(10, pad + L"正在写入题目..."));
    EXPECT_EQ(reports[5], std::make_pair(50, pad + L"正在写入题目..."));
    EXPECT_EQ(reports[6], std::make_pair(60, pad + L"正在写入答案..."));
    EXPECT_EQ(reports[10], std::make_pair(84, pad + L"正在写入答案..."));
    EXPECT_EQ(reports.back(), std::make_pair(90, pad + L"正在保存文档..."));
    // The final label is checked through statusLabel because the last position exportText reports
    // is saving.
    EXPECT_EQ(statusLabel(kStatusDone), pad + L"导出完成！");
}

TEST_F(ExportTextFile, ReplacesAnExistingFileAndLeavesNothingElse)
{
    const fs::path file = m_folder / "w.txt";
    std::ofstream(file) << "old worksheet, much longer than anything else written here ............";
    ASSERT_TRUE(exportText(kProblems, sheetOptions(0, 0, 0, 1), file, {}, "UTF-8").m_ok);
    EXPECT_EQ(readFile(file).substr(0, 6), "\xE5\x9B\x9B\xE5\x88\x99");
    // The old file must be replaced under its own name, with no helper file left next to it.
    EXPECT_EQ(entries(), std::vector<fs::path>{file});
}

TEST_F(ExportTextFile, FailsClearlyAndLeavesNoHalfWrittenFile)
{
    const fs::path missing = m_folder / "no such folder" / "w.txt";
    ExportResult result = exportText(kProblems, sheetOptions(1, 2, 2, 2), missing);
    EXPECT_FALSE(result.m_ok);
    EXPECT_NE(result.m_error.find(missing.wstring()), std::wstring::npos);
    EXPECT_NE(result.m_error.find(L"文件夹不存在"), std::wstring::npos);

    // A folder already has the target's name, so the export can't put a file there. It must fail
    // and leave the folder in place.
    const fs::path folderInTheWay = m_folder / "w.txt";
    fs::create_directory(folderInTheWay);
    result = exportText(kProblems, sheetOptions(1, 2, 2, 2), folderInTheWay);
    EXPECT_FALSE(result.m_ok);
    EXPECT_FALSE(result.m_error.empty());
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    // A single entry also shows that the missing folder of the first attempt wasn't created.
    EXPECT_EQ(entries(), std::vector<fs::path>{folderInTheWay});
}

// The default file name is Chinese, so a failure must be told with the
// Chinese path, in Chinese, and leave an existing worksheet as it was.
TEST_F(ExportTextFile, FailuresNameTheChinesePathAndKeepTheOldFile)
{
    const fs::path missing = m_folder / "不存在" / "四则混合运算试题.txt";
    const fs::path readOnly = m_folder / "只读.txt";
    std::ofstream(readOnly) << "old";
    // Mode 0444 leaves only the read bits, and the export has to respect that and give it as the
    // reason.
    fs::permissions(readOnly, fs::perms(0444));
    const fs::path large = m_folder / "练习.txt";
    std::ofstream(large) << "old";

    struct Case {
        fs::path file;
        std::wstring path, reason;
        rlim_t sizeLimit; // 0: none
    };
    // The limit of 100 bytes is smaller than the worksheet, so that export breaks off during
    // writing, after it has started well.
    const std::vector<Case> cases = {
        {missing, m_folder.wstring() + L"/不存在/四则混合运算试题.txt", L"文件夹不存在", 0},
        {readOnly, m_folder.wstring() + L"/只读.txt", L"文件是只读的", 0},
        {large, m_folder.wstring() + L"/练习.txt", L"文件太大", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. When
        // the signal is ignored, the write fails with an error that the export can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (c.sizeLimit) {
            struct rlimit small = saved;
            // Only the soft limit is lowered. An ordinary process can't raise a lowered hard limit
            // again, so restoring it would fail.
            small.rlim_cur = c.sizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        const ExportResult result = exportText(kProblems, sheetOptions(1, 2, 2, 2), c.file);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // Limit and signal handler are restored before the checks, so the test program's own
        // output isn't affected by them.
        std::signal(SIGXFSZ, previous);

        EXPECT_FALSE(result.m_ok);
        EXPECT_EQ(result.m_error, L"无法保存文件“" + c.path + L"”：" + c.reason + L"。");
    }
    EXPECT_EQ(readFile(readOnly), "old");
    EXPECT_EQ(readFile(large), "old");
    // The two entries are the read-only and the large file, so the aborted write left no partial
    // file and the missing folder is still missing.
    EXPECT_EQ(entries().size(), 2u);
}

} // namespace
