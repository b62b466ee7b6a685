/*
 * Runs a practice set from its start to its score and reports each change to m_view. startEnd()
 * fills the rows and begins the set, and selectProblem() lays out one row and makes its answer
 * cells editable. Digits go into that row's entry, which check() or showAnswer() compares with the
 * answer from the layout. A right working starts the Advance timer, and advance() then moves to
 * the next open row or finishes the set. m_currentProblem, m_currentCell and m_layout belong
 * together, as cell indices mean something only for the layout of the selected row.
 */
#include "modules/column/model/ColumnPractice.h"

#include "modules/column/model/ColumnProblem.h"
#include "modules/column/model/ColumnText.h"

#include <algorithm>
#include <utility>

namespace column {

using practice::kTimerIntervalMs;
using practice::Timer;

namespace {

bool contains(const Cell& cell, int x, int y)
{
    return x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
}

} // namespace

// What it does depends on the state: it begins a new set, repeats a finished one, or ends the
// running one.
void ColumnPractice::startEnd()
{
    if (m_state == SetState::NotStarted) {
        // Taking the prepared problems out leaves m_prepared empty, so the next new set is made
        // from the settings again.
        std::vector<std::wstring> problems = std::exchange(m_prepared, {});
        const std::vector<std::wstring> earlier = std::exchange(m_preparedEarlier, {});
        const bool prepared = !problems.empty();
        if (!prepared) {
            m_random.seedWithTime();
            // All problems are drawn before beginSet(), because selecting a row reseeds m_random.
            for (int i = 0; i < m_settings.m_count; ++i)
                problems.push_back(makeColumnProblem(m_settings, m_random));
        }
        fillRows(problems, prepared ? &earlier : nullptr);
        m_view.rowsReset();
        beginSet();
    } else if (m_state == SetState::Over) {
        // The same problems again, with entries, verdicts and counts cleared. earlier and mustAsk
        // stay, so a repeated notebook set asks for the same cells.
        for (PracticeRow& row : m_rows)
            row = {row.problem, emptyEntries(), emptyEntries(), Verdict::Open, L"",
                   false,       false,          row.earlier,    row.mustAsk};
        m_view.rowsReset();
        beginSet();
    } else {
        endSet();
    }
    m_view.focusEditBox();
}

// earlier: the notebook's earlier workings, for a prepared set.
void ColumnPractice::fillRows(const std::vector<std::wstring>& problems, const std::vector<std::wstring>* earlier)
{
    m_rows.clear();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        PracticeRow row{problems[i], emptyEntries(), emptyEntries(), Verdict::Open, L"", false, false, L"", L""};
        if (earlier) {
            row.earlier = i < earlier->size() ? (*earlier)[i] : std::wstring();
            row.mustAsk = missedCells(problems[i], row.earlier);
            if (row.mustAsk.empty()) // not known which cells were missed: all of them are asked
                row.mustAsk.assign(std::size_t(kMaxCells), L'?');
        }
        m_rows.push_back(std::move(row));
    }
}

void ColumnPractice::startPreparedSet(std::vector<std::wstring> problems, std::vector<std::wstring> earlier)
{
    // Gives each problem an earlier working, empty if none was passed. The loop below filters both
    // lists together, which keeps their indices paired.
    earlier.resize(problems.size());
    // A text that is no column problem (a damaged record) has no working to
    // fill: left in, "看答案" on it would count as right.
    m_prepared.clear();
    m_preparedEarlier.clear();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (!isColumnProblem(problems[i]))
            continue;
        m_prepared.push_back(std::move(problems[i]));
        m_preparedEarlier.push_back(std::move(earlier[i]));
    }
    settingsAccepted();
}

void ColumnPractice::settingsAccepted()
{
    m_view.stopTimer(Timer::Clock);
    // NotStarted must be set first: startEnd() would otherwise end the running set or repeat the
    // old one.
    setState(SetState::NotStarted);
    startEnd();
}

void ColumnPractice::beginSet()
{
    // A right verdict just before the restart must not move the new set on.
    m_view.stopTimer(Timer::Advance);
    m_seconds = m_right = m_wrong = 0;
    m_score = -1;
    m_advancing = false;
    // Does nothing when there are no rows. Otherwise it must come before setEditBox(), which shows
    // the box only if the selected layout has a current cell.
    selectProblem(0);
    m_view.showSelectedRow(0);
    setState(SetState::Running);
    setEditBox(!m_rows.empty(), !m_rows.empty());
    m_view.startTimer(Timer::Clock, kTimerIntervalMs);
    m_view.redraw(Redraw::All);
}

void ColumnPractice::endSet()
{
    m_view.stopTimer(Timer::Clock);
    m_view.stopTimer(Timer::Advance);
    m_advancing = false;
    setEditBox(false, false);
    // Their answers are shown; a miss was counted when it was made, and a
    // problem never answered is not counted at all.
    for (int i = 0; i < rowCount(); ++i)
        if (practice::isOpen(m_rows[i].verdict))
            setVerdict(i, Verdict::Shown);
    m_score = score100();
    setState(SetState::Over);
    m_view.redraw(Redraw::All);
}

// Called by advance() when no open row is left, so unlike endSet() it has no verdicts to change
// and no Advance timer to stop.
void ColumnPractice::finishSet()
{
    m_view.stopTimer(Timer::Clock);
    m_score = score100();
    setState(SetState::Over);
    setEditBox(false, false);
    m_view.redraw(Redraw::All);
}

// The share of the whole set right at the first try, as the score always
// was; a set with nothing answered has none (and is no set in the record).
int ColumnPractice::score100() const
{
    const bool anyAnswered = std::any_of(m_rows.begin(), m_rows.end(), [](const PracticeRow& r) { return r.answered; });
    // Divides by all rows, answered or not, and cuts the fraction: 2 right of 3 gives 66. Without
    // any answered row, and so also for an empty set, the result is -1 and nothing is divided.
    return anyAnswered ? static_cast<int>(m_right * 100.0 / double(m_rows.size())) : -1;
}

// Only a problem's first working counts: right, or one problem missed.
void ColumnPractice::countAnswer(PracticeRow& row, bool right)
{
    if (row.answered)
        return;
    row.answered = true;
    row.missed = !right;
    ++(right ? m_right : m_wrong);
}

// Closes the edit box, so typed() takes nothing more for this row. Until the timer fires,
// m_advancing lets typedAhead() keep a digit for the next problem; an older one is cleared first.
void ColumnPractice::judgedRight()
{
    setEditBox(false, false);
    setVerdict(m_currentProblem, Verdict::Right);
    m_view.redraw(Redraw::All);
    m_view.cheer();
    m_advancing = true;
    m_typedAhead = 0;
    m_view.startTimer(Timer::Advance, kTimerIntervalMs);
}

void ColumnPractice::check()
{
    m_view.focusEditBox();
    if (!running() || !hasCurrent())
        return;
    PracticeRow& row = m_rows[m_currentProblem];
    if (row.verdict == Verdict::Right)
        return;
    if (row.verdict == Verdict::Shown) {
        m_view.showMessage(practice::kMsgAnswerSeen);
        return;
    }
    // An untouched working isn't judged, so checking it costs nothing.
    if (row.entry == emptyEntries())
        return;
    // The same wrong working counts once, also after a visit to other problems.
    if (row.verdict == Verdict::Wrong && row.entry == row.judged)
        return;
    row.judged = row.entry;
    // Both strings hold 'N' wherever nothing belongs, so they match only when each answer cell has
    // its digit; an unfinished working counts as wrong.
    if (row.entry != row.answer) {
        m_view.playSound(kEncouragements[m_random.next() % kEncouragements.size()]);
        countAnswer(row, false);
        setVerdict(m_currentProblem, Verdict::Wrong);
        m_view.redraw(Redraw::All);
    } else {
        m_view.playSound(kPraises[m_random.next() % kPraises.size()]);
        countAnswer(row, true);
        judgedRight();
    }
    m_view.focusEditBox();
}

void ColumnPractice::showAnswer()
{
    if (!running() || !currentIsOpen())
        return;
    PracticeRow& row = m_rows[m_currentProblem];
    if (row.entry != row.answer) {
        setEditBox(false, false);
        // Asking for the answer counts as a miss, but not a second time if check() has already
        // counted this problem.
        if (!row.answered) {
            row.answered = row.missed = true;
            ++m_wrong;
        }
        setVerdict(m_currentProblem, Verdict::Shown);
        m_view.redraw(Redraw::All);
    } else {
        // The working stands complete and right: it is judged as it is.
        row.judged = row.entry;
        countAnswer(row, true);
        judgedRight();
    }
}

void ColumnPractice::selectProblem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_currentProblem = row;
    m_advancing = false;
    PracticeRow& r = m_rows[row];
    // For an unchanged fill mode this gives the same cells in the same order on each visit, so the
    // digits in r.entry still fit their indices. r.entry also decides where typing resumes.
    m_layout = layoutColumnProblem(r.problem, row, m_settings, r.entry, m_random, r.mustAsk);
    // The row's answer is known only from here on; a row that was never selected still holds the
    // empty one.
    r.answer = m_layout.answer;
    m_currentCell = m_layout.startCell;
    const bool open = practice::isOpen(r.verdict) && !m_layout.cells.empty();
    m_editVisible = m_editWritable = open;
    m_view.editBoxChanged();
    m_view.redraw(Redraw::All);
}

// Stores the first character of text in the current cell; an empty text clears the cell. Typing a
// different character into a wrong working reopens it, while clearing a cell leaves the verdict at
// Wrong.
void ColumnPractice::typed(const std::wstring& text)
{
    if (!hasCurrent() || !editCell() || !m_editWritable)
        return;
    PracticeRow& row = m_rows[m_currentProblem];
    const wchar_t typedChar = text.empty() ? kNoEntry : text[0];
    if (row.verdict == Verdict::Wrong && !text.empty() && typedChar != row.entry[m_currentCell]) {
        setVerdict(m_currentProblem, Verdict::Open);
        m_view.redraw(Redraw::All);
    }
    row.entry[m_currentCell] = typedChar;
    m_view.rowChanged(m_currentProblem);
}

// Only the last digit typed during the wait is kept.
void ColumnPractice::typedAhead(wchar_t digit)
{
    if (m_advancing && digit >= L'0' && digit <= L'9')
        m_typedAhead = digit;
}

void ColumnPractice::advance()
{
    m_view.stopTimer(Timer::Advance);
    // Taken before the early returns, so a digit typed ahead is dropped when no move follows and
    // can't turn up in a later problem.
    const wchar_t ahead = std::exchange(m_typedAhead, 0);
    m_advancing = false;
    if (!running() || m_rows.empty())
        return;
    // The child may have chosen an open row while the advance was pending:
    // that is where they want to be.
    if (currentIsOpen())
        return;
    const int count = rowCount();
    // Searches forward and wraps round: with 5 rows and row 3 selected it looks at 4, 0, 1 and 2.
    // The selected row needs no look, as it is known not to be open.
    for (int k = 1; k < count; ++k) {
        const int row = (m_currentProblem + k) % count;
        if (practice::isOpen(m_rows[row].verdict)) {
            selectProblem(row);
            m_view.showSelectedRow(row);
            // The digit goes into the new row's starting cell, which selectProblem() has just set.
            if (ahead && m_editWritable) {
                typed(std::wstring(1, ahead));
                m_view.editBoxChanged();
            }
            return;
        }
    }
    finishSet();
}

void ColumnPractice::clockTick()
{
    if (!running())
        return;
    ++m_seconds;
    // At the limit only the clock stops; the set goes on and m_seconds keeps its value.
    if (m_seconds >= practice::kClockLimit)
        m_view.stopTimer(Timer::Clock);
    m_view.redraw(Redraw::Panel);
}

void ColumnPractice::clickAt(int x, int y)
{
    if (!currentIsOpen())
        return;
    if (x < kPaperLeft || x >= kPaperRight || y < kPaperTop || y >= kPaperBottom)
        return;
    for (int i = 0; i < static_cast<int>(m_layout.cells.size()); ++i) {
        if (m_layout.cells[i].isAnswer() && contains(m_layout.cells[i], x, y)) {
            moveToCell(i);
            m_view.redraw(Redraw::All);
            return;
        }
    }
}

void ColumnPractice::pageStep(int delta)
{
    if (m_rows.empty())
        return;
    // The second modulo keeps the row in range for negative steps: with 5 rows, going back from
    // row 0 gives -1, then 4.
    const int row = ((m_currentProblem + delta) % rowCount() + rowCount()) % rowCount();
    selectProblem(row);
    m_view.showSelectedRow(row);
}

std::vector<int> ColumnPractice::answerCells() const
{
    std::vector<int> cells;
    for (int i = 0; i < static_cast<int>(m_layout.cells.size()); ++i)
        if (m_layout.cells[i].isAnswer())
            cells.push_back(i);
    return cells;
}

// Moves through the answer cells in layout order, skipping given cells and rules and wrapping at
// both ends. If the current cell isn't an answer cell, the move counts from the first one.
void ColumnPractice::arrow(Arrow direction)
{
    const std::vector<int> cells = answerCells();
    if (cells.empty() || !m_editVisible)
        return;
    const int n = static_cast<int>(cells.size());
    const auto found = std::find(cells.begin(), cells.end(), m_currentCell);
    const int at = found == cells.end() ? 0 : static_cast<int>(found - cells.begin());
    const int step = direction == Arrow::Left || direction == Arrow::Up ? -1 : 1;
    int next = m_currentCell;
    if (direction == Arrow::Left || direction == Arrow::Right) {
        next = cells[((at + step) % n + n) % n];
    } else {
        // The nearest answer cell in the same column, wrapping round the list.
        const int left = m_layout.cells[cells[at]].left;
        // The list runs row by row, so the first match is the next row with an answer cell in this
        // column. In 352 * 104 with all cells asked, Down from the 8 of 1408 passes the shifted
        // 352 and lands on the last digit of 36608.
        for (int k = 1; k < n; ++k) {
            const int candidate = cells[((at + step * k) % n + n) % n];
            if (m_layout.cells[candidate].left == left) {
                next = candidate;
                break;
            }
        }
    }
    if (next != m_currentCell) {
        moveToCell(next);
        m_view.redraw(Redraw::Paper);
    }
}

std::wstring ColumnPractice::editText() const
{
    if (!hasCurrent() || !editCell())
        return {};
    const wchar_t c = m_rows[m_currentProblem].entry[m_currentCell];
    return c == kNoEntry ? std::wstring() : std::wstring(1, c);
}

// Null when the layout has no such cell, as with an empty layout. The pointer leads into m_layout,
// so it mustn't be kept past the next selectProblem().
const Cell* ColumnPractice::editCell() const
{
    if (m_currentCell < 0 || m_currentCell >= static_cast<int>(m_layout.cells.size()))
        return nullptr;
    return &m_layout.cells[m_currentCell];
}

void ColumnPractice::setVerdict(int row, Verdict verdict)
{
    m_rows[row].verdict = verdict;
    m_view.rowChanged(row);
}

void ColumnPractice::setState(SetState state)
{
    m_state = state;
    m_view.stateChanged(state);
}

void ColumnPractice::setEditBox(bool visible, bool writable)
{
    // Without a current cell the box stays hidden and read-only, whatever the caller asks for.
    m_editVisible = visible && editCell();
    m_editWritable = writable && editCell();
    m_view.editBoxChanged();
}

void ColumnPractice::moveToCell(int cell)
{
    m_currentCell = cell;
    m_view.editBoxChanged();
}

} // namespace column
