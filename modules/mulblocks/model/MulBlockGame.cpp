#include "MulBlockGame.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <cstdlib>

namespace mulblocks {

namespace {

// A template cuts the first `factors` digits as the two factors, with the
// sign after the first `left` of them; the remaining digits are the product.
struct EquationTemplate {
    int factors;
    int left;
};

const std::vector<EquationTemplate>& TemplatesFor(int n)
{
    static const std::array<std::vector<EquationTemplate>, kMaxSelection + 1> templates{{
        {},
        {},
        {},
        {{2, 1}},
        {{3, 2}, {3, 1}, {2, 1}},
        {{4, 3}, {4, 1}, {3, 2}, {3, 1}},
        {{5, 4}, {5, 1}, {3, 2}, {3, 1}},
        {{6, 5}, {6, 1}, {4, 3}, {4, 2}, {4, 1}},
        {{7, 6}, {7, 1}, {4, 3}, {4, 2}, {4, 1}},
    }};
    return templates[n];
}

bool HasLeadingZero(const std::wstring& number) { return number.size() > 1 && number[0] == L'0'; }

int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

const std::array<MulBlockLevel, kLevelCount>& LevelTable()
{
    static const std::array<MulBlockLevel, kLevelCount> levels{{
        {-1, 1, 1, -1},    {-1, 3, 3, -1},   {-1, 5, 5, -1},    {-1, 10, 10, 5},   {0, 5, -1, 10},
        {1, 10, -1, 5},    {2, 20, -1, 5},   {3, 20, -1, 5},    {4, 20, -1, 5},    {5, 20, -1, 6},
        {6, 20, -1, 7},    {7, 20, -1, 8},   {8, 20, -1, 8},    {9, 20, -1, 8},    {-1, 50, 50, 2},
        {-1, 80, 50, 2},   {-1, 100, 80, 3}, {-1, 100, 100, 3}, {-1, 150, 100, 4}, {-1, 200, 100, 4},
    }};
    return levels;
}

int EquationScore(int n, int g)
{
    return g > 0 ? (n - g) * (n - g) + 10 * g * g : n * n - 9;
}

std::wstring ReadDigitsAsEquation(const std::vector<int>& digits)
{
    const int n = static_cast<int>(digits.size());
    if (n < 3 || n > kMaxSelection)
        return {};
    std::wstring all;
    for (int d : digits)
        all += static_cast<wchar_t>(L'0' + d);
    for (const EquationTemplate& t : TemplatesFor(n)) {
        const std::wstring left = all.substr(0, t.left);
        const std::wstring right = all.substr(t.left, t.factors - t.left);
        const std::wstring product = all.substr(t.factors);
        if (HasLeadingZero(left) || HasLeadingZero(right) || HasLeadingZero(product))
            continue;
        std::wstring value;
        try {
            value = Calculator::Calculate(left + L"*" + right);
        } catch (const CalcError&) {
            continue; // any failure of the calculator: this template does not match
        }
        if (value == product)
            return left + L"×" + right + L" = " + product;
    }
    return {};
}

void ReorderZeroEquation(std::vector<int>& blocks, const std::array<MulBlock, kBlockCount>& board)
{
    if (blocks.size() < 2 || board[blocks[0]].value != 0 || board[blocks[1]].value != 0)
        return;
    for (size_t i = 2; i < blocks.size(); ++i) {
        if (board[blocks[i]].value != 0) {
            std::swap(blocks[1], blocks[i]);
            return;
        }
    }
}

MulBlockGame::MulBlockGame(MulBlockCallbacks& callbacks, RandomSource& random)
    : m_callbacks(callbacks), m_random(random)
{
    m_selection.fill(-1);
    for (auto& column : m_grid)
        column.fill(-1);
    for (int k = 0; k < kBlockCount; ++k) {
        MulBlock& block = m_blocks[k];
        block.column = k % kColumns;
        block.row = kFirstRow + k / kColumns;
        block.y = (block.row - kFirstRow) * kBlockSize;
        m_grid[block.column][block.row] = k;
    }
}

int MulBlockGame::ShownLevelNumber() const
{
    return std::min(m_nLevel, kLevelCount - 1) + 1;
}

int MulBlockGame::Goal() const
{
    return CurrentLevel().goal;
}

// ---------------------------------------------------------------- new game

void MulBlockGame::NewGame()
{
    if (m_nPhase != -1)
        return;
    if (m_nLife > 0 && m_nLevel < kLevelCount && !m_callbacks.AskRestart())
        return;

    // A life change still floating from the last game would come back on the new one.
    m_callbacks.StopTimer(kLifeChangeTimer);
    m_strLifeChange.clear();
    m_nLevelFrame = m_nHistoryScroll = m_nLifeFrame = m_nGameOverFrame = 0;
    m_nPhase = -1;
    m_nLevel = 0;
    m_nLife = kStartLife;
    m_nSelected = 0;
    m_selection.fill(-1);
    m_strDigits.clear();
    m_strMessage = message::kInstruction;
    m_nTargetsPlaced = m_nTargetsCleared = 0;
    m_removed.fill(0);
    for (std::wstring& line : m_lines)
        line.clear();

    for (auto& column : m_grid)
        column.fill(-1);
    for (int c = 0; c < kColumns; ++c) {
        for (int j = 0; j < 10; ++j) {
            const int k = c + kColumns * j;
            MulBlock& block = m_blocks[k];
            block.column = c;
            block.row = kFirstRow + j;
            block.x = c * kBlockSize;
            block.y = j * kBlockSize;
            block.state = kNormal;
            block.value = Draw(9) + 1;
            if (Draw(100) == 0)
                block.value = 0;
            m_grid[c][block.row] = k;
        }
    }
    PlaceTargets();
    m_callbacks.Repaint(area::kAll);
}

void MulBlockGame::LoadBoard(const std::array<int, kBlockCount>& values)
{
    for (auto& column : m_grid)
        column.fill(-1);
    for (int k = 0; k < kBlockCount; ++k) {
        MulBlock& block = m_blocks[k];
        block = MulBlock{};
        block.column = k % kColumns;
        block.row = kFirstRow + k / kColumns;
        block.x = block.column * kBlockSize;
        block.y = (block.row - kFirstRow) * kBlockSize;
        block.value = values[k];
        m_grid[block.column][block.row] = k;
    }
    m_nSelected = 0;
    m_selection.fill(-1);
    m_strDigits.clear();
    m_lines[0].clear();
}

void MulBlockGame::PlaceTargets()
{
    m_nTargetsPlaced = m_nTargetsCleared = 0;
    const MulBlockLevel& level = CurrentLevel();
    if (level.targetDigit == -1) {
        for (int k = 0; k < kBlockCount; ++k)
            m_blocks[k].target = k < level.initial;
        for (int i = 0; i < 500; ++i) {
            const int a = Draw(kBlockCount);
            const int b = Draw(kBlockCount);
            std::swap(m_blocks[a].target, m_blocks[b].target);
        }
        m_nTargetsPlaced = level.initial;
        return;
    }
    for (MulBlock& block : m_blocks) {
        block.target = m_nTargetsPlaced < level.goal && block.value == level.targetDigit;
        if (block.target)
            ++m_nTargetsPlaced;
    }
}

// ---------------------------------------------------------------- selection

std::vector<int> MulBlockGame::SelectionDigits() const
{
    std::vector<int> digits;
    for (int i = 0; i < m_nSelected; ++i)
        digits.push_back(m_blocks[m_selection[i]].value);
    return digits;
}

int MulBlockGame::SelectedTargets() const
{
    int g = 0;
    for (int i = 0; i < m_nSelected; ++i)
        g += m_blocks[m_selection[i]].target ? 1 : 0;
    return g;
}

void MulBlockGame::Select(int block)
{
    m_blocks[block].state = kSelected;
    m_selection[m_nSelected++] = block;
}

void MulBlockGame::DeselectLast()
{
    const int block = m_selection[--m_nSelected];
    m_blocks[block].state = kNormal;
    m_selection[m_nSelected] = -1;
}

void MulBlockGame::ClearSelection()
{
    while (m_nSelected > 0)
        DeselectLast();
}

std::wstring MulBlockGame::ReadEquation() const
{
    return ReadDigitsAsEquation(SelectionDigits());
}

bool MulBlockGame::IsSelectionConnected() const
{
    if (m_nSelected == 0)
        return true;
    std::array<bool, kMaxSelection> visited{};
    std::array<int, kMaxSelection> pending{};
    int pendingCount = 0;
    visited[0] = true;
    pending[pendingCount++] = 0;
    int reached = 1;
    while (pendingCount > 0) {
        const MulBlock& from = m_blocks[m_selection[pending[--pendingCount]]];
        for (int i = 0; i < m_nSelected; ++i) {
            const MulBlock& to = m_blocks[m_selection[i]];
            if (visited[i] || std::abs(to.column - from.column) > 1 || std::abs(to.row - from.row) > 1)
                continue;
            visited[i] = true;
            pending[pendingCount++] = i;
            ++reached;
        }
    }
    return reached == m_nSelected;
}

void MulBlockGame::ClickBlock(int x, int y)
{
    if (!AcceptsMoves())
        return;
    const int column = x < kBoardEdge ? -1 : (x - kBoardEdge) / kBlockSize;
    const int row = y < kBoardEdge ? -1 : (y - kBoardEdge) / kBlockSize + kFirstRow;
    if (column >= 0 && column < kColumns && row >= kFirstRow && row < kRows) {
        const int block = m_grid[column][row];
        const bool free = block >= 0 && m_blocks[block].state == kNormal;
        if (free && m_nSelected == kMaxSelection)
            m_strMessage = message::kTooMany;
        if (free && m_nSelected < kMaxSelection) {
            m_callbacks.Play(sound::kSelect);
            m_strDigits += static_cast<wchar_t>(L'0' + m_blocks[block].value);
            Select(block);
            const std::wstring equation = ReadEquation();
            if (!equation.empty() && IsSelectionConnected()) {
                m_lines[0] = equation;
                m_strMessage = message::kFound;
                m_callbacks.Play(sound::kEquationReady);
            } else {
                m_lines[0].clear();
                if (!equation.empty())
                    m_strMessage = message::kNotConnected;
                else
                    m_strMessage = m_nSelected < 3 ? message::kInstruction : message::kNoEquation;
            }
        } else {
            m_callbacks.Play(sound::kError);
        }
    }
    m_callbacks.Repaint(area::kBoardEquationMessage);
}

// ---------------------------------------------------------------- submitting

void MulBlockGame::Submit()
{
    if (!AcceptsMoves() || m_nSelected == 0)
        return;
    const bool right = m_nSelected >= 3 && !m_lines[0].empty();
    m_callbacks.EquationJudged(m_strDigits, right ? m_lines[0] : std::wstring(), right);
    if (right)
        SubmitEquation();
    else
        SubmitWrong();
}

void MulBlockGame::SubmitWrong()
{
    m_callbacks.Play(sound::kNoEquation);
    const int loss = m_nSelected * m_nSelected;
    m_nLife -= loss;
    m_strLifeChange = L"-" + std::to_wstring(loss);
    m_strMessage = message::kLoss;
    m_callbacks.StartTimer(kLifeChangeTimer, kLifeChangeMs);
    ClearSelection();
    m_strDigits.clear();
    m_lines[0].clear();
    if (m_nLife > 0) {
        m_callbacks.Repaint(area::kBoardEquationMessage);
        return;
    }
    m_callbacks.Play(sound::kLifeRunOut);
    m_callbacks.GameEnded(false);
    m_strMessage = message::kGameOver;
    for (int g = 0; g < kGameOverFrames; ++g) {
        ++m_nGameOverFrame;
        m_callbacks.Repaint(area::kAll);
        // Without a pause the text would arrive in one flash.
        m_callbacks.Pause(15);
    }
}

void MulBlockGame::PayGainPoint()
{
    if (m_nGainLeft > 0) {
        ++m_nLife;
        --m_nGainLeft;
    }
}

void MulBlockGame::SubmitEquation()
{
    const int gain = EquationScore(m_nSelected, SelectedTargets());
    m_nGainLeft = gain;
    m_strLifeChange = L"+" + std::to_wstring(gain);
    m_strMessage = message::kGain;
    m_nLifeFrame = 1;

    VanishSelection();
    std::array<bool, kColumns> topRowEmptied{};
    std::vector<int> landing = LandingList(topRowEmptied);
    Refill();
    m_callbacks.Pause(25);
    // Where a top-row block went, the first new block of that column lands.
    for (int c = 0; c < kColumns; ++c)
        if (topRowEmptied[c])
            landing.push_back(m_grid[c][kFirstRow - 1]);
    AnimateFall(ApplyGravity(), landing);

    for (int i = 0; i < m_nSelected; ++i)
        m_blocks[m_selection[i]].state = kNormal;
    for (MulBlock& block : m_blocks)
        if (block.state == kFalling)
            block.state = kNormal;
    m_nSelected = 0;
    m_selection.fill(-1);
    m_removed.fill(0);
    m_nLife += m_nGainLeft;
    m_nGainLeft = 0;
    m_nLifeFrame = 0;
    // The gain floated up through both panels: neither may keep a piece of it.
    m_callbacks.Repaint(area::kStatusEquation);
    if (m_nTargetsCleared >= CurrentLevel().goal)
        BeginLevelComplete();
}

void MulBlockGame::VanishSelection()
{
    for (int i = 0; i < m_nSelected; ++i) {
        MulBlock& block = m_blocks[m_selection[i]];
        m_callbacks.Play(sound::kVanish);
        if (block.target)
            ++m_nTargetsCleared;
        if (!m_strDigits.empty())
            m_strDigits.erase(0, 1);
        for (int frame = kVanishFirst; frame <= kVanishLast + 1; ++frame) {
            block.state = frame > kVanishLast ? kGone : frame;
            PayGainPoint();
            ++m_nLifeFrame;
            m_callbacks.Repaint(area::kAll);
            m_callbacks.Pause(3);
        }
    }
}

std::vector<int> MulBlockGame::LandingList(std::array<bool, kColumns>& topRowEmptied) const
{
    std::vector<int> landing;
    for (int i = 0; i < m_nSelected; ++i) {
        const MulBlock& block = m_blocks[m_selection[i]];
        if (block.row > kFirstRow) {
            const int above = m_grid[block.column][block.row - 1];
            if (above >= 0 && m_blocks[above].state == kNormal)
                landing.push_back(above);
        } else if (block.row == kFirstRow) {
            topRowEmptied[block.column] = true;
        }
    }
    return landing;
}

void MulBlockGame::Refill()
{
    const MulBlockLevel& level = CurrentLevel();
    for (int i = m_nSelected - 1; i >= 0; --i) {
        const int k = m_selection[i];
        MulBlock& block = m_blocks[k];
        block.state = kFalling;
        block.value = Draw(9) + 1;
        if (Draw(30) == 0)
            block.value = 0;
        if (level.targetDigit != -1 && level.frequency > 0 && Draw(level.frequency) == 0)
            block.value = level.targetDigit;
        block.target = false;
        if (m_nTargetsPlaced < level.goal && level.initial < level.goal) {
            if (level.targetDigit != -1)
                block.target = block.value == level.targetDigit;
            else
                block.target = level.frequency > 0 && Draw(level.frequency) == 0;
            if (block.target)
                ++m_nTargetsPlaced;
        }
        const int removed = ++m_removed[block.column];
        m_grid[block.column][block.row] = -1;
        block.row = kFirstRow - removed;
        block.y = (block.row - kFirstRow) * kBlockSize;
        m_grid[block.column][block.row] = k;
    }
}

// Lets every column with removed blocks close its gaps in the grid; the
// blocks keep their pixel positions and fall there in the animation.
std::vector<int> MulBlockGame::ApplyGravity()
{
    std::vector<int> falling;
    for (int c = 0; c < kColumns; ++c) {
        if (m_removed[c] == 0)
            continue;
        auto& cells = m_grid[c];
        int j = kRows - 1;
        int k = kRows - 1;
        do {
            while (j >= 2 && !(j < kRows - 1 && cells[j] >= 0 && cells[j + 1] < 0))
                --j;
            while (k >= kFirstRow && !(cells[k] < 0 && (k == kRows - 1 || cells[k + 1] >= 0)))
                --k;
            if (j < 1 || k < kFirstRow || cells[j] < 0 || j >= k)
                break; // nothing left to fall (a full column)
            const int block = cells[j];
            falling.push_back(block);
            m_blocks[block].state = kFalling;
            cells[k] = block;
            cells[j] = -1;
            m_blocks[block].row += k - j;
        } while (k > kFirstRow);
    }
    return falling;
}

bool MulBlockGame::MoveFallingBlocks(const std::vector<int>& falling, std::vector<int>& speed,
                                      std::vector<int>& steps)
{
    bool moved = false;
    for (int i = static_cast<int>(falling.size()) - 1; i >= 0; --i) {
        MulBlock& block = m_blocks[falling[i]];
        if (block.state != kFalling)
            continue;
        const int floor = block.row == kRows - 1 ? (kRows - kFirstRow) * kBlockSize
                                                 : m_blocks[m_grid[block.column][block.row + 1]].y;
        if (block.y + kBlockSize >= floor)
            continue;
        block.y += speed[i];
        moved = true;
        // Five frames of speeding up, then six pixels a frame, and slowing
        // down over the last fifteen pixels so the block stops on its row.
        if (steps[i] < 5) {
            ++speed[i];
            ++steps[i];
        } else if ((block.row - kFirstRow) * kBlockSize - block.y <= 15) {
            --speed[i];
        }
    }
    return moved;
}

void MulBlockGame::AnimateFall(const std::vector<int>& falling, const std::vector<int>& landing)
{
    std::vector<int> speed(falling.size(), 1);
    std::vector<int> steps(falling.size(), 0);
    m_nHistoryScroll = 1;
    // Every block lands within a few dozen frames; the cap only guards the loop.
    for (int frame = 0; frame < 1000 && MoveFallingBlocks(falling, speed, steps); ++frame) {
        for (int b : landing) {
            const MulBlock& block = m_blocks[b];
            if ((block.row - kFirstRow) * kBlockSize == block.y + 1) {
                m_callbacks.Play(m_random.next() % 2 ? sound::kHit1 : sound::kHit2);
                break;
            }
        }
        PayGainPoint();
        ++m_nLifeFrame;
        m_callbacks.Repaint(area::kBoardStatusEquation);
        m_callbacks.Pause(1);
        if (m_nHistoryScroll >= 1 && m_nHistoryScroll < kHistorySlideFrames) {
            if (++m_nHistoryScroll == kHistorySlideFrames)
                SlideHistory();
        }
    }
}

void MulBlockGame::SlideHistory()
{
    m_nHistoryScroll = 0;
    for (int i = kEquationLines - 1; i > 0; --i)
        m_lines[i] = m_lines[i - 1];
    m_lines[0].clear();
    m_callbacks.Repaint(area::kBoardEquation);
}

// ---------------------------------------------------------------- timers

void MulBlockGame::Tick(int timerId)
{
    if (timerId == kLifeChangeTimer) {
        if (m_nLifeFrame < kLifeChangeFrames)
            ++m_nLifeFrame;
        if (m_nLifeFrame >= kLifeChangeFrames) {
            m_strLifeChange.clear();
            m_nLifeFrame = 0;
            m_callbacks.StopTimer(kLifeChangeTimer);
        }
        m_callbacks.Repaint(area::kStatusEquation);
    } else if (timerId == kShakeTimer) {
        ShakeStep();
    } else if (timerId == kHomingTimer) {
        HomingStep();
    }
}

void MulBlockGame::BeginLevelComplete()
{
    m_callbacks.Play(sound::kLevelComplete);
    for (MulBlock& block : m_blocks) {
        block.x = block.column * kBlockSize;
        block.y = (block.row - kFirstRow) * kBlockSize;
    }
    m_nPhase = 0;
    m_callbacks.StartTimer(kShakeTimer, kShakeMs);
}

void MulBlockGame::ShakeStep()
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = kFirstRow; r < kRows; ++r) {
            MulBlock& block = m_blocks[m_grid[c][r]];
            const int d = 5 - Draw(11);
            if (m_random.next() % 2 == 0)
                block.y += d;
            else
                block.x += d;
        }
    }
    ++m_nLevelFrame;
    m_callbacks.Repaint(area::kBoard);
    if (++m_nPhase > kShakeFrames) {
        m_callbacks.StopTimer(kShakeTimer);
        m_nPhase = 0;
        m_callbacks.StartTimer(kHomingTimer, kHomingMs);
    }
}

void MulBlockGame::HomingStep()
{
    if (m_nPhase == 1) { // every block was home at the last tick
        m_callbacks.StopTimer(kHomingTimer);
        if (m_nLevel < kLevelCount - 1) {
            ++m_nLevel;
            PlaceTargets();
        } else {
            m_nLevel = kLevelCount;
            m_callbacks.GameEnded(true);
        }
        m_nLevelFrame = 0;
        m_nPhase = -1;
        m_callbacks.Repaint(area::kBoardStatus);
        return;
    }
    m_nPhase = 1;
    for (MulBlock& block : m_blocks) {
        const int dx = Sign(block.column * kBlockSize - block.x);
        const int dy = Sign((block.row - kFirstRow) * kBlockSize - block.y);
        block.x += dx;
        block.y += dy;
        if (dx != 0 || dy != 0)
            m_nPhase = 0;
    }
    if (m_random.next() % 2)
        m_callbacks.Repaint(area::kBoard);
}

// ---------------------------------------------------------------- hint

void MulBlockGame::UseHint()
{
    // Once the game is over only restart works; the encouragement stays.
    if (m_nLevel >= kLevelCount || m_nPhase != -1 || IsGameOver())
        return;
    if (m_nLife <= kHintPrice) {
        m_callbacks.Play(sound::kError);
        m_strMessage = message::kHintRefused;
        m_callbacks.Repaint(area::kMessage);
        return;
    }
    ClearSelection();
    RunHintSearch();
    m_strDigits.clear();
    m_lines[0].clear();
    if (m_best.empty()) {
        // Nothing to show: the hint is free this time.
        m_callbacks.Play(sound::kError);
        m_strMessage = message::kHintFoundNothing;
        m_callbacks.Repaint(area::kAll);
        return;
    }

    m_nLife -= kHintPrice;
    m_strLifeChange = L"-" + std::to_wstring(kHintPrice);
    m_strMessage = message::kHintPaid;
    ReorderZeroEquation(m_best, m_blocks);
    for (int block : m_best) {
        Select(block);
        m_strDigits += static_cast<wchar_t>(L'0' + m_blocks[block].value);
        m_callbacks.Repaint(area::kBoardStatusEquation);
        m_callbacks.Play(sound::kSelect);
        for (int frame = 0; frame < 20; ++frame) {
            ++m_nLifeFrame;
            m_callbacks.Repaint(area::kStatusEquation);
            // So the child sees the blocks picked one after the other.
            m_callbacks.Pause(10);
        }
    }
    m_nLifeFrame = 0;
    m_callbacks.Play(sound::kEquationReady);
    m_lines[0] = ReadEquation();
    m_callbacks.Repaint(area::kAll);
}

void MulBlockGame::RunHintSearch()
{
    m_nBestScore = -10000;
    m_best.clear();
    SearchZeroEquation();
    SearchSingleDigitFactors(0, kColumns - 1, kFirstRow, kRows - 1);
    if (m_nBestScore > 0)
        return;
    const auto target = std::find_if(m_blocks.begin(), m_blocks.end(), [](const MulBlock& b) { return b.target; });
    if (target == m_blocks.end())
        return;
    // Try again near the first target block, where a cheap equation earns more.
    m_nBestScore = -10000;
    SearchSingleDigitFactors(std::max(0, target->column - 2), std::min(kColumns - 1, target->column + 2),
                             std::max(kFirstRow, target->row - 2), std::min(kRows - 1, target->row + 2));
    if (m_nBestScore <= 0)
        SearchTwoDigitFactors();
}

// 0 × six digits = 0 between the first two zeros on the board, when they lie
// far enough apart along the columns.
void MulBlockGame::SearchZeroEquation()
{
    std::vector<int> zeros;
    for (int c = 0; c < kColumns && zeros.size() < 2; ++c)
        for (int r = kFirstRow; r < kRows && zeros.size() < 2; ++r)
            if (m_blocks[m_grid[c][r]].value == 0)
                zeros.push_back(m_grid[c][r]);
    if (zeros.size() < 2)
        return;
    const MulBlock& first = m_blocks[zeros[0]];
    const MulBlock& second = m_blocks[zeros[1]];
    const int dc = second.column - first.column;
    const int dr = second.row - first.row;
    if (dc * dc - dr * dr <= 4 || std::abs(dc) >= 8 || std::abs(dr) >= 8)
        return;
    int c = first.column;
    int r = first.row;
    while (c != second.column || r != second.row) {
        Select(m_grid[c][r]);
        c += Sign(second.column - c);
        r += Sign(second.row - r);
    }
    m_strPattern = L"0NNNNNN0";
    Match(m_nSelected, second.column, second.row);
    ClearSelection();
}

// v, m and v·m for every board block holding v in the given rectangle.
void MulBlockGame::SearchSingleDigitFactors(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const int block = m_grid[c][r];
            const int v = m_blocks[block].value;
            if (v < 1)
                continue;
            for (int m = v; m <= 9; ++m)
                MatchAround(block, std::to_wstring(v) + std::to_wstring(m) + std::to_wstring(v * m));
        }
    }
}

// v, a two-digit m and v·m starting at a target block; stops at the first
// good enough find.
void MulBlockGame::SearchTwoDigitFactors()
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = kFirstRow; r < kRows; ++r) {
            const int block = m_grid[c][r];
            const int v = m_blocks[block].value;
            if (!m_blocks[block].target || v < 1)
                continue;
            for (int m = 10 * v + 1; m <= 99; ++m) {
                MatchAround(block, std::to_wstring(v) + std::to_wstring(m) + std::to_wstring(v * m));
                if (m_nBestScore > 20)
                    return;
            }
        }
    }
}

void MulBlockGame::MatchAround(int block, const std::wstring& pattern)
{
    m_strPattern = pattern;
    Select(block);
    Match(1, m_blocks[block].column, m_blocks[block].row);
    DeselectLast();
}

void MulBlockGame::Match(int depth, int column, int row)
{
    const std::wstring& p = m_strPattern;
    const int n = static_cast<int>(p.size());
    if (p[0] == L'0' && m_nBestScore > 64)
        return;
    const int firstColumn = std::max(0, column - n + 1);
    const int lastColumn = std::min(kColumns - 1, column + n - 1);
    const int firstRow = std::max(kFirstRow, row - n + 1);
    const int lastRow = std::min(kRows - 1, row + n - 1);
    if (!WindowCanHold(depth, firstColumn, lastColumn, firstRow, lastRow))
        return;
    const wchar_t wanted = p[depth];
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const int block = m_grid[c][r];
            if (m_blocks[block].state != kNormal)
                continue;
            const bool fits = wanted == L'N' ? NeighbourSelected(c, r) : wanted - L'0' == m_blocks[block].value;
            if (!fits)
                continue;
            Select(block);
            if (depth < n - 1)
                Match(depth + 1, column, row);
            else if (IsSelectionConnected())
                ScoreCandidate();
            DeselectLast();
        }
    }
}

// Whether the free blocks of the window hold every digit the rest of the
// pattern still needs; a quick way out that never loses a candidate.
bool MulBlockGame::WindowCanHold(int depth, int firstColumn, int lastColumn, int firstRow, int lastRow) const
{
    std::array<int, 10> needed{};
    bool needsDigits = false;
    for (size_t i = depth; i < m_strPattern.size(); ++i) {
        if (m_strPattern[i] != L'N') {
            ++needed[m_strPattern[i] - L'0'];
            needsDigits = true;
        }
    }
    if (!needsDigits)
        return true;
    std::array<int, 10> available{};
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (const MulBlock& block = m_blocks[m_grid[c][r]]; block.state == kNormal)
                ++available[block.value];
    for (int d = 0; d < 10; ++d)
        if (available[d] < needed[d])
            return false;
    return true;
}

bool MulBlockGame::NeighbourSelected(int column, int row) const
{
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int c = column + dc;
            const int r = row + dr;
            if ((dc == 0 && dr == 0) || c < 0 || c >= kColumns || r < kFirstRow || r >= kRows)
                continue; // off the board: the block's own cell, which is not selected
            if (m_blocks[m_grid[c][r]].state == kSelected)
                return true;
        }
    }
    return false;
}

void MulBlockGame::ScoreCandidate()
{
    const int score = EquationScore(m_nSelected, SelectedTargets());
    if (score <= m_nBestScore)
        return;
    m_nBestScore = score;
    m_best.assign(m_selection.begin(), m_selection.begin() + m_nSelected);
}

} // namespace mulblocks
