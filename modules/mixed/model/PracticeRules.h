#pragma once
#include "platform/core/PracticeState.h"
#include "platform/core/RandomSource.h"

#include <string>
#include <vector>

// One problem set of the mixed arithmetic practice being worked through: the
// problem list, the set's state, answers, counters, clock and score.
// Plain rules; the practice screen shows them and feeds them its input.
namespace mixed {

using practice::SetState;
using practice::Verdict;

// A problem of the set as the list holds it.
struct ProblemRow {
    std::wstring problem;
    std::wstring answer;
    std::wstring typed; // the text last submitted ("" none, or taken back)
    Verdict verdict = Verdict::Open;
    bool answered = false; // judged, or its answer shown at the child's asking
    bool missed = false;   // its first answer was wrong, or its answer was shown
    // Given up unanswered when the set ended.
    bool skipped() const { return verdict == Verdict::Shown && !answered; }
    bool operator==(const ProblemRow&) const = default;
};

enum class Redraw {
    All,
    Status
};

// What the rules ask of the screen besides what both practices ask.
class PracticeView : public practice::View {
public:
    virtual void redraw(Redraw mode) = 0;
    // Set the answer edit's text (without reporting back).
    virtual void setAnswerEdit(const std::wstring& text) = 0;
    virtual void setAnswerLabel(const std::wstring& text) = 0;
    virtual void focusAnswerEdit() = 0;
};

// Makes the problems of a new set.
class ProblemSource {
public:
    virtual ~ProblemSource() = default;
    virtual void beginSet() = 0;                                     // e.g. seeds the random source with the time
    virtual std::pair<std::wstring, std::wstring> makeProblem() = 0; // problem text, answer text
};

class PracticeRules {
public:
    PracticeRules(PracticeView& view, RandomSource& random) : m_view(view), m_random(random) {}

    // Actions of the screen's controls.
    void startEnd(ProblemSource& source, int count);
    void settingsAccepted(ProblemSource& source, int count);
    void submit(const std::wstring& text);
    void showAnswer();
    void selectRow(int row);
    void editChanged(const std::wstring& text);
    void advance();
    void clockTick();
    void stepRow(int delta); // Page Up (-1) / Page Down (+1), wrapping

    const std::vector<ProblemRow>& rows() const { return m_rows; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool hasCurrentRow() const { return m_currentRow >= 0 && m_currentRow < rowCount(); }
    int currentRow() const { return m_currentRow; }
    const ProblemRow* current() const { return hasCurrentRow() ? &m_rows[m_currentRow] : nullptr; }
    SetState state() const { return m_state; }
    bool running() const { return m_state == SetState::Running; }
    int elapsedSeconds() const { return m_seconds; }
    // Problems right at the first answer, and problems missed (each once).
    int rightCount() const { return m_right; }
    int wrongCount() const { return m_wrong; }
    // The share of answered problems right at the first answer, in hundredths;
    // -1 while no score is shown or nothing was answered.
    int score() const { return m_score; }
    // A right answer's advance is pending: what is typed now is for the next problem.
    bool advancing() const { return m_advancing; }

    // The text standing in the current problem's blank: what was submitted
    // once judged right or shown, otherwise what is being typed.
    std::wstring blankText() const;

private:
    void newSet(ProblemSource& source, int count);
    void redoSet();
    void commonStart();
    void endSet();
    void finishSet();
    void judgeWrong(ProblemRow& row);
    void judgeRight(ProblemRow& row);
    void countAnswer(ProblemRow& row, bool right);
    void setVerdict(int row, Verdict verdict);
    void setState(SetState state);
    void setLabel(const std::wstring& text);
    void setEdit(const std::wstring& text);
    void clearEdit();
    void computeScore();
    int nextOpenRow() const;

    PracticeView& m_view;
    RandomSource& m_random;
    std::vector<ProblemRow> m_rows;
    SetState m_state = SetState::NotStarted;
    int m_currentRow = 0;
    int m_seconds = 0;
    int m_right = 0;
    int m_wrong = 0;
    int m_score = -1;
    bool m_advancing = false;
    std::wstring m_edit; // what the answer edit holds
};

// "mm:ss" with both parts at least two digits.
std::wstring formatClock(int seconds);

} // namespace mixed
