#pragma once
#include "app/GameRoundRecorder.h"
#include "app/ModuleHost.h"
#include "modules/elimination/model/EliminationGame.h"
#include "platform/Animation.h"
#include "platform/PressGuard.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <array>
#include <map>

class SkinButton;

// The equation elimination game's screen: draws the board over a faint
// picture into an off-screen image, turns clicks into the two expressions,
// and shows a help text for the area under the mouse. A left click (a finger)
// builds the expression the 上侧/下侧 switch chooses, a right click always the
// lower one; the keyboard moves a cursor over the board. The game's pauses
// (an equation about to go, the hint's clicks) play on the event loop.
class EliminationScreen : public ModuleScreen, private elimination::EliminationCallbacks {
    Q_OBJECT
public:
    static constexpr int kCell = 60;
    static constexpr int kBoardLeft = 15;
    static constexpr int kBoardTop = 15;

    explicit EliminationScreen(QWidget* host);
    ~EliminationScreen() override;

    void setUp() override;

    elimination::EliminationGame& game() { return m_game; }
    const elimination::EliminationGame& game() const { return m_game; }
    static QRect cellRect(int column, int row);
    // The cell under a point; false outside the board.
    static bool cellAt(QPoint point, int& column, int& row);
    const QImage& backBuffer() const { return m_backBuffer; }
    const QString& helpText() const { return m_help; }
    int helpTopic() const { return m_helpTopic; }
    // An equation is about to go or the hint is clicking: moves wait.
    bool animating() const { return m_animation.running(); }
    // The expression a left click or Return adds to.
    elimination::Side chosenSide() const { return m_side; }
    // The keyboard's cell, and whether it is drawn (once a key moved it).
    QPoint cursorCell() const { return m_cursor; }
    bool cursorShown() const { return m_cursorShown; }

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void afterSlideIn() override { setFocus(Qt::OtherFocusReason); }

private:
    // What the game asks of the screen.
    void repaint(elimination::Parts parts) override { render(parts); }
    void play(SoundId sound) override;
    void startClock(elimination::Clock clock, int milliseconds) override;
    void stopClock(elimination::Clock clock) override;
    void pause(int milliseconds, std::function<void()> next) override;
    bool askRestart() override;
    void message(const std::wstring& text, const std::wstring& caption) override;
    void click(int column, int row, elimination::Side side) override;
    void equationCleared(const std::wstring& equation, bool byHint) override;
    void gameWon() override;

    void createButtons();
    void createSideSwitch();
    void chooseSide(elimination::Side side);
    void startNewGame();
    void addBlocks();
    void showHint();

    // Redraws the whole off-screen picture and puts on the screen the parts named.
    void render(elimination::Parts parts);
    // The status panel alone, as each tick of the clock needs.
    void renderStatus();
    void drawBackground(QPainter& painter, const QRect& area) const;
    void drawBoardPicture(QPainter& painter);
    void drawBlocks(QPainter& painter) const;
    void drawHintPointers(QPainter& painter) const;
    void drawStatus(QPainter& painter, const QRect& area) const;
    std::array<int, 3> statusFigures() const; // all the status shows but the clock
    QPoint statusEntryOrigin(bool right, bool bottom) const;
    QRect statusEntryBox(bool right, bool bottom) const;
    void drawCounts(QPainter& painter) const;
    void drawExpressions(QPainter& painter) const;
    void drawHelp(QPainter& painter) const;
    void drawCursor(QPainter& painter) const;

    // The keyboard's cursor: moved by the arrows, it picks with Return or Space.
    void moveCursor(int columns, int rows);
    void showCursor(bool shown);
    void pickAtCursor();
    QRect cursorRect() const;

    // The help text and the cursor for the point under the mouse.
    void followMouse(QPoint point);
    void showHelpFor(QPoint point);
    int topicAt(QPoint point) const;

    elimination::EliminationGame m_game;

    QImage m_background;
    QImage m_picture; // the game's board picture
    int m_pictureId = -1;
    std::array<int, 3> m_shownStatus{}; // statusFigures() as last drawn
    QImage m_backBuffer;
    std::array<QImage, 2> m_pointers; // upper, lower
    QFont m_blockFont, m_panelFont, m_expressionFont, m_helpFont;

    elimination::Side m_side = elimination::Side::Upper;
    std::array<SkinButton*, 2> m_sideButtons{}; // upper, lower
    QPoint m_cursor{0, 0};
    bool m_cursorShown = false;

    int m_helpTopic = -1;
    QString m_help;
    std::map<elimination::Clock, int> m_clocks; // the game's clock -> Qt timer id
    GameRoundRecorder m_rounds{record::kElimination};
    pebble::CommandGuard m_restart; // restart, start and next level: once per gesture
    pebble::Animation m_animation{this};
};
