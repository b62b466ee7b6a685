#pragma once
#include "platform/core/PracticeState.h"
#include "record/Recorder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Reports the sets of a practice screen (mixed or column) to the learning
// record, from the set's state and its rows as the practice's rules tell the
// screen. A right or shown problem is written at once; one answered wrong
// waits for its next try or the end of the set.
class PracticeRecorder {
public:
    struct Row {
        QString problem;
        QString answer;
        QString given; // the answer last given ("" none)
        practice::Verdict verdict = practice::Verdict::Open;
    };
    using RowAt = std::function<Row(int index)>;

    explicit PracticeRecorder(const char* module) : m_report(module) {}
    // A set left half-way keeps its misses: they are written as wrong.
    ~PracticeRecorder() { leave(); }

    // Running: a set begins; Over: it is done or ended; NotStarted: a running
    // set was dropped for a new one. score < 0: worked out from the rows.
    void stateChanged(practice::SetState state, int rows, const RowAt& rowAt, int score, const QString& settings);
    void rowChanged(int index, const Row& row);
    // Around the show-answer button, so its answer is told from one the end of a set shows.
    void setChildAsksForAnswer(bool asking) { m_childAsks = asking; }

private:
    void report(int index, const Row& row, const char* verdict);
    void leave();

    record::SessionReport m_report;
    std::vector<QStringList> m_given;
    std::vector<bool> m_done;
    std::vector<bool> m_right;
    std::vector<Row> m_last; // each row as last seen
    bool m_childAsks = false;
};
