#include "MatchstickScreen.h"

#include "MatchHitAreas.h"
#include "platform/Cheer.h"
#include "platform/DemoPointer.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/UserInput.h"
#include "platform/core/Glide.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

using namespace matchstick;

namespace {

constexpr int kBannerY = 168;
// Between the instruction and the board, where the level banner also runs:
// clear of the equation the child checks and of the buttons.
const QRect kCheerArea(330, 150, 320, 76);
constexpr int kBannerLeftmost = -228;
constexpr int kBannerStep = 8;
constexpr int kBannerTickMs = 10;
constexpr int kHeldCursorFirst = 309; // 309-312 by stick kind
constexpr int kTakeCursor = 168;
constexpr int kButtonCursor = 154;
constexpr int kTipDelayMs = 100;
constexpr int kTipShowMs = 5000;
const QColor kPaper(0xFF, 0xF8, 0xE7);

QRect Ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
QPoint ToQt(MPoint p) { return {p.x, p.y}; }
MPoint ToModel(QPoint p) { return {p.x(), p.y()}; }

QString ShownCharacter(char c)
{
    switch (c) {
    case '*': return QStringLiteral("×");
    case '/': return QStringLiteral("÷");
    case ' ': case 0: return {};
    default: return QString(QLatin1Char(c));
    }
}

} // namespace

MatchstickScreen::MatchstickScreen(QWidget* host)
    : ModuleScreen(ModuleSpec{ModuleId::Matchstick, SlideFrom::Below, SlideSchedule::Linear210, SlideSchedule::Linear210}, host),
      m_puzzle(*this, processRandom(), LevelFile())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);
}

MatchstickScreen::~MatchstickScreen()
{
    m_puzzle.LeaveOpenPuzzle();
    m_report.end(QStringLiteral("played"), m_puzzle.Score(), m_puzzle.Level());
}

// The puzzle as problem, the true equation as answer, what the sticks spelt
// after each move as the answers given; a look back at the start is noted last.
void MatchstickScreen::PuzzleFinished(const matchstick::PuzzleOutcome& outcome)
{
    const QString problem = QStringLiteral("第%1关 %2（移动%3根）")
                                .arg(outcome.level)
                                .arg(QString::fromStdString(outcome.puzzle))
                                .arg(outcome.movesAllowed);
    QStringList given;
    for (const std::string& equation : outcome.equations)
        given << QString::fromStdString(equation);
    if (outcome.peeked)
        given << QStringLiteral("（看过开头）");
    const char* verdict = outcome.shown ? record::kShown : outcome.solved ? record::kRight : record::kSkipped;
    m_report.item(problem, QString::fromStdString(outcome.truth), given, verdict, outcome.shown);
}

void MatchstickScreen::setUp()
{
    processRandom().seedWithTime();
    CreateButtons();
    m_background = pebble::loadBitmap(1260).convertToFormat(QImage::Format_RGB32);
    m_backdrop = pebble::loadAlphaPng(1261);
    for (int kind = 0; kind < 4; ++kind)
        m_sticks[kind] = pebble::loadAlphaPng(1262 + kind);
    m_banner = pebble::loadAlphaPng(1276);
    m_backBuffer = pebble::screenImage(QSize(kWidth, kHeight), QImage::Format_RGB32);
    m_fontCounters = pebble::makeFont(QStringLiteral("Pebble Digits"), 250);
    m_fontCharacters = pebble::makeFont(QStringLiteral("Arial"), 250);
    m_pPointer = new DemoPointer(this, kButtonCursor);
    m_pCheer = new Cheer(this);
    m_nPointerCursor = kButtonCursor;
    for (int kind = 0; kind < 4; ++kind)
        m_heldCursors[kind] = pebble::programCursor(kHeldCursorFirst + kind);
    m_takeCursor = pebble::programCursor(kTakeCursor);

    m_puzzle.SetHitAreaFactory(&MatchHitAreas::Make);
    m_puzzle.SetLevels(LevelFile::Load(pebble::programFile(QStringLiteral("Game4Level.ini")).toStdString()));
    m_report.begin(QString());
    // The first puzzle is drawn before the screen slides in.
    m_puzzle.NewGame();
    slideIn();
    m_bOpen = true;
    ShowPendingReports();
}

void MatchstickScreen::CreateButtons()
{
    struct Skin {
        SkinButton** button;
        int id;
        QRect geometry;
        int normal, down, over, disabled, mask;
        void (MatchstickScreen::*handler)();
    };
    const Skin skins[] = {
        {&m_pReturn, 1156, QRect(40, 640, 115, 34), 1073, 1074, 1075, 0, 1061, &MatchstickScreen::returnToMenu},
        {&m_pRestart, 1158, QRect(433, 640, 115, 34), 1076, 1077, 1078, 0, 1061, &MatchstickScreen::OnNextPuzzle},
        {&m_pDemonstrate, 1159, QRect(827, 640, 115, 34), 1233, 1234, 1235, 1255, 1061, &MatchstickScreen::OnDemonstration},
        {&m_pUndo, 1148, QRect(548, 567, 48, 48), 1269, 1269, 1271, 1270, 1269, &MatchstickScreen::OnUndo},
        {&m_pRedo, 1152, QRect(604, 567, 48, 48), 1266, 1266, 1268, 1267, 1266, &MatchstickScreen::OnRedo},
    };
    for (const Skin& skin : skins) {
        auto* button = new SkinButton(this);
        // A quick second click on "next" must not ask to restart, nor undo a second move.
        button->setDoubleClickIsOneClick(true);
        button->setObjectName(QString::number(skin.id));
        button->setGeometry(skin.geometry);
        button->setSkin({.normal = skin.normal, .down = skin.down, .over = skin.over, .disabled = skin.disabled, .mask = skin.mask});
        button->move(skin.geometry.topLeft());
        button->setCursor(pebble::programCursor(kButtonCursor));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, skin.handler);
        button->installEventFilter(this); // quick tooltips
        *skin.button = button;
    }
    m_pUndo->setToolTip(QStringLiteral("撤销"));
    m_pRedo->setToolTip(QStringLiteral("重做"));
    for (SkinButton* button : {m_pUndo, m_pRedo}) {
        button->setToolTipDuration(kTipShowMs);
        connect(button, &QAbstractButton::pressed, this, [] { pebble::playSound(QStringLiteral("btndown.wav")); });
        connect(button, &QAbstractButton::released, this, [] { pebble::playSound(QStringLiteral("btnup.wav")); });
        button->setEnabled(false);
    }
}

// ---------------------------------------------------------------- drawing

void MatchstickScreen::Repaint()
{
    if (m_backBuffer.isNull())
        return;
    QPainter painter(&m_backBuffer);
    if (m_background.isNull())
        painter.fillRect(m_backBuffer.rect(), kPaper);
    else
        painter.drawImage(0, 0, m_background);
    if (m_puzzle.IsHolding())
        for (int c = 0; c < m_puzzle.CellCount(); ++c)
            painter.drawImage(m_puzzle.Cell(c).Left(), kCellTop, m_backdrop);
    DrawSticks(painter);
    if (m_puzzle.IsSolved())
        painter.drawImage(m_nBannerX, kBannerY, m_banner);
    DrawTexts(painter);
    painter.end();
    repaint();
}

void MatchstickScreen::DrawSticks(QPainter& painter) const
{
    // Horizontal sticks and the equals sign first, then the upright and slanted ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < m_puzzle.CellCount(); ++c) {
            const MatchGrid& cell = m_puzzle.Cell(c);
            for (int place = 0; place < kPlaceCount; ++place) {
                const int kind = MatchGrid::KindOf(place);
                if (cell.HasStick(place) && (kind == kHorizontal) == (pass == 0))
                    painter.drawImage(ToQt(cell.PicturePoint(place)), m_sticks[kind]);
            }
        }
        if (pass == 0 && m_puzzle.CellCount() > 0) {
            const int x = m_puzzle.EqualsPosition().x;
            painter.drawImage(x, kEqualsY, m_sticks[kHorizontal]);
            painter.drawImage(x, kEqualsY + kEqualsGap, m_sticks[kHorizontal]);
        }
    }
}

void MatchstickScreen::DrawTexts(QPainter& painter) const
{
    const int oneLine = Qt::TextSingleLine | Qt::TextDontClip;
    painter.setPen(Qt::black);
    painter.setFont(m_fontCharacters);
    for (int c = 0; c < m_puzzle.CellCount(); ++c) {
        const MatchGrid& cell = m_puzzle.Cell(c);
        painter.drawText(Ltrb(cell.Left(), 444, cell.Left() + kCellWidth, 588), Qt::AlignCenter | oneLine,
                         ShownCharacter(MatchGrid::CharOf(cell.Pattern())));
    }
    if (m_puzzle.CellCount() > 0) {
        const int x = m_puzzle.EqualsPosition().x;
        painter.drawText(Ltrb(x, 444, x + kCellWidth, 588), Qt::AlignCenter | oneLine, QStringLiteral("="));
    }
    painter.setFont(m_fontCounters);
    const int left = Qt::AlignLeft | Qt::AlignVCenter | oneLine;
    painter.drawText(Ltrb(455, 32, 555, 67), left, QString::number(m_puzzle.PuzzleNumber()));
    painter.drawText(Ltrb(635, 32, 735, 67), left, QString::number(m_puzzle.Level()));
    painter.drawText(Ltrb(815, 32, 981, 67), left, QString::number(m_puzzle.Score()));
    painter.drawText(Ltrb(366, 111, 412, 149), Qt::AlignCenter | oneLine, QString::number(m_puzzle.MovesAllowed()));
    painter.drawText(Ltrb(435, 571, 525, 611), Qt::AlignCenter | oneLine,
                     QStringLiteral("%1/%2").arg(m_puzzle.MovesMade()).arg(m_puzzle.MovesAllowed()));
    painter.drawText(Ltrb(835, 571, 935, 611), Qt::AlignCenter | oneLine, QString::number(m_puzzle.Tokens()));
}

void MatchstickScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), m_backBuffer, r);
    if (m_preview) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 255), 2));
        painter.drawLine(*m_preview);
    }
}

void MatchstickScreen::SetPreview(std::optional<QLine> line)
{
    if (line == m_preview)
        return;
    const auto area = [](const std::optional<QLine>& l) {
        return l ? QRect(l->p1(), l->p2()).normalized().adjusted(-3, -3, 3, 3) : QRect();
    };
    const QRect old = area(m_preview);
    m_preview = line;
    update(old.united(area(m_preview)));
}

// ---------------------------------------------------------------- mouse

void MatchstickScreen::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(point);
    } else if (event->button() == Qt::RightButton) {
        SetPreview(std::nullopt);
        m_puzzle.PeekStart();
        OnMouseMove(point);
    }
}

void MatchstickScreen::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event); // the second press of a double click is a press like the first
}

void MatchstickScreen::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp(point);
    } else if (event->button() == Qt::RightButton) {
        m_puzzle.PeekEnd();
        OnMouseMove(point);
    }
}

void MatchstickScreen::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
}

void MatchstickScreen::OnLButtonDown(QPoint point)
{
    if (!m_puzzle.AcceptsSticks() || m_puzzle.IsHolding())
        return;
    m_puzzle.PickStick(m_puzzle.StickToTakeAt(ToModel(point)));
    OnMouseMove(point);
}

void MatchstickScreen::OnLButtonUp(QPoint point)
{
    if (!m_puzzle.AcceptsSticks() || !m_puzzle.IsHolding())
        return;
    SetPreview(std::nullopt);
    m_puzzle.DropStick(m_puzzle.EmptyPlaceAt(ToModel(point)));
    OnMouseMove(point);
}

void MatchstickScreen::OnMouseMove(QPoint point)
{
    if (!m_puzzle.AcceptsSticks()) {
        SetPreview(std::nullopt);
        unsetCursor();
        return;
    }
    if (m_puzzle.IsHolding()) {
        const StickRef over = m_puzzle.HoverWhileHolding(ToModel(point));
        setCursor(m_heldCursors[m_puzzle.HeldKind()]);
        if (over.IsNone())
            SetPreview(std::nullopt);
        else
            SetPreview(QLine(ToQt(m_puzzle.Cell(over.cell).LineStart(over.place)),
                             ToQt(m_puzzle.Cell(over.cell).LineEnd(over.place))));
        return;
    }
    if (m_puzzle.StickToTakeAt(ToModel(point)).IsNone())
        unsetCursor();
    else
        setCursor(m_takeCursor);
}

void MatchstickScreen::keyPressEvent(QKeyEvent* event)
{
    // The demonstration is the screen's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pDemonstrate->isEnabled())
        OnDemonstration();
    else
        ModuleScreen::keyPressEvent(event);
}

// ---------------------------------------------------------------- buttons

void MatchstickScreen::OnNextPuzzle()
{
    SetPreview(std::nullopt);
    m_puzzle.NextPuzzle();
}

void MatchstickScreen::OnUndo()
{
    SetPreview(std::nullopt);
    m_puzzle.Undo();
}

void MatchstickScreen::OnRedo()
{
    SetPreview(std::nullopt);
    m_puzzle.Redo();
}

// ---------------------------------------------------------------- demonstration

QPoint MatchstickScreen::PlaceTarget(StickRef stick) const
{
    const MatchGrid& cell = m_puzzle.Cell(stick.cell);
    const QPoint start = ToQt(cell.LineStart(stick.place));
    const QPoint end = ToQt(cell.LineEnd(stick.place));
    if (stick.place < 3 || stick.place > 6)
        return (start + end) / 2;
    // The middle sticks cross at the centre: point a quarter along, clear of it.
    const int width = std::abs(end.x() - start.x());
    const int height = std::abs(end.y() - start.y());
    const int x = stick.place == 5 ? start.x() - width / 4 : start.x() + width / 4;
    return {x, std::min(start.y(), end.y()) + height / 4};
}

void MatchstickScreen::OnDemonstration()
{
    if (m_bDemonstrating || !m_puzzle.UseDemonstration())
        return;
    m_bDemonstrating = true;
    SetPreview(std::nullopt);
    qApp->installEventFilter(this);
    QPointer<MatchstickScreen> self(this);
    QPoint start = mapFromGlobal(QCursor::pos());
    if (!rect().contains(start))
        start = rect().center();
    PointWith(kButtonCursor, start);
    const bool finished = TakeBackMoves() && PlaySolution();
    if (!self)
        return; // the screen went away under the demonstration
    qApp->removeEventFilter(this);
    m_bDemonstrating = false;
    m_pPointer->hide();
    if (finished)
        Repaint();
    OnMouseMove(mapFromGlobal(QCursor::pos()));
}

bool MatchstickScreen::eventFilter(QObject* watched, QEvent* event)
{
    // While the demonstration runs, the child watches: input goes nowhere.
    if (m_bDemonstrating && pebble::isUserInput(event->type()))
        return true;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button && (button == m_pUndo || button == m_pRedo)) {
        // The tips come sooner than the system's: a child will not wait for them.
        if (event->type() == QEvent::ToolTip)
            return true;
        if (event->type() == QEvent::Enter)
            QTimer::singleShot(kTipDelayMs, button, [button] {
                if (button->underMouse())
                    QToolTip::showText(QCursor::pos(), button->toolTip(), button, {}, kTipShowMs);
            });
        else if (event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return ModuleScreen::eventFilter(watched, event);
}

bool MatchstickScreen::Wait(int milliseconds)
{
    QPointer<MatchstickScreen> self(this);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return self && !self->isClosing();
}

bool MatchstickScreen::Glide(QPoint to, int stepMs)
{
    const QPoint from = m_pPointer->pos() + m_pPointer->hotSpot();
    for (const pebble::GlidePoint& p : pebble::GlidePath(from.x(), from.y(), to.x(), to.y())) {
        const QPoint point(p.x, p.y);
        OnMouseMove(point);
        PointWith(m_puzzle.IsHolding() ? kHeldCursorFirst + m_puzzle.HeldKind() : m_nPointerCursor, point);
        if (!Wait(stepMs))
            return false;
    }
    return true;
}

void MatchstickScreen::PointWith(int cursorId, QPoint point)
{
    if (cursorId != m_nPointerCursor) {
        m_pPointer->setCursorId(cursorId);
        m_nPointerCursor = cursorId;
    }
    m_pPointer->pointAt(point);
}

bool MatchstickScreen::TakeBackMoves()
{
    if (m_puzzle.MovesMade() == 0)
        return true;
    PointWith(kButtonCursor, m_pPointer->pos() + m_pPointer->hotSpot());
    if (!Glide(m_pUndo->geometry().center(), 10))
        return false;
    while (m_puzzle.MovesMade() > 0) {
        if (!Wait(500))
            return false;
        Play(L"btndown.wav");
        m_pUndo->setDown(true);
        if (!Wait(200))
            return false;
        Play(L"btnup.wav");
        m_pUndo->setDown(false);
        OnUndo();
    }
    return true;
}

bool MatchstickScreen::PlaySolution()
{
    const std::vector<SolutionMove> moves = m_puzzle.SolutionMoves();
    for (int k = 0; k < m_puzzle.MovesAllowed() && !m_puzzle.IsSolved(); ++k) {
        PointWith(kTakeCursor, m_pPointer->pos() + m_pPointer->hotSpot());
        const QPoint from = PlaceTarget(moves[k].from);
        if (!Glide(from, 20) || !Wait(500))
            return false;
        OnMouseMove(from);
        OnLButtonDown(from);
        PointWith(kHeldCursorFirst + std::max(0, m_puzzle.HeldKind()), from);
        if (!Wait(400))
            return false;
        const QPoint to = PlaceTarget(moves[k].to);
        if (!Glide(to, 30) || !Wait(500))
            return false;
        OnMouseMove(to);
        OnLButtonUp(to);
        PointWith(kTakeCursor, to);
    }
    return true;
}

// ---------------------------------------------------------------- callbacks and timers

void MatchstickScreen::EnableUndo(bool enable) { m_pUndo->setEnabled(enable); }
void MatchstickScreen::EnableRedo(bool enable) { m_pRedo->setEnabled(enable); }
void MatchstickScreen::EnableDemonstration(bool enable) { m_pDemonstrate->setEnabled(enable); }

void MatchstickScreen::ShowNextLook(bool next)
{
    if (next)
        m_pRestart->setSkin({.normal = 1256, .down = 1257, .over = 1258, .mask = 1061});
    else
        m_pRestart->setSkin({.normal = 1076, .down = 1077, .over = 1078, .mask = 1061});
}

bool MatchstickScreen::AskRestart()
{
    return pebble::askRestartGame(this);
}

void MatchstickScreen::Play(const std::wstring& sound)
{
    pebble::playSound(QString::fromStdWString(sound));
}

void MatchstickScreen::StartLevelRise()
{
    m_nBannerX = kBannerRest;
    if (m_nBannerTimer == 0)
        m_nBannerTimer = startTimer(kBannerTickMs, Qt::PreciseTimer);
}

void MatchstickScreen::CelebrateSolve()
{
    m_pCheer->play(kCheerArea);
}

void MatchstickScreen::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nBannerTimer)
        return;
    m_nBannerX -= kBannerStep;
    if (m_nBannerX < kBannerLeftmost) {
        m_nBannerX = kBannerRest;
        StopBanner();
    }
    Repaint();
}

void MatchstickScreen::StopBanner()
{
    if (m_nBannerTimer != 0)
        killTimer(m_nBannerTimer);
    m_nBannerTimer = 0;
}

void MatchstickScreen::stopTimers()
{
    StopBanner();
    if (m_pCheer)
        m_pCheer->stop();
}

void MatchstickScreen::ReportUnusableLevel(const std::wstring& message)
{
    m_pendingReports.push_back(QString::fromStdWString(message));
    ShowPendingReports();
}

// Told once the screen is in place and the puzzle has finished its step.
void MatchstickScreen::ShowPendingReports()
{
    if (!m_bOpen || m_pendingReports.empty())
        return;
    QTimer::singleShot(0, this, [this] {
        const std::vector<QString> reports = std::exchange(m_pendingReports, {});
        for (const QString& report : reports)
            pebble::showMessage(this, report, QStringLiteral("消息"), QMessageBox::Warning);
    });
}
