#include "PracticeRecorder.h"

using practice::SetState;
using practice::Verdict;

void PracticeRecorder::stateChanged(SetState state, int rows, const RowAt& rowAt, int score, const QString& settings)
{
    if (state == SetState::Running) {
        m_report.begin(settings);
        m_given.assign(std::size_t(rows), {});
        m_done.assign(std::size_t(rows), false);
        m_right.assign(std::size_t(rows), false);
        m_last.assign(std::size_t(rows), {});
        return;
    }
    if (!m_report.active())
        return;
    if (state == SetState::NotStarted) {
        leave();
        return;
    }
    bool allAnswered = true;
    int right = 0;
    for (int i = 0; i < int(m_done.size()); ++i) {
        if (m_done[std::size_t(i)]) {
            right += m_right[std::size_t(i)] ? 1 : 0;
            continue;
        }
        allAnswered = false;
        const Row row = rowAt(i);
        rowChanged(i, row);
        if (!m_done[std::size_t(i)])
            report(i, row, m_given[std::size_t(i)].isEmpty() ? record::kSkipped : record::kWrong);
    }
    // Both practices score the right share in hundredths; some tell the screen only after this.
    if (score < 0)
        score = m_done.empty() ? 0 : right * 100 / int(m_done.size());
    m_report.end(allAnswered ? QStringLiteral("finished") : QStringLiteral("ended"), score);
}

void PracticeRecorder::rowChanged(int index, const Row& row)
{
    if (!m_report.active() || index < 0 || index >= int(m_done.size()) || m_done[std::size_t(index)])
        return;
    m_last[std::size_t(index)] = row;
    QStringList& given = m_given[std::size_t(index)];
    if (!row.given.isEmpty() && (given.isEmpty() || given.last() != row.given))
        given << row.given;
    if (row.verdict == Verdict::Right)
        report(index, row, record::kRight);
    else if (row.verdict == Verdict::Shown && m_childAsks)
        report(index, row, record::kShown);
}

void PracticeRecorder::report(int index, const Row& row, const char* verdict)
{
    m_done[std::size_t(index)] = true;
    m_right[std::size_t(index)] = verdict == record::kRight;
    const bool shown = verdict == record::kShown;
    m_report.item(row.problem, row.answer, m_given[std::size_t(index)], verdict, shown, true);
}

void PracticeRecorder::leave()
{
    if (!m_report.active())
        return;
    for (std::size_t i = 0; i < m_done.size(); ++i)
        if (!m_done[i] && !m_given[i].isEmpty())
            report(int(i), m_last[i], record::kWrong);
    m_report.end(QStringLiteral("left"));
}
