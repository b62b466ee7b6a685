#pragma once
#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnSettings.h"
#include "platform/core/PracticeState.h"
#include "platform/core/RandomSource.h"

#include <string>
#include <vector>

// One set of column problems being worked through: the problem list, the
// current problem's working and the cell being typed into, the set's
// state, verdicts, counters, clock and score. Plain rules; the
// practice screen shows them and feeds them its input.
namespace column {

using practice::SetState;
using practice::Verdict;

// A problem of the set as the list holds it.
struct PracticeRow {
    std::wstring problem;
    std::wstring answer; // the answer string of the working
    std::wstring entry;  // the child's digits, one per cell index
    Verdict verdict = Verdict::Open;
    std::wstring judged;   // the entry last judged wrong, so the same wrong working counts once
    bool answered = false; // judged, or its answer shown at the child's asking
    bool missed = false;   // its first working was wrong, or its answer was shown
    // Asked again from the notebook: the child's earlier working (written,
    // "" unknown), shown once this one is judged, and the cells that must be
    // left to the child (a character other than kNoEntry at their index).
    std::wstring earlier;
    std::wstring mustAsk;

    // Given up unanswered when the set ended.
    bool skipped() const { return verdict == Verdict::Shown && !answered; }
};

enum class Redraw {
    All,
    Panel,
    Paper
};
enum class Arrow {
    Left,
    Right,
    Up,
    Down
};

// What the rules ask of the screen besides what both practices ask.
class PracticeView : public practice::View {
public:
    virtual void redraw(Redraw mode) = 0;
    // The edit box's place, text, visibility or writability changed.
    virtual void editBoxChanged() = 0;
    virtual void focusEditBox() = 0;
    // A problem was just judged right: praise the child can see without sound.
    virtual void cheer() {}
};

class ColumnPractice {
public:
    ColumnPractice(PracticeView& view, RandomSource& random, ColumnSettings& settings)
        : m_view(view), m_random(random), m_settings(settings)
    {}

    // Actions of the screen's controls.
    void startEnd();         // the start / end / again button
    void settingsAccepted(); // a new set with the new settings
    // A new set of exactly these problems from the wrong-problem notebook, in
    // this order, each with the child's earlier working (written, "" unknown;
    // missing at the end: unknown). The cells missed before are always left
    // to the child, every cell where it is not known which were.
    // "再做一遍" asks them again; the next set made from the settings is random again.
    void startPreparedSet(std::vector<std::wstring> problems, std::vector<std::wstring> earlier = {});
    void check();
    void showAnswer();
    void selectProblem(int row);
    void typed(const std::wstring& text); // the edit box's text changed
    // A digit typed while a right working's advance is pending: it goes to
    // the next problem's first cell.
    void typedAhead(wchar_t digit);
    void advance(); // the advance timer fired
    void clockTick();
    void clickAt(int x, int y);
    void pageStep(int delta); // Page Up (-1) / Page Down (+1), wrapping
    void arrow(Arrow direction);

    const std::vector<PracticeRow>& rows() const { return m_rows; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const PracticeRow* current() const { return hasCurrent() ? &m_rows[m_currentProblem] : nullptr; }
    int currentProblem() const { return m_currentProblem; }
    int currentCell() const { return m_currentCell; }
    const ColumnLayout& layout() const { return m_layout; }
    SetState state() const { return m_state; }
    bool running() const { return m_state == SetState::Running; }
    int seconds() const { return m_seconds; }
    // Problems right at the first working, and problems missed (each once).
    int rightCount() const { return m_right; }
    int wrongCount() const { return m_wrong; }
    // The share of answered problems right at the first working, in
    // hundredths; -1 while none is shown or nothing was answered.
    int score() const { return m_score; }
    // A right working's advance is pending.
    bool advancing() const { return m_advancing; }

    // The edit box: shown and writable on an open problem of a running set.
    bool editVisible() const { return m_editVisible; }
    bool editWritable() const { return m_editWritable; }
    std::wstring editText() const;
    const Cell* editCell() const;

private:
    bool hasCurrent() const { return m_currentProblem >= 0 && m_currentProblem < rowCount(); }
    bool currentIsOpen() const { return hasCurrent() && practice::isOpen(m_rows[m_currentProblem].verdict); }
    void beginSet();
    void fillRows(const std::vector<std::wstring>& problems, const std::vector<std::wstring>* earlier);
    void countAnswer(PracticeRow& row, bool right);
    void judgedRight();
    void endSet();
    void finishSet();
    void setVerdict(int row, Verdict verdict);
    void setState(SetState state);
    void setEditBox(bool visible, bool writable);
    void moveToCell(int cell);
    int score100() const;
    std::vector<int> answerCells() const;

    PracticeView& m_view;
    RandomSource& m_random;
    ColumnSettings& m_settings;
    std::vector<PracticeRow> m_rows;
    std::vector<std::wstring> m_prepared; // asked instead of random problems at the next start
    std::vector<std::wstring> m_preparedEarlier;
    ColumnLayout m_layout;
    SetState m_state = SetState::NotStarted;
    int m_currentProblem = 0;
    int m_currentCell = 0;
    int m_seconds = 0;
    int m_right = 0;
    int m_wrong = 0;
    int m_score = -1;
    bool m_advancing = false;
    wchar_t m_typedAhead = 0;
    bool m_editVisible = false;
    bool m_editWritable = false;
};

} // namespace column
