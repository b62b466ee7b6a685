#pragma once
#include "app/ModuleHost.h"
#include "modules/cards/model/CardGame.h"
#include "platform/Animation.h"
#include "platform/cards/CardLibrary.h"
#include "record/Recorder.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>
#include <map>

class SkinButton;
class QLabel;
class DemoPointer;

// The 24 card game's screen: draws the table into an off-screen picture,
// turns mouse, buttons and timers into the game's moves, plays the
// demonstration, and runs the celebration after a right answer and the
// blinking deal prompt.
class CardGameScreen : public ModuleScreen, private cards::CardGameView {
    Q_OBJECT
public:
    // Extra layout indices after the game's places 0-20.
    static constexpr int kEqualsSlot = 21;
    static constexpr int kTargetSlot = 22;
    // The keyboard's stop on the deck, after the places on the cursor's rows.
    static constexpr int kDeckStop = 23;
    // Room between the answers and the answers panel's frame.
    static constexpr int kAnswerMarginLeft = 6;
    static constexpr int kAnswerMarginRight = 5;
    // Room between a help text and the help panel's frame, on either side.
    static constexpr int kHelpMargin = 11;

    explicit CardGameScreen(QWidget* host);
    ~CardGameScreen() override;

    void setUp() override;

    cards::CardGame& game() { return m_game; }
    const cards::CardGame& game() const { return m_game; }
    // Client rectangle of a place (0-20), the "=" slot or the target slot.
    QRect placeRect(int place) const;
    QRect deckTopRect() const;
    QRect problemRowRect(int row) const { return m_problemRows[row]; }
    int bounceCount() const { return m_bounceCount; }
    QLabel* carriedPicture() const { return m_carriedPicture; }
    const QImage& backBuffer() const { return m_backBuffer; }
    const QString& helpText() const { return m_helpText; }
    QRect helpRect() const { return m_helpPanel; }
    // The demonstration is playing.
    bool isDemonstrating() const { return m_animation.running(); }
    // Where the keyboard is on the board: a place (0-20) or kDeckStop.
    int keyCursor() const { return m_cursor; }
    QRect keyCursorRect() const;

    // Answer line i of the answers panel, inside the panel's margins.
    QRect answerLineRect(int line) const;
    // base, made smaller until the widest of lines fits width.
    static QFont fontToFit(const QFont& base, const QStringList& lines, int width);
    const QFont& listFont() const { return m_listFont; }

protected:
    void stopTimers() override;
    void afterSlideIn() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What the help panel explains: the part of the screen under the mouse.
    enum class HelpTopic {
        Blank,
        Score,
        CardPlaces,
        Answers,
        Expression,
        ProblemList,
        Tiles,
        Deck,
        Target
    };

    // What the game asks of the screen.
    void showChanges(cards::Panels panels) override { render(panels); }
    void play(SoundId sound) override;
    void startGameTimer(cards::GameTimer timer, int milliseconds) override;
    void stopGameTimer(cards::GameTimer timer) override;
    bool askRestart() override;
    void beginCelebration() override;
    void problemJudged(int index, bool demonstrated) override;
    // Deals dealt but never judged, as skipped, before the game is gone.
    void reportOpenDeals();

    void createButtons();
    void computeLayout();

    // Redraws the whole off-screen picture, then paints the panels named
    // (and `extra`) at once.
    void render(cards::Panels panels, const QRegion& extra = QRegion());
    // Only what lies in area: the clock's tick and the blinking deal prompt
    // need no more.
    void renderArea(const QRect& area);
    // The whole picture, of which only area is kept when the painter clips.
    void drawAll(QPainter& painter, const QRect& area) const;
    void drawBackground(QPainter& painter, const QRect& area) const;
    void drawItem(QPainter& painter, QPoint at, int item) const;
    void drawTable(QPainter& painter) const;
    void drawExpressionRow(QPainter& painter) const;
    void drawExpressionLine(QPainter& painter) const;
    void drawResult(QPainter& painter, const QRect& rect) const;
    void drawProblemList(QPainter& painter) const;
    void drawAnswers(QPainter& painter) const;
    void drawScore(QPainter& painter, const QRect& area) const;
    QRect scoreLine(int row) const;          // each line with the half pitch above and below it
    std::array<int, 4> scoreFigures() const; // all the panel shows but the clock
    int scoreNumbersAt() const;              // where the figures start, after the labels
    void drawHelp(QPainter& painter) const;
    QRegion panelRegion(cards::Panels panels) const;
    // A place of the table or the expression row with its neighbours in it.
    QRegion neighbourhood(int place) const;

    void pickUpAt(QPoint point);
    void dropAt(QPoint point);
    void dealOnRequest();
    void followMouse(QPoint point);
    void quickMoveAt(QPoint point);
    void restoreAt(QPoint point);
    void showHelpAndCursorFor(QPoint point);
    static QString helpTextOf(HelpTopic topic);
    void moveCarried(QPoint point);
    int placeToTakeAt(QPoint point) const;
    int emptyPlaceAt(QPoint point, bool cardPlaces) const;
    bool overButton(QPoint point) const;
    bool isTap(QPoint release) const;
    void showCarriedPicture(int place);
    void hideCarriedPicture();
    void finishCarry();

    // The keyboard: a cursor over three rows (card places and deck, the
    // expression slots, the tiles); Return or Space picks up and puts down.
    bool boardKey(int key);
    void moveCursor(int across, int down);
    void placeKeyCursor(int stop);
    void pressAtCursor();
    void carryToCursor();
    bool canPutDownAt(int place) const;
    void showHelpForCursor();
    void drawKeyCursor(QPainter& painter) const;

    void startNewGame();
    void restoreDeal();
    void claimNoSolution();
    void showDemonstration();
    void queueCarry(const cards::Carry& carry);
    void showCarryFrame(const cards::Carry& carry, int frame);
    void endDemonstration();

    void celebrationStep();
    void endCelebration();
    void dealPromptStep();
    void setHelpTopic(HelpTopic topic);
    void showButtons(bool show);

    cards::CardGame m_game;
    cards::CardPainter m_cardPainter;
    pebble::Animation m_animation{this};

    QImage m_background;
    QImage m_carryCanvas; // the carried item is drawn on it
    QImage m_backBuffer;
    std::array<QImage, 4> m_marks; // large right, small right, large wrong, small wrong
    QImage m_cursorMark;
    QFont m_helpFont, m_listFont, m_mediumFont, m_largeFont, m_promptFont;

    QRect m_deckPile;
    std::array<QRect, 13> m_rowSlots;  // expression slots 0-10, "=", target
    std::array<QRect, 13> m_lineSlots; // the same moved down to the text line
    std::array<QRect, cards::kCardPlaceCount> m_cardPlaces;
    std::array<QRect, cards::kTileCount> m_tiles;
    std::array<QRect, cards::kProblemCount> m_problemRows;
    QRect m_answersPanel, m_scorePanel, m_tablePanel, m_listPanel, m_bandPanel, m_helpPanel;
    std::array<int, 4> m_shownScore{}; // scoreFigures() as last drawn
    mutable int m_scoreNumbersAt = 0;

    SkinButton* m_returnButton = nullptr;
    SkinButton* m_newGameButton = nullptr;
    SkinButton* m_noSolutionButton = nullptr;
    SkinButton* m_demonstrateButton = nullptr;
    SkinButton* m_restoreButton = nullptr;
    QLabel* m_carriedPicture = nullptr;
    DemoPointer* m_pointer = nullptr; // hand shown while the demonstration carries

    int m_hoverPlace = cards::kNothing;
    int m_previousHover = cards::kNothing;
    QPoint m_lastMouse;
    QPoint m_pressPoint;         // where the left button went down
    bool m_dragged = false;      // the mouse has gone further than a tap since
    bool m_pressForShow = false; // the button now down went down during the celebration
    QElapsedTimer m_lastDeal;    // the last deal asked for by mouse or key
    int m_cursor = 0;            // the keyboard's stop
    bool m_keyCarry = false;     // the item carried was picked up by the keyboard
    bool m_cursorShown = false;  // from the first key on the board until the mouse takes over
    HelpTopic m_helpTopic = HelpTopic::Blank;
    QString m_helpText;
    int m_bounceCount = 0;
    std::map<cards::GameTimer, int> m_timers; // game timer -> Qt timer id

    // One session per visit, one item per deal.
    record::SessionReport m_report{record::kCards};
    int m_bestScore = -1;

    // Kept for the whole run: the next celebration starts where the last ended.
    static QPoint s_celebrationAt;
    static QPoint s_celebrationVelocity;
    static bool s_promptShowsNext;
};
