#include "modules/cards/model/Solver.h"

#include "engine/Calculator.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<SolverTemplate, 93> kTemplates{{
    {L"A + B + C + D", "111111"},         {L"A + B + C - D", "110100"},         {L"A + B - C - D", "100001"},
    {L"A + B - C * D", "100001"},         {L"A + B - C / D", "100000"},         {L"A - B - C - D", "000111"},
    {L"A - B - C * D", "000001"},         {L"A - B - C / D", "000001"},         {L"A - B * C * D", "000111"},
    {L"A - B * C / D", "000100"},         {L"A - B / C / D", "000111"},         {L"A * B + C + D", "100001"},
    {L"A * B + C - D", "100000"},         {L"A * B + C * D", "100001"},         {L"A * B + C / D", "100000"},
    {L"A * B - C - D", "100001"},         {L"A * B - C * D", "100001"},         {L"A * B - C / D", "100000"},
    {L"A * B * C + D", "110100"},         {L"A * B * C - D", "110100"},         {L"A * B * C * D", "111111"},
    {L"A * B * C / D", "110100"},         {L"A * B / C + D", "100000"},         {L"A * B / C - D", "100000"},
    {L"A * B / C / D", "100001"},         {L"A / B + C + D", "000001"},         {L"A / B + C - D", "000000"},
    {L"A / B + C / D", "000000"},         {L"A / B - C - D", "000001"},         {L"A / B - C * D", "000001"},
    {L"A / B - C / D", "000000"},         {L"A / B / C + D", "000100"},         {L"A / B / C - D", "000100"},
    {L"A / B / C / D", "000111"},         {L"( A + B ) * C + D", "100000"},     {L"( A + B ) * C - D", "100000"},
    {L"( A + B ) * C * D", "100001"},     {L"( A + B ) * C / D", "100000"},     {L"( A + B ) / C + D", "100000"},
    {L"( A + B ) / C - D", "100000"},     {L"( A + B ) / C / D", "100001"},     {L"( A - B ) * C + D", "000000"},
    {L"( A - B ) * C - D", "000000"},     {L"( A - B ) * C * D", "000001"},     {L"( A - B ) * C / D", "000000"},
    {L"( A - B ) / C + D", "000000"},     {L"( A - B ) / C - D", "000000"},     {L"( A - B ) / C / D", "000001"},
    {L"A - ( B + C ) * D", "000100"},     {L"A - ( B + C ) / D", "000100"},     {L"A / ( B + C ) + D", "000100"},
    {L"A / ( B + C ) - D", "000100"},     {L"A / B / ( C + D )", "000100"},     {L"A / ( B - C ) + D", "000000"},
    {L"A / ( B - C ) - D", "000000"},     {L"A - B / ( C + D )", "000001"},     {L"A * B / ( C + D )", "100001"},
    {L"A * B / ( C - D )", "100000"},     {L"A / B / ( C - D )", "000000"},     {L"( A + B + C ) * D", "110100"},
    {L"( A + B + C ) / D", "110100"},     {L"( A + B - C ) * D", "100000"},     {L"( A + B - C ) / D", "100000"},
    {L"( A - B - C ) * D", "000100"},     {L"( A - B - C ) / D", "000100"},     {L"( A - B * C ) * D", "000100"},
    {L"( A - B * C ) / D", "000100"},     {L"( A - B / C ) * D", "000000"},     {L"( A - B / C ) / D", "000000"},
    {L"( A * B + C ) * D", "100000"},     {L"( A * B + C ) / D", "100000"},     {L"( A * B - C ) * D", "100000"},
    {L"( A * B - C ) / D", "100000"},     {L"( A / B + C ) * D", "000000"},     {L"( A / B + C ) / D", "000000"},
    {L"( A / B - C ) * D", "000000"},     {L"( A / B - C ) / D", "000000"},     {L"A / ( B + C + D )", "000111"},
    {L"A / ( B + C - D )", "000100"},     {L"A / ( B - C - D )", "000001"},     {L"A / ( B - C * D )", "000001"},
    {L"A / ( B - C / D )", "000000"},     {L"A / ( B * C + D )", "000100"},     {L"A / ( B * C - D )", "000100"},
    {L"A / ( B / C + D )", "000000"},     {L"A / ( B / C - D )", "000000"},     {L"( A + B ) * ( C + D )", "100001"},
    {L"( A + B ) * ( C - D )", "100000"}, {L"( A + B ) / ( C + D )", "100001"}, {L"( A + B ) / ( C - D )", "100000"},
    {L"( A - B ) * ( C - D )", "000000"}, {L"( A - B ) / ( C + D )", "000001"}, {L"( A - B ) / ( C - D )", "000000"},
}};

// Templates whose two halves can be exchanged: (A, B, C, D) and (C, D, A, B)
// give the same value.
bool halvesExchange(int templateNumber)
{
    return templateNumber == 13 || templateNumber == 27 || templateNumber == 86 || templateNumber == 90;
}

// Templates that would repeat an answer with both brackets negative.
bool skipsBothNegative(int templateNumber) { return templateNumber == 90 || templateNumber == 92; }

// The 24 orderings of four positions, in lexicographic order.
constexpr std::array<std::array<int, 4>, 24> kOrderings{{
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1}, {1, 0, 2, 3}, {1, 0, 3, 2},
    {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0}, {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0},
    {2, 3, 0, 1}, {2, 3, 1, 0}, {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0},
}};

// The operand pairs of a swap mask, in mask order: AB AC AD BC BD CD.
constexpr std::array<std::pair<int, int>, 6> kMaskPairs{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

using Tuple = std::array<int, 4>;

// Index of the first dealt value equal to each dealt value: two equal values
// share a position.
Tuple positionsOf(const int values[4])
{
    Tuple positions{};
    for (int i = 0; i < 4; ++i) {
        positions[i] = i;
        for (int j = 0; j < i; ++j) {
            if (values[j] == values[i]) {
                positions[i] = j;
                break;
            }
        }
    }
    return positions;
}

// Puts the operands of every commuting pair into dealt order; positions holds
// the position of each operand and moves with it.
void orderCommutingOperands(Tuple& operands, Tuple& positions, const char* swapMask)
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int pair = 0; pair < 6; ++pair) {
            const auto [first, second] = kMaskPairs[pair];
            if (swapMask[pair] == '1' && positions[first] > positions[second]) {
                std::swap(operands[first], operands[second]);
                std::swap(positions[first], positions[second]);
                exchanged = true;
            }
        }
    }
}

// The operand tuples already tried with the current template.
class TriedList {
public:
    bool contains(const Tuple& operands) const
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_tuples[i] == operands)
                return true;
        }
        return false;
    }
    void add(const Tuple& operands) { m_tuples[m_count++] = operands; }
    void clear() { m_count = 0; }

private:
    std::array<Tuple, 24> m_tuples{};
    int m_count = 0;
};

// Writes the decimal text of value at out and returns the end; std::to_wstring
// goes through swprintf, far too slow for a loop that writes thousands of
// texts per call.
wchar_t* writeDecimal(wchar_t* out, int value)
{
    if (value < 0)
        *out++ = L'-';
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    wchar_t digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// A template filled with four operands, in a buffer that holds the longest.
class FilledText {
public:
    // The text with the letters replaced by the operands' decimal texts;
    // blanks are left out when normalized is set.
    std::wstring_view fill(const wchar_t* pattern, const Tuple& operands, bool normalized)
    {
        wchar_t* out = m_chars.data();
        for (const wchar_t* p = pattern; *p; ++p) {
            if (*p >= L'A' && *p <= L'D')
                out = writeDecimal(out, operands[*p - L'A']);
            else if (*p != L' ' || !normalized)
                *out++ = *p;
        }
        return {m_chars.data(), static_cast<std::size_t>(out - m_chars.data())};
    }

private:
    // 21 template characters and four values of at most 11 characters each.
    std::array<wchar_t, 21 + 4 * 11> m_chars{};
};

bool reachesTarget(std::wstring_view normalized, double target)
{
    double value = 0.0;
    if (!Calculator::tryEvaluateValue(normalized, value))
        return false;
    return value - target > -0.00000001 && value - target < 0.00000001;
}

// Runs through every template and ordering and hands each text that reaches
// the target to visit(text), which returns false to end the search.
template <class Visit> void forEachReachingText(const int values[4], double target, Visit&& visit)
{
    const Tuple dealtPositions = positionsOf(values);
    TriedList tried;
    FilledText filled;
    std::wstring text;
    for (int number = 0; number < static_cast<int>(kTemplates.size()); ++number) {
        const SolverTemplate& shape = kTemplates[number];
        tried.clear();
        for (const auto& ordering : kOrderings) {
            Tuple operands{values[ordering[0]], values[ordering[1]], values[ordering[2]], values[ordering[3]]};
            Tuple positions{dealtPositions[ordering[0]], dealtPositions[ordering[1]], dealtPositions[ordering[2]],
                            dealtPositions[ordering[3]]};
            orderCommutingOperands(operands, positions, shape.swapMask);
            const auto [a, b, c, d] = operands;
            if (skipsBothNegative(number) && a < b && c < d)
                continue;
            if (tried.contains(operands) || (halvesExchange(number) && tried.contains({c, d, a, b})))
                continue;
            tried.add(operands); // also when the text fails to evaluate

            // Evaluated without blanks, as Normalize leaves it; the answer
            // keeps them.
            if (!reachesTarget(filled.fill(shape.text, operands, true), target))
                continue;
            text = filled.fill(shape.text, operands, false);
            if (!visit(text))
                return;
        }
    }
}

// First occurrence of pattern (after the start) followed by no further digit:
// the text multiplies or divides by a lone 1.
bool byLoneOne(const std::wstring& text, const wchar_t* pattern)
{
    const std::size_t at = text.find(pattern);
    if (at == std::wstring::npos || at == 0)
        return false;
    const std::size_t after = at + 3;
    return after >= text.size() || text[after] < L'0' || text[after] > L'9';
}

bool startsWithFactorOne(const std::wstring& text)
{
    const std::size_t at = text.find(L"1 *");
    if (at == std::wstring::npos)
        return false;
    return at == 0 || text[at - 1] < L'0' || text[at - 1] > L'9';
}

} // namespace

int findSolutions(const int values[4], double target, std::wstring answers[], int capacity)
{
    int count = 0;
    if (capacity <= 0)
        return count;
    bool factorOneKept = false;
    // What the filter drops, kept until something passes: a set whose every
    // answer multiplies or divides by a lone 1 (1, 1, 1, 12) lists those
    // rather than nothing, which would read as "no solution".
    std::vector<std::wstring> dropped;
    forEachReachingText(values, target, [&](const std::wstring& text) {
        const bool trivial = byLoneOne(text, L"/ 1") || byLoneOne(text, L"* 1")
            || (startsWithFactorOne(text) && std::exchange(factorOneKept, true));
        if (trivial) {
            if (count == 0 && static_cast<int>(dropped.size()) < capacity)
                dropped.push_back(text);
            return true;
        }
        answers[count++] = text;
        return count < capacity;
    });
    if (count == 0) {
        for (const std::wstring& text : dropped)
            answers[count++] = text;
    }
    return count;
}

std::vector<std::wstring> findReachingAnswers(const int values[4], double target)
{
    std::vector<std::wstring> texts;
    forEachReachingText(values, target, [&](const std::wstring& text) {
        texts.push_back(text);
        return true;
    });
    return texts;
}
