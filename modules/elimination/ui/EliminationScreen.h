#pragma once
#include "app/ModuleHost.h"
#include "app/GameRoundRecorder.h"
#include "modules/elimination/model/EliminationGame.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <array>
#include <map>

class SkinButton;

// The equation elimination game's screen: draws the board over a faint
// picture into an off-screen image, turns left and right clicks into the two
// expressions, and shows a help text for the area under the mouse.
class EliminationScreen : public ModuleScreen, private elimination::EliminationCallbacks {
    Q_OBJECT
public:
    static constexpr int kWidth = 981;
    static constexpr int kHeight = 699;
    static constexpr int kCell = 60;
    static constexpr int kBoardLeft = 15;
    static constexpr int kBoardTop = 15;

    explicit EliminationScreen(QWidget* host);
    ~EliminationScreen() override;

    void setUp() override;

    elimination::EliminationGame& Game() { return m_game; }
    const elimination::EliminationGame& Game() const { return m_game; }
    static QRect CellRect(int column, int row);
    // The cell under a point; false outside the board.
    static bool CellAt(QPoint point, int& column, int& row);
    const QImage& BackBuffer() const { return m_backBuffer; }
    const QString& HelpText() const { return m_strHelp; }
    int HelpTopic() const { return m_nHelpTopic; }

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // What the game asks of the screen.
    void Repaint(const std::string& mask) override { Render(mask); }
    void Play(const std::wstring& sound) override;
    void StartTimer(int id, int milliseconds) override;
    void StopTimer(int id) override;
    void Sleep(int milliseconds) override;
    bool AskRestart() override;
    void Message(const std::wstring& text, const std::wstring& caption) override;
    void Click(int column, int row, elimination::Side side) override;
    void EquationCleared(const std::wstring& equation, bool byHint) override;
    void GameWon() override;

    void CreateButtons();
    void OnNewGame();
    void OnAddBlocks();
    void OnHint();

    // Redraws the whole off-screen picture, then paints the regions the
    // nine-character mask names at once.
    void Render(const std::string& mask);
    // The status panel alone, as each tick of the clock needs.
    void RenderStatus();
    void DrawBackground(QPainter& painter, const QRect& area) const;
    void DrawBoardPicture(QPainter& painter);
    void DrawBlocks(QPainter& painter) const;
    void DrawHintPointers(QPainter& painter) const;
    void DrawStatus(QPainter& painter, const QRect& area) const;
    std::array<int, 3> StatusFigures() const; // all the status shows but the clock
    QPoint StatusEntryOrigin(bool right, bool bottom) const;
    QRect StatusEntryBox(bool right, bool bottom) const;
    void DrawCounts(QPainter& painter) const;
    void DrawExpressions(QPainter& painter) const;
    void DrawHelp(QPainter& painter) const;
    QRegion MaskRegion(const std::string& mask) const;

    void OnSetCursor(QPoint point);
    int TopicAt(QPoint point) const;

    elimination::EliminationGame m_game;

    QImage m_background;  // 1071
    QImage m_picture;     // the game's board picture, 1000 + its number
    int m_nPictureId = -1;
    std::array<int, 3> m_shownStatus{}; // StatusFigures() as last drawn
    QImage m_backBuffer;
    std::array<QImage, 2> m_pointers; // 1247 upper, 1248 lower
    QFont m_fontBlock, m_fontPanel, m_fontExpression, m_fontHelp;

    SkinButton* m_pReturn = nullptr;    // 1069
    SkinButton* m_pNewGame = nullptr;   // 1068
    SkinButton* m_pAddBlocks = nullptr; // 1066
    SkinButton* m_pHint = nullptr;      // 1067

    int m_nHelpTopic = -1;
    QString m_strHelp;
    std::map<int, int> m_timers; // game timer id -> Qt timer id
    GameRoundRecorder m_rounds{record::kElimination};
};
