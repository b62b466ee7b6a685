// The companion's PDF sheets: written without a display, holding what the
// text commands print for the same seed, refusing bad options with status 2
// and failed writes with status 1.
#include "PdfReader.h"
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using clitest::runCli;
using namespace pdftest;

namespace {

// Gives each test a fresh folder and an environment without DISPLAY and QT_QPA_PLATFORM, then puts
// both back. The variables belong to the whole test process, so a test that left them unset would
// change what later tests run under.
class CliPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/pebblecount-pdf-XXXXXX";
        m_dir = mkdtemp(name);
        // No display and no platform chosen: the companion must pick the offscreen one itself.
        m_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        m_platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
        // The old values are held as std::string copies by now; a pointer from getenv need not
        // stay valid once the environment changes.
        unsetenv("DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_dir);
        // An empty copy stands for a variable that was not set, and nothing is put back for it.
        if (!m_display.empty())
            setenv("DISPLAY", m_display.c_str(), 1);
        if (!m_platform.empty())
            setenv("QT_QPA_PLATFORM", m_platform.c_str(), 1);
    }
    // The same path serves as the argument of -o and for reading the result back, and whatever is
    // written there goes with the folder in TearDown.
    std::string file(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir, m_display, m_platform;
};

// Empty lines are dropped, so indexes and sizes count only lines with content: "a\n\nb\n" gives
// two entries.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

// The sheets print the true minus sign.
std::string trueMinus(std::string text)
{
    // The search restarts from the front after each replacement and still ends, because the true
    // minus sign holds no ASCII "-" byte.
    for (std::size_t at; (at = text.find('-')) != std::string::npos;)
        text.replace(at, 1, "−");
    return text;
}

} // namespace

// The text command supplies the expected problems and answers, and the worksheet is then written
// three times over the same file: with no key option, with --answers and with --no-answers. The
// first two must give the same pages, which pins the key as the default.
TEST_F(CliPdf, WorksheetHoldsTheProblemsOfTheSameSeedWithOrWithoutTheKey)
{
    const auto printed = runCli({"problems", "--count", "30", "--seed", "8"});
    ASSERT_EQ(printed.exitStatus, 0);
    std::vector<std::string> questions, answers;
    for (const std::string& line : lines(printed.out)) {
        // A printed line is the question, a tab and the answer; both halves lose their spaces
        // because the PDF text is squeezed too.
        const std::size_t tab = line.find('\t');
        questions.push_back(withTrueMinus(squeezed(line.substr(0, tab))));
        answers.push_back(squeezed(line.substr(tab + 1)));
        // The sheet shows the blank as a pair of brackets with only space between, which squeezing
        // closes up: "12 + 3 = ?" is looked for as "12+3=()". A question without "?" would make
        // replace throw.
        questions.back().replace(questions.back().find('?'), 1, "()");
    }
    for (auto withKey : {std::vector<std::string>{}, std::vector<std::string>{"--answers"},
                         std::vector<std::string>{"--no-answers"}}) {
        // The Chinese file name also checks that a path outside ASCII survives the command line
        // and the writing.
        std::vector<std::string> args = {"worksheet", "--count", "30", "--seed", "8", "-o", file("练习.pdf")};
        args.insert(args.end(), withKey.begin(), withKey.end());
        const auto result = runCli(args);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, ""); // nothing from Qt on the teacher's terminal
        const bool key = withKey.empty() || withKey[0] == "--answers";
        // Thirty problems fill one page, and the key adds a second.
        ASSERT_EQ(pageCount(file("练习.pdf")), key ? 2 : 1);
        const std::string sheet = squeezed(pageText(file("练习.pdf"), 1, 1));
        std::string missing;
        // The search for a question begins where the one before it ended, so a changed order fails
        // as well as a lost problem.
        EXPECT_TRUE(inOrder(sheet, questions, &missing)) << missing;
        if (key) {
            EXPECT_TRUE(inOrder(squeezed(pageText(file("练习.pdf"), 2)), answers, &missing)) << missing;
        }
    }
}

TEST_F(CliPdf, ColumnsAndMatchsticksWriteSheetsWithTheirKeys)
{
    const auto text = runCli({"columns", "--count", "6", "--seed", "3"});
    ASSERT_EQ(text.exitStatus, 0);
    auto result = runCli({"columns", "--count", "6", "--seed", "3", "-o", file("c.pdf")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    std::vector<std::string> headings;
    // Only a problem's numbered heading has both ". " and "?"; the other printed lines are passed
    // over. The "?" stays here, unlike in the worksheet test, since these sheets print it.
    for (const std::string& line : lines(text.out))
        if (line.find(". ") != std::string::npos && line.find('?') != std::string::npos)
            headings.push_back(squeezed(trueMinus(line)));
    // Guards the filter above: too few headings would let the order checks below pass without
    // looking at all six problems.
    ASSERT_EQ(headings.size(), 6u);
    const int pages = pageCount(file("c.pdf"));
    // The sheet and its key take the same number of pages and both repeat the headings, so the
    // first half of the file is the sheet and the key starts at pages / 2 + 1.
    EXPECT_TRUE(inOrder(squeezed(pageText(file("c.pdf"), 1, pages / 2)), headings));
    EXPECT_TRUE(inOrder(squeezed(pageText(file("c.pdf"), pages / 2 + 1)), headings));
    result = runCli({"columns", "--count", "6", "--seed", "3", "--blank", "-o", file("blank.pdf")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(pageCount(file("blank.pdf")), pages / 2); // the sheet alone

    const auto puzzles = runCli({"matchsticks", "--count", "7", "--seed", "5"});
    ASSERT_EQ(puzzles.exitStatus, 0);
    result = runCli({"matchsticks", "--count", "7", "--seed", "5", "-o", file("m.pdf")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Seven puzzles need two pages, 5 + 2, and the key another two, so the key begins on page 3.
    ASSERT_EQ(pageCount(file("m.pdf")), 4); // five puzzles to a page, then the key
    std::vector<std::string> truths;
    int number = 0;
    for (const std::string& line : lines(puzzles.out)) {
        // The solved equation is the last tab-separated field of the printed line.
        std::string truth = line.substr(line.rfind('\t') + 1);
        // The text output uses ASCII operators and the key the printed signs. None of the
        // replacements contains a character searched for, so the inner loop ends.
        for (auto [from, to] : {std::pair<std::string, std::string>{"*", "×"}, {"/", "÷"}, {"-", "−"}})
            for (std::size_t at; (at = truth.find(from)) != std::string::npos;)
                truth.replace(at, 1, to);
        // The number is part of the expected text, so the first puzzle is looked for as "1."
        // followed by its solution.
        truths.push_back(std::to_string(++number) + "." + truth);
    }
    std::string missing;
    EXPECT_TRUE(inOrder(squeezed(pageText(file("m.pdf"), 3)), truths, &missing)) << missing;
    result = runCli({"matchsticks", "--count", "2", "--seed", "5", "-o", file("m.txt")});
    ASSERT_EQ(result.exitStatus, 0);
    // A .txt name gives the plain text form. Two puzzles must equal the first two of the seven
    // above, so a shorter set with the same seed is the start of a longer one.
    EXPECT_EQ(clitest::readWholeFile(file("m.txt")), lines(puzzles.out)[0] + "\n" + lines(puzzles.out)[1] + "\n");
}

// Plain squared paper: the same headings, no answer digits on the sheet,
// the key after it; --blank leaves the key out.
TEST_F(CliPdf, ColumnsPlainSheet)
{
    const auto text = runCli({"columns", "--count", "8", "--seed", "4", "--kinds", "sub,div"});
    ASSERT_EQ(text.exitStatus, 0);
    std::vector<std::string> headings;
    for (const std::string& line : lines(text.out))
        if (line.find(". ") != std::string::npos && line.find('?') != std::string::npos)
            headings.push_back(squeezed(trueMinus(line)));
    ASSERT_EQ(headings.size(), 8u);
    auto result
        = runCli({"columns", "--count", "8", "--seed", "4", "--kinds", "sub,div", "--plain", "-o", file("p.pdf")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const int pages = pageCount(file("p.pdf"));
    ASSERT_EQ(pages, 2);
    const std::string sheet = squeezed(pageText(file("p.pdf"), 1, 1));
    EXPECT_TRUE(inOrder(sheet, headings));
    std::string headingText;
    for (const std::string& h : headings)
        headingText += h;
    // Nothing but the headings and the footer's digits.
    auto digits = [](const std::string& t) { return std::count_if(t.begin(), t.end(), ::isdigit); };
    // The footer adds two digits, its page number and page total. A single answer digit left in
    // the squares would raise the count and fail here.
    EXPECT_EQ(digits(sheet), digits(headingText) + 2);
    EXPECT_TRUE(inOrder(squeezed(pageText(file("p.pdf"), 2)), headings));
    // Without --kinds these are other problems than above, so only the page count is compared.
    result = runCli({"columns", "--count", "8", "--seed", "4", "--plain", "--blank", "-o", file("pb.pdf")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(pageCount(file("pb.pdf")), 1);
    EXPECT_NE(runCli({"columns", "--help"}).out.find("--plain"), std::string::npos);
}

TEST_F(CliPdf, BadOptionsAndFailedWrites)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Status 2 goes with options refused as given, status 1 with a well-formed command whose
    // target folder does not exist.
    const Case cases[] = {
        {{"worksheet", "--answers", "--no-answers", "-o", "x.pdf"}, 2, "cannot both be given"},
        {{"worksheet", "--no-answers", "--no-answers", "-o", "x.pdf"}, 2, "more than once"},
        {{"worksheet", "-o", "x.ps"}, 2, ".pdf"},
        {{"matchsticks", "-o"}, 2, "needs a value"},
        {{"matchsticks", "-o", ""}, 2, "needs a file name"},
        {{"columns", "--plain"}, 2, "--plain makes a PDF sheet"},
        {{"columns", "--plain", "-o", "x.txt"}, 2, "--plain makes a PDF sheet"},
        {{"worksheet", "-o", "/nonexistent-folder/x.pdf"}, 1, "文件夹不存在"},
        {{"columns", "-o", "/nonexistent-folder/x.pdf"}, 1, "文件夹不存在"},
        {{"worksheet", "--card", "-o", "x.txt"}, 2, "--card is for a .pdf worksheet only"},
        {{"worksheet", "--title", "练习", "-o", "x.docx"}, 2, "--title is for a .pdf"},
        {{"worksheet", "--columns", "7", "-o", "x.pdf"}, 2, "from 1 to 6"},
        {{"worksheet", "--per-page", "0", "-o", "x.pdf"}, 2, "from 1 to 500"},
        {{"worksheet", "--count", "501", "-o", "x.pdf"}, 2, "from 1 to 500"},
        {{"matchsticks", "-o", "/nonexistent-folder/x.pdf"}, 1, "文件夹不存在"},
    };
    for (const Case& c : cases) {
        const auto result = runCli(c.args);
        // The failure message reads args[1], so a case needs at least two arguments.
        EXPECT_EQ(result.exitStatus, c.status) << c.args[0] << " " << c.args[1];
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // Exactly one newline means the error is a single line, with no usage text or Qt warnings
        // around it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

// A whole set on one page: 100 one-step problems as a 口算 card, or by
// --per-page; a longer set than the practice's 100 starts with the same
// problems; the title follows the problems unless given.
TEST_F(CliPdf, WorksheetPagesTitlesAndCards)
{
    struct Case {
        std::vector<std::string> args;
        int pages;
        const char* title;
    };
    // --no-answers is given for all of these, so the pages are problem pages alone: 60 problems at
    // 20 a page make 3, and 500 at 100 make 5.
    const Case cases[] = {
        {{"--card"}, 1, "口算练习"},
        {{"--count", "100", "--steps", "1", "--range", "20", "--per-page", "100"}, 1, "口算练习"},
        {{"--card", "--ops", "+", "--range", "100"}, 1, "口算练习"},
        {{"--count", "60", "--per-page", "20"}, 3, "四则混合运算试题"},
        {{"--count", "20", "--equations", "--columns", "1"}, 2, "解方程"},
        {{"--count", "500", "--steps", "1", "--per-page", "100", "--title", "第三单元"}, 5, "第三单元"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"worksheet", "--seed", "4", "--no-answers", "-o", file("s.pdf")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        const auto result = runCli(args);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(pageCount(file("s.pdf")), c.pages);
        EXPECT_EQ(infoField(file("s.pdf"), "Title"), c.title);
        const std::string text = squeezed(pageText(file("s.pdf")));
        // The fixed arguments number six, so a size above 7 means the case has at least two of its
        // own and c.args[1] exists. A case that sets --count must put it first; the others are
        // expected to hold 100 problems.
        const std::ptrdiff_t count = std::stoi(args.size() > 7 && c.args[0] == "--count" ? c.args[1] : "100");
        // A problem has one "=" and nothing else on the page has any, so counting the signs counts
        // the problems, equations included.
        EXPECT_EQ(std::count(text.begin(), text.end(), '='), count);
    }
    const auto hundred = runCli({"problems", "--seed", "9", "--count", "100"});
    const auto more = runCli({"problems", "--seed", "9", "--count", "500"});
    ASSERT_EQ(more.exitStatus, 0) << more.err;
    EXPECT_EQ(lines(more.out).size(), 500u);
    // The longer output must begin with the shorter one byte for byte, not just hold the same
    // problems.
    EXPECT_EQ(more.out.substr(0, hundred.out.size()), hundred.out);
}

// The subtitle and the 家长签字 field stand on the problem pages; the key's
// pages have no name line and are numbered apart.
TEST_F(CliPdf, WorksheetSubtitleSignatureAndKeyPages)
{
    const auto result = runCli({"worksheet", "--seed", "4", "--count", "40", "--per-page", "20", "--subtitle",
                                "限时 10 分钟", "--parent-signature", "-o", file("s.pdf")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Forty problems at 20 a page give two problem pages, followed by two key pages.
    ASSERT_EQ(pageCount(file("s.pdf")), 4);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const std::string text = squeezed(pageText(file("s.pdf"), page, page));
        const bool key = page > 2;
        // Comparing with !key tests both directions: the subtitle must be on pages 1 and 2 and
        // must be missing from 3 and 4. It is written without its spaces because the page text is
        // squeezed.
        EXPECT_EQ(text.find("限时10分钟") != std::string::npos, !key) << text;
        EXPECT_EQ(inOrder(text, {"姓名", "得分", "家长签字"}), !key) << text;
        // Key pages start again from 1: page 3 gives 3 - 2 = 1, so "答案1/2" is expected there.
        const std::string number = std::to_string(key ? page - 2 : page) + "/2";
        EXPECT_NE(text.find(key ? "答案" + number : number), std::string::npos) << text;
    }
}

// A class list gives each pupil a sheet with the name filled in and
// problems of its own (the same again for the same seed), then the keys in
// the same order, each headed by the name; a bad list writes nothing.
TEST_F(CliPdf, WorksheetForEveryPupilOfAClassList)
{
    {
        // The inner block closes the stream, so the list is fully on disk before the companion
        // reads it.
        std::ofstream csv(file("class.csv"));
        // The list has a byte order mark, a heading row, an empty line and a second column; none
        // of these may become a pupil or part of a name.
        csv << "\xEF\xBB\xBF姓名,学号\n张伟,1\n\n王芳,2\n李娜,3\n";
    }
    const std::vector<std::string> args
        = {"worksheet", "--class-list", file("class.csv"), "--seed", "6", "--count", "20", "-o", file("c.pdf")};
    ASSERT_EQ(runCli(args).exitStatus, 0);
    ASSERT_EQ(pageCount(file("c.pdf")), 6);
    const std::vector<std::string> pupils = {"张伟", "王芳", "李娜"};
    std::vector<std::string> sheets;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pupils[i]);
        const std::string sheet = squeezed(pageText(file("c.pdf"), i + 1, i + 1));
        // Sheets take pages 1 to 3 and keys pages 4 to 6 in the same order, so a pupil's key is
        // three pages after the sheet.
        const std::string key = squeezed(pageText(file("c.pdf"), i + 4, i + 4));
        EXPECT_NE(sheet.find("姓名" + pupils[i] + "班级"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("1/1"), std::string::npos);
        EXPECT_NE(key.find("（答案）" + pupils[i]), std::string::npos) << key;
        EXPECT_NE(key.find("答案1/1"), std::string::npos);
        // Cutting off everything before the score field removes the pupil's name; otherwise the
        // sheets would differ by name even with identical problems.
        sheets.push_back(sheet.substr(sheet.find("得分")));
    }
    EXPECT_NE(sheets[0], sheets[1]);
    EXPECT_NE(sheets[1], sheets[2]);
    // Taken before the second run, which writes over the same file. The page text is compared, not
    // the bytes of the PDF.
    const std::string first = pageText(file("c.pdf"));
    ASSERT_EQ(runCli(args).exitStatus, 0);
    EXPECT_EQ(pageText(file("c.pdf")), first);

    {
        std::ofstream csv(file("empty.csv"));
        csv << "姓名\n";
    }
    const auto bad = runCli({"worksheet", "--class-list", file("empty.csv"), "-o", file("e.pdf")});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.err.find("holds no names"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(file("e.pdf")));
    // A class list that cannot be found counts as a bad option, status 2, and not as a failed
    // write.
    EXPECT_EQ(runCli({"worksheet", "--class-list", file("none.csv"), "-o", file("e.pdf")}).exitStatus, 2);
}
