// Every set of four card values (1820 multisets of 1-13) is judged against a
// search of its own: exact fractions, every pair combined every way.
#include "modules/cards/model/CardGame.h"
#include "modules/cards/model/Solver.h"

#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <vector>

using namespace cards;

namespace {

// The default comparison looks at both members, so it is right just for values in this one form.
// Numbers written directly as {n, 1} already have it; computed ones have to pass through of().
struct Fraction {
    long long numerator;
    long long denominator; // > 0, lowest terms

    static Fraction of(long long n, long long d)
    {
        // Moves the sign to the numerator: 6 / -4 becomes -6 / 4 and, after the common factor 2,
        // -3 / 2.
        if (d < 0)
            n = -n, d = -d;
        // A zero numerator gives gcd(0, d) = d and so the single form 0 / 1. The denominator must
        // not be zero, which the caller sees to before dividing.
        const long long g = std::gcd(n, d);
        return {n / g, d / g};
    }
    bool operator==(const Fraction&) const = default;
};

// Whether some bracketing and choice of + - × ÷ of the values reaches target.
bool reaches(std::vector<Fraction> values, Fraction target)
{
    // Replaces two values by one result and calls itself with one value fewer, until a single
    // value is left to compare. Since any two values may be joined at each step, every bracketing
    // is covered: 8 / 3, then 3 - 8 / 3 = 1 / 3, then 8 / ( 1 / 3 ) = 24.
    if (values.size() == 1)
        return values[0] == target;
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < values.size(); ++j) {
            // Pairs are taken in both orders because a - b and a ÷ b differ from b - a and b ÷ a.
            // Sums and products are merely tried twice.
            if (i == j)
                continue;
            const Fraction a = values[i], b = values[j];
            std::vector<Fraction> rest;
            for (size_t k = 0; k < values.size(); ++k)
                if (k != i && k != j)
                    rest.push_back(values[k]);
            std::vector<Fraction> results{
                Fraction::of(a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator),
                Fraction::of(a.numerator * b.denominator - b.numerator * a.denominator, a.denominator * b.denominator),
                Fraction::of(a.numerator * b.numerator, a.denominator * b.denominator)};
            // A divisor of zero, such as 3 - 3, gets no quotient, which keeps a zero denominator
            // out of Fraction::of.
            if (b.numerator != 0)
                results.push_back(Fraction::of(a.numerator * b.denominator, a.denominator * b.numerator));
            for (const Fraction& result : results) {
                rest.push_back(result);
                if (reaches(rest, target))
                    return true;
                // Takes the result off again, so the next one is tried with the same remaining
                // values.
                rest.pop_back();
            }
        }
    return false;
}

std::string describe(const std::array<int, 4>& values)
{
    std::ostringstream text;
    text << values[0] << ' ' << values[1] << ' ' << values[2] << ' ' << values[3];
    return text.str();
}

// The numbers an answer uses, sorted.
std::vector<int> numbersIn(const std::wstring& answer)
{
    // Relies on spaces between the tokens. In 8 / ( 3 - 8 / 3 ) the signs and brackets are skipped
    // by their first character, and sorting gives 3, 3, 8, 8.
    std::wistringstream tokens(answer);
    std::vector<int> numbers;
    for (std::wstring token; tokens >> token;)
        if (iswdigit(token[0]))
            numbers.push_back(std::stoi(token));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Ignores what the game reports, since the test reads results from the game itself. A restart is
// agreed to, so the second newGame on the same game can replace the first.
class NullView : public CardGameView {
public:
    void showChanges(Panels) override {}
    void play(SoundId) override {}
    void startGameTimer(GameTimer, int) override {}
    void stopGameTimer(GameTimer) override {}
    bool askRestart() override { return true; }
    void beginCelebration() override {}
};

// A deck whose first deal holds the values, in suits 0-3 so equal values are
// different cards.
std::array<int, kDeckSize> deckDealing(const std::array<int, 4>& values)
{
    std::array<int, kDeckSize> deck{};
    std::vector<int> first;
    // The suit follows the position, so four equal values stay four cards: 1, 1, 1, 1 becomes the
    // codes 0, 1, 2, 3.
    for (int i = 0; i < 4; ++i)
        first.push_back((values[i] - 1) * 4 + i);
    std::vector<int> rest;
    for (int c = 0; c < kDeckSize; ++c)
        if (std::find(first.begin(), first.end(), c) == first.end())
            rest.push_back(c);
    // The 48 other cards fill indexes 0 to 47, and the loop below puts the deal at 51 down to 48,
    // the end from which cards are dealt.
    std::copy(rest.begin(), rest.end(), deck.begin());
    for (int i = 0; i < 4; ++i)
        deck[kDeckSize - 1 - i] = first[i];
    return deck;
}

TEST(EveryDeal, AnswersExactlyWhenTheSearchReaches24)
{
    NullView view;
    RandomSource random(1);
    int unreachable = 0;
    // Each value starts at the one before it, so a set of four comes up once, in ascending order.
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d) {
                    const std::array<int, 4> values{a, b, c, d};
                    SCOPED_TRACE(describe(values));
                    const bool reachable = reaches({{a, 1}, {b, 1}, {c, 1}, {d, 1}}, {24, 1});
                    unreachable += !reachable;

                    // The list the companion prints and the game shows.
                    std::wstring listed[kSolverListSize];
                    const int count = findSolutions(values.data(), 24, listed, kSolverListSize);
                    // Checks both directions: a list where the search finds nothing is as wrong as
                    // an empty list where it finds a way.
                    ASSERT_EQ(count > 0, reachable);
                    // Already sorted because of the loops, which is what lets it be compared with
                    // numbersIn directly.
                    std::vector<int> dealt(values.begin(), values.end());
                    for (int i = 0; i < count; ++i) {
                        EXPECT_EQ(Calculator::calculate(listed[i]), L"24");
                        EXPECT_EQ(numbersIn(listed[i]), dealt) << "each card once";
                    }

                    // 无解 is right only where nothing reaches 24.
                    CardGame game(view, random);
                    game.newGame(deckDealing(values));
                    game.claimNoSolution();
                    EXPECT_EQ(game.current().verdict, reachable ? Verdict::Wrong : Verdict::Right);

                    // The demonstration builds an answer wherever there is one.
                    game.newGame(deckDealing(values));
                    const std::vector<Carry> carries = game.startDemonstration();
                    ASSERT_EQ(carries.empty(), !reachable);
                    for (const Carry& carry : carries) {
                        // The steps have to be made in the order given, through the same calls a
                        // player's carry uses, and finished before endDemonstration.
                        game.pickUp(carry.source);
                        game.drop(carry.destination);
                    }
                    game.endDemonstration();
                    EXPECT_EQ(game.current().verdict, Verdict::Shown);
                    if (reachable) {
                        EXPECT_EQ(game.resultText(), L"24");
                    }
                }
    // Of the 1820 sets, 1362 reach 24. The fixed count catches a mistake that the search and the
    // solver might share.
    EXPECT_EQ(unreachable, 458);
}

} // namespace
