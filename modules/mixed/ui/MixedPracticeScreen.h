#pragma once
#include "app/ModuleHost.h"
#include "app/NotebookPractice.h"
#include "app/PracticeRecorder.h"
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/PracticeRules.h"
#include "modules/mixed/model/ProblemGenerator.h"
#include "modules/mixed/ui/BoardLayout.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <array>

class ProblemList;
namespace pebble {
class PressGuard;
}
class SkinButton;
struct ButtonSkin;
class QLabel;
class QLineEdit;

// The mixed arithmetic practice: the problem list, the current problem drawn
// large on the board with a blank for the answer, the keypad, the clock and
// counters, and the score. Opens the settings and export dialogs.
//
// Its controls are named for tests and tools that drive it as a child does:
// the buttons "back", "showAnswer", "start", "settings", "export", "submit",
// the keys "key0".."key9", "keyPoint", "keyDelete", "keyClear".
// With the keyboard alone: Tab reaches every button (a click takes no focus,
// so the answer edit keeps it), Return or Space presses the one with the
// ring, digits go to the answer wherever the keyboard is, Escape leaves.
class MixedPracticeScreen : public ModuleScreen, private mixed::PracticeView, private mixed::ProblemSource {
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

    explicit MixedPracticeScreen(QWidget* host);
    ~MixedPracticeScreen() override;

    void setUp() override;
    void afterSlideIn() override;

    // The settings the next set is made from: read in setUp, edited by the
    // settings dialog, written when the screen goes.
    mixed::MixedSettings& settings() { return m_settings; }
    // What a test looks at: the rules' state, the list, the answer edit and
    // label, and the picture the screen paints from.
    const mixed::PracticeRules& rules() const { return m_rules; }
    ProblemList* list() const { return m_list; }
    QLineEdit* answerEdit() const { return m_edit; }
    QLabel* answerLabel() const { return m_label; }
    const QImage& picture() const { return m_picture; }
    // Whether setUp asks for the settings (it does unless the notebook's set
    // starts); tests that start their sets themselves turn it off.
    void setOpensSettingsOnStart(bool on) { m_opensSettings = on; }

    // What the export dialog gets: rows 0 to count - 1 of the list, rows not
    // made yet as empty problems.
    std::vector<mixed::Problem> problemsForExport() const;

    // The settings record: defaults (export folder: see defaultExportFolder), then the stored block.
    static mixed::MixedSettings loadSettings();

protected:
    void stopTimers() override;
    void saveSettings() override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The start button's caption for a state: what it says to assistive
    // tools (its skin is the picture). Shown only, never read back.
    virtual QString startCaption(practice::SetState state) const;

private:
    // practice::View and mixed::PracticeView
    void stateChanged(practice::SetState state) override;
    void rowsReset() override;
    void rowChanged(int row) override;
    void showSelectedRow(int row) override;
    void playSound(SoundId sound) override;
    void startTimer(practice::Timer timer, int milliseconds) override;
    void stopTimer(practice::Timer timer) override;
    void showMessage(const std::wstring& text) override;
    void redraw(mixed::Redraw mode) override;
    void setAnswerEdit(const std::wstring& text) override;
    void setAnswerLabel(const std::wstring& text) override;
    void focusAnswerEdit() override;
    // ProblemSource
    void beginSet() override;
    std::pair<std::wstring, std::wstring> makeProblem() override;

    // What the controls do.
    void startOrEndSet();
    void submitAnswer();
    void showAnswer();
    void openSettings();
    void openExport();
    void typeKey(QChar ch);
    void deleteLastKey();
    void clearAnswer();
    void openSettingsWhenShown();
    void keyboardBackFromDialog();
    // A new set from the current settings, as after the settings dialog's OK.
    void startNewSetFromSettings();
    // A set of the wrong-problem notebook's problems (problem text, answer).
    void startNotebookSet(notebook::Problems problems);
    void showDailyEnd();

    PracticeRecorder::Row recordRow(int row) const;
    QString settingsSummary() const;
    void createControls();
    void createKeypad();
    void orderTabStops();
    void setupList();
    int problemColumnWidth() const;
    SkinButton* makeButton(const QString& name, const QRect& place, const ButtonSkin& skin, bool hand);
    QTimer* timer(practice::Timer timer);

    static std::size_t boardSize(int tenths); // 0, 1, 2 for 22, 16, 13 pt
    const QFont& boardFont(int tenths) const;
    void drawBoard(QPainter& p);
    void drawMark(QPainter& p, practice::Verdict verdict);
    void drawStatus(QPainter& p);
    void drawScore(QPainter& p);

    mixed::MixedSettings m_settings;
    mixed::PracticeRules m_rules;
    bool m_opensSettings = true;

    QImage m_picture; // the whole screen, painted from
    QImage m_scoreRibbon;
    QFont m_listFont, m_answerFont, m_boardFont22, m_statusLabelFont, m_digitsFont, m_scoreFont;
    std::array<QFont, 3> m_boardFonts;      // 22, 16 and 13 pt, fitted to their grids
    std::array<GlyphReach, 3> m_boardReach; // how far their ink reaches

    ProblemList* m_list = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    SkinButton* m_start = nullptr;
    pebble::PressGuard* m_startGuard = nullptr;
    QTimer m_openTimer, m_advanceTimer, m_clockTimer;
    PracticeRecorder m_recorder{record::kMixed};
    notebook::Problems m_notebookSet;
    bool m_daily = false; // the running set is 今日练习's
    std::size_t m_nextNotebookProblem = 0;
};
