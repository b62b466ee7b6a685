/*
 * Runs a puzzle in which the player picks touching digit blocks that, in picking order, read as a
 * multiplication with its product. A judged selection either costs life, or vanishes, earns life
 * and lets new blocks fall in, until enough targets are cleared for the next level. The animations
 * are chains of steps, each scheduling the next through the pause callback, while m_phase holds
 * off moves, hints and new games until the chain sets it back to Idle. m_blocks owns the blocks
 * and m_grid maps cells to their indexes, so code that moves a block must update both. The hint
 * search borrows the real selection as its scratch space and undoes each pick it makes.
 */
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

const std::vector<EquationTemplate>& templatesFor(int n)
{
    // Indexed by the number of digits. With five digits, {3, 1} cuts 31442 into 3, 14 and 42. The
    // cuts that leave a one-digit product beside a factor of two or more digits can match only
    // when a factor is 0, as in 0×123 = 0.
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

// A lone 0 passes, which the equations with a zero factor need; 05 or 00 does not.
bool hasLeadingZero(const std::wstring& number) { return number.size() > 1 && number[0] == L'0'; }

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

const std::array<MulBlockLevel, kLevelCount>& levelTable()
{
    static const std::array<MulBlockLevel, kLevelCount> levels{{
        {-1, 1, 1, -1},  {-1, 3, 3, -1},   {-1, 5, 5, -1},    {-1, 10, 10, 5},   {0, 5, -1, 10},
        {1, 10, -1, 5},  {2, 20, -1, 5},   {3, 20, -1, 5},    {4, 20, -1, 5},    {5, 20, -1, 6},
        {6, 20, -1, 7},  {7, 20, -1, 8},   {8, 20, -1, 8},    {9, 20, -1, 8},    {-1, 50, 50, 2},
        {-1, 80, 50, 2}, {-1, 100, 80, 3}, {-1, 100, 100, 3}, {-1, 150, 100, 4}, {-1, 200, 100, 4},
    }};
    return levels;
}

// With g targets among n blocks: three blocks without a target give 9 - 9 = 0, eight give 64 - 9 =
// 55, and eight with two targets give 36 + 40 = 76. The hint search ranks its finds by the same
// formula.
int equationScore(int n, int g) { return g > 0 ? (n - g) * (n - g) + 10 * g * g : n * n - 9; }

std::wstring readDigitsAsEquation(const std::vector<int>& digits)
{
    const int n = static_cast<int>(digits.size());
    // templatesFor indexes its table unchecked, so the length has to be bounded here.
    if (n < 3 || n > kMaxSelection)
        return {};
    std::wstring all;
    for (int d : digits)
        all += static_cast<wchar_t>(L'0' + d);
    // The first template that works wins. For 3, 4, 1, 2 the cuts 34×1 and 3×41 miss the product
    // 2, then 3×4 gives 12 and the result is "3×4 = 12".
    for (const EquationTemplate& t : templatesFor(n)) {
        const std::wstring left = all.substr(0, t.left);
        const std::wstring right = all.substr(t.left, t.factors - t.left);
        const std::wstring product = all.substr(t.factors);
        if (hasLeadingZero(left) || hasLeadingZero(right) || hasLeadingZero(product))
            continue;
        std::wstring value;
        try {
            value = Calculator::calculate(left + L"*" + right);
        } catch (const CalcError&) {
            continue; // any failure of the calculator: this template does not match
        }
        // Compared as text, so the calculator's result must have exactly the digits that were
        // picked.
        if (value == product)
            return left + L"×" + right + L" = " + product;
    }
    return {};
}

void reorderZeroEquation(std::vector<int>& blocks, const std::array<MulBlock, kBlockCount>& board)
{
    // Two zeros in front would make the second factor start with 0, which readDigitsAsEquation
    // rejects. Picks 0, 0, 5 and so on become 0, 5, 0. Only the order changes, so the blocks stay
    // connected.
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
    // Index and cell agree only at the start, row by row from the top. Once blocks have fallen,
    // m_grid is the way to find the block in a cell.
    for (int k = 0; k < kBlockCount; ++k) {
        MulBlock& block = m_blocks[k];
        block.column = k % kColumns;
        block.row = kFirstRow + k / kColumns;
        block.y = (block.row - kFirstRow) * kBlockSize;
        m_grid[block.column][block.row] = k;
    }
}

// Winning the last level sets m_level to kLevelCount, one past the table, so the shown number is
// held at the last level.
int MulBlockGame::shownLevelNumber() const { return std::min(m_level, kLevelCount - 1) + 1; }

int MulBlockGame::goal() const { return currentLevel().goal; }

// ---------------------------------------------------------------- new game

bool MulBlockGame::newGame()
{
    // A pending pause step would go on working on the new board, so a new game has to wait for
    // Idle.
    if (m_phase != Phase::Idle)
        return false;
    // The question is asked only while a game is still under way, not after a loss or after the
    // last level. A refusal leaves that game untouched.
    if (m_life > 0 && m_level < kLevelCount && !m_callbacks.askRestart())
        return false;

    // A life change still floating from the last game would come back on the new one.
    m_callbacks.stopClock(Clock::LifeChange);
    m_lifeChange.clear();
    m_levelFrame = m_historyScroll = m_lifeFrame = m_gameOverFrame = 0;
    m_level = 0;
    m_life = kStartLife;
    m_selectedCount = 0;
    m_selection.fill(-1);
    m_digits.clear();
    m_message = message::kInstruction;
    m_targetsPlaced = m_targetsCleared = 0;
    m_removed.fill(0);
    m_hintPicked = m_shownVanishing = false;
    m_targetsOwed = 0;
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
            block.state = BlockState::Normal;
            // Digits 1 to 9 are equally likely; then one block in a hundred is turned into a 0.
            block.value = draw(9) + 1;
            if (draw(100) == 0)
                block.value = 0;
            m_grid[c][block.row] = k;
        }
    }
    // Comes after the deal because levels with a target digit choose their targets by block value.
    placeTargets();
    m_callbacks.repaint(kAllParts);
    return true;
}

// Takes the values row by row from the top. Life, level and the target counters stay as they were;
// each block's other fields return to their defaults.
void MulBlockGame::loadBoard(const std::array<int, kBlockCount>& values)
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
    m_selectedCount = 0;
    m_selection.fill(-1);
    m_hintPicked = false;
    m_digits.clear();
    m_lines[0].clear();
}

void MulBlockGame::placeTargets()
{
    m_targetsPlaced = m_targetsCleared = 0;
    const MulBlockLevel& level = currentLevel();
    // Without a target digit, exactly level.initial flags are set and then shuffled by random
    // swaps. Swapping keeps their number, so m_targetsPlaced can be set without counting.
    if (level.targetDigit == -1) {
        for (int k = 0; k < kBlockCount; ++k)
            m_blocks[k].target = k < level.initial;
        for (int i = 0; i < 500; ++i) {
            const int a = draw(kBlockCount);
            const int b = draw(kBlockCount);
            std::swap(m_blocks[a].target, m_blocks[b].target);
        }
        m_targetsPlaced = level.initial;
        return;
    }
    // Marks blocks holding the digit, in index order, until the goal is reached; further ones stay
    // ordinary. If the board holds too few, refill supplies the rest over time.
    for (MulBlock& block : m_blocks) {
        block.target = m_targetsPlaced < level.goal && block.value == level.targetDigit;
        if (block.target)
            ++m_targetsPlaced;
    }
}

// ---------------------------------------------------------------- selection

std::vector<int> MulBlockGame::selectionDigits() const
{
    std::vector<int> digits;
    for (int i = 0; i < m_selectedCount; ++i)
        digits.push_back(m_blocks[m_selection[i]].value);
    return digits;
}

int MulBlockGame::selectedTargets() const
{
    int g = 0;
    for (int i = 0; i < m_selectedCount; ++i)
        g += m_blocks[m_selection[i]].target ? 1 : 0;
    return g;
}

// Checks nothing: the caller makes sure the block is free and that fewer than kMaxSelection are
// selected.
void MulBlockGame::select(int block)
{
    m_blocks[block].state = BlockState::Selected;
    m_selection[m_selectedCount++] = block;
}

// Undoes the latest select, so picks come off in reverse order. The selection must not be empty.
// The search relies on this pairing to leave the board as it found it.
void MulBlockGame::deselectLast()
{
    const int block = m_selection[--m_selectedCount];
    m_blocks[block].state = BlockState::Normal;
    m_selection[m_selectedCount] = -1;
}

void MulBlockGame::clearSelection()
{
    while (m_selectedCount > 0)
        deselectLast();
}

std::wstring MulBlockGame::readEquation() const { return readDigitsAsEquation(selectionDigits()); }

// A flood fill over the selection in which touching at a corner counts. Picking order plays no
// part, so blocks that follow each other in the equation need not be neighbours. Each index is
// queued at most once, so pending cannot overflow.
bool MulBlockGame::isSelectionConnected() const
{
    if (m_selectedCount == 0)
        return true;
    std::array<bool, kMaxSelection> visited{};
    std::array<int, kMaxSelection> pending{};
    int pendingCount = 0;
    visited[0] = true;
    pending[pendingCount++] = 0;
    int reached = 1;
    while (pendingCount > 0) {
        const MulBlock& from = m_blocks[m_selection[pending[--pendingCount]]];
        for (int i = 0; i < m_selectedCount; ++i) {
            const MulBlock& to = m_blocks[m_selection[i]];
            if (visited[i] || std::abs(to.column - from.column) > 1 || std::abs(to.row - from.row) > 1)
                continue;
            visited[i] = true;
            pending[pendingCount++] = i;
            ++reached;
        }
    }
    return reached == m_selectedCount;
}

void MulBlockGame::clickBlock(int x, int y)
{
    if (!acceptsMoves())
        return;
    // Positions before the edge are caught first because integer division rounds towards zero and
    // would put a click just outside into column or row 0. Rows on screen start at kFirstRow;
    // those above hold new blocks before they fall.
    const int column = x < kBoardEdge ? -1 : (x - kBoardEdge) / kBlockSize;
    const int row = y < kBoardEdge ? -1 : (y - kBoardEdge) / kBlockSize + kFirstRow;
    if (column >= 0 && column < kColumns && row >= kFirstRow && row < kRows) {
        const int block = m_grid[column][row];
        // A block already selected is not free: clicking it again gives the error sound and does
        // not take it back.
        const bool free = block >= 0 && m_blocks[block].state == BlockState::Normal;
        if (free && m_selectedCount == kMaxSelection)
            m_message = message::kTooMany;
        if (free && m_selectedCount < kMaxSelection) {
            m_callbacks.play(SoundId::BlockSelect);
            m_digits += static_cast<wchar_t>(L'0' + m_blocks[block].value);
            select(block);
            const std::wstring equation = readEquation();
            if (!equation.empty() && isSelectionConnected()) {
                // submit judges a claim by whether this line is filled, so it is set only when the
                // digits read as an equation and the blocks touch, and it is cleared otherwise.
                m_lines[0] = equation;
                m_message = message::kFound;
                m_callbacks.play(SoundId::EquationReady);
            } else {
                m_lines[0].clear();
                if (!equation.empty())
                    m_message = message::kNotConnected;
                else
                    m_message = m_selectedCount < 3 ? message::kInstruction : message::kNoEquation;
            }
        } else {
            m_callbacks.play(SoundId::BlockError);
        }
    }
    m_callbacks.repaint(Part::Board | Part::Equation | Part::Message);
}

// ---------------------------------------------------------------- submitting

void MulBlockGame::submit()
{
    if (!acceptsMoves() || m_selectedCount == 0)
        return;
    // Fewer than three blocks cannot form an equation, and an empty line means that the last pick
    // left none.
    const bool right = m_selectedCount >= 3 && !m_lines[0].empty();
    const bool shown = right && m_hintPicked;
    m_hintPicked = false;
    // Reported before the outcome is played out, since both paths go on to use up or clear the
    // digits and the line.
    m_callbacks.equationJudged(m_digits, right ? m_lines[0] : std::wstring(),
                               shown ? Judgement::Shown : (right ? Judgement::Right : Judgement::Wrong));
    if (right)
        submitEquation(shown);
    else
        submitWrong();
}

void MulBlockGame::submitWrong()
{
    m_callbacks.play(SoundId::NoEquation);
    // The cost grows with the square of the claim: three blocks cost 9, eight cost 64.
    const int loss = m_selectedCount * m_selectedCount;
    m_life -= loss;
    m_lifeChange = L"-" + std::to_wstring(loss);
    m_message = message::kLoss;
    m_callbacks.startClock(Clock::LifeChange, kLifeChangeMs);
    clearSelection();
    m_digits.clear();
    m_lines[0].clear();
    if (m_life > 0) {
        m_callbacks.repaint(Part::Board | Part::Equation | Part::Message);
        return;
    }
    m_callbacks.play(SoundId::WrongClaim);
    m_callbacks.gameEnded(false);
    m_message = message::kGameOver;
    // Moving blocks clicks and hints while the text comes down; the last frame sets Idle so that a
    // new game can start.
    m_phase = Phase::Moving;
    showGameOver(0);
}

// The text comes down frame by frame: without a pause it would arrive in one flash.
void MulBlockGame::showGameOver(int frame)
{
    ++m_gameOverFrame;
    m_callbacks.repaint(kAllParts);
    m_callbacks.pause(kGameOverFrameMs, [this, frame] {
        if (frame + 1 < kGameOverFrames)
            showGameOver(frame + 1);
        else
            m_phase = Phase::Idle;
    });
}

// Called once per animation step, so the life total counts up visibly. Whatever the animation is
// too short to pay, endElimination adds at once.
void MulBlockGame::payGainPoint()
{
    if (m_gainLeft > 0) {
        ++m_life;
        --m_gainLeft;
    }
}

void MulBlockGame::submitEquation(bool shown)
{
    // The gain takes over the floating text of a miss just before.
    m_callbacks.stopClock(Clock::LifeChange);
    // The hint's equation earns nothing and clears no target for the level.
    m_shownVanishing = shown;
    // Targets that vanish for a hint do not count towards the goal, so refill has to return the
    // same number or the level could run out of them.
    m_targetsOwed = shown ? selectedTargets() : 0;
    const int gain = shown ? 0 : equationScore(m_selectedCount, selectedTargets());
    m_gainLeft = gain;
    m_lifeChange = shown ? std::wstring() : L"+" + std::to_wstring(gain);
    if (!shown)
        m_message = message::kGain;
    // The clock is stopped, so from here the vanish and fall steps advance the floating text
    // themselves.
    m_lifeFrame = 1;
    m_phase = Phase::Moving;
    vanish(0, 0);
}

// Goes through the blocks in picking order, i being the position in the selection. Each takes
// steps 0 to kVanishSteps and is Gone on the last; then the next block starts, and after the final
// one the refill.
void MulBlockGame::vanish(int i, int step)
{
    MulBlock& block = m_blocks[m_selection[i]];
    if (step == 0) {
        m_callbacks.play(SoundId::BlocksVanish);
        if (block.target && !m_shownVanishing)
            ++m_targetsCleared;
        // The digits were added in picking order, so the first one left belongs to the block that
        // starts to vanish now.
        if (!m_digits.empty())
            m_digits.erase(0, 1);
    }
    block.state = step < kVanishSteps ? BlockState::Vanishing : BlockState::Gone;
    block.vanishStep = step < kVanishSteps ? step : 0;
    payGainPoint();
    ++m_lifeFrame;
    m_callbacks.repaint(kAllParts);
    m_callbacks.pause(kFrameMs, [this, i, step] {
        if (step < kVanishSteps)
            vanish(i, step + 1);
        else if (i + 1 < m_selectedCount)
            vanish(i + 1, 0);
        else
            refillAndFall();
    });
}

void MulBlockGame::refillAndFall()
{
    std::array<bool, kColumns> topRowEmptied{};
    // Has to run before refill, which gives the removed blocks new rows and so loses where the
    // gaps were.
    std::vector<int> landing = landingList(topRowEmptied);
    refill();
    m_callbacks.pause(kSettleMs, [this, topRowEmptied, landing]() mutable {
        // Where a top-row block went, the first new block of that column lands.
        for (int c = 0; c < kColumns; ++c)
            if (topRowEmptied[c])
                landing.push_back(m_grid[c][kFirstRow - 1]);
        // Gravity empties the rows above the board, so the new blocks waiting there had to be
        // looked up first.
        std::vector<int> falling = applyGravity();
        // Taken before the move, because falling is already empty when the later members of the
        // list are built. Each block starts at one pixel a frame with no speeding-up steps done.
        const size_t count = falling.size();
        m_fall = {std::move(falling), std::vector<int>(count, 1), std::vector<int>(count, 0), std::move(landing)};
        m_historyScroll = 1;
        fall(0);
    });
}

// Collects the blocks whose landing is heard: the one resting directly on each gap. If that one
// has vanished too, its own turn in the loop finds the next one up. A gap in the top row has
// nothing above it yet, so only its column is noted.
std::vector<int> MulBlockGame::landingList(std::array<bool, kColumns>& topRowEmptied) const
{
    std::vector<int> landing;
    for (int i = 0; i < m_selectedCount; ++i) {
        const MulBlock& block = m_blocks[m_selection[i]];
        if (block.row > kFirstRow) {
            const int above = m_grid[block.column][block.row - 1];
            if (above >= 0 && m_blocks[above].state == BlockState::Normal)
                landing.push_back(above);
        } else if (block.row == kFirstRow) {
            topRowEmptied[block.column] = true;
        }
    }
    return landing;
}

// Reuses the vanished blocks as the new ones, so the number of blocks never changes. They queue
// above the board in their own column: the first removed there waits at kFirstRow - 1, the second
// at kFirstRow - 2.
void MulBlockGame::refill()
{
    const MulBlockLevel& level = currentLevel();
    for (int i = m_selectedCount - 1; i >= 0; --i) {
        const int k = m_selection[i];
        MulBlock& block = m_blocks[k];
        block.state = BlockState::Falling;
        block.value = draw(9) + 1;
        // Zeros are more frequent here than in the opening deal, one in thirty. The level's target
        // digit, drawn afterwards, can still replace one.
        if (draw(30) == 0)
            block.value = 0;
        if (level.targetDigit != -1 && level.frequency > 0 && draw(level.frequency) == 0)
            block.value = level.targetDigit;
        block.target = false;
        if (m_targetsOwed > 0) { // a target the hint took comes back
            --m_targetsOwed;
            block.target = true;
            if (level.targetDigit != -1)
                block.value = level.targetDigit;
        } else if (m_targetsPlaced < level.goal && level.initial < level.goal) {
            // Reached only while fewer targets than the goal have been placed, on levels that do
            // not start with all of them. On a digit level a block that drew the digit by chance
            // counts as well.
            if (level.targetDigit != -1)
                block.target = block.value == level.targetDigit;
            else
                block.target = level.frequency > 0 && draw(level.frequency) == 0;
            if (block.target)
                ++m_targetsPlaced;
        }
        const int removed = ++m_removed[block.column];
        // The old cell must be emptied before row changes, as it is found through row.
        m_grid[block.column][block.row] = -1;
        block.row = kFirstRow - removed;
        block.y = (block.row - kFirstRow) * kBlockSize;
        m_grid[block.column][block.row] = k;
    }
}

// Lets every column with removed blocks close its gaps in the grid; the
// blocks keep their pixel positions and fall there in the animation.
std::vector<int> MulBlockGame::applyGravity()
{
    std::vector<int> falling;
    for (int c = 0; c < kColumns; ++c) {
        // m_removed was filled by refill; a column without gaps has nothing to move.
        if (m_removed[c] == 0)
            continue;
        auto& cells = m_grid[c];
        int j = kRows - 1;
        int k = kRows - 1;
        // j looks upwards for a block with an empty cell right below it, k for the lowest gap with
        // a block or the board's bottom under it. Block j drops into gap k and the search resumes
        // from there, so each column's blocks are listed from the bottom up. As many blocks came
        // in as went out, so every cell on screen is filled again, which shake and the hint search
        // depend on.
        do {
            while (j >= 2 && !(j < kRows - 1 && cells[j] >= 0 && cells[j + 1] < 0))
                --j;
            while (k >= kFirstRow && !(cells[k] < 0 && (k == kRows - 1 || cells[k + 1] >= 0)))
                --k;
            if (j < 1 || k < kFirstRow || cells[j] < 0 || j >= k)
                break; // nothing left to fall (a full column)
            const int block = cells[j];
            falling.push_back(block);
            m_blocks[block].state = BlockState::Falling;
            cells[k] = block;
            cells[j] = -1;
            m_blocks[block].row += k - j;
        } while (k > kFirstRow);
    }
    return falling;
}

bool MulBlockGame::moveFallingBlocks()
{
    bool moved = false;
    // Runs backwards, upper blocks first, so each one is compared with its lower neighbour before
    // that has moved in this frame. A block resting on another therefore starts a frame later and
    // does not run into it.
    for (int i = static_cast<int>(m_fall.blocks.size()) - 1; i >= 0; --i) {
        MulBlock& block = m_blocks[m_fall.blocks[i]];
        if (block.state != BlockState::Falling)
            continue;
        // The floor is the bottom edge of the board for the last row, otherwise the current top of
        // the block below, which may itself still be falling.
        const int floor = block.row == kRows - 1 ? (kRows - kFirstRow) * kBlockSize
                                                 : m_blocks[m_grid[block.column][block.row + 1]].y;
        if (block.y + kBlockSize >= floor)
            continue;
        block.y += m_fall.speed[i];
        moved = true;
        // Five frames of speeding up, then six pixels a frame, and slowing
        // down over the last fifteen pixels so the block stops on its row.
        if (m_fall.steps[i] < 5) {
            ++m_fall.speed[i];
            ++m_fall.steps[i];
        } else if ((block.row - kFirstRow) * kBlockSize - block.y <= 15) {
            --m_fall.speed[i];
        }
    }
    return moved;
}

void MulBlockGame::fall(int frame)
{
    // Every block lands within a few dozen frames; the cap only guards the loop.
    if (frame >= 1000 || !moveFallingBlocks())
        return endElimination();
    for (int b : m_fall.landing) {
        const MulBlock& block = m_blocks[b];
        // The sound comes when a block is one pixel above its place. The break allows one sound a
        // frame even if several blocks land together.
        if ((block.row - kFirstRow) * kBlockSize == block.y + 1) {
            m_callbacks.play(m_random.next() % 2 ? SoundId::BlockLands : SoundId::BlockLandsHard);
            break;
        }
    }
    payGainPoint();
    ++m_lifeFrame;
    m_callbacks.repaint(Part::Board | Part::Status | Part::Equation);
    m_callbacks.pause(kFrameMs, [this, frame] {
        // slideHistory sets the counter back to 0, which fails this test, so the lines move down
        // once per elimination.
        if (m_historyScroll >= 1 && m_historyScroll < kHistorySlideFrames) {
            if (++m_historyScroll == kHistorySlideFrames)
                slideHistory();
        }
        fall(frame + 1);
    });
}

void MulBlockGame::endElimination()
{
    m_fall = {};
    for (int i = 0; i < m_selectedCount; ++i)
        m_blocks[m_selection[i]].state = BlockState::Normal;
    for (MulBlock& block : m_blocks)
        if (block.state == BlockState::Falling)
            block.state = BlockState::Normal;
    // The selection is kept until now because vanishing and refilling both work from it.
    m_selectedCount = 0;
    m_selection.fill(-1);
    m_removed.fill(0);
    // Pays the rest of the gain in one go, so the total earned does not depend on how long the
    // blocks fell.
    m_life += m_gainLeft;
    m_gainLeft = 0;
    m_shownVanishing = false;
    m_lifeFrame = 0;
    m_phase = Phase::Idle;
    // The gain floated up through both panels: neither may keep a piece of it.
    m_callbacks.repaint(Part::Status | Part::Equation);
    // Must follow the change to Idle: beginLevelComplete sets Shaking, which would otherwise be
    // overwritten.
    if (m_targetsCleared >= currentLevel().goal)
        beginLevelComplete();
}

void MulBlockGame::slideHistory()
{
    m_historyScroll = 0;
    // Copies from the oldest line up so that none is overwritten before it has moved; the oldest
    // drops out.
    for (int i = kEquationLines - 1; i > 0; --i)
        m_lines[i] = m_lines[i - 1];
    m_lines[0].clear();
    m_callbacks.repaint(Part::Board | Part::Equation);
}

void MulBlockGame::tick(Clock clock)
{
    switch (clock) {
    case Clock::LifeChange:
        // Serves the text of a wrong claim. Gains and hint prices stop this clock and count the
        // frames in their own steps.
        if (m_lifeFrame < kLifeChangeFrames)
            ++m_lifeFrame;
        if (m_lifeFrame >= kLifeChangeFrames) {
            m_lifeChange.clear();
            m_lifeFrame = 0;
            m_callbacks.stopClock(Clock::LifeChange);
        }
        m_callbacks.repaint(Part::Status | Part::Equation);
        break;
    }
}

// ---------------------------------------------------------------- level complete

void MulBlockGame::beginLevelComplete()
{
    m_callbacks.play(SoundId::Win);
    // Puts every block exactly on its cell, so the shaking starts from true positions.
    for (MulBlock& block : m_blocks) {
        block.x = block.column * kBlockSize;
        block.y = (block.row - kFirstRow) * kBlockSize;
    }
    m_phase = Phase::Shaking;
    m_callbacks.pause(kShakeMs, [this] { shake(); });
}

void MulBlockGame::shake()
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = kFirstRow; r < kRows; ++r) {
            MulBlock& block = m_blocks[m_grid[c][r]];
            // Gives -5 to 5 pixels along one random axis. The shifts add up from frame to frame,
            // so a block can drift further than five pixels before goHome brings it back.
            const int d = 5 - draw(11);
            if (m_random.next() % 2 == 0)
                block.y += d;
            else
                block.x += d;
        }
    }
    ++m_levelFrame;
    m_callbacks.repaint(Part::Board);
    if (m_levelFrame <= kShakeFrames) {
        m_callbacks.pause(kShakeMs, [this] { shake(); });
        return;
    }
    m_phase = Phase::Homing;
    m_callbacks.pause(kHomingMs, [this] { goHome(false); });
}

// Every block a pixel nearer its place each step; the level ends a step
// after the last one is home.
void MulBlockGame::goHome(bool homeAlready)
{
    if (homeAlready)
        return endLevel();
    bool home = true;
    // Both axes close in together, so a block 7 pixels off sideways and 3 off in height is home
    // after seven steps. The slowest block sets the length.
    for (MulBlock& block : m_blocks) {
        const int dx = sign(block.column * kBlockSize - block.x);
        const int dy = sign((block.row - kFirstRow) * kBlockSize - block.y);
        block.x += dx;
        block.y += dy;
        if (dx != 0 || dy != 0)
            home = false;
    }
    // About half of the steps are painted; endLevel repaints the board, so the final position is
    // shown in any case.
    if (m_random.next() % 2)
        m_callbacks.repaint(Part::Board);
    m_callbacks.pause(kHomingMs, [this, home] { goHome(home); });
}

void MulBlockGame::endLevel()
{
    if (m_level < kLevelCount - 1) {
        // The level is raised first because placeTargets reads the current one. Blocks and life
        // carry over; only the targets are chosen anew.
        ++m_level;
        placeTargets();
    } else {
        // One past the last level marks the game as won: hints are refused and newGame no longer
        // asks before starting.
        m_level = kLevelCount;
        m_callbacks.gameEnded(true);
    }
    m_levelFrame = 0;
    m_phase = Phase::Idle;
    m_callbacks.repaint(Part::Board | Part::Status);
}

// ---------------------------------------------------------------- hint

void MulBlockGame::useHint()
{
    // Once the game is over only restart works; the encouragement stays.
    if (m_level >= kLevelCount || m_phase != Phase::Idle || isGameOver())
        return;
    // Life must be above the price, not equal to it, so that a hint cannot end the game.
    if (m_life <= kHintPrice) {
        m_callbacks.play(SoundId::BlockError);
        m_message = message::kHintRefused;
        m_callbacks.repaint(Part::Message);
        return;
    }
    // The search selects blocks on the real board, so the player's picks have to be released
    // first.
    clearSelection();
    m_hintPicked = false;
    runHintSearch();
    m_digits.clear();
    m_lines[0].clear();
    if (m_best.empty()) {
        // Nothing to show: the hint is free this time.
        m_callbacks.play(SoundId::BlockError);
        m_message = message::kHintFoundNothing;
        m_callbacks.repaint(kAllParts);
        return;
    }

    // The price floats up instead of a miss just before.
    m_callbacks.stopClock(Clock::LifeChange);
    m_life -= kHintPrice;
    m_lifeChange = L"-" + std::to_wstring(kHintPrice);
    m_message = message::kHintPaid;
    reorderZeroEquation(m_best, m_blocks);
    m_phase = Phase::Moving;
    // submit reads this to judge the equation as shown, which then earns nothing.
    m_hintPicked = true;
    pickHintBlock(0);
}

// The blocks are picked one after the other, so the child sees the order.
void MulBlockGame::pickHintBlock(size_t i)
{
    // All blocks are picked and the equation is on display, but nothing is submitted: that is left
    // to the player.
    if (i == m_best.size()) {
        m_lifeFrame = 0;
        m_phase = Phase::Idle;
        m_callbacks.play(SoundId::EquationReady);
        // No connection test is needed here, as match tested it before the candidate was scored.
        m_lines[0] = readEquation();
        m_callbacks.repaint(kAllParts);
        return;
    }
    const int block = m_best[i];
    select(block);
    m_digits += static_cast<wchar_t>(L'0' + m_blocks[block].value);
    m_callbacks.repaint(Part::Board | Part::Status | Part::Equation);
    m_callbacks.play(SoundId::BlockSelect);
    showHintPick(i, 0);
}

void MulBlockGame::showHintPick(size_t i, int frame)
{
    ++m_lifeFrame;
    m_callbacks.repaint(Part::Status | Part::Equation);
    m_callbacks.pause(kFrameMs, [this, i, frame] {
        if (frame + 1 < kHintFrames)
            showHintPick(i, frame + 1);
        else
            pickHintBlock(i + 1);
    });
}

void MulBlockGame::runHintSearch()
{
    // Lower than any score, so that even an equation worth 0 is kept when nothing better turns up.
    m_bestScore = -10000;
    m_best.clear();
    searchZeroEquation();
    searchSingleDigitFactors(0, kColumns - 1, kFirstRow, kRows - 1);
    // Fails only if nothing was found or the best is three blocks without a target, worth 0. That
    // find stays in m_best as a fallback while the later searches run.
    if (m_bestScore > 0)
        return;
    const auto target = std::find_if(m_blocks.begin(), m_blocks.end(), [](const MulBlock& b) { return b.target; });
    if (target == m_blocks.end())
        return;
    // Try again near the first target block, where a cheap equation earns more.
    m_bestScore = -10000;
    searchSingleDigitFactors(std::max(0, target->column - 2), std::min(kColumns - 1, target->column + 2),
                             std::max(kFirstRow, target->row - 2), std::min(kRows - 1, target->row + 2));
    if (m_bestScore <= 0)
        searchTwoDigitFactors();
}

// 0 × six digits = 0 between the first two zeros on the board, when they lie
// far enough apart along the columns.
void MulBlockGame::searchZeroEquation()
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
    // Requires more than 4 for the difference of squares: 3 columns and 2 rows apart give 9 - 4 =
    // 5 and pass, 2 columns in the same row give 4 and fail. The zeros are thus further apart in
    // columns than in rows, and under 8 keeps the path within the pattern.
    if (dc * dc - dr * dr <= 4 || std::abs(dc) >= 8 || std::abs(dr) >= 8)
        return;
    int c = first.column;
    int r = first.row;
    // Walks diagonally until the rows agree, then straight, and stops before the second zero.
    // Zeros 5 columns and 2 rows apart give five selected blocks.
    while (c != second.column || r != second.row) {
        select(m_grid[c][r]);
        c += sign(second.column - c);
        r += sign(second.row - r);
    }
    // N stands for any digit next to a selected block. The path already fills the first places, so
    // match begins at the depth it has reached.
    m_pattern = L"0NNNNNN0";
    match(m_selectedCount, second.column, second.row);
    clearSelection();
}

// v, m and v·m for every board block holding v in the given rectangle.
void MulBlockGame::searchSingleDigitFactors(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const int block = m_grid[c][r];
            const int v = m_blocks[block].value;
            if (v < 1)
                continue;
            // Starting at v skips mirrored pairs: 4×3 = 12 uses the same digits as 3×4 = 12, which
            // is tried from the 3. For v = 3 and m = 4 the pattern is 3412.
            for (int m = v; m <= 9; ++m)
                matchAround(block, std::to_wstring(v) + std::to_wstring(m) + std::to_wstring(v * m));
        }
    }
}

// v, a two-digit m and v·m starting at a target block; stops at the first
// good enough find.
void MulBlockGame::searchTwoDigitFactors()
{
    for (int c = 0; c < kColumns; ++c) {
        for (int r = kFirstRow; r < kRows; ++r) {
            const int block = m_grid[c][r];
            const int v = m_blocks[block].value;
            if (!m_blocks[block].target || v < 1)
                continue;
            for (int m = 10 * v + 1; m <= 99; ++m) {
                matchAround(block, std::to_wstring(v) + std::to_wstring(m) + std::to_wstring(v * m));
                // The start is a target, so the cheapest find, five blocks with one target, scores
                // 16 + 10 = 26. Any match therefore ends the search, once all arrangements of its
                // pattern have been compared.
                if (m_bestScore > 20)
                    return;
            }
        }
    }
}

// The pattern must begin with the value of the block, which is selected here as its first digit
// and becomes the centre of the window.
void MulBlockGame::matchAround(int block, const std::wstring& pattern)
{
    m_pattern = pattern;
    select(block);
    match(1, m_blocks[block].column, m_blocks[block].row);
    deselectLast();
}

void MulBlockGame::match(int depth, int column, int row)
{
    const std::wstring& p = m_pattern;
    const int n = static_cast<int>(p.size());
    // The N places accept so many blocks that this search needs a limit. Eight blocks score 55
    // without a target, 59 with one and 76 with two, so it stops once two targets are included.
    if (p[0] == L'0' && m_bestScore > 64)
        return;
    // The centre stays the same at every depth. A connected group of n blocks reaches at most n -
    // 1 cells from any of its members, so the window for 3412 is three cells each way.
    const int firstColumn = std::max(0, column - n + 1);
    const int lastColumn = std::min(kColumns - 1, column + n - 1);
    const int firstRow = std::max(kFirstRow, row - n + 1);
    const int lastRow = std::min(kRows - 1, row + n - 1);
    if (!windowCanHold(depth, firstColumn, lastColumn, firstRow, lastRow))
        return;
    const wchar_t wanted = p[depth];
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const int block = m_grid[c][r];
            // Skips blocks already in use, so no block can stand for two digits.
            if (m_blocks[block].state != BlockState::Normal)
                continue;
            const bool fits = wanted == L'N' ? neighbourSelected(c, r) : wanted - L'0' == m_blocks[block].value;
            if (!fits)
                continue;
            select(block);
            if (depth < n - 1)
                match(depth + 1, column, row);
            else if (isSelectionConnected())
                scoreCandidate();
            deselectLast();
        }
    }
}

// Whether the free blocks of the window hold every digit the rest of the
// pattern still needs; a quick way out that never loses a candidate.
bool MulBlockGame::windowCanHold(int depth, int firstColumn, int lastColumn, int firstRow, int lastRow) const
{
    std::array<int, 10> needed{};
    bool needsDigits = false;
    // Counts matter, not just presence: pattern 111 at depth 1 needs two more free ones besides
    // the selected start.
    for (size_t i = depth; i < m_pattern.size(); ++i) {
        if (m_pattern[i] != L'N') {
            ++needed[m_pattern[i] - L'0'];
            needsDigits = true;
        }
    }
    if (!needsDigits)
        return true;
    std::array<int, 10> available{};
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (const MulBlock& block = m_blocks[m_grid[c][r]]; block.state == BlockState::Normal)
                ++available[block.value];
    for (int d = 0; d < 10; ++d)
        if (available[d] < needed[d])
            return false;
    return true;
}

// Keeps a zero equation in one piece while its N places are filled; the closing 0 is covered by
// the connection test in match.
bool MulBlockGame::neighbourSelected(int column, int row) const
{
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int c = column + dc;
            const int r = row + dr;
            if ((dc == 0 && dr == 0) || c < 0 || c >= kColumns || r < kFirstRow || r >= kRows)
                continue; // off the board: the block's own cell, which is not selected
            if (m_blocks[m_grid[c][r]].state == BlockState::Selected)
                return true;
        }
    }
    return false;
}

void MulBlockGame::scoreCandidate()
{
    const int score = equationScore(m_selectedCount, selectedTargets());
    // On a tie the earlier find stays.
    if (score <= m_bestScore)
        return;
    m_bestScore = score;
    // Copies the picks in pattern order, which is the order in which the hint later shows them.
    m_best.assign(m_selection.begin(), m_selection.begin() + m_selectedCount);
}

} // namespace mulblocks
