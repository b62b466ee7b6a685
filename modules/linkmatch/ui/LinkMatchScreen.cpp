#include "LinkMatchScreen.h"

#include "platform/Cheer.h"
#include "platform/DemoPointer.h"
#include "platform/MessageBox.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/UserInput.h"
#include "platform/core/Glide.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include <cmath>

using namespace linkmatch;

namespace {

constexpr int kHandCursor = 154;
constexpr int kStretchSoundGapMs = 500;
constexpr int kCelebrationFrames = 90;
constexpr int kCelebrationFrameMs = 40;
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Rectangles are given as left, top, right, bottom with right and bottom outside.
QRect Ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

QPoint ToQt(Point p) { return {p.x, p.y}; }

} // namespace

const QRect LinkMatchScreen::kPlayArea = Ltrb(0, 0, 560, 700);
const QRect LinkMatchScreen::kStatusArea = Ltrb(560, 113, 950, 205);
// Wider than the digits' box, for a number that reaches out of it to the left.
const QRect LinkMatchScreen::kCountdownArea = Ltrb(640, 113, 800, 150);

LinkMatchScreen::LinkMatchScreen(QWidget* host)
    : ModuleScreen(ModuleSpec{ModuleId::LinkMatch, SlideFrom::Above, SlideSchedule::Linear230, SlideSchedule::Linear210}, host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);
    m_game.SetFactsPath(pebble::programFile(QStringLiteral("memorylink.ini")).toStdString());
    qApp->installEventFilter(this);
}

LinkMatchScreen::~LinkMatchScreen()
{
    m_rounds.setFigures(m_game.Score(), m_game.Level() + 1);
    m_rounds.endVisit();
}

void LinkMatchScreen::BoardStarted()
{
    m_rounds.setFigures(m_game.Score(), m_game.Level() + 1);
    m_rounds.beginRound();
}

// Every pair as the child left it: the expression as problem, its value as
// answer, the value joined to it (if any) as given.
void LinkMatchScreen::BoardEnding()
{
    for (int right = 0; right < m_game.Pairs(); ++right) {
        const int left = m_game.Key(right);
        QStringList given;
        for (int other = 0; other < m_game.Pairs(); ++other)
            if (m_game.Connection(other) == left)
                given << QString::fromStdWString(m_game.RightText(other));
        const bool correct = m_game.Connection(right) == left;
        m_rounds.judged(QString::fromStdWString(m_game.LeftText(left)), QString::fromStdWString(m_game.RightText(right)),
                        given.value(0), correct ? record::kRight : record::kWrong);
    }
}

void LinkMatchScreen::BoardEnded(bool perfect)
{
    m_rounds.endRound(perfect ? "won" : "lost", m_game.Score(), m_game.Level() + 1);
}

void LinkMatchScreen::setUp()
{
    CreateButtons();
    m_fontItem = pebble::makeFont(QStringLiteral("Times New Roman"), 200);
    m_fontSmall = pebble::makeFont(QStringLiteral("Times New Roman"), 140);
    m_fontExponent = pebble::makeFont(QStringLiteral("Times New Roman"), 95);
    m_fontStatus = pebble::makeFont(QStringLiteral("Pebble Digits"), 200);
    m_background = pebble::loadBitmap(1251);
    m_backBuffer = pebble::screenImage(QSize(kWidth, kHeight), QImage::Format_RGB32);
    m_pPointer = new DemoPointer(this, kHandCursor);
    m_pCheer = new Cheer(this);
    Render(false);

    slideIn();

    CreateList();
    processRandom().seedWithTime();
    m_rounds.beginVisit();
    m_game.Start();
}

void LinkMatchScreen::CreateButtons()
{
    struct Skin {
        SkinButton** button;
        int id, normal, down, over, disabled, x;
        void (LinkMatchScreen::*handler)();
    };
    const Skin skins[] = {
        {&m_pReturn, 1155, 1151, 1152, 1153, 0, 372, &LinkMatchScreen::returnToMenu},
        {&m_pRestart, 1153, 1154, 1155, 1156, 0, 471, &LinkMatchScreen::OnRestart},
        {&m_pHint, 1150, 1233, 1234, 1235, 1255, 570, &LinkMatchScreen::OnHint},
    };
    for (const Skin& skin : skins) {
        auto* button = new SkinButton(this);
        // A quick second click on "next" must not ask to restart the board it just brought.
        button->setDoubleClickIsOneClick(true);
        button->setObjectName(QString::number(skin.id));
        button->setGeometry(pebble::dluRect(skin.x, 402, 77, 21));
        button->setSkin({.normal = skin.normal, .down = skin.down, .over = skin.over, .disabled = skin.disabled, .mask = 1061});
        button->move(pebble::dluX(skin.x), pebble::dluY(402));
        button->setCursor(pebble::programCursor(kHandCursor));
        connect(button, &QAbstractButton::clicked, this, skin.handler);
        *skin.button = button;
    }
}

void LinkMatchScreen::CreateList()
{
    m_pList = new ProblemList(this);
    m_pList->setObjectName(QStringLiteral("1154"));
    m_pList->setGeometry(pebble::dluRect(372, 133, 276, 261));
    m_pList->setFont(m_fontSmall);
    m_pList->SetHeaderVisible(false);
    m_pList->SetGridLines(true);
    const int column = (m_pList->width() - 2 * m_pList->frameWidth()) / 2 - 10;
    m_pList->InsertColumn(0, QString(), column);
    m_pList->InsertColumn(1, QString(), column);
    m_pList->show();
}

QPoint LinkMatchScreen::Dot(bool left, int row) const
{
    return ToQt(left ? m_game.LeftDot(row) : m_game.RightDot(row));
}

// ---------------------------------------------------------------- drawing

void LinkMatchScreen::Render(bool statusOnly)
{
    // The countdown's tick changes the seconds alone: the rest of the status
    // is drawn again only when the level or the score changed too.
    const QString status = StatusLine();
    QRegion region = statusOnly && status == m_strStatusShown ? kCountdownArea : kStatusArea;
    m_strStatusShown = status;
    if (!statusOnly)
        region += kPlayArea;
    if (!m_game.IsDragging() && !m_rcRubberShown.isNull()) {
        region += m_rcRubberShown; // the line that followed the mouse goes
        m_rcRubberShown = QRect();
    }

    QPainter painter(&m_backBuffer);
    // A tick of the countdown changes the status alone: only what is shown
    // again is drawn again.
    if (statusOnly)
        painter.setClipRegion(region);
    if (m_background.isNull())
        painter.fillRect(m_backBuffer.rect(), QColor(0xFF, 0xF8, 0xE8));
    else
        painter.drawImage(0, 0, m_background);
    painter.setPen(Qt::black);
    if (region.intersects(kPlayArea)) {
        painter.save();
        painter.setClipRect(kPlayArea, statusOnly ? Qt::IntersectClip : Qt::ReplaceClip);
        DrawItems(painter);
        DrawLines(painter);
        painter.restore();
    }
    DrawStatus(painter, region);
    painter.end();
    repaint(region);
}

void LinkMatchScreen::DrawItems(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < m_game.Pairs(); ++i) {
        DrawItem(painter, QString::fromStdWString(m_game.LeftText(i)), Dot(true, i), true);
        DrawItem(painter, QString::fromStdWString(m_game.RightText(i)), Dot(false, i), false);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kBlue, 1));
    painter.setBrush(Qt::white);
    for (int i = 0; i < m_game.Pairs(); ++i)
        for (bool left : {true, false})
            painter.drawEllipse(QPointF(Dot(left, i)), 3, 3);
}

void LinkMatchScreen::DrawItem(QPainter& painter, const QString& text, QPoint dot, bool leftColumn) const
{
    const int pitch = m_game.Pitch();
    const QRect box = leftColumn ? Ltrb(dot.x() - 160, dot.y() - pitch, dot.x() - 10, dot.y() + pitch)
                                 : Ltrb(dot.x() + 10, dot.y() - pitch, dot.x() + 160, dot.y() + pitch);
    painter.setPen(Qt::black);
    if (text.contains(QLatin1Char('^'))) {
        DrawPower(painter, text, box, leftColumn);
    } else if (text.contains(QLatin1Char('/'))) {
        DrawFraction(painter, text, box, dot, leftColumn);
    } else {
        painter.setFont(m_fontItem);
        const int align = leftColumn ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

// The base in the item font, the exponent smaller and raised beside it.
void LinkMatchScreen::DrawPower(QPainter& painter, const QString& text, const QRect& box, bool leftColumn) const
{
    const qsizetype caret = text.indexOf(QLatin1Char('^'));
    const QString base = text.left(caret);
    const QString exponent = text.mid(caret + 1);
    const QFontMetrics large(m_fontItem);
    const QFontMetrics small(m_fontExponent);
    const int h20 = large.height() - 5;
    const int h9 = small.height() - 5;
    const int exponentTop = (box.top() + box.bottom() + 1) / 2 - (h20 + h9) / 2;
    const int exponentWidth = small.horizontalAdvance(exponent);
    QRect baseBox = box;
    QRect exponentBox;
    if (leftColumn) {
        exponentBox = Ltrb(box.right() + 1 - exponentWidth, exponentTop, box.right() + 1, exponentTop + small.height());
        baseBox.setRight(exponentBox.left() - 1);
    } else {
        const int baseWidth = large.horizontalAdvance(base);
        exponentBox = QRect(box.left() + baseWidth, exponentTop, exponentWidth, small.height());
    }
    const int align = leftColumn ? Qt::AlignRight : Qt::AlignLeft;
    painter.setFont(m_fontItem);
    painter.drawText(baseBox, align | Qt::AlignVCenter | Qt::TextSingleLine, base);
    painter.setFont(m_fontExponent);
    painter.drawText(exponentBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, exponent);
}

// Numerator over denominator with a bar, in a narrow column next to the dot.
void LinkMatchScreen::DrawFraction(QPainter& painter, const QString& text, const QRect& box, QPoint dot,
                             bool leftColumn) const
{
    const qsizetype bar = text.indexOf(QLatin1Char('/'));
    const int left = leftColumn ? dot.x() - 26 : dot.x() + 10;
    const int right = left + 16;
    const int middle = dot.y();
    painter.setFont(m_fontSmall);
    painter.drawText(Ltrb(left, box.top(), right, middle + 2), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                     text.left(bar));
    painter.fillRect(QRect(left - 1, middle, 16, 1), Qt::black);
    painter.drawText(Ltrb(left, middle - 1, right, box.bottom() + 1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     text.right(1));
}

QColor LinkMatchScreen::LineColour(bool correct) const
{
    return m_game.GameMode() != Mode::Playing && !correct ? kRed : kBlue;
}

void LinkMatchScreen::DrawLines(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(kBlue);
    for (int r = 0; r < m_game.Pairs(); ++r) {
        const int l = m_game.Connection(r);
        if (l == kNone)
            continue;
        painter.setPen(QPen(LineColour(m_game.RightCorrect(r)), 3));
        painter.drawEllipse(QPointF(Dot(false, r)), 3, 3);
        painter.drawEllipse(QPointF(Dot(true, l)), 3, 3);
        painter.drawLine(Dot(false, r), Dot(true, l));
    }
    if (m_game.IsDragging()) {
        painter.setPen(QPen(LineColour(m_game.DragIsCorrect()), 3));
        painter.drawEllipse(QPointF(ToQt(m_game.DragDot())), 3, 3);
    }
}

void LinkMatchScreen::DrawStatus(QPainter& painter, const QRegion& area) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(m_fontStatus);
    painter.setPen(Qt::black);
    painter.drawText(Ltrb(740, 113, 790, 150), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::number(m_game.SecondsLeft()));
    const QRect line = Ltrb(560, 168, 950, 205);
    if (area.intersects(line))
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, StatusLine());
}

QString LinkMatchScreen::StatusLine() const
{
    return QStringLiteral("等级：%1　　分数：%2").arg(m_game.Level() + 1).arg(m_game.Score());
}

QRect LinkMatchScreen::RubberRect() const
{
    if (!m_game.IsDragging())
        return {};
    return QRect(ToQt(m_game.DragDot()), m_ptMouse).normalized().adjusted(-4, -4, 4, 4);
}

QRect LinkMatchScreen::DotBox(bool left, int row) const
{
    const QPoint dot = Dot(left, row);
    return QRect(dot - QPoint(6, 6), QSize(13, 13));
}

void LinkMatchScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), m_backBuffer, r);
    const QRegion outside = event->region() - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_backBuffer)));
    for (const QRect& r : outside)
        painter.fillRect(r, QColor(0xFF, 0xF8, 0xE8));

    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_game.IsDragging()) {
        const QColor colour = m_game.GameMode() == Mode::Reviewing ? kRed : kBlue;
        painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(ToQt(m_game.DragDot()), m_ptMouse);
    }
    if (m_nHoverRow != kNone && m_nHoverRow < m_game.Pairs()) {
        painter.setPen(QPen(kBlue, 3));
        painter.setBrush(kBlue);
        painter.drawEllipse(QPointF(Dot(m_bHoverLeft, m_nHoverRow)), 3, 3);
    }
}

// ---------------------------------------------------------------- mouse

bool LinkMatchScreen::IsOverDot(QPoint point, bool& left, int& row) const
{
    const Point at{point.x(), point.y()};
    row = m_game.LeftDotAt(at);
    left = row != kNone;
    if (!left)
        row = m_game.RightDotAt(at);
    return row != kNone;
}

void LinkMatchScreen::PointerAt(QPoint point)
{
    if (m_game.GameMode() == Mode::Over)
        return;
    if (m_game.IsDragging()) {
        if (!m_stretchSound.isValid() || m_stretchSound.elapsed() > kStretchSoundGapMs) {
            pebble::playSound(QStringLiteral(".\\wav\\stretchline.wav"));
            m_stretchSound.start();
        }
        const QRect old = m_rcRubberShown;
        m_ptMouse = point;
        m_rcRubberShown = RubberRect();
        repaint(QRegion(old) + m_rcRubberShown);
        return;
    }
    bool left = false;
    int row = kNone;
    if (IsOverDot(point, left, row)) {
        if (m_nHoverRow == kNone) {
            m_bHoverLeft = left;
            m_nHoverRow = row;
            pebble::playSound(QStringLiteral(".\\wav\\mousehot.wav"));
            repaint(DotBox(left, row));
        }
    } else if (m_nHoverRow != kNone) {
        const QRect old = DotBox(m_bHoverLeft, m_nHoverRow);
        m_nHoverRow = kNone;
        repaint(old);
    }
    UpdateCursor();
}

void LinkMatchScreen::UpdateCursor()
{
    if (m_game.IsDragging() || m_nHoverRow != kNone)
        setCursor(pebble::programCursor(kHandCursor));
    else
        setCursor(Qt::ArrowCursor);
}

void LinkMatchScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_nGameCalls > 0)
        return;
    const QPoint point = event->position().toPoint();
    m_ptMouse = point;
    RunGame([&] { m_game.StartDrag({point.x(), point.y()}); });
    if (m_game.IsDragging()) {
        // The line now hangs from the dot; the mark makes way for it.
        m_nHoverRow = kNone;
        m_rcRubberShown = RubberRect();
    }
    UpdateCursor();
}

void LinkMatchScreen::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nGameCalls == 0)
        PointerAt(event->position().toPoint());
}

void LinkMatchScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_nGameCalls > 0)
        return;
    const QPoint point = event->position().toPoint();
    RunGame([&] { m_game.EndDrag({point.x(), point.y()}); });
    if (m_game.GameMode() == Mode::Playing)
        m_rounds.played(); // a line drawn: a board dropped now is kept as left
    m_nHoverRow = kNone;
    PointerAt(point);
}

bool LinkMatchScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_bEatInput || !pebble::isUserInput(event->type()))
        return false;
    bool ours = false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        ours = widget->window() == window();
    else if (auto* handle = qobject_cast<QWindow*>(watched))
        ours = handle == window()->windowHandle();
    if (!ours)
        return false;
    if (event->type() == QEvent::KeyPress)
        m_bReviewKey = true;
    return true;
}

// ---------------------------------------------------------------- buttons and timer

template <class Call>
void LinkMatchScreen::RunGame(Call call)
{
    if (m_nGameCalls == 0)
        m_bReviewKey = false;
    ++m_nGameCalls;
    call();
    if (m_nGameCalls == 1 && m_bEatInput) {
        // Clicks and keys that waited for the demonstration are dropped here.
        QCoreApplication::processEvents();
        m_bEatInput = false;
        m_bDemoPlaced = false;
    }
    --m_nGameCalls;
}

void LinkMatchScreen::OnHint()
{
    if (m_nGameCalls == 0)
        RunGame([this] { m_game.Hint(); });
}

void LinkMatchScreen::OnRestart()
{
    if (m_nGameCalls == 0)
        RunGame([this] { m_game.Restart(); });
}

void LinkMatchScreen::returnToMenu()
{
    if (m_nGameCalls > 0 || m_game.GameMode() == Mode::Reviewing)
        return;
    ModuleScreen::returnToMenu();
}

void LinkMatchScreen::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nCountdownTimer && m_nGameCalls == 0)
        RunGame([this] { m_game.Tick(); });
}

void LinkMatchScreen::stopTimers()
{
    StopCountdown();
    m_pCheer->stop();
}

// ---------------------------------------------------------------- callbacks

void LinkMatchScreen::Play(const std::wstring& sound, bool loop)
{
    pebble::playSound(QString::fromStdWString(sound), loop);
}

void LinkMatchScreen::StopSound()
{
    pebble::stopSound();
}

void LinkMatchScreen::Pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void LinkMatchScreen::StartCountdown()
{
    StopCountdown();
    m_nCountdownTimer = startTimer(1000, Qt::PreciseTimer);
}

void LinkMatchScreen::StopCountdown()
{
    if (m_nCountdownTimer != 0)
        killTimer(m_nCountdownTimer);
    m_nCountdownTimer = 0;
}

void LinkMatchScreen::ShowMessage(const std::wstring& text)
{
    pebble::showInfo(this, QString::fromStdWString(text));
}

bool LinkMatchScreen::AskRestart()
{
    return pebble::askRestartGame(this);
}

void LinkMatchScreen::EnableHint(bool enable)
{
    m_pHint->setEnabled(enable);
}

void LinkMatchScreen::SetNextLook(bool next)
{
    if (next)
        m_pRestart->setSkin({.normal = 1256, .down = 1257, .over = 1258, .mask = 1061});
    else
        m_pRestart->setSkin({.normal = 1154, .down = 1155, .over = 1156, .mask = 1061});
    m_pRestart->update();
}

void LinkMatchScreen::FillReference(const std::vector<ReferenceRow>& rows)
{
    m_pList->DeleteAllItems();
    for (const ReferenceRow& row : rows) {
        const int index = m_pList->InsertItem(m_pList->GetItemCount(), QString::fromStdWString(row.first));
        m_pList->SetItemText(index, 1, QString::fromStdWString(row.second));
        if (row.heading)
            m_pList->SetItemTextColor(index, 0, QColor(0xB0, 0x30, 0x20));
    }
    m_pList->scrollToTop();
    m_pList->repaint();
}

void LinkMatchScreen::ClearReference()
{
    m_pList->DeleteAllItems();
}

void LinkMatchScreen::GlidePointer(Point to, int stepMs)
{
    m_bEatInput = true;
    QPoint from = m_ptDemo;
    if (!m_bDemoPlaced) {
        const QPoint real = mapFromGlobal(QCursor::pos());
        from = QPoint(std::clamp(real.x(), 0, kWidth - 1), std::clamp(real.y(), 0, kHeight - 1));
    }
    m_bDemoPlaced = true;
    if (m_game.IsDragging()) {
        m_ptMouse = ToQt(m_game.DragDot());
        m_nHoverRow = kNone;
        ++m_nLinesDemonstrated;
    }
    for (const pebble::GlidePoint& step : pebble::GlidePath(from.x(), from.y(), to.x, to.y)) {
        const QRect before = m_pPointer->geometry();
        m_ptDemo = QPoint(step.x, step.y);
        m_pPointer->pointAt(m_ptDemo);
        if (m_game.IsDragging())
            PointerAt(m_ptDemo); // the line follows
        repaint(QRegion(before) + m_pPointer->geometry());
        QThread::msleep(static_cast<unsigned long>(stepMs));
    }
    PointerAt(ToQt(to)); // arriving on a dot marks it
}

void LinkMatchScreen::EndGlide()
{
    QRegion region = m_pPointer->geometry();
    if (m_nHoverRow != kNone && m_nHoverRow < m_game.Pairs())
        region += DotBox(m_bHoverLeft, m_nHoverRow);
    m_nHoverRow = kNone;
    m_pPointer->hide();
    repaint(region);
}

void LinkMatchScreen::ClearHover()
{
    if (m_nHoverRow != kNone && m_nHoverRow < m_game.Pairs()) {
        const QRect old = DotBox(m_bHoverLeft, m_nHoverRow);
        m_nHoverRow = kNone;
        repaint(old);
    }
    m_nHoverRow = kNone;
    setCursor(Qt::ArrowCursor);
}

// Every dot, and the items beside it, swings around its resting place.
void LinkMatchScreen::Celebrate()
{
    m_bEatInput = true; // clicks made while the board dances are not moves
    RandomSource& random = processRandom();
    const int pairs = m_game.Pairs();
    m_pCheer->play(CheerArea());
    struct Swing {
        bool left;
        int row;
        QPoint rest;
        double angleX, angleY;
    };
    std::vector<Swing> swings;
    for (bool left : {true, false}) {
        for (int i = 0; i < pairs; ++i) {
            const double angleX = random.next() % 50;
            const double angleY = random.next() % 50;
            swings.push_back({left, i, QPoint(left ? kLeftDotX : kRightDotX, RowY(pairs, i)), angleX, angleY});
        }
    }
    auto reach = [&random] { return 10 + random.next() % 5; };
    for (int frame = 0; frame < kCelebrationFrames; ++frame) {
        for (Swing& swing : swings) {
            const double dx = reach() * std::sin(swing.angleX) + reach() * std::cos(swing.angleX);
            const double dy = reach() * std::sin(swing.angleY) + reach() * std::cos(swing.angleY);
            const Point at{swing.rest.x() + static_cast<int>(dx), swing.rest.y() + static_cast<int>(dy)};
            swing.left ? m_game.MoveLeftDot(swing.row, at) : m_game.MoveRightDot(swing.row, at);
            swing.angleX += 0.5;
            swing.angleY += 0.5;
        }
        Render(false);
        QThread::msleep(kCelebrationFrameMs);
    }
}

// Between the two columns, half way down the board: over nothing but the
// lines, never the items or the score and list the child reads next.
QRect LinkMatchScreen::CheerArea() const
{
    const int pairs = std::max(1, m_game.Pairs());
    const int middle = (RowY(pairs, 0) + RowY(pairs, pairs - 1)) / 2;
    return QRect(kLeftDotX + 22, middle - 75, kRightDotX - kLeftDotX - 44, 150);
}

bool LinkMatchScreen::ReviewInterrupted()
{
    m_bEatInput = true;
    QCoreApplication::processEvents();
    const QWidget* top = window();
    return m_bReviewKey || !top->isActiveWindow() || top->isMinimized();
}
