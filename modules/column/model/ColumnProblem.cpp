/*
 * Builds the text of one problem from the settings and a random source. The entry point first
 * repairs the settings, then draws one of the kinds switched on and hands over to that kind's
 * generator. A generator settles its digit counts before drawing numbers, and in random mode
 * writes those counts into the caller's settings. Everything draws from the same source, so
 * reordering calls changes the problems a given random sequence yields.
 */
#include "modules/column/model/ColumnProblem.h"

#include <algorithm>
#include <vector>

namespace column {
namespace {

enum class Kind { Add, Subtract, Multiply, Divide, Chain };

int Uniform(RandomSource& random, int low, int high)
{
    // Both ends can come up: for 1 to 9 the remainder of 9 gives 0 to 8, then 1 is added. high
    // must not be low - 1, which would divide by zero.
    return low + random.next() % (high - low + 1);
}

// A number of the given digits, the lower digits first, the leading digit
// last; a factor's units digit is never 0.
long long MakeNumber(RandomSource& random, int digits, bool factor = false)
{
    long long number = 0, place = 1;
    // A one-digit number skips this loop and gets its 1 to 9 from the return, so it needs no
    // factor check.
    for (int i = 0; i < digits - 1; ++i, place *= 10)
        number += place * Uniform(random, i == 0 && factor ? 1 : 0, 9);
    return number + place * Uniform(random, 1, 9);
}

// How many digits shorter the second number of a pair is in random mode.
int Shortening(RandomSource& random, int longer)
{
    // Leaves the shorter number at least one digit: a length of 1 allows only 0, 2 allows 0 or 1,
    // and 3 or more allows up to 2.
    return Uniform(random, 0, std::min(longer - 1, 2));
}

std::wstring Text(long long a, const wchar_t* op, long long b)
{
    return std::to_wstring(a) + op + std::to_wstring(b) + L" = ?";
}

std::wstring Addition(ColumnSettings& s, RandomSource& random)
{
    if (s.m_bRandomDigits) {
        s.m_nAddend2Digits = Uniform(random, 1, 9);
        s.m_nAddend1Digits = s.m_nAddend2Digits - Shortening(random, s.m_nAddend2Digits);
    }
    const long long a = MakeNumber(random, s.m_nAddend1Digits);
    const long long b = MakeNumber(random, s.m_nAddend2Digits);
    return Text(a, L" + ", b);
}

std::wstring Subtraction(ColumnSettings& s, RandomSource& random)
{
    if (s.m_bRandomDigits) {
        s.m_nMinuendDigits = Uniform(random, 1, 9);
        s.m_nSubtrahendDigits = s.m_nMinuendDigits - Shortening(random, s.m_nMinuendDigits);
    }
    long long m = 0, n = 0;
    // Redraws both numbers until the difference is not negative. It can end only because the
    // minuend has at least as many digits.
    do {
        m = MakeNumber(random, s.m_nMinuendDigits);
        n = MakeNumber(random, s.m_nSubtrahendDigits);
    } while (m < n);
    return Text(m, L" - ", n);
}

std::wstring Multiplication(ColumnSettings& s, RandomSource& random)
{
    if (s.m_bRandomDigits) {
        s.m_nMultiplicandDigits = Uniform(random, 1, 9);
        const int x = s.m_nMultiplicandDigits;
        // Keeps both pair rules: 4 digits allow a multiplier of 1 to 4, 7 digits only 1 to 3,
        // since 7 + 3 = 10.
        s.m_nMultiplierDigits = Uniform(random, 1, x <= 5 ? x : 10 - x);
    }
    const long long x = MakeNumber(random, s.m_nMultiplicandDigits, true);
    const long long y = MakeNumber(random, s.m_nMultiplierDigits, true);
    return Text(x, L" × ", y);
}

std::wstring Division(ColumnSettings& s, RandomSource& random)
{
    if (s.m_bRandomDigits) {
        s.m_nDividendDigits = Uniform(random, 1, 5);
        s.m_nDivisorDigits = Uniform(random, 1, s.m_nDividendDigits);
    }
    long long x = 0, y = 0;
    // The divisor's leading digit is at least 1, so it is never zero, and the quotient is at least
    // 1.
    do {
        x = MakeNumber(random, s.m_nDividendDigits);
        y = MakeNumber(random, s.m_nDivisorDigits);
    } while (x < y);
    return Text(x, L" ÷ ", y);
}

std::wstring ChainedAddition(ColumnSettings& s, RandomSource& random)
{
    if (s.m_bRandomDigits)
        s.m_nChainCount = Uniform(random, 3, 9);
    std::vector<long long> addends;
    for (int i = 0; i < s.m_nChainCount; ++i) {
        // Each addend gets its own length, so the settings end up holding the last one drawn.
        if (s.m_bRandomDigits)
            s.m_nChainDigits = Uniform(random, 1, 9);
        addends.push_back(MakeNumber(random, s.m_nChainDigits));
    }
    std::sort(addends.begin(), addends.end());
    std::wstring text;
    for (long long a : addends)
        text += (text.empty() ? L"" : L" + ") + std::to_wstring(a);
    return text + L" = ?";
}

} // namespace

std::wstring MakeColumnProblem(ColumnSettings& settings, RandomSource& random)
{
    // Must come first: it guarantees at least one kind, without which the remainder below would
    // divide by zero.
    settings = settings.Validated();
    std::vector<Kind> kinds;
    if (settings.m_bAdd) kinds.push_back(Kind::Add);
    if (settings.m_bSubtract) kinds.push_back(Kind::Subtract);
    if (settings.m_bMultiply) kinds.push_back(Kind::Multiply);
    if (settings.m_bDivide) kinds.push_back(Kind::Divide);
    if (settings.m_bChain) kinds.push_back(Kind::Chain);
    switch (kinds[random.next() % kinds.size()]) {
    case Kind::Add: return Addition(settings, random);
    case Kind::Subtract: return Subtraction(settings, random);
    case Kind::Multiply: return Multiplication(settings, random);
    case Kind::Divide: return Division(settings, random);
    case Kind::Chain: return ChainedAddition(settings, random);
    }
    return {};
}

} // namespace column
