/*
 * Runs a board of digit, operator and bracket blocks from which the player builds an upper and a
 * lower expression that vanish together when their values agree. selectBlock extends or shortens a
 * side, tryEliminate compares the two, and eliminate removes the blocks after a pause; when no
 * digit is left, a clock tick leads to endGame. The hint composes two equal expressions from the
 * blocks at hand and sends them as clicks through the callbacks. m_counts must change together
 * with m_board, and a side's text, count and order table together with the marks. Waits are given
 * to the callbacks with the step to continue with.
 */
#include "EliminationGame.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace elimination {

namespace {

// Positions in kBlockChars and in the counts, right after the digits 0 to 9. They must stay
// consecutive, since the hint picks an operator with kPlus + draw(3) and loops up to kTimes.
constexpr int kPlus = 10;
constexpr int kMinus = 11;
constexpr int kTimes = 12;
constexpr int kHintTries = 1000;
constexpr int kEliminationPauseMs = 300;
constexpr int kCancelPauseMs = 300;
// Longer than kEliminationPauseMs, so an elimination set off by a hint click is over before
// hintClick looks at m_eliminated.
constexpr int kHintClickPauseMs = 800;
constexpr int kEndDelayMs = 500;

// The two expression panels are left out because adding blocks changes no selection.
constexpr Parts kAddedParts = Part::Board | Part::Status | Part::DigitCounts | Part::SymbolCounts;

// The block counts are left out: selecting a block does not take it off the board.
constexpr Parts sideParts(Side side)
{
    return Part::Board | Part::Status | (side == Side::Upper ? Part::Upper : Part::Lower);
}

// Digits at the end of an expression: the number being typed.
int trailingDigits(const std::wstring& text)
{
    // Counts back from the end to the first non-digit: "12+345" gives 3, "12+" gives 0.
    int digits = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it >= L'0' && *it <= L'9'; ++it)
        ++digits;
    return digits;
}

// Value text of an expression, or empty when it has none. Every failure of
// the calculator counts alike: an incomplete expression, a division by zero,
// a value out of range.
std::wstring valueOf(const std::wstring& expression)
{
    try {
        return Calculator::calculate(expression);
    } catch (const CalcError&) {
        return {};
    }
}

// Guards the draw loops of the hint, which would never end without a usable character. The default
// except of -1 matches no index, so nothing is left out.
bool anyAvailable(const EliminationGame::Counts& counts, int first, int last, int except = -1)
{
    for (int i = first; i <= last; ++i)
        if (i != except && counts[i] > 0)
            return true;
    return false;
}

} // namespace

// A digit's index is its own value. The -1 for an unknown character must be caught before indexing
// the counts; placeBlock and eliminate do not check for it.
int charIndex(char block)
{
    for (int i = 0; i < kCharCount; ++i)
        if (kBlockChars[i] == block)
            return i;
    return -1;
}

// The board starts empty, so selectBlock ignores clicks until a newGame has placed blocks.
EliminationGame::EliminationGame(EliminationCallbacks& callbacks, RandomSource& random)
    : m_callbacks(callbacks), m_random(random)
{
    for (auto& column : m_board)
        column.fill(0);
    forgetSelections();
}

char EliminationGame::randomBlock()
{
    // 0 and 1 once in 28, every other digit and the four operators twice,
    // each bracket once.
    const int r = draw(28);
    // With r from 0 to 27, 0 to 9 give the digits once, 10 to 17 give '2' to '9' again, and 18 to
    // 27 index the ten symbols.
    if (r < 10)
        return static_cast<char>('0' + r);
    if (r < 18)
        return static_cast<char>('0' + r - 8);
    return "++--**//()"[r - 18];
}

int EliminationGame::order(int column, int row) const
{
    // The mark decides whose table to read; a free block has no position and gives -1.
    switch (m_mark[column][row]) {
    case Mark::Upper:
        return m_upper.order[column][row];
    case Mark::Lower:
        return m_lower.order[column][row];
    case Mark::Free:
        break;
    }
    return -1;
}

bool EliminationGame::isLastOfSide(int column, int row) const
{
    const Mark mark = m_mark[column][row];
    if (mark == Mark::Free)
        return false;
    // Positions count from 0, so the last of three blocks has order 2. This is the one block of a
    // side that selectBlock will take back.
    return order(column, row) == of(mark == Mark::Upper ? Side::Upper : Side::Lower).count - 1;
}

int EliminationGame::digitTotal() const
{
    int total = 0;
    for (int i = 0; i < kDigitKinds; ++i)
        total += m_counts[i];
    return total;
}

// ---------------------------------------------------------------- games

void EliminationGame::newGame()
{
    // The question is asked only once a block has been clicked or released; a refusal leaves the
    // running game untouched.
    if (m_operations > 0 && !m_callbacks.askRestart())
        return;
    // Zeroed before the blocks go in, because placeBlock adds to the counts and never subtracts
    // what it overwrites.
    m_counts.fill(0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            placeBlock(c, r, randomBlock());
    startGame();
}

void EliminationGame::newGame(const std::array<std::string, kRows>& rows)
{
    if (m_operations > 0 && !m_callbacks.askRestart())
        return;
    m_counts.fill(0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            // The strings are rows from top index to bottom, while the board is indexed by column
            // first. A short row is filled up with '.', and characters that are no block leave the
            // cell empty.
            const char block = c < static_cast<int>(rows[r].size()) ? rows[r][c] : '.';
            m_board[c][r] = 0;
            if (charIndex(block) >= 0)
                placeBlock(c, r, block);
        }
    startGame();
}

void EliminationGame::startGame()
{
    m_score = m_seconds = m_operations = m_eliminated = 0;
    m_lastEquation.clear();
    // Holds a nonzero value until the first elimination counts the real digits, because addBlocks
    // and hint take 0 to mean that the game is over.
    m_digitBlocksLeft = 100;
    forgetSelections();
    m_background = draw(kPictureCount);
    // The end of a game won just before must not empty the new board.
    m_ending = false;
    m_callbacks.stopClock(Clock::GameEnd);
    m_callbacks.startClock(Clock::Seconds, 1000);
    m_callbacks.repaint(kGameParts);
}

// Drops both selections without charge or sound, unlike release, which costs a point for each
// block.
void EliminationGame::forgetSelections()
{
    for (auto& column : m_mark)
        column.fill(Mark::Free);
    for (Selection* side : {&m_upper, &m_lower}) {
        side->text.clear();
        side->count = 0;
        for (auto& column : side->order)
            column.fill(-1);
    }
}

// The cell must be empty or the counts freshly zeroed, and block must be a known character, or the
// counts no longer match the board.
void EliminationGame::placeBlock(int column, int row, char block)
{
    m_board[column][row] = block;
    ++m_counts[charIndex(block)];
}

// Fills up to kAddedAtOnce empty cells at ten points each. With 4 cells empty, all 4 are filled in
// list order for 40 points; with more empty cells than blocks, the places are drawn at random.
// After the last digit has gone, nothing is added.
void EliminationGame::addBlocks()
{
    if (m_digitBlocksLeft == 0)
        return;
    std::vector<std::pair<int, int>> empty;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_board[c][r] == 0)
                empty.emplace_back(c, r);
    const int m = static_cast<int>(empty.size());
    std::vector<char> blocks;
    for (int i = 0; i < std::min(m, kAddedAtOnce); ++i)
        blocks.push_back(randomBlock());
    if (m > 0)
        m_callbacks.play(SoundId::BlockAdd);
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto [c, r] = empty[i];
        if (m > kAddedAtOnce) {
            // At least m - 9 listed cells are still empty, so this ends.
            do {
                std::tie(c, r) = empty[draw(m)];
            } while (m_board[c][r] != 0);
        }
        placeBlock(c, r, blocks[i]);
        m_score -= 10;
    }
    m_callbacks.repaint(kAddedParts);
}

// ---------------------------------------------------------------- selection

void EliminationGame::selectBlock(int column, int row, Side side)
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || m_board[column][row] == 0)
        return;
    const char block = m_board[column][row];
    Selection& selection = of(side);
    // References into the mark and order tables, so the assignments below change the selection
    // itself.
    Mark& mark = m_mark[column][row];
    int& order = selection.order[column][row];
    if (mark == Mark::Free && selection.count < kMaxBlocks) {
        // No number grows beyond five digits; such a click is not even heard.
        if (isDigit(block) && trailingDigits(selection.text) >= kMaxDigits)
            return;
        mark = markOf(side);
        selection.text += static_cast<wchar_t>(block);
        order = selection.count++;
        // A free block joins the end of the side, and the side's last block can be taken back.
        // Each block adds one character, so pop_back keeps the text and the count in step; any
        // other block leaves the selection as it is.
        countClick();
    } else if (mark == markOf(side) && order == selection.count - 1) {
        mark = Mark::Free;
        selection.text.pop_back();
        order = -1;
        --selection.count;
        countClick();
    }
    // Painted before the comparison, so the finished equation is visible during the pause before
    // it is removed.
    m_callbacks.repaint(sideParts(side));
    // A click that completes an equation from the upper side leaves out the select sound; one from
    // the lower side plays it first.
    if (side == Side::Upper) {
        if (!tryEliminate())
            m_callbacks.play(SoundId::BlockSelect);
    } else {
        m_callbacks.play(SoundId::BlockSelect);
        tryEliminate();
    }
}

// The hint's own clicks are paid with its price, not one point each.
void EliminationGame::countClick()
{
    ++m_operations;
    if (!m_hintActive)
        --m_score;
}

// Lets go of all blocks of a side, each costing a point and counting as an operation. It does not
// go through countClick, so the hint's releases are charged too. The number returned tells the
// caller whether anything changed.
int EliminationGame::release(Side side)
{
    Selection& selection = of(side);
    int released = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_mark[c][r] == markOf(side)) {
                m_mark[c][r] = Mark::Free;
                selection.order[c][r] = -1;
                ++m_operations;
                --m_score;
                ++released;
            }
    selection.text.clear();
    selection.count = 0;
    return released;
}

void EliminationGame::clearSide(Side side)
{
    if (release(side) > 0)
        m_callbacks.play(SoundId::Return);
    m_callbacks.repaint(sideParts(side));
}

// Compares values as text and refuses identical expressions, so "3" against "3" does not count,
// nor do two sides worth 0. Testing upper for emptiness is enough, since an empty lower would then
// differ. True means that the elimination has been scheduled, not that it is done.
bool EliminationGame::tryEliminate()
{
    if (m_upper.text.empty() || m_lower.text.empty() || m_upper.text == m_lower.text)
        return false;
    const std::wstring upper = valueOf(m_upper.text);
    const std::wstring lower = valueOf(m_lower.text);
    if (upper.empty() || upper != lower || upper == L"0")
        return false;
    // The child sees the whole equation a moment before it goes.
    m_callbacks.pause(kEliminationPauseMs, [this] { eliminate(); });
    return true;
}

void EliminationGame::eliminate()
{
    // Taken before forgetSelections empties both texts.
    m_lastEquation = m_upper.text + L" = " + m_lower.text;
    m_callbacks.equationCleared(m_lastEquation, m_hintActive);
    m_callbacks.play(SoundId::BlockClear);
    // What the hint finds earns nothing: the points are for the child's own equations.
    const int n = m_upper.count + m_lower.count;
    const int perBlock = m_hintActive ? 0 : 10;
    // For "1+2" against "3", n is 4: 3 * 3 = 9 for the length plus 4 * 10 for the blocks makes 49.
    // The square rewards long equations.
    if (!m_hintActive)
        m_score += (n - 1) * (n - 1);
    // Counted afresh over the whole board, so digits brought in by addBlocks since the last
    // elimination are included.
    m_digitBlocksLeft = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (m_mark[c][r] != Mark::Free) {
                // The count is lowered while the cell still holds its character; the next line
                // erases it.
                --m_counts[charIndex(m_board[c][r])];
                m_board[c][r] = 0;
                ++m_eliminated;
                m_score += perBlock;
            }
            if (isDigit(m_board[c][r]))
                ++m_digitBlocksLeft;
        }
    forgetSelections();
    m_callbacks.repaint(kGameParts);
    if (m_digitBlocksLeft == 0) {
        // The win waits for the clock, so the emptied cells are seen first. A new game started
        // meanwhile cancels it in startGame.
        m_ending = true;
        m_callbacks.startClock(Clock::GameEnd, kEndDelayMs);
    }
}

// ---------------------------------------------------------------- clock and end

void EliminationGame::tick(Clock clock)
{
    switch (clock) {
    case Clock::Seconds:
        if (m_seconds < kLastSecond)
            ++m_seconds;
        // The time stays at kLastSecond once reached, and the clock is stopped there.
        if (m_seconds >= kLastSecond)
            m_callbacks.stopClock(Clock::Seconds);
        m_callbacks.repaint(Part::Status);
        break;
    case Clock::GameEnd:
        endGame();
        break;
    }
}

void EliminationGame::endGame()
{
    m_ending = false;
    // Stopped before the win is announced, so a repeating clock cannot end the same game twice.
    m_callbacks.stopClock(Clock::GameEnd);
    m_callbacks.stopClock(Clock::Seconds);
    for (auto& column : m_board)
        column.fill(0);
    // Symbols clicked in the last half second go with their blocks.
    forgetSelections();
    m_counts.fill(0);
    m_callbacks.repaint(kGameParts);
    m_callbacks.play(SoundId::Win);
    m_callbacks.gameWon();
    m_callbacks.message(text::kWon, text::kWonCaption);
}

// ---------------------------------------------------------------- hint

void EliminationGame::hint()
{
    m_hintActive = true;
    if (m_digitBlocksLeft == 0)
        return endHint();
    if (digitTotal() < 10 || !anyAvailable(m_counts, kPlus, kTimes)) {
        hintFailed();
        return endHint();
    }
    const int released = release(Side::Upper) + release(Side::Lower);
    if (released == 0)
        return findHint();
    m_callbacks.play(SoundId::Return);
    // Both panels: the upper one must not keep showing what was let go.
    m_callbacks.repaint(Part::Board | Part::Status | Part::Upper | Part::Lower);
    m_callbacks.pause(kCancelPauseMs, [this] { findHint(); });
}

// Works on a copy of the counts, so a failed search changes nothing on the board. The 100 points
// are taken only when both expressions exist; points for released blocks are spent either way.
void EliminationGame::findHint()
{
    Counts copy = m_counts;
    std::string first;
    std::string second;
    if (!hintFirstExpression(copy, first) || !hintSecondExpression(copy, first, second)) {
        hintFailed();
        return endHint();
    }
    m_score -= 100;
    // The lower side is clicked in the continuation of the upper one, and m_eliminated is read
    // again at that moment as its starting value.
    hintClick(first, Side::Upper, 0, m_eliminated,
              [this, second] { hintClick(second, Side::Lower, 0, m_eliminated, [this] { endHint(); }); });
}

// Draws two digits from 1 to 9 and one of + - *, taking each out of copy so that the second
// expression cannot use the same blocks. Both numbers have one digit, and hintSecondExpression
// relies on this when it reads positions 0, 1 and 2.
bool EliminationGame::hintFirstExpression(Counts& copy, std::string& first)
{
    // Every draw below repeats only while a usable character exists.
    if (!anyAvailable(copy, 1, 9))
        return false;
    int a = 0;
    do {
        a = draw(9) + 1;
    } while (copy[a] <= 0);
    --copy[a];

    if (!anyAvailable(copy, kPlus, kTimes))
        return false;
    int op = 0;
    do {
        op = kPlus + draw(3);
    } while (copy[op] <= 0);
    --copy[op];

    // Equal digits are ruled out for a subtraction, since its value 0 would be refused by
    // tryEliminate.
    const bool minus = op == kMinus;
    if (!anyAvailable(copy, 1, 9, minus ? a : -1))
        return false;
    int b = 0;
    do {
        b = draw(9) + 1;
    } while (copy[b] <= 0 || (minus && b == a));
    --copy[b];

    // Keeps the difference positive: 3 and 7 become "7-3".
    if (minus && a < b)
        std::swap(a, b);
    first = std::to_string(a) + kBlockChars[op] + std::to_string(b);
    return true;
}

// Tries random ways of writing the value until the remaining blocks allow one. The number of tries
// is limited because there may be no such expression.
bool EliminationGame::hintSecondExpression(const Counts& copy, const std::string& first, std::string& second)
{
    const int a = first[0] - '0';
    const int b = first[2] - '0';
    const int value = first[1] == '+' ? a + b : first[1] == '-' ? a - b : a * b;
    for (int attempt = 0; attempt < kHintTries; ++attempt) {
        if (copy[kPlus] > 0) {
            const int j = draw(value);
            // For value 12, j = 5 gives "5+7" and j = 0 gives the plain "12".
            second = j == 0 ? std::to_string(value) : std::to_string(j) + "+" + std::to_string(value - j);
        } else if (copy[kMinus] > 0) {
            const int j = draw(9) + 1;
            // Used when no plus is left: for value 7, j = 4 gives "11-4".
            second = std::to_string(value + j) + "-" + std::to_string(j);
        } else {
            return false;
        }
        // The text must differ from the first, or tryEliminate would refuse the pair. Then each
        // character is checked against its supply: "11-4" needs two blocks of 1.
        bool usable = second != first;
        for (int i = 0; i <= kTimes && usable; ++i)
            usable = copy[i] - static_cast<int>(std::count(second.begin(), second.end(), kBlockChars[i])) >= 0;
        if (usable)
            return true;
    }
    return false;
}

// Clicks one character, waits, then calls itself for the next; at the end of the expression it
// hands over to next. When no free block is found, the hint ends there.
void EliminationGame::hintClick(std::string expression, Side side, size_t at, int eliminatedBefore,
                                std::function<void()> next)
{
    if (at == expression.size())
        return next();
    const auto [column, row] = firstFreeBlock(expression[at]);
    if (column < 0)
        return endHint();
    m_callbacks.click(column, row, side);
    // Captured by value, because this call has returned by the time a delayed continuation runs.
    m_callbacks.pause(kHintClickPauseMs, [=, this] {
        // A prefix of the lower expression may already equal the upper one
        // (the "1" of "10-9" against "4-3"): the pair is gone, so stop there.
        if (m_eliminated != eliminatedBefore)
            return endHint();
        hintClick(expression, side, at + 1, eliminatedBefore, next);
    });
}

// Searches column by column and passes over marked blocks, so a repeated character such as the
// second 1 of "11" gets a block of its own.
std::pair<int, int> EliminationGame::firstFreeBlock(char block) const
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_board[c][r] == block && m_mark[c][r] == Mark::Free)
                return {c, r};
    return {-1, -1};
}

void EliminationGame::hintFailed() { m_callbacks.message(text::kHintFailed, text::kHintCaption); }

} // namespace elimination
