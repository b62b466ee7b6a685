/*
 * Turns the state changes and judged rows of a practice set into calls on m_report. Running opens
 * a set with one blank Item for each row; rowChanged then gathers a row's tries and passes new
 * verdicts to report, and the other states close the set. Rows still unreported are written as
 * skipped before the set is ended. Until Running has opened a set, rows and the other states are
 * ignored.
 */
#include "PracticeRecorder.h"

#include <algorithm>
#include <cstring>

using practice::SetState;
using practice::Verdict;

void PracticeRecorder::stateChanged(SetState state, int rows, const RowAt& rowAt, int score, const QString& settings)
{
    if (state == SetState::Running) {
        // Closes a set still open while m_items holds its rows; the assign below wipes them.
        leave(rowAt);
        m_report.begin(settings);
        m_items.assign(std::size_t(std::max(rows, 0)), {});
        return;
    }
    if (!m_report.active())
        return;
    if (state == SetState::NotStarted) {
        leave(rowAt);
        return;
    }
    reportSkipped(rowAt);
    const bool allDone = std::all_of(m_items.begin(), m_items.end(), [](const Item& item) { return item.done; });
    m_report.end(allDone ? QStringLiteral("finished") : QStringLiteral("ended"), score < 0 ? firstTryScore() : score);
}

void PracticeRecorder::rowChanged(int index, const Row& row)
{
    if (!m_report.active() || index < 0 || index >= int(m_items.size()) || m_items[std::size_t(index)].done)
        return;
    Item& item = m_items[std::size_t(index)];
    // The same text coming twice running is one try, so a repeated Wrong is not reported again.
    const bool newTry = !row.given.isEmpty() && (item.tries.isEmpty() || item.tries.last() != row.given);
    switch (row.verdict) {
    case Verdict::Wrong:
        if (newTry) {
            item.tries << row.given;
            report(index, row, record::kWrong);
        }
        break;
    case Verdict::Right:
        if (newTry)
            item.tries << row.given;
        // A wrong "12" and then a right "15" make two tries, so this is false; a single right
        // answer gives true.
        item.rightFirst = item.tries.size() <= 1;
        item.done = true;
        report(index, row, record::kRight);
        break;
    case Verdict::Shown:
        // The end of a set shows the answers left open; those are not the child's doing.
        if (m_childAsks) {
            item.done = true;
            report(index, row, record::kShown);
        }
        break;
    case Verdict::Open:
        break;
    }
}

void PracticeRecorder::report(int index, const Row& row, const char* verdict)
{
    Item& item = m_items[std::size_t(index)];
    // Compared as text: a literal's address may differ from one file to another.
    const bool shown = std::strcmp(verdict, record::kShown) == 0;
    const bool notebook = std::strcmp(verdict, record::kSkipped) != 0;
    // The uuid is kept and handed in again, so the next verdict on this row goes to the same
    // entry. Positions are reported from 1.
    item.uuid = m_report.item(row.problem, row.answer, item.tries, verdict, shown, notebook, item.uuid, index + 1);
}

// Only a set with an answer in the record is a set: its unanswered problems
// are written as skipped.
void PracticeRecorder::reportSkipped(const RowAt& rowAt)
{
    if (!m_report.written() || !rowAt)
        return;
    // A row tried but still wrong already has its uuid, so it keeps that verdict.
    for (int i = 0; i < int(m_items.size()); ++i)
        if (m_items[std::size_t(i)].uuid.isNull())
            report(i, rowAt(i), record::kSkipped);
}

// Two right at once out of three answered give 2 * 100 / 3 = 66. Skipped rows count on neither
// side, and -1 means that nothing was answered.
int PracticeRecorder::firstTryScore() const
{
    int answered = 0, right = 0;
    for (const Item& item : m_items) {
        answered += item.done || !item.tries.isEmpty() ? 1 : 0;
        right += item.rightFirst ? 1 : 0;
    }
    return answered == 0 ? -1 : right * 100 / answered;
}

void PracticeRecorder::leave(const RowAt& rowAt)
{
    if (!m_report.active())
        return;
    reportSkipped(rowAt);
    m_report.end(QStringLiteral("left"));
}
