// The problems the practices' own generators make are all read, with the
// skills their settings ask for.
#include "modules/column/model/ColumnProblem.h"
#include "modules/mixed/model/ProblemGenerator.h"
#include "skills/Classify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace skills;

namespace {

// Encodes each wchar_t by itself as one to three bytes, so it covers code points up to U+FFFF. The
// generators hand out wide text while classify reads UTF-8, and the problem as well as the answer
// has to pass through here first.
std::string utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 + 6 bits. For ×, U+00D7, the lead byte is 0xC0 | 3 = 0xC3 and the
            // second 0x80 | 0x17 = 0x97.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            // Three bytes carry 4 + 6 + 6 bits: … is U+2026 and becomes E2 80 A6.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool has(const Classification& c, SkillId id)
{
    return std::find(c.skills.begin(), c.skills.end(), id) != c.skills.end();
}

// Two demands of different strength: every problem must be read as something, but the named skill
// has to turn up only at least once in the 1000 problems of a case, since random problems of one
// setting differ in what they train.
TEST(GeneratedProblems, MixedPracticeProblemsAreAllRead)
{
    struct Case {
        int steps, range, decimals, brackets;
        bool compute;
        SkillId someHave; // at least some problems of these settings have it
    };
    const Case cases[] = {
        {2, 50, 0, 0, true, SkillId::MixedParen},      {1, 20, 0, 0, true, SkillId::AddSub10},
        {3, 100, 0, 1, true, SkillId::MixedParen},     {2, 50, 0, 0, false, SkillId::SimpleEquation},
        {3, 100, 1, 2, true, SkillId::MixedBrackets},  {2, 50, 2, 1, false, SkillId::DecimalAddSub},
        {4, 1000, 0, 2, true, SkillId::MixedBrackets},
    };
    for (const Case& c : cases) {
        mixed::MixedSettings settings;
        settings.m_steps = c.steps;
        settings.m_range = c.range;
        settings.m_decimals = c.decimals;
        settings.m_bracketLevels = c.brackets;
        settings.m_computeMode = c.compute;
        // A new generator with the same seed for each case keeps its problems the same when other
        // cases are added, removed or reordered.
        RandomSource random(5);
        int having = 0;
        for (int i = 0; i < 1000; ++i) {
            const mixed::Problem p = mixed::makeProblem(settings, random);
            const Classification k = classify({"mixed", utf8(p.m_problem), utf8(p.m_answer)});
            EXPECT_FALSE(k.empty()) << utf8(p.m_problem) << " | " << utf8(p.m_answer);
            having += has(k, c.someHave) ? 1 : 0;
        }
        EXPECT_GT(having, 0) << skill(c.someHave).key << " for steps " << c.steps << " decimals " << c.decimals;
    }
}

// Stricter than the mixed test: here the digit counts and the operation settle the skill, so each
// of the 300 problems must have it.
TEST(GeneratedProblems, ColumnPracticeProblemsGetTheirWrittenSkill)
{
    struct Case {
        bool add, subtract, multiply, divide, chain;
        int firstDigits, secondDigits;
        SkillId skill; // every problem has it
    };
    const Case cases[] = {
        {true, false, false, false, false, 3, 3, SkillId::AddSubMulti},
        {false, true, false, false, false, 4, 2, SkillId::AddSubMulti},
        {false, false, true, false, false, 2, 1, SkillId::MulBy1Digit},
        {false, false, true, false, false, 2, 2, SkillId::Mul2By2},
        {false, false, true, false, false, 3, 2, SkillId::Mul3By2},
        {false, false, false, true, false, 3, 1, SkillId::DivBy1Digit},
        {false, false, false, true, false, 4, 2, SkillId::DivBy2Digit},
        {false, false, false, false, true, 3, 3, SkillId::AddSubMulti},
    };
    for (const Case& c : cases) {
        column::ColumnSettings settings;
        settings.m_add = c.add;
        settings.m_subtract = c.subtract;
        settings.m_multiply = c.multiply;
        settings.m_divide = c.divide;
        settings.m_chain = c.chain;
        // Two numbers serve all the operations: firstDigits sizes both addends and the chain
        // numbers as well as the first operand elsewhere. The case with 4 and 2 digits for
        // subtraction thus asks for a four-digit minuend and a two-digit subtrahend.
        settings.m_addend1Digits = settings.m_addend2Digits = settings.m_chainDigits = c.firstDigits;
        settings.m_minuendDigits = c.firstDigits;
        settings.m_subtrahendDigits = c.secondDigits;
        settings.m_multiplicandDigits = settings.m_dividendDigits = c.firstDigits;
        settings.m_multiplierDigits = settings.m_divisorDigits = c.secondDigits;
        RandomSource random(9);
        for (int i = 0; i < 300; ++i) {
            const std::string problem = utf8(column::makeColumnProblem(settings, random));
            // The answer is left empty, so the skill has to come from the problem text alone.
            const Classification k = classify({"column", problem, ""});
            EXPECT_TRUE(has(k, c.skill)) << problem;
            EXPECT_FALSE(k.features.decimals) << problem;
        }
    }
}

} // namespace
