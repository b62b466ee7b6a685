#pragma once
#include "app/ModuleHost.h"
#include "app/PracticeRecorder.h"
#include "app/NotebookPractice.h"
#include "modules/column/model/ColumnPractice.h"
#include "modules/column/model/ColumnSettings.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <array>

class Cheer;
class ProblemList;
class SkinButton;
class QKeyEvent;
class QLineEdit;

// The column arithmetic practice: the problem list, the current problem's
// column working on squared paper with a one-digit edit box that moves from
// answer cell to answer cell, the keypad with its arrows, the clock and
// counters, and the score. Opens the settings dialog.
class ColumnPracticeScreen : public ModuleScreen, private column::PracticeView {
    Q_OBJECT
public:
    static const ModuleSpec kSpec;
    static constexpr int kWidth = 981;
    static constexpr int kHeight = 699;

    explicit ColumnPracticeScreen(QWidget* host);
    ~ColumnPracticeScreen() override;

    void setUp() override;

    // What the dialog's controls call (public so tests can drive the whole screen).
    void OnSettings();
    void OnStartEnd();
    void OnCheck();
    void OnShowAnswer();
    void OnKeypadDigit(int digit);
    void OnKeypadArrow(column::Arrow direction);
    void OnOpenTimer();

    column::ColumnSettings& settings() { return m_settings; }
    column::ColumnPractice& practice() { return m_practice; }
    ProblemList* list() const { return m_pList; }
    QLineEdit* editBox() const { return m_pEdit; }
    SkinButton* startButton() const { return m_pStart; }
    Cheer* cheerWidget() const { return m_pCheer; }
    const QImage& picture() const { return m_memDC; }
    void setOpensSettingsOnStart(bool on) { m_bAutoSettings = on; }

    // The settings record: defaults, then the stored block.
    static column::ColumnSettings loadSettings();

protected:
    void stopTimers() override;
    void saveSettings() override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startNotebookSet(const notebook::Problems& problems);
    int setSize() const;
    PracticeRecorder::Row recordRow(int row) const;
    QString settingsSummary() const;
    // PracticeView
    void redraw(column::Redraw mode) override;
    void playSound(const std::wstring& file) override;
    void startTimer(int id, int milliseconds) override;
    void stopTimer(int id) override;
    void showMessage(const std::wstring& text) override;
    void rowsReset() override;
    void rowChanged(int row) override;
    void showSelectedRow(int row) override;
    void startStateChanged(const std::wstring& state) override;
    void editBoxChanged() override;
    void focusEditBox() override;
    void cheer() override;

    bool handleKey(QKeyEvent* key, bool inEditBox);
    void createControls();
    void createKeypad();
    void setupList();
    int problemColumnWidth() const;
    SkinButton* makeButton(int x, int y, std::array<int, 3> skin, int mask, bool hand);
    QTimer* timer(int id);

    void drawPaper(QPainter& p);
    void drawScore(QPainter& p);
    void drawCell(QPainter& p, int index, const column::Cell& cell, const column::PracticeRow& row);
    void drawMark(QPainter& p, const std::wstring& status);

    column::ColumnSettings m_settings;
    column::ColumnPractice m_practice;
    PracticeRecorder m_recorder{record::kColumn};
    bool m_bAutoSettings = true;
    int m_notebookSetSize = 0; // the running set came from the notebook

    QImage m_memDC;
    QImage m_imgBackground, m_imgScore, m_imgBracket;
    QFont m_fontList, m_fontCell, m_fontScore, m_fontStatusLabel, m_fontDigits;

    ProblemList* m_pList = nullptr;
    QLineEdit* m_pEdit = nullptr;
    SkinButton* m_pStart = nullptr;
    Cheer* m_pCheer = nullptr;
    int m_nCheerProblem = -1; // the problem the cheer praises
    QTimer m_timerOpen, m_timerAdvance, m_timerClock;
};
