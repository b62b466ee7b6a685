/*
 * Checks how a facts file is read, how its entries become the rows of the reference list, and
 * whether the shipped file is arithmetically true. The first tests feed text or paths to a
 * FactsFile and look at the result through get and referenceRows, including damaged, absent and
 * unreadable input. The later ones load the shipped file, take its lines apart with small text
 * helpers and work each fact out again. The π lines are also compared with the items the board
 * uses, so the list and the game cannot drift apart.
 */
#include "modules/linkmatch/model/FactsFile.h"
#include "modules/linkmatch/model/LinkGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace linkmatch;

namespace {

TEST(FactsFile, ReadsDamagedTextAsFarAsItGoes)
{
    FactsFile facts;
    // Mixes a byte order mark, both kinds of line end, a key outside any section, a line without a
    // sign, a repeated key and a heading without its bracket. The unclosed "[pi" must not open the
    // section: if it did, "broken heading" would come first and win key 3 over the later line.
    facts.parse("\xEF\xBB\xBF; comment\r\n"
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
    // Section names match whatever their case, since "Pi" finds "[PI]". A long value is cut to 19
    // characters, a byte that is not valid UTF-8 becomes U+FFFD, and a section that is absent
    // reads as empty text.
    const Case cases[] = {
        {"Times Table", "1", L"1×1=1"}, {"times table", "2", L""},           {"Times Table", "stray", L""},
        {"Pi", "1", L"π ≈ 3.14"},       {"Pi", "2", L"this value is far t"}, {"Pi", "3", L"bad \uFFFD byte"},
        {"Fraction", "1", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(facts.get(c.section, c.key), c.text) << c.section << "/" << c.key;
}

TEST(FactsFile, ListRowsHaveHeadingsAndTwoValuesEach)
{
    FactsFile facts;
    facts.parse("[Special Multiplication]\n1=a\n2=b\n3=c\n4=d\n5=e\n");
    const std::vector<ReferenceRow> rows = referenceRows(facts);
    ASSERT_EQ(rows.size(), 57u);
    // A section takes one heading row and then one row for two facts, rounded up. The 45 products
    // fill rows 1 to 23, so the next heading is row 24; its five facts fill rows 25 to 27, the
    // last with an empty second cell, and row 28 is a heading again.
    const std::set<int> headings = {0, 24, 28, 34, 42, 48};
    for (int i = 0; i < 57; ++i)
        EXPECT_EQ(rows[i].heading, headings.count(i) > 0) << "row " << i;
    EXPECT_EQ(rows[24].first, L"特殊结果乘法");
    EXPECT_EQ(rows[25], (ReferenceRow{L"a", L"b", false}));
    EXPECT_EQ(rows[27], (ReferenceRow{L"e", L"", false}));
    EXPECT_EQ(rows[48].first, L"π的倍数（π取3.14）");
    EXPECT_TRUE(rows[1].first.empty()) << "a missing section leaves its cells empty";
}

TEST(FactsFile, MissingFileGivesEmptyCells)
{
    FactsFile facts;
    // An absent file fails to load but does not count as damaged, so the list keeps its 57 rows
    // and gets no warning row.
    EXPECT_FALSE(facts.load("/nonexistent/memorylink.ini"));
    EXPECT_FALSE(facts.damaged());
    EXPECT_EQ(referenceRows(facts).size(), 57u);
}

// What is no facts file is not read (a pipe would block the game, a device
// fill its memory) and the list says so in its first row.
TEST(FactsFile, DamagedFileIsToldInTheListNotRead)
{
    // The process id in the name keeps test runs at the same time from colliding, as mkfifo fails
    // when the path already exists.
    const std::string pipe = ::testing::TempDir() + "memorylink_" + std::to_string(::getpid()) + ".ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A pipe, a device and a directory: all three exist, so unlike an absent file they must be
    // reported as damaged.
    for (const std::string& path : {pipe, std::string("/dev/zero"), ::testing::TempDir()}) {
        FactsFile facts;
        EXPECT_FALSE(facts.load(path)) << path;
        EXPECT_TRUE(facts.damaged()) << path;
        const std::vector<ReferenceRow> rows = referenceRows(facts);
        // The usual 57 rows plus the warning, which pushes the rest down by one: the times table
        // heading moves from row 0 to row 1.
        ASSERT_EQ(rows.size(), 58u);
        EXPECT_EQ(rows[0], (ReferenceRow{kDamagedFactsHeading, L"", true}));
        EXPECT_EQ(rows[1].first, L"乘法表");
    }
    std::remove(pipe.c_str());
}

// ---------------------------------------------------------------- the shipped file

// "a×b=c ..." or "a × b = c": the product and its factors.
bool readProduct(const std::wstring& text, long& a, long& b, long& c)
{
    // Dropping spaces and writing × as a plain x lets one pattern read both spellings: "2 × 3 = 6"
    // becomes "2x3=6". Text after the product is ignored, and the result is true only when all
    // three numbers were read.
    std::wstring plain;
    for (wchar_t ch : text)
        if (ch != L' ')
            plain += ch == L'×' ? L'x' : ch;
    return std::swscanf(plain.c_str(), L"%ldx%ld=%ld", &a, &b, &c) == 3;
}

long superscript(const std::wstring& digits)
{
    // A character's position in this string is its digit value, so the order matters: "¹⁰" gives
    // 1, then 1 × 10 + 0 = 10. Any other character gives -1.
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
bool split(const std::wstring& text, std::wstring& left, std::wstring& right)
{
    // Cuts at whichever sign comes first and trims the spaces next to it: "π ≈ 3.14" gives "π" and
    // "3.14". Without a sign it returns false and leaves both outputs as they were.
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

TEST(ShippedFacts, EveryFactIsTrue)
{
    FactsFile facts;
    ASSERT_TRUE(facts.load(SHIPPED_FACTS_FILE));
    for (const FactSection& section : factSections()) {
        // Keys count from 1 up to and including section.keys, and a gap in the numbering fails as
        // empty text.
        for (int key = 1; key <= section.keys; ++key) {
            const std::wstring text = facts.get(section.section, std::to_string(key));
            SCOPED_TRACE(std::string(section.section) + " " + std::to_string(key));
            ASSERT_FALSE(text.empty());
            std::wstring left, right;
            long a = 0, b = 0, c = 0;
            const std::string name = section.section;
            if (name == "Times Table" || name == "Special Multiplication") {
                ASSERT_TRUE(readProduct(text, a, b, c));
                EXPECT_EQ(a * b, c);
            } else if (name == "Square Numbers") {
                ASSERT_TRUE(split(text, left, right));
                ASSERT_EQ(left.back(), L'²');
                a = std::stol(left.substr(0, left.size() - 1));
                EXPECT_EQ(a * a, std::stol(right));
                // The squares start at 11, so key 1 must hold 11² and key 9 must hold 19².
                EXPECT_EQ(a, 10 + key);
            } else if (name == "Fraction") {
                ASSERT_TRUE(split(text, left, right));
                ASSERT_EQ(std::swscanf(left.c_str(), L"%ld/%ld", &a, &b), 2);
                // A repeating decimal is cut, not rounded: 2/3 is shown as 0.666…, which is about
                // 0.00067 below the exact value and within the 0.001 allowed. Fractions without
                // the mark, such as 1/8 = 0.125, must match as doubles.
                const bool repeating = right.back() == L'…';
                const double shown = std::stod(repeating ? right.substr(0, right.size() - 1) : right);
                const double exact = static_cast<double>(a) / static_cast<double>(b);
                if (repeating)
                    EXPECT_NEAR(shown, exact, 0.001);
                else
                    EXPECT_DOUBLE_EQ(shown, exact);
            } else if (name == "Power of Two") {
                ASSERT_TRUE(split(text, left, right));
                ASSERT_EQ(left[0], L'2');
                const long power = superscript(left.substr(1));
                // The first line is 2², so the power is one above the key: key 9 holds 2¹⁰ = 1024.
                // A character that is no superscript digit gives -1 and fails here, before the
                // shift.
                EXPECT_EQ(power, key + 1);
                EXPECT_EQ(1L << power, std::stol(right));
            } else {
                ASSERT_TRUE(split(text, left, right));
                ASSERT_EQ(left.back(), L'π');
                // A bare "π" has no number in front and stands for 1; otherwise the factor is what
                // comes before the sign.
                const long k = left.size() == 1 ? 1 : std::stol(left.substr(0, left.size() - 1));
                EXPECT_NEAR(std::stod(right), k * 3.14, 1e-9);
            }
        }
    }
}

// k × 3.14 worked in hundredths, so no floating point can hide a slip:
// "113.04", "15.7", "3.14".
std::wstring timesThreePointOneFour(long k)
{
    // 36 gives 11304 hundredths, written as "113", "0" and "4", so "113.04". Writing the two
    // decimals separately keeps a zero in the tenths.
    const long hundredths = k * 314;
    std::wstring text = std::to_wstring(hundredths / 100) + L"." + std::to_wstring(hundredths % 100 / 10)
        + std::to_wstring(hundredths % 10);
    // 25 gives "78.50", which becomes "78.5". The point stops the loop, so zeros of the whole part
    // stay: 100 gives "314.00", then "314." and at last "314".
    while (text.back() == L'0')
        text.pop_back();
    if (text.back() == L'.')
        text.pop_back();
    return text;
}

// The π multiples are worked with π taken as 3.14, as the children do at
// school: the heading says so, and each line and the board's pair give the
// same value, exactly k × 3.14 (not a rounding of k × π).
TEST(ShippedFacts, PiLinesSayThreePointOneFourAndMatchTheBoard)
{
    FactsFile facts;
    ASSERT_TRUE(facts.load(SHIPPED_FACTS_FILE));
    // Relies on the π section being the last one in the table; the assertion after it catches a
    // change of order.
    const FactSection& pi = factSections().back();
    ASSERT_STREQ(pi.section, "Pi");
    EXPECT_NE(std::wstring(pi.heading).find(L"π取3.14"), std::wstring::npos);
    const std::vector<Item> board = itemsOfKind(6);
    ASSERT_EQ(static_cast<int>(board.size()), pi.keys);
    for (int key = 1; key <= pi.keys; ++key) {
        SCOPED_TRACE(key);
        const Item& item = board[key - 1];
        // std::stol stops at the π, so "16π" gives 16, but it would throw on a bare "π" because
        // there is no digit to read.
        const long k = item.expression == L"π" ? 1 : std::stol(item.expression);
        EXPECT_EQ(item.value, timesThreePointOneFour(k));
        EXPECT_EQ(facts.get("Pi", std::to_string(key)), item.expression + L" ≈ " + item.value);
    }
}

// The whole table, from 1×1 to 9×9, each product once.
TEST(ShippedFacts, TimesTableHasEveryProductOnce)
{
    FactsFile facts;
    ASSERT_TRUE(facts.load(SHIPPED_FACTS_FILE));
    std::set<std::pair<long, long>> seen;
    for (int key = 1; key <= 45; ++key) {
        long a = 0, b = 0, c = 0;
        ASSERT_TRUE(readProduct(facts.get("Times Table", std::to_string(key)), a, b, c));
        // The smaller factor goes first, so 2×3 and 3×2 count as one product. There are 9 × 10 / 2
        // = 45 such pairs, so 45 lines with 45 different entries leave no room for a repeat.
        seen.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(seen.size(), 45u);
    EXPECT_TRUE(seen.count({1, 1}) && seen.count({9, 9}));
}

} // namespace
