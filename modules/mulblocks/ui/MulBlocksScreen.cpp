#include "MulBlocksScreen.h"

#include "PictureIds.h"
#include "platform/Announce.h"
#include "platform/BoardKeys.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/core/PlayArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace mulblocks;

namespace {

const QColor kFallback(0xF4, 0xEE, 0xDC);
// The cursor: a sky-blue ring on a dark-brown rim, seen on grey, gold and orange faces.
const QColor kCursorRim(0x3B, 0x2A, 0x1E);
const QColor kCursorRing(0x2E, 0x9B, 0xF0);

// The level and the blocks picked so far, in words for screen readers.
QString boardWords(const MulBlockGame& game)
{
    const QString digits = QString::fromStdWString(game.selectedDigits());
    return QStringLiteral("第 %1 关：消去 %2 个目标方块，已消去 %3 个，生命 %4。选中的数字：%5。")
        .arg(QString::number(game.shownLevelNumber()), QString::number(game.goal()),
             QString::number(game.targetsCleared()), QString::number(game.life()),
             digits.isEmpty() ? QStringLiteral("没有") : digits);
}

} // namespace

MulBlocksScreen::MulBlocksScreen(QWidget* host)
    : ModuleScreen(
        ModuleInfo{ModuleId::MulBlocks, SlideFrom::Below, SlideSchedule::Linear210, SlideSchedule::Linear210}, host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
}

MulBlocksScreen::~MulBlocksScreen()
{
    m_rounds.setFigures(m_game.life(), m_game.shownLevelNumber());
    m_rounds.endVisit();
}

// The digits as problem, the equation they read as as answer; what the hint
// picked is kept as shown, with nothing of the child's given.
void MulBlocksScreen::equationJudged(const std::wstring& digits, const std::wstring& equation, Judgement judgement)
{
    const QString clicked = QString::fromStdWString(digits);
    const bool shown = judgement == Judgement::Shown;
    if (shown)
        m_rounds.helped();
    m_rounds.judged(clicked, QString::fromStdWString(equation), shown ? QStringList() : QStringList{clicked},
                    shown                               ? record::kShown
                        : judgement == Judgement::Right ? record::kRight
                                                        : record::kWrong);
    m_rounds.setFigures(m_game.life(), m_game.shownLevelNumber());
}

void MulBlocksScreen::gameEnded(bool won)
{
    m_rounds.endRound(won ? "won" : "lost", m_game.life(), m_game.shownLevelNumber());
}

void MulBlocksScreen::startNewGame()
{
    m_restart.run([this] {
        m_rounds.setFigures(m_game.life(), m_game.shownLevelNumber());
        if (m_game.newGame())
            m_rounds.beginRound();
    });
}

QPoint MulBlocksScreen::cellCentre(int column, int row)
{
    return {kBoardEdge + column * kBlockSize + kBlockSize / 2,
            kBoardEdge + (row - kFirstRow) * kBlockSize + kBlockSize / 2};
}

void MulBlocksScreen::setUp()
{
    processRandom().seedWithTime();
    createButtons();
    m_picture = std::make_unique<MulBlockPicture>();
    m_rounds.beginVisit();
    m_game.newGame(); // a fresh game object asks nothing
    slideIn();
}

void MulBlocksScreen::createButtons()
{
    struct Button {
        const char* name;
        ButtonSkin skin;
        QPoint at;
        void (MulBlocksScreen::*handler)();
    };
    // Return, restart and hint under the board; submit under the panels.
    // Tab goes from the board to submit, then along the row under the board.
    const Button buttons[] = {
        {"submit",
         {pics::MixedSubmitNormal, pics::MixedSubmitDown, pics::MixedSubmitOver, 0, pics::MixedSubmitMask},
         {711, 634},
         &MulBlocksScreen::submitSelection},
        {"back",
         {pics::ModuleBackNormal, pics::ModuleBackDown, pics::ModuleBackOver, 0, pics::ModuleButtonMask},
         {96, 636},
         &MulBlocksScreen::returnToMenu},
        {"newGame",
         {pics::ModuleRestartNormal, pics::ModuleRestartDown, pics::ModuleRestartOver, 0, pics::ModuleButtonMask},
         {251, 636},
         &MulBlocksScreen::startNewGame},
        {"hint",
         {pics::ModuleHintNormal, pics::ModuleHintDown, pics::ModuleHintOver, 0, pics::ModuleButtonMask},
         {406, 636},
         &MulBlocksScreen::showHint},
    };
    QWidget* previous = this;
    for (const Button& each : buttons) {
        auto* button = new SkinButton(this);
        button->setDoubleClickIsOneClick(true);
        button->setObjectName(QLatin1String(each.name));
        button->setSkin(each.skin);
        button->move(each.at);
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the keyboard on the board
        connect(button, &QAbstractButton::clicked, this, each.handler);
        setTabOrder(previous, button);
        previous = button;
    }
}

void MulBlocksScreen::showHint() { m_game.useHint(); }

void MulBlocksScreen::submitSelection() { m_game.submit(); }

// ---------------------------------------------------------------- drawing

void MulBlocksScreen::repaint(Parts parts)
{
    m_pictureStale = true;
    pebble::announce(this, boardWords(m_game));
    update(MulBlockPicture::regionOf(parts));
}

const QImage& MulBlocksScreen::backBuffer() const
{
    if (m_pictureStale && m_picture) {
        m_picture->draw(m_game);
        m_pictureStale = false;
    }
    return m_picture->image();
}

void MulBlocksScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_picture) {
        painter.fillRect(rect(), kFallback);
        return;
    }
    const QImage& picture = backBuffer();
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), picture, r);
    // The host may give the screen a pixel more than the picture covers.
    for (const QRect& r : event->region() - QRegion(QRect(QPoint(0, 0), pebble::unitSize(picture))))
        painter.fillRect(r, kFallback);
    if (m_cursorShown && event->region().intersects(cursorRect()))
        drawCursor(painter);
}

QRect MulBlocksScreen::cursorRect() const
{
    const QPoint centre = cellCentre(m_cursor.x(), m_cursor.y());
    return QRect(centre - QPoint(kBlockSize / 2 + 3, kBlockSize / 2 + 3), QSize(kBlockSize + 6, kBlockSize + 6));
}

// Drawn over the picture, not into it: the picture is redrawn for every
// frame of a fall, the cursor only when it moves.
void MulBlocksScreen::drawCursor(QPainter& painter) const
{
    const QPoint centre = cellCentre(m_cursor.x(), m_cursor.y());
    const QRectF ring = QRectF(centre - QPointF(kBlockSize / 2.0, kBlockSize / 2.0), QSizeF(kBlockSize, kBlockSize))
                            .adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCursorRim, 8));
    painter.drawRoundedRect(ring, 9, 9);
    painter.setPen(QPen(kCursorRing, 5));
    painter.drawRoundedRect(ring, 9, 9);
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawRoundedRect(ring.adjusted(3.5, 3.5, -3.5, -3.5), 6, 6);
}

// ---------------------------------------------------------------- input

void MulBlocksScreen::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        showCursor(false);
        if (MulBlockPicture::boardRect().contains(point)) // the keyboard goes on from the cell clicked
            m_cursor = QPoint(std::min((point.x() - kBoardEdge) / kBlockSize, kColumns - 1),
                              std::min((point.y() - kBoardEdge) / kBlockSize + kFirstRow, kRows - 1));
        m_game.clickBlock(point.x(), point.y());
    } else if (event->button() == Qt::RightButton)
        submitSelection(); // anywhere in the window, also beside the board
    ModuleScreen::mouseReleaseEvent(event);
}

void MulBlocksScreen::keyPressEvent(QKeyEvent* event)
{
    if (pebble::boardKey(
            event, [this](int columns, int rows) { moveCursor(columns, rows); }, [this] { pickAtCursor(); }))
        return;
    switch (event->key()) {
    case Qt::Key_Equal: // the selection reads as an equation: "=" hands it in
        return submitSelection();
    default:
        ModuleScreen::keyPressEvent(event); // Escape leaves
    }
}

void MulBlocksScreen::moveCursor(int columns, int rows)
{
    update(cursorRect());
    m_cursor = QPoint(std::clamp(m_cursor.x() + columns, 0, kColumns - 1),
                      std::clamp(m_cursor.y() + rows, kFirstRow, kRows - 1));
    m_cursorShown = true;
    update(cursorRect());
}

void MulBlocksScreen::showCursor(bool shown)
{
    if (shown == m_cursorShown)
        return;
    m_cursorShown = shown;
    update(cursorRect());
}

void MulBlocksScreen::pickAtCursor()
{
    if (!m_cursorShown) { // the first key only shows where the cursor is
        showCursor(true);
        return;
    }
    const QPoint centre = cellCentre(m_cursor.x(), m_cursor.y());
    m_game.clickBlock(centre.x(), centre.y());
}

void MulBlocksScreen::focusInEvent(QFocusEvent* event)
{
    // Tabbing back to the board brings its cursor.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        showCursor(true);
    ModuleScreen::focusInEvent(event);
}

void MulBlocksScreen::focusOutEvent(QFocusEvent* event)
{
    // The keyboard went to a button: the board's cursor would only mislead.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        showCursor(false);
    ModuleScreen::focusOutEvent(event);
}

void MulBlocksScreen::timerEvent(QTimerEvent* event)
{
    for (const auto& [clock, timerId] : m_clocks) {
        if (timerId == event->timerId()) {
            m_game.tick(clock);
            return;
        }
    }
    ModuleScreen::timerEvent(event);
}

// ---------------------------------------------------------------- callbacks

void MulBlocksScreen::play(SoundId sound) { pebble::playSound(sound); }

void MulBlocksScreen::pause(int milliseconds, std::function<void()> next)
{
    m_animation.wait(milliseconds);
    m_animation.then(std::move(next));
}

void MulBlocksScreen::startClock(Clock clock, int milliseconds)
{
    stopClock(clock);
    m_clocks[clock] = startTimer(milliseconds, Qt::PreciseTimer);
}

void MulBlocksScreen::stopClock(Clock clock)
{
    if (auto it = m_clocks.find(clock); it != m_clocks.end()) {
        killTimer(it->second);
        m_clocks.erase(it);
    }
}

void MulBlocksScreen::stopTimers()
{
    m_animation.stop();
    stopClock(Clock::LifeChange);
}

bool MulBlocksScreen::askRestart() { return pebble::askRestartGame(this); }
