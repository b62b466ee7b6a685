#pragma once
#include "record/Recorder.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

// Reports the rounds of a game (elimination, multiplication blocks,
// link-matching) to the learning record: one session per visit, one item per
// round (won right, lost wrong, left unfinished skipped) and, between them,
// one item per equation or pair the game's rules judged. A round in which the
// child neither moved nor had anything judged leaves nothing; a visit made of
// such rounds leaves no session either.
class GameRoundRecorder {
public:
    explicit GameRoundRecorder(const char* module) : m_report(module) {}
    // A round still running is kept as left.
    ~GameRoundRecorder() { endVisit(); }

    void beginVisit(const QString& settings = QString());
    // A round starts (its clock too); one still running is kept as left.
    void beginRound();
    // Something judged inside the round; the round counts as played from then.
    // verdict kShown for what a hint or a demonstration found. Returns the
    // item's id: handed back as again, a later try at the same problem
    // replaces it (given then holds every answer so far).
    QUuid judged(const QString& problem, const QString& answer, const QStringList& given, const char* verdict,
                 const QUuid& again = {});
    // The child has moved in the round (ignored once it has ended).
    void played() { m_playing = m_playing || !m_over; }
    // A hint or a demonstration did part of the round: won, it is kept as shown.
    void helped() { m_helped = m_helped || !m_over; }
    bool isPlaying() const { return m_playing; }
    // outcome: "won", "lost" or "left"; level -1 when the game has none.
    void endRound(const char* outcome, int score, int level);
    void endVisit();
    // The last known figures, for a round that ends with the screen.
    void setFigures(int score, int level)
    {
        m_score = score;
        m_level = level;
    }

private:
    record::SessionReport m_report;
    QElapsedTimer m_roundClock;
    int m_round = 0;
    bool m_playing = false;
    bool m_helped = false;
    bool m_over = false; // ended; nothing more counts until the next begins
    int m_score = 0;
    int m_level = -1;
    int m_bestScore = -1;
    int m_highestLevel = -1;
    QString m_lastOutcome;
};
