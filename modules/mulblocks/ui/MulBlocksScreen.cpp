#include "MulBlocksScreen.h"

#include "platform/InputDrain.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>

using namespace mulblocks;

namespace {
constexpr int kShortestFrameMs = 10;

} // namespace

MulBlocksScreen::MulBlocksScreen(QWidget* host)
    : ModuleScreen(ModuleSpec{ModuleId::MulBlocks, SlideFrom::Below, SlideSchedule::Linear210, SlideSchedule::Linear210}, host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kWidth, kHeight);
}

MulBlocksScreen::~MulBlocksScreen()
{
    m_rounds.setFigures(m_game.Life(), m_game.ShownLevelNumber());
    m_rounds.endVisit();
}

void MulBlocksScreen::EquationJudged(const std::wstring& digits, const std::wstring& equation, bool right)
{
    const QString clicked = QString::fromStdWString(digits);
    m_rounds.judged(clicked, QString::fromStdWString(equation), clicked, right ? record::kRight : record::kWrong);
    m_rounds.setFigures(m_game.Life(), m_game.ShownLevelNumber());
}

void MulBlocksScreen::GameEnded(bool won)
{
    m_rounds.endRound(won ? "won" : "lost", m_game.Life(), m_game.ShownLevelNumber());
}

void MulBlocksScreen::OnNewGame()
{
    m_rounds.setFigures(m_game.Life(), m_game.ShownLevelNumber());
    m_game.NewGame();
    if (m_game.Life() == kStartLife && m_game.Level() == 0) // not declined
        m_rounds.beginRound();
}

QPoint MulBlocksScreen::CellCentre(int column, int row)
{
    return {kBoardEdge + column * kBlockSize + kBlockSize / 2, kBoardEdge + (row - kFirstRow) * kBlockSize + kBlockSize / 2};
}

void MulBlocksScreen::setUp()
{
    processRandom().seedWithTime();
    CreateButtons();
    m_picture = std::make_unique<MulBlockPicture>();
    m_rounds.beginVisit();
    m_game.NewGame(); // a fresh game object asks nothing
    slideIn();
}

void MulBlocksScreen::CreateButtons()
{
    struct Skin {
        int id, normal, down, over, mask, x, y;
        void (MulBlocksScreen::*handler)();
    };
    // Return, restart and hint under the board; submit under the panels.
    const Skin skins[] = {
        {1143, 1073, 1074, 1075, 1061, 96, 636, &MulBlocksScreen::returnToMenu},
        {1144, 1076, 1077, 1078, 1061, 251, 636, nullptr},
        {1145, 1233, 1234, 1235, 1061, 406, 636, nullptr},
        {1146, 1169, 1170, 1171, 1172, 711, 634, nullptr},
    };
    for (const Skin& skin : skins) {
        auto* button = new SkinButton(this);
        button->setDoubleClickIsOneClick(true);
        button->setObjectName(QString::number(skin.id));
        button->setSkin({.normal = skin.normal, .down = skin.down, .over = skin.over, .mask = skin.mask});
        button->move(skin.x, skin.y);
        if (skin.handler)
            connect(button, &QAbstractButton::clicked, this, skin.handler);
    }
    connect(findChild<SkinButton*>(QStringLiteral("1144")), &QAbstractButton::clicked, this,
            [this] { OnNewGame(); });
    connect(findChild<SkinButton*>(QStringLiteral("1145")), &QAbstractButton::clicked, this,
            [this] { pebble::runBlockingMove(this, [this] { m_game.UseHint(); }); });
    connect(findChild<SkinButton*>(QStringLiteral("1146")), &QAbstractButton::clicked, this,
            [this] { pebble::runBlockingMove(this, [this] { m_game.Submit(); }); });
}

// ---------------------------------------------------------------- drawing

void MulBlocksScreen::Repaint(const std::string& areas)
{
    if (!m_picture)
        return;
    m_picture->Draw(m_game);
    const QRegion region = MulBlockPicture::MaskRegion(areas);
    if (!region.isEmpty() && isVisible())
        repaint(region); // at once: the game's animations pause between frames
}

void MulBlocksScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& picture = BackBuffer();
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), picture, r);
    // The host may give the screen a pixel more than the picture covers.
    for (const QRect& r : event->region() - QRegion(QRect(QPoint(0, 0), pebble::unitSize(picture))))
        painter.fillRect(r, QColor(0xF4, 0xEE, 0xDC));
}

// ---------------------------------------------------------------- input

void MulBlocksScreen::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_game.ClickBlock(point.x(), point.y());
    else if (event->button() == Qt::RightButton)
        pebble::runBlockingMove(this, [this] { m_game.Submit(); }); // anywhere in the window, also beside the board
    ModuleScreen::mouseReleaseEvent(event);
}

void MulBlocksScreen::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == event->timerId()) {
            m_game.Tick(id);
            return;
        }
    }
    ModuleScreen::timerEvent(event);
}

// ---------------------------------------------------------------- callbacks

void MulBlocksScreen::Play(const std::wstring& sound)
{
    pebble::playSound(QString::fromStdWString(sound));
}

// The game's frames pause 1-3 ms, which on the machines it was made for
// lasted a whole timer tick; here every frame stays at least 10 ms, so the
// blocks are seen to vanish, fall and land.
void MulBlocksScreen::Pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, kShortestFrameMs)));
}

void MulBlocksScreen::StartTimer(int id, int milliseconds)
{
    StopTimer(id);
    m_timers[id] = startTimer(milliseconds, Qt::PreciseTimer);
}

void MulBlocksScreen::StopTimer(int id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        killTimer(it->second);
        m_timers.erase(it);
    }
}

void MulBlocksScreen::stopTimers()
{
    for (int id : {kLifeChangeTimer, kShakeTimer, kHomingTimer})
        StopTimer(id);
}

bool MulBlocksScreen::AskRestart()
{
    return pebble::askRestartGame(this);
}
