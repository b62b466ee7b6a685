/*
 * Draws problems for every skill in the map and checks each one from outside the maker: the answer
 * is computed again, the form must not be trivial, and the classifier must find the same skill and
 * item in the text. Most answers go through the calculator, which is given wide strings, so the
 * UTF-8 text is decoded first; divisions with a remainder are checked in whole numbers instead.
 * The other tests cover repeatability from a seed and problems asked for by item name.
 */
#include "engine/Calculator.h"
#include "skills/Classify.h"
#include "skills/ProblemMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace skills;

namespace {

// Decodes UTF-8 and expects it well formed: a stray continuation byte would be taken for the lead
// of a two-byte character, and a cut one would make the loop read past the end.
std::wstring wide(const std::string& utf8)
{
    std::wstring out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte, and each further byte adds six bits.
        // For × the bytes C3 97 give 3, then (3 << 6) | 0x17 = 0xD7.
        wchar_t w = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < length; ++k)
            w = (w << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        out += w;
        i += std::size_t(length);
    }
    return out;
}

std::vector<std::string> tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// Looks at the first character only, so "3.5" counts, while "?", brackets and the empty string do
// not.
bool isNumber(const std::string& t) { return !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])); }

// The forms a teacher would not set: × 1, 1 ×, ÷ 1, n ÷ n, 0 × or × 0, + 0, - 0, n - n.
std::string triviality(const MadeProblem& made)
{
    const std::vector<std::string> t = tokens(made.problem);
    const auto multiplies = [&](std::size_t k) { return k < t.size() && (t[k] == "×" || t[k] == "÷"); };
    // Starting at 1 and stopping one short of the end gives every operator a token on both sides;
    // texts under three tokens skip the loop.
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        const std::string& op = t[i];
        // A number next to the operator is its operand unless a × or ÷
        // binds it first: in "8 × 5 - 5" the minus takes 40.
        const bool additive = op == "+" || op == "-";
        // An empty string stands for an operand that is a computed value and not a written number.
        // The test i >= 2 comes first because i - 2 is unsigned and would wrap around.
        const std::string a = i >= 2 && multiplies(i - 2) ? "" : t[i - 1];
        const std::string b = additive && multiplies(i + 2) ? "" : t[i + 1];
        if (op == "×" && (a == "1" || b == "1" || a == "0" || b == "0"))
            return "× 1 or × 0";
        // isNumber keeps equal tokens that are not numbers from matching. The minus below needs it
        // too: in "2 × 3 - 4 × 5" both operands are empty and therefore equal.
        if (op == "÷" && (b == "1" || (isNumber(a) && a == b)))
            return "÷ 1 or n ÷ n";
        if ((op == "+" || op == "-") && b == "0")
            return "+ 0 or - 0";
        if (op == "-" && isNumber(a) && a == b)
            return "n - n";
    }
    if (made.answer == "0")
        return "answer 0";
    return {};
}

// The answer checked by the calculator: the blank filled in, both sides equal.
void expectRightAnswer(const MadeProblem& made)
{
    std::string text = made.problem;
    for (char& c : text)
        c = c == '[' ? '(' : c == ']' ? ')' : c;
    // A remainder answer is checked as a = b × q + r: "26 ÷ 4" with "6……2" gives 4 × 6 + 2 = 26.
    // The offsets count bytes: " ÷ " takes 4 and "……" takes 6. stol stops at the first character
    // that is no digit, so text after the divisor does no harm.
    if (const auto dots = made.answer.find("……"); dots != std::string::npos) {
        const auto divide = text.find(" ÷ ");
        ASSERT_NE(divide, std::string::npos) << made.problem;
        const long a = std::stol(text.substr(0, divide)), b = std::stol(text.substr(divide + 4));
        const long q = std::stol(made.answer.substr(0, dots)), r = std::stol(made.answer.substr(dots + 6));
        EXPECT_EQ(a, b * q + r) << made.problem << " " << made.answer;
        // The remainder must lie strictly between 0 and the divisor; an exact division may not be
        // written with "……0".
        EXPECT_GT(r, 0);
        EXPECT_LT(r, b);
        return;
    }
    // Without an equals sign the whole text is the left side and the answer the right one.
    std::string left = text, right = made.answer;
    if (const auto equals = text.find('='); equals != std::string::npos) {
        left = text.substr(0, equals);
        right = text.substr(equals + 1);
    }
    // Only the side holding the blank changes: "? + 3 = 8" with 5 compares 5 + 3 with 8.
    const auto fill = [&](std::string s) {
        if (const auto blank = s.find('?'); blank != std::string::npos)
            s.replace(blank, 1, made.answer);
        return s;
    };
    EXPECT_EQ(Calculator::calculate(wide(fill(left))), Calculator::calculate(wide(fill(right))))
        << made.problem << " " << made.answer;
}

TEST(ProblemMaker, EverySkillsProblemsAreRightClassifiedAndNotTrivial)
{
    std::mt19937 random(2027);
    for (const Skill& s : skillMap()) {
        for (int i = 0; i < 400; ++i) {
            const MadeProblem made = makeProblem(s.id, random);
            SCOPED_TRACE(std::string(s.key) + ": " + made.problem + " | " + made.answer);
            EXPECT_EQ(made.skill, s.id);
            expectRightAnswer(made);
            EXPECT_EQ(triviality(made), "");
            const Classification c = classify({made.module(), made.problem, made.answer});
            EXPECT_NE(std::find(c.skills.begin(), c.skills.end(), s.id), c.skills.end());
            EXPECT_NE(std::find(c.items.begin(), c.items.end(), made.item), c.items.end());
            // An ASSERT that fails inside expectRightAnswer leaves only that helper, so the loop
            // asks here and stops at the first bad problem instead of reporting hundreds.
            if (HasFailure())
                return;
        }
    }
}

TEST(ProblemMaker, TheSameSeedMakesTheSameProblems)
{
    // One generator runs through all the skills, so a change in how many numbers one skill draws
    // shifts the problems of those after it.
    const auto run = [](std::uint32_t seed) {
        std::mt19937 random(seed);
        std::vector<std::string> texts;
        for (const Skill& s : skillMap())
            for (int i = 0; i < 5; ++i)
                texts.push_back(makeProblem(s.id, random).problem);
        return texts;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

// A fact named outright keeps its operands and their order, even 1 × 7 or 0 + 4, which the
// triviality check above would turn down.
TEST(ProblemMaker, AFactAskedByNameIsThatFactEvenATrivialOne)
{
    std::mt19937 random(1);
    struct Case {
        const char* item;
        const char* problem;
        const char* answer;
    };
    const Case cases[] = {{"mul:6x7", "6 × 7 = ? ", "42"},
                          {"mul:1x7", "1 × 7 = ? ", "7"},
                          {"div:42/6", "42 ÷ 6 = ? ", "7"},
                          {"sub:15-8", "15 - 8 = ? ", "7"},
                          {"add:0+4", "0 + 4 = ? ", "4"}};
    for (const Case& c : cases) {
        const auto made = makeItemProblem(c.item, random);
        ASSERT_TRUE(made) << c.item;
        EXPECT_EQ(made->problem, c.problem);
        EXPECT_EQ(made->answer, c.answer);
        EXPECT_EQ(made->item, c.item);
    }
    // A skill key that is no fact yields some problem of that skill, and the item stays the key.
    // Names that are neither, such as a product beyond 9 × 9, yield nothing.
    const auto skillProblem = makeItemProblem("mul_2_by_2", random);
    ASSERT_TRUE(skillProblem);
    EXPECT_EQ(skillProblem->form, ProblemForm::Column);
    EXPECT_EQ(skillProblem->item, "mul_2_by_2");
    EXPECT_FALSE(makeItemProblem("mul:10x10", random));
    EXPECT_FALSE(makeItemProblem("", random));
}

} // namespace
