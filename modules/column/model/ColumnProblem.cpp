/*
 * Builds one random column problem as a line of text. The caller's settings are repaired in place,
 * the kinds switched on are collected, and one of them is picked and handed to its builder. In
 * random mode a builder first draws digit counts into the settings and then makes its numbers from
 * those same fields, so fixed and random lengths share one path. The numbers and the pick all come
 * from one RandomSource, so changing the order of draws changes the problems a sequence yields.
 */
#include "modules/column/model/ColumnProblem.h"

#include <algorithm>
#include <vector>

namespace column {
namespace {

enum class Kind {
    Add,
    Subtract,
    Multiply,
    Divide,
    Chain
};

// Both ends are included: low 3 and high 9 take the remainder by 7, giving 3 to 9. high must not
// be below low, as high = low - 1 would divide by zero.
int uniform(RandomSource& random, int low, int high) { return low + random.next() % (high - low + 1); }

// A number of the given digits, the lower digits first, the leading digit
// last; a factor's units digit is never 0.
long long makeNumber(RandomSource& random, int digits, bool factor = false)
{
    long long number = 0, place = 1;
    for (int i = 0; i < digits - 1; ++i, place *= 10)
        number += place * uniform(random, i == 0 && factor ? 1 : 0, 9);
    // place is now 10^(digits - 1), so a leading 1 to 9 fixes the length: 4, 0 and 7 drawn in turn
    // give 704. A one-digit number skips the loop and so is never 0, factor or not.
    return number + place * uniform(random, 1, 9);
}

// How many digits shorter the second number of a pair is in random mode.
int shortening(RandomSource& random, int longer) { return uniform(random, 0, std::min(longer - 1, 2)); }

std::wstring problemText(long long a, const wchar_t* op, long long b)
{
    return std::to_wstring(a) + op + std::to_wstring(b) + L" = ?";
}

std::wstring addition(ColumnSettings& s, RandomSource& random)
{
    if (s.m_randomDigits) {
        s.m_addend2Digits = uniform(random, 1, 9);
        s.m_addend1Digits = s.m_addend2Digits - shortening(random, s.m_addend2Digits);
    }
    const long long a = makeNumber(random, s.m_addend1Digits);
    const long long b = makeNumber(random, s.m_addend2Digits);
    return problemText(a, L" + ", b);
}

std::wstring subtraction(ColumnSettings& s, RandomSource& random)
{
    if (s.m_randomDigits) {
        s.m_minuendDigits = uniform(random, 1, 9);
        s.m_subtrahendDigits = s.m_minuendDigits - shortening(random, s.m_minuendDigits);
    }
    long long m = 0, n = 0;
    // Both numbers are redrawn together until the difference is not negative; equal numbers pass.
    // The loop can end only because the subtrahend has no more digits than the minuend: with 2
    // digits against 3, even 99 - 100 fails.
    do {
        m = makeNumber(random, s.m_minuendDigits);
        n = makeNumber(random, s.m_subtrahendDigits);
    } while (m < n);
    return problemText(m, L" - ", n);
}

std::wstring multiplication(ColumnSettings& s, RandomSource& random)
{
    if (s.m_randomDigits) {
        s.m_multiplicandDigits = uniform(random, 1, 9);
        const int x = s.m_multiplicandDigits;
        // Keeps the multiplier no longer than the multiplicand and the two within ten digits: 4
        // digits allow 1 to 4, 7 digits allow 1 to 3.
        s.m_multiplierDigits = uniform(random, 1, x <= 5 ? x : 10 - x);
    }
    const long long x = makeNumber(random, s.m_multiplicandDigits, true);
    const long long y = makeNumber(random, s.m_multiplierDigits, true);
    return problemText(x, L" × ", y);
}

std::wstring division(ColumnSettings& s, RandomSource& random)
{
    if (s.m_randomDigits) {
        s.m_dividendDigits = uniform(random, 1, 5);
        s.m_divisorDigits = uniform(random, 1, s.m_dividendDigits);
    }
    long long x = 0, y = 0;
    do {
        x = makeNumber(random, s.m_dividendDigits);
        y = makeNumber(random, s.m_divisorDigits);
    } while (x < y);
    return problemText(x, L" ÷ ", y);
}

std::wstring chainedAddition(ColumnSettings& s, RandomSource& random)
{
    if (s.m_randomDigits)
        s.m_chainCount = uniform(random, 3, 9);
    std::vector<long long> addends;
    for (int i = 0; i < s.m_chainCount; ++i) {
        // Each addend gets its own length, so afterwards the settings hold the last one drawn.
        if (s.m_randomDigits)
            s.m_chainDigits = uniform(random, 1, 9);
        addends.push_back(makeNumber(random, s.m_chainDigits));
    }
    std::sort(addends.begin(), addends.end());
    std::wstring text;
    for (long long a : addends)
        text += (text.empty() ? L"" : L" + ") + std::to_wstring(a);
    return text + L" = ?";
}

} // namespace

std::wstring makeColumnProblem(ColumnSettings& settings, RandomSource& random)
{
    // Must come before the kinds are collected: validated() leaves at least one kind on, so the
    // remainder by kinds.size() never divides by zero.
    settings = settings.validated();
    std::vector<Kind> kinds;
    if (settings.m_add)
        kinds.push_back(Kind::Add);
    if (settings.m_subtract)
        kinds.push_back(Kind::Subtract);
    if (settings.m_multiply)
        kinds.push_back(Kind::Multiply);
    if (settings.m_divide)
        kinds.push_back(Kind::Divide);
    if (settings.m_chain)
        kinds.push_back(Kind::Chain);
    switch (kinds[random.next() % kinds.size()]) {
    case Kind::Add:
        return addition(settings, random);
    case Kind::Subtract:
        return subtraction(settings, random);
    case Kind::Multiply:
        return multiplication(settings, random);
    case Kind::Divide:
        return division(settings, random);
    case Kind::Chain:
        return chainedAddition(settings, random);
    }
    return {};
}

} // namespace column
