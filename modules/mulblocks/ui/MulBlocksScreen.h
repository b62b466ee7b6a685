#pragma once
#include "MulBlockPicture.h"
#include "app/GameRoundRecorder.h"
#include "app/ModuleHost.h"
#include "modules/mulblocks/model/MulBlockGame.h"
#include "platform/Animation.h"
#include "platform/PressGuard.h"

#include <map>
#include <memory>

// The multiplication block game's screen: turns clicks, keys, buttons and
// timers into the game's moves and shows the picture the game asks for, area
// by area. The arrows move a cursor over the board, Return or Space picks the
// block under it and "=" submits. The game's animations play frame by frame
// on the event loop.
class MulBlocksScreen : public ModuleScreen, private mulblocks::MulBlockCallbacks {
    Q_OBJECT
public:
    explicit MulBlocksScreen(QWidget* host);
    ~MulBlocksScreen() override;

    void setUp() override;

    mulblocks::MulBlockGame& game() { return m_game; }
    // The picture as the game stands now.
    const QImage& backBuffer() const;
    // Client point at the middle of a board cell.
    static QPoint cellCentre(int column, int row);
    // Blocks vanish, fall, tremble or are picked by the hint: moves wait.
    bool animating() const { return m_animation.running(); }
    // The keyboard's cell (column, visible row 10-19), and whether it is drawn.
    QPoint cursorCell() const { return m_cursor; }
    bool cursorShown() const { return m_cursorShown; }

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void afterSlideIn() override { setFocus(Qt::OtherFocusReason); }

private:
    void repaint(mulblocks::Parts parts) override;
    void play(SoundId sound) override;
    void pause(int milliseconds, std::function<void()> next) override;
    void startClock(mulblocks::Clock clock, int milliseconds) override;
    void stopClock(mulblocks::Clock clock) override;
    bool askRestart() override;
    void equationJudged(const std::wstring& digits, const std::wstring& equation,
                        mulblocks::Judgement judgement) override;
    void gameEnded(bool won) override;

    void createButtons();
    void startNewGame();
    void showHint();
    void submitSelection();

    void moveCursor(int columns, int rows);
    void showCursor(bool shown);
    void pickAtCursor();
    QRect cursorRect() const;
    void drawCursor(QPainter& painter) const;

    mulblocks::MulBlockGame m_game;
    std::unique_ptr<MulBlockPicture> m_picture;
    // The game changed since the picture was drawn; it is drawn once when
    // next shown, however many frames asked for it meanwhile.
    mutable bool m_pictureStale = true;
    QPoint m_cursor{0, mulblocks::kFirstRow};
    bool m_cursorShown = false;
    std::map<mulblocks::Clock, int> m_clocks; // the game's clock -> Qt timer id
    // Score: life points; level: the level number shown.
    GameRoundRecorder m_rounds{record::kMulBlocks};
    pebble::CommandGuard m_restart; // restart, start and next level: once per gesture
    pebble::Animation m_animation{this};
};
