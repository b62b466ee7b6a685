#pragma once
#include "app/GameRoundRecorder.h"
#include "app/ModuleHost.h"
#include "modules/linkmatch/model/LinkGame.h"
#include "platform/PressGuard.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>

class SkinButton;
class ProblemList;
class DemoPointer;
class Cheer;
namespace pebble {
class Animation;
}

// The link-matching game's screen: two columns of items with their dots and
// lines drawn into an off-screen picture, the line that follows the mouse,
// the countdown, level and score, the reference list between boards, and the
// hint's pointer glide and the swing of a perfect board, played from the
// event loop.
class LinkMatchScreen : public ModuleScreen, private linkmatch::LinkGameCallbacks {
    Q_OBJECT
public:
    static const QRect kPlayArea;
    static const QRect kStatusArea;
    static const QRect kCountdownArea; // the seconds left, within the status

    explicit LinkMatchScreen(QWidget* host);
    ~LinkMatchScreen() override;

    void setUp() override;
    // Refused while the end of a board is being shown; a hint being shown stops.
    void returnToMenu() override;

    linkmatch::LinkGame& game() { return m_game; }
    const QImage& backBuffer() const { return m_backBuffer; }
    ProblemList* referenceList() const { return m_referenceList; }
    QPoint dot(bool left, int row) const;
    // How many answers the demonstration pointer has carried so far.
    int linesDemonstrated() const { return m_linesDemonstrated; }
    // A hint, the end of a board or a celebration is playing.
    bool isAnimating() const;
    Cheer* cheerWidget() const { return m_cheer; }
    // Where a won board's cheer plays.
    QRect cheerArea() const;

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the game asks of the screen.
    void redraw(linkmatch::Redraw what) override { render(what); }
    void play(SoundId sound, bool loop) override;
    void stopSound() override;
    void startCountdown() override;
    void stopCountdown() override;
    void showMessage(const std::wstring& text) override;
    bool askRestart() override;
    void enableHint(bool enable) override;
    void showNextLook(bool next) override;
    void fillReference(const std::vector<linkmatch::ReferenceRow>& rows) override;
    void clearReference() override;
    void clearHover() override;
    void endGlide() override;
    bool reviewInterrupted() override;
    void then(std::function<void()> step) override;
    void pause(int milliseconds) override;
    void glidePointer(linkmatch::Point to, int stepMs) override;
    void celebrate() override;
    void lineTakenOff(int leftRow, int rightRow) override;
    void boardStarted() override;
    void boardEnding() override;
    void boardEnded(bool perfect) override;

    void createButtons();
    void createList();

    void render(linkmatch::Redraw what);
    QString statusLine() const;
    void drawItems(QPainter& painter) const;
    void drawItem(QPainter& painter, const QString& text, QPoint dot, bool leftColumn) const;
    void drawPower(QPainter& painter, const QString& text, const QRect& box, bool leftColumn) const;
    void drawFraction(QPainter& painter, const QString& text, const QRect& box, QPoint dot, bool leftColumn) const;
    void drawLines(QPainter& painter) const;
    void drawStatus(QPainter& painter, const QRegion& area) const;
    QColor lineColour(bool correct) const;
    QRect rubberRect() const;

    // The pointer (real or carried by a demonstration) is at point.
    void pointerAt(QPoint point);
    void updateCursor();
    bool isOverDot(QPoint point, bool& left, int& row) const;
    QRect dotBox(bool left, int row) const;

    // A line is taken from the dot at point (a press, or a pick by key) ...
    void takeLineAt(QPoint point);
    // ... and put down at point: joined, dropped, or back on its own dot.
    void putLineAt(QPoint point);
    // The keyboard's cursor over the dots: a step of the arrows, a pick.
    void moveCursor(int key);
    void pickAtCursor();
    QRect cursorBox() const;
    bool hasCursor() const { return m_cursorRow != linkmatch::kNone && m_cursorRow < m_game.pairs(); }

    // The game's steps join the animation; the first of them also starts
    // watching for what cuts a review short.
    void queue(const std::function<void(pebble::Animation&)>& add);
    void watchTheChild();
    void animationOver();
    void glideFrom(QPoint to, int stepMs);
    void showDemoPointer(QPoint at);
    void swingDots();

    void giveHint();
    void restartOrNext();
    QString pairProblem(int leftRow) const;
    QString pairAnswer(int leftRow) const;

    linkmatch::LinkGame m_game;
    pebble::Animation* m_animation = nullptr;

    QImage m_background;
    QImage m_backBuffer;
    QFont m_itemFont, m_smallFont, m_exponentFont, m_statusFont;

    SkinButton* m_returnButton = nullptr;
    SkinButton* m_restartButton = nullptr;
    SkinButton* m_hintButton = nullptr;
    ProblemList* m_referenceList = nullptr;
    DemoPointer* m_pointer = nullptr;
    Cheer* m_cheer = nullptr;

    int m_countdownTimer = 0;
    QPoint m_lineEnd;         // the free end of the line being drawn
    QRect m_rubberShown;      // where that line was last painted
    QString m_statusShown;    // level and score as last painted
    bool m_hoverLeft = false; // the marked dot
    int m_hoverRow = linkmatch::kNone;
    QElapsedTimer m_stretchSound;
    // A tap on a dot leaves its line in hand; the next tap puts it down.
    bool m_pressedWithLineInHand = false;
    bool m_pressedLeft = false;
    int m_pressedRow = linkmatch::kNone;
    bool m_cursorLeft = true; // the keyboard's cursor
    int m_cursorRow = linkmatch::kNone;

    bool m_watching = false;  // an animation plays: keys and leaving are noticed
    bool m_childLeft = false; // ... a key was pressed or the window was left since
    QPoint m_demoAt;          // where the demonstration pointer stands
    bool m_demoPlaced = false;
    int m_linesDemonstrated = 0;
    // One round per board: won when every pair is right.
    GameRoundRecorder m_rounds{record::kLinkMatch};
    pebble::CommandGuard m_restart; // restart, start and next level: once per gesture
    // A pair's wrong lines taken back so far, and its item in the record, by left row.
    struct Tries {
        QStringList given;
        QUuid item;
    };
    QHash<int, Tries> m_tries;
};
