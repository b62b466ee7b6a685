/*
 * Turns what happens during one visit to a game into items of a session report. beginVisit opens
 * the report and the first round; judged answers and moves mark that round as played, and endRound
 * adds one summary item for it. The best score, highest level and last outcome gather over the
 * rounds until endVisit hands them to the report.
 */
#include "GameRoundRecorder.h"

#include <algorithm>
#include <cstring>

void GameRoundRecorder::beginVisit(const QString& settings)
{
    m_report.begin(settings);
    beginRound();
}

void GameRoundRecorder::beginRound()
{
    if (m_playing)
        endRound("left", m_score, m_level);
    m_roundClock.start();
    m_playing = false;
    m_helped = false;
    m_over = false;
    m_score = 0;
}

QUuid GameRoundRecorder::judged(const QString& problem, const QString& answer, const QStringList& given,
                                const char* verdict, const QUuid& again)
{
    // Once the round is over, a late judgement cannot set it running again, though its item is
    // still reported.
    m_playing = !m_over;
    const bool shown = std::strcmp(verdict, record::kShown) == 0;
    return m_report.item(problem, answer, given, verdict, shown, false, again);
}

namespace {

// Help changes the verdict of a won round only; an outcome that is neither won nor lost counts as
// skipped.
const char* roundVerdict(const char* outcome, bool helped)
{
    if (std::strcmp(outcome, "won") == 0)
        return helped ? record::kShown : record::kRight;
    return std::strcmp(outcome, "lost") == 0 ? record::kWrong : record::kSkipped;
}

} // namespace

void GameRoundRecorder::endRound(const char* outcome, int score, int level)
{
    // A round the child never took part in is no round (opening a game and
    // leaving, a board whose time ran out untouched).
    if (!m_report.active() || !m_playing) {
        m_over = true;
        return;
    }
    ++m_round;
    m_bestScore = std::max(m_bestScore, score);
    m_highestLevel = std::max(m_highestLevel, level);
    m_lastOutcome = QString::fromLatin1(outcome);
    const char* verdict = roundVerdict(outcome, m_helped);
    QStringList figures{QStringLiteral("第%1局").arg(m_round), QStringLiteral("得分%1").arg(score)};
    if (level >= 0)
        figures << QStringLiteral("第%1关").arg(level);
    // Whole seconds, rounded down: 59999 ms is written as 59.
    figures << QStringLiteral("用时%1秒").arg(m_roundClock.isValid() ? m_roundClock.elapsed() / 1000 : 0);
    m_report.item(figures.join(QLatin1Char(' ')), QString(), {}, verdict, verdict == record::kShown);
    m_playing = false;
    m_over = true;
}

void GameRoundRecorder::endVisit()
{
    if (!m_report.active())
        return;
    if (m_playing)
        endRound("left", m_score, m_level);
    m_report.end(m_lastOutcome.isEmpty() ? QStringLiteral("played") : m_lastOutcome, m_bestScore, m_highestLevel);
}
