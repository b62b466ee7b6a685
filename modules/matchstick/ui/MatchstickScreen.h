#pragma once
#include "app/ModuleHost.h"
#include "modules/matchstick/model/MatchPuzzle.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <array>
#include <optional>

class SkinButton;
class DemoPointer;
class Cheer;
namespace pebble {
class Animation;
}

// The matchstick puzzles' screen: draws the sticks into an off-screen
// picture, turns the mouse into picking up and dropping sticks, and plays the
// demonstration with a drawn pointer from the event loop.
class MatchstickScreen : public ModuleScreen, private matchstick::MatchPuzzleCallbacks {
    Q_OBJECT
public:
    static constexpr int kBannerRest = pebble::kPlayAreaWidth + 1; // just off the right edge

    explicit MatchstickScreen(QWidget* host);
    ~MatchstickScreen() override;

    void setUp() override;

    matchstick::MatchPuzzle& puzzle() { return m_puzzle; }
    const QImage& backBuffer() const { return m_backBuffer; }
    int bannerX() const { return m_bannerX; }
    bool isDemonstrating() const;
    Cheer* cheerWidget() const { return m_cheer; }
    std::optional<QLine> previewLine() const { return m_preview; }
    // Where the demonstration points to take or fill a place.
    QPoint placeTarget(matchstick::StickRef stick) const;
    // The place the keyboard's cursor stands on (none until an arrow is pressed).
    matchstick::StickRef keyCursor() const { return m_keyCursor; }

    // Spends a token: takes back the child's moves and solves the puzzle.
    void showDemonstration();

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the puzzle asks of the screen.
    void redraw() override;
    void enableUndo(bool enable) override;
    void enableRedo(bool enable) override;
    void enableDemonstration(bool enable) override;
    void showNextLook(bool next) override;
    bool askRestart() override;
    void play(SoundId sound) override;
    void startLevelRise() override;
    void celebrateSolve() override;
    void reportUnusableLevel(const std::wstring& message) override;
    void puzzleFinished(const matchstick::PuzzleOutcome& outcome) override;

    void showPendingReports();
    void stopBanner();
    void createButtons();
    void drawSticks(QPainter& painter) const;
    void drawTexts(QPainter& painter) const;

    void createPeekButton();
    void orderTabs();
    void pickUpAt(QPoint point);
    void dropAt(QPoint point);
    void pointerAt(QPoint point);
    void setPreview(std::optional<QLine> line);
    void nextPuzzle();
    void undo();
    void redo();
    void peekStart();
    void peekEnd();

    // The keyboard: arrows walk the sticks (or, with one in hand, the empty
    // places), Return or Space takes and puts down.
    bool runShortcut(QKeyEvent* event);
    std::vector<matchstick::StickRef> cursorPlaces() const;
    void moveKeyCursor(int dx, int dy);
    void pickOrPutAtCursor();
    void drawKeyCursor(QPainter& painter) const;

    // The demonstration's steps, queued on the animation.
    void glide(QPoint to, int stepMs);
    void glideFrom(QPoint to, int stepMs);
    void pointWith(int cursorId, QPoint point);
    QPoint demoPointerAt() const;
    void takeBackMoves();
    void playMove(const std::vector<matchstick::SolutionMove>& moves, int k);
    void endDemonstration();

    matchstick::MatchPuzzle m_puzzle;
    pebble::Animation* m_animation = nullptr;

    QImage m_background;
    QImage m_cellSlots;
    std::array<QImage, 4> m_sticks; // by stick kind
    QImage m_banner;
    QImage m_backBuffer;
    QFont m_countersFont, m_charactersFont;

    SkinButton* m_returnButton = nullptr;
    SkinButton* m_restartButton = nullptr;
    SkinButton* m_demonstrateButton = nullptr;
    SkinButton* m_undoButton = nullptr;
    SkinButton* m_redoButton = nullptr;
    SkinButton* m_peekButton = nullptr;
    DemoPointer* m_pointer = nullptr;
    Cheer* m_cheer = nullptr;
    int m_pointerCursor = 0;              // the cursor picture the pointer shows
    std::array<QCursor, 4> m_heldCursors; // by stick kind
    QCursor m_takeCursor;

    std::optional<QLine> m_preview;
    matchstick::StickRef m_keyCursor;
    bool m_pressPickedUp = false; // the press now down took the stick: a tap keeps it in hand
    int m_bannerX = kBannerRest;
    int m_bannerTimer = 0;
    bool m_open = false; // slid in; messages can show
    std::vector<QString> m_pendingReports;
    // One session per visit, one item per puzzle.
    record::SessionReport m_report{record::kMatchstick};
};
