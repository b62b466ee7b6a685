#include "PracticeRules.h"

#include <cstdio>

namespace mixed {

using practice::kTimerIntervalMs;
using practice::Timer;

std::wstring formatClock(int seconds)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PracticeRules::startEnd(ProblemSource& source, int count)
{
    switch (m_state) {
    case SetState::NotStarted:
        newSet(source, count);
        break;
    case SetState::Over:
        redoSet();
        break;
    case SetState::Running:
        endSet();
        break;
    }
}

void PracticeRules::settingsAccepted(ProblemSource& source, int count)
{
    m_view.stopTimer(Timer::Clock);
    setState(SetState::NotStarted);
    newSet(source, count);
}

void PracticeRules::newSet(ProblemSource& source, int count)
{
    m_rows.clear();
    source.beginSet();
    for (int i = 0; i < count; ++i) {
        auto [problem, answer] = source.makeProblem();
        m_rows.push_back({problem, answer, L"", Verdict::Open});
    }
    m_view.rowsReset();
    commonStart();
}

void PracticeRules::redoSet()
{
    for (auto& row : m_rows) {
        row.typed.clear();
        row.verdict = Verdict::Open;
    }
    m_view.rowsReset();
    commonStart();
}

void PracticeRules::commonStart()
{
    // A right answer just before a restart must not move the new set on.
    m_view.stopTimer(Timer::Advance);
    selectRow(0);
    m_view.showSelectedRow(0);
    m_seconds = m_right = m_wrong = 0;
    m_score = -1;
    setState(SetState::Running);
    m_view.startTimer(Timer::Clock, kTimerIntervalMs);
    m_view.redraw(Redraw::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::endSet()
{
    m_view.stopTimer(Timer::Clock);
    m_view.stopTimer(Timer::Advance);
    for (int i = 0; i < rowCount(); ++i) {
        if (!practice::isOpen(m_rows[i].verdict))
            continue;
        ++m_wrong; // a row already answered wrong is counted again here
        setVerdict(i, Verdict::Shown);
    }
    if (hasCurrentRow())
        setLabel(m_rows[m_currentRow].answer);
    computeScore();
    setState(SetState::Over);
    m_view.redraw(Redraw::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::finishSet()
{
    m_view.stopTimer(Timer::Clock);
    setState(SetState::Over);
    computeScore();
    m_view.redraw(Redraw::All);
}

void PracticeRules::computeScore() { m_score = m_rows.empty() ? 0 : m_right * 100 / rowCount(); }

void PracticeRules::submit(const std::wstring& text)
{
    if (!running() || !hasCurrentRow() || text.empty())
        return;
    ProblemRow& row = m_rows[m_currentRow];
    if (text == row.typed || row.verdict == Verdict::Right)
        return;
    if (row.verdict == Verdict::Shown) {
        m_view.showMessage(practice::kMsgAnswerSeen);
        return;
    }
    row.typed = text;
    if (text == row.answer)
        judgeRight(row);
    else
        judgeWrong();
    m_view.focusAnswerEdit();
}

void PracticeRules::judgeWrong()
{
    m_view.playSound(kEncouragements[m_random.next() % kEncouragements.size()]);
    ++m_wrong;
    setVerdict(m_currentRow, Verdict::Wrong);
    m_view.redraw(Redraw::All);
}

void PracticeRules::judgeRight(ProblemRow& row)
{
    m_view.playSound(kPraises[m_random.next() % kPraises.size()]);
    ++m_right;
    setLabel(row.answer);
    setVerdict(m_currentRow, Verdict::Right);
    m_view.redraw(Redraw::All);
    m_view.startTimer(Timer::Advance, kTimerIntervalMs);
}

void PracticeRules::showAnswer()
{
    if (!running() || !hasCurrentRow())
        return;
    ProblemRow& row = m_rows[m_currentRow];
    if (row.verdict == Verdict::Right)
        return;
    ++m_wrong; // also when this answer was shown before
    setVerdict(m_currentRow, Verdict::Shown);
    setLabel(row.answer);
    m_view.redraw(Redraw::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_currentRow = row;
    const ProblemRow& r = m_rows[row];
    setEdit(r.typed);
    setLabel(practice::answerKnown(r.verdict) ? r.answer : L"");
    m_view.redraw(Redraw::All);
}

void PracticeRules::stepRow(int delta)
{
    if (m_rows.empty())
        return;
    int row = ((m_currentRow + delta) % rowCount() + rowCount()) % rowCount();
    selectRow(row);
    m_view.showSelectedRow(row);
}

void PracticeRules::editChanged(const std::wstring& text)
{
    m_edit = text;
    m_view.redraw(Redraw::All);
    if (text.empty() && hasCurrentRow() && m_rows[m_currentRow].verdict == Verdict::Wrong) {
        m_rows[m_currentRow].typed.clear(); // the wrong count stays as it was
        setVerdict(m_currentRow, Verdict::Open);
    }
}

void PracticeRules::advance()
{
    m_view.stopTimer(Timer::Advance);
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
        int row = (m_currentRow + k) % count;
        if (practice::isOpen(m_rows[row].verdict))
            return row;
    }
    return -1;
}

void PracticeRules::clockTick()
{
    if (!running())
        return;
    ++m_seconds;
    m_view.redraw(Redraw::Status);
    if (m_seconds >= practice::kClockLimit)
        m_view.stopTimer(Timer::Clock);
}

std::wstring PracticeRules::blankText() const
{
    const ProblemRow* row = current();
    if (!row)
        return L"";
    return practice::answerKnown(row->verdict) ? row->typed : m_edit;
}

void PracticeRules::setVerdict(int row, Verdict verdict)
{
    m_rows[row].verdict = verdict;
    m_view.rowChanged(row);
}

void PracticeRules::setState(SetState state)
{
    m_state = state;
    m_view.stateChanged(state);
}

void PracticeRules::setLabel(const std::wstring& text) { m_view.setAnswerLabel(text); }

void PracticeRules::setEdit(const std::wstring& text)
{
    m_view.setAnswerEdit(text);
    editChanged(text); // the edit reports every change of its text, also the program's own
}

} // namespace mixed
