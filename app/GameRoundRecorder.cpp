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
    m_over = false;
    m_score = 0;
}

void GameRoundRecorder::judged(const QString& problem, const QString& answer, const QString& given, const char* verdict)
{
    m_playing = !m_over;
    m_report.item(problem, answer, given.isEmpty() ? QStringList() : QStringList{given}, verdict);
}

void GameRoundRecorder::endRound(const char* outcome, int score, int level)
{
    if (!m_report.active())
        return;
    ++m_round;
    m_bestScore = std::max(m_bestScore, score);
    m_highestLevel = std::max(m_highestLevel, level);
    m_lastOutcome = QString::fromLatin1(outcome);
    const char* verdict = std::strcmp(outcome, "won") == 0 ? record::kRight
        : std::strcmp(outcome, "lost") == 0                ? record::kWrong
                                                           : record::kSkipped;
    QStringList figures{QStringLiteral("第%1局").arg(m_round), QStringLiteral("得分%1").arg(score)};
    if (level >= 0)
        figures << QStringLiteral("第%1关").arg(level);
    figures << QStringLiteral("用时%1秒").arg(m_roundClock.isValid() ? m_roundClock.elapsed() / 1000 : 0);
    m_report.item(figures.join(QLatin1Char(' ')), QString(), {}, verdict);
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
