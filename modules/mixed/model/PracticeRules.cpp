#include "PracticeRules.h"

#include <algorithm>
#include <cstdio>

namespace mixed {

using practice::kTimerIntervalMs;
using practice::Timer;

std::wstring formatClock(int seconds)
{
    wchar_t text[16];
    // 125 seconds give 02:05. Minutes are not folded into hours, so 5999 gives 99:59.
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
    for (auto& row : m_rows)
        row = {row.problem, row.answer, L"", Verdict::Open};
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
    m_advancing = false;
    setState(SetState::Running);
    m_view.startTimer(Timer::Clock, kTimerIntervalMs);
    m_view.redraw(Redraw::All);
    m_view.focusAnswerEdit();
}

void PracticeRules::endSet()
{
    m_view.stopTimer(Timer::Clock);
    m_view.stopTimer(Timer::Advance);
    m_advancing = false;
    // Their answers are shown; a miss was counted when it was made, and a
    // problem never answered is not counted at all.
    for (int i = 0; i < rowCount(); ++i)
        if (practice::isOpen(m_rows[i].verdict))
            setVerdict(i, Verdict::Shown);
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
    computeScore(); // before the state: the record takes the score with it
    setState(SetState::Over);
    m_view.redraw(Redraw::All);
}

// The share of the whole set right at the first try, as the score always
// was; a set with nothing answered has none (and is no set in the record).
void PracticeRules::computeScore()
{
    const bool anyAnswered = std::any_of(m_rows.begin(), m_rows.end(), [](const ProblemRow& r) { return r.answered; });
    m_score = anyAnswered ? m_right * 100 / int(m_rows.size()) : -1;
}

// Only a problem's first answer counts: right, or one problem missed.
void PracticeRules::countAnswer(ProblemRow& row, bool right)
{
    if (row.answered)
        return;
    row.answered = true;
    row.missed = !right;
    ++(right ? m_right : m_wrong);
}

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
        judgeWrong(row);
    m_view.focusAnswerEdit();
}

void PracticeRules::judgeWrong(ProblemRow& row)
{
    m_view.playSound(kEncouragements[m_random.next() % kEncouragements.size()]);
    countAnswer(row, false);
    setVerdict(m_currentRow, Verdict::Wrong);
    m_view.redraw(Redraw::All);
}

void PracticeRules::judgeRight(ProblemRow& row)
{
    m_view.playSound(kPraises[m_random.next() % kPraises.size()]);
    countAnswer(row, true);
    setLabel(row.answer);
    // The board shows the answer; what is typed while it does is for the next problem.
    clearEdit();
    m_advancing = true;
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
    if (!row.answered) {
        row.answered = row.missed = true;
        ++m_wrong;
    }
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
    m_advancing = false;
    const ProblemRow& r = m_rows[row];
    // A new answer starts empty, also on a problem answered wrong before.
    clearEdit();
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
    // The child may have chosen an open row while the advance was pending:
    // that is where they want to be.
    if (hasCurrentRow() && practice::isOpen(m_rows[m_currentRow].verdict))
        return;
    const std::wstring typedAhead = m_advancing ? m_edit : std::wstring();
    int next = nextOpenRow();
    if (next >= 0) {
        selectRow(next);
        m_view.showSelectedRow(next);
        if (!typedAhead.empty())
            setEdit(typedAhead);
    } else {
        finishSet();
    }
}

int PracticeRules::nextOpenRow() const
{
    int count = rowCount();
    // The rows after the current one, wrapping.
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

void PracticeRules::clearEdit()
{
    m_edit.clear();
    m_view.setAnswerEdit(m_edit);
}

void PracticeRules::setEdit(const std::wstring& text)
{
    m_view.setAnswerEdit(text);
    editChanged(text); // the edit reports every change of its text, also the program's own
}

} // namespace mixed
