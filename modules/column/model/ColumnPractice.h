#pragma once
#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnSettings.h"
#include "platform/core/RandomSource.h"

#include <string>
#include <vector>

// One set of column problems being worked through: the problem list, the
// current problem's working and the cell being typed into, the three-state
// start button, verdicts, counters, clock and score. Plain rules; the
// practice screen shows them and feeds them its input.
namespace column {

// A row of the problem list.
struct PracticeRow {
    std::wstring mark;    // "√", "×" or empty
    std::wstring number;  // 1..n
    std::wstring problem;
    std::wstring answer;  // the answer string of the working
    std::wstring entry;   // the child's digits, one per cell index
    std::wstring status;  // "" open, "-1" judged wrong, "1" right, "-2" answer shown
    std::wstring judged;  // the entry last judged wrong, so the same wrong working counts once
};

inline const std::wstring kStatusOpen = L"";
inline const std::wstring kStatusWrong = L"-1";
inline const std::wstring kStatusRight = L"1";
inline const std::wstring kStatusShown = L"-2";
inline const std::wstring kMarkRight = L"√";
inline const std::wstring kMarkWrong = L"×";

inline const std::wstring kStateStart = L"开始";
inline const std::wstring kStateEnd = L"结束";
inline const std::wstring kStateAgain = L"再做一遍";

inline const std::wstring kMsgAnswerSeen = L"不能做看过答案的题目！";

constexpr int kOpenTimer = 0;    // once, 50 ms after the slide-in: the settings dialog
constexpr int kAdvanceTimer = 1; // once, a second after a right verdict
constexpr int kClockTimer = 2;   // every second while a set runs
constexpr int kClockLimit = 5999;

enum class Redraw { All, Panel, Paper };
enum class Arrow { Left, Right, Up, Down };

class PracticeView {
public:
    virtual ~PracticeView() = default;
    virtual void redraw(Redraw mode) = 0;
    virtual void playSound(const std::wstring& file) = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void stopTimer(int id) = 0;
    virtual void showMessage(const std::wstring& text) = 0;
    virtual void rowsReset() = 0;
    virtual void rowChanged(int row) = 0;
    // Select and focus the row in the list, scrolled into view (without reporting back).
    virtual void showSelectedRow(int row) = 0;
    virtual void startStateChanged(const std::wstring& state) = 0;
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
    {
    }

    // Actions of the screen's controls.
    void startEnd();          // the start / end / again button
    void settingsAccepted();  // a new set with the new settings
    // A new set of exactly these problems (for example from the wrong-problem
    // notebook), in this order; "再做一遍" asks them again. The next set made
    // from the settings is random again.
    void startPreparedSet(std::vector<std::wstring> problems);
    void check();
    void showAnswer();
    void selectProblem(int row);
    void typed(const std::wstring& text); // the edit box's text changed
    void advance();           // the advance timer fired
    void clockTick();
    void clickAt(int x, int y);
    void pageStep(int delta); // Page Up (-1) / Page Down (+1), wrapping
    void arrow(Arrow direction);

    const std::vector<PracticeRow>& rows() const { return m_rows; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const PracticeRow* current() const { return hasCurrent() ? &m_rows[m_nCurProblem] : nullptr; }
    int currentProblem() const { return m_nCurProblem; }
    int currentCell() const { return m_nCurCell; }
    const ColumnLayout& layout() const { return m_layout; }
    const std::wstring& state() const { return m_strState; }
    int seconds() const { return m_nSeconds; }
    int rightCount() const { return m_nRight; }
    int wrongCount() const { return m_nWrong; }
    int score() const { return m_nScore; }

    // The edit box: shown and writable on an open problem of a running set.
    bool editVisible() const { return m_bEditVisible; }
    bool editWritable() const { return m_bEditWritable; }
    std::wstring editText() const;
    const Cell* editCell() const;

    static bool IsOpen(const std::wstring& status) { return status == kStatusOpen || status == kStatusWrong; }

private:
    bool hasCurrent() const { return m_nCurProblem >= 0 && m_nCurProblem < rowCount(); }
    void beginSet();
    void fillRows(const std::vector<std::wstring>& problems);
    void endSet();
    void finishSet();
    void setStatus(int row, const std::wstring& status, const std::wstring& mark);
    void setState(const std::wstring& state);
    void setEditBox(bool visible, bool writable);
    void moveToCell(int cell);
    int score100() const;
    std::vector<int> answerCells() const;

    PracticeView& m_view;
    RandomSource& m_random;
    ColumnSettings& m_settings;
    std::vector<PracticeRow> m_rows;
    std::vector<std::wstring> m_prepared; // asked instead of random problems at the next start
    ColumnLayout m_layout;
    std::wstring m_strState = kStateStart;
    int m_nCurProblem = 0;
    int m_nCurCell = 0;
    int m_nSeconds = 0;
    int m_nRight = 0;
    int m_nWrong = 0;
    int m_nScore = -1;
    bool m_bEditVisible = false;
    bool m_bEditWritable = false;
};

} // namespace column
