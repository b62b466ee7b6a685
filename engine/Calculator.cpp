#include "engine/Calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kTimesSign = L'\u00D7';
constexpr wchar_t kDivideSign = L'\u00F7';
constexpr std::size_t kNone = std::wstring_view::npos;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool isAllowed(wchar_t c)
{
    return isDigit(c) || c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'.' || c == L'(' || c == L')'
        || c == kTimesSign || c == kDivideSign;
}

// What may not follow an operator: another operator or a closing bracket.
bool isOperatorOrClose(wchar_t c) { return c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L')'; }

// The C library's strtod in the "C" locale, whatever locale the process runs
// in. The common decimal texts take the fast path; anything unusual (hex,
// overflow, underflow) goes to strtod itself.
double strtodInC(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, nullptr, cLocale);
}

double readDouble(std::wstring_view text)
{
    // Whole numbers of up to 15 digits are exact in a double.
    if (!text.empty() && text.size() <= 15 && std::all_of(text.begin(), text.end(), isDigit)) {
        double value = 0.0;
        for (wchar_t c : text)
            value = value * 10 + (c - L'0');
        return value;
    }
    char small[64];
    std::string large;
    char* chars = small;
    if (text.size() >= sizeof small) {
        large.resize(text.size() + 1);
        chars = large.data();
    }
    std::size_t n = 0;
    for (wchar_t c : text) {
        if (c == 0)
            break; // strtod stops at the terminator
        chars[n++] = (c > 0 && c < 0x80) ? static_cast<char>(c) : '\x01';
    }
    chars[n] = '\0';

    const char* first = chars;
    const char* last = chars + n;
    while (first < last && (*first == ' ' || (*first >= '\t' && *first <= '\r')))
        ++first;
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-'))
        negative = *first++ == '-';
    if (last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'))
        return strtodInC(chars);
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        return strtodInC(chars);
    return negative ? -value : value;
}

// "%.14g" in the "C" locale; a zero of either sign is written "0".
void appendNumber(std::wstring& out, double value)
{
    if (value == 0) {
        out += L'0';
        return;
    }
    char chars[64];
    const auto result = std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general, 14);
    for (const char* p = chars; p < result.ptr; ++p)
        out += static_cast<wchar_t>(*p);
}

std::wstring numberText(double value)
{
    std::wstring text;
    appendNumber(text, value);
    return text;
}

// Greatest common divisor of two whole-valued doubles, with the sign of the
// divisor. Stops on a non-finite remainder, which only infinite inputs give.
double greatestCommonDivisor(double dividend, double divisor)
{
    double g = divisor;
    double r = Calculator::remainder(dividend, divisor);
    while (r != 0 && std::isfinite(r)) {
        const double next = Calculator::remainder(g, r);
        g = r;
        r = next;
    }
    return g;
}

// Position of the bracket that closes the one opened at the start, or kNone.
std::size_t closingOfFirst(std::wstring_view text)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'(')
            ++depth;
        else if (text[i] == L')' && --depth == 0)
            return i;
    }
    return kNone;
}

std::wstring_view withoutOuterBrackets(std::wstring_view text)
{
    while (text.size() >= 2 && text.front() == L'(' && text.back() == L')' && closingOfFirst(text) == text.size() - 1)
        text = text.substr(1, text.size() - 2);
    return text;
}

// The last operator op1/op2 at which the text splits into two valid parts.
// In a valid text that is exactly the last one outside all brackets, which a
// single backward pass finds; other texts are checked part by part.
std::size_t findSplit(std::wstring_view text, bool textIsValid, wchar_t op1, wchar_t op2)
{
    if (textIsValid) {
        int depth = 0;
        for (std::size_t i = text.size(); i-- > 0;) {
            const wchar_t c = text[i];
            if (c == L')')
                ++depth;
            else if (c == L'(')
                --depth;
            else if (depth == 0 && (c == op1 || c == op2))
                return i;
        }
        return kNone;
    }
    // A character that no expression may hold (an exponent, say) lands in
    // one of the parts of every split.
    if (!std::all_of(text.begin(), text.end(), isAllowed))
        return kNone;
    for (std::size_t i = text.size(); i-- > 0;) {
        const wchar_t c = text[i];
        if ((c == op1 || c == op2) && Calculator::isValid(text.substr(0, i)) && Calculator::isValid(text.substr(i + 1)))
            return i;
    }
    return kNone;
}

// findSplit for "+"/"-", else for "*"/"/", in one backward pass over a valid
// text: the operator at which an evaluation splits it.
std::size_t findOutermostOperator(std::wstring_view text)
{
    std::size_t product = kNone;
    int depth = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        const wchar_t c = text[i];
        if (c == L')') {
            ++depth;
        } else if (c == L'(') {
            --depth;
        } else if (depth == 0) {
            if (c == L'+' || c == L'-')
                return i;
            if (product == kNone && (c == L'*' || c == L'/'))
                product = i;
        }
    }
    return product;
}

std::size_t findOperatorSplit(std::wstring_view text)
{
    const std::size_t sum = findSplit(text, false, L'+', L'-');
    return sum != kNone ? sum : findSplit(text, false, L'*', L'/');
}

// Value of text; false on a division by zero.
bool evaluateInto(std::wstring_view text, bool textIsValid, double& value)
{
    text = withoutOuterBrackets(text);
    if (text.empty()) {
        value = 0.0;
        return true;
    }
    const std::size_t at = textIsValid ? findOutermostOperator(text) : findOperatorSplit(text);
    if (at == kNone) {
        value = readDouble(text);
        return true;
    }
    // Both parts of a split are valid texts.
    double left = 0.0;
    double right = 0.0;
    if (!evaluateInto(text.substr(0, at), true, left) || !evaluateInto(text.substr(at + 1), true, right))
        return false;
    switch (text[at]) {
    case L'+':
        value = left + right;
        break;
    case L'-':
        value = left - right;
        break;
    case L'*':
        value = left * right;
        break;
    default:
        if (right == 0)
            return false;
        value = left / right;
    }
    return true;
}

// Exact values: reduced fractions whose numerator and denominator stay below
// 10^14, the largest whole numbers "%.14g" writes in full. Every step works in
// 128 bits, where the product of two such numbers fits, and reduces before it
// checks the range.
using Wide = __int128;
constexpr std::int64_t kExactLimit = 100000000000000; // 10^14
constexpr int kWideDigits = 38;                       // 10^38 < 2^127

struct Rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1; // always positive
};

Wide absolute(Wide x) { return x < 0 ? -x : x; }

Wide wideGcd(Wide a, Wide b)
{
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// numerator / denominator in lowest terms; both operands below 10^38.
Rational makeRational(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        throw CalcError(CalcErrorCode::DivideByZero);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide g = numerator == 0 ? denominator : wideGcd(numerator, denominator);
    numerator /= g;
    denominator /= g;
    if (absolute(numerator) >= kExactLimit || denominator >= kExactLimit)
        throw CalcError(CalcErrorCode::OutOfRange);
    return {static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator)};
}

Rational combine(const Rational& a, const Rational& b, wchar_t op)
{
    const Wide n1 = a.numerator, d1 = a.denominator, n2 = b.numerator, d2 = b.denominator;
    switch (op) {
    case L'+':
        return makeRational(n1 * d2 + n2 * d1, d1 * d2);
    case L'-':
        return makeRational(n1 * d2 - n2 * d1, d1 * d2);
    case L'*':
        return makeRational(n1 * n2, d1 * d2);
    default:
        return makeRational(n1 * d2, d1 * n2);
    }
}

Wide powerOfTen(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Reads a "+" or "-" at text[at], if there is one; true for "-".
bool readSign(std::wstring_view text, std::size_t& at)
{
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        return text[at++] == L'-';
    return false;
}

// The digits of a decimal with its point dropped: value = digits / 10^places.
struct Mantissa {
    std::wstring digits;
    int places = 0; // digits after the point
    bool anyDigit = false;

    void add(wchar_t digit, bool afterPoint)
    {
        anyDigit = true;
        if (digits.empty() && digit == L'0' && !afterPoint)
            return; // a leading zero
        digits += digit;
        places += afterPoint ? 1 : 0;
    }

    // Zeros after the point carry nothing, nor do those in front.
    void dropInsignificantZeros()
    {
        while (places > 0 && !digits.empty() && digits.back() == L'0') {
            digits.pop_back();
            --places;
        }
        digits.erase(0, digits.find_first_not_of(L'0'));
    }
};

// Digits with at most one point, from text[at] on.
Mantissa readMantissa(std::wstring_view text, std::size_t& at)
{
    Mantissa mantissa;
    bool point = false;
    for (; at < text.size() && (isDigit(text[at]) || (text[at] == L'.' && !point)); ++at) {
        if (text[at] == L'.')
            point = true;
        else
            mantissa.add(text[at], point);
    }
    return mantissa;
}

// Far beyond any scale the exact form holds; keeps the exponent from overflowing.
constexpr long kExponentCap = 100000;

// An exponent at text[at] ("e5", "E-05"), 0 when there is none; nothing for
// an "e" without digits.
std::optional<long> readExponent(std::wstring_view text, std::size_t& at)
{
    if (at == text.size() || (text[at] != L'e' && text[at] != L'E'))
        return 0L;
    ++at;
    const bool negative = readSign(text, at);
    const std::size_t start = at;
    long exponent = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        exponent = std::min(exponent * 10 + (text[at] - L'0'), kExponentCap);
    if (at == start)
        return std::nullopt;
    return negative ? -exponent : exponent;
}

// digits / 10^scale in lowest terms, digits without leading zeros. The
// checks keep every step below 10^38.
Rational scaledValue(std::wstring_view digits, long scale, bool negative)
{
    if (digits.size() > kWideDigits || scale > kWideDigits || static_cast<long>(digits.size()) - scale > kWideDigits)
        throw CalcError(CalcErrorCode::OutOfRange);
    Wide whole = 0;
    for (wchar_t c : digits)
        whole = whole * 10 + (c - L'0');
    if (scale < 0)
        whole *= powerOfTen(static_cast<int>(-scale));
    return makeRational(negative ? -whole : whole, powerOfTen(static_cast<int>(std::max(scale, 0L))));
}

// The exact value of digits with an optional point ("5.", ".5", "007") and
// an optional exponent ("1e-05", as "%.14g" writes); nothing for any other text.
std::optional<Rational> readDecimal(std::wstring_view text)
{
    std::size_t at = 0;
    const bool negative = readSign(text, at);
    Mantissa mantissa = readMantissa(text, at);
    if (!mantissa.anyDigit)
        return std::nullopt;
    const std::optional<long> exponent = readExponent(text, at);
    if (!exponent || at != text.size())
        return std::nullopt;
    mantissa.dropInsignificantZeros();
    if (mantissa.digits.empty())
        return Rational{}; // a zero is zero whatever its scale
    return scaledValue(mantissa.digits, mantissa.places - *exponent, negative);
}

// A text as ReduceFraction reads it: exactly when it is a decimal, else as
// the C library reads it.
Rational readExact(std::wstring_view text)
{
    if (const std::optional<Rational> exact = readDecimal(text))
        return *exact;
    const double value = readDouble(text);
    if (!std::isfinite(value))
        throw CalcError(CalcErrorCode::OutOfRange);
    return readDecimal(numberText(value)).value_or(Rational{});
}

void appendWhole(std::wstring& out, std::int64_t value)
{
    char chars[24];
    const auto result = std::to_chars(chars, chars + sizeof chars, value);
    out.append(chars, result.ptr);
}

std::wstring valueText(const Rational& value)
{
    std::wstring text;
    appendWhole(text, value.numerator);
    if (value.denominator != 1) {
        text += L'/';
        appendWhole(text, value.denominator);
    }
    return text;
}

// Reads a valid, normalised expression from left to right: sums of terms,
// terms of factors, factors that are numbers or bracketed expressions. Equal
// precedence groups from the left, and a leading sign is zero plus or minus
// what follows, so every part has the value its split would give.
class ExactReader {
public:
    explicit ExactReader(std::wstring_view text) : m_text(text) {}

    Rational read()
    {
        if (m_text.empty())
            return {};
        const Rational value = sum();
        if (m_at != m_text.size())
            throw CalcError(CalcErrorCode::BadExpression);
        return value;
    }

private:
    wchar_t peek() const { return m_at < m_text.size() ? m_text[m_at] : 0; }

    Rational sum()
    {
        Rational value;
        if (peek() != L'+' && peek() != L'-')
            value = term();
        while (peek() == L'+' || peek() == L'-') {
            const wchar_t op = m_text[m_at++];
            value = combine(value, term(), op);
        }
        return value;
    }

    Rational term()
    {
        Rational value = factor();
        while (peek() == L'*' || peek() == L'/') {
            const wchar_t op = m_text[m_at++];
            value = combine(value, factor(), op);
        }
        return value;
    }

    Rational factor()
    {
        if (peek() == L'(') {
            ++m_at;
            const Rational value = sum();
            if (peek() != L')')
                throw CalcError(CalcErrorCode::BadExpression);
            ++m_at;
            return value;
        }
        const std::size_t start = m_at;
        while (isDigit(peek()) || peek() == L'.')
            ++m_at;
        const std::optional<Rational> number = readDecimal(m_text.substr(start, m_at - start));
        if (!number)
            throw CalcError(CalcErrorCode::BadExpression);
        return *number;
    }

    std::wstring_view m_text;
    std::size_t m_at = 0;
};

// Deepest bracket nesting of a text.
int bracketDepth(std::wstring_view text)
{
    int depth = 0, deepest = 0;
    for (wchar_t c : text) {
        if (c == L'(')
            deepest = std::max(deepest, ++depth);
        else if (c == L')')
            --depth;
    }
    return deepest;
}

bool beyondLimits(std::wstring_view text)
{
    return text.size() > Calculator::kMaxLength || bracketDepth(text) > Calculator::kMaxDepth;
}

// A value text split at its first "/" into numerator and denominator.
struct Fraction {
    std::wstring_view numerator;
    std::wstring_view denominator;
};

Fraction splitFraction(std::wstring_view text)
{
    const std::size_t slash = text.find(L'/');
    if (slash == kNone)
        return {text, L"1"};
    return {text.substr(0, slash), text.substr(slash + 1)};
}

// The position rules of IsValid, character by character. previous and next
// are 0 beyond the ends of the text, which holds no 0 of its own.

// Ends a number or a bracketed part.
bool endsOperand(wchar_t c) { return isDigit(c) || c == L')' || c == L'.'; }

// "+" and "-" need an operand after them, "*" and "/" one on either side.
bool operatorFits(wchar_t op, wchar_t previous, wchar_t next)
{
    if ((op == L'*' || op == L'/') && previous == 0)
        return false;
    return next != 0 && !isOperatorOrClose(next);
}

// "(" follows no operand (no implied product) and opens a part that is not
// empty and does not start with "*" or "/".
bool openFits(wchar_t previous, wchar_t next)
{
    return !endsOperand(previous) && next != 0 && next != L'*' && next != L'/' && next != L')';
}

// ")" is followed by no operand.
bool closeFits(wchar_t next) { return !isDigit(next) && next != L'(' && next != L'.'; }

// "." has a digit on at least one side and is the first of its number.
bool pointFits(wchar_t previous, wchar_t next, bool pointInNumber)
{
    return !pointInNumber && (isDigit(previous) || isDigit(next));
}

// Walks a text character by character, keeping the bracket depth and
// whether the number being read already has its point.
class Validator {
public:
    bool accept(wchar_t previous, wchar_t c, wchar_t next)
    {
        if (isDigit(c))
            return true; // fits anywhere; a point before it stays in its number
        const bool fits = fitsHere(previous, c, next);
        m_pointInNumber = c == L'.';
        return fits;
    }

    bool balanced() const { return m_depth == 0; }

private:
    bool fitsHere(wchar_t previous, wchar_t c, wchar_t next)
    {
        if (c == L'(')
            return ++m_depth <= Calculator::kMaxDepth && openFits(previous, next);
        if (c == L')')
            return m_depth-- > 0 && closeFits(next);
        if (c == L'.')
            return pointFits(previous, next, m_pointInNumber);
        if (c == L'+' || c == L'-' || c == L'*' || c == L'/')
            return operatorFits(c, previous, next);
        return true; // the display signs have no position rules
    }

    int m_depth = 0;
    bool m_pointInNumber = false; // a "." seen with only digits after it
};

} // namespace

const wchar_t* CalcError::message() const noexcept
{
    switch (m_code) {
    case CalcErrorCode::BadExpression:
        break;
    case CalcErrorCode::DivideByZero:
        return Calculator::kDivideByZero;
    case CalcErrorCode::OutOfRange:
        return Calculator::kOutOfRange;
    }
    return Calculator::kBadExpression;
}

const char* CalcError::what() const noexcept
{
    switch (m_code) {
    case CalcErrorCode::BadExpression:
        break;
    case CalcErrorCode::DivideByZero:
        return "Error: Divide by 0.";
    case CalcErrorCode::OutOfRange:
        return "Error: Out of range.";
    }
    return "Bad expression.";
}

std::wstring Calculator::calculate(const std::wstring& expression)
{
    std::wstring text = expression;
    normalize(text);
    if (!isValid(text))
        throw CalcError(CalcErrorCode::BadExpression);
    return evaluateExact(text);
}

double Calculator::calculateValue(const std::wstring& expression)
{
    std::wstring text = expression;
    normalize(text);
    if (!isValid(text))
        throw CalcError(CalcErrorCode::BadExpression);
    return evaluateValue(text) + 0.0; // -0.0 becomes 0.0
}

void Calculator::normalize(std::wstring& text)
{
    std::erase(text, L' ');
    std::replace(text.begin(), text.end(), kTimesSign, L'*');
    std::replace(text.begin(), text.end(), kDivideSign, L'/');
}

bool Calculator::isValid(std::wstring_view text)
{
    if (text.size() > kMaxLength || !std::all_of(text.begin(), text.end(), isAllowed))
        return false;
    Validator validator;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t previous = i == 0 ? 0 : text[i - 1];
        const wchar_t next = i + 1 == text.size() ? 0 : text[i + 1];
        if (!validator.accept(previous, text[i], next))
            return false;
    }
    return validator.balanced();
}

double Calculator::evaluateValue(std::wstring_view text)
{
    if (beyondLimits(text))
        throw CalcError(CalcErrorCode::BadExpression);
    double value = 0.0;
    if (!evaluateInto(text, isValid(text), value))
        throw CalcError(CalcErrorCode::DivideByZero);
    return value;
}

bool Calculator::tryEvaluateValue(std::wstring_view text, double& value) noexcept
{
    return isValid(text) && evaluateInto(text, true, value);
}

std::wstring Calculator::evaluateExact(std::wstring_view text)
{
    if (!isValid(text))
        throw CalcError(CalcErrorCode::BadExpression);
    return valueText(ExactReader(text).read());
}

void Calculator::stripBrackets(std::wstring& text)
{
    const std::wstring_view inner = withoutOuterBrackets(text);
    if (inner.size() != text.size())
        text = std::wstring(inner);
}

bool Calculator::isNumber(std::wstring_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'+' || (c == L'-' && i > 0) || c == L'*' || c == L'/' || c == L'(' || c == L')')
            return false;
    }
    return true;
}

void Calculator::reduceFraction(std::wstring& numerator, std::wstring& denominator)
{
    const Rational top = readExact(numerator);
    const Rational bottom = readExact(denominator);
    const Rational value = combine(top, bottom, L'/');
    numerator.clear();
    appendWhole(numerator, value.numerator);
    denominator.clear();
    appendWhole(denominator, value.denominator);
}

double Calculator::remainder(double a, double b)
{
    if (b == 0)
        throw CalcError(CalcErrorCode::DivideByZero);
    const double q = std::fabs(a) / std::fabs(b);
    const double f = q - std::floor(q);
    return std::floor(f * b + 0.5);
}

std::wstring Calculator::addFractions(std::wstring_view left, std::wstring_view right, wchar_t op)
{
    const Fraction l = splitFraction(left);
    const Fraction r = splitFraction(right);
    const double den1 = readDouble(l.denominator);
    const double den2 = readDouble(r.denominator);
    const double lcd = den2 * den1 / greatestCommonDivisor(den1, den2);

    std::wstring text;
    text.reserve(left.size() + right.size() + 32);
    text += L'(';
    text += l.numerator;
    text += L'*';
    appendNumber(text, lcd / den1);
    text += op;
    text += L'(';
    text += r.numerator;
    text += L'*';
    appendNumber(text, lcd / den2);
    text += L"))/";
    appendNumber(text, lcd);
    return text;
}

std::wstring Calculator::multiplyFractions(std::wstring_view left, std::wstring_view right, wchar_t op)
{
    if (op != L'*' && op != L'/')
        return {};
    const Fraction l = splitFraction(left);
    const Fraction r = splitFraction(right);
    const bool times = op == L'*';
    std::wstring text;
    text.reserve(left.size() + right.size() + 8);
    text += l.numerator;
    text += L"*(";
    text += times ? r.numerator : r.denominator;
    text += L")/(";
    text += times ? l.denominator : r.numerator;
    text += L'*';
    text += times ? r.denominator : l.denominator;
    text += L')';
    return text;
}
