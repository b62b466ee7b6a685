#pragma once
#include "app/GameRoundRecorder.h"
#include "app/ModuleHost.h"
#include "modules/linkmatch/model/LinkGame.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QRect>

class SkinButton;
class ProblemList;
class DemoPointer;
class Cheer;

// The link-matching game's screen: two columns of items with their dots and
// lines drawn into an off-screen picture, the line that follows the mouse,
// the countdown, level and score, the reference list between boards, and the
// hint's pointer glide and the swing of a perfect board.
class LinkMatchScreen : public ModuleScreen, private linkmatch::LinkGameCallbacks {
    Q_OBJECT
public:
    static constexpr int kWidth = 981;
    static constexpr int kHeight = 699;
    static const QRect kPlayArea;
    static const QRect kStatusArea;
    static const QRect kCountdownArea; // the seconds left, within the status

    explicit LinkMatchScreen(QWidget* host);
    ~LinkMatchScreen() override;

    void setUp() override;
    // Refused while the answers of a board are being shown.
    void returnToMenu() override;

    linkmatch::LinkGame& Game() { return m_game; }
    const QImage& BackBuffer() const { return m_backBuffer; }
    ProblemList* ReferenceList() const { return m_pList; }
    QPoint Dot(bool left, int row) const;
    // How many answers the demonstration pointer has carried so far.
    int LinesDemonstrated() const { return m_nLinesDemonstrated; }
    Cheer* CheerWidget() const { return m_pCheer; }
    // Where a won board's cheer plays.
    QRect CheerArea() const;

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the game asks of the screen.
    void Repaint(bool statusOnly) override { Render(statusOnly); }
    void Play(const std::wstring& sound, bool loop) override;
    void StopSound() override;
    void Pause(int milliseconds) override;
    void StartCountdown() override;
    void StopCountdown() override;
    void ShowMessage(const std::wstring& text) override;
    bool AskRestart() override;
    void EnableHint(bool enable) override;
    void SetNextLook(bool next) override;
    void FillReference(const std::vector<linkmatch::ReferenceRow>& rows) override;
    void ClearReference() override;
    void GlidePointer(linkmatch::Point to, int stepMs) override;
    void EndGlide() override;
    void ClearHover() override;
    void Celebrate() override;
    bool ReviewInterrupted() override;
    void BoardStarted() override;
    void BoardEnding() override;
    void BoardEnded(bool perfect) override;

    void CreateButtons();
    void CreateList();

    void Render(bool statusOnly);
    QString StatusLine() const;
    void DrawItems(QPainter& painter) const;
    void DrawItem(QPainter& painter, const QString& text, QPoint dot, bool leftColumn) const;
    void DrawPower(QPainter& painter, const QString& text, const QRect& box, bool leftColumn) const;
    void DrawFraction(QPainter& painter, const QString& text, const QRect& box, QPoint dot, bool leftColumn) const;
    void DrawLines(QPainter& painter) const;
    void DrawStatus(QPainter& painter, const QRegion& area) const;
    QColor LineColour(bool correct) const;
    QRect RubberRect() const;

    // The pointer (real or carried by a demonstration) is at point.
    void PointerAt(QPoint point);
    void UpdateCursor();
    bool IsOverDot(QPoint point, bool& left, int& row) const;
    QRect DotBox(bool left, int row) const;

    // Every call into the game goes through here: input that queued up
    // while a demonstration ran is dropped once it is over.
    template <class Call>
    void RunGame(Call call);

    void OnHint();
    void OnRestart();

    linkmatch::LinkGame m_game;

    QImage m_background; // 1251
    QImage m_backBuffer;
    QFont m_fontItem, m_fontSmall, m_fontExponent, m_fontStatus;

    SkinButton* m_pReturn = nullptr;  // 1155
    SkinButton* m_pRestart = nullptr; // 1153
    SkinButton* m_pHint = nullptr;    // 1150
    ProblemList* m_pList = nullptr;     // 1154
    DemoPointer* m_pPointer = nullptr;
    Cheer* m_pCheer = nullptr;

    int m_nCountdownTimer = 0;
    QPoint m_ptMouse;            // the free end of the line being drawn
    QRect m_rcRubberShown;       // where that line was last painted
    QString m_strStatusShown;    // level and score as last painted
    bool m_bHoverLeft = false;   // the marked dot
    int m_nHoverRow = linkmatch::kNone;
    QElapsedTimer m_stretchSound;

    int m_nGameCalls = 0;        // depth of calls into the game
    bool m_bEatInput = false;    // a demonstration runs: the child's input is dropped
    bool m_bReviewKey = false;   // a key was pressed during the review
    QPoint m_ptDemo;             // where the demonstration pointer stands
    bool m_bDemoPlaced = false;
    int m_nLinesDemonstrated = 0;
    // One round per board: won when every pair is right.
    GameRoundRecorder m_rounds{record::kLinkMatch};
};
