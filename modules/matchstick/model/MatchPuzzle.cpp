/*
 * Runs the game on stick patterns held in the cells: a puzzle is laid out, sticks are picked and
 * dropped, and the result is tested after every completed move. The records and the count of moves
 * made form one history that undo, redo and peeking walk through. A held stick is missing from its
 * cell, so operations that rewrite the cells first put it back. Progress and outcomes leave
 * through the callbacks, with each puzzle's end told once.
 */
#include "MatchPuzzle.h"

#include <cstdlib>

namespace matchstick {

namespace {
constexpr int kPointsPerMoveMade = -1;
constexpr int kPointsPerLevel = 10;
constexpr int kSolvesPerLevel = 5;
} // namespace

MatchPuzzle::MatchPuzzle(MatchPuzzleCallbacks& callbacks, RandomSource& random, LevelFile levels)
    : m_callbacks(callbacks), m_random(random), m_levels(std::move(levels)), m_maker(random)
{
}

void MatchPuzzle::SetHitAreaFactory(const std::function<std::unique_ptr<CellHitAreas>()>& factory)
{
    // The factory runs once per cell, the scratch cell included, because each cell owns its areas.
    for (MatchGrid& cell : m_cells)
        cell.AttachHitAreas(factory());
}

void MatchPuzzle::ResetGame()
{
    m_nLevel = 1;
    m_nScore = 0;
    m_nSolvedCount = 0;
    m_nTokens = kStartTokens;
    m_held = {};
    m_nHeldKind = -1;
}

void MatchPuzzle::NewGame()
{
    // Must come before the counters are cleared: the outcome takes its moves from m_nMovesMade,
    // and nothing is told once the cell count is 0.
    LeaveOpenPuzzle();
    ResetGame();
    m_nMovesAllowed = 0;
    m_nMovesMade = 0;
    m_nCellCount = 0;
    LoadPuzzle();
    m_callbacks.EnableDemonstration(m_nTokens > 0 && m_nCellCount > 0);
    m_callbacks.ShowNextLook(false);
    m_callbacks.Repaint();
}

bool MatchPuzzle::MakePuzzleAt(int level, std::wstring& error)
{
    LevelRules rules;
    if (!m_levels.Read(level, rules, error))
        return false;
    MadePuzzle made;
    if (!m_maker.Make(rules, made)) {
        error = UnusableLevelMessage(m_levels.Name(), LevelFile::KeyOf(level), L"按这一关的设置出不了题");
        return false;
    }
    SetPuzzle(made.puzzle, made.truth, made.moves);
    return true;
}

bool MatchPuzzle::LoadPuzzle()
{
    // Each unusable level is reported once; the game then goes on with the
    // settings of the last level that worked.
    std::wstring error;
    bool made = MakePuzzleAt(m_nLevel, error);
    if (made) {
        m_nLastGoodLevel = LevelFile::KeyOf(m_nLevel);
    } else {
        // The message text is the key of the set, so the same message is held back the next time.
        // While no level has worked there is nothing to play instead, and the message is given at
        // each attempt.
        if (m_reported.insert(error).second || m_nLastGoodLevel == 0)
            m_callbacks.ReportUnusableLevel(error);
        // The fallback's own error is dropped; the player has been told about the level that was
        // asked for.
        std::wstring again;
        if (m_nLastGoodLevel > 0)
            made = MakePuzzleAt(m_nLastGoodLevel, again);
    }
    // An empty table: no cells means no outcome to tell, and zero allowed moves keeps
    // AcceptsSticks false.
    if (!made) {
        m_nCellCount = 0;
        m_nMovesAllowed = 0;
        m_nMovesMade = 0;
        m_bSolved = false;
        m_records = {};
        m_strTruth.clear();
    }
    m_callbacks.EnableUndo(false);
    m_callbacks.EnableRedo(false);
    return made;
}

void MatchPuzzle::SetPuzzle(const std::string& puzzle, const std::string& truth, int movesAllowed)
{
    m_bSolved = false;
    m_held = {};
    m_nHeldKind = -1;
    m_nPeeked = 0;
    m_nMovesAllowed = movesAllowed;
    m_nMovesMade = 0;
    m_records = {};
    m_strTruth = truth;
    m_outcome = PuzzleOutcome{};
    m_outcome.level = m_nLevel;
    m_outcome.puzzle = puzzle;
    m_outcome.truth = truth;
    m_outcome.movesAllowed = movesAllowed;
    // Opens the puzzle for its single PuzzleFinished call; FinishPuzzle closes it again.
    m_bFinishTold = false;
    LayOut(puzzle);
    int cell = 0;
    for (char c : truth) {
        if (c == '=' || cell >= kMaxCells)
            continue;
        // The scratch cell lies after the cells that LayOut uses, so working out patterns here
        // leaves the shown equation alone. Skipping "=" keeps the pattern index equal to the cell
        // index.
        m_cells[kScratchCell].SetChar(c);
        m_answerPatterns[cell++] = m_cells[kScratchCell].Pattern();
    }
}

void MatchPuzzle::LayOut(const std::string& puzzle)
{
    const int length = static_cast<int>(puzzle.size());
    const EquationRow row = PlaceEquation(puzzle);
    m_nEqualsIndex = row.equalsIndex;
    m_ptEquals = row.equals;
    m_nCellCount = 0;
    for (int slot = 0; slot < length && m_nCellCount < kMaxCells; ++slot) {
        // The equals sign has a slot but no cell. For "5+4=6", slots 0 to 2 become cells 0 to 2,
        // slot 3 is skipped, and the "6" in slot 4 becomes cell 3.
        if (slot == m_nEqualsIndex)
            continue;
        MatchGrid& cell = m_cells[m_nCellCount++];
        cell.Layout(row.Left(slot));
        cell.SetChar(puzzle[slot]);
    }
}

std::string MatchPuzzle::ShownEquation() const
{
    std::string text;
    for (int i = 0; i < m_nCellCount; ++i) {
        if (i == m_nEqualsIndex)
            text += '=';
        text += MatchGrid::CharOf(m_cells[i].Pattern());
    }
    // An equals sign in the last slot has no cell after it, so the loop could not write it.
    if (m_nEqualsIndex == m_nCellCount && m_nCellCount > 0)
        text += '=';
    return text;
}

// ---------------------------------------------------------------- pointer

StickRef MatchPuzzle::StickToTakeAt(MPoint point) const
{
    for (int c = 0; c < m_nCellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (!cell.Catches(point))
            continue;
        // Where areas overlap, the lowest cell and then the lowest place wins.
        for (int place = 0; place < kPlaceCount; ++place)
            if (cell.HasStick(place) && cell.AreaContains(place, point))
                return {c, place};
    }
    // Where the middle sticks cross, a lone middle stick can still be taken.
    for (int c = 0; c < m_nCellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        // With two or more middle sticks the circle would not say which one is meant, so it counts
        // for a single one.
        if (cell.AreaContains(kCentreArea, point) && cell.SticksAmongCrossing() == 1)
            for (int place = 3; place <= 6; ++place)
                if (cell.HasStick(place))
                    return {c, place};
    }
    return {};
}

StickRef MatchPuzzle::HoverWhileHolding(MPoint point)
{
    for (int c = 0; c < m_nCellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (!cell.Catches(point))
            continue;
        for (int place = 0; place < kPlaceCount; ++place)
            if (!cell.HasStick(place) && cell.AreaContains(place, point)) {
                // The kind stays after the pointer leaves the place, and EmptyPlaceAt later uses
                // it to read a drop on the centre circle.
                if (IsHolding())
                    m_nHeldKind = MatchGrid::KindOf(place);
                return {c, place};
            }
    }
    return {};
}

StickRef MatchPuzzle::EmptyPlaceAt(MPoint point) const
{
    for (int c = 0; c < m_nCellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (!cell.Catches(point))
            continue;
        for (int place = 0; place < kPlaceCount; ++place)
            if (!cell.HasStick(place) && cell.AreaContains(place, point))
                return {c, place};
    }
    if (m_nHeldKind < 0)
        return {};
    // The centre circle stands for the crossing place of the held kind.
    for (int c = 0; c < m_nCellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (cell.AreaContains(kCentreArea, point)) {
            // If that crossing place is taken, the drop has no target, and DropStick puts the
            // stick back where it came from.
            const int place = MatchGrid::CrossingPlaceOf(m_nHeldKind);
            return cell.HasStick(place) ? StickRef{} : StickRef{c, place};
        }
    }
    return {};
}

// ---------------------------------------------------------------- moves

bool MatchPuzzle::PickStick(StickRef stick)
{
    if (!AcceptsSticks() || IsHolding() || stick.IsNone() || stick.cell >= m_nCellCount ||
        !m_cells[stick.cell].HasStick(stick.place))
        return false;
    // The stick leaves the cell now, but the move is counted only in DropStick. Until then m_held
    // is the one record of where it belongs.
    SetStick(stick, false);
    m_held = stick;
    m_nHeldKind = MatchGrid::KindOf(stick.place);
    m_callbacks.Play(sound::kPickUp);
    m_callbacks.Repaint();
    return true;
}

void MatchPuzzle::DropStick(StickRef target)
{
    if (!IsHolding() || !AcceptsSticks())
        return;
    const StickRef source = m_held;
    // The source place is already empty, so a drop back onto it also counts as received; the test
    // against source below keeps it from becoming a move.
    const bool receives =
        !target.IsNone() && target.cell < m_nCellCount && !m_cells[target.cell].HasStick(target.place);
    m_held = {};
    m_nHeldKind = -1;
    SetStick(receives ? target : source, true);
    m_callbacks.Play(sound::kDrop);
    if (receives && target != source) {
        m_records[m_nMovesMade] = {source, target};
        // A new move ends the redo chain. After two moves and one undo, the new move overwrites
        // record 1 and empties record 2, and Redo stops at an empty record.
        if (m_nMovesMade + 1 < kMostMoves)
            m_records[m_nMovesMade + 1] = {};
        ++m_nMovesMade;
        m_nScore += kPointsPerMoveMade;
        m_callbacks.EnableUndo(true);
        m_callbacks.EnableRedo(false);
        if (!m_outcome.shown) // the child's moves, not the demonstration's
            m_outcome.equations.push_back(ShownEquation());
        CheckSuccess();
    }
    m_callbacks.Repaint();
}

void MatchPuzzle::ReturnHeldStick()
{
    if (!IsHolding())
        return;
    SetStick(m_held, true);
    m_held = {};
    m_nHeldKind = -1;
}

void MatchPuzzle::CheckSuccess()
{
    std::string left, right;
    // Cells before the equals index spell the left side and the others the right. IsTrueEquation
    // works out the left and compares it with the right as text.
    for (int c = 0; c < m_nCellCount; ++c)
        (c < m_nEqualsIndex ? left : right) += m_cells[c].GetChar();
    if (!IsTrueEquation(left, right))
        return;
    FinishPuzzle(true);
    ++m_nSolvedCount;
    m_bSolved = true;
    // Paid at the level just played, before any rise: the fifth solve at level 1 brings 10 points
    // and then moves the game to level 2.
    m_nScore += kPointsPerLevel * m_nLevel;
    if (m_nSolvedCount % kSolvesPerLevel == 0) {
        ++m_nLevel;
        ++m_nTokens;
        m_callbacks.Play(sound::kLevelRise);
        m_callbacks.StartLevelRise();
    } else {
        m_callbacks.Play(sound::kPraise[m_random.next() % 6]);
        m_callbacks.CelebrateSolve();
    }
    m_callbacks.EnableDemonstration(false);
    m_callbacks.ShowNextLook(true);
}

void MatchPuzzle::FinishPuzzle(bool solved)
{
    // Both a solve and leaving the puzzle can arrive here; the flag lets the first one through.
    if (m_bFinishTold || m_nCellCount == 0)
        return;
    m_bFinishTold = true;
    m_outcome.solved = solved;
    m_outcome.moves = m_nMovesMade;
    m_callbacks.PuzzleFinished(m_outcome);
}

void MatchPuzzle::LeaveOpenPuzzle()
{
    if (!m_bSolved)
        FinishPuzzle(false);
}

void MatchPuzzle::Undo()
{
    if (m_bRightDown || m_nMovesMade <= 0)
        return;
    // The held stick may come from the very place this move filled. Put back first, it is then
    // taken home with the move; otherwise a later return would add an extra stick.
    ReturnHeldStick();
    const MoveRecord& record = m_records[--m_nMovesMade];
    SetStick(record.target, false);
    SetStick(record.source, true);
    m_callbacks.Repaint();
    m_callbacks.EnableRedo(true);
    if (m_nMovesMade == 0)
        m_callbacks.EnableUndo(false);
}

void MatchPuzzle::Redo()
{
    // The limit is tested before the record is read: with three moves made, the index would be 3,
    // past the end of the array.
    if (m_bRightDown || m_nMovesMade >= m_nMovesAllowed || m_records[m_nMovesMade].IsEmpty())
        return;
    ReturnHeldStick();
    const MoveRecord& record = m_records[m_nMovesMade++];
    SetStick(record.source, false);
    SetStick(record.target, true);
    m_callbacks.Repaint();
    m_callbacks.EnableUndo(true);
    if (m_nMovesMade == m_nMovesAllowed || m_records[m_nMovesMade].IsEmpty())
        m_callbacks.EnableRedo(false);
}

void MatchPuzzle::PeekStart()
{
    if (m_bRightDown)
        return;
    m_bRightDown = true;
    // A stick in the hand goes home first, or the peek would count it twice.
    const bool wasHolding = IsHolding();
    ReturnHeldStick();
    m_nPeeked = m_nMovesMade;
    m_outcome.peeked = true;
    // Newest first, because moves can chain. If a stick went from a to b and then from b to c, the
    // reverse order brings it back to a; oldest first would leave sticks at both a and b.
    for (int i = m_nPeeked - 1; i >= 0; --i) {
        SetStick(m_records[i].target, false);
        SetStick(m_records[i].source, true);
    }
    if (m_nPeeked > 0 || wasHolding)
        m_callbacks.Repaint();
}

void MatchPuzzle::PeekEnd()
{
    if (!m_bRightDown)
        return;
    m_bRightDown = false;
    // Replays oldest first, the mirror of PeekStart. m_nMovesMade stays untouched throughout a
    // peek, so the history remains valid.
    for (int i = 0; i < m_nPeeked; ++i) {
        SetStick(m_records[i].source, false);
        SetStick(m_records[i].target, true);
    }
    if (m_nPeeked > 0)
        m_callbacks.Repaint();
    m_nPeeked = 0;
}

void MatchPuzzle::NextPuzzle()
{
    // Ending a peek and returning the held stick restores the real position, which stays on the
    // table if the restart is refused.
    PeekEnd();
    ReturnHeldStick();
    // Leaving an unsolved puzzle costs the progress made, so it is asked about once something has
    // been solved. After a solve the game simply goes on.
    if (m_nSolvedCount > 0 && !m_bSolved) {
        if (!m_callbacks.AskRestart())
            return;
        ResetGame();
    }
    LeaveOpenPuzzle();
    LoadPuzzle();
    m_callbacks.EnableDemonstration(m_nTokens > 0 && m_nCellCount > 0);
    m_callbacks.ShowNextLook(false);
    m_callbacks.Repaint();
}

bool MatchPuzzle::UseDemonstration()
{
    if (m_nTokens <= 0 || m_bSolved || m_nCellCount == 0)
        return false;
    PeekEnd();
    ReturnHeldStick();
    --m_nTokens;
    // From here DropStick adds no more equations to the outcome.
    m_outcome.shown = true;
    if (m_nTokens == 0)
        m_callbacks.EnableDemonstration(false);
    m_callbacks.Repaint();
    return true;
}

// Compares the sticks on the table with the answer patterns, lists surplus sticks and empty wanted
// places, and pairs them so that the total distance is smallest.
std::vector<SolutionMove> MatchPuzzle::SolutionMoves() const
{
    std::array<StickRef, kMostMoves> removes{}, fills{};
    // Unused entries stay {0, 0}. The result has three pairs in every case, and a pair whose two
    // ends are equal moves nothing.
    removes.fill({0, 0});
    fills.fill({0, 0});
    int removeCount = 0, fillCount = 0;
    for (int c = 0; c < m_nCellCount; ++c)
        for (int place = 0; place < kPlaceCount; ++place) {
            const bool has = m_cells[c].HasStick(place);
            const bool wanted = m_answerPatterns[c][place] == '1';
            if (has && !wanted && removeCount < kMostMoves)
                removes[removeCount++] = {c, place};
            else if (!has && wanted && fillCount < kMostMoves)
                fills[fillCount++] = {c, place};
        }
    // Each row is one way to hand the three places to the three sticks: entry k names the place
    // for stick k.
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}};
    int best = 0;
    int bestCost = 10000;
    for (int o = 0; o < 6; ++o) {
        int cost = 0;
        for (int k = 0; k < kMostMoves; ++k) {
            const StickRef& to = fills[kOrders[o][k]];
            // A step to the next cell weighs 10, more than the largest place difference of 9, so
            // staying within a cell is preferred. Cell 0 place 2 to cell 1 place 5 costs 10 + 3 =
            // 13.
            cost += 10 * std::abs(removes[k].cell - to.cell) + std::abs(removes[k].place - to.place);
        }
        // On equal cost the earlier order stays.
        if (cost < bestCost) {
            bestCost = cost;
            best = o;
        }
    }
    std::vector<SolutionMove> moves;
    for (int k = 0; k < kMostMoves; ++k)
        moves.push_back({removes[k], fills[kOrders[best][k]]});
    return moves;
}

} // namespace matchstick
