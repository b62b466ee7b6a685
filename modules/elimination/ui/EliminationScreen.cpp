#include "EliminationScreen.h"

#include "PictureIds.h"
#include "platform/Announce.h"
#include "platform/BoardKeys.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/PlayArea.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace elimination;

namespace {

using pebble::ltrb;

constexpr QRect kStatus = ltrb(640, 120, 950, 180);
constexpr QRect kDigitCounts = ltrb(640, 200, 950, 240);
constexpr QRect kSymbolCounts = ltrb(640, 250, 950, 290);
constexpr QRect kLastEquation = ltrb(640, 320, 950, 420);
constexpr QRect kUpper = ltrb(645, 465, 955, 495);
constexpr QRect kLower = ltrb(645, 555, 955, 585);
constexpr QRect kHelp = ltrb(640, 625, 950, 685);
// The board's region reaches up and left of it for the hint pointers over the first row.
constexpr QRect kBoardRegion = ltrb(0, 0, 630, 630);

// The command buttons in a row under the board.
constexpr int kButtonTop = 648;
constexpr QSize kButtonSize(106, 29);
// The 上侧/下侧 switch between the two expressions, left of the "=".
constexpr QPoint kUpperSwitch(650, 509);
constexpr QPoint kLowerSwitch(775, 509);

struct PartRect {
    Part part;
    QRect rect;
};
constexpr PartRect kPartRects[] = {
    {Part::Board, kBoardRegion},
    {Part::Status, kStatus},
    {Part::DigitCounts, kDigitCounts},
    {Part::SymbolCounts, kSymbolCounts},
    {Part::LastEquation, kLastEquation},
    {Part::Upper, kUpper},
    {Part::Lower, kLower},
    {Part::Help, kHelp},
};

QRegion regionOf(Parts parts)
{
    QRegion region;
    for (const PartRect& area : kPartRects)
        if (parts.has(area.part))
            region += area.rect;
    return region;
}

const QColor kUpperBrush(220, 0, 0);
const QColor kLowerBrush(220, 200, 0);
const QColor kFreeBrush(220, 220, 220);
const QColor kLabelGreen(0, 150, 0);
const QColor kHeadingGreen(0, 180, 0);
const QColor kHelpGreen(64, 165, 80);
const QColor kFallback(0xFF, 0xF8, 0xE7);
// The cursor's ring in the colour of the side Return adds to, on a dark-brown rim.
const QColor kCursorRim(0x3B, 0x2A, 0x1E);
const QColor kCursorUpper(0xF0, 0x3C, 0x3C);
const QColor kCursorLower(0xFF, 0xC8, 0x1E);

constexpr int kFaintAlpha = 80;
constexpr int kPointerAlpha = 200;
// The help panel is 60 high, so a pitch of 15 gives exactly four lines.
constexpr int kHelpLinePitch = 15;

// Counts are shown in columns under their headings.
constexpr int kCountLeft = 650;
constexpr int kCountColumn = 25;
// Ten digit columns of 25 and this one take 290 from x = 650, ending at 940, inside the panel's
// edge at 950.
constexpr int kTotalColumn = 40;

QString fromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// The expressions hold "*" and "/"; the child reads "×" and "÷".
QString shown(const std::wstring& expression)
{
    QString text = fromWide(expression);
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
    {2,
     "积分规则\r\n每消除1个方块，加10分。提示一次扣100分；\r\n附加分：（一次消除方块个数-1）的平方；\r\n"
     "每点击1次方块，减 1分；每增加1个方块，减10分"},
    {3, "剩余数字方块数量统计\r\n\r\n我们的目标是：消除所有数字方块!"},
    {4, "剩余符号方块数量统计\r\n\r\n数字方块全部被消除后，剩余的符号方块会自动消失！"},
    {5, "\r\n\r\n上次被消除的方块组成的表达式。"},
    {6, "上侧表达式\r\n\r\n单击鼠标左键组成的表达式。\r\n最大表达式长度：20，最大数字位数：5"},
    {7, "下侧表达式\r\n\r\n单击鼠标右键组成的表达式。\r\n最大表达式长度：20，最大数字位数：5"},
    {8, "消除条件\r\n上、下侧表达式计算结果相等。\r\n上下两侧不能是一样的表达式。\r\n计算结果不能等于0。"},
};

QString helpTextOf(int topic)
{
    for (const HelpEntry& help : kHelpTexts)
        if (help.topic == topic)
            return QString::fromUtf8(help.text);
    return {};
}

void drawLine(QPainter& painter, const QRect& box, int align, const QString& text)
{
    painter.drawText(box, align | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// The two expressions being built, in words for screen readers.
QString expressionWords(const elimination::EliminationGame& game)
{
    auto side = [&](elimination::Side which) {
        const QString text = QString::fromStdWString(game.text(which));
        return text.isEmpty() ? QStringLiteral("空") : text;
    };
    return QStringLiteral("上面的算式：%1。下面的算式：%2。")
        .arg(side(elimination::Side::Upper), side(elimination::Side::Lower));
}

} // namespace

EliminationScreen::EliminationScreen(QWidget* host)
    : ModuleScreen(
        ModuleInfo{ModuleId::Elimination, SlideFrom::Left, SlideSchedule::Accelerating, SlideSchedule::Accelerating},
        host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    // A block eliminated under the mouse leaves an empty cell there.
    connect(&m_animation, &pebble::Animation::finished, this, [this] {
        if (underMouse())
            followMouse(mapFromGlobal(QCursor::pos()));
    });
}

EliminationScreen::~EliminationScreen()
{
    if (m_game.isEnding())
        gameWon(); // the board is cleared: only the wait for its end is cut short
    if (m_game.operations() > 0)
        m_rounds.played();
    m_rounds.setFigures(m_game.score(), -1);
    m_rounds.endVisit();
}

// The rules never judge an equation wrong (they wait for one that holds), so
// only the cleared ones are kept, and each game as a round. The hint's
// equations are kept as shown, and a game they helped to clear too.
void EliminationScreen::equationCleared(const std::wstring& equation, bool byHint)
{
    chooseSide(Side::Upper); // the next equation starts on top again
    if (byHint)
        m_rounds.helped();
    m_rounds.judged(fromWide(equation), QString(), byHint ? QStringList() : QStringList{fromWide(equation)},
                    byHint ? record::kShown : record::kRight);
}

void EliminationScreen::gameWon() { m_rounds.endRound("won", m_game.score(), -1); }

void EliminationScreen::setUp()
{
    processRandom().seedWithTime();

    createSideSwitch();
    createButtons();
    m_background = pebble::loadBitmap(pics::EliminationBackground).convertToFormat(QImage::Format_RGB32);
    m_pointers = {pebble::loadAlphaPng(pics::EliminationHintPointerUpper),
                  pebble::loadAlphaPng(pics::EliminationHintPointerLower)};
    m_backBuffer = pebble::screenImage(QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight), QImage::Format_RGB32);

    m_blockFont = pebble::makeFont(pebble::Face::Sans, 400);
    m_panelFont = pebble::makeFont(pebble::Face::Sans, 130);
    m_expressionFont = pebble::makeFont(pebble::Face::Sans, 170);
    m_helpFont = pebble::makeFont(pebble::Face::Text, 100);

    m_rounds.beginVisit();
    m_game.newGame(); // asks nothing yet; starts the clock before the slide-in
    slideIn();
}

void EliminationScreen::createButtons()
{
    struct Button {
        const char* name;
        ButtonSkin skin;
        int left;
        void (EliminationScreen::*handler)();
    };
    const Button buttons[] = {
        {"back",
         {pics::ModuleBackNormal, pics::ModuleBackDown, pics::ModuleBackOver},
         15,
         &EliminationScreen::returnToMenu},
        {"newGame",
         {pics::ModuleRestartNormal, pics::ModuleRestartDown, pics::ModuleRestartOver},
         171,
         &EliminationScreen::startNewGame},
        {"addBlocks",
         {pics::EliminationAddBlocksNormal, pics::EliminationAddBlocksDown, pics::EliminationAddBlocksOver},
         327,
         &EliminationScreen::addBlocks},
        {"hint",
         {pics::ModuleHintNormal, pics::ModuleHintDown, pics::ModuleHintOver},
         483,
         &EliminationScreen::showHint},
    };
    // Tab goes from the board to the switch, then along the buttons; a click
    // leaves the keyboard on the board.
    QWidget* previous = m_sideButtons[1];
    for (const Button& each : buttons) {
        auto* button = new SkinButton(this);
        button->setObjectName(QLatin1String(each.name));
        button->setGeometry(QRect(QPoint(each.left, kButtonTop), kButtonSize));
        ButtonSkin skin = each.skin;
        skin.mask = pics::ModuleButtonMask;
        button->setSkin(skin);
        // Each press costs points or starts a game: a double click is one press.
        button->setDoubleClickIsOneClick(true);
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QAbstractButton::clicked, this, each.handler);
        setTabOrder(previous, button);
        previous = button;
    }
}

void EliminationScreen::createSideSwitch()
{
    const struct {
        const char* name;
        QPoint at;
        Side side;
    } halves[] = {{"upperSide", kUpperSwitch, Side::Upper}, {"lowerSide", kLowerSwitch, Side::Lower}};
    for (const auto& half : halves) {
        auto* button = new SkinButton(this);
        button->setObjectName(QLatin1String(half.name));
        button->move(half.at);
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QAbstractButton::clicked, this, [this, side = half.side] { chooseSide(side); });
        m_sideButtons[half.side == Side::Upper ? 0 : 1] = button;
    }
    setTabOrder(this, m_sideButtons[0]);
    setTabOrder(m_sideButtons[0], m_sideButtons[1]);
    chooseSide(Side::Upper);
}

// The chosen half shows lit whatever the mouse does; the other one is the
// button to press.
void EliminationScreen::chooseSide(Side side)
{
    m_side = side;
    const ButtonSkin upper = side == Side::Upper
        ? ButtonSkin{pics::EliminationSideUpperChosen, pics::EliminationSideUpperChosen,
                     pics::EliminationSideUpperChosen, 0, pics::ModuleButtonMask}
        : ButtonSkin{pics::EliminationSideUpperNormal, pics::EliminationSideUpperDown, pics::EliminationSideUpperOver,
                     0, pics::ModuleButtonMask};
    const ButtonSkin lower = side == Side::Lower
        ? ButtonSkin{pics::EliminationSideLowerChosen, pics::EliminationSideLowerChosen,
                     pics::EliminationSideLowerChosen, 0, pics::ModuleButtonMask}
        : ButtonSkin{pics::EliminationSideLowerNormal, pics::EliminationSideLowerDown, pics::EliminationSideLowerOver,
                     0, pics::ModuleButtonMask};
    m_sideButtons[0]->setSkin(upper);
    m_sideButtons[1]->setSkin(lower);
    if (m_cursorShown)
        update(cursorRect());
}

QRect EliminationScreen::cellRect(int column, int row)
{
    return QRect(kBoardLeft + kCell * column, kBoardTop + kCell * row, kCell, kCell);
}

bool EliminationScreen::cellAt(QPoint point, int& column, int& row)
{
    if (point.x() < kBoardLeft || point.y() < kBoardTop)
        return false;
    column = (point.x() - kBoardLeft) / kCell;
    row = (point.y() - kBoardTop) / kCell;
    return column < kColumns && row < kRows;
}

// ---------------------------------------------------------------- drawing

void EliminationScreen::render(Parts parts)
{
    // Only the status changed (the clock's tick, once a second): the board
    // and its faint picture are not drawn again for it.
    if (parts == Part::Status) {
        renderStatus();
        return;
    }
    QPainter painter(&m_backBuffer);
    drawBackground(painter, m_backBuffer.rect());
    drawBoardPicture(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBlocks(painter);
    if (m_game.hintActive())
        drawHintPointers(painter);
    drawStatus(painter, kStatus);
    m_shownStatus = statusFigures();
    drawCounts(painter);
    drawExpressions(painter);
    drawHelp(painter);
    painter.end();
    pebble::announce(this, expressionWords(m_game));
    update(regionOf(parts));
}

void EliminationScreen::renderStatus()
{
    // On the clock's tick alone only the clock's quarter of the status is drawn.
    const QRect area = statusFigures() == m_shownStatus ? statusEntryBox(false, false) & kStatus : kStatus;
    m_shownStatus = statusFigures();
    QPainter painter(&m_backBuffer);
    painter.setClipRect(area);
    drawBackground(painter, area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawStatus(painter, area);
    painter.end();
    update(area);
}

// Where a label of the status starts, on its baseline: each value follows its
// label, the right-hand pair starts halfway across.
QPoint EliminationScreen::statusEntryOrigin(bool right, bool bottom) const
{
    const QFontMetrics metrics(m_panelFont);
    return QPoint(right ? kStatus.left() + kStatus.width() / 2 + 4 : kStatus.left() + 10,
                  bottom ? kStatus.bottom() - 3 - metrics.descent() : kStatus.top() + 4 + metrics.ascent());
}

// All a label and its value may ink, up to the next pair or the status's edge.
QRect EliminationScreen::statusEntryBox(bool right, bool bottom) const
{
    const QFontMetrics metrics(m_panelFont);
    const QPoint at = statusEntryOrigin(right, bottom);
    const int end = right ? kStatus.right() + 1 : kStatus.left() + kStatus.width() / 2 + 4;
    return QRect(at.x() - 2, at.y() - metrics.ascent() - 1, end - at.x() + 2, metrics.height() + 2);
}

std::array<int, 3> EliminationScreen::statusFigures() const
{
    return {m_game.operations(), m_game.score(), m_game.eliminated()};
}

void EliminationScreen::drawBackground(QPainter& painter, const QRect& area) const
{
    if (m_background.isNull())
        painter.fillRect(area, kFallback);
    else
        pebble::drawPart(painter, area.topLeft(), m_background, area); // the source in units, not pixels
}

void EliminationScreen::drawBoardPicture(QPainter& painter)
{
    const int id = pics::EliminationSceneCoralReef + m_game.background();
    if (id != m_pictureId) {
        m_picture = pebble::loadImage(id, "JPG");
        m_pictureId = id;
    }
    if (m_picture.isNull())
        return;
    // Faint while digits remain; the whole picture is the prize for clearing them.
    painter.setOpacity(m_game.digitBlocksLeft() >= 1 ? kFaintAlpha / 255.0 : 1.0);
    painter.drawImage(kBoardLeft, kBoardTop, m_picture);
    painter.setOpacity(1.0);
}

void EliminationScreen::drawBlocks(QPainter& painter) const
{
    painter.setFont(m_blockFont);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const char block = m_game.block(c, r);
            if (block == 0)
                continue;
            const Mark mark = m_game.mark(c, r);
            const QRect cell = cellRect(c, r);
            painter.setPen(Qt::black);
            painter.setBrush(mark == Mark::Upper ? kUpperBrush : mark == Mark::Lower ? kLowerBrush : kFreeBrush);
            painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            painter.setPen(m_game.isLastOfSide(c, r) ? Qt::white : Qt::black);
            drawLine(painter, cell, Qt::AlignCenter, shown(std::wstring(1, static_cast<wchar_t>(block))));
        }
    painter.setBrush(Qt::NoBrush);
}

void EliminationScreen::drawHintPointers(QPainter& painter) const
{
    painter.setOpacity(kPointerAlpha / 255.0);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (m_game.isLastOfSide(c, r)) {
                const QRect cell = cellRect(c, r);
                const QImage& pointer = m_pointers[m_game.mark(c, r) == Mark::Upper ? 0 : 1];
                painter.drawImage(cell.left() + 5, cell.top() - 80, pointer);
            }
    painter.setOpacity(1.0);
}

void EliminationScreen::drawStatus(QPainter& painter, const QRect& area) const
{
    const int seconds = m_game.seconds();
    const QString time
        = QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    struct Entry {
        const char* label;
        QString value;
        bool right;
        bool bottom;
    };
    const Entry entries[] = {
        {"时间:", time, false, false},
        {"操作次数:", QString::number(m_game.operations()), true, false},
        {"得分:", QString::number(m_game.score()), false, true},
        {"消除个数:", QString::number(m_game.eliminated()), true, true},
    };
    // Each value follows its label; the right-hand pair starts halfway across.
    // Labels and values share a baseline, whatever face draws the Chinese.
    painter.setFont(m_panelFont);
    const QFontMetrics metrics(m_panelFont);
    for (const Entry& entry : entries) {
        if (!area.intersects(statusEntryBox(entry.right, entry.bottom)))
            continue;
        const QString label = QString::fromUtf8(entry.label);
        const QPoint at = statusEntryOrigin(entry.right, entry.bottom);
        painter.setPen(kLabelGreen);
        painter.drawText(at, label);
        painter.setPen(Qt::black);
        painter.drawText(at + QPoint(metrics.horizontalAdvance(label) + 6, 0), entry.value);
    }
}

void EliminationScreen::drawCounts(QPainter& painter) const
{
    const EliminationGame::Counts& counts = m_game.blockCounts();
    auto column = [](int i) {
        return i < kDigitKinds ? QRect(kCountLeft + i * kCountColumn, 0, kCountColumn, 0)
                               : QRect(kCountLeft + kDigitKinds * kCountColumn, 0, kTotalColumn, 0);
    };
    const QFontMetrics metrics(m_panelFont);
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
    painter.setFont(m_panelFont);
    for (int i = 0; i < kDigitKinds; ++i)
        show(kDigitCounts, i, QString::number(i), QString::number(counts[i]));
    show(kDigitCounts, kDigitKinds, QStringLiteral("总"), QString::number(m_game.digitTotal()));
    // The six symbols sit under the middle digits, 2 to 7.
    const QString symbols[] = {QStringLiteral("+"),    QStringLiteral("-"), QString(QChar(0x00D7)),
                               QString(QChar(0x00F7)), QStringLiteral("("), QStringLiteral(")")};
    for (int i = 0; i < 6; ++i)
        show(kSymbolCounts, 2 + i, symbols[i], QString::number(counts[kDigitKinds + i]));
}

void EliminationScreen::drawExpressions(QPainter& painter) const
{
    painter.setFont(m_expressionFont);
    painter.setPen(Qt::black);
    drawLine(painter, kUpper, Qt::AlignCenter, shown(m_game.text(Side::Upper)));
    drawLine(painter, kLower, Qt::AlignCenter, shown(m_game.text(Side::Lower)));

    const QString last = shown(m_game.lastEquation());
    if (last.size() < 20) {
        drawLine(painter, kLastEquation, Qt::AlignCenter, last);
        return;
    }
    // A long equation breaks after its "=".
    QString broken = last;
    broken.replace(QStringLiteral("= "), QStringLiteral("=\n"));
    painter.drawText(kLastEquation, Qt::AlignCenter, broken);
}

void EliminationScreen::drawHelp(QPainter& painter) const
{
    // A fixed pitch, so four lines fit the panel whatever face stands in.
    painter.setFont(m_helpFont);
    painter.setPen(kHelpGreen);
    const QStringList lines = m_help.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(kHelp.left(), kHelp.top() + i * kHelpLinePitch, kHelp.width(), kHelpLinePitch);
        // A line wider than the panel is set a little smaller instead of touching its rim.
        QFont font = m_helpFont;
        const int room = kHelp.width() - 12;
        const int width = QFontMetrics(font).horizontalAdvance(lines[i]);
        if (width > room)
            font.setPixelSize(std::max(9, font.pixelSize() * room / width));
        painter.setFont(font);
        drawLine(painter, line, Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    }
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
    if (m_cursorShown && event->region().intersects(cursorRect()))
        drawCursor(painter);
}

QRect EliminationScreen::cursorRect() const { return cellRect(m_cursor.x(), m_cursor.y()).adjusted(-3, -3, 3, 3); }

// Drawn over the screen's picture, not into it: moving it redraws two cells only.
void EliminationScreen::drawCursor(QPainter& painter) const
{
    const QRectF ring = QRectF(cellRect(m_cursor.x(), m_cursor.y())).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCursorRim, 8));
    painter.drawRoundedRect(ring, 8, 8);
    painter.setPen(QPen(m_side == Side::Upper ? kCursorUpper : kCursorLower, 5));
    painter.drawRoundedRect(ring, 8, 8);
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawRoundedRect(ring.adjusted(3.5, 3.5, -3.5, -3.5), 5, 5);
}

// ---------------------------------------------------------------- mouse

void EliminationScreen::mousePressEvent(QMouseEvent* event)
{
    // A finger never hovers: the help follows the touch too.
    followMouse(event->position().toPoint());
    event->accept(); // the board takes its clicks on release
}

void EliminationScreen::mouseReleaseEvent(QMouseEvent* event)
{
    int column = 0;
    int row = 0;
    const Qt::MouseButton button = event->button();
    if ((button == Qt::LeftButton || button == Qt::RightButton) && cellAt(event->position().toPoint(), column, row)) {
        m_cursor = QPoint(column, row);
        showCursor(false);
        click(column, row, button == Qt::LeftButton ? m_side : Side::Lower);
    }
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
    if (!cellAt(event->position().toPoint(), column, row) || m_game.block(column, row) == 0)
        m_game.clearSide(button == Qt::LeftButton ? m_side : Side::Lower);
}

// ---------------------------------------------------------------- keyboard

void EliminationScreen::keyPressEvent(QKeyEvent* event)
{
    if (pebble::boardKey(
            event, [this](int columns, int rows) { moveCursor(columns, rows); }, [this] { pickAtCursor(); }))
        return;
    switch (event->key()) {
    case Qt::Key_PageUp:
        return chooseSide(Side::Upper);
    case Qt::Key_PageDown:
        return chooseSide(Side::Lower);
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return m_game.clearSide(m_side); // as a double click beside the blocks
    default:
        ModuleScreen::keyPressEvent(event); // Escape leaves
    }
}

void EliminationScreen::moveCursor(int columns, int rows)
{
    update(cursorRect());
    m_cursor
        = QPoint(std::clamp(m_cursor.x() + columns, 0, kColumns - 1), std::clamp(m_cursor.y() + rows, 0, kRows - 1));
    m_cursorShown = true;
    update(cursorRect());
    showHelpFor(cellRect(m_cursor.x(), m_cursor.y()).center());
}

void EliminationScreen::showCursor(bool shown)
{
    if (shown == m_cursorShown)
        return;
    m_cursorShown = shown;
    update(cursorRect());
}

void EliminationScreen::pickAtCursor()
{
    if (!m_cursorShown) { // the first key only shows where the cursor is
        showCursor(true);
        return;
    }
    click(m_cursor.x(), m_cursor.y(), m_side);
}

void EliminationScreen::focusInEvent(QFocusEvent* event)
{
    // Tabbing back to the board brings its cursor.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        showCursor(true);
    ModuleScreen::focusInEvent(event);
}

void EliminationScreen::focusOutEvent(QFocusEvent* event)
{
    // The keyboard went to a button: the board's cursor would only mislead.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        showCursor(false);
    ModuleScreen::focusOutEvent(event);
}

void EliminationScreen::mouseMoveEvent(QMouseEvent* event) { followMouse(event->position().toPoint()); }

void EliminationScreen::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept(); // the right button builds the lower expression, nothing more
}

int EliminationScreen::topicAt(QPoint point) const
{
    int column = 0;
    int row = 0;
    if (cellAt(point, column, row))
        return m_game.block(column, row) != 0 ? 0 : 1;
    const QRect panels[] = {kStatus, kDigitCounts, kSymbolCounts, kLastEquation, kUpper, kLower, kHelp};
    for (int i = 0; i < static_cast<int>(std::size(panels)); ++i)
        if (panels[i].contains(point))
            return 2 + i;
    return -1;
}

void EliminationScreen::showHelpFor(QPoint point)
{
    const int topic = topicAt(point);
    if (topic == m_helpTopic)
        return;
    m_helpTopic = topic;
    m_help = helpTextOf(topic);
    render(Part::Help);
}

void EliminationScreen::followMouse(QPoint point)
{
    showHelpFor(point);
    if (m_helpTopic == 0)
        setCursor(pebble::programCursor(pics::CursorPointingHand));
    else
        unsetCursor();
}

// ---------------------------------------------------------------- buttons

void EliminationScreen::startNewGame()
{
    // The last half second of a cleared board is its win: a restart then would lose it.
    if (m_game.isEnding())
        return;
    m_restart.run([this] {
        if (m_game.operations() > 0)
            m_rounds.played();
        m_rounds.setFigures(m_game.score(), -1);
        m_game.newGame();
        if (m_game.operations() == 0) // not declined
            m_rounds.beginRound();
    });
}

void EliminationScreen::addBlocks() { m_game.addBlocks(); }

void EliminationScreen::showHint() { m_game.hint(); }

// ---------------------------------------------------------------- callbacks

void EliminationScreen::play(SoundId sound) { pebble::playSound(sound); }

void EliminationScreen::startClock(Clock clock, int milliseconds)
{
    stopClock(clock);
    m_clocks[clock] = startTimer(milliseconds, Qt::PreciseTimer);
}

void EliminationScreen::stopClock(Clock clock)
{
    if (auto it = m_clocks.find(clock); it != m_clocks.end()) {
        killTimer(it->second);
        m_clocks.erase(it);
    }
}

void EliminationScreen::stopTimers()
{
    m_animation.stop();
    for (Clock clock : {Clock::Seconds, Clock::GameEnd})
        stopClock(clock);
}

void EliminationScreen::pause(int milliseconds, std::function<void()> next)
{
    m_animation.wait(milliseconds);
    m_animation.then(std::move(next));
}

bool EliminationScreen::askRestart() { return pebble::askRestartGame(this); }

void EliminationScreen::message(const std::wstring& text, const std::wstring& caption)
{
    pebble::showMessage(this, fromWide(text), fromWide(caption), QMessageBox::Information);
}

void EliminationScreen::click(int column, int row, Side side) { m_game.selectBlock(column, row, side); }

void EliminationScreen::timerEvent(QTimerEvent* event)
{
    for (const auto& [clock, timerId] : m_clocks)
        if (timerId == event->timerId()) {
            m_game.tick(clock);
            return;
        }
}
