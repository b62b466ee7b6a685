#include "modules/column/model/ColumnPractice.h"

#include "modules/column/model/ColumnProblem.h"

#include <algorithm>
#include <utility>

namespace column {

namespace {

const wchar_t* const kWrongVoices[] = {
    L".\\wav\\voice\\comeon.wav", L".\\wav\\voice\\jiayou.wav", L".\\wav\\voice\\oh.wav",
    L".\\wav\\voice\\zuocuola.wav",
};
const wchar_t* const kRightVoices[] = {
    L".\\wav\\voice\\good.wav",  L".\\wav\\voice\\goodjob.wav",   L".\\wav\\voice\\verygood.wav",
    L".\\wav\\voice\\great.wav", L".\\wav\\voice\\excellent.wav", L".\\wav\\voice\\zhenbang.wav",
};

bool contains(const Cell& cell, int x, int y)
{
    return x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
}

} // namespace

void ColumnPractice::startEnd()
{
    if (m_strState == kStateStart) {
        std::vector<std::wstring> problems = std::exchange(m_prepared, {});
        if (problems.empty()) {
            m_random.seedWithTime();
            for (int i = 0; i < m_settings.m_count; ++i)
                problems.push_back(makeColumnProblem(m_settings, m_random));
        }
        fillRows(problems);
        m_view.rowsReset();
        beginSet();
    } else if (m_strState == kStateAgain) {
        for (PracticeRow& row : m_rows) {
            row.mark = row.status = row.judged = L"";
            row.entry = emptyEntries();
        }
        m_view.rowsReset();
        beginSet();
    } else {
        endSet();
    }
    m_view.focusEditBox();
}

void ColumnPractice::fillRows(const std::vector<std::wstring>& problems)
{
    m_rows.clear();
    for (std::size_t i = 0; i < problems.size(); ++i)
        m_rows.push_back({L"", std::to_wstring(i + 1), problems[i], emptyEntries(), emptyEntries(), kStatusOpen, L""});
}

void ColumnPractice::startPreparedSet(std::vector<std::wstring> problems)
{
    // A text that is no column problem (a damaged record) has no working to
    // fill: left in, "看答案" on it would count as right.
    std::erase_if(problems, [](const std::wstring& problem) { return !isColumnProblem(problem); });
    m_prepared = std::move(problems);
    settingsAccepted();
}

void ColumnPractice::settingsAccepted()
{
    m_view.stopTimer(kClockTimer);
    setState(kStateStart);
    startEnd();
}

void ColumnPractice::beginSet()
{
    // A right verdict just before the restart must not move the new set on.
    m_view.stopTimer(kAdvanceTimer);
    m_nSeconds = m_nRight = m_nWrong = 0;
    m_nScore = -1;
    selectProblem(0);
    m_view.showSelectedRow(0);
    setState(kStateEnd);
    setEditBox(!m_rows.empty(), !m_rows.empty());
    m_view.startTimer(kClockTimer, 1000);
    m_view.redraw(Redraw::All);
}

void ColumnPractice::endSet()
{
    m_view.stopTimer(kClockTimer);
    m_view.stopTimer(kAdvanceTimer);
    setEditBox(false, false);
    for (int i = 0; i < rowCount(); ++i) {
        if (!IsOpen(m_rows[i].status))
            continue;
        ++m_nWrong;
        setStatus(i, kStatusShown, kMarkWrong);
    }
    m_nScore = score100();
    setState(kStateAgain);
    m_view.redraw(Redraw::All);
}

void ColumnPractice::finishSet()
{
    m_view.stopTimer(kClockTimer);
    setState(kStateAgain);
    setEditBox(false, false);
    m_nScore = score100();
    m_view.redraw(Redraw::All);
}

int ColumnPractice::score100() const
{
    return m_rows.empty() ? 0 : static_cast<int>(m_nRight * 100.0 / rowCount());
}

void ColumnPractice::check()
{
    m_view.focusEditBox();
    if (m_strState != kStateEnd || !hasCurrent())
        return;
    PracticeRow& row = m_rows[m_nCurProblem];
    if (row.status == kStatusRight)
        return;
    if (row.status == kStatusShown) {
        m_view.showMessage(kMsgAnswerSeen);
        return;
    }
    if (row.entry == emptyEntries())
        return;
    // The same wrong working counts once, also after a visit to other problems.
    if (row.status == kStatusWrong && row.entry == row.judged)
        return;
    row.judged = row.entry;
    if (row.entry != row.answer) {
        m_view.playSound(kWrongVoices[m_random.next() % 4]);
        ++m_nWrong;
        setStatus(m_nCurProblem, kStatusWrong, kMarkWrong);
        m_view.redraw(Redraw::All);
    } else {
        m_view.playSound(kRightVoices[m_random.next() % 6]);
        setEditBox(false, false);
        ++m_nRight;
        setStatus(m_nCurProblem, kStatusRight, kMarkRight);
        m_view.redraw(Redraw::All);
        m_view.cheer();
        m_view.startTimer(kAdvanceTimer, 1000);
    }
    m_view.focusEditBox();
}

void ColumnPractice::showAnswer()
{
    if (m_strState != kStateEnd || !hasCurrent() || !IsOpen(m_rows[m_nCurProblem].status))
        return;
    PracticeRow& row = m_rows[m_nCurProblem];
    setEditBox(false, false);
    if (row.entry != row.answer) {
        ++m_nWrong;
        setStatus(m_nCurProblem, kStatusShown, kMarkWrong);
        m_view.redraw(Redraw::All);
    } else {
        ++m_nRight;
        setStatus(m_nCurProblem, kStatusRight, kMarkRight);
        m_view.redraw(Redraw::All);
        m_view.cheer();
        m_view.startTimer(kAdvanceTimer, 1000);
    }
}

void ColumnPractice::selectProblem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_nCurProblem = row;
    PracticeRow& r = m_rows[row];
    m_layout = layoutColumnProblem(r.problem, row, m_settings, r.entry, m_random);
    r.answer = m_layout.answer;
    m_nCurCell = m_layout.startCell;
    const bool open = IsOpen(r.status) && !m_layout.cells.empty();
    m_bEditVisible = m_bEditWritable = open;
    m_view.editBoxChanged();
    m_view.redraw(Redraw::All);
}

void ColumnPractice::typed(const std::wstring& text)
{
    if (!hasCurrent() || !editCell() || !m_bEditWritable)
        return;
    PracticeRow& row = m_rows[m_nCurProblem];
    const wchar_t typedChar = text.empty() ? kNoEntry : text[0];
    if (row.status == kStatusWrong && !text.empty() && typedChar != row.entry[m_nCurCell]) {
        setStatus(m_nCurProblem, kStatusOpen, L"");
        m_view.redraw(Redraw::All);
    }
    row.entry[m_nCurCell] = typedChar;
    m_view.rowChanged(m_nCurProblem);
}

void ColumnPractice::advance()
{
    m_view.stopTimer(kAdvanceTimer);
    if (m_strState != kStateEnd || m_rows.empty())
        return;
    // The child may have chosen an open row while the advance was pending:
    // that is where they want to be.
    if (hasCurrent() && IsOpen(m_rows[m_nCurProblem].status))
        return;
    const int count = rowCount();
    for (int k = 1; k < count; ++k) {
        const int row = (m_nCurProblem + k) % count;
        if (IsOpen(m_rows[row].status)) {
            selectProblem(row);
            m_view.showSelectedRow(row);
            return;
        }
    }
    finishSet();
}

void ColumnPractice::clockTick()
{
    if (m_strState != kStateEnd)
        return;
    ++m_nSeconds;
    if (m_nSeconds >= kClockLimit)
        m_view.stopTimer(kClockTimer);
    m_view.redraw(Redraw::Panel);
}

void ColumnPractice::clickAt(int x, int y)
{
    if (!hasCurrent() || !IsOpen(m_rows[m_nCurProblem].status))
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
    const int row = ((m_nCurProblem + delta) % rowCount() + rowCount()) % rowCount();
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

void ColumnPractice::arrow(Arrow direction)
{
    const std::vector<int> cells = answerCells();
    if (cells.empty() || !m_bEditVisible)
        return;
    const int n = static_cast<int>(cells.size());
    const auto found = std::find(cells.begin(), cells.end(), m_nCurCell);
    const int at = found == cells.end() ? 0 : static_cast<int>(found - cells.begin());
    const int step = direction == Arrow::Left || direction == Arrow::Up ? -1 : 1;
    int next = m_nCurCell;
    if (direction == Arrow::Left || direction == Arrow::Right) {
        next = cells[((at + step) % n + n) % n];
    } else {
        // The nearest answer cell in the same column, wrapping round the list.
        const int left = m_layout.cells[cells[at]].left;
        for (int k = 1; k < n; ++k) {
            const int candidate = cells[((at + step * k) % n + n) % n];
            if (m_layout.cells[candidate].left == left) {
                next = candidate;
                break;
            }
        }
    }
    if (next != m_nCurCell) {
        moveToCell(next);
        m_view.redraw(Redraw::Paper);
    }
}

std::wstring ColumnPractice::editText() const
{
    if (!hasCurrent() || !editCell())
        return {};
    const wchar_t c = m_rows[m_nCurProblem].entry[m_nCurCell];
    return c == kNoEntry ? std::wstring() : std::wstring(1, c);
}

const Cell* ColumnPractice::editCell() const
{
    if (m_nCurCell < 0 || m_nCurCell >= static_cast<int>(m_layout.cells.size()))
        return nullptr;
    return &m_layout.cells[m_nCurCell];
}

void ColumnPractice::setStatus(int row, const std::wstring& status, const std::wstring& mark)
{
    m_rows[row].status = status;
    m_rows[row].mark = mark;
    m_view.rowChanged(row);
}

void ColumnPractice::setState(const std::wstring& state)
{
    m_strState = state;
    m_view.startStateChanged(state);
}

void ColumnPractice::setEditBox(bool visible, bool writable)
{
    m_bEditVisible = visible && editCell();
    m_bEditWritable = writable && editCell();
    m_view.editBoxChanged();
}

void ColumnPractice::moveToCell(int cell)
{
    m_nCurCell = cell;
    m_view.editBoxChanged();
}

} // namespace column
