/*
 * Runs one problem set as a small state machine: the screen calls in with clicks, typed text and
 * timer ticks, and the rules answer through the view. Progress is kept in each row's state cell,
 * while the start button's text doubles as the record of whether a set is running. A right answer
 * starts the advance timer, and the advance call that follows selects the next open row or
 * finishes the set. A set also ends by the button, which marks the rows still open as wrong.
 */
#include "PracticeRules.h"

#include <cstdio>

namespace mixed {

namespace {

// judgeWrong draws an index modulo 4 from this list and judgeRight modulo 6 from the next, so
// those numbers must follow the list lengths.
const wchar_t* const kWrongVoices[] = {
    L"wav/voice/comeon.wav", L"wav/voice/jiayou.wav", L"wav/voice/oh.wav", L"wav/voice/zuocuola.wav",
};
const wchar_t* const kRightVoices[] = {
    L"wav/voice/good.wav",  L"wav/voice/goodjob.wav",   L"wav/voice/verygood.wav",
    L"wav/voice/great.wav", L"wav/voice/excellent.wav", L"wav/voice/zhenbang.wav",
};

} // namespace

// A wrong row still counts as open: the set finishes by itself only when each row is right or
// shown.
bool isOpenState(const std::wstring& state)
{
    return state == kStateOpen || state == kStateWrong;
}

std::wstring formatClock(int seconds)
{
    wchar_t text[16];
    // 125 seconds give 02:05. Minutes are not folded into hours, so 5999 gives 99:59.
    std::swprintf(text, 16, L"%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PracticeRules::startEnd(ProblemSource& source, int count)
{
    if (m_strStartText == kTextStart)
        newSet(source, count);
    else if (m_strStartText == kTextAgain)
        redoSet();
    else
        endSet();
}

void PracticeRules::settingsAccepted(ProblemSource& source, int count)
{
    // Accepted settings drop a running set without scoring it; the old clock must stop before the
    // new list is built.
    m_view.stopTimer(kClockTimer);
    m_strStartText = kTextStart;
    m_view.startButtonTextChanged(m_strStartText);
    newSet(source, count);
}

void PracticeRules::newSet(ProblemSource& source, int count)
{
    m_rows.clear();
    // Must come before the first makeProblem, as the source may prepare its random numbers here.
    source.beginSet();
    for (int i = 0; i < count; ++i) {
        auto [problem, answer] = source.makeProblem();
        // The values follow the order of Cell: mark, number (from 1), problem, answer, typed text,
        // state.
        m_rows.push_back({L"", std::to_wstring(i + 1), problem, answer, L"", kStateOpen});
    }
    m_view.rowsReset();
    commonStart();
}

void PracticeRules::redoSet()
{
    // Problems, answers and order stay; the empty state text is the same as kStateOpen.
    for (auto& row : m_rows)
        row[kMark] = row[kTyped] = row[kState] = L"";
    m_view.rowsReset();
    commonStart();
}

void PracticeRules::commonStart()
{
    // A right answer just before a restart must not move the new set on.
    m_view.stopTimer(kAdvanceTimer);
    // Needs the new or cleared rows in place. With an empty list it does nothing, and the edit and
    // label keep their old text.
    selectRow(0);
    m_view.showSelectedRow(0);
    m_nSeconds = m_nRight = m_nWrong = 0;
    m_nScore = -1;
    m_strStartText = kTextEnd;
    m_view.startButtonTextChanged(m_strStartText);
    m_view.startTimer(kClockTimer, kTimerInterval);
    m_view.redraw(RedrawMode::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::endSet()
{
    m_view.stopTimer(kClockTimer);
    m_view.stopTimer(kAdvanceTimer);
    for (int i = 0; i < rowCount(); ++i) {
        if (!isOpenState(m_rows[i][kState]))
            continue;
        ++m_nWrong; // a row already answered wrong is counted again here
        setState(i, kStateShown, kMarkWrong);
    }
    // The selected row may have been open a moment ago, so its answer is put on the label now that
    // it is known.
    if (hasCurrentRow())
        setLabel(m_rows[m_nCurRow][kAnswer]);
    computeScore();
    m_strStartText = kTextAgain;
    m_view.startButtonTextChanged(m_strStartText);
    m_view.redraw(RedrawMode::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::finishSet()
{
    m_view.stopTimer(kClockTimer);
    m_strStartText = kTextAgain;
    m_view.startButtonTextChanged(m_strStartText);
    computeScore();
    m_view.redraw(RedrawMode::All);
}

void PracticeRules::computeScore()
{
    // Integer division drops the fraction: 7 right of 9 gives 700 / 9 = 77. Wrong tries do not
    // lower the score, and a row can be right only once, so it stays within 0..100.
    m_nScore = m_rows.empty() ? 0 : m_nRight * 100 / rowCount();
}

void PracticeRules::submit(const std::wstring& text)
{
    if (!running() || !hasCurrentRow() || text.empty())
        return;
    ProblemRow& row = m_rows[m_nCurRow];
    // Submitting the same text twice is not counted twice, and a right row is locked.
    if (text == row[kTyped] || row[kState] == kStateRight)
        return;
    if (row[kState] == kStateShown) {
        m_view.showMessage(kMsgAnswerSeen);
        return;
    }
    row[kTyped] = text;
    // Answers are compared as text, not as numbers: "0.50" does not match "0.5".
    if (text == row[kAnswer])
        judgeRight(row);
    else
        judgeWrong(row);
    m_view.focusAnswerEdit();
}

void PracticeRules::judgeWrong(ProblemRow& row)
{
    m_view.playSound(kWrongVoices[m_random.next() % 4]);
    ++m_nWrong;
    setState(m_nCurRow, kStateWrong, kMarkWrong);
    m_view.redraw(RedrawMode::All);
}

void PracticeRules::judgeRight(ProblemRow& row)
{
    m_view.playSound(kRightVoices[m_random.next() % 6]);
    ++m_nRight;
    setLabel(row[kAnswer]);
    setState(m_nCurRow, kStateRight, kMarkRight);
    m_view.redraw(RedrawMode::All);
    // The row stays on screen, solved, until this timer leads to advance.
    m_view.startTimer(kAdvanceTimer, kTimerInterval);
}

void PracticeRules::showAnswer()
{
    if (!running() || !hasCurrentRow())
        return;
    ProblemRow& row = m_rows[m_nCurRow];
    if (row[kState] == kStateRight)
        return;
    // A wrong try followed by showing the answer therefore adds two to the wrong count for one
    // row.
    ++m_nWrong; // also when this answer was shown before
    setState(m_nCurRow, kStateShown, kMarkWrong);
    setLabel(row[kAnswer]);
    m_view.redraw(RedrawMode::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Must be set before setEdit: that call reaches editChanged, which with an empty text would
    // otherwise reopen the row being left if it was wrong.
    m_nCurRow = row;
    const ProblemRow& r = m_rows[row];
    setEdit(r[kTyped]);
    bool answerKnown = r[kState] == kStateRight || r[kState] == kStateShown;
    setLabel(answerKnown ? r[kAnswer] : L"");
    m_view.redraw(RedrawMode::All);
}

void PracticeRules::stepRow(int delta)
{
    if (m_rows.empty())
        return;
    // The remainder of a negative number is negative in C++, hence the second step: from row 0 of
    // 5 with delta -1, (-1 + 5) % 5 = 4.
    int row = ((m_nCurRow + delta) % rowCount() + rowCount()) % rowCount();
    selectRow(row);
    m_view.showSelectedRow(row);
}

void PracticeRules::editChanged(const std::wstring& text)
{
    m_strEdit = text;
    m_view.redraw(RedrawMode::All);
    // Emptying the edit takes back a wrong mark. As the typed text is cleared too, the same wrong
    // answer can be submitted, and counted, again.
    if (text.empty() && hasCurrentRow() && m_rows[m_nCurRow][kState] == kStateWrong) {
        m_rows[m_nCurRow][kTyped] = L""; // the wrong count stays as it was
        setState(m_nCurRow, kStateOpen, L"");
    }
}

void PracticeRules::advance()
{
    m_view.stopTimer(kAdvanceTimer);
    // The set may have ended while the timer was pending.
    if (!running())
        return;
    int next = nextOpenRow();
    if (next >= 0) {
        selectRow(next);
        m_view.showSelectedRow(next);
    } else {
        finishSet();
    }
}

int PracticeRules::nextOpenRow() const
{
    int count = rowCount();
    // The rows after the current one, wrapping, and the current row last: the
    // child may have picked an open row while the advance was pending.
    for (int k = 1; k <= count; ++k) {
        // From row 3 of 5 the order is 4, 0, 1, 2, 3. An empty list skips the loop, so there is no
        // division by zero.
        int row = (m_nCurRow + k) % count;
        if (isOpenState(m_rows[row][kState]))
            return row;
    }
    return -1;
}

void PracticeRules::clockTick()
{
    if (!running())
        return;
    ++m_nSeconds;
    m_view.redraw(RedrawMode::Status);
    // Only the clock stops at the limit; the set goes on and answers are still judged.
    if (m_nSeconds >= kClockLimit)
        m_view.stopTimer(kClockTimer);
}

std::wstring PracticeRules::blankText() const
{
    const ProblemRow* row = current();
    if (!row)
        return L"";
    bool judged = (*row)[kState] == kStateRight || (*row)[kState] == kStateShown;
    // A wrong row shows the live edit text, so a correction appears while it is typed.
    return judged ? (*row)[kTyped] : m_strEdit;
}

void PracticeRules::setState(int row, const std::wstring& state, const std::wstring& mark)
{
    // State and mark change together before the view is told, so it does not see one without the
    // other.
    m_rows[row][kState] = state;
    m_rows[row][kMark] = mark;
    m_view.rowChanged(row);
}

void PracticeRules::setLabel(const std::wstring& text)
{
    m_strLabel = text;
    m_view.setAnswerLabel(text);
}

void PracticeRules::setEdit(const std::wstring& text)
{
    m_view.setAnswerEdit(text);
    editChanged(text); // the edit reports every change of its text, also the program's own
}

} // namespace mixed
