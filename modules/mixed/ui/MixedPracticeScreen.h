#pragma once
#include "app/ModuleHost.h"
#include "app/NotebookPractice.h"
#include "app/PracticeRecorder.h"
#include "modules/mixed/ui/BoardLayout.h"
#include "modules/mixed/model/PracticeRules.h"
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <array>

class ProblemList;
class SkinButton;
class QLabel;
class QLineEdit;

// The mixed arithmetic practice: the problem list, the current problem drawn
// large on the board with a blank for the answer, the keypad, the clock and
// counters, and the score. Opens the settings and export dialogs.
class MixedPracticeScreen : public ModuleScreen, private mixed::PracticeView, private mixed::ProblemSource {
    Q_OBJECT
public:
    static const ModuleSpec kSpec;

    explicit MixedPracticeScreen(QWidget* host);
    ~MixedPracticeScreen() override;

    void setUp() override;

    // What the dialog's controls call (public so the whole screen can be driven in tests).
    void OnStartEnd();
    void OnSubmit();
    void OnShowAnswer();
    void OnSettings();
    void OnExport();
    void OnKeypadChar(QChar ch);
    void OnKeypadDelete();
    void OnKeypadClear();
    void OnPageKey(int delta);
    void OnAdvanceTimer();
    void OnClockTimer();
    void OnOpenTimer();

    mixed::MixedSettings& settings() { return m_settings; }
    const mixed::PracticeRules& rules() const { return m_rules; }
    ProblemList* list() const { return m_pList; }
    QLineEdit* answerEdit() const { return m_pEdit; }
    QLabel* answerLabel() const { return m_pLabel; }
    const QImage& picture() const { return m_memDC; }
    bool opensSettingsOnStart() const { return m_bAutoSettings; }
    void setOpensSettingsOnStart(bool on) { m_bAutoSettings = on; }

    // Makes a new set from the current settings, as after the settings dialog's OK.
    void startNewSetFromSettings();
    // A set of the wrong-problem notebook's problems (problem text, answer).
    void startNotebookSet(notebook::Problems problems);
    std::vector<mixed::Problem> problemsForExport() const;

    // The settings record: defaults (export folder: see defaultExportFolder), then the stored block.
    static mixed::MixedSettings loadSettings();

protected:
    void stopTimers() override;
    void saveSettings() override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PracticeView
    void redraw(mixed::RedrawMode mode) override;
    void playSound(const std::wstring& file) override;
    void startTimer(int id, int milliseconds) override;
    void stopTimer(int id) override;
    void showMessage(const std::wstring& text) override;
    void rowsReset() override;
    void rowChanged(int row) override;
    void showSelectedRow(int row) override;
    void setAnswerEdit(const std::wstring& text) override;
    void setAnswerLabel(const std::wstring& text) override;
    void focusAnswerEdit() override;
    void startButtonTextChanged(const std::wstring& text) override;
    // ProblemSource
    void beginSet() override;
    std::pair<std::wstring, std::wstring> makeProblem() override;

    PracticeRecorder::Row recordRow(int row) const;
    QString settingsSummary() const;
    void createControls();
    void createKeypad();
    void setupList();
    int problemColumnWidth() const;
    SkinButton* makeButton(int x, int y, int w, int h, std::array<int, 3> skin, int mask, bool hand);
    void skinStartButton(const std::wstring& text);
    QTimer* timer(int id);

    static std::size_t boardSize(int tenths); // 0, 1, 2 for 22, 16, 13 pt
    const QFont& boardFont(int tenths) const;
    void drawBoard(QPainter& p);
    void drawMark(QPainter& p, const std::wstring& state);
    void drawStatus(QPainter& p);
    void drawScore(QPainter& p);

    mixed::MixedSettings m_settings;
    mixed::PracticeRules m_rules;
    bool m_bAutoSettings = true;

    QImage m_memDC;
    QImage m_imgScore;
    QFont m_fontList, m_fontAnswer, m_fontBoard22, m_fontStatusLabel, m_fontDigits, m_fontScore;
    std::array<QFont, 3> m_boardFonts; // 22, 16 and 13 pt, fitted to their grids
    std::array<GlyphReach, 3> m_boardReach; // how far their ink reaches

    ProblemList* m_pList = nullptr;
    QLabel* m_pLabel = nullptr;
    QLineEdit* m_pEdit = nullptr;
    SkinButton* m_pStart = nullptr;
    QTimer m_timerOpen, m_timerAdvance, m_timerClock;
    PracticeRecorder m_recorder{record::kMixed};
    notebook::Problems m_notebookSet;
    std::size_t m_nextNotebookProblem = 0;
};


