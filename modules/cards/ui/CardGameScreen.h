#pragma once
#include "app/ModuleHost.h"
#include "modules/cards/model/CardGame.h"
#include "record/Recorder.h"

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
// turns mouse, buttons and timers into the game's moves, and runs the
// celebration after a right answer and the blinking deal prompt.
class CardGameScreen : public ModuleScreen, private cards::CardGameCallbacks {
    Q_OBJECT
public:
    static constexpr int kWidth = 981;
    static constexpr int kHeight = 699;
    // Extra layout indices after the game's places 0-20.
    static constexpr int kEqualsSlot = 21;
    static constexpr int kTargetSlot = 22;
    // Room between the answers and the answers panel's frame.
    static constexpr int kAnswerMarginLeft = 6;
    static constexpr int kAnswerMarginRight = 5;
    // Room between a help text and the help panel's frame, on either side.
    static constexpr int kHelpMargin = 11;

    explicit CardGameScreen(QWidget* host);
    ~CardGameScreen() override;

    void setUp() override;

    cards::CardGame& Game() { return m_game; }
    const cards::CardGame& Game() const { return m_game; }
    // Client rectangle of a place (0-20), the "=" slot or the target slot.
    QRect PlaceRect(int place) const;
    QRect DeckTopRect() const;
    QRect ProblemRowRect(int row) const { return m_rcProblemRows[row]; }
    int BounceCount() const { return m_nBounceCount; }
    QLabel* CarriedPicture() const { return m_pDragImage; }
    const QImage& BackBuffer() const { return m_backBuffer; }
    const QString& HelpText() const { return m_strHelp; }
    QRect HelpRect() const { return m_rcHelp; }

    // Answer line i of the answers panel, inside the panel's margins.
    QRect AnswerLineRect(int line) const;
    // base, made smaller until the widest of lines fits width.
    static QFont FontToFit(const QFont& base, const QStringList& lines, int width);
    const QFont& ListFont() const { return m_fontList; }

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // What the game asks of the screen.
    void Repaint(const std::string& mask) override { Render(mask); }
    void Play(const std::wstring& sound) override;
    void StartTimer(int id, int milliseconds) override;
    void StopTimer(int id) override;
    bool AskRestart() override;
    void BeginCelebration() override;
    void AnimateCarry(int source, int destination) override;
    void Pause(int milliseconds) override;
    void ProblemJudged(int index, bool demonstrated) override;
    // Deals dealt but never judged, as skipped, before the game is gone.
    void ReportOpenDeals();

    void CreateButtons();
    void ComputeLayout();

    // Redraws the whole off-screen picture, then paints the regions the
    // mask names (and `extra`) at once.
    void Render(const std::string& mask);
    void Render(const std::string& mask, const QRegion& extra);
    // Only what lies in area: the clock's tick and the blinking deal prompt
    // need no more.
    void RenderArea(const QRect& area);
    // The whole picture, of which only area is kept when the painter clips.
    void DrawAll(QPainter& painter, const QRect& area) const;
    void DrawBackground(QPainter& painter, const QRect& area) const;
    void DrawTable(QPainter& painter) const;
    void DrawExpressionRow(QPainter& painter) const;
    void DrawExpressionLine(QPainter& painter) const;
    void DrawResult(QPainter& painter, const QRect& rect) const;
    void DrawProblemList(QPainter& painter) const;
    void DrawAnswers(QPainter& painter) const;
    void DrawScore(QPainter& painter, const QRect& area) const;
    QRect ScoreLine(int row) const; // each line with the half pitch above and below it
    std::array<int, 4> ScoreFigures() const; // all the panel shows but the clock
    int ScoreNumbersAt() const;              // where the figures start, after the labels
    void DrawHelp(QPainter& painter) const;
    QRegion MaskRegion(const std::string& mask) const;

    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnMouseMove(QPoint point);
    void OnRButtonDown(QPoint point);
    void OnRButtonDblClk(QPoint point);
    void OnSetCursor(QPoint point);
    void MoveCarried(QPoint point);
    int PlaceToTakeAt(QPoint point) const;
    int EmptyPlaceAt(QPoint point, bool cardPlaces) const;
    bool OverButton(QPoint point) const;
    void ShowCarriedPicture(int place);
    void HideCarriedPicture();

    void OnNewGame();
    void OnClaimNoSolution();
    void OnDemonstration();
    void FinishCarry();

    void CelebrationStep();
    void EndCelebration();
    void DealPromptStep();
    void SetHelpTopic(int topic);
    void ShowButtons(bool show);

    cards::CardGame m_game;

    QImage m_background;  // 1060
    QImage m_canvas;      // 1056, the drag picture is drawn on it
    QImage m_backBuffer;
    std::array<QImage, 4> m_marks; // large right, small right, large wrong, small wrong
    QFont m_fontHelp, m_fontList, m_fontMedium, m_fontLarge, m_fontPrompt;
    int m_nCardWidth = 71;
    int m_nCardHeight = 96;

    QRect m_rcDeck;
    std::array<QRect, 13> m_rcRow;  // expression slots 0-10, "=", target
    std::array<QRect, 13> m_rcLine; // the same moved down to the text line
    std::array<QRect, cards::kCardPlaceCount> m_rcPlaces;
    std::array<QRect, cards::kTileCount> m_rcTiles;
    std::array<QRect, cards::kProblemCount> m_rcProblemRows;
    QRect m_rcAnswers, m_rcScore, m_rcTable, m_rcList, m_rcBand, m_rcHelp;
    std::array<int, 4> m_shownScore{}; // ScoreFigures() as last drawn
    mutable int m_nScoreNumbersAt = 0;

    SkinButton* m_pReturn = nullptr;     // 1060
    SkinButton* m_pNewGame = nullptr;    // 1064
    SkinButton* m_pNoSolution = nullptr; // 1061
    SkinButton* m_pDemonstrate = nullptr;// 1063
    QLabel* m_pDragImage = nullptr;        // 1065
    DemoPointer* m_pPointer = nullptr;         // hand shown while the demonstration carries

    int m_nHoverPlace = cards::kNothing;
    int m_nPreviousHover = cards::kNothing;
    QPoint m_ptLastMouse;
    int m_nHelpTopic = -1;
    QString m_strHelp;
    int m_nBounceCount = 0;
    std::map<int, int> m_timers; // game timer id -> Qt timer id

    // Kept for the whole run: the next celebration starts where the last ended.
    // One session per visit, one item per deal.
    record::SessionReport m_report{record::kCards};
    int m_nBestScore = -1;

    static QPoint s_ptCelebration;
    static QPoint s_ptVelocity;
    static bool s_bPromptShowNext;
};
