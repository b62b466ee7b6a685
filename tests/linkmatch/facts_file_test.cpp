/*
 * Checks the reader of the facts file and the reference list built from it, then the facts that
 * ship with the game. The first tests feed the reader damaged text, a missing file and paths that
 * are not regular files, and look at both the cells and the layout of the rows. The shipped file
 * is then loaded as the game would read it, and small parsing helpers take each fact apart so that
 * its arithmetic can be worked out again.
 */
#include "modules/linkmatch/model/FactsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <set>
#include <string>

using namespace linkmatch;

namespace {

TEST(FactsFile, ReadsDamagedTextAsFarAsItGoes)
{
    FactsFile facts;
    // Each line carries one rule. A byte order mark and blanks around keys and values are dropped,
    // and only the first equals sign splits, so " 1 = 1×1=1 " gives 1×1=1. A key before any
    // section is lost, and the first of two equal keys wins. The heading without its bracket does
    // not open a section, or key 3 of Pi would read "broken heading".
    facts.Parse("\xEF\xBB\xBF; comment\r\n"
                "stray=before any section\r\n"
                "[Times Table]\r\n"
                " 1 = 1×1=1 \r\n"
                "no equals sign\r\n"
                "2=\r\n"
                "1=second one is ignored\r\n"
                "[pi\n"
                "3=broken heading\n"
                "[PI]\n"
                "1=π ≈ 3.14\n"
                "2=this value is far too long for a cell\n"
                "3=bad \xFF byte\n");
    struct Case {
        const char* section;
        const char* key;
        std::wstring text;
    };
    // Section names match in any case. Long values are cut to 19 characters, a bad byte becomes
    // U+FFFD, and an unknown section or key reads as empty.
    const Case cases[] = {
        {"Times Table", "1", L"1×1=1"},
        {"times table", "2", L""},
        {"Times Table", "stray", L""},
        {"Pi", "1", L"π ≈ 3.14"},
        {"Pi", "2", L"this value is far t"},
        {"Pi", "3", L"bad \uFFFD byte"},
        {"Fraction", "1", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(facts.Get(c.section, c.key), c.text) << c.section << "/" << c.key;
}

TEST(FactsFile, ListRowsHaveHeadingsAndTwoValuesEach)
{
    FactsFile facts;
    facts.Parse("[Special Multiplication]\n1=a\n2=b\n3=c\n4=d\n5=e\n");
    const std::vector<ReferenceRow> rows = ReferenceRows(facts);
    ASSERT_EQ(rows.size(), 57u);
    // A heading is followed by its values two to a row. The 45 products fill rows 1 to 23, so the
    // next heading is row 24; five values take rows 25 to 27, the last with an empty second cell.
    const std::set<int> headings = {0, 24, 28, 34, 42, 48};
    for (int i = 0; i < 57; ++i)
        EXPECT_EQ(rows[i].heading, headings.count(i) > 0) << "row " << i;
    EXPECT_EQ(rows[24].first, L"特殊结果乘法");
    EXPECT_EQ(rows[25], (ReferenceRow{L"a", L"b", false}));
    EXPECT_EQ(rows[27], (ReferenceRow{L"e", L"", false}));
    EXPECT_EQ(rows[48].first, L"π的倍数");
    EXPECT_TRUE(rows[1].first.empty()) << "a missing section leaves its cells empty";
}

TEST(FactsFile, MissingFileGivesEmptyCells)
{
    FactsFile facts;
    EXPECT_FALSE(facts.Load("/nonexistent/memorylink.ini"));
    // A file that is not there is no damage, so the list keeps its 57 rows without the extra
    // heading.
    EXPECT_FALSE(facts.Damaged());
    EXPECT_EQ(ReferenceRows(facts).size(), 57u);
}

// What is no facts file is not read (a pipe would block the game, a device
// fill its memory) and the list says so in its first row.
TEST(FactsFile, DamagedFileIsToldInTheListNotRead)
{
    // The process id keeps test runs side by side from sharing one pipe. Nothing ever writes to
    // it, so a reader that opened it the usual way would hang here instead of failing.
    const std::string pipe = ::testing::TempDir() + "memorylink_" + std::to_string(::getpid()) + ".ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero"), ::testing::TempDir()}) {
        FactsFile facts;
        EXPECT_FALSE(facts.Load(path)) << path;
        EXPECT_TRUE(facts.Damaged()) << path;
        const std::vector<ReferenceRow> rows = ReferenceRows(facts);
        // The warning is put in front of the usual 57 rows, which moves the times table heading to
        // row 1.
        ASSERT_EQ(rows.size(), 58u);
        EXPECT_EQ(rows[0], (ReferenceRow{kDamagedFactsHeading, L"", true}));
        EXPECT_EQ(rows[1].first, L"乘法表");
    }
    std::remove(pipe.c_str());
}

// ---------------------------------------------------------------- the shipped file

// "a×b=c ..." or "a × b = c": the product and its factors.
bool ReadProduct(const std::wstring& text, long& a, long& b, long& c)
{
    std::wstring plain;
    for (wchar_t ch : text)
        if (ch != L' ')
            plain += ch == L'×' ? L'x' : ch;
    return std::swscanf(plain.c_str(), L"%ldx%ld=%ld", &a, &b, &c) == 3;
}

// A digit's place in the list is its value, so ¹⁰ gives 1 * 10 + 0 = 10. Any other character gives
// -1, which no expected power equals; an empty text gives 0.
long Superscript(const std::wstring& digits)
{
    static const std::wstring kDigits = L"⁰¹²³⁴⁵⁶⁷⁸⁹";
    long value = 0;
    for (wchar_t ch : digits) {
        const auto d = kDigits.find(ch);
        if (d == std::wstring::npos)
            return -1;
        value = value * 10 + static_cast<long>(d);
    }
    return value;
}

// Splits "left = right" or "left ≈ right".
bool Split(const std::wstring& text, std::wstring& left, std::wstring& right)
{
    // Cuts at the first of the two signs and trims only the blanks next to it: "2π ≈ 6.28" becomes
    // "2π" and "6.28". Without a sign both outputs stay as they were.
    const auto at = text.find_first_of(L"=≈");
    if (at == std::wstring::npos)
        return false;
    left = text.substr(0, at);
    right = text.substr(at + 1);
    while (!left.empty() && left.back() == L' ')
        left.pop_back();
    while (!right.empty() && right.front() == L' ')
        right.erase(0, 1);
    return true;
}

// The section name picks the rule, and a name not listed falls through to the multiples of π. A
// fact that cannot be parsed ends the test, while a wrong one is reported and the next is still
// checked.
TEST(ShippedFacts, EveryFactIsTrue)
{
    FactsFile facts;
    ASSERT_TRUE(facts.Load(SHIPPED_FACTS_FILE));
    for (const FactSection& section : FactSections()) {
        for (int key = 1; key <= section.keys; ++key) {
            const std::wstring text = facts.Get(section.section, std::to_string(key));
            SCOPED_TRACE(std::string(section.section) + " " + std::to_string(key));
            ASSERT_FALSE(text.empty());
            std::wstring left, right;
            long a = 0, b = 0, c = 0;
            const std::string name = section.section;
            if (name == "Times Table" || name == "Special Multiplication") {
                ASSERT_TRUE(ReadProduct(text, a, b, c));
                EXPECT_EQ(a * b, c);
            } else if (name == "Square Numbers") {
                ASSERT_TRUE(Split(text, left, right));
                ASSERT_EQ(left.back(), L'²');
                a = std::stol(left.substr(0, left.size() - 1));
                EXPECT_EQ(a * a, std::stol(right));
                // Key 1 is 11², key 2 is 12² and so on, so a square in the wrong place fails even
                // if it is true.
                EXPECT_EQ(a, 10 + key);
            } else if (name == "Fraction") {
                ASSERT_TRUE(Split(text, left, right));
                ASSERT_EQ(std::swscanf(left.c_str(), L"%ld/%ld", &a, &b), 2);
                const bool repeating = right.back() == L'…';
                const double shown = std::stod(repeating ? right.substr(0, right.size() - 1) : right);
                const double exact = static_cast<double>(a) / static_cast<double>(b);
                // A cut decimal can't be exact: 0.333… is about 0.00033 below 1/3. One without the
                // dots must match the quotient.
                if (repeating)
                    EXPECT_NEAR(shown, exact, 0.001);
                else
                    EXPECT_DOUBLE_EQ(shown, exact);
            } else if (name == "Power of Two") {
                ASSERT_TRUE(Split(text, left, right));
                ASSERT_EQ(left[0], L'2');
                const long power = Superscript(left.substr(1));
                // The list starts at 2², so key 1 has the power 2 and the value 1 << 2 = 4.
                EXPECT_EQ(power, key + 1);
                EXPECT_EQ(1L << power, std::stol(right));
            } else {
                ASSERT_TRUE(Split(text, left, right));
                ASSERT_EQ(left.back(), L'π');
                // A bare π stands for 1π. The multiples are taken of 3.14 and not of π itself, and
                // the small tolerance only absorbs floating-point rounding.
                const long k = left.size() == 1 ? 1 : std::stol(left.substr(0, left.size() - 1));
                EXPECT_NEAR(std::stod(right), k * 3.14, 1e-9);
            }
        }
    }
}

// The whole table, from 1×1 to 9×9, each product once.
TEST(ShippedFacts, TimesTableHasEveryProductOnce)
{
    FactsFile facts;
    ASSERT_TRUE(facts.Load(SHIPPED_FACTS_FILE));
    std::set<std::pair<long, long>> seen;
    for (int key = 1; key <= 45; ++key) {
        long a = 0, b = 0, c = 0;
        ASSERT_TRUE(ReadProduct(facts.Get("Times Table", std::to_string(key)), a, b, c));
        // The smaller factor goes first, so 3×4 and 4×3 count as the same product. Factors from 1
        // to 9 make 9 * 10 / 2 = 45 such pairs, so 45 keys leave no room for a repeat.
        seen.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(seen.size(), 45u);
    EXPECT_TRUE(seen.count({1, 1}) && seen.count({9, 9}));
}

} // namespace
