#include "modules/mixed/model/ProblemGenerator.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <tuple>

namespace mixed {
namespace {

enum Operation {
    kAdd,
    kSubtract,
    kMultiply,
    kDivide
};

double pow10(int n)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (n >= 0 && n < static_cast<int>(std::size(powers)))
        return powers[n];
    return std::pow(10.0, n);
}

bool isNumberChar(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'.'; }

bool isOperator(wchar_t c) { return c == L'+' || c == L'-' || c == L'*' || c == L'/'; }

double readNumber(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

// The number text[first..last] (digits and at most one point, at most 15
// digits): the whole digits divided by a power of ten, rounded once, as
// reading the text would give it, without a copy.
double readNumber(const std::wstring& text, std::size_t first, std::size_t last)
{
    long long digits = 0;
    int count = 0, decimals = -1;
    for (std::size_t k = first; k <= last; ++k) {
        if (text[k] == L'.') {
            decimals = 0;
            continue;
        }
        digits = digits * 10 + (text[k] - L'0');
        ++count;
        decimals += decimals >= 0 ? 1 : 0;
    }
    if (count > 15)
        return readNumber(text.substr(first, last - first + 1));
    return static_cast<double>(digits) / pow10(std::max(decimals, 0));
}

// True when x is a number from 0 to range with at most decimals places that
// formatNumber writes exactly: apart from the floating-point noise it exists
// to remove, the written text reads back as x. Numbers of nine significant
// digits, which it would write rounded, fail, and so do operands that the
// drawing pushed outside the range. Compared in units of the last decimal,
// where the noise of a sum or difference is far below one unit.
bool writtenExactly(double x, const std::wstring& written, int range, int decimals)
{
    const double unit = pow10(decimals);
    const double units = std::round(x * unit);
    if (units < 0 || units > range * unit || std::fabs(x * unit - units) > 1e-3)
        return false;
    return std::fabs(readNumber(written) * unit - units) <= 1e-3;
}

// Replaces text[first..last] by replacement and every double space by one.
// The text has none elsewhere, so only the seams of the replacement are
// looked at.
void replaceNumber(std::wstring& text, std::size_t first, std::size_t last, const std::wstring& replacement)
{
    text.replace(first, last - first + 1, replacement);
    for (std::size_t seam : {first + replacement.size(), first}) {
        while (seam > 0 && seam < text.size() && text[seam] == L' ' && text[seam - 1] == L' ')
            text.erase(seam, 1);
    }
}

void replaceAll(std::wstring& text, wchar_t from, wchar_t to) { std::replace(text.begin(), text.end(), from, to); }

// std::floor for the numbers drawn here (0 up to about 10^9), which the
// divisor search evaluates many thousands of times.
double fastFloor(double x)
{
    if (x >= 0 && x < 9e15)
        return static_cast<double>(static_cast<long long>(x));
    return std::floor(x);
}

double fastCeil(double x)
{
    const double below = fastFloor(x);
    return below == x ? x : below + 1;
}

// randomNumber(low, high, decimals, kind) as a function of its draws: r,
// the first draw, and m, the decimals the result keeps.
class NumberDraw {
public:
    NumberDraw(double low, double high, int decimals, int kind)
        : m_low(low), m_high(high), m_decimals(decimals), m_kind(kind)
    {
        const double scale = pow10(decimals) * high < 1e9 ? pow10(decimals) : pow10(std::max(decimals - 1, 0));
        m_lo = static_cast<long long>(fastCeil(scale * low));
        m_diff = static_cast<long long>(fastFloor(scale * high)) - m_lo;
    }

    // No room between the bounds: randomNumber gives high without drawing.
    bool empty() const { return m_diff <= 0; }

    // Never decreasing in r for a given m when low is 0.
    double value(int r, int m) const
    {
        const double v = m_kind == 2 ? r * static_cast<double>(m_diff - 1) / RandomSource::kMax + m_lo + 1
                                     : r * static_cast<double>(m_diff) / RandomSource::kMax + m_lo;
        const double w = v / pow10(m_decimals - m);
        const double below = fastFloor(w);
        const double above = fastCeil(w);
        double t = 0;
        if (below >= pow10(m) * m_low)
            t = below;
        else if (above <= pow10(m) * m_high)
            t = above;
        const double result = t / pow10(m);
        return result < m_low ? result * 10 : result;
    }

private:
    double m_low, m_high;
    int m_decimals, m_kind;
    long long m_lo = 0, m_diff = 0;
};

// The decimals a drawn number keeps: all of them, except one time in five
// a random count from 0 to decimals.
int drawDecimals(int decimals, RandomSource& random)
{
    // x % n as x - (x × inverse >> 32) × n: exact for draws up to 32767 and
    // n up to 9, and the division it saves was a fifth of a large set's time.
    static constexpr auto kInverses = [] {
        std::array<std::uint64_t, 10> inverses{};
        for (std::uint64_t n = 1; n < inverses.size(); ++n)
            inverses[n] = (std::uint64_t(1) << 32) / n + 1;
        return inverses;
    }();
    if (random.next() % 5 == 0) {
        const auto n = static_cast<std::uint64_t>(decimals + 1);
        const auto x = static_cast<std::uint64_t>(random.next());
        if (n >= kInverses.size())
            return static_cast<int>(x % n);
        return static_cast<int>(x - ((x * kInverses[n]) >> 32) * n);
    }
    return decimals;
}

struct Neighbours {
    wchar_t before = L'+'; // operator before it ("+" after "(" or at the start)
    wchar_t after = L'+';  // operator after it ("+" before ")" or at the end)
};

Neighbours findNeighbours(const std::wstring& text, std::size_t first, std::size_t last)
{
    Neighbours n;
    for (std::size_t k = first; k-- > 0;) {
        if (isOperator(text[k])) {
            n.before = text[k];
            break;
        }
        if (text[k] == L'(')
            break;
    }
    for (std::size_t k = last + 1; k < text.size(); ++k) {
        if (isOperator(text[k])) {
            n.after = text[k];
            break;
        }
        if (text[k] == L')')
            break;
    }
    return n;
}

// Whether replacing a number between these neighbours by "a op b" needs
// brackets to keep its value: "8 - ( 5 - 2 )", "6 ÷ ( 3 × 2 )".
bool needsBrackets(int op, const Neighbours& n)
{
    if (op == kAdd || op == kSubtract)
        return n.before == L'*' || n.before == L'/' || n.before == L'-' || n.after == L'*' || n.after == L'/';
    return n.before == L'/';
}

struct Expansion {
    double left = 0;
    double right = 0;
    bool bracketed = false;
};

// Whole number G = value × 10^decimals, for the multiplication's factors.
long long scaledWhole(double value, int decimals) { return std::llround(value * pow10(decimals)); }

Expansion expandAdd(double value, int decimals, const Neighbours& n, RandomSource& random)
{
    Expansion e;
    e.left = randomNumber(0, value, decimals, 3, random);
    e.right = value - e.left;
    e.bracketed = needsBrackets(kAdd, n);
    return e;
}

Expansion expandSubtract(double value, int range, int decimals, const Neighbours& n, RandomSource& random)
{
    Expansion e;
    e.left = randomNumber(value, range, decimals, 3, random);
    e.right = e.left - value;
    e.bracketed = needsBrackets(kSubtract, n);
    return e;
}

// Primes up to 46341, enough to factor any 32-bit number by trial division.
const std::vector<std::uint32_t>& smallPrimes()
{
    static const std::vector<std::uint32_t> primes = [] {
        constexpr std::uint32_t kLimit = 46341;
        std::vector<bool> composite(kLimit + 1);
        std::vector<std::uint32_t> list;
        for (std::uint32_t n = 2; n <= kLimit; ++n) {
            if (composite[n])
                continue;
            list.push_back(n);
            for (std::uint32_t k = n * n; k <= kLimit; k += n)
                composite[k] = true;
        }
        return list;
    }();
    return primes;
}

// The largest divisor of g that is not above limit: what counting down from
// limit to the first divisor finds, without up to 32768 divisions.
long long largestDivisorAtMost(long long g, long long limit)
{
    if (limit >= g)
        return g;
    for (long long i = limit; i > std::max(0LL, limit - 64); --i) // usually one is near
        if (g % i == 0)
            return i;
    if (g > 0xFFFFFFFFLL) { // beyond anything the settings allow
        long long i = limit - 64;
        while (g % i != 0)
            --i;
        return i;
    }
    std::vector<std::pair<std::uint32_t, int>> factors;
    auto rest = static_cast<std::uint32_t>(g);
    for (std::uint32_t p : smallPrimes()) {
        if (static_cast<std::uint64_t>(p) * p > rest)
            break;
        int power = 0;
        while (rest % p == 0) {
            rest /= p;
            ++power;
        }
        if (power > 0)
            factors.emplace_back(p, power);
    }
    if (rest > 1)
        factors.emplace_back(rest, 1);
    std::vector<long long> divisors{1};
    for (const auto& [p, power] : factors) {
        const std::size_t known = divisors.size();
        long long factor = 1;
        for (int k = 1; k <= power; ++k) {
            factor *= p;
            for (std::size_t d = 0; d < known; ++d)
                if (divisors[d] * factor <= limit)
                    divisors.push_back(divisors[d] * factor);
        }
    }
    return *std::max_element(divisors.begin(), divisors.end());
}

Expansion expandMultiply(double value, int range, int decimals, const Neighbours& n, RandomSource& random)
{
    Expansion e;
    const long long g = scaledWhole(value, decimals);
    const int r = random.next();
    if (g < 1) {
        const double other = randomNumber(0, range, decimals, 3, random);
        (r % 2 == 0 ? e.left : e.right) = other;
    } else {
        const long long i = largestDivisorAtMost(g, r % g + 1);
        const long long j = g / i;
        do {
            const int m = random.next() % (decimals + 1);
            e.left = static_cast<double>(i) / pow10(m);
            e.right = static_cast<double>(j) / pow10(decimals - m);
        } while (e.left > range || e.right > range);
    }
    e.bracketed = needsBrackets(kMultiply, n);
    return e;
}

// Fewest decimals c (up to decimals) that value needs.
int decimalsOf(double value, int decimals)
{
    for (int c = 0; c <= decimals; ++c) {
        const double scaled = pow10(c) * value;
        if (std::fabs(scaled - std::round(scaled)) < 1e-9)
            return c;
    }
    return decimals;
}

// A number from 0 to total - 1 (total up to 2^30), each as likely.
long long drawBelow(long long total, RandomSource& random)
{
    long long pick;
    const long long limit = (1LL << 30) / total * total;
    do
        pick = (static_cast<long long>(random.next()) << 15) | random.next();
    while (pick >= limit);
    return pick % total;
}

// The first r from 0 to kMax + 1 (none) at which holds becomes true, for a
// test that never turns false again as r grows: the same r a binary search
// over all of them finds, in a few tests when guess is near it.
template <typename Test> int firstWhere(Test&& holds, int guess)
{
    constexpr int kEnd = RandomSource::kMax + 1;
    guess = std::clamp(guess, 0, RandomSource::kMax);
    int lo = 0, hi = kEnd; // the answer lies in [lo, hi]
    if (holds(guess)) {
        hi = guess;
        for (int step = 1; hi > 0; step *= 2) {
            const int probe = std::max(0, guess - step);
            if (!holds(probe)) {
                lo = probe + 1;
                break;
            }
            hi = probe;
        }
    } else {
        lo = guess + 1;
        for (int step = 1; guess + step < kEnd; step *= 2) {
            if (holds(guess + step)) {
                hi = guess + step;
                break;
            }
            lo = guess + step + 1;
        }
    }
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        holds(mid) ? hi = mid : lo = mid + 1;
    }
    return lo;
}

constexpr int kMostDecimals = 8;

// For each m, the draws r from first(m) to end(m) - 1 give a divisor that
// fits, each found when first asked for. The first draw that is not 0 stays
// while the range and decimals do; the end stays with the value too.
// Without brackets only the first number of a chain of "÷" can grow, so the
// same value is tried again and again while its candidates are dropped.
class DivisorRuns {
public:
    void use(double value, int range, int decimals)
    {
        if (range != m_range || decimals != m_decimals) {
            m_draw = NumberDraw(0, range, decimals, 2);
            m_range = range;
            m_decimals = decimals;
            m_firsts.fill(kUnknown);
            m_ends.fill(kUnknown);
        } else if (value != m_value) {
            m_ends.fill(kUnknown);
        }
        m_value = value;
    }

    const NumberDraw& draw() const { return m_draw; }

    int first(int m)
    {
        if (m_firsts[m] == kUnknown)
            m_firsts[m] = firstWhere([&](int r) { return m_draw.value(r, m) != 0; }, guess(m, 1 / pow10(m)));
        return m_firsts[m];
    }

    int end(int m)
    {
        if (m_ends[m] == kUnknown) {
            // The first number of m decimals whose product is beyond the range.
            const double beyond = (std::floor(m_range / m_value * pow10(m)) + 1) / pow10(m);
            m_ends[m] = firstWhere([&](int r) { return m_value * m_draw.value(r, m) > m_range; }, guess(m, beyond));
        }
        return m_ends[m];
    }

    bool holds(int r, int m) { return r >= first(m) && r < end(m); }

private:
    static constexpr int kUnknown = -1;

    // Where the numbers, on the straight line from 0 to the largest draw's,
    // reach number: the search starts there.
    int guess(int m, double number) const
    {
        const double top = m_draw.value(RandomSource::kMax, m);
        return top > 0 ? static_cast<int>(std::min(number / top, 2.0) * RandomSource::kMax) : 0;
    }

    NumberDraw m_draw{0, 0, 0, 2};
    int m_range = -1, m_decimals = -1;
    double m_value = 0;
    std::array<int, kMostDecimals + 1> m_firsts{}, m_ends{};
};

// The divisor of value: randomNumber(0, range, decimals, 2) drawn again until
// it is not 0 and value × divisor stays within the range. A large value can
// need tens of thousands of draws for that, so after forty the
// divisor is drawn at once from the same outcome: among the (r, m) pairs
// whose number fits, with the chances the draws give them.
//
// The number never falls as r grows, so for each m the fitting draws r form
// one run (DivisorRuns), and the forty draws are only compared with it.
double drawDivisor(double value, int range, int decimals, DivisorRuns& runs, RandomSource& random)
{
    if (NumberDraw(0, range, decimals, 2).empty())
        return range;
    runs.use(value, range, decimals);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int r = random.next();
        const int m = drawDecimals(decimals, random);
        if (runs.holds(r, m))
            return runs.draw().value(r, m);
    }
    // m = decimals is 4 × (decimals + 1) + 1 times as likely as each other m.
    const auto weightOf = [&](int m) { return m == decimals ? 4 * (decimals + 1) + 1 : 1; };
    const auto countOf = [&](int m) { return std::max(0, runs.end(m) - runs.first(m)); };
    long long total = 0;
    for (int m = 0; m <= decimals; ++m)
        total += static_cast<long long>(countOf(m)) * weightOf(m);
    if (total == 0)
        return 1;
    long long pick = drawBelow(total, random);
    for (int m = 0; m <= decimals; ++m) {
        const long long share = static_cast<long long>(countOf(m)) * weightOf(m);
        if (pick < share)
            return runs.draw().value(runs.first(m) + static_cast<int>(pick / weightOf(m)), m);
        pick -= share;
    }
    return 1;
}

Expansion expandDivide(double value, int range, int decimals, const Neighbours& n, DivisorRuns& runs,
                       RandomSource& random)
{
    Expansion e;
    const int c = decimalsOf(value, decimals);
    const double g = std::round(pow10(c) * value);
    if (g < 1) {
        const int whole = random.next() % range + 1;
        const int places = random.next() % (decimals + 1);
        e.left = 0;
        e.right = whole / pow10(places);
    } else {
        const int divisorDecimals = c == decimals ? 0 : decimals - c - 1;
        e.right = drawDivisor(value, range, divisorDecimals, runs, random);
        e.left = value * e.right;
    }
    e.bracketed = needsBrackets(kDivide, n);
    return e;
}

// Whether x is written as the whole number text (0 or 1), without writing
// the many numbers that plainly are not.
bool writtenAs(double x, int whole, const wchar_t* text)
{
    if (x == whole)
        return true; // 0 and 1 are written as themselves
    if (std::fabs(x - whole) > 0.01)
        return false;
    return formatNumber(std::max(x, 0.0)) == text;
}

// The mark of a candidate: 0 keeps it, anything else drops it. Trivial
// operands (0 for + and -, 1 for × and ÷) and expanding a 0 survive one
// time in ten.
int rejectionMark(int op, double value, const Expansion& e, RandomSource& random)
{
    int mark = 0;
    if (op == kAdd || op == kSubtract) {
        if (writtenAs(e.left, 0, L"0") || writtenAs(e.right, 0, L"0"))
            mark = random.next() % 10;
    } else {
        if (writtenAs(e.left, 1, L"1") || writtenAs(e.right, 1, L"1"))
            mark = random.next() % 10;
        if (value == 0)
            mark = random.next() % 10;
    }
    return mark;
}

std::wstring replacementText(int op, const std::wstring& left, const std::wstring& right, bool bracketed)
{
    static constexpr const wchar_t* signs[] = {L" + ", L" - ", L" * ", L" / "};
    std::wstring text = left + signs[op] + right + L" ";
    return bracketed ? L"( " + text + L") " : text;
}

// Turns each outer bracket pair that holds an inner pair into "[" and "]",
// when brackets nest exactly two deep.
void squareOuterBrackets(std::wstring& problem)
{
    int depth = 0, deepest = 0;
    for (wchar_t c : problem) {
        depth += c == L'(' ? 1 : c == L')' ? -1 : 0;
        deepest = std::max(deepest, depth);
    }
    if (deepest != 2)
        return;
    for (std::size_t open = problem.find(L'('); open != std::wstring::npos; open = problem.find(L'(', open)) {
        std::size_t close = open;
        for (int level = 0; close < problem.size(); ++close) {
            level += problem[close] == L'(' ? 1 : problem[close] == L')' ? -1 : 0;
            if (level == 0)
                break;
        }
        if (close >= problem.size())
            return;
        if (problem.find(L'(', open + 1) < close) {
            problem[open] = L'[';
            problem[close] = L']';
        }
        open = close + 1;
    }
}

// Where the next step goes: a number of the text and an operation.
struct Place {
    std::size_t first, last;
    int op;
};

// Draws places as a step of the expansion takes them: a number as
// findRandomNumber finds it and an enabled operation, both at random, drawn
// again while the operation needs brackets that are not allowed there. The
// operands are drawn only for a place that can stand. Where the first few
// draws find none (a long chain of "-" without brackets offers one number in
// a hundred), places are taken from the list of all that can stand, each
// with the chance that drawing again and again would give it.
class PlaceDraw {
public:
    PlaceDraw(const std::wstring& text, int bracketLevels, const Operations& operations)
        : m_text(text), m_bracketLevels(bracketLevels), m_enabled{operations.m_add, operations.m_subtract,
                                                                  operations.m_multiply, operations.m_divide}
    {}

    // Nothing when no number can take an enabled operation.
    std::optional<Place> next(RandomSource& random)
    {
        if (std::none_of(m_enabled.begin(), m_enabled.end(), [](bool on) { return on; }))
            return std::nullopt;
        for (int attempt = 0; attempt < kQuickAttempts && !m_choices; ++attempt) {
            const auto [first, last] = findRandomNumber(m_text, random);
            int op;
            do
                op = random.next() % 4;
            while (!m_enabled[op]);
            if (!needsBrackets(op, findNeighbours(m_text, first, last))
                || (m_bracketLevels > 0 && depthAt(first) < m_bracketLevels))
                return Place{first, last, op};
        }
        return fromAll(random);
    }

private:
    static constexpr int kQuickAttempts = 4;

    // A step may look at the depth many times (each dropped candidate draws
    // again), so the depths before each position are counted once.
    int depthAt(std::size_t first)
    {
        if (m_depths.empty()) {
            m_depths.resize(m_text.size() + 1);
            int depth = 0;
            for (std::size_t k = 0; k < m_text.size(); ++k) {
                m_depths[k] = depth;
                depth += m_text[k] == L'(' ? 1 : m_text[k] == L')' ? -1 : 0;
            }
            m_depths[m_text.size()] = depth;
        }
        return m_depths[first];
    }

    // Every (number, operation) that can stand, in the order of the text and
    // of + - × ÷, each with as many picks as positions lead to its number:
    // ends[k] is the picks of the first k + 1 of them.
    std::optional<Place> fromAll(RandomSource& random)
    {
        if (!m_choices) {
            m_choices
                = expansionChoices(m_text, m_bracketLevels, {m_enabled[0], m_enabled[1], m_enabled[2], m_enabled[3]});
            long long total = 0;
            for (const ExpansionChoice& c : *m_choices)
                for (int op = kAdd; op <= kDivide; ++op)
                    if (c.operations[op]) {
                        total += c.positions;
                        m_ends.push_back(total);
                        m_places.push_back({c.first, c.last, op});
                    }
        }
        if (m_ends.empty() || m_ends.back() == 0)
            return std::nullopt;
        const long long pick = drawBelow(m_ends.back(), random);
        return m_places[std::upper_bound(m_ends.begin(), m_ends.end(), pick) - m_ends.begin()];
    }

    const std::wstring& m_text;
    int m_bracketLevels;
    std::array<bool, 4> m_enabled;
    std::vector<int> m_depths;
    std::optional<std::vector<ExpansionChoice>> m_choices;
    std::vector<long long> m_ends;
    std::vector<Place> m_places;
};

// The part of writtenExactly that needs no writing: x lies from 0 to range
// in whole units of the last decimal, and those units have at most eight
// significant digits (formatNumber would round a ninth).
bool inRangeAndShort(double x, int range, int decimals)
{
    const double unit = pow10(decimals);
    const double units = std::round(x * unit);
    if (units < 0 || units > range * unit || std::fabs(x * unit - units) > 1e-3)
        return false;
    constexpr long long kNineDigits = 100000000;
    auto digits = static_cast<long long>(units);
    while (digits >= kNineDigits && digits % 10 == 0)
        digits /= 10;
    return digits < kNineDigits;
}

} // namespace

std::wstring formatNumber(double x)
{
    if (x == 0)
        return L"0";
    int e = 0;
    for (double v = x; v >= 1; v /= 10)
        ++e;
    const double y = x / pow10(e) + 0.000000005;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10f", y);
    std::string digits(buffer + 2, 8); // the eight digits after "0."
    if (buffer[0] != '0') {            // a run of nines carried into a new digit
        digits = "10000000";
        ++e;
    }
    std::string text;
    if (e == 0)
        text = "0." + digits;
    else if (e < 8)
        text = digits.substr(0, e) + "." + digits.substr(e);
    else
        text = digits + std::string(e - 8, '0');
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return std::wstring(text.begin(), text.end());
}

double randomNumber(double low, double high, int decimals, int kind, RandomSource& random)
{
    const NumberDraw draw(low, high, decimals, kind);
    if (draw.empty())
        return high;
    const int r = random.next();
    return draw.value(r, drawDecimals(decimals, random));
}

std::pair<std::size_t, std::size_t> findRandomNumber(const std::wstring& text, RandomSource& random)
{
    if (text.empty())
        return {0, 0};
    const std::size_t i = static_cast<std::size_t>(random.next()) % text.size();
    std::size_t last = std::wstring::npos;
    if (isNumberChar(text[i])) {
        last = i;
    } else {
        for (std::size_t k = i; k-- > 0;)
            if (isNumberChar(text[k])) {
                last = k;
                break;
            }
    }
    if (last == std::wstring::npos) {
        std::size_t first = i;
        while (first < text.size() && !isNumberChar(text[first]))
            ++first;
        if (first == text.size())
            return {0, 0};
        last = first;
    }
    while (last + 1 < text.size() && isNumberChar(text[last + 1]))
        ++last;
    std::size_t first = last;
    while (first > 0 && isNumberChar(text[first - 1]))
        --first;
    return {first, last};
}

std::vector<ExpansionChoice> expansionChoices(const std::wstring& text, int bracketLevels, const Operations& operations)
{
    const bool enabled[4] = {operations.m_add, operations.m_subtract, operations.m_multiply, operations.m_divide};
    std::vector<ExpansionChoice> choices;
    int depth = 0;
    std::size_t leading = 0; // positions before the first number, which also lead to it
    for (std::size_t k = 0; k < text.size();) {
        if (!isNumberChar(text[k])) {
            depth += text[k] == L'(' ? 1 : text[k] == L')' ? -1 : 0;
            if (choices.empty())
                ++leading;
            else
                ++choices.back().positions; // up to the next number, positions lead back here
            ++k;
            continue;
        }
        ExpansionChoice choice;
        choice.first = k;
        while (k + 1 < text.size() && isNumberChar(text[k + 1]))
            ++k;
        choice.last = k++;
        choice.positions = static_cast<int>(choice.last - choice.first + 1 + (choices.empty() ? leading : 0));
        const Neighbours n = findNeighbours(text, choice.first, choice.last);
        // No number stands deeper than allowed, so only a bracketed
        // replacement can go too deep.
        const bool roomForBrackets = bracketLevels > 0 && depth < bracketLevels;
        for (int op = kAdd; op <= kDivide; ++op)
            choice.operations[op] = enabled[op] && (roomForBrackets || !needsBrackets(op, n));
        choices.push_back(choice);
    }
    return choices;
}

std::wstring expandExpression(const std::wstring& expression, int steps, int range, int decimals, int bracketLevels,
                              const Operations& operations, RandomSource& random)
{
    std::wstring text = expression;
    if (text.find_first_of(L"0123456789") == std::wstring::npos)
        return text; // nothing to expand
    DivisorRuns divisorRuns;
    while (steps > 0) {
        PlaceDraw draw(text, bracketLevels, operations);
        for (;;) {
            const std::optional<Place> place = draw.next(random);
            if (!place)
                return text; // nothing can grow within the rules
            const auto [first, last, op] = *place;
            const double value = readNumber(text, first, last);
            const Neighbours n = findNeighbours(text, first, last);
            Expansion e;
            switch (op) {
            case kAdd:
                e = expandAdd(value, decimals, n, random);
                break;
            case kSubtract:
                e = expandSubtract(value, range, decimals, n, random);
                break;
            case kMultiply:
                e = expandMultiply(value, range, decimals, n, random);
                break;
            default:
                e = expandDivide(value, range, decimals, n, divisorRuns, random);
                break;
            }
            if (rejectionMark(op, value, e, random) != 0 || !inRangeAndShort(e.left, range, decimals)
                || !inRangeAndShort(e.right, range, decimals))
                continue;
            const std::wstring left = formatNumber(std::max(e.left, 0.0));
            const std::wstring right = formatNumber(std::max(e.right, 0.0));
            if (!writtenExactly(e.left, left, range, decimals) || !writtenExactly(e.right, right, range, decimals))
                continue;
            replaceNumber(text, first, last, replacementText(op, left, right, e.bracketed));
            break;
        }
        --steps;
    }
    return text;
}

namespace {

// Whether a side keeps its value whatever stands at first..last ("0 × ?",
// "0 ÷ ?"): an unknown there would let the equation take any answer.
bool valueIgnores(const std::wstring& side, std::size_t first, std::size_t last)
{
    try {
        double values[2];
        for (int k = 0; k < 2; ++k) {
            std::wstring changed = side;
            changed.replace(first, last - first + 1, k == 0 ? L"7" : L"13");
            values[k] = Calculator::calculateValue(changed);
        }
        return std::abs(values[0] - values[1]) <= 1e-9 * std::max(1.0, std::abs(values[0]));
    } catch (const CalcError&) {
        return false;
    }
}

} // namespace

Problem makeProblem(const MixedSettings& settings, RandomSource& random)
{
    const MixedSettings s = settings.validated();
    const Operations operations{s.m_add, s.m_subtract, s.m_multiply, s.m_divide};

    const int leftSteps = s.m_computeMode ? s.m_steps : random.next() % (s.m_steps + 1);
    const int rightSteps = s.m_steps - leftSteps;

    const int kind = s.m_add || s.m_subtract ? 3 : 2;
    double seedValue;
    std::wstring seed;
    do {
        seedValue = randomNumber(0, s.m_range, s.m_decimals, kind, random);
        seed = formatNumber(std::max(seedValue, 0.0));
    } while (!writtenExactly(seedValue, seed, s.m_range, s.m_decimals));
    seed += L" ";

    std::wstring left
        = expandExpression(seed, leftSteps, s.m_range, s.m_decimals, s.m_bracketLevels, operations, random);
    std::wstring right
        = expandExpression(seed, rightSteps, s.m_range, s.m_decimals, s.m_bracketLevels, operations, random);

    Problem problem;
    if (s.m_computeMode) {
        problem.m_problem = left + L"= ? ";
        problem.m_answer = right;
        std::erase(problem.m_answer, L' ');
    } else {
        std::wstring* side = random.next() % 2 != 0 ? &right : &left;
        auto [first, last] = findRandomNumber(*side, random);
        // Another number where this one could be anything; a side that is
        // only such numbers leaves the other side to choose from.
        for (int tries = 0; tries < 20 && valueIgnores(*side, first, last); ++tries) {
            side = random.next() % 2 != 0 ? &right : &left;
            std::tie(first, last) = findRandomNumber(*side, random);
        }
        problem.m_answer = side->substr(first, last - first + 1);
        side->replace(first, last - first + 1, L"?");
        problem.m_problem = left + L"= " + right;
    }
    replaceAll(problem.m_problem, L'*', L'×');
    replaceAll(problem.m_problem, L'/', L'÷');
    squareOuterBrackets(problem.m_problem);
    return problem;
}

std::vector<Problem> makeProblemSet(const MixedSettings& settings, RandomSource& random)
{
    const MixedSettings s = settings.validated();
    std::vector<Problem> problems;
    problems.reserve(s.m_count);
    for (int i = 0; i < s.m_count; ++i)
        problems.push_back(makeProblem(s, random));
    return problems;
}

} // namespace mixed
