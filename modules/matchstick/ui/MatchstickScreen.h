#pragma once
#include "app/ModuleHost.h"
#include "modules/matchstick/model/MatchPuzzle.h"
#include "record/Recorder.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPointer>
#include <array>
#include <optional>

class SkinButton;
class DemoPointer;
class Cheer;

// The matchstick puzzles' screen: draws the sticks into an off-screen
// picture, turns the mouse into picking up and dropping sticks, and plays the
// demonstration with a drawn pointer.
class MatchstickScreen : public ModuleScreen, private matchstick::MatchPuzzleCallbacks {
    Q_OBJECT
public:
    static constexpr int kWidth = 981;
    static constexpr int kHeight = 699;
    static constexpr int kBannerRest = 982;

    explicit MatchstickScreen(QWidget* host);
    ~MatchstickScreen() override;

    void setUp() override;

    matchstick::MatchPuzzle& Puzzle() { return m_puzzle; }
    const QImage& BackBuffer() const { return m_backBuffer; }
    int BannerX() const { return m_nBannerX; }
    bool IsDemonstrating() const { return m_bDemonstrating; }
    Cheer* CheerWidget() const { return m_pCheer; }
    std::optional<QLine> PreviewLine() const { return m_preview; }
    // Where the demonstration points to take or fill a place.
    QPoint PlaceTarget(matchstick::StickRef stick) const;

    void OnDemonstration();

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the puzzle asks of the screen.
    void Repaint() override;
    void EnableUndo(bool enable) override;
    void EnableRedo(bool enable) override;
    void EnableDemonstration(bool enable) override;
    void ShowNextLook(bool next) override;
    bool AskRestart() override;
    void Play(const std::wstring& sound) override;
    void StartLevelRise() override;
    void CelebrateSolve() override;
    void ReportUnusableLevel(const std::wstring& message) override;
    void PuzzleFinished(const matchstick::PuzzleOutcome& outcome) override;

    void ShowPendingReports();
    void StopBanner();
    void CreateButtons();
    void DrawSticks(QPainter& painter) const;
    void DrawTexts(QPainter& painter) const;

    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnMouseMove(QPoint point);
    void SetPreview(std::optional<QLine> line);
    void OnNextPuzzle();
    void OnUndo();
    void OnRedo();

    // Demonstration steps; each returns false once the screen is closing.
    bool Glide(QPoint to, int stepMs);
    void PointWith(int cursorId, QPoint point);
    bool Wait(int milliseconds);
    bool TakeBackMoves();
    bool PlaySolution();

    matchstick::MatchPuzzle m_puzzle;

    QImage m_background;                 // 1260
    QImage m_backdrop;                   // 1261
    std::array<QImage, 4> m_sticks;      // 1262-1265, by stick kind
    QImage m_banner;                     // 1276
    QImage m_backBuffer;
    QFont m_fontCounters, m_fontCharacters;

    SkinButton* m_pReturn = nullptr;   // 1156
    SkinButton* m_pRestart = nullptr;  // 1158
    SkinButton* m_pDemonstrate = nullptr; // 1159
    SkinButton* m_pUndo = nullptr;     // 1148
    SkinButton* m_pRedo = nullptr;     // 1152
    DemoPointer* m_pPointer = nullptr;
    Cheer* m_pCheer = nullptr;
    int m_nPointerCursor = 0;             // the cursor picture the pointer shows
    std::array<QCursor, 4> m_heldCursors; // 309-312, by stick kind
    QCursor m_takeCursor;                 // 168

    std::optional<QLine> m_preview;
    int m_nBannerX = kBannerRest;
    int m_nBannerTimer = 0;
    bool m_bDemonstrating = false;
    bool m_bOpen = false;                // slid in; messages can show
    std::vector<QString> m_pendingReports;
    // One session per visit, one item per puzzle.
    record::SessionReport m_report{record::kMatchstick};
};
