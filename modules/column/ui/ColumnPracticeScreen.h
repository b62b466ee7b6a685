#pragma once
#include "app/ModuleHost.h"
#include "app/NotebookPractice.h"
#include "app/PracticeRecorder.h"
#include "modules/column/model/ColumnPractice.h"
#include "modules/column/model/ColumnSettings.h"

#include <QFont>
#include <QImage>
#include <QTimer>

class Cheer;
class ProblemList;
namespace pebble {
class PressGuard;
}
class SkinButton;
struct ButtonSkin;
class QKeyEvent;
class QLineEdit;

// The column arithmetic practice: the problem list, the current problem's
// column working on squared paper with a one-digit edit box that moves from
// answer cell to answer cell, the keypad with its arrows, the clock and
// counters, and the score. Opens the settings dialog.
//
// Its controls are named for tests and tools that drive it as a child does:
// the buttons "back", "settings", "start", "showAnswer", "check", the keys
// "key0".."key9" and "arrowUp", "arrowLeft", "arrowDown", "arrowRight".
// With the keyboard alone: Tab reaches every button (a click takes no focus,
// so the edit box keeps it), Return or Space presses the one with the ring,
// Return elsewhere checks, digits go to the working, Escape leaves.
class ColumnPracticeScreen : public ModuleScreen, private column::PracticeView {
    Q_OBJECT
public:
    static const ModuleInfo kInfo;

    // The columns of the problem list.
    enum ListColumn {
        kMarkColumn,
        kNumberColumn,
        kProblemColumn,
        kColumnCount
    };

    explicit ColumnPracticeScreen(QWidget* host);
    ~ColumnPracticeScreen() override;

    void setUp() override;
    void afterSlideIn() override;

    // The settings the next set is made from: read in setUp, edited by the
    // settings dialog, written when the screen goes.
    column::ColumnSettings& settings() { return m_settings; }
    // What a test looks at: the rules' state, the list, the edit box, the
    // start button, the cheer and the picture the screen paints from.
    const column::ColumnPractice& practice() const { return m_practice; }
    ProblemList* list() const { return m_list; }
    QLineEdit* editBox() const { return m_edit; }
    SkinButton* startButton() const { return m_start; }
    Cheer* cheerWidget() const { return m_cheer; }
    const QImage& picture() const { return m_picture; }
    // Whether setUp asks for the settings (it does unless the notebook's set
    // starts); tests that start their sets themselves turn it off.
    void setOpensSettingsOnStart(bool on) { m_opensSettings = on; }

    // The settings record: defaults, then the stored block.
    static column::ColumnSettings loadSettings();

protected:
    void stopTimers() override;
    void saveSettings() override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The start button's caption for a state: what it says to assistive
    // tools (its skin is the picture). Shown only, never read back.
    virtual QString startCaption(practice::SetState state) const;

private:
    // practice::View and column::PracticeView
    void stateChanged(practice::SetState state) override;
    void rowsReset() override;
    void rowChanged(int row) override;
    void showSelectedRow(int row) override;
    void playSound(SoundId sound) override;
    void startTimer(practice::Timer timer, int milliseconds) override;
    void stopTimer(practice::Timer timer) override;
    void showMessage(const std::wstring& text) override;
    void redraw(column::Redraw mode) override;
    void editBoxChanged() override;
    void focusEditBox() override;
    void cheer() override;

    // What the controls do.
    void openSettings();
    void showAnswer();
    void typeDigit(int digit);
    void moveCell(column::Arrow direction);
    void openSettingsWhenShown();
    void keyboardBackFromDialog();
    void startNotebookSet(const notebook::Problems& problems);
    void showDailyEnd();

    int setSize() const;
    PracticeRecorder::Row recordRow(int row) const;
    QString settingsSummary() const;
    bool handleKey(QKeyEvent* key, bool inEditBox);
    void createControls();
    void createKeypad();
    void orderTabStops();
    void setupList();
    int problemColumnWidth() const;
    SkinButton* makeButton(const QString& name, QPoint at, const ButtonSkin& skin, bool hand);
    QTimer* timer(practice::Timer timer);

    void drawPaper(QPainter& p);
    void drawScore(QPainter& p);
    void drawCell(QPainter& p, int index, const column::Cell& cell, const column::PracticeRow& row);
    void drawMark(QPainter& p, practice::Verdict verdict);
    void drawEarlierWorking(QPainter& p, const column::PracticeRow& row);

    column::ColumnSettings m_settings;
    column::ColumnPractice m_practice;
    PracticeRecorder m_recorder{record::kColumn};
    bool m_opensSettings = true;
    int m_notebookSetSize = 0; // the running set came from the notebook
    bool m_daily = false;      // the running set is 今日练习's

    QImage m_picture; // the whole screen, painted from
    QImage m_background, m_scoreRibbon, m_bracket;
    QFont m_listFont, m_cellFont, m_scoreFont, m_statusLabelFont, m_digitsFont;

    ProblemList* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
    SkinButton* m_start = nullptr;
    pebble::PressGuard* m_startGuard = nullptr;
    Cheer* m_cheer = nullptr;
    int m_cheeredProblem = -1; // the problem the cheer praises
    QTimer m_openTimer, m_advanceTimer, m_clockTimer;
};
