// The column and matchstick sheets' own layout: what they decide, checked
// against the page, and what a teacher reads back from the PDF.
#include "PdfReader.h"

#include "modules/column/model/ColumnProblem.h"
#include "modules/column/model/ColumnWorksheet.h"
#include "modules/matchstick/model/MatchGrid.h"
#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/MatchSolutions.h"
#include "pdf/ColumnSheet.h"
#include "pdf/MatchstickSheet.h"
#include "pdf/Sheets.h"
#include "platform/core/RandomSource.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bitset>
#include <chrono>
#include <map>
#include <set>

using namespace pdftest;

namespace {

struct ColumnSet {
    std::vector<std::wstring> problems;
    std::vector<column::ColumnLayout> layouts;
};

ColumnSet makeSet(column::ColumnSettings settings, int count, std::uint32_t seed)
{
    ColumnSet set;
    RandomSource random(seed);
    for (int i = 0; i < count; ++i)
        set.problems.push_back(column::makeColumnProblem(settings, random));
    settings.m_fillAll = true;
    for (int i = 0; i < count; ++i)
        set.layouts.push_back(
            column::layoutColumnProblem(set.problems[i], i, settings, column::emptyEntries(), random));
    return set;
}

column::ColumnSettings only(bool add, bool sub, bool mul, bool div, bool chain)
{
    column::ColumnSettings s;
    s.m_add = add, s.m_subtract = sub, s.m_multiply = mul, s.m_divide = div, s.m_chain = chain;
    return s;
}

// Every problem inside the body, none over another, headings within their box.
void expectFitsThePage(const pdfsheet::ColumnPlacement& placement, const ColumnSet& set)
{
    ASSERT_EQ(placement.problems.size(), set.problems.size());
    for (std::size_t i = 0; i < placement.problems.size(); ++i) {
        const pdfsheet::PlacedColumnProblem& p = placement.problems[i];
        SCOPED_TRACE(p.heading.join(QLatin1Char('|')).toStdString());
        EXPECT_GE(p.box.left(), 0);
        EXPECT_LE(p.box.right(), pdfsheet::kBodyWidth);
        EXPECT_GE(p.box.top(), pdfsheet::kBody.top());
        EXPECT_LE(p.box.bottom(), pdfsheet::kBody.bottom());
        EXPECT_LE(p.headingWidth, p.box.width());
        EXPECT_TRUE(p.box.contains(p.paper));
        // Measured again at the size the drawer chose.
        const QFontMetricsF metrics(pdfsheet::sheetFont(p.headingPoints));
        for (const QString& line : p.heading)
            EXPECT_LE(p.box.left() + metrics.horizontalAdvance(line), pdfsheet::kBodyWidth);
        // Wrapped only after a sign, so no number is cut and nothing is lost.
        for (int l = 0; l + 1 < p.heading.size(); ++l)
            EXPECT_TRUE(QStringLiteral("+−×÷=").contains(p.heading[l].trimmed().back())) << l;
        QString joined;
        for (const QString& line : p.heading)
            joined += line.simplified() + QLatin1Char(' ');
        const QString expected
            = pdfsheet::sheetMath(QStringLiteral("%1. %2").arg(i + 1).arg(QString::fromStdWString(set.problems[i])));
        EXPECT_EQ(joined.trimmed(), expected);
        for (std::size_t k = 0; k < i; ++k)
            if (placement.problems[k].page == p.page) {
                EXPECT_FALSE(placement.problems[k].box.intersects(p.box)) << k;
            }
    }
}

} // namespace

// The longest headings the settings allow, and ordinary ones: each fits the
// printable width, shrunk first and wrapped between terms when it must.
TEST(ColumnSheetLayout, HeadingsFitThePrintableWidth)
{
    for (int numbers = 3; numbers <= 9; ++numbers)
        for (int digits : {1, 5, 9}) {
            SCOPED_TRACE(std::to_string(numbers) + " numbers of " + std::to_string(digits));
            column::ColumnSettings s = only(false, false, false, false, true);
            s.m_chainCount = numbers, s.m_chainDigits = digits;
            const ColumnSet set = makeSet(s, 12, 105);
            for (bool plain : {false, true})
                expectFitsThePage(pdfsheet::placeColumnProblems(set.problems, set.layouts, plain), set);
        }
    column::ColumnSettings wide = only(true, true, true, true, false);
    wide.m_addend1Digits = wide.m_addend2Digits = 9;
    wide.m_minuendDigits = wide.m_subtrahendDigits = 9;
    wide.m_multiplicandDigits = 5, wide.m_multiplierDigits = 5;
    wide.m_dividendDigits = wide.m_divisorDigits = 5;
    for (const column::ColumnSettings& s : {wide, column::ColumnSettings{}}) {
        const ColumnSet set = makeSet(s, 60, 3);
        expectFitsThePage(pdfsheet::placeColumnProblems(set.problems, set.layouts), set);
    }
    // The chain of nine nine-digit numbers takes more than one line.
    column::ColumnSettings s = only(false, false, false, false, true);
    s.m_chainCount = 9, s.m_chainDigits = 9;
    const ColumnSet set = makeSet(s, 1, 105);
    EXPECT_GT(pdfsheet::placeColumnProblems(set.problems, set.layouts).problems[0].heading.size(), 1);
}

// Small problems twelve a page, large ones at least six where they fit.
TEST(ColumnSheetLayout, PagesUsedForNProblems)
{
    struct Case {
        const char* what;
        column::ColumnSettings settings;
        int count;
        int mostPages; // the sheet alone; the key takes as many again
        int mostPlainPages;
    };
    column::ColumnSettings div51 = only(false, false, false, true, false), div52 = div51;
    div51.m_dividendDigits = 5, div51.m_divisorDigits = 1;
    div52.m_dividendDigits = 5, div52.m_divisorDigits = 2;
    column::ColumnSettings random;
    random.m_randomDigits = true;
    const Case cases[] = {
        {"12 five-digit divisions by one digit", div51, 12, 2, 2},
        {"12 five-digit divisions by two digits", div52, 12, 2, 2},
        {"100 of the default kinds", column::ColumnSettings{}, 100, 9, 11},
        {"100 with random digits", random, 100, 13, 13},
        {"1 problem", column::ColumnSettings{}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnSet set = makeSet(c.settings, c.count, 3);
        for (bool plain : {false, true}) {
            const pdfsheet::ColumnPlacement placement = pdfsheet::placeColumnProblems(set.problems, set.layouts, plain);
            EXPECT_LE(placement.pages, plain ? c.mostPlainPages : c.mostPages);
            std::map<int, int> perPage;
            for (const pdfsheet::PlacedColumnProblem& p : placement.problems)
                ++perPage[p.page];
            for (const auto& [page, problems] : perPage)
                EXPECT_LE(problems, 12) << page;
            const pdfsheet::Sheet sheet
                = pdfsheet::columnSheet(set.problems, set.layouts, pdfsheet::ColumnSheetOptions{true, plain}, {});
            EXPECT_EQ(static_cast<int>(sheet.pages.size()), 2 * placement.pages); // the key as the sheet
        }
    }
}

// Plain paper tells nothing of the working's shape: problems of the same
// digit counts get the same squares, at least as many as their working.
TEST(ColumnSheetLayout, PlainPaperHidesTheWorkingsShape)
{
    const std::vector<std::vector<std::wstring>> alike = {
        {L"6547 ÷ 36 = ?", L"1234 ÷ 56 = ?", L"9999 ÷ 11 = ?", L"1000 ÷ 99 = ?"},
        {L"38 + 25 = ?", L"12 + 34 = ?", L"99 + 99 = ?"},
        {L"1000 - 1 = ?", L"9999 - 1 = ?"},
        {L"123 × 45 = ?", L"100 × 11 = ?", L"999 × 99 = ?", L"101 × 10 = ?"},
    };
    for (const std::vector<std::wstring>& problems : alike) {
        ColumnSet set;
        column::ColumnSettings settings;
        settings.m_fillAll = true;
        RandomSource random(1);
        for (const std::wstring& problem : problems) {
            set.problems.push_back(problem);
            set.layouts.push_back(column::layoutColumnProblem(problem, 0, settings, column::emptyEntries(), random));
            ASSERT_FALSE(set.layouts.back().cells.empty());
        }
        const auto plain = pdfsheet::placeColumnProblems(set.problems, set.layouts, true);
        const auto boxed = pdfsheet::placeColumnProblems(set.problems, set.layouts, false);
        ASSERT_EQ(plain.square, boxed.square);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            SCOPED_TRACE(std::string(problems[i].begin(), problems[i].end()));
            EXPECT_EQ(plain.problems[i].paper.size(), plain.problems[0].paper.size());
            EXPECT_GE(plain.problems[i].paper.width(), boxed.problems[i].paper.width());
            EXPECT_GE(plain.problems[i].paper.height(), boxed.problems[i].paper.height());
        }
    }
}

// What the plain sheet and its key read as: headings only on the sheet, the
// whole working and every division's result line in the key, the true minus.
TEST(ColumnSheetLayout, PlainSheetAndKeyRead)
{
    QTemporaryDir dir;
    const std::vector<std::wstring> problems = {L"6547 ÷ 36 = ?", L"52 - 27 = ?", L"6552 ÷ 36 = ?"};
    ColumnSet set;
    column::ColumnSettings settings;
    settings.m_fillAll = true;
    RandomSource random(1);
    for (const std::wstring& problem : problems)
        set.layouts.push_back(column::layoutColumnProblem(problem, 0, settings, column::emptyEntries(), random));
    for (bool plain : {true, false}) {
        const std::string path = dir.filePath(QStringLiteral("plain.pdf")).toStdString();
        ASSERT_EQ(pdfsheet::writePdf(pdfsheet::columnSheet(problems, set.layouts, {true, plain}, {}), path), L"");
        ASSERT_EQ(pageCount(path), 2);
        const std::string sheet = squeezed(pageText(path, 1, 1)), key = squeezed(pageText(path, 2, 2));
        EXPECT_TRUE(inOrder(sheet, {"1.6547÷36=?", "2.52−27=?", "3.6552÷36=?"})) << sheet;
        EXPECT_EQ(sheet.find("181"), std::string::npos);
        EXPECT_EQ(sheet.find("……"), std::string::npos);
        EXPECT_NE(key.find("6547÷36=181……31"), std::string::npos) << key;
        EXPECT_NE(key.find("6552÷36=182"), std::string::npos) << key;
        EXPECT_EQ(key.find("6552÷36=182……"), std::string::npos) << key;
        if (plain) { // only the headings' 19 digits on the sheet, and the footer's "1 / 2"
            EXPECT_EQ(std::count_if(sheet.begin(), sheet.end(), ::isdigit), 19 + 2);
        }
    }
    EXPECT_EQ(pdfsheet::sheetMath(QStringLiteral("52 - 27")), QStringLiteral("52 − 27"));
}

// Long equations keep room between their cells and stay on the page; short
// ones are spaced as the game spaces them at its widest.
TEST(MatchstickSheetLayout, CellsKeepApartAndOnThePage)
{
    constexpr double kScale = 1.5; // sheet units per game pixel
    for (std::size_t length = 3; length <= matchstick::kMaxEquationLength; ++length) {
        const std::string equation = std::string(length - 2, '8') + "=8";
        const matchstick::EquationRow row = pdfsheet::sheetRow(equation);
        SCOPED_TRACE(equation);
        const double clear = (row.pitch - matchstick::kCellWidth - matchstick::kStickThickness) * kScale;
        EXPECT_GE(clear, 45); // 4.5 mm between two cells' sticks
        EXPECT_GE((row.first - matchstick::kStickThickness) * kScale, 0);
        EXPECT_LE((row.left(static_cast<int>(length) - 1) + matchstick::kCellWidth + matchstick::kStickThickness)
                      * kScale,
                  pdfsheet::kBodyWidth);
        EXPECT_EQ(row.equalsIndex, static_cast<int>(length) - 2);
    }
}

// The key lists the other solutions, or says how many more there are.
TEST(MatchstickSheetLayout, KeyListsEverySolution)
{
    // "8-3=3" is made true in one move four ways.
    const matchstick::MadePuzzle several{"8-3=3", "9-6=3", 1};
    const pdfsheet::PuzzleKey key = pdfsheet::puzzleKey(several);
    const std::vector<std::string> expected = {"0+3=3", "8-3=5", "8-5=3"};
    EXPECT_EQ(key.others, expected);
    EXPECT_EQ(key.listed, key.others.size());

    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("m.pdf")).toStdString();
    ASSERT_EQ(pdfsheet::writePdf(pdfsheet::matchstickSheet({several}, true, {}), path), L"");
    const std::string text = squeezed(pageText(path, 2, 2));
    EXPECT_NE(text.find("答案不唯一，也可以是：0+3=3、8−3=5、8−5=3"), std::string::npos) << text;
    // One solution only: nothing more is said.
    EXPECT_TRUE(pdfsheet::puzzleKey({"0+3=9", "6+3=9", 1}).others.empty());
    // More solutions than a line holds: how many, and those that fit.
    const matchstick::MadePuzzle many{"8+8+0+0=16", "8+8+0+0=16", 2};
    const pdfsheet::PuzzleKey crowded = pdfsheet::puzzleKey(many);
    ASSERT_EQ(crowded.others.size(), 13u);
    EXPECT_GT(crowded.listed, 0u);
    EXPECT_LT(crowded.listed, crowded.others.size());
    ASSERT_EQ(pdfsheet::writePdf(pdfsheet::matchstickSheet({many}, true, {}), path), L"");
    EXPECT_NE(squeezed(pageText(path, 2, 2)).find("答案不唯一，还有13种，例如：0+8+0+8=16、"), std::string::npos);
}

namespace {

// Every equation the puzzle's sticks make when up to `moves` of them are
// picked up and put down elsewhere (the equals sign stays): each cell tried
// in every stick pattern, as long as the sticks taken away and put down stay
// within the moves and come out even. True and well-formed, as the game
// judges a child's result.
std::set<std::string> everySolution(const std::string& puzzle, int moves)
{
    using matchstick::kPlaceCount;
    const std::size_t equals = puzzle.find('=');
    struct Choice {
        char character;
        int taken, put;
    };
    std::vector<std::vector<Choice>> cells; // the cells' choices, the equals sign left out
    for (std::size_t slot = 0; slot < puzzle.size(); ++slot) {
        if (slot == equals)
            continue;
        const std::bitset<kPlaceCount> was(matchstick::MatchGrid::patternOf(puzzle[slot]));
        std::vector<Choice> choices;
        for (unsigned long bits = 0; bits < (1ul << kPlaceCount); ++bits) {
            const std::bitset<kPlaceCount> now(bits);
            const int taken = static_cast<int>((was & ~now).count()), put = static_cast<int>((now & ~was).count());
            const char character = matchstick::MatchGrid::charOf(now.to_string());
            if (taken <= moves && put <= moves && character != ' ') // a cell no character is spelt by none
                choices.push_back({character, taken, put});
        }
        cells.push_back(choices);
    }
    std::set<std::string> found;
    std::string text;
    const auto walk = [&](auto& self, std::size_t cell, int taken, int put) -> void {
        if (cell == cells.size()) {
            if (taken == put && taken > 0) {
                const std::string equation = text.substr(0, equals) + '=' + text.substr(equals);
                if (matchstick::isWellFormedEquation(equation)
                    && matchstick::isTrueEquation(equation.substr(0, equals), equation.substr(equals + 1)))
                    found.insert(equation);
            }
            return;
        }
        for (const Choice& c : cells[cell]) {
            if (taken + c.taken > moves || put + c.put > moves)
                continue;
            text.push_back(c.character);
            self(self, cell + 1, taken + c.taken, put + c.put);
            text.pop_back();
        }
    };
    walk(walk, 0, 0, 0);
    return found;
}

} // namespace

// The levels that move three sticks: the key names every equation a child
// may reach within the moves, its own truth and the others, and no other.
TEST(MatchstickSheetLayout, KeysOfThreeMoveLevelsHoldEverySolution)
{
    const matchstick::LevelFile levels = matchstick::LevelFile::load(PEBBLE_SHIPPED_LEVELS);
    ASSERT_TRUE(levels.found());
    RandomSource random(34);
    matchstick::PuzzleMaker maker(random);
    const auto started = std::chrono::steady_clock::now();
    int checked = 0;
    for (int level = 1; level <= matchstick::kHighestLevelKey; ++level) {
        matchstick::LevelRules rules;
        std::wstring error;
        ASSERT_TRUE(levels.read(level, rules, error)) << level;
        if (rules.movesAllowed() != 3)
            continue;
        for (int k = 0; k < 3; ++k) {
            matchstick::MadePuzzle made;
            ASSERT_TRUE(maker.make(rules, made)) << level;
            SCOPED_TRACE("level " + std::to_string(level) + ": " + made.puzzle + " from " + made.truth);
            const pdfsheet::PuzzleKey key = pdfsheet::puzzleKey(made);
            std::set<std::string> inKey(key.others.begin(), key.others.end());
            EXPECT_TRUE(inKey.insert(made.truth).second) << "the truth is not listed again";
            EXPECT_EQ(inKey, everySolution(made.puzzle, made.moves));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 20 * 3);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 60) << "the search must stay a test's size";
    std::printf("%d three-move puzzles, %.1f s\n", checked, seconds);
}
