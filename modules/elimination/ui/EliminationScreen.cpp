#include "EliminationScreen.h"

#include "platform/InputDrain.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

using namespace elimination;

namespace {

// Rectangles are given as left, top, right, bottom with right and bottom outside.
constexpr QRect Ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

constexpr QRect kBoard = Ltrb(15, 15, 615, 615);
constexpr QRect kStatus = Ltrb(640, 120, 950, 180);
constexpr QRect kDigitCounts = Ltrb(640, 200, 950, 240);
constexpr QRect kSymbolCounts = Ltrb(640, 250, 950, 290);
constexpr QRect kLastEquation = Ltrb(640, 320, 950, 420);
constexpr QRect kUpper = Ltrb(645, 465, 955, 495);
constexpr QRect kLower = Ltrb(645, 555, 955, 585);
constexpr QRect kHelp = Ltrb(640, 625, 950, 685);
// The board's region reaches up and left of it for the hint pointers over the first row.
constexpr QRect kBoardRegion = Ltrb(0, 0, 630, 630);

// Mask positions 1-9; the second names nothing.
const QRect kMaskRects[] = {kBoardRegion, QRect(), kStatus, kDigitCounts, kSymbolCounts,
                            kLastEquation, kUpper,  kLower,  kHelp};

const QColor kUpperBrush(220, 0, 0);
const QColor kLowerBrush(220, 200, 0);
const QColor kFreeBrush(220, 220, 220);
const QColor kLabelGreen(0, 150, 0);
const QColor kHeadingGreen(0, 180, 0);
const QColor kHelpGreen(64, 165, 80);
const QColor kFallback(0xFF, 0xF8, 0xE7);

constexpr int kFaintAlpha = 80;
constexpr int kPointerAlpha = 200;
constexpr int kHelpLinePitch = 15;

// Counts are shown in columns under their headings.
constexpr int kCountLeft = 650;
constexpr int kCountColumn = 25;
constexpr int kTotalColumn = 40;

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// The expressions hold "*" and "/"; the child reads "×" and "÷".
QString Shown(const std::wstring& expression)
{
    QString text = FromWide(expression);
    text.replace(QLatin1Char('*'), QChar(0x00D7));
    text.replace(QLatin1Char('/'), QChar(0x00F7));
    return text;
}

struct HelpEntry {
    int topic;
    const char* text;
};
const HelpEntry kHelpTexts[] = {
    {0, "\r\n单击鼠标左键选中/取消方块：组成上侧表达式\r\n\r\n单击鼠标右键选中/取消方块：组成下侧表达式"},
    {1, "\r\n在没有方块的地方双击鼠标左键或右键，\r\n\r\n取消对应的全部被选方块"},
    {2, "积分规则\r\n每消除1个方块，加10分。提示一次扣100分；\r\n附加分：（一次消除方块个数-1）的平方；\r\n"
        "每点击1次方块，减 1分；每增加1个方块，减10分"},
    {3, "剩余数字方块数量统计\r\n\r\n我们的目标是：消除所有数字方块!"},
    {4, "剩余符号方块数量统计\r\n\r\n数字方块全部被消除后，剩余的符号方块会自动消失！"},
    {5, "\r\n\r\n上次被消除的方块组成的表达式。"},
    {6, "上侧表达式\r\n\r\n单击鼠标左键组成的表达式。\r\n最大表达式长度：20，最大数字位数：5"},
    {7, "下侧表达式\r\n\r\n单击鼠标右键组成的表达式。\r\n最大表达式长度：20，最大数字位数：5"},
    {8, "消除条件\r\n上、下侧表达式计算结果相等。\r\n上下两侧不能是一样的表达式。\r\n计算结果不能等于0。"},
};

QString HelpTextOf(int topic)
{
    for (const HelpEntry& help : kHelpTexts)
        if (help.topic == topic)
            return QString::fromUtf8(help.text);
    return {};
}

void DrawLine(QPainter& painter, const QRect& box, int align, const QString& text)
{
    painter.drawText(box, align | Qt::TextSingleLine | Qt::TextDontClip, text);
}

} // namespace

EliminationScreen::EliminationScreen(QWidget* host)
    : ModuleScreen(ModuleSpec{ModuleId::Elimination, SlideFrom::Left, SlideSchedule::Accelerating, SlideSchedule::Accelerating}, host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);
}

EliminationScreen::~EliminationScreen()
{
    if (m_game.Operations() > 0)
        m_rounds.played();
    m_rounds.setFigures(m_game.Score(), -1);
    m_rounds.endVisit();
}

// The rules never judge an equation wrong (they wait for one that holds), so
// only the cleared ones are kept, and each game as a round.
void EliminationScreen::EquationCleared(const std::wstring& equation, bool byHint)
{
    m_rounds.judged(FromWide(equation), QString(), byHint ? QString() : FromWide(equation),
                    byHint ? record::kShown : record::kRight);
}

void EliminationScreen::GameWon()
{
    m_rounds.endRound("won", m_game.Score(), -1);
}

void EliminationScreen::setUp()
{
    processRandom().seedWithTime();

    CreateButtons();
    m_background = pebble::loadBitmap(1071).convertToFormat(QImage::Format_RGB32);
    m_pointers = {pebble::loadAlphaPng(1247), pebble::loadAlphaPng(1248)};
    m_backBuffer = pebble::screenImage(QSize(kWidth, kHeight), QImage::Format_RGB32);

    m_fontBlock = pebble::makeFont(QStringLiteral("Arial"), 400);
    m_fontPanel = pebble::makeFont(QStringLiteral("Arial"), 130);
    m_fontExpression = pebble::makeFont(QStringLiteral("Arial"), 170);
    m_fontHelp = pebble::makeFont(QStringLiteral("宋体"), 100);

    m_rounds.beginVisit();
    m_game.NewGame(); // asks nothing yet; starts the clock before the slide-in
    slideIn();
}

void EliminationScreen::CreateButtons()
{
    struct Skin {
        SkinButton** button;
        int id, normal, down, over, x;
        void (EliminationScreen::*handler)();
        bool oncePerDoubleClick; // each press costs points: a double click is one press
    };
    const Skin skins[] = {
        {&m_pReturn, 1069, 1073, 1074, 1075, 10, &EliminationScreen::returnToMenu, false},
        {&m_pNewGame, 1068, 1076, 1077, 1078, 114, &EliminationScreen::OnNewGame, false},
        {&m_pAddBlocks, 1066, 1079, 1080, 1072, 218, &EliminationScreen::OnAddBlocks, true},
        {&m_pHint, 1067, 1233, 1234, 1235, 322, &EliminationScreen::OnHint, true},
    };
    for (const Skin& skin : skins) {
        auto* button = new SkinButton(this);
        button->setObjectName(QString::number(skin.id));
        button->setGeometry(pebble::dluRect(skin.x, 399, 71, 18));
        button->setSkin({.normal = skin.normal, .down = skin.down, .over = skin.over, .mask = 1061});
        button->setDoubleClickIsOneClick(skin.oncePerDoubleClick);
        connect(button, &QAbstractButton::clicked, this, skin.handler);
        *skin.button = button;
    }
}

QRect EliminationScreen::CellRect(int column, int row)
{
    return QRect(kBoardLeft + kCell * column, kBoardTop + kCell * row, kCell, kCell);
}

bool EliminationScreen::CellAt(QPoint point, int& column, int& row)
{
    if (point.x() < kBoardLeft || point.y() < kBoardTop)
        return false;
    column = (point.x() - kBoardLeft) / kCell;
    row = (point.y() - kBoardTop) / kCell;
    return column < kColumns && row < kRows;
}

// ---------------------------------------------------------------- drawing

void EliminationScreen::Render(const std::string& mask)
{
    // Only the status changed (the clock's tick, once a second): the board
    // and its faint picture are not drawn again for it.
    if (mask == "001000000") {
        RenderStatus();
        return;
    }
    QPainter painter(&m_backBuffer);
    DrawBackground(painter, m_backBuffer.rect());
    DrawBoardPicture(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawBlocks(painter);
    if (m_game.HintActive())
        DrawHintPointers(painter);
    DrawStatus(painter, kStatus);
    m_shownStatus = StatusFigures();
    DrawCounts(painter);
    DrawExpressions(painter);
    DrawHelp(painter);
    painter.end();

    const QRegion region = MaskRegion(mask);
    if (!region.isEmpty())
        repaint(region);
}

void EliminationScreen::RenderStatus()
{
    // On the clock's tick alone only the clock's quarter of the status is drawn.
    const QRect area = StatusFigures() == m_shownStatus ? StatusEntryBox(false, false) & kStatus : kStatus;
    m_shownStatus = StatusFigures();
    QPainter painter(&m_backBuffer);
    painter.setClipRect(area);
    DrawBackground(painter, area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawStatus(painter, area);
    painter.end();
    repaint(area);
}

// Where a label of the status starts, on its baseline: each value follows its
// label, the right-hand pair starts halfway across.
QPoint EliminationScreen::StatusEntryOrigin(bool right, bool bottom) const
{
    const QFontMetrics metrics(m_fontPanel);
    return QPoint(right ? kStatus.left() + kStatus.width() / 2 + 4 : kStatus.left() + 10,
                  bottom ? kStatus.bottom() - 3 - metrics.descent() : kStatus.top() + 4 + metrics.ascent());
}

// All a label and its value may ink, up to the next pair or the status's edge.
QRect EliminationScreen::StatusEntryBox(bool right, bool bottom) const
{
    const QFontMetrics metrics(m_fontPanel);
    const QPoint at = StatusEntryOrigin(right, bottom);
    const int end = right ? kStatus.right() + 1 : kStatus.left() + kStatus.width() / 2 + 4;
    return QRect(at.x() - 2, at.y() - metrics.ascent() - 1, end - at.x() + 2, metrics.height() + 2);
}

std::array<int, 3> EliminationScreen::StatusFigures() const
{
    return {m_game.Operations(), m_game.Score(), m_game.Eliminated()};
}

void EliminationScreen::DrawBackground(QPainter& painter, const QRect& area) const
{
    if (m_background.isNull())
        painter.fillRect(area, kFallback);
    else
        pebble::drawPart(painter, area.topLeft(), m_background, area); // the source in units, not pixels
}

void EliminationScreen::DrawBoardPicture(QPainter& painter)
{
    const int id = 1000 + m_game.Background();
    if (id != m_nPictureId) {
        m_picture = pebble::loadImage(id, "JPG");
        m_nPictureId = id;
    }
    if (m_picture.isNull())
        return;
    // Faint while digits remain; the whole picture is the prize for clearing them.
    painter.setOpacity(m_game.DigitBlocksLeft() >= 1 ? kFaintAlpha / 255.0 : 1.0);
    painter.drawImage(kBoardLeft, kBoardTop, m_picture);
    painter.setOpacity(1.0);
}

void EliminationScreen::DrawBlocks(QPainter& painter) const
{
    painter.setFont(m_fontBlock);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const char block = m_game.Block(c, r);
            if (block == 0)
                continue;
            const int mark = m_game.Mark(c, r);
            const QRect cell = CellRect(c, r);
            painter.setPen(Qt::black);
            painter.setBrush(mark == 1 ? kUpperBrush : mark == 2 ? kLowerBrush : kFreeBrush);
            painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            painter.setPen(m_game.IsLastOfSide(c, r) ? Qt::white : Qt::black);
            DrawLine(painter, cell, Qt::AlignCenter, Shown(std::wstring(1, static_cast<wchar_t>(block))));
        }
    painter.setBrush(Qt::NoBrush);
}

void EliminationScreen::DrawHintPointers(QPainter& painter) const
{
    painter.setOpacity(kPointerAlpha / 255.0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_game.IsLastOfSide(c, r)) {
                const QRect cell = CellRect(c, r);
                painter.drawImage(cell.left() + 5, cell.top() - 80, m_pointers[m_game.Mark(c, r) - 1]);
            }
    painter.setOpacity(1.0);
}

void EliminationScreen::DrawStatus(QPainter& painter, const QRect& area) const
{
    const int seconds = m_game.Seconds();
    const QString time =
        QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    struct Entry {
        const char* label;
        QString value;
        bool right;
        bool bottom;
    };
    const Entry entries[] = {
        {"时间:", time, false, false},
        {"操作次数:", QString::number(m_game.Operations()), true, false},
        {"得分:", QString::number(m_game.Score()), false, true},
        {"消除个数:", QString::number(m_game.Eliminated()), true, true},
    };
    // Each value follows its label; the right-hand pair starts halfway across.
    // Labels and values share a baseline, whatever face draws the Chinese.
    painter.setFont(m_fontPanel);
    const QFontMetrics metrics(m_fontPanel);
    for (const Entry& entry : entries) {
        if (!area.intersects(StatusEntryBox(entry.right, entry.bottom)))
            continue;
        const QString label = QString::fromUtf8(entry.label);
        const QPoint at = StatusEntryOrigin(entry.right, entry.bottom);
        painter.setPen(kLabelGreen);
        painter.drawText(at, label);
        painter.setPen(Qt::black);
        painter.drawText(at + QPoint(metrics.horizontalAdvance(label) + 6, 0), entry.value);
    }
}

void EliminationScreen::DrawCounts(QPainter& painter) const
{
    const EliminationGame::Counts& counts = m_game.BlockCounts();
    auto column = [](int i) {
        return i < kDigitKinds ? QRect(kCountLeft + i * kCountColumn, 0, kCountColumn, 0)
                               : QRect(kCountLeft + kDigitKinds * kCountColumn, 0, kTotalColumn, 0);
    };
    const QFontMetrics metrics(m_fontPanel);
    auto show = [&](const QRect& panel, int at, const QString& heading, const QString& value) {
        const QRect x = column(at);
        auto centred = [&](const QString& text, int baseline) {
            painter.drawText(QPoint(x.center().x() + 1 - metrics.horizontalAdvance(text) / 2, baseline), text);
        };
        painter.setPen(kHeadingGreen);
        centred(heading, panel.top() + 1 + metrics.ascent());
        painter.setPen(Qt::black);
        centred(value, panel.bottom() - metrics.descent());
    };
    painter.setFont(m_fontPanel);
    for (int i = 0; i < kDigitKinds; ++i)
        show(kDigitCounts, i, QString::number(i), QString::number(counts[i]));
    show(kDigitCounts, kDigitKinds, QStringLiteral("总"), QString::number(m_game.DigitTotal()));
    // The six symbols sit under the middle digits, 2 to 7.
    const QString symbols[] = {QStringLiteral("+"), QStringLiteral("-"), QString(QChar(0x00D7)),
                               QString(QChar(0x00F7)), QStringLiteral("("), QStringLiteral(")")};
    for (int i = 0; i < 6; ++i)
        show(kSymbolCounts, 2 + i, symbols[i], QString::number(counts[kDigitKinds + i]));
}

void EliminationScreen::DrawExpressions(QPainter& painter) const
{
    painter.setFont(m_fontExpression);
    painter.setPen(Qt::black);
    DrawLine(painter, kUpper, Qt::AlignCenter, Shown(m_game.Text(Side::Upper)));
    DrawLine(painter, kLower, Qt::AlignCenter, Shown(m_game.Text(Side::Lower)));

    const QString last = Shown(m_game.LastEquation());
    if (last.size() < 20) {
        DrawLine(painter, kLastEquation, Qt::AlignCenter, last);
        return;
    }
    // A long equation breaks after its "=".
    QString broken = last;
    broken.replace(QStringLiteral("= "), QStringLiteral("=\n"));
    painter.drawText(kLastEquation, Qt::AlignCenter, broken);
}

void EliminationScreen::DrawHelp(QPainter& painter) const
{
    // A fixed pitch, so four lines fit the panel whatever face stands in.
    painter.setFont(m_fontHelp);
    painter.setPen(kHelpGreen);
    const QStringList lines = m_strHelp.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(kHelp.left(), kHelp.top() + i * kHelpLinePitch, kHelp.width(), kHelpLinePitch);
        // A line wider than the panel is set a little smaller instead of touching its rim.
        QFont font = m_fontHelp;
        const int room = kHelp.width() - 12;
        const int width = QFontMetrics(font).horizontalAdvance(lines[i]);
        if (width > room)
            font.setPixelSize(std::max(9, font.pixelSize() * room / width));
        painter.setFont(font);
        DrawLine(painter, line, Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    }
}

QRegion EliminationScreen::MaskRegion(const std::string& mask) const
{
    QRegion region;
    for (size_t i = 0; i < std::size(kMaskRects) && i < mask.size(); ++i)
        if (mask[i] == '1')
            region += kMaskRects[i];
    return region;
}

void EliminationScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), m_backBuffer, r);
    // The host may give the screen a pixel more than the picture covers.
    const QRegion outside = event->region() - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_backBuffer)));
    for (const QRect& r : outside)
        painter.fillRect(r, kFallback);
}

// ---------------------------------------------------------------- mouse

void EliminationScreen::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the board takes its clicks on release
}

void EliminationScreen::mouseReleaseEvent(QMouseEvent* event)
{
    int column = 0;
    int row = 0;
    const Qt::MouseButton button = event->button();
    if ((button == Qt::LeftButton || button == Qt::RightButton) && CellAt(event->position().toPoint(), column, row))
        pebble::runBlockingMove(this, [&] {
            m_game.SelectBlock(column, row, button == Qt::LeftButton ? Side::Upper : Side::Lower);
        });
    // A block eliminated under the mouse leaves an empty cell there; the
    // hint's own clicks leave help and cursor alone.
    if (event->spontaneous())
        OnSetCursor(event->position().toPoint());
}

void EliminationScreen::mouseDoubleClickEvent(QMouseEvent* event)
{
    // On a block the two releases select and take back; elsewhere the
    // double click lets go of that side's whole expression.
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    int column = 0;
    int row = 0;
    if (!CellAt(event->position().toPoint(), column, row) || m_game.Block(column, row) == 0)
        m_game.ClearSide(button == Qt::LeftButton ? Side::Upper : Side::Lower);
}

void EliminationScreen::mouseMoveEvent(QMouseEvent* event)
{
    OnSetCursor(event->position().toPoint());
}

void EliminationScreen::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept(); // the right button builds the lower expression, nothing more
}

int EliminationScreen::TopicAt(QPoint point) const
{
    int column = 0;
    int row = 0;
    if (CellAt(point, column, row))
        return m_game.Block(column, row) != 0 ? 0 : 1;
    const QRect panels[] = {kStatus, kDigitCounts, kSymbolCounts, kLastEquation, kUpper, kLower, kHelp};
    for (int i = 0; i < static_cast<int>(std::size(panels)); ++i)
        if (panels[i].contains(point))
            return 2 + i;
    return -1;
}

void EliminationScreen::OnSetCursor(QPoint point)
{
    const int topic = TopicAt(point);
    if (topic != m_nHelpTopic) {
        m_nHelpTopic = topic;
        m_strHelp = HelpTextOf(topic);
        Render("000000001");
    }
    if (topic == 0)
        setCursor(pebble::programCursor(154));
    else
        unsetCursor();
}

// ---------------------------------------------------------------- buttons

void EliminationScreen::OnNewGame()
{
    const bool running = m_game.Operations() > 0;
    if (running)
        m_rounds.played();
    m_rounds.setFigures(m_game.Score(), -1);
    m_game.NewGame();
    if (m_game.Operations() == 0) // not declined
        m_rounds.beginRound();
}

void EliminationScreen::OnAddBlocks()
{
    m_game.AddBlocks();
}

void EliminationScreen::OnHint()
{
    pebble::runBlockingMove(this, [this] { m_game.Hint(); });
}

// ---------------------------------------------------------------- callbacks

void EliminationScreen::Play(const std::wstring& sound)
{
    pebble::playSound(FromWide(sound));
}

void EliminationScreen::StartTimer(int id, int milliseconds)
{
    StopTimer(id);
    m_timers[id] = startTimer(milliseconds, Qt::PreciseTimer);
}

void EliminationScreen::StopTimer(int id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        killTimer(it->second);
        m_timers.erase(it);
    }
}

void EliminationScreen::stopTimers()
{
    for (int id : {kClockTimer, kEndTimer})
        StopTimer(id);
}

// What was repainted before the pause is already on the screen: Render
// paints its regions at once.
void EliminationScreen::Sleep(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool EliminationScreen::AskRestart()
{
    return pebble::askRestartGame(this);
}

void EliminationScreen::Message(const std::wstring& text, const std::wstring& caption)
{
    pebble::showMessage(this, FromWide(text), FromWide(caption), QMessageBox::Information);
}

void EliminationScreen::Click(int column, int row, Side side)
{
    const QPoint centre = CellRect(column, row).center() + QPoint(1, 1);
    const Qt::MouseButton button = side == Side::Upper ? Qt::LeftButton : Qt::RightButton;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(centre), QPointF(mapToGlobal(centre)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(this, &release);
}

void EliminationScreen::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_timers)
        if (qtId == event->timerId()) {
            m_game.OnTimer(id);
            return;
        }
}
