#include "PuzzleMaker.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace matchstick {

// The letters of a level as counts: which of them are left matters, not
// their order. StickLetters no change uses are only counted, so a level that has
// them never runs out of letters and searches until its budget ends.
struct StickLetters {
    int move = 0, add = 0, take = 0, other = 0;

    static StickLetters of(const std::string& text)
    {
        StickLetters letters;
        for (char c : text)
            ++(c == 'M' ? letters.move : c == 'A' ? letters.add : c == 'S' ? letters.take : letters.other);
        return letters;
    }

    bool covers(const StickLetters& code) const { return code.move <= move && code.add <= add && code.take <= take; }
    StickLetters minus(const StickLetters& code) const
    {
        return {move - code.move, add - code.add, take - code.take, other};
    }
    bool empty() const { return move == 0 && add == 0 && take == 0 && other == 0; }
};

namespace {

struct Change {
    StickLetters code; // letters consumed
    char result;
};

// What every character can become, and the letters each change costs, in the
// order they are tried.
const std::vector<Change>& changesOf(char from)
{
    static const auto table = [] {
        const std::pair<char, const char*> rows[] = {
            {'0', "A:8 M:6 M:9 SM:2 SM:3 SM:5 SSM:4 SSS:7"},
            {'1', "A:7 AA:4 AAA:3 MM:+ MM:* SM:- SM:/"},
            {'2', "AA:8 AM:0 AM:6 AM:9 M:3 MM:5 SMM:4 SSM:7"},
            {'3', "A:9 AA:8 AM:0 AM:6 M:2 M:5 SM:4 SS:7 SSS:1"},
            {'4', "AA:9 AAA:8 AAM:0 AAM:6 AM:3 AM:5 AMM:2 SM:7 SS:1 SSM:+ SSS:-"},
            {'5', "A:6 A:9 AA:8 AM:0 M:3 MM:2 SM:4 SSM:7"},
            {'6', "A:8 M:0 M:9 S:5 SM:2 SM:3 SSM:4"},
            {'7', "AA:3 AAA:0 AAA:9 AAM:2 AAM:5 AM:4 S:1 SMM:+ SMM:* SSM:- SSM:/"},
            {'8', "S:0 S:6 S:9 SS:2 SS:3 SS:5 SSS:4"},
            {'9', "A:8 M:0 M:6 S:3 S:5 SM:2 SS:4 SSS:7"},
            {'+', "AAM:4 AMM:7 MM:1 MM:* S:- SM:/"},
            {'-', "A:+ AAA:4 AAM:7 AM:1 AM:* M:/"},
            {'*', "AMM:7 MM:1 MM:+ S:/ SM:-"},
            {'/', "A:* AAM:7 AM:1 AM:+ M:-"},
        };
        std::vector<std::vector<Change>> changes(256);
        for (const auto& [character, list] : rows) {
            std::istringstream in(list);
            for (std::string item; in >> item;)
                changes[static_cast<unsigned char>(character)].push_back(
                    {StickLetters::of(item.substr(0, item.size() - 2)), item.back()});
        }
        return changes;
    }();
    return table[static_cast<unsigned char>(from)];
}

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end()); // value texts are ASCII
}

} // namespace

bool isTrueEquation(const std::string& left, const std::string& right)
{
    try {
        return narrow(Calculator::calculate(widen(left))) == right;
    } catch (const CalcError&) {
        return false;
    }
}

int PuzzleMaker::drawNumber(int size, bool allOperators)
{
    switch (size) {
    case 1:
        return m_random.next() % 9 + 1;
    case 2:
        return m_random.next() % 90 + 10;
    case 3:
        return m_random.next() % 900 + 100;
    default:
        return allOperators ? 1 : 0;
    }
}

std::string PuzzleMaker::drawEquation(const LevelRules& rules)
{
    std::string expression = std::to_string(drawNumber(rules.numberSize, rules.allOperators));
    for (int k = 0; k < rules.operators; ++k) {
        if (!rules.allOperators)
            expression += m_random.next() % 2 == 0 ? '-' : '+';
        else
            expression += "+-*/"[m_random.next() % 4];
        expression += std::to_string(drawNumber(rules.numberSize, rules.allOperators));
    }
    std::string value;
    try {
        value = narrow(Calculator::calculate(widen(expression)));
    } catch (const CalcError&) {
        return {};
    }
    const std::string equation = expression + "=" + value;
    if (value.find_first_of("-/") != std::string::npos || equation.size() > kMaxEquationLength)
        return {};
    return equation;
}

std::vector<std::string> PuzzleMaker::candidates(const std::string& equation, const std::string& letters)
{
    m_candidates.clear();
    m_changesLeft = kChangeBudget;
    std::string text = equation;
    std::vector<bool> changed(equation.size(), false);
    makeCandidates(text, changed, StickLetters::of(letters));
    return m_candidates;
}

// A level's search tries over a million places for 50 puzzles, most of which
// no change with the letters left fits: the letters are counts, the text is
// changed in place, and the places where some change fits are found once, so
// a try that fits nothing costs a draw and a look-up.
void PuzzleMaker::makeCandidates(std::string& text, std::vector<bool>& changed, const StickLetters& letters)
{
    const int length = static_cast<int>(text.size());
    std::array<bool, 32> fits{};
    for (int d = 0; d < length && d < static_cast<int>(fits.size()); ++d) {
        const std::vector<Change>& changes = changesOf(text[d]);
        fits[d] = !changed[d] && text[d] != '='
            && std::any_of(changes.begin(), changes.end(),
                           [&](const Change& change) { return letters.covers(change.code); });
    }
    for (int tries = 0; tries < length * length && m_candidates.empty(); ++tries) {
        const int d = m_random.next() % length;
        if (d < static_cast<int>(fits.size()) && !fits[d])
            continue;
        if (changed[d] || text[d] == '=')
            continue;
        const char was = text[d];
        for (const Change& change : changesOf(was)) {
            if (!letters.covers(change.code))
                continue;
            // Letters that no change can use up would search for ever.
            if (--m_changesLeft < 0) {
                text[d] = was;
                return;
            }
            const StickLetters left = letters.minus(change.code);
            text[d] = change.result;
            if (left.empty()) {
                if (m_candidates.size() < kMaxCandidates)
                    m_candidates.push_back(text);
            } else {
                changed[d] = true;
                makeCandidates(text, changed, left);
                changed[d] = false;
            }
        }
        text[d] = was;
    }
}

bool isWellFormedEquation(const std::string& text)
{
    // Numbers joined by operators, one "=" between two such sides: every
    // number has digits and no leading zero, so "=+19", "5+=3", "+4", "4--2"
    // and "09" all fail.
    int equalsSigns = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && std::isdigit(static_cast<unsigned char>(text[i])))
            continue;
        if (!end && !isOperator(text[i]) && text[i] != '=')
            return false;
        const std::size_t digits = i - start;
        if (digits == 0 || (digits > 1 && text[start] == '0'))
            return false;
        if (!end && text[i] == '=')
            ++equalsSigns;
        start = i + 1;
    }
    return equalsSigns == 1;
}

bool PuzzleMaker::isGoodCandidate(const std::string& text)
{
    if (!isWellFormedEquation(text))
        return false;
    const auto equals = text.find('=');
    try {
        // Both sides, so that "8=3+5" never passes as false.
        const std::wstring left = Calculator::calculate(widen(text.substr(0, equals)));
        return left != Calculator::calculate(widen(text.substr(equals + 1)));
    } catch (const CalcError&) {
        return false;
    }
}

bool PuzzleMaker::make(const LevelRules& rules, MadePuzzle& made)
{
    for (int attempt = 0; attempt < kEquationTries; ++attempt) {
        const std::string equation = drawEquation(rules);
        if (equation.empty())
            continue;
        const std::vector<std::string> spoilt = candidates(equation, rules.letters);
        if (std::none_of(spoilt.begin(), spoilt.end(), isGoodCandidate))
            continue;
        std::string chosen;
        do
            chosen = spoilt[m_random.next() % spoilt.size()];
        while (!isGoodCandidate(chosen));
        made = {chosen, equation, rules.movesAllowed()};
        return true;
    }
    return false;
}

} // namespace matchstick
