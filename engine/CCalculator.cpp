#include "engine/CCalculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

constexpr wchar_t kTimesSign = L'\u00D7';
constexpr wchar_t kDivideSign = L'\u00F7';
constexpr std::size_t kNone = std::wstring_view::npos;

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool isAllowed(wchar_t c)
{
    return isDigit(c) || c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'.' || c == L'(' || c == L')'
        || c == kTimesSign || c == kDivideSign;
}

// What may not follow an operator: another operator or a closing bracket.
bool isOperatorOrClose(wchar_t c)
{
    return c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L')';
}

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

// Digits after the decimal point of a number text.
int decimalPlaces(std::wstring_view text)
{
    const std::size_t point = text.find(L'.');
    if (point == kNone)
        return 0;
    int count = 0;
    for (std::size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i)
        ++count;
    return count;
}

// Greatest common divisor of two whole-valued doubles, with the sign of the
// divisor. Stops on a non-finite remainder, which only infinite inputs give.
double greatestCommonDivisor(double dividend, double divisor)
{
    double g = divisor;
    double r = CCalculator::Remainder(dividend, divisor);
    while (r != 0 && std::isfinite(r)) {
        const double next = CCalculator::Remainder(g, r);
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

std::wstring_view stripBrackets(std::wstring_view text)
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
    // A character that no expression may hold (the exponent of a value
    // beyond range) lands in one of the parts of every split.
    if (!std::all_of(text.begin(), text.end(), isAllowed))
        return kNone;
    for (std::size_t i = text.size(); i-- > 0;) {
        const wchar_t c = text[i];
        if ((c == op1 || c == op2) && CCalculator::IsValid(text.substr(0, i)) && CCalculator::IsValid(text.substr(i + 1)))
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
bool evaluateValue(std::wstring_view text, bool textIsValid, double& value)
{
    text = stripBrackets(text);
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
    if (!evaluateValue(text.substr(0, at), true, left) || !evaluateValue(text.substr(at + 1), true, right))
        return false;
    switch (text[at]) {
    case L'+': value = left + right; break;
    case L'-': value = left - right; break;
    case L'*': value = left * right; break;
    default:
        if (right == 0)
            return false;
        value = left / right;
    }
    return true;
}

// The "%.14g" text of a sum or product of two decimal numbers. The true
// result has at most `places` decimals (the larger count for a sum, both
// counts added for a product), so the double is first rounded there: that
// drops the binary noise which "%.14g" alone keeps (7.72 - 7.65 would
// otherwise read 0.069999999999999). Whole numbers are untouched.
std::wstring decimalResultText(double value, int places)
{
    if (places > 0 && places <= 15 && std::isfinite(value)) {
        char chars[400];
        const auto written = std::to_chars(chars, chars + sizeof chars, value, std::chars_format::fixed, places);
        double rounded = value;
        if (written.ec == std::errc() && std::from_chars(chars, written.ptr, rounded).ec == std::errc())
            value = rounded;
    }
    return numberText(value);
}

// Exact value text of a number text: "3.5" gives "7/2", "-4" gives "-4".
std::wstring exactForm(std::wstring_view number)
{
    std::wstring numerator(number);
    std::wstring denominator = L"1";
    CCalculator::ReduceFraction(numerator, denominator);
    if (denominator == L"1")
        return numerator;
    return numerator + L'/' + denominator;
}

std::wstring evaluateExact(std::wstring_view text);

// One side of a split, ready for arithmetic: a number text or a value text.
std::wstring operand(std::wstring_view part, bool emptyIsZero)
{
    if (part.empty() && emptyIsZero)
        return L"0";
    part = stripBrackets(part);
    if (CCalculator::IsNumber(part))
        return std::wstring(part);
    return evaluateExact(part);
}

std::wstring evaluateExact(std::wstring_view text)
{
    std::wstring_view t = stripBrackets(text);
    if (t.empty())
        return L"0";
    bool valid = CCalculator::IsValid(t);
    if (valid && CCalculator::IsNumber(t))
        return exactForm(t);

    // Sums first: the last "+" or "-" outside brackets binds loosest.
    std::wstring rewritten;
    std::size_t at = findSplit(t, valid, L'+', L'-');
    if (at != kNone) {
        const wchar_t op = t[at];
        const std::wstring left = operand(t.substr(0, at), true);
        const std::wstring right = operand(t.substr(at + 1), true);
        if (CCalculator::IsNumber(left) && CCalculator::IsNumber(right)) {
            const double a = readDouble(left);
            const double b = readDouble(right);
            const int places = std::max(decimalPlaces(left), decimalPlaces(right));
            return exactForm(decimalResultText(op == L'+' ? a + b : a - b, places));
        }
        rewritten = CCalculator::AddFractions(left, right, op);
        t = rewritten;
        valid = CCalculator::IsValid(t);
    }

    // Then products, rewriting fractions into whole-number expressions until
    // two numbers remain.
    for (;;) {
        at = findSplit(t, valid, L'*', L'/');
        if (at == kNone)
            return std::wstring(t);
        const wchar_t op = t[at];
        std::wstring left = operand(t.substr(0, at), false);
        std::wstring right = operand(t.substr(at + 1), false);
        if (CCalculator::IsNumber(left) && CCalculator::IsNumber(right)) {
            if (op == L'*')
                return exactForm(decimalResultText(readDouble(left) * readDouble(right),
                                                   decimalPlaces(left) + decimalPlaces(right)));
            CCalculator::ReduceFraction(left, right);
            if (right == L"1")
                return left;
            return left + L'/' + right;
        }
        std::wstring next = CCalculator::MultiplyFractions(left, right, op);
        rewritten = std::move(next);
        t = rewritten;
        valid = CCalculator::IsValid(t);
    }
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

} // namespace

std::wstring CCalculator::Calculate(const std::wstring& expression)
{
    std::wstring text = expression;
    Normalize(text);
    if (!IsValid(text))
        throw kBadExpression;
    return EvaluateExact(text);
}

double CCalculator::CalculateValue(const std::wstring& expression)
{
    std::wstring text = expression;
    Normalize(text);
    if (!IsValid(text))
        throw kBadExpression;
    return EvaluateValue(text) + 0.0; // -0.0 becomes 0.0
}

void CCalculator::Normalize(std::wstring& text)
{
    std::erase(text, L' ');
    std::replace(text.begin(), text.end(), kTimesSign, L'*');
    std::replace(text.begin(), text.end(), kDivideSign, L'/');
}

bool CCalculator::IsValid(std::wstring_view text)
{
    if (!std::all_of(text.begin(), text.end(), isAllowed))
        return false;
    const std::size_t n = text.size();
    int depth = 0;
    bool pointInNumber = false; // a "." seen with only digits after it
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        const bool isLast = i + 1 == n;
        const wchar_t next = isLast ? 0 : text[i + 1];
        const wchar_t previous = i == 0 ? 0 : text[i - 1];
        switch (c) {
        case L'*':
        case L'/':
            if (i == 0)
                return false;
            [[fallthrough]];
        case L'+':
        case L'-':
            if (isLast || isOperatorOrClose(next))
                return false;
            break;
        case L'(':
            ++depth;
            if (isDigit(previous) || previous == L')' || previous == L'.')
                return false;
            if (isLast || next == L'*' || next == L'/' || next == L')')
                return false;
            break;
        case L')':
            if (depth == 0)
                return false;
            --depth;
            if (isDigit(next) || next == L'(' || next == L'.')
                return false;
            break;
        case L'.':
            if (i == 0 ? !isDigit(next) : isLast ? !isDigit(previous) : !isDigit(previous) && !isDigit(next))
                return false;
            if (pointInNumber)
                return false;
            break;
        default:
            break;
        }
        if (c == L'.')
            pointInNumber = true;
        else if (!isDigit(c))
            pointInNumber = false;
    }
    return depth == 0;
}

double CCalculator::EvaluateValue(std::wstring_view text)
{
    double value = 0.0;
    if (!evaluateValue(text, IsValid(text), value))
        throw kDivideByZero;
    return value;
}

bool CCalculator::TryEvaluateValue(std::wstring_view text, double& value) noexcept
{
    return IsValid(text) && evaluateValue(text, true, value);
}

std::wstring CCalculator::EvaluateExact(std::wstring_view text)
{
    return evaluateExact(text);
}

void CCalculator::StripBrackets(std::wstring& text)
{
    const std::wstring_view inner = stripBrackets(text);
    if (inner.size() != text.size())
        text = std::wstring(inner);
}

bool CCalculator::IsNumber(std::wstring_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'+' || (c == L'-' && i > 0) || c == L'*' || c == L'/' || c == L'(' || c == L')')
            return false;
    }
    return true;
}

void CCalculator::ReduceFraction(std::wstring& numerator, std::wstring& denominator)
{
    numerator = numberText(readDouble(numerator));
    denominator = numberText(readDouble(denominator));
    const double scale = std::pow(10.0, std::max(decimalPlaces(numerator), decimalPlaces(denominator)));
    const double a = readDouble(numerator) * scale;
    const double b = readDouble(denominator) * scale;
    const double g = greatestCommonDivisor(a, b);
    numerator = numberText(a / g);
    denominator = numberText(b / g);
}

double CCalculator::Remainder(double a, double b)
{
    if (b == 0)
        throw kDivideByZero;
    const double q = std::fabs(a) / std::fabs(b);
    const double f = q - std::floor(q);
    return std::floor(f * b + 0.5);
}

std::wstring CCalculator::AddFractions(std::wstring_view left, std::wstring_view right, wchar_t op)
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

std::wstring CCalculator::MultiplyFractions(std::wstring_view left, std::wstring_view right, wchar_t op)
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
