/*
 * Runs one matchstick game: it gets a puzzle for the current level, applies moves to the cells'
 * sticks and keeps score, level and tokens. loadPuzzle feeds makePuzzleAt and setPuzzle, which
 * resets the puzzle's state and lays out its cells. After that, pickStick and dropStick change the
 * sticks, and a completed move goes through checkSuccess. Undo, redo and peeking replay the same
 * move records, so a held stick must be back in its place before they run. The outcome gathers
 * during play and is handed over once per puzzle, before the next one overwrites it.
 */
#include "MatchPuzzle.h"

#include <cstdlib>

namespace matchstick {

namespace {
constexpr int kPointsPerMoveMade = -1;
constexpr int kPointsPerLevel = 10;
constexpr int kSolvesPerLevel = 5;
} // namespace

// The callbacks and the random source are kept by reference, so both must outlive the game.
MatchPuzzle::MatchPuzzle(MatchPuzzleCallbacks& callbacks, RandomSource& random, LevelFile levels)
    : m_callbacks(callbacks), m_random(random), m_levels(std::move(levels)), m_maker(random)
{}

void MatchPuzzle::setHitAreaFactory(const std::function<std::unique_ptr<CellHitAreas>()>& factory)
{
    for (MatchGrid& cell : m_cells)
        cell.attachHitAreas(factory());
}

// Resets only the game's progress and the hand. The sticks on the table stay, and so do the list
// of reported levels and the last good level, so a new game does not repeat a warning while a good
// level is known.
void MatchPuzzle::resetGame()
{
    m_level = 1;
    m_score = 0;
    m_solvedCount = 0;
    m_tokens = kStartTokens;
    m_held = {};
    m_heldKind = -1;
}

void MatchPuzzle::newGame()
{
    // Must come before loadPuzzle, because setPuzzle overwrites the outcome this reports.
    leaveOpenPuzzle();
    resetGame();
    m_movesAllowed = 0;
    m_movesMade = 0;
    m_cellCount = 0;
    loadPuzzle();
    m_callbacks.enableDemonstration(m_tokens > 0 && m_cellCount > 0);
    m_callbacks.showNextLook(false);
    m_callbacks.redraw();
}

// On failure the puzzle on the table is left as it was and only the error is set; loadPuzzle
// decides whether to fall back or clear the table.
bool MatchPuzzle::makePuzzleAt(int level, std::wstring& error)
{
    LevelRules rules;
    if (!m_levels.read(level, rules, error))
        return false;
    MadePuzzle made;
    if (!m_maker.make(rules, made)) {
        error = unusableLevelMessage(m_levels.name(), LevelFile::keyOf(level), L"按这一关的设置出不了题");
        return false;
    }
    setPuzzle(made.puzzle, made.truth, made.moves);
    return true;
}

bool MatchPuzzle::loadPuzzle()
{
    // Each unusable level is reported once; the game then goes on with the
    // settings of the last level that worked.
    std::wstring error;
    bool made = makePuzzleAt(m_level, error);
    if (made) {
        m_lastGoodLevel = LevelFile::keyOf(m_level);
    } else {
        // The message text is the key for "already told". While no level has ever worked there is
        // nothing to play, so the message is then given every time.
        if (m_reported.insert(error).second || m_lastGoodLevel == 0)
            m_callbacks.reportUnusableLevel(error);
        // A failure of the fallback level is not reported; its message is dropped and the table is
        // emptied below.
        std::wstring again;
        if (m_lastGoodLevel > 0)
            made = makePuzzleAt(m_lastGoodLevel, again);
    }
    if (!made) {
        m_cellCount = 0;
        m_movesAllowed = 0;
        m_movesMade = 0;
        m_solved = false;
        m_records = {};
    }
    m_callbacks.enableUndo(false);
    m_callbacks.enableRedo(false);
    return made;
}

void MatchPuzzle::setPuzzle(const std::string& puzzle, const std::string& truth, int movesAllowed)
{
    m_solved = false;
    m_held = {};
    m_heldKind = -1;
    // With no moves counted as taken back, a peekEnd that arrives after the puzzle changed replays
    // nothing onto the new cells.
    m_peeked = 0;
    m_movesAllowed = movesAllowed;
    m_movesMade = 0;
    m_records = {};
    m_outcome = PuzzleOutcome{};
    m_outcome.level = m_level;
    m_outcome.puzzle = puzzle;
    m_outcome.truth = truth;
    m_outcome.movesAllowed = movesAllowed;
    m_finishTold = false;
    layOut(puzzle);
    int cell = 0;
    // The answer is kept as stick patterns, one per cell and without the equals sign, so that
    // solutionMoves can compare them with the cells index by index. The scratch cell turns each
    // character into its pattern without touching the visible cells.
    for (char c : truth) {
        if (c == '=' || cell >= kMaxCells)
            continue;
        m_cells[kScratchCell].setChar(c);
        m_answerPatterns[cell++] = m_cells[kScratchCell].pattern();
    }
}

// Slots count every character, cells leave out the equals sign. For "5+4=6" the equals sign is
// slot 3 and the "6" is slot 4 but cell 3. Positions are therefore asked for by slot, and
// m_equalsIndex is also the number of cells on the left side.
void MatchPuzzle::layOut(const std::string& puzzle)
{
    const int length = static_cast<int>(puzzle.size());
    const EquationRow row = placeEquation(puzzle);
    m_equalsIndex = row.equalsIndex;
    m_equals = row.equals;
    m_cellCount = 0;
    for (int slot = 0; slot < length && m_cellCount < kMaxCells; ++slot) {
        if (slot == m_equalsIndex)
            continue;
        MatchGrid& cell = m_cells[m_cellCount++];
        cell.layOut(row.left(slot));
        cell.setChar(puzzle[slot]);
    }
}

std::string MatchPuzzle::shownEquation() const
{
    std::string text;
    for (int i = 0; i < m_cellCount; ++i) {
        if (i == m_equalsIndex)
            text += '=';
        text += MatchGrid::charOf(m_cells[i].pattern());
    }
    // An equals sign at the very end has no cell after it, so the loop never reaches it.
    if (m_equalsIndex == m_cellCount && m_cellCount > 0)
        text += '=';
    return text;
}

// ---------------------------------------------------------------- pointer

StickRef MatchPuzzle::stickToTakeAt(MPoint point) const
{
    for (int c = 0; c < m_cellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (!cell.catches(point))
            continue;
        for (int place = 0; place < kPlaceCount; ++place)
            if (cell.hasStick(place) && cell.areaContains(place, point))
                return {c, place};
    }
    // Where the middle sticks cross, a lone middle stick can still be taken.
    for (int c = 0; c < m_cellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (cell.areaContains(kCentreArea, point) && cell.sticksAmongCrossing() == 1)
            for (int place = 3; place <= 6; ++place)
                if (cell.hasStick(place))
                    return {c, place};
    }
    return {};
}

// The kind set here outlasts the hover: emptyPlaceAt uses it to choose which crossing place the
// centre circle means.
StickRef MatchPuzzle::hoverWhileHolding(MPoint point)
{
    for (int c = 0; c < m_cellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (!cell.catches(point))
            continue;
        for (int place = 0; place < kPlaceCount; ++place)
            if (!cell.hasStick(place) && cell.areaContains(place, point)) {
                if (isHolding())
                    m_heldKind = MatchGrid::kindOf(place);
                return {c, place};
            }
    }
    return {};
}

StickRef MatchPuzzle::emptyPlaceAt(MPoint point) const
{
    for (int c = 0; c < m_cellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (!cell.catches(point))
            continue;
        for (int place = 0; place < kPlaceCount; ++place)
            if (!cell.hasStick(place) && cell.areaContains(place, point))
                return {c, place};
    }
    if (m_heldKind < 0)
        return {};
    // The centre circle stands for the crossing place of the held kind.
    for (int c = 0; c < m_cellCount; ++c) {
        const MatchGrid& cell = m_cells[c];
        if (cell.areaContains(kCentreArea, point)) {
            const int place = MatchGrid::crossingPlaceOf(m_heldKind);
            return cell.hasStick(place) ? StickRef{} : StickRef{c, place};
        }
    }
    return {};
}

// ---------------------------------------------------------------- moves

bool MatchPuzzle::pickStick(StickRef stick)
{
    if (!acceptsSticks() || isHolding() || stick.isNone() || stick.cell >= m_cellCount
        || !m_cells[stick.cell].hasStick(stick.place))
        return false;
    setStick(stick, false);
    m_held = stick;
    m_heldKind = MatchGrid::kindOf(stick.place);
    m_callbacks.play(SoundId::StickPickUp);
    m_callbacks.redraw();
    return true;
}

void MatchPuzzle::dropStick(StickRef target)
{
    if (!isHolding() || !acceptsSticks())
        return;
    const StickRef source = m_held;
    // The source place was emptied by pickStick, so it counts as receiving too; the later
    // comparison with the source keeps a stick put back there from costing a move. A missing or
    // occupied target sends the stick home.
    const bool receives = !target.isNone() && target.cell < m_cellCount && !m_cells[target.cell].hasStick(target.place);
    m_held = {};
    m_heldKind = -1;
    setStick(receives ? target : source, true);
    m_callbacks.play(SoundId::StickDrop);
    if (receives && target != source) {
        m_records[m_movesMade] = {source, target};
        // A new move ends the redo chain. After two moves and two undos, a new move fills record 0
        // and empties record 1, where redo stops.
        if (m_movesMade + 1 < kMostMoves)
            m_records[m_movesMade + 1] = {};
        ++m_movesMade;
        m_callbacks.enableUndo(true);
        m_callbacks.enableRedo(false);
        if (!m_outcome.shown) { // the child's moves, not the demonstration's
            m_score += kPointsPerMoveMade;
            // Noted before checkSuccess, so the outcome reported for a solve already contains the
            // solving equation.
            m_outcome.equations.push_back(shownEquation());
        }
        checkSuccess();
    }
    m_callbacks.redraw();
}

void MatchPuzzle::returnHeldStick()
{
    if (!isHolding())
        return;
    setStick(m_held, true);
    m_held = {};
    m_heldKind = -1;
}

void MatchPuzzle::checkSuccess()
{
    std::string left, right;
    // Cells below m_equalsIndex form the left side. With "5+4=9" the index is 3, so cells 0 to 2
    // give "5+4" and cell 3 gives "9".
    for (int c = 0; c < m_cellCount; ++c)
        (c < m_equalsIndex ? left : right) += m_cells[c].readChar();
    if (!isTrueEquation(left, right))
        return;
    finishPuzzle(true);
    m_solved = true;
    m_callbacks.enableDemonstration(false);
    m_callbacks.showNextLook(true);
    if (m_outcome.shown)
        return; // the demonstration's solve: no points, no praise, no step towards a level
    ++m_solvedCount;
    // Added before the level can rise, so the fifth solve still earns level 1 points. A level 2
    // puzzle solved in two moves brings 20 - 2 = 18.
    m_score += kPointsPerLevel * m_level;
    if (m_solvedCount % kSolvesPerLevel == 0) {
        ++m_level;
        ++m_tokens;
        m_callbacks.play(SoundId::LevelRise);
        m_callbacks.startLevelRise();
    } else {
        m_callbacks.play(kPraises[m_random.next() % int(kPraises.size())]);
        m_callbacks.celebrateSolve();
    }
}

void MatchPuzzle::finishPuzzle(bool solved)
{
    // setPuzzle clears the flag and the first report sets it, so a puzzle solved and then left is
    // told once. An empty table has no outcome to tell.
    if (m_finishTold || m_cellCount == 0)
        return;
    m_finishTold = true;
    m_outcome.solved = solved;
    m_outcome.moves = m_movesMade;
    m_callbacks.puzzleFinished(m_outcome);
}

void MatchPuzzle::leaveOpenPuzzle()
{
    if (!m_solved)
        finishPuzzle(false);
}

// Takes back the sticks but not the point the move cost, nor its equation in the outcome. The
// record stays in place above m_movesMade for redo.
void MatchPuzzle::undo()
{
    if (m_peeking || m_movesMade <= 0)
        return;
    // The held stick may come from the very place the last move filled; it has to be there again
    // before that move is reversed.
    returnHeldStick();
    const MoveRecord& record = m_records[--m_movesMade];
    setStick(record.target, false);
    setStick(record.source, true);
    m_callbacks.redraw();
    m_callbacks.enableRedo(true);
    if (m_movesMade == 0)
        m_callbacks.enableUndo(false);
}

void MatchPuzzle::redo()
{
    if (m_peeking || m_movesMade >= m_movesAllowed || m_records[m_movesMade].isEmpty())
        return;
    returnHeldStick();
    const MoveRecord& record = m_records[m_movesMade++];
    setStick(record.source, false);
    setStick(record.target, true);
    m_callbacks.redraw();
    m_callbacks.enableUndo(true);
    // The count is tested first: after three of three moves, index 3 would lie past the end of the
    // records.
    if (m_movesMade == m_movesAllowed || m_records[m_movesMade].isEmpty())
        m_callbacks.enableRedo(false);
}

void MatchPuzzle::peekStart()
{
    if (m_peeking)
        return;
    m_peeking = true;
    // A stick in the hand goes home first, or the peek would count it twice.
    const bool wasHolding = isHolding();
    returnHeldStick();
    m_peeked = m_movesMade;
    m_outcome.peeked = true;
    // Newest first, since a later move may take a stick an earlier one put down. With A to B, then
    // B to C, going back gives B and then A; the other order would leave a stick at B as well.
    // m_movesMade stays, so peekEnd can replay the moves oldest first.
    for (int i = m_peeked - 1; i >= 0; --i) {
        setStick(m_records[i].target, false);
        setStick(m_records[i].source, true);
    }
    if (m_peeked > 0 || wasHolding)
        m_callbacks.redraw();
}

void MatchPuzzle::peekEnd()
{
    if (!m_peeking)
        return;
    m_peeking = false;
    for (int i = 0; i < m_peeked; ++i) {
        setStick(m_records[i].source, false);
        setStick(m_records[i].target, true);
    }
    if (m_peeked > 0)
        m_callbacks.redraw();
    m_peeked = 0;
}

void MatchPuzzle::nextPuzzle()
{
    peekEnd();
    returnHeldStick();
    // The question comes only when leaving an unsolved puzzle would cost earlier solves. A refusal
    // keeps the puzzle and its moves.
    if (m_solvedCount > 0 && !m_solved) {
        if (!m_callbacks.askRestart())
            return;
        resetGame();
    }
    leaveOpenPuzzle();
    loadPuzzle();
    m_callbacks.enableDemonstration(m_tokens > 0 && m_cellCount > 0);
    m_callbacks.showNextLook(false);
    m_callbacks.redraw();
}

bool MatchPuzzle::useDemonstration()
{
    if (m_tokens <= 0 || m_solved || m_cellCount == 0)
        return false;
    peekEnd();
    returnHeldStick();
    --m_tokens;
    // From here on dropStick takes no points and checkSuccess gives none; the mark lasts until
    // setPuzzle starts a new outcome.
    m_outcome.shown = true;
    if (m_tokens == 0)
        m_callbacks.enableDemonstration(false);
    m_callbacks.redraw();
    return true;
}

// Compares the sticks as they stand now with the answer, then pairs surplus sticks with missing
// places so that the total travel is smallest. The result has kMostMoves entries even when fewer
// are needed; the spare ones go from cell 0, place 0 to the same place and mean no move.
std::vector<SolutionMove> MatchPuzzle::solutionMoves() const
{
    std::array<StickRef, kMostMoves> removes{}, fills{};
    removes.fill({0, 0});
    fills.fill({0, 0});
    int removeCount = 0, fillCount = 0;
    for (int c = 0; c < m_cellCount; ++c)
        for (int place = 0; place < kPlaceCount; ++place) {
            const bool has = m_cells[c].hasStick(place);
            const bool wanted = m_answerPatterns[c][place] == '1';
            if (has && !wanted && removeCount < kMostMoves)
                removes[removeCount++] = {c, place};
            else if (!has && wanted && fillCount < kMostMoves)
                fills[fillCount++] = {c, place};
        }
    // The six orders in which three places can be assigned to three sticks. On equal cost the
    // earlier order stays, and with as many surplus sticks as missing places this keeps real moves
    // from being paired with spare entries.
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}};
    int best = 0;
    int bestCost = 10000;
    for (int o = 0; o < 6; ++o) {
        int cost = 0;
        for (int k = 0; k < kMostMoves; ++k) {
            const StickRef& to = fills[kOrders[o][k]];
            // A cell of distance weighs as much as ten places: from cell 2, place 1 to cell 4,
            // place 5 costs 20 + 4 = 24.
            cost += 10 * std::abs(removes[k].cell - to.cell) + std::abs(removes[k].place - to.place);
        }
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
