/*
 * Checks the skill map and the two ways into it: fact keys, which name a single sum or product,
 * and the classifier, which turns a recorded problem and answer into skills, facts and features.
 * The map tests look at order, keys and prerequisites; the fact tests turn keys into facts and
 * back. The classifier tests compare a table of recorded texts with the expected result, then feed
 * it texts it must reject and random mixes it must survive. No state passes from one test to
 * another.
 */
#include "skills/Classify.h"
#include "skills/SkillMap.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using namespace skills;

namespace {

// Puts grade and term on one scale that rises with time: grade 1 gives 2 and 3, grade 2 gives 4
// and 5, so two skills can be compared with one number.
int termIndex(const Skill& s) { return s.grade * 2 + (s.term == Term::Second ? 1 : 0); }

TEST(SkillMap, PrerequisitesAreTaughtNoLaterAndFormNoCycle)
{
    // Depth-first search over the prerequisite edges, marking skills on the
    // current path: reaching one again is a cycle.
    std::vector<int> mark(kSkillCount, 0); // 0 new, 1 on the path, 2 done
    // It is a std::function because the lambda has to call itself, which it could not do through
    // an auto variable. The reference m stays valid during the recursion since mark is never
    // resized.
    std::function<bool(SkillId)> acyclic = [&](SkillId id) {
        int& m = mark[std::size_t(id)];
        // A done skill was already found free of cycles and is not walked again; a skill still on
        // the path means the walk has come back to it.
        if (m != 0)
            return m == 2;
        m = 1;
        // On a cycle the function returns with the marks still at 1, so later skills that lead
        // into the cycle are reported as well.
        for (SkillId p : skill(id).prerequisites)
            if (!acyclic(p))
                return false;
        m = 2;
        return true;
    };
    for (const Skill& s : skillMap()) {
        EXPECT_TRUE(acyclic(s.id)) << s.key;
        EXPECT_GE(s.grade, 1);
        EXPECT_LE(s.grade, 6);
        for (SkillId p : s.prerequisites) {
            // Equal is allowed: a prerequisite may belong to the same term as the skill that
            // builds on it.
            EXPECT_LE(termIndex(skill(p)), termIndex(s)) << skill(p).key << " is taught after " << s.key;
            EXPECT_TRUE(taughtBefore(p, s.id)) << skill(p).key << " before " << s.key;
        }
    }
}

TEST(SkillMap, IsInTeachingOrderWithUniqueAsciiKeys)
{
    std::set<std::string_view> keys;
    int previous = 0;
    for (const Skill& s : skillMap()) {
        // Compares addresses: looking up a skill by its id must return the very entry of the map
        // and not a copy or a neighbour.
        EXPECT_EQ(&skill(s.id), &s);
        // Skills of one term may stand in any order, but the map never steps back to an earlier
        // term.
        EXPECT_GE(termIndex(s), previous) << s.key;
        previous = termIndex(s);
        // insert reports false in second when the key was there already, so a repeated key fails
        // at its second owner.
        EXPECT_TRUE(keys.insert(s.key).second) << s.key;
        for (char c : s.key)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << s.key;
        EXPECT_EQ(skillByKey(s.key), s.id);
        EXPECT_FALSE(s.name.empty());
    }
    // Lookup needs the exact key: one letter more than mul_table finds nothing, and neither does
    // an empty key.
    EXPECT_EQ(skillByKey("mul_tables"), std::nullopt);
    EXPECT_EQ(skillByKey(""), std::nullopt);
}

// Goes both ways for each fact: the key is parsed and built again from its parts, and the owner
// found for it must be the skill that listed it.
TEST(FactKeys, EveryFactOfTheFactSkillsReadsBackAsItself)
{
    struct Case {
        SkillId skill;
        std::size_t facts;
    };
    // 10以内: 64 sums of 0-9 up to 10, and their 64 differences; within 20
    // with a carry: 36 sums and 36 differences; 81 products and divisions.
    const Case cases[] = {{SkillId::AddSub10, 128}, {SkillId::Add20Carry, 36}, {SkillId::Sub20Borrow, 36},
                          {SkillId::MulTable, 81},  {SkillId::DivTable, 81},   {SkillId::Mul2By2, 0}};
    // The 36 carry sums come from 2 to 9 as first number: 2 needs a 9, 3 needs 8 or 9, and so on
    // up to 9 with eight partners, 1 + 2 + … + 8 = 36. A skill without facts, like Mul2By2, gives
    // an empty list and skips the inner loop.
    for (const Case& c : cases) {
        const std::vector<std::string> facts = factsOf(c.skill);
        EXPECT_EQ(facts.size(), c.facts) << skill(c.skill).key;
        EXPECT_EQ(std::set<std::string>(facts.begin(), facts.end()).size(), facts.size()) << "repeated facts";
        for (const std::string& f : facts) {
            const auto fact = parseFactKey(f);
            ASSERT_TRUE(fact) << f;
            EXPECT_EQ(factKey(fact->op, fact->a, fact->b), f);
            EXPECT_EQ(skillOfItem(f), c.skill) << f;
        }
    }
    // Each of these breaks one rule: a factor above 9 or equal to 0, a wrong sign, a leading zero,
    // a division that leaves a remainder or has the quotient 10, a negative difference, a missing
    // number, or text left over after the fact. A skill key is no fact either.
    for (const char* notAFact : {"mul:10x2", "mul:6*7", "add:07+8", "div:7/2", "div:90/9", "sub:3-5", "add:7+",
                                 "mul:0x5", "add_sub_10", "", "mul:6x7x"})
        EXPECT_FALSE(parseFactKey(notAFact)) << notAFact;
    // An item that is no fact is looked up as a skill key; if that fails too, there is no skill.
    EXPECT_EQ(skillOfItem("mul_2_by_2"), SkillId::Mul2By2);
    EXPECT_EQ(skillOfItem("nothing"), std::nullopt);
}

// One row of the table: the three recorded texts, then what the classifier should find. The flags
// come in the order carry, borrow, remainder, decimals, brackets, square brackets, and must all be
// written out to reach maxDigits.
struct ClassifyCase {
    const char* module;
    const char* problem;
    const char* answer;
    std::vector<const char*> skills;
    std::vector<const char*> facts;
    bool carry = false;
    bool borrow = false;
    bool remainder = false;
    bool decimals = false;
    bool brackets = false;
    bool squareBrackets = false;
    // Digits before the decimal point in the longest number of the text that is read: 1 for 3.5 +
    // 1.25. An answer put into the blank does not count, so 6 × 7 = ? with 42 also gives 1.
    int maxDigits = 0;
};

std::vector<std::string> keysOf(const std::vector<SkillId>& ids)
{
    std::vector<std::string> keys;
    for (SkillId id : ids)
        keys.emplace_back(skill(id).key);
    return keys;
}

// Turns the pointers into strings so that comparing them compares the text and not the addresses.
std::vector<std::string> strings(const std::vector<const char*>& texts) { return {texts.begin(), texts.end()}; }

// Which text holds the arithmetic depends on the module. For cards it is the answer, so an
// unsolved hand has only mixed_paren and 0 digits; linkmatch may have it on either side, "4 × 25"
// or "100".
TEST(Classify, ReadsTheTextsEachModuleRecords)
{
    // Intermediate results count like written numbers: 81 ÷ 9 - 3 × 2 yields the fact sub:9-6. A
    // blank in a single operation is turned round: ? + 3 = 8 is practised as 8 - 3, and （ ） - 7 =
    // 8 as 8 + 7, a sum with a carry. Only a longer one adds simple_equation: in ? × 3 + 6 + 2 =
    // 23 the steps are 5 × 3 = 15, 15 + 6 = 21 with a carry and 21 + 2 = 23 without, hence both
    // add_sub_100 skills.
    const ClassifyCase cases[] = {
        {"mixed", "3 + 5 = ? ", "8", {"add_sub_10"}, {"add:3+5"}, false, false, false, false, false, false, 1},
        {"mixed", "0+0=?", "0", {"add_sub_10"}, {"add:0+0"}, false, false, false, false, false, false, 1},
        {"mixed", "7 + 8 = ? ", "15", {"add_20_carry"}, {"add:7+8"}, true, false, false, false, false, false, 1},
        {"mixed", "15 - 8 = ? ", "7", {"sub_20_borrow"}, {"sub:15-8"}, false, true, false, false, false, false, 2},
        {"mixed", "15 − 3 = ?", "12", {"add_sub_20_simple"}, {}, false, false, false, false, false, false, 2},
        {"mixed", "46 + 38 = ? ", "84", {"add_sub_100_carry"}, {}, true, false, false, false, false, false, 2},
        {"mixed", "46 + 32 = ? ", "78", {"add_sub_100_simple"}, {}, false, false, false, false, false, false, 2},
        {"mixed", "6 × 7 = ? ", "42", {"mul_table"}, {"mul:6x7"}, false, false, false, false, false, false, 1},
        {"mixed", "42 ÷ 6 = ? ", "7", {"div_table"}, {"div:42/6"}, false, false, false, false, false, false, 2},
        {"mixed",
         "3 + 5 × 2 = ? ",
         "13",
         {"add_sub_20_simple", "mul_table", "mixed_paren"},
         {"mul:5x2"},
         false,
         false,
         false,
         false,
         false,
         false,
         1},
        {"mixed",
         "( 16 + 1 ) × ( 8 - 6 ) = ? ",
         "34",
         {"add_sub_10", "add_sub_20_simple", "mixed_paren", "mul_by_1_digit"},
         {"sub:8-6"},
         false,
         false,
         false,
         false,
         true,
         false,
         2},
        {"mixed",
         "［ 30 - （ 4 + 2 ） ］ ÷ 6 = ?",
         "4",
         {"add_sub_10", "add_sub_100_carry", "div_table", "mixed_brackets"},
         {"add:4+2", "div:24/6"},
         false,
         true,
         false,
         false,
         true,
         true,
         2},
        {"mixed",
         "[ ( 2 + 3 ) × 4 ] + 1 = ? ",
         "21",
         {"add_sub_10", "mul_table", "add_sub_100_simple", "mixed_brackets"},
         {"add:2+3", "mul:5x4"},
         false,
         false,
         false,
         false,
         true,
         true,
         1},
        {"mixed",
         "? × 3 + 6 + 2 = 23 ",
         "5",
         {"add_sub_100_simple", "add_sub_100_carry", "mul_table", "mixed_paren", "simple_equation"},
         {"mul:5x3"},
         true,
         false,
         false,
         false,
         false,
         false,
         2},
        {"mixed", "? + 3 = 8", "5", {"add_sub_10"}, {"sub:8-3"}, false, false, false, false, false, false, 1},
        {"mixed", "6 × ? = 42 ", "7", {"div_table"}, {"div:42/6"}, false, false, false, false, false, false, 2},
        {"mixed", "（ ） - 7 = 8", "15", {"add_20_carry"}, {"add:8+7"}, true, false, false, false, false, false, 1},
        {"mixed",
         "81 ÷ 9 - 3 × 2 = ? ",
         "3",
         {"add_sub_10", "mul_table", "div_table", "mixed_paren"},
         {"div:81/9", "mul:3x2", "sub:9-6"},
         false,
         false,
         false,
         false,
         false,
         false,
         2},
        {"mixed", "3.5 + 1.25 = ? ", "4.75", {"decimal_add_sub"}, {}, false, false, false, true, false, false, 1},
        {"mixed", "4.8 - 1.9 = ? ", "2.9", {"decimal_add_sub"}, {}, false, true, false, true, false, false, 1},
        {"mixed", "0.6 × 0.4 = ? ", "0.24", {"decimal_mul_div"}, {}, false, false, false, true, false, false, 1},
        {"mixed", "7 ÷ 4 = ? ", "1.75", {"decimal_mul_div"}, {}, false, false, false, true, false, false, 1},
        {"column", "123 + 597 + 733", "1453", {"add_sub_multi"}, {}, true, false, false, false, false, false, 3},
        {"column", "952 − 38", "914", {"add_sub_multi"}, {}, false, true, false, false, false, false, 3},
        {"column", "952 - 38", "914", {"add_sub_multi"}, {}, false, true, false, false, false, false, 3},
        {"column", "36 + 45 = ?", "81", {"add_sub_100_carry"}, {}, true, false, false, false, false, false, 2},
        {"column", "46 × 23", "1058", {"mul_2_by_2"}, {}, false, false, false, false, false, false, 2},
        {"column", "738 × 46", "33948", {"mul_3_by_2"}, {}, false, false, false, false, false, false, 3},
        {"column", "100 ÷ 7", "14……2", {"div_by_1_digit"}, {}, false, false, true, false, false, false, 3},
        {"column", "26 ÷ 4", "6……2", {"div_remainder"}, {}, false, false, true, false, false, false, 2},
        {"column", "972 ÷ 36", "27", {"div_by_2_digit"}, {}, false, false, false, false, false, false, 3},
        {"mixed", "100 ÷ 7 = ?", "14……2", {"div_by_1_digit"}, {}, false, false, true, false, false, false, 3},
        {"cards", "12 9 8 6", "9 × 8 ÷ 6 + 12 = 24", {"mixed_paren"}, {}, false, false, false, false, false, false, 2},
        {"cards", "1 1 1 12", "无解", {"mixed_paren"}, {}, false, false, false, false, false, false, 0},
        {"cards", "3 4 6 6", "", {"mixed_paren"}, {}, false, false, false, false, false, false, 0},
        {"matchstick",
         "第1关 0+3=9（移动1根）",
         "6+3=9",
         {"add_sub_10"},
         {},
         false,
         false,
         false,
         false,
         false,
         false,
         1},
        {"matchstick", "第2关 9-4=3（移动1根）", "", {"add_sub_10"}, {}, false, false, false, false, false, false, 1},
        {"mulblocks", "3412", "3×4 = 12", {"mul_table"}, {"mul:3x4"}, false, false, false, false, false, false, 2},
        {"elimination",
         "3+4 = 2*(1+2)",
         "",
         {"add_sub_10", "mul_table", "mixed_paren"},
         {},
         false,
         false,
         false,
         false,
         true,
         false,
         1},
        {"linkmatch", "4 × 25", "100", {"mul_by_1_digit"}, {}, false, false, false, false, false, false, 2},
        {"linkmatch", "100", "4 × 25", {"mul_by_1_digit"}, {}, false, false, false, false, false, false, 2},
    };
    for (const ClassifyCase& c : cases) {
        // Every failure below names the texts of its row, as the rows have no number of their own.
        SCOPED_TRACE(std::string(c.module) + " | " + c.problem + " | " + c.answer);
        const Classification got = classify({c.module, c.problem, c.answer});
        std::vector<std::string> want = strings(c.skills);
        std::vector<std::string> have = keysOf(got.skills);
        // Skills are compared as a set of keys, so the rows may list them in any order.
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        EXPECT_EQ(have, want);
        // Facts are not sorted: they must come in the order the steps are worked out, as in
        // add:2+3 before mul:5x4 for [ ( 2 + 3 ) × 4 ] + 1.
        EXPECT_EQ(got.facts, strings(c.facts));
        EXPECT_EQ(got.features.carry, c.carry);
        EXPECT_EQ(got.features.borrow, c.borrow);
        EXPECT_EQ(got.features.remainder, c.remainder);
        EXPECT_EQ(got.features.decimals, c.decimals);
        EXPECT_EQ(got.features.brackets, c.brackets);
        EXPECT_EQ(got.features.squareBrackets, c.squareBrackets);
        EXPECT_EQ(got.features.maxDigits, c.maxDigits);
    }
}

// What an answer updates: each fact on its own, the other skills by key.
TEST(Classify, ItemsAreTheFactsAndTheOtherSkills)
{
    // mul_table is absent because the fact mul:5x2 stands in for it, and facts come before skill
    // keys.
    EXPECT_EQ(classify({"mixed", "3 + 5 × 2 = ? ", "13"}).items,
              (std::vector<std::string>{"mul:5x2", "add_sub_20_simple", "mixed_paren"}));
    // A product with 0 is not among the table facts, so the skill itself becomes the item and the
    // answer still counts for something.
    EXPECT_EQ(classify({"mixed", "0 × 8 = ? ", "0"}).items, (std::vector<std::string>{"mul_table"}));
    // Games judge the equation the child made, not a fact recalled.
    EXPECT_EQ(classify({"matchstick", "第1关 0+3=9（移动1根）", "6+3=9"}).items,
              (std::vector<std::string>{"add_sub_10"}));
}

// The result must be entirely empty, not a partial reading, so that such an answer updates no
// item.
TEST(Classify, TextsItCannotReadHaveNoSkills)
{
    // Among them are scores and level numbers that hold digits but no arithmetic, broken syntax, a
    // division by zero, a negative result, a number too large for 64 bits and bytes that are not
    // UTF-8. Full-width digits are not read, although full-width brackets are.
    const RecordedProblem cases[] = {
        {"mulblocks", "第1局 得分199 第1关 用时13秒", ""},
        {"elimination", "第1局 得分-1 用时5秒", ""},
        {"mulblocks", "4", ""},
        {"mixed", "", ""},
        {"mixed", "3 + = ?", "3"},
        {"mixed", "((((3", ""},
        {"mixed", "1 ÷ 0 = ?", ""},
        {"mixed", "5 - 9 = ?", "-4"},
        {"mixed", "99999999999999999999 + 1 = ?", ""},
        {"mixed", "３ + ５ = ?", "8"},
        {"mixed", "1 2 = 3", ""},
        {"mixed", "1..5 + 2 = ?", ""},
        {"column", "abc", ""},
        {"cards", "A K 3", ""},
        {"matchstick", "第1关", ""},
        {"unknown", "\xff\xfe", ""},
    };
    for (const RecordedProblem& c : cases)
        EXPECT_TRUE(classify(c).empty()) << c.module << " | " << c.problem;
}

// Any mix of the characters the texts use, cut anywhere, reads as something
// or nothing, never a crash.
TEST(Classify, SurvivesAnyMixOfItsCharacters)
{
    // The lone \xe2 is the first byte of a three-byte character, so the mixes also hold broken
    // UTF-8. Several 9999999 in a row join into numbers beyond any integer type.
    const std::vector<std::string> pieces = {"1", "7", "0",  ".",  " ", "+", "-", "−", "×",  "÷",    "*",      "/",
                                             "(", ")", "（", "）", "[", "]", "=", "?", "……", "\xe2", "9999999"};
    // The fixed seed, together with plain % instead of a library distribution, makes the same
    // texts everywhere, so a failing mix can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text, answer;
        // Lengths run from 0 to 13 pieces and answers from 0 to 2, so empty texts occur too.
        const int length = int(random() % 14);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % pieces.size()];
        for (int k = int(random() % 3); k > 0; --k)
            answer += pieces[random() % pieces.size()];
        // The result is dropped on purpose: returning at all is what is tested. Each module gets
        // the same text because they read it in different ways.
        for (const char* module : {"mixed", "column", "cards", "matchstick", "linkmatch"})
            classify({module, text, answer});
    }
}

} // namespace
