#pragma once
#include "platform/core/PracticeState.h"
#include "record/Recorder.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <vector>

// Reports the sets of a practice screen (mixed or column) to the learning
// record, from the set's state and its rows as the practice's rules tell the
// screen. Every answer is written the moment it is judged: a wrong one as
// wrong, a later try at the same problem over it with all the tries so far.
// A problem not answered when the set ends is written as skipped.
class PracticeRecorder {
public:
    struct Row {
        QString problem;
        QString answer;
        QString given; // the answer just judged ("" none)
        practice::Verdict verdict = practice::Verdict::Open;
    };
    using RowAt = std::function<Row(int index)>;

    explicit PracticeRecorder(const char* module) : m_report(module) {}
    // A set left half-way keeps what was answered.
    ~PracticeRecorder() { leave(); }

    // Running: a set begins; Over: it is done or ended; NotStarted: a running
    // set was dropped for a new one. score < 0: worked out from the answers.
    void stateChanged(practice::SetState state, int rows, const RowAt& rowAt, int score, const QString& settings);
    void rowChanged(int index, const Row& row);
    // Around the show-answer button, so its answer is told from one the end of a set shows.
    void setChildAsksForAnswer(bool asking) { m_childAsks = asking; }

private:
    struct Item {
        QUuid uuid; // null until first reported
        QStringList tries;
        bool done = false; // right, or its answer shown
        bool rightFirst = false;
    };

    void report(int index, const Row& row, const char* verdict);
    void reportSkipped(const RowAt& rowAt);
    void leave(const RowAt& rowAt = {});
    int firstTryScore() const;

    record::SessionReport m_report;
    std::vector<Item> m_items;
    bool m_childAsks = false;
};
