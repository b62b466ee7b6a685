/*
 * Works out which skills a recorded arithmetic problem exercises, and which number facts and
 * practice items go with them. classify chooses by module how to read the record; its readable
 * texts go through classifyText, which tokenizes, parses each side of the equals signs into a tree
 * and has the operations judged one by one on exact fractions. One Walk is shared by that judging:
 * its blank value and remainder setting must be in place before evaluate runs, which then fills in
 * features and steps. Text that cannot be parsed gives an empty result. factKey defines the fact
 * keys that parseFactKey, skillOfItem and factsOf rely on.
 */
#include "skills/Classify.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>

namespace skills {
namespace {

// Exact values: the texts hold decimals and whole numbers below 10^15, so a
// fraction of 64-bit integers is enough; anything larger is not a problem
// for children and is left unread.
struct Value {
    std::int64_t num = 0;
    std::int64_t den = 1;
    bool isInteger() const { return den == 1; }
};

// Exclusive bound on numerator and denominator. Products of two such values stay below 10^30, and
// the sum of two products below 2×10^30, so the 128-bit arithmetic in apply cannot overflow.
constexpr std::int64_t kLimit = 1'000'000'000'000'000LL;

// Brings a fraction to lowest terms with a positive denominator, so 6/-4 becomes -3/2. isInteger
// depends on this form, since a whole number is recognised by den == 1.
std::optional<Value> makeValue(__int128 num, __int128 den)
{
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Euclid's algorithm on the absolute value. For a numerator of 0 it ends with the denominator
    // itself, so zero becomes 0/1 and counts as an integer.
    __int128 a = num < 0 ? -num : num, b = den;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        num /= a;
        den /= a;
    }
    // Checked after reducing, so a large intermediate product that cancels down is still kept.
    if (num >= kLimit || num <= -kLimit || den >= kLimit)
        return std::nullopt;
    return Value{std::int64_t(num), std::int64_t(den)};
}

// Exact arithmetic on two fractions. Whatever is not +, - or * is taken as division; dividing by
// zero makes the new denominator 0, which makeValue turns into no value.
std::optional<Value> apply(char op, Value a, Value b)
{
    const __int128 an = a.num, ad = a.den, bn = b.num, bd = b.den;
    switch (op) {
    case '+':
        return makeValue(an * bd + bn * ad, ad * bd);
    case '-':
        return makeValue(an * bd - bn * ad, ad * bd);
    case '*':
        return makeValue(an * bn, ad * bd);
    default:
        return makeValue(an * bd, ad * bn);
    }
}

// Whether the value has a finite decimal form (its denominator divides a
// power of ten), and how many places it needs.
std::optional<int> decimalPlaces(Value v)
{
    // Example: 3/40 has 40 = 2×2×2×5, so twos = 3 and fives = 1 and three places are needed
    // (0.075). Any factor left over, as in 1/3, means the decimal never ends.
    std::int64_t d = v.den;
    int twos = 0, fives = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    while (d % 5 == 0) {
        d /= 5;
        ++fives;
    }
    if (d != 1)
        return std::nullopt;
    // 10^n holds n twos and n fives, so the more frequent factor decides how many places are
    // needed.
    return std::max(twos, fives);
}

// ---- reading ---------------------------------------------------------------

enum class Tok : std::uint8_t {
    Number,
    Blank,
    Op,
    Open,
    Close,
    Equals,
    End
};

// Square covers square and curly brackets alike; both count as the outer kind of bracket.
enum class Bracket : std::uint8_t {
    None,
    Round,
    Square
};

struct Token {
    Tok kind = Tok::End;
    char op = 0;
    Bracket bracket = Bracket::None;
    Value value;
    // Set when a point was written. The value alone cannot tell, since 2.0 reduces to the integer
    // 2.
    bool decimal = false;
    // Digits before the point: 2 for "12.5", 0 for ".5".
    int digits = 0;
};

// A byte comparison, so it works for multi-byte symbols too. at must not lie beyond the end of
// text, or substr throws.
bool startsWith(std::string_view text, std::size_t at, std::string_view what)
{
    return text.substr(at, what.size()) == what;
}

struct Symbol {
    std::string_view text;
    Tok kind;
    char op;
    Bracket bracket;
};

// Searched in order and the first match wins, so the longer runs of underscores must stand before
// the shorter ones; otherwise "___" would read as three blanks.
constexpr Symbol kSymbols[] = {
    {"+", Tok::Op, '+', Bracket::None},     {"＋", Tok::Op, '+', Bracket::None},
    {"-", Tok::Op, '-', Bracket::None},     {"−", Tok::Op, '-', Bracket::None},
    {"－", Tok::Op, '-', Bracket::None},    {"×", Tok::Op, '*', Bracket::None},
    {"*", Tok::Op, '*', Bracket::None},     {"÷", Tok::Op, '/', Bracket::None},
    {"/", Tok::Op, '/', Bracket::None},     {"(", Tok::Open, 0, Bracket::Round},
    {"（", Tok::Open, 0, Bracket::Round},   {")", Tok::Close, 0, Bracket::Round},
    {"）", Tok::Close, 0, Bracket::Round},  {"[", Tok::Open, 0, Bracket::Square},
    {"［", Tok::Open, 0, Bracket::Square},  {"]", Tok::Close, 0, Bracket::Square},
    {"］", Tok::Close, 0, Bracket::Square}, {"{", Tok::Open, 0, Bracket::Square},
    {"}", Tok::Close, 0, Bracket::Square},  {"=", Tok::Equals, 0, Bracket::None},
    {"＝", Tok::Equals, 0, Bracket::None},  {"?", Tok::Blank, 0, Bracket::None},
    {"？", Tok::Blank, 0, Bracket::None},   {"□", Tok::Blank, 0, Bracket::None},
    {"___", Tok::Blank, 0, Bracket::None},  {"__", Tok::Blank, 0, Bracket::None},
    {"_", Tok::Blank, 0, Bracket::None},
};

// Reads digits with at most one point and leaves at just behind them. The caller must have seen a
// digit or a point at that position, so at least one character is consumed.
std::optional<Token> readNumber(std::string_view text, std::size_t& at)
{
    Token t;
    t.kind = Tok::Number;
    std::int64_t num = 0, den = 1;
    int digits = 0;
    bool point = false;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) {
        if (text[at] == '.') {
            if (point)
                return std::nullopt;
            point = true;
        } else {
            // Counts the digits on both sides of the point. Fifteen keep num below 10^15 and den
            // at no more than 10^15, well inside 64 bits.
            if (digits >= 15)
                return std::nullopt;
            // The point is left out of num and kept in den: "12.5" becomes 125/10, which makeValue
            // reduces to 25/2.
            num = num * 10 + (text[at] - '0');
            ++digits;
            if (point)
                den *= 10;
            else
                ++t.digits;
        }
        ++at;
    }
    // Refuses a lone point and a number that ends in one, such as "5."; ".5" is accepted.
    if (digits == 0 || text[at - 1] == '.')
        return std::nullopt;
    auto v = makeValue(num, den);
    if (!v)
        return std::nullopt;
    t.value = *v;
    t.decimal = point;
    return t;
}

// Splits the text into tokens closed by an End token. One character that is neither space, number
// nor known symbol makes the whole text unreadable.
std::optional<std::vector<Token>> tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t') {
            ++at;
            continue;
        }
        // The full-width space takes three bytes in UTF-8.
        if (startsWith(text, at, "\u3000")) {
            at += 3;
            continue;
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            auto number = readNumber(text, at);
            if (!number)
                return std::nullopt;
            tokens.push_back(*number);
            continue;
        }
        const Symbol* found = nullptr;
        for (const Symbol& s : kSymbols)
            if (startsWith(text, at, s.text)) {
                found = &s;
                break;
            }
        if (!found)
            return std::nullopt;
        at += found->text.size();
        // "（ ）" with nothing inside is a blank to fill, as in a textbook.
        if (found->kind == Tok::Close && !tokens.empty() && tokens.back().kind == Tok::Open) {
            // The opening bracket's token is turned into the blank and the closing one is dropped,
            // so the parser meets an ordinary operand.
            tokens.back() = Token{};
            tokens.back().kind = Tok::Blank;
            continue;
        }
        Token t;
        t.kind = found->kind;
        t.op = found->op;
        t.bracket = found->bracket;
        tokens.push_back(t);
    }
    // The parser needs this End token to stop at; an empty text still yields this one token.
    tokens.push_back(Token{});
    return tokens;
}

// Number and Blank nodes use leaf; an Op node has both children set, as join builds it.
struct Node {
    Tok kind = Tok::Number; // Number, Blank or Op
    char op = 0;
    Token leaf;
    std::unique_ptr<Node> left, right;
    Bracket bracket = Bracket::None; // the brackets around this node, if any
    int depth = 0;                   // bracket nesting inside
};

// expression := term (('+'|'-') term)* ; term := factor (('×'|'÷') factor)* ;
// factor := number | blank | '(' expression ')'
class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    // Groups from the left, so 9-4-2 is read as (9-4)-2. It stops at the first token that cannot
    // continue the expression and leaves that token to the caller; null means a syntax error.
    std::unique_ptr<Node> expression()
    {
        auto left = term();
        while (left && peek().kind == Tok::Op && (peek().op == '+' || peek().op == '-')) {
            const char op = next().op;
            left = join(std::move(left), op, term());
        }
        return left;
    }

    // The index stays valid because next does not move past the End token that tokenize appends.
    const Token& peek() const { return m_tokens[m_at]; }
    // Stays on the end, so a text cut short reads as an error, not past the end.
    const Token& next() { return m_tokens[m_at].kind == Tok::End ? m_tokens[m_at] : m_tokens[m_at++]; }

private:
    std::unique_ptr<Node> term()
    {
        auto left = factor();
        while (left && peek().kind == Tok::Op && (peek().op == '*' || peek().op == '/')) {
            const char op = next().op;
            left = join(std::move(left), op, factor());
        }
        return left;
    }

    // An operator in this place is an error, so a signed number such as "-5" is not read.
    std::unique_ptr<Node> factor()
    {
        const Token& t = next();
        if (t.kind == Tok::Number || t.kind == Tok::Blank) {
            auto node = std::make_unique<Node>();
            node->kind = t.kind;
            node->leaf = t;
            return node;
        }
        // Nesting is limited to eight levels, which also bounds the recursion through expression.
        // After a failure m_depth is left as it is, because the whole parse is given up.
        if (t.kind != Tok::Open || ++m_depth > 8)
            return nullptr;
        auto inner = expression();
        --m_depth;
        // A node has room for one pair of brackets, so a doubled pair around the same content,
        // "((3+4))", is refused.
        if (!inner || next().kind != Tok::Close || inner->bracket != Bracket::None)
            return nullptr;
        inner->bracket = t.bracket;
        // "(3+4)" gets depth 1. In "(2×(3+4))" join passes that 1 upwards and the outer pair makes
        // it 2, which evaluate treats like square brackets.
        inner->depth += 1;
        return inner;
    }

    // left must not be null, which the loops in expression and term check before calling. A
    // missing right operand makes the whole result null.
    static std::unique_ptr<Node> join(std::unique_ptr<Node> left, char op, std::unique_ptr<Node> right)
    {
        if (!right)
            return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Tok::Op;
        node->op = op;
        node->depth = std::max(left->depth, right->depth);
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Held by reference, so the token list must outlive the parser.
    const std::vector<Token>& m_tokens;
    std::size_t m_at = 0;
    int m_depth = 0;
};

// ---- judging one operation ------------------------------------------------

struct Step {
    SkillId skill;
    std::optional<std::string> fact;
};

std::int64_t lastDigit(std::int64_t n) { return n % 10; }

// Small enough to be a basic fact (and to pass as int).
bool small(std::int64_t a, std::int64_t b) { return a <= 100 && b <= 100; }

// Looks for the first column that reaches ten: 27+35 carries because 7+5 = 12, 24+35 does not.
// Expects numbers that are not negative.
bool carries(std::int64_t a, std::int64_t b)
{
    int carry = 0;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        carry = (lastDigit(a) + lastDigit(b) + carry) >= 10 ? 1 : 0;
        if (carry)
            return true;
    }
    return false;
}

bool borrows(std::int64_t a, std::int64_t b)
{
    // Columns above the last digit of b subtract nothing and need no look. 52-37 borrows because 2
    // < 7; 58-37 does not.
    for (; b > 0; a /= 10, b /= 10)
        if (lastDigit(a) < lastDigit(b))
            return true; // the first column that borrows is enough
    return false;
}

// The number of decimal digits without the sign; 0 has one digit.
int digitsOf(std::int64_t n)
{
    int d = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++d;
    return d;
}

// Scales two decimals to whole numbers of the same unit, for carry and borrow.
std::pair<std::int64_t, std::int64_t> sameUnit(Value a, Value b)
{
    // Example: 1.5 and 0.25 are 3/2 and 1/4 and need 1 and 2 places, so unit is 100 and the result
    // is 150 and 25. For finite decimals unit is a multiple of both denominators, so the divisions
    // come out exactly.
    const int places = std::max(decimalPlaces(a).value_or(0), decimalPlaces(b).value_or(0));
    std::int64_t unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    return {a.num * (unit / a.den), b.num * (unit / b.den)};
}

// Tries the basic fact first, then goes by the size of the sum: 9+7 is a fact with a carry, 10+5
// is AddSub20Simple, 38+45 is AddSub100Carry, and sums above 100 are AddSubMulti.
std::optional<Step> addStep(std::int64_t a, std::int64_t b, Features& f)
{
    const std::int64_t sum = a + b;
    f.carry = f.carry || carries(a, b);
    // small must be tested before the casts, since the operands can be too large for int.
    if (auto fact = small(a, b) ? factKey('+', int(a), int(b)) : std::nullopt)
        return Step{sum <= 10 ? SkillId::AddSub10 : SkillId::Add20Carry, fact};
    // Two one-digit numbers were dealt with above. A carry is still possible here, as in 11+9.
    if (sum <= 20)
        return Step{carries(a, b) ? SkillId::Add20Carry : SkillId::AddSub20Simple, {}};
    if (sum <= 100)
        return Step{carries(a, b) ? SkillId::AddSub100Carry : SkillId::AddSub100Simple, {}};
    return Step{SkillId::AddSubMulti, {}};
}

std::optional<Step> subStep(std::int64_t a, std::int64_t b, Features& f)
{
    // A result below zero is outside what is judged here.
    if (a < b)
        return std::nullopt;
    f.borrow = f.borrow || borrows(a, b);
    // A fact with a above 10 always crosses the ten, because b and the difference are both at most
    // 9: 13-5 is Sub20Borrow. 15-5 has the difference 10, is no fact and ends up as
    // AddSub20Simple.
    if (auto fact = small(a, b) ? factKey('-', int(a), int(b)) : std::nullopt)
        return Step{a <= 10 ? SkillId::AddSub10 : SkillId::Sub20Borrow, fact};
    if (a <= 20)
        return Step{borrows(a, b) ? SkillId::Sub20Borrow : SkillId::AddSub20Simple, {}};
    if (a <= 100)
        return Step{borrows(a, b) ? SkillId::AddSub100Carry : SkillId::AddSub100Simple, {}};
    return Step{SkillId::AddSubMulti, {}};
}

// Goes by the size of the factors: 7×8 is from the table, 123×4 is MulBy1Digit, 12×34 is Mul2By2,
// and anything larger falls to Mul3By2. With a factor of 0 the skill is still MulTable, but
// factKey gives no fact.
std::optional<Step> mulStep(std::int64_t a, std::int64_t b)
{
    if (a <= 9 && b <= 9)
        return Step{SkillId::MulTable, factKey('*', int(a), int(b))};
    if (std::min(a, b) <= 9)
        return Step{SkillId::MulBy1Digit, {}};
    if (std::max(a, b) <= 99)
        return Step{SkillId::Mul2By2, {}};
    return Step{SkillId::Mul3By2, {}};
}

std::optional<Step> divStep(std::int64_t a, std::int64_t b, Features& f)
{
    if (b == 0)
        return std::nullopt;
    const std::int64_t q = a / b;
    // Example: 17÷5 has the quotient 3 and is DivRemainder, while 47÷4 has the quotient 11 and
    // needs written division by one digit.
    if (a % b != 0) {
        f.remainder = true;
        if (b <= 9)
            return Step{q <= 9 ? SkillId::DivRemainder : SkillId::DivBy1Digit, {}};
        return Step{SkillId::DivBy2Digit, {}};
    }
    // Here a is at most 81, so the cast is harmless. 0÷5 is counted as DivTable too, but without a
    // fact.
    if (b <= 9 && q <= 9)
        return Step{SkillId::DivTable, factKey('/', int(a), int(b))};
    return Step{b <= 9 ? SkillId::DivBy1Digit : SkillId::DivBy2Digit, {}};
}

// One operation on known values. withRemainder: a whole-number division
// that does not come out is read as one with a remainder (a column problem
// or an answer "14……2"); otherwise it must give a finite decimal.
std::optional<Step> step(char op, Value a, Value b, bool decimal, bool withRemainder, Features& f)
{
    // Intermediate results can fall below zero, as in 3-5+4; an operation on such a value is not
    // judged.
    if (a.num < 0 || b.num < 0)
        return std::nullopt;
    if (op == '/' && b.num == 0)
        return std::nullopt;
    // 7÷2 goes on as a decimal problem because 3.5 is finite; 7÷3 is given up.
    if (op == '/' && a.isInteger() && b.isInteger() && a.num % b.num != 0 && !withRemainder) {
        const auto q = apply('/', a, b);
        if (!q || !decimalPlaces(*q))
            return std::nullopt;
        decimal = true;
    }
    // decimal says that an operand was written with a point, so 2.0+3 is decimal work although
    // both values are whole.
    if (decimal || !a.isInteger() || !b.isInteger()) {
        f.decimals = true;
        if (op == '+' || op == '-') {
            // Whole numbers of one unit let carries and borrows work column by column: 1.5-0.25 is
            // checked as 150-25.
            const auto [x, y] = sameUnit(a, b);
            if (op == '-' && x < y)
                return std::nullopt;
            f.carry = f.carry || (op == '+' && carries(x, y));
            f.borrow = f.borrow || (op == '-' && borrows(x, y));
            return Step{SkillId::DecimalAddSub, {}};
        }
        return Step{SkillId::DecimalMulDiv, {}};
    }
    switch (op) {
    case '+':
        return addStep(a.num, b.num, f);
    case '-':
        return subStep(a.num, b.num, f);
    case '*':
        return mulStep(a.num, b.num);
    default:
        return divStep(a.num, b.num, f);
    }
}

// ---- walking a parsed text ------------------------------------------------

struct Walk {
    Features features;
    std::vector<Step> steps;
    // The answer's value, which stands in for each blank in the text; empty when the answer is not
    // a plain number.
    std::optional<Value> blankValue;
    bool withRemainder = false;
    // These two are set by evaluate across all sides of the text and stay false when the problem
    // is solved backwards.
    bool additive = false;
    bool multiplicative = false;
    bool readable = true;
};

// Works out both operands before their operation, so steps are appended in the order of
// calculation. Features are collected even where the value is unknown; decimal reports to the
// caller whether a decimal occurred below this node.
std::optional<Value> evaluate(Node& node, Walk& walk, bool& decimal)
{
    if (node.bracket == Bracket::Round)
        walk.features.brackets = true;
    if (node.bracket == Bracket::Square || (node.bracket != Bracket::None && node.depth >= 2))
        walk.features.squareBrackets = true;
    if (node.kind == Tok::Number) {
        walk.features.maxDigits = std::max(walk.features.maxDigits, node.leaf.digits);
        decimal = decimal || node.leaf.decimal;
        return node.leaf.value;
    }
    if (node.kind == Tok::Blank) {
        walk.features.blank = true;
        // The number to be filled in counts towards the size of the problem; 12.5 counts with the
        // two digits of its whole part.
        if (walk.blankValue) {
            walk.features.maxDigits
                = std::max(walk.features.maxDigits, digitsOf(walk.blankValue->num / walk.blankValue->den));
            decimal = decimal || !walk.blankValue->isInteger();
        }
        return walk.blankValue;
    }
    // Each operand's whole subtree counts: in (1.5+0.5)×3 the product is 2×3, but it is still
    // judged as decimal work.
    bool leftDecimal = false, rightDecimal = false;
    const auto a = evaluate(*node.left, walk, leftDecimal);
    const auto b = evaluate(*node.right, walk, rightDecimal);
    ++walk.features.operations;
    (node.op == '+' || node.op == '-' ? walk.additive : walk.multiplicative) = true;
    decimal = decimal || leftDecimal || rightDecimal;
    // An operation on a blank of unknown value is counted in the features but gives no step.
    if (!a || !b)
        return std::nullopt;
    if (auto s = step(node.op, *a, *b, leftDecimal || rightDecimal, walk.withRemainder, walk.features))
        walk.steps.push_back(*s);
    else
        walk.readable = false;
    // The value of 17÷5 read with a remainder is the quotient 3, not 3.4.
    if (node.op == '/' && walk.withRemainder && a->isInteger() && b->isInteger() && b->num != 0)
        return Value{a->num / b->num, 1};
    auto v = apply(node.op, *a, *b);
    if (v && !decimalPlaces(*v))
        decimal = true;
    return v;
}

// "a op ? = c" solved the way a child solves it: by the inverse operation.
std::optional<Step> inverseStep(const Node& op, Value known, Value result, Walk& walk)
{
    const bool blankLeft = op.left->kind == Tok::Blank;
    const bool decimal = !known.isInteger() || !result.isInteger();
    switch (op.op) {
    case '+':
        // The same whichever addend is missing: "? + 5 = 12" and "5 + ? = 12" are both solved as
        // 12-5.
        return step('-', result, known, decimal, false, walk.features);
    case '-':
        // "? - 5 = 7" is solved as 7+5, but "12 - ? = 7" as 12-7, so the side of the blank
        // matters. Division works alike: 6×4 for "? ÷ 4 = 6" and 24÷6 for "24 ÷ ? = 6".
        return blankLeft ? step('+', result, known, decimal, false, walk.features)
                         : step('-', known, result, decimal, false, walk.features);
    case '*':
        return step('/', result, known, decimal, false, walk.features);
    default:
        return blankLeft ? step('*', result, known, decimal, false, walk.features)
                         : step('/', known, result, decimal, false, walk.features);
    }
}

std::optional<Value> parseNumber(std::string_view text)
{
    // Exactly two tokens, the number and End, so signs, expressions and empty text give no value.
    auto tokens = tokenize(text);
    if (!tokens || tokens->size() != 2 || (*tokens)[0].kind != Tok::Number)
        return std::nullopt;
    return (*tokens)[0].value;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

void addSkill(Classification& c, SkillId id)
{
    if (std::find(c.skills.begin(), c.skills.end(), id) == c.skills.end())
        c.skills.push_back(id);
}

void addItem(Classification& c, const std::string& item)
{
    if (std::find(c.items.begin(), c.items.end(), item) == c.items.end())
        c.items.push_back(item);
}

// The skills of an expression or equation text; answer is the blank's value
// (or the result of a text without "=").
Classification classifyText(std::string_view text, std::string_view answer, bool keepFacts, bool column = false)
{
    Classification c;
    const auto tokens = tokenize(text);
    if (!tokens)
        return c;
    Walk walk;
    // "14……2": a division with a remainder.
    if (const auto dots = answer.find("……"); dots != std::string_view::npos) {
        // Noted here for the decision below; the quotient before the dots becomes the answer's
        // value and the remainder is dropped.
        walk.withRemainder = true;
        answer = answer.substr(0, dots);
    }
    walk.blankValue = parseNumber(trim(answer));
    Parser parser(*tokens);
    std::vector<std::unique_ptr<Node>> sides;
    while (true) {
        // Lets a text end in an equals sign, as "3+4=" does. An empty text does not stop here and
        // fails in expression instead.
        if (parser.peek().kind == Tok::End && !sides.empty())
            break;
        auto side = parser.expression();
        if (!side)
            return c;
        sides.push_back(std::move(side));
        if (parser.peek().kind == Tok::End)
            break;
        if (parser.next().kind != Tok::Equals)
            return c;
    }
    // A lone division, written as a column problem (whose answer may still be
    // an old cell code) or with an answer like "14……2", may leave a
    // remainder; inside longer texts it must come out.
    const Node& first = *sides[0];
    const bool loneDivision = first.kind == Tok::Op && first.op == '/' && first.left->kind == Tok::Number
        && first.right->kind == Tok::Number;
    // Replaces the earlier setting, so dots in the answer have no effect unless the text begins
    // with a lone division of two numbers.
    walk.withRemainder = loneDivision && (sides.size() == 1 || walk.withRemainder || column);

    // The blank among the operands of a single operation: solved backwards.
    int blankSide = -1;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Node& s = *sides[i];
        if (s.kind == Tok::Op && (s.left->kind == Tok::Blank || s.right->kind == Tok::Blank))
            blankSide = int(i);
    }
    bool solvedBackwards = false;
    // Limited to the form "a op ? = c" with plain numbers. Something like "? + 3 = 5 + 2" goes
    // through evaluate with the answer filled in.
    if (blankSide >= 0 && sides.size() == 2) {
        Node& op = *sides[std::size_t(blankSide)];
        Node& other = *sides[std::size_t(1 - blankSide)];
        const Node& known = op.left->kind == Tok::Blank ? *op.right : *op.left;
        if (known.kind == Tok::Number && other.kind == Tok::Number) {
            // evaluate is not run on this path, so the features are set by hand. maxDigits covers
            // the two given numbers, not the missing one.
            walk.features.blank = true;
            walk.features.operations = 1;
            walk.features.maxDigits = std::max(known.leaf.digits, other.leaf.digits);
            if (auto s = inverseStep(op, known.leaf.value, other.leaf.value, walk))
                walk.steps.push_back(*s);
            else
                return c;
            solvedBackwards = true;
        }
    }
    if (!solvedBackwards) {
        for (auto& side : sides) {
            bool decimal = false;
            // Skipping it keeps "3+4=?" from being marked as a problem with a blank, which would
            // add SimpleEquation below.
            if (side->kind != Tok::Blank) // a blank alone on a side is just where the result goes
                evaluate(*side, walk, decimal);
        }
    }
    // A text without a judged operation, such as a single number, gives an empty result, features
    // included.
    if (walk.steps.empty())
        return c;

    for (const Step& s : walk.steps) {
        addSkill(c, s.skill);
        // A step kept as a fact is practised under the fact's key; the others go under the key of
        // their skill.
        if (s.fact && keepFacts) {
            if (std::find(c.facts.begin(), c.facts.end(), *s.fact) == c.facts.end())
                c.facts.push_back(*s.fact);
            addItem(c, *s.fact);
        } else {
            addItem(c, std::string(skill(s.skill).key));
        }
    }
    // 3+4×5 and 3×4÷2 are mixed, while 3+4+5 is not: a chain of additions and subtractions needs
    // no rule of precedence.
    const bool mixed = walk.features.brackets || walk.features.squareBrackets || (walk.additive && walk.multiplicative)
        || (walk.multiplicative && walk.features.operations >= 2);
    if (walk.features.squareBrackets) {
        addSkill(c, SkillId::MixedBrackets);
        addItem(c, std::string(skill(SkillId::MixedBrackets).key));
    } else if (mixed) {
        addSkill(c, SkillId::MixedParen);
        addItem(c, std::string(skill(SkillId::MixedParen).key));
    }
    // A blank solved backwards is already covered by the skill of its inverse operation.
    if (walk.features.blank && !solvedBackwards) {
        addSkill(c, SkillId::SimpleEquation);
        addItem(c, std::string(skill(SkillId::SimpleEquation).key));
    }
    c.features = walk.features;
    // Skills come out in the order of the enum; facts and items keep the order in which they were
    // first met.
    std::sort(c.skills.begin(), c.skills.end());
    return c;
}

// Accepts digits and plain spaces with at least two numbers, such as "3 3 8 8"; any other
// character refuses the text.
bool isNumberList(std::string_view text)
{
    int numbers = 0;
    bool inNumber = false;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            numbers += inNumber ? 0 : 1;
            inNumber = true;
        } else if (ch == ' ') {
            inNumber = false;
        } else {
            return false;
        }
    }
    return numbers >= 2;
}

// A 24-point deal: the four-rule arithmetic with brackets, whatever way the
// child found; the program's answer tells which features it needs.
Classification classifyDeal(const RecordedProblem& p)
{
    if (!isNumberList(trim(p.problem)))
        return {};
    // Read for its features; the skills and items found are replaced by a single one. An answer
    // that cannot be read leaves the features empty and so gives MixedParen.
    Classification c = classifyText(p.answer, {}, false);
    c.skills.clear();
    c.items.clear();
    const SkillId id = c.features.squareBrackets ? SkillId::MixedBrackets : SkillId::MixedParen;
    c.skills.push_back(id);
    c.items.emplace_back(skill(id).key);
    return c;
}

// "第3关 5+4=6（移动1根）": the true equation it became is what was worked out.
Classification classifyMatchstick(const RecordedProblem& p)
{
    // Without an answer, the equation printed in the problem is read instead.
    if (!trim(p.answer).empty())
        return classifyText(p.answer, {}, false);
    const auto space = p.problem.find(' ');
    const auto note = p.problem.find("（移动");
    if (space == std::string_view::npos || note == std::string_view::npos || note < space)
        return {};
    // Takes what lies between the first space and the note, "5+4=6" in the example above.
    return classifyText(p.problem.substr(space + 1, note - space - 1), {}, false);
}

} // namespace

// Makes the key of a basic fact, or nothing when the numbers lie outside the tables. The result
// must be the one spelling of a fact, since parseFactKey compares against it.
std::optional<std::string> factKey(char op, int a, int b)
{
    switch (op) {
    case '+':
        if (a >= 0 && a <= 9 && b >= 0 && b <= 9)
            return "add:" + std::to_string(a) + "+" + std::to_string(b);
        break;
    case '-':
        // The subtractions that undo a one-digit addition: b and the difference are both 0 to 9,
        // so a is at most 18.
        if (b >= 0 && b <= 9 && a - b >= 0 && a - b <= 9)
            return "sub:" + std::to_string(a) + "-" + std::to_string(b);
        break;
    case '*':
        if (a >= 1 && a <= 9 && b >= 1 && b <= 9)
            return "mul:" + std::to_string(a) + "x" + std::to_string(b);
        break;
    case '/':
        // b >= 1 has to come first, as it keeps the remainder and division from dividing by zero.
        if (b >= 1 && b <= 9 && a % b == 0 && a / b >= 1 && a / b <= 9)
            return "div:" + std::to_string(a) + "/" + std::to_string(b);
        break;
    }
    return std::nullopt;
}

std::optional<Fact> parseFactKey(std::string_view key)
{
    struct Kind {
        std::string_view prefix;
        char op;
        char sign;
    };
    static constexpr Kind kKinds[] = {{"add:", '+', '+'}, {"sub:", '-', '-'}, {"mul:", '*', 'x'}, {"div:", '/', '/'}};
    for (const Kind& k : kKinds) {
        if (!key.starts_with(k.prefix))
            continue;
        // Every prefix in the table is four characters long.
        const std::string_view rest = key.substr(4);
        const auto sign = rest.find(k.sign);
        // Requires one or two characters on each side of the sign, so the numbers below stay under
        // 100.
        if (sign == std::string_view::npos || sign == 0 || sign + 1 >= rest.size() || sign > 2
            || rest.size() - sign > 3)
            return std::nullopt;
        int a = 0, b = 0;
        for (char ch : rest.substr(0, sign)) {
            if (ch < '0' || ch > '9')
                return std::nullopt;
            a = a * 10 + (ch - '0');
        }
        for (char ch : rest.substr(sign + 1)) {
            if (ch < '0' || ch > '9')
                return std::nullopt;
            b = b * 10 + (ch - '0');
        }
        // Building the key again refuses leading zeros ("add:07+5") and pairs that are no facts
        // ("div:7/2"). It also rules out b = 0 before the division in the next statement.
        if (factKey(k.op, a, b) != std::string(key))
            return std::nullopt;
        const int result = k.op == '+' ? a + b : k.op == '-' ? a - b : k.op == '*' ? a * b : a / b;
        return Fact{k.op, a, b, result};
    }
    return std::nullopt;
}

std::optional<SkillId> skillOfItem(std::string_view item)
{
    // The limits match addStep and subStep, so a fact leads back to the skill it was recorded
    // under. An item that is no fact key is looked up as a skill key.
    if (const auto fact = parseFactKey(item)) {
        switch (fact->op) {
        case '+':
            return fact->result <= 10 ? SkillId::AddSub10 : SkillId::Add20Carry;
        case '-':
            return fact->a <= 10 ? SkillId::AddSub10 : SkillId::Sub20Borrow;
        case '*':
            return SkillId::MulTable;
        default:
            return SkillId::DivTable;
        }
    }
    return skillByKey(item);
}

// Lists a skill's facts in teaching order. The optionals from factKey are dereferenced unchecked,
// so the loop bounds must stay within the ranges factKey accepts.
std::vector<std::string> factsOf(SkillId id)
{
    std::vector<std::string> facts;
    switch (id) {
    case SkillId::AddSub10:
        // Sums and differences of 1-9 first, as taught; the facts with 0 last.
        for (int sum = 2; sum <= 10; ++sum)
            for (int a = std::max(1, sum - 9); a <= std::min(9, sum - 1); ++a)
                facts.push_back(*factKey('+', a, sum - a));
        // The lower bound keeps the difference at 9 or less: for a = 10, b runs from 1 to 9.
        for (int a = 2; a <= 10; ++a)
            for (int b = std::max(1, a - 9); b <= a - 1; ++b)
                facts.push_back(*factKey('-', a, b));
        for (int a = 0; a <= 9; ++a) {
            facts.push_back(*factKey('+', a, 0));
            // For a = 0 the turned-round forms are the same keys, 0+0 and 0-0, and would be listed
            // twice.
            if (a != 0)
                facts.push_back(*factKey('+', 0, a));
            facts.push_back(*factKey('-', a, 0));
            if (a != 0)
                facts.push_back(*factKey('-', a, a));
        }
        break;
    case SkillId::Add20Carry:
        // b starts at 11-a so that each sum is at least 11: 9+2 to 9+9, then 8+3 to 8+9, down to
        // 2+9, 36 facts in all.
        for (int a = 9; a >= 2; --a) // 9 加几 first, as taught
            for (int b = 11 - a; b <= 9; ++b)
                facts.push_back(*factKey('+', a, b));
        break;
    case SkillId::Sub20Borrow:
        // b stops at a-9 so that the difference stays at 9 or less: 11-9 to 11-2, and for 18 just
        // 18-9.
        for (int a = 11; a <= 18; ++a) // 十几减9 … 十几减2
            for (int b = 9; b >= a - 9; --b)
                facts.push_back(*factKey('-', a, b));
        break;
    case SkillId::MulTable:
        // By tables as taught (2-5, then 6-9), the 1s with the 2s.
        for (int table : {2, 3, 4, 5, 1, 6, 7, 8, 9})
            for (int a = 1; a <= 9; ++a) {
                facts.push_back(*factKey('*', a, table));
                if (a != table)
                    facts.push_back(*factKey('*', table, a));
            }
        {
            // A product such as 2×3 turns up in the table of 2 and again in that of 3. Keeping the
            // first of each preserves the teaching order and leaves 81 facts.
            std::vector<std::string> unique;
            for (auto& f : facts)
                if (std::find(unique.begin(), unique.end(), f) == unique.end())
                    unique.push_back(f);
            facts = std::move(unique);
        }
        break;
    case SkillId::DivTable:
        // The dividend is built from the quotient, so each division comes out, and no key can
        // repeat.
        for (int table : {2, 3, 4, 5, 1, 6, 7, 8, 9})
            for (int q = 1; q <= 9; ++q)
                facts.push_back(*factKey('/', table * q, table));
        break;
    default:
        break;
    }
    return facts;
}

Classification classify(const RecordedProblem& p)
{
    try {
        if (p.module == "cards")
            return classifyDeal(p);
        if (p.module == "matchstick")
            return classifyMatchstick(p);
        if (p.module == "elimination")
            return classifyText(p.problem, {}, false);
        if (p.module == "mulblocks") // the digits picked; the answer is the equation they read as
            return classifyText(p.answer, {}, true);
        // The number stands in the problem and the expression in the answer, for example "12" and
        // "3×4", so the two change places.
        if (p.module == "linkmatch" && parseNumber(trim(p.problem)) && !parseNumber(trim(p.answer)))
            return classifyText(p.answer, p.problem, true);
        // In a column problem a lone division may leave a remainder even if the answer does not
        // show one.
        return classifyText(p.problem, p.answer, true, p.module == "column");
    } catch (...) {
        return {}; // only allocation can throw; an unreadable problem has no skills
    }
}

} // namespace skills
