#pragma once
#include "MulBlockPicture.h"
#include "app/GameRoundRecorder.h"
#include "app/ModuleHost.h"
#include "modules/mulblocks/model/MulBlockGame.h"

#include <map>
#include <memory>

class SkinButton;

// The multiplication block game's screen: turns clicks, buttons and timers
// into the game's moves and shows the picture the game asks for, area by area.
class MulBlocksScreen : public ModuleScreen, private mulblocks::MulBlockCallbacks {
    Q_OBJECT
public:
    static constexpr int kWidth = MulBlockPicture::kWidth;
    static constexpr int kHeight = MulBlockPicture::kHeight;

    explicit MulBlocksScreen(QWidget* host);
    ~MulBlocksScreen() override;

    void setUp() override;

    mulblocks::MulBlockGame& Game() { return m_game; }
    const QImage& BackBuffer() const { return m_picture->Image(); }
    // Client point at the middle of a board cell.
    static QPoint CellCentre(int column, int row);

protected:
    void stopTimers() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Repaint(const std::string& areas) override;
    void Play(const std::wstring& sound) override;
    void Pause(int milliseconds) override;
    void StartTimer(int id, int milliseconds) override;
    void StopTimer(int id) override;
    bool AskRestart() override;
    void EquationJudged(const std::wstring& digits, const std::wstring& equation, bool right) override;
    void GameEnded(bool won) override;
    void OnNewGame();

    void CreateButtons();

    mulblocks::MulBlockGame m_game;
    std::unique_ptr<MulBlockPicture> m_picture;
    std::map<int, int> m_timers; // game timer id -> Qt timer id
    // Score: life points; level: the level number shown.
    GameRoundRecorder m_rounds{record::kMulBlocks};
};
