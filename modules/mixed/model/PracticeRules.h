#pragma once
#include "platform/core/RandomSource.h"

#include <array>
#include <string>
#include <vector>

// One problem set of the mixed arithmetic practice being worked through: the
// problem list, the three-state start button, answers, counters, clock and score.
// Plain rules; the practice screen shows them and feeds them its input.
namespace mixed {

// The six text cells of a row of the problem list.
enum Cell { kMark = 0, kNumber = 1, kProblem = 2, kAnswer = 3, kTyped = 4, kState = 5, kCellCount = 6 };
using ProblemRow = std::array<std::wstring, kCellCount>;

// Texts of the state cell and the mark cell.
inline const std::wstring kStateOpen = L"";
inline const std::wstring kStateRight = L"1";
inline const std::wstring kStateWrong = L"-1";
inline const std::wstring kStateShown = L"-2";
inline const std::wstring kMarkRight = L"√";
inline const std::wstring kMarkWrong = L"×";

// The start button's three texts.
inline const std::wstring kTextStart = L"开始";
inline const std::wstring kTextEnd = L"结束";
inline const std::wstring kTextAgain = L"再做一遍";

inline const std::wstring kMsgAnswerSeen = L"不能做看过答案的题目！";

constexpr int kAdvanceTimer = 1; // once, 1000 ms after a right answer
constexpr int kClockTimer = 2;   // every 1000 ms while a set runs
constexpr int kTimerInterval = 1000;
constexpr int kClockLimit = 5999; // 99:59

enum class RedrawMode { All, Status };

// What the rules ask of the screen.
class PracticeView {
public:
    virtual ~PracticeView() = default;
    virtual void redraw(RedrawMode mode) = 0;
    virtual void playSound(const std::wstring& file) = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void stopTimer(int id) = 0;
    virtual void showMessage(const std::wstring& text) = 0;
    // The whole list was replaced, or the cells of one row changed.
    virtual void rowsReset() = 0;
    virtual void rowChanged(int row) = 0;
    // Select the row in the list and scroll it into view (without reporting back).
    virtual void showSelectedRow(int row) = 0;
    // Set the answer edit's text (without reporting back).
    virtual void setAnswerEdit(const std::wstring& text) = 0;
    virtual void setAnswerLabel(const std::wstring& text) = 0;
    virtual void focusAnswerEdit() = 0;
    virtual void startButtonTextChanged(const std::wstring& text) = 0;
};

// Makes the problems of a new set.
class ProblemSource {
public:
    virtual ~ProblemSource() = default;
    virtual void beginSet() = 0; // e.g. seeds the random source with the time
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
    bool hasCurrentRow() const { return m_nCurRow >= 0 && m_nCurRow < rowCount(); }
    int currentRow() const { return m_nCurRow; }
    const ProblemRow* current() const { return hasCurrentRow() ? &m_rows[m_nCurRow] : nullptr; }
    const std::wstring& startText() const { return m_strStartText; }
    bool running() const { return m_strStartText == kTextEnd; }
    int elapsedSeconds() const { return m_nSeconds; }
    int rightCount() const { return m_nRight; }
    int wrongCount() const { return m_nWrong; }
    int score() const { return m_nScore; } // -1 while no score is shown
    const std::wstring& editText() const { return m_strEdit; }
    const std::wstring& answerLabel() const { return m_strLabel; }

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
    void setState(int row, const std::wstring& state, const std::wstring& mark);
    void setLabel(const std::wstring& text);
    void setEdit(const std::wstring& text);
    void computeScore();
    int nextOpenRow() const;

    PracticeView& m_view;
    RandomSource& m_random;
    std::vector<ProblemRow> m_rows;
    std::wstring m_strStartText = kTextStart;
    int m_nCurRow = 0;
    int m_nSeconds = 0;
    int m_nRight = 0;
    int m_nWrong = 0;
    int m_nScore = -1;
    std::wstring m_strEdit;
    std::wstring m_strLabel;
};

// "mm:ss" with both parts at least two digits.
std::wstring formatClock(int seconds);

bool isOpenState(const std::wstring& state);

} // namespace mixed
