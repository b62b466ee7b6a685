#include "EliminationGame.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace elimination {

namespace {

constexpr int kPlus = 10;
constexpr int kMinus = 11;
constexpr int kTimes = 12;
constexpr int kHintTries = 1000;
constexpr int kEliminationPauseMs = 300;
constexpr int kCancelPauseMs = 300;
constexpr int kHintClickPauseMs = 800;
constexpr int kEndDelayMs = 500;

const char* const kMaskAll = "101111110";
const char* const kMaskAdded = "101110000";
const char* const kMaskUpper = "101000100";
const char* const kMaskLower = "101000010";
const char* const kMaskClock = "001000000";

// Digits at the end of an expression: the number being typed.
int TrailingDigits(const std::wstring& text)
{
    int digits = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it >= L'0' && *it <= L'9'; ++it)
        ++digits;
    return digits;
}

// Value text of an expression, or empty when it has none. Every failure of
// the calculator counts alike: an incomplete expression, a division by zero,
// a value out of range.
std::wstring ValueOf(const std::wstring& expression)
{
    try {
        return Calculator::Calculate(expression);
    } catch (const CalcError&) {
        return {};
    }
}

bool AnyAvailable(const EliminationGame::Counts& counts, int first, int last, int except = -1)
{
    for (int i = first; i <= last; ++i)
        if (i != except && counts[i] > 0)
            return true;
    return false;
}

} // namespace

int CharIndex(char block)
{
    for (int i = 0; i < kCharCount; ++i)
        if (kBlockChars[i] == block)
            return i;
    return -1;
}

EliminationGame::EliminationGame(EliminationCallbacks& callbacks, RandomSource& random)
    : m_callbacks(callbacks), m_random(random)
{
    for (auto& column : m_board)
        column.fill(0);
    ForgetSelections();
}

char EliminationGame::RandomBlock()
{
    // 0 and 1 once in 28, every other digit and the four operators twice,
    // each bracket once.
    const int r = Draw(28);
    if (r < 10)
        return static_cast<char>('0' + r);
    if (r < 18)
        return static_cast<char>('0' + r - 8);
    return "++--**//()"[r - 18];
}

int EliminationGame::Order(int column, int row) const
{
    switch (m_mark[column][row]) {
    case 1: return m_upper.order[column][row];
    case 2: return m_lower.order[column][row];
    default: return -1;
    }
}

bool EliminationGame::IsLastOfSide(int column, int row) const
{
    const int mark = m_mark[column][row];
    if (mark == 0)
        return false;
    return Order(column, row) == Of(static_cast<Side>(mark)).count - 1;
}

int EliminationGame::DigitTotal() const
{
    int total = 0;
    for (int i = 0; i < kDigitKinds; ++i)
        total += m_counts[i];
    return total;
}

// ---------------------------------------------------------------- games

void EliminationGame::NewGame()
{
    if (m_nOperations > 0 && !m_callbacks.AskRestart())
        return;
    m_counts.fill(0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            PlaceBlock(c, r, RandomBlock());
    StartGame();
}

void EliminationGame::NewGame(const std::array<std::string, kRows>& rows)
{
    if (m_nOperations > 0 && !m_callbacks.AskRestart())
        return;
    m_counts.fill(0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const char block = c < static_cast<int>(rows[r].size()) ? rows[r][c] : '.';
            m_board[c][r] = 0;
            if (CharIndex(block) >= 0)
                PlaceBlock(c, r, block);
        }
    StartGame();
}

void EliminationGame::StartGame()
{
    m_nScore = m_nSeconds = m_nOperations = m_nEliminated = 0;
    m_strLastEquation.clear();
    m_nDigitBlocksLeft = 100;
    ForgetSelections();
    m_nBackground = Draw(kPictureCount);
    // The end of a game won just before must not empty the new board.
    m_callbacks.StopTimer(kEndTimer);
    m_callbacks.StartTimer(kClockTimer, 1000);
    m_callbacks.Repaint(kMaskAll);
}

void EliminationGame::ForgetSelections()
{
    for (auto& column : m_mark)
        column.fill(0);
    for (Selection* side : {&m_upper, &m_lower}) {
        side->text.clear();
        side->count = 0;
        for (auto& column : side->order)
            column.fill(-1);
    }
}

void EliminationGame::PlaceBlock(int column, int row, char block)
{
    m_board[column][row] = block;
    ++m_counts[CharIndex(block)];
}

void EliminationGame::AddBlocks()
{
    if (m_nDigitBlocksLeft == 0)
        return;
    std::vector<std::pair<int, int>> empty;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_board[c][r] == 0)
                empty.emplace_back(c, r);
    const int m = static_cast<int>(empty.size());
    std::vector<char> blocks;
    for (int i = 0; i < std::min(m, kAddedAtOnce); ++i)
        blocks.push_back(RandomBlock());
    if (m > 0)
        m_callbacks.Play(sound::kAdd);
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto [c, r] = empty[i];
        if (m > kAddedAtOnce) {
            // At least m - 9 listed cells are still empty, so this ends.
            do {
                std::tie(c, r) = empty[Draw(m)];
            } while (m_board[c][r] != 0);
        }
        PlaceBlock(c, r, blocks[i]);
        m_nScore -= 10;
    }
    m_callbacks.Repaint(kMaskAdded);
}

// ---------------------------------------------------------------- selection

void EliminationGame::SelectBlock(int column, int row, Side side)
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || m_board[column][row] == 0)
        return;
    const char block = m_board[column][row];
    Selection& selection = Of(side);
    int& mark = m_mark[column][row];
    int& order = selection.order[column][row];
    if (mark == 0 && selection.count < kMaxBlocks) {
        // No number grows beyond five digits; such a click is not even heard.
        if (IsDigit(block) && TrailingDigits(selection.text) >= kMaxDigits)
            return;
        mark = static_cast<int>(side);
        selection.text += static_cast<wchar_t>(block);
        order = selection.count++;
        ++m_nOperations;
        --m_nScore;
    } else if (mark == static_cast<int>(side) && order == selection.count - 1) {
        mark = 0;
        selection.text.pop_back();
        order = -1;
        --selection.count;
        ++m_nOperations;
        --m_nScore;
    }
    if (side == Side::Upper) {
        m_callbacks.Repaint(kMaskUpper);
        if (!TryEliminate())
            m_callbacks.Play(sound::kSelect);
    } else {
        m_callbacks.Repaint(kMaskLower);
        m_callbacks.Play(sound::kSelect);
        TryEliminate();
    }
}

int EliminationGame::Release(Side side)
{
    Selection& selection = Of(side);
    int released = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_mark[c][r] == static_cast<int>(side)) {
                m_mark[c][r] = 0;
                selection.order[c][r] = -1;
                ++m_nOperations;
                --m_nScore;
                ++released;
            }
    selection.text.clear();
    selection.count = 0;
    return released;
}

void EliminationGame::ClearSide(Side side)
{
    if (Release(side) > 0)
        m_callbacks.Play(sound::kReturn);
    m_callbacks.Repaint(side == Side::Upper ? kMaskUpper : kMaskLower);
}

bool EliminationGame::TryEliminate()
{
    if (m_upper.text.empty() || m_lower.text.empty() || m_upper.text == m_lower.text)
        return false;
    const std::wstring upper = ValueOf(m_upper.text);
    const std::wstring lower = ValueOf(m_lower.text);
    if (upper.empty() || upper != lower || upper == L"0")
        return false;
    m_strLastEquation = m_upper.text + L" = " + m_lower.text;
    m_callbacks.EquationCleared(m_strLastEquation, m_bHintActive);
    Eliminate();
    return true;
}

void EliminationGame::Eliminate()
{
    m_callbacks.Sleep(kEliminationPauseMs);
    m_callbacks.Play(sound::kClear);
    const int n = m_upper.count + m_lower.count;
    m_nScore += (n - 1) * (n - 1);
    m_nDigitBlocksLeft = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (m_mark[c][r] != 0) {
                --m_counts[CharIndex(m_board[c][r])];
                m_board[c][r] = 0;
                ++m_nEliminated;
                m_nScore += 10;
            }
            if (IsDigit(m_board[c][r]))
                ++m_nDigitBlocksLeft;
        }
    ForgetSelections();
    m_callbacks.Repaint(kMaskAll);
    if (m_nDigitBlocksLeft == 0)
        m_callbacks.StartTimer(kEndTimer, kEndDelayMs);
}

// ---------------------------------------------------------------- clock and end

void EliminationGame::OnTimer(int id)
{
    if (id == kClockTimer) {
        if (m_nSeconds < kLastSecond)
            ++m_nSeconds;
        if (m_nSeconds >= kLastSecond)
            m_callbacks.StopTimer(kClockTimer);
        m_callbacks.Repaint(kMaskClock);
    } else if (id == kEndTimer) {
        EndGame();
    }
}

void EliminationGame::EndGame()
{
    m_callbacks.StopTimer(kEndTimer);
    m_callbacks.StopTimer(kClockTimer);
    for (auto& column : m_board)
        column.fill(0);
    // Symbols clicked in the last half second go with their blocks.
    ForgetSelections();
    m_counts.fill(0);
    m_callbacks.Repaint(kMaskAll);
    m_callbacks.Play(sound::kWin);
    m_callbacks.GameWon();
    m_callbacks.Message(text::kWon, text::kWonCaption);
}

// ---------------------------------------------------------------- hint

void EliminationGame::Hint()
{
    m_bHintActive = true;
    const auto finish = [this] { m_bHintActive = false; };
    if (m_nDigitBlocksLeft == 0)
        return finish();
    if (DigitTotal() < 10 || !AnyAvailable(m_counts, kPlus, kTimes)) {
        HintFailed();
        return finish();
    }
    const int released = Release(Side::Upper) + Release(Side::Lower);
    if (released > 0) {
        m_callbacks.Play(sound::kReturn);
        // Both panels: the upper one must not keep showing what was let go.
        m_callbacks.Repaint("101000110");
        m_callbacks.Sleep(kCancelPauseMs);
    }
    Counts copy = m_counts;
    std::string first;
    std::string second;
    if (!HintFirstExpression(copy, first) || !HintSecondExpression(copy, first, second)) {
        HintFailed();
        return finish();
    }
    m_nScore -= 100;
    if (HintClick(first, Side::Upper))
        HintClick(second, Side::Lower);
    finish();
}

bool EliminationGame::HintFirstExpression(Counts& copy, std::string& first)
{
    // Every draw below repeats only while a usable character exists.
    if (!AnyAvailable(copy, 1, 9))
        return false;
    int a = 0;
    do {
        a = Draw(9) + 1;
    } while (copy[a] <= 0);
    --copy[a];

    if (!AnyAvailable(copy, kPlus, kTimes))
        return false;
    int op = 0;
    do {
        op = kPlus + Draw(3);
    } while (copy[op] <= 0);
    --copy[op];

    const bool minus = op == kMinus;
    if (!AnyAvailable(copy, 1, 9, minus ? a : -1))
        return false;
    int b = 0;
    do {
        b = Draw(9) + 1;
    } while (copy[b] <= 0 || (minus && b == a));
    --copy[b];

    if (minus && a < b)
        std::swap(a, b);
    first = std::to_string(a) + kBlockChars[op] + std::to_string(b);
    return true;
}

bool EliminationGame::HintSecondExpression(const Counts& copy, const std::string& first, std::string& second)
{
    const int a = first[0] - '0';
    const int b = first[2] - '0';
    const int value = first[1] == '+' ? a + b : first[1] == '-' ? a - b : a * b;
    for (int attempt = 0; attempt < kHintTries; ++attempt) {
        if (copy[kPlus] > 0) {
            const int j = Draw(value);
            second = j == 0 ? std::to_string(value) : std::to_string(j) + "+" + std::to_string(value - j);
        } else if (copy[kMinus] > 0) {
            const int j = Draw(9) + 1;
            second = std::to_string(value + j) + "-" + std::to_string(j);
        } else {
            return false;
        }
        bool usable = second != first;
        for (int i = 0; i <= kTimes && usable; ++i)
            usable = copy[i] - static_cast<int>(std::count(second.begin(), second.end(), kBlockChars[i])) >= 0;
        if (usable)
            return true;
    }
    return false;
}

bool EliminationGame::HintClick(const std::string& expression, Side side)
{
    const int eliminatedBefore = m_nEliminated;
    for (char block : expression) {
        bool found = false;
        for (int c = 0; c < kColumns && !found; ++c)
            for (int r = 0; r < kRows && !found; ++r)
                if (m_board[c][r] == block && m_mark[c][r] == 0) {
                    found = true;
                    m_callbacks.Click(c, r, side);
                }
        if (!found)
            return false;
        m_callbacks.Sleep(kHintClickPauseMs);
        // A prefix of the lower expression may already equal the upper one
        // (the "1" of "10-9" against "4-3"): the pair is gone, so stop there.
        if (m_nEliminated != eliminatedBefore)
            return false;
    }
    return true;
}

void EliminationGame::HintFailed()
{
    m_callbacks.Message(text::kHintFailed, text::kHintCaption);
}

} // namespace elimination
