/*
 * Puts the matching game on screen: mouse, keys, buttons and a one-second timer call into m_game,
 * and the game answers through the callbacks implemented here. What stands still (background,
 * items, joined lines, status) is drawn by render() into m_backBuffer; paintEvent() copies that
 * buffer and adds what moves: the line in hand, the hover mark and the keyboard cursor. Timed
 * moves are queued as steps on m_animation, and animationOver() clears up after them. setUp() has
 * to run before the game starts, because the callbacks use the buttons, list and pointer it
 * creates. m_rounds is told of boards, tries and verdicts along the way.
 */
#include "LinkMatchScreen.h"

#include "PictureIds.h"
#include "platform/Animation.h"
#include "platform/Cheer.h"
#include "platform/DemoPointer.h"
#include "platform/MessageBox.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/Glide.h"
#include "platform/core/PlayArea.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace linkmatch;

namespace {

constexpr int kHandCursor = pics::CursorPointingHand;
// The least time between two stretch sounds while a line is pulled, so a stream of mouse moves
// does not restart the sound each time.
constexpr int kStretchSoundGapMs = 500;
// 90 frames of 40 ms make a swing of 3.6 seconds.
constexpr int kCelebrationFrames = 90;
constexpr int kCelebrationFrameMs = 40;
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kCursorColour(0xE0, 0x70, 0x00);
constexpr int kCursorRadius = 11;

const ButtonSkin kRestartSkin{.normal = pics::MixedStartNormal,
                              .down = pics::MixedStartDown,
                              .over = pics::MixedStartOver,
                              .mask = pics::ModuleButtonMask};
const ButtonSkin kNextSkin{.normal = pics::ModuleNextLevelNormal,
                           .down = pics::ModuleNextLevelDown,
                           .over = pics::ModuleNextLevelOver,
                           .mask = pics::ModuleButtonMask};

QPoint toQt(Point p) { return {p.x, p.y}; }

// Where the dots of a won board stand in each frame of its swing: the left
// dots, then the right ones.
std::vector<std::vector<Point>> swingFrames(int pairs, RandomSource& random)
{
    // One dot's resting place and the running phase of its swing on each axis, in radians.
    struct Swing {
        Point rest;
        double angleX, angleY;
    };
    std::vector<Swing> swings;
    // The order of this loop fixes the layout of a frame: left row i stands at index i, right row
    // i at pairs + i. swingDots() reads the places back by the same rule.
    for (bool left : {true, false}) {
        for (int i = 0; i < pairs; ++i) {
            const double angleX = random.next() % 50;
            const double angleY = random.next() % 50;
            swings.push_back({{left ? kLeftDotX : kRightDotX, rowY(pairs, i)}, angleX, angleY});
        }
    }
    // Draws a reach of 10 to 14 pixels.
    auto reach = [&random] { return 10 + random.next() % 5; };
    std::vector<std::vector<Point>> frames(kCelebrationFrames);
    for (std::vector<Point>& places : frames) {
        for (Swing& swing : swings) {
            // Declarators in one declaration are initialised from left to right, so the four draws
            // come in a fixed order; as arguments of a single call their order would be left open.
            const int reachSinX = reach(), reachCosX = reach(), reachSinY = reach(), reachCosY = reach();
            // With both reaches at 14 the sum peaks at about 19.8, so after the cut to a whole
            // number a dot strays at most 19 pixels from its rest on either axis.
            const double dx = reachSinX * std::sin(swing.angleX) + reachCosX * std::cos(swing.angleX);
            const double dy = reachSinY * std::sin(swing.angleY) + reachCosY * std::cos(swing.angleY);
            places.push_back({swing.rest.x + static_cast<int>(dx), swing.rest.y + static_cast<int>(dy)});
            // Half a radian a frame gives a full swing in about 12.6 frames, roughly half a second
            // at 40 ms a frame.
            swing.angleX += 0.5;
            swing.angleY += 0.5;
        }
    }
    return frames;
}

} // namespace

const QRect LinkMatchScreen::kPlayArea = pebble::ltrb(0, 0, 560, 700);
const QRect LinkMatchScreen::kStatusArea = pebble::ltrb(560, 113, 950, 205);
// Wider than the digits' box, for a number that reaches out of it to the left.
const QRect LinkMatchScreen::kCountdownArea = pebble::ltrb(640, 113, 800, 150);

LinkMatchScreen::LinkMatchScreen(QWidget* host)
    : ModuleScreen(
        ModuleInfo{ModuleId::LinkMatch, SlideFrom::Above, SlideSchedule::Linear230, SlideSchedule::Linear210}, host),
      m_game(*this, processRandom()), m_animation(new pebble::Animation(this))
{
    // Qt no longer clears the background before a paint, so paintEvent() has to cover the whole
    // exposed region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button held too: for the hover mark, and for a line that stays in
    // hand after a tap.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    m_game.setFactsPath(pebble::programFile(QStringLiteral("memorylink.ini")).toStdString());
    // The end of the queued steps takes down the event filter and forgets where the demonstration
    // pointer stood.
    connect(m_animation, &pebble::Animation::finished, this, &LinkMatchScreen::animationOver);
}

LinkMatchScreen::~LinkMatchScreen()
{
    // The animation stops before the closing figures are read, and the figures are set before the
    // visit they belong to ends.
    m_animation->stop();
    m_rounds.setFigures(m_game.score(), m_game.level() + 1);
    m_rounds.endVisit();
}

void LinkMatchScreen::boardStarted()
{
    // The game counts levels from 0; the record, like the status line, gets them from 1.
    m_rounds.setFigures(m_game.score(), m_game.level() + 1);
    m_rounds.beginRound();
    // Tries are kept by left row, and the same row holds another expression on the next board, so
    // the old ones must go.
    m_tries.clear();
}

// A wrong line the child takes back is a wrong answer to its expression, kept
// at once; the pair's later lines are reported as tries of the same problem.
void LinkMatchScreen::lineTakenOff(int leftRow, int rightRow)
{
    // Taking back a line counts as playing even if the line was right, so this comes before the
    // check that leaves right lines out.
    m_rounds.played();
    if (m_game.key(rightRow) == leftRow)
        return;
    Tries& tries = m_tries[leftRow];
    tries.given << QString::fromStdWString(m_game.rightText(rightRow));
    // The item returned by the last call goes in again, which ties the calls together. If row 2
    // was joined to "7" and then to "9", the second call carries both values in the order they
    // were taken back.
    tries.item = m_rounds.judged(pairProblem(leftRow), pairAnswer(leftRow), tries.given, record::kWrong, tries.item);
}

QString LinkMatchScreen::pairProblem(int leftRow) const { return QString::fromStdWString(m_game.leftText(leftRow)); }

// Searches m_game.key() backwards: it maps a right row to its left partner, and here the left row
// is known. The result is empty if no right row has that partner.
QString LinkMatchScreen::pairAnswer(int leftRow) const
{
    for (int right = 0; right < m_game.pairs(); ++right)
        if (m_game.key(right) == leftRow)
            return QString::fromStdWString(m_game.rightText(right));
    return {};
}

// Every pair as the child left it: the expression as problem, its value as
// answer, the lines taken back and the value joined to it (if any) as given;
// a line the hint drew is shown, not given. A board the child never touched
// leaves nothing.
void LinkMatchScreen::boardEnding()
{
    if (!m_rounds.isPlaying())
        return;
    // Walks the right rows, because the key is stored by right row; each one names the left row
    // whose expression is being judged.
    for (int right = 0; right < m_game.pairs(); ++right) {
        const int left = m_game.key(right);
        Tries& tries = m_tries[left];
        QStringList given = tries.given;
        // A hint's line counts as shown only while it still joins the true pair.
        const bool hinted = m_game.hinted(right) && m_game.connection(right) == left;
        // The child may have joined this expression to any value, so all right rows are searched
        // for it. A hinted pair skips the search, which keeps the hint's answer out of what was
        // given.
        for (int other = 0; other < m_game.pairs() && !hinted; ++other)
            if (m_game.connection(other) == left)
                given << QString::fromStdWString(m_game.rightText(other));
        const bool correct = m_game.connection(right) == left;
        // A hinted line also passes the test for correct, so hinted has to be asked first or the
        // hint's answer would be credited to the child.
        const char* verdict = hinted ? record::kShown : correct ? record::kRight : record::kWrong;
        tries.item = m_rounds.judged(pairProblem(left), pairAnswer(left), given, verdict, tries.item);
    }
}

void LinkMatchScreen::boardEnded(bool perfect)
{
    // The help is noted while the round is still open; endRound() closes it.
    if (m_game.anyHinted())
        m_rounds.helped();
    m_rounds.endRound(perfect ? "won" : "lost", m_game.score(), m_game.level() + 1);
}

// Builds what the screen draws with, shows a first picture, slides in and only then starts the
// game. The order matters: the game's callbacks reach for the buttons, the list, the pointer and
// the cheer.
void LinkMatchScreen::setUp()
{
    createButtons();
    m_itemFont = pebble::makeFont(pebble::Face::Serif, 200);
    m_smallFont = pebble::makeFont(pebble::Face::Serif, 140);
    m_exponentFont = pebble::makeFont(pebble::Face::Serif, 95);
    m_statusFont = pebble::makeFont(pebble::Face::Digits, 200);
    m_background = pebble::loadBitmap(pics::LinkMatchBackground);
    m_backBuffer = pebble::screenImage(QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight), QImage::Format_RGB32);
    m_pointer = new DemoPointer(this, kHandCursor);
    m_cheer = new Cheer(this);
    // The buffer gets its picture before the slide, so there is something to show while the screen
    // moves in. The game has no pairs yet, so this is the background and the status alone.
    render(Redraw::All);

    slideIn();

    // The list has to exist before start(), since the game fills and clears it through its
    // callbacks.
    createList();
    setFocus();
    processRandom().seedWithTime();
    // The visit is opened before the first board, whose boardStarted() begins a round in it.
    m_rounds.beginVisit();
    m_game.start();
}

void LinkMatchScreen::createButtons()
{
    // One row of the table below: the member that receives the new button, its object name, skin,
    // x position and click handler. The other settings are shared by all three buttons.
    struct Button {
        SkinButton** button;
        const char* name;
        ButtonSkin skin;
        int x;
        void (LinkMatchScreen::*handler)();
    };
    const Button buttons[] = {
        {&m_returnButton,
         "return",
         {.normal = pics::MixedBackNormal,
          .down = pics::MixedBackDown,
          .over = pics::MixedBackOver,
          .mask = pics::ModuleButtonMask},
         558,
         &LinkMatchScreen::returnToMenu},
        {&m_restartButton, "restart", kRestartSkin, 706, &LinkMatchScreen::restartOrNext},
        {&m_hintButton,
         "hint",
         {.normal = pics::ModuleHintNormal,
          .down = pics::ModuleHintDown,
          .over = pics::ModuleHintOver,
          .disabled = pics::ModuleHintDisabled,
          .mask = pics::ModuleButtonMask},
         855,
         &LinkMatchScreen::giveHint},
    };
    for (const Button& made : buttons) {
        auto* button = new SkinButton(this);
        // A quick second click on "next" must not ask to restart the board it just brought.
        button->setDoubleClickIsOneClick(true);
        button->setObjectName(QLatin1String(made.name));
        button->setGeometry(made.x, 653, 115, 34);
        button->setSkin(made.skin);
        button->setCursor(pebble::programCursor(kHandCursor));
        // Tab reaches the buttons, a click leaves the keyboard on the board.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QAbstractButton::clicked, this, made.handler);
        *made.button = button;
    }
}

void LinkMatchScreen::createList()
{
    m_referenceList = new ProblemList(this);
    m_referenceList->setObjectName(QStringLiteral("reference"));
    m_referenceList->setGeometry(558, 216, 414, 424);
    m_referenceList->setFont(m_smallFont);
    m_referenceList->setHeaderVisible(false);
    m_referenceList->setGridLines(true);
    // Half of the width inside the frame, less 10. With a frame of 1 pixel that is (414 - 2) / 2 -
    // 10 = 196, and the two columns leave 20 pixels free.
    const int column = (m_referenceList->width() - 2 * m_referenceList->frameWidth()) / 2 - 10;
    m_referenceList->addColumn(0, QString(), column);
    m_referenceList->addColumn(1, QString(), column);
    m_referenceList->show();
}

QPoint LinkMatchScreen::dot(bool left, int row) const
{
    return toQt(left ? m_game.leftDot(row) : m_game.rightDot(row));
}

// ---------------------------------------------------------------- drawing

void LinkMatchScreen::render(Redraw what)
{
    // The countdown's tick changes the seconds alone: the rest of the status
    // is drawn again only when the level or the score changed too.
    const bool statusOnly = what == Redraw::Status;
    // The text doubles as the test for a change: if it equals the one last drawn, neither level
    // nor score has moved. A tick from 30 to 29 seconds then redraws the countdown's box alone.
    const QString status = statusLine();
    QRegion region = statusOnly && status == m_statusShown ? kCountdownArea : kStatusArea;
    m_statusShown = status;
    if (!statusOnly)
        region += kPlayArea;
    // Covers a line that was let go since the last paint: its last rectangle joins the region even
    // for a status redraw, otherwise its trace would stay on the board.
    if (!m_game.isDragging() && !m_rubberShown.isNull()) {
        region += m_rubberShown; // the line that followed the mouse goes
        m_rubberShown = QRect();
    }

    QPainter painter(&m_backBuffer);
    // A tick of the countdown changes the status alone: only what is shown
    // again is drawn again.
    if (statusOnly)
        painter.setClipRegion(region);
    // Without the bitmap the board stays playable on a plain cream ground.
    if (m_background.isNull())
        painter.fillRect(m_backBuffer.rect(), QColor(0xFF, 0xF8, 0xE8));
    else
        painter.drawImage(0, 0, m_background);
    painter.setPen(Qt::black);
    // On a status redraw this holds only when the region reaches into the board, as it does when a
    // dropped line is wiped away; the items and lines under it must then be drawn again.
    if (region.intersects(kPlayArea)) {
        painter.save();
        // A status redraw keeps the narrower clip set above by intersecting with it; a full redraw
        // has no clip yet and simply takes the play area.
        painter.setClipRect(kPlayArea, statusOnly ? Qt::IntersectClip : Qt::ReplaceClip);
        drawItems(painter);
        drawLines(painter);
        painter.restore();
    }
    drawStatus(painter, region);
    // The painter must let go of the buffer first, because repaint() runs paintEvent() at once and
    // that reads the buffer.
    painter.end();
    repaint(region);
}

// Texts go first and the dots in a second pass, so that no item's text covers a dot.
void LinkMatchScreen::drawItems(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < m_game.pairs(); ++i) {
        drawItem(painter, QString::fromStdWString(m_game.leftText(i)), dot(true, i), true);
        drawItem(painter, QString::fromStdWString(m_game.rightText(i)), dot(false, i), false);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kBlue, 1));
    painter.setBrush(Qt::white);
    for (int i = 0; i < m_game.pairs(); ++i)
        for (bool left : {true, false})
            painter.drawEllipse(QPointF(dot(left, i)), 3, 3);
}

void LinkMatchScreen::drawItem(QPainter& painter, const QString& text, QPoint dot, bool leftColumn) const
{
    const int pitch = m_game.pitch();
    // The box hangs from the dot and reaches one pitch above and below it, so vertically centred
    // text is level with the dot and swings along when the dot is moved.
    const QRect box = leftColumn ? pebble::ltrb(dot.x() - 160, dot.y() - pitch, dot.x() - 10, dot.y() + pitch)
                                 : pebble::ltrb(dot.x() + 10, dot.y() - pitch, dot.x() + 160, dot.y() + pitch);
    painter.setPen(Qt::black);
    // The text itself tells the form: "2^3" is set as a power, "1/2" as a fraction, anything else
    // as a single line. The caret is looked for first.
    if (text.contains(QLatin1Char('^'))) {
        drawPower(painter, text, box, leftColumn);
    } else if (text.contains(QLatin1Char('/'))) {
        drawFraction(painter, text, box, dot, leftColumn);
    } else {
        painter.setFont(m_itemFont);
        const int align = leftColumn ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

// The base in the item font, the exponent smaller and raised beside it.
void LinkMatchScreen::drawPower(QPainter& painter, const QString& text, const QRect& box, bool leftColumn) const
{
    const qsizetype caret = text.indexOf(QLatin1Char('^'));
    const QString base = text.left(caret);
    const QString exponent = text.mid(caret + 1);
    const QFontMetrics large(m_itemFont);
    const QFontMetrics small(m_exponentFont);
    const int h20 = large.height() - 5;
    const int h9 = small.height() - 5;
    // The exponent starts above the box's middle by half the two heights together. With a middle
    // of 100 and heights of 20 and 10 its top is 85. The + 1 is there because QRect::bottom() is
    // the last row inside the box, not the edge below it.
    const int exponentTop = (box.top() + box.bottom() + 1) / 2 - (h20 + h9) / 2;
    const int exponentWidth = small.horizontalAdvance(exponent);
    QRect baseBox = box;
    QRect exponentBox;
    if (leftColumn) {
        // On the left the text must end at the dot's side, so the exponent is placed against the
        // box's right edge first and the base gets what remains.
        exponentBox
            = pebble::ltrb(box.right() + 1 - exponentWidth, exponentTop, box.right() + 1, exponentTop + small.height());
        baseBox.setRight(exponentBox.left() - 1);
    } else {
        // On the right the text starts at the box's left edge, so the exponent's place follows
        // from the measured width of the base.
        const int baseWidth = large.horizontalAdvance(base);
        exponentBox = QRect(box.left() + baseWidth, exponentTop, exponentWidth, small.height());
    }
    const int align = leftColumn ? Qt::AlignRight : Qt::AlignLeft;
    painter.setFont(m_itemFont);
    painter.drawText(baseBox, align | Qt::AlignVCenter | Qt::TextSingleLine, base);
    painter.setFont(m_exponentFont);
    painter.drawText(exponentBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, exponent);
}

// Numerator over denominator with a bar, in a narrow column next to the dot.
void LinkMatchScreen::drawFraction(QPainter& painter, const QString& text, const QRect& box, QPoint dot,
                                   bool leftColumn) const
{
    const qsizetype bar = text.indexOf(QLatin1Char('/'));
    // The column is 16 pixels wide and keeps 10 pixels clear of the dot on either side: from x -
    // 26 to x - 10 on the left, from x + 10 to x + 26 on the right.
    const int left = leftColumn ? dot.x() - 26 : dot.x() + 10;
    const int right = left + 16;
    const int middle = dot.y();
    painter.setFont(m_smallFont);
    painter.drawText(pebble::ltrb(left, box.top(), right, middle + 2),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, text.left(bar));
    painter.fillRect(QRect(left - 1, middle, 16, 1), Qt::black);
    painter.drawText(pebble::ltrb(left, middle - 1, right, box.bottom() + 1),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text.right(1));
}

// While playing and while the end plays, wrong lines stay blue like right ones, so the colour
// gives nothing away. Red appears only in the review and once the board is over.
QColor LinkMatchScreen::lineColour(bool correct) const
{
    return (m_game.mode() == Mode::Reviewing || m_game.mode() == Mode::Over) && !correct ? kRed : kBlue;
}

void LinkMatchScreen::drawLines(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(kBlue);
    for (int r = 0; r < m_game.pairs(); ++r) {
        // Connections are stored by right row and hold the left row, or kNone for a value nobody
        // has joined.
        const int l = m_game.connection(r);
        if (l == kNone)
            continue;
        painter.setPen(QPen(lineColour(m_game.rightCorrect(r)), 3));
        painter.drawEllipse(QPointF(dot(false, r)), 3, 3);
        painter.drawEllipse(QPointF(dot(true, l)), 3, 3);
        painter.drawLine(dot(false, r), dot(true, l));
    }
    // Only the dot the line hangs from goes into the buffer. The line itself follows the pointer
    // and is painted by paintEvent(), so a move needs no new buffer.
    if (m_game.isDragging()) {
        painter.setPen(QPen(lineColour(m_game.dragIsCorrect()), 3));
        painter.drawEllipse(QPointF(toQt(m_game.dragDot())), 3, 3);
    }
}

void LinkMatchScreen::drawStatus(QPainter& painter, const QRegion& area) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(m_statusFont);
    painter.setPen(Qt::black);
    painter.drawText(pebble::ltrb(740, 113, 790, 150), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::number(m_game.secondsLeft()));
    const QRect line = pebble::ltrb(560, 168, 950, 205);
    // The line lies below the countdown's box, so a plain tick does not touch it and skips the
    // drawing.
    if (area.intersects(line))
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, statusLine());
}

// render() compares this text with the one last shown, so whatever is added here also makes the
// whole status area redraw when it changes.
QString LinkMatchScreen::statusLine() const
{
    return QStringLiteral("等级：%1　　分数：%2").arg(m_game.level() + 1).arg(m_game.score());
}

QRect LinkMatchScreen::rubberRect() const
{
    if (!m_game.isDragging())
        return {};
    // The line may run up or to the left of its dot, so the corners are put in order first. The
    // margin of 4 holds the 3 pixel pen and its round ends.
    return QRect(toQt(m_game.dragDot()), m_lineEnd).normalized().adjusted(-4, -4, 4, 4);
}

QRect LinkMatchScreen::dotBox(bool left, int row) const
{
    const QPoint at = dot(left, row);
    // Six pixels to each side and the middle one make 13. The mark, radius 3 with a 3 pixel pen,
    // reaches 4.5 and so fits inside.
    return QRect(at - QPoint(6, 6), QSize(13, 13));
}

void LinkMatchScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Copies only the exposed rectangles, so a small repaint during a drag stays cheap.
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), m_backBuffer, r);
    // If the widget is larger than the buffer, the rest is filled here, because Qt does not clear
    // it for this widget.
    const QRegion outside = event->region() - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_backBuffer)));
    for (const QRect& r : outside)
        painter.fillRect(r, QColor(0xFF, 0xF8, 0xE8));

    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_game.isDragging()) {
        const QColor colour = m_game.mode() == Mode::Reviewing ? kRed : kBlue;
        painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(toQt(m_game.dragDot()), m_lineEnd);
    }
    // The marked row can outlast its board. If the next board has fewer pairs, the check keeps
    // dot() from reading past the end.
    if (m_hoverRow != kNone && m_hoverRow < m_game.pairs()) {
        painter.setPen(QPen(kBlue, 3));
        painter.setBrush(kBlue);
        painter.drawEllipse(QPointF(dot(m_hoverLeft, m_hoverRow)), 3, 3);
    }
    // The cursor ring is hidden while a button has the keyboard, though its place is kept.
    if (hasCursor() && hasFocus()) {
        painter.setPen(QPen(kCursorColour, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(dot(m_cursorLeft, m_cursorRow)), kCursorRadius, kCursorRadius);
    }
}

// ---------------------------------------------------------------- mouse

bool LinkMatchScreen::isOverDot(QPoint point, bool& left, int& row) const
{
    const Point at{point.x(), point.y()};
    // Both outputs are written in each case: off all dots, left is false and row is kNone, so
    // callers go by the result or the row and not by left alone.
    row = m_game.leftDotAt(at);
    left = row != kNone;
    if (!left)
        row = m_game.rightDotAt(at);
    return row != kNone;
}

// The one place where a pointer position takes effect, whether it comes from the mouse, the
// keyboard cursor or the demonstration. With a line in hand it pulls the line; otherwise it sets
// or clears the hover mark.
void LinkMatchScreen::pointerAt(QPoint point)
{
    if (m_game.mode() == Mode::Over)
        return;
    if (m_game.isDragging()) {
        // The timer is invalid until its first start, so the first move sounds at once and later
        // ones only after the gap.
        if (!m_stretchSound.isValid() || m_stretchSound.elapsed() > kStretchSoundGapMs) {
            pebble::playSound(SoundId::LineStretch);
            m_stretchSound.start();
        }
        // The old rectangle is saved before the line's end moves. Painting old and new together
        // wipes the line from where it was.
        const QRect old = m_rubberShown;
        m_lineEnd = point;
        m_rubberShown = rubberRect();
        repaint(QRegion(old) + m_rubberShown);
        return;
    }
    bool left = false;
    int row = kNone;
    if (isOverDot(point, left, row)) {
        // The mark and its sound come on entering a dot; further moves on it change nothing.
        if (m_hoverRow == kNone) {
            m_hoverLeft = left;
            m_hoverRow = row;
            pebble::playSound(SoundId::DotHot);
            repaint(dotBox(left, row));
        }
    } else if (m_hoverRow != kNone) {
        // The box is worked out before the row is cleared, since it depends on the row.
        const QRect old = dotBox(m_hoverLeft, m_hoverRow);
        m_hoverRow = kNone;
        repaint(old);
    }
    updateCursor();
}

void LinkMatchScreen::updateCursor()
{
    if (m_game.isDragging() || m_hoverRow != kNone)
        setCursor(pebble::programCursor(kHandCursor));
    else
        setCursor(Qt::ArrowCursor);
}

void LinkMatchScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (hasCursor()) {
        // The box must be taken while the cursor still has a row; afterwards cursorBox() is empty
        // and the ring would stay on screen.
        update(cursorBox()); // the pointer takes over from the keyboard
        m_cursorRow = kNone;
    }
    // Noted before takeLineAt() can change it. The release needs to know whether this press began
    // a line or came with one already in hand.
    m_pressedWithLineInHand = m_game.isDragging();
    if (!isOverDot(point, m_pressedLeft, m_pressedRow))
        m_pressedRow = kNone;
    // With a line in hand the press does nothing more; its release puts the line down.
    if (!m_pressedWithLineInHand)
        takeLineAt(point);
    updateCursor();
}

void LinkMatchScreen::mouseMoveEvent(QMouseEvent* event)
{
    // While an animation plays, the demonstration's pointer is the one that counts.
    if (!isAnimating())
        pointerAt(event->position().toPoint());
}

void LinkMatchScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_game.isDragging())
        return;
    const QPoint point = event->position().toPoint();
    bool left = false;
    int row = kNone;
    // Joining works by drag or by two taps. The first tap is released on the dot it was pressed
    // on, and the line stays in hand. The second press finds a line in hand, so its release puts
    // the line down wherever it is.
    const bool onPressedDot
        = m_pressedRow != kNone && isOverDot(point, left, row) && left == m_pressedLeft && row == m_pressedRow;
    // A tap, not a drag: the line stays in hand for the tap on its partner.
    if (onPressedDot && !m_pressedWithLineInHand)
        return;
    putLineAt(point);
}

void LinkMatchScreen::takeLineAt(QPoint point)
{
    // The end is set before the drag starts, so a repaint during startDrag() would not draw the
    // line to where an earlier one ended.
    m_lineEnd = point;
    m_game.startDrag({point.x(), point.y()});
    if (m_game.isDragging()) {
        // The line now hangs from the dot; the mark makes way for it.
        m_hoverRow = kNone;
        m_rubberShown = rubberRect();
    }
}

void LinkMatchScreen::putLineAt(QPoint point)
{
    bool left = false;
    int row = kNone;
    // Comparing positions is enough to recognise the line's own dot, because the two columns stand
    // at different x.
    if (isOverDot(point, left, row) && dot(left, row) == toQt(m_game.dragDot())) {
        m_game.cancelDrag(); // back on its own dot: taken back, at no cost
    } else {
        m_game.endDrag({point.x(), point.y()});
        // Asked after endDrag(), which may have ended the board; a game no longer in Playing is
        // not marked here.
        if (m_game.mode() == Mode::Playing)
            m_rounds.played(); // a line drawn: a board dropped now is kept as left
    }
    m_hoverRow = kNone;
    // Marks the dot under the pointer afresh. If endDrag() set off an animation, the mark belongs
    // to the demonstration pointer and is left to it.
    if (!isAnimating())
        pointerAt(point);
}

// ---------------------------------------------------------------- keyboard

// Up and down go along a column, left and right across to the other one;
// Return or Space takes the line from the dot and puts it down on another.
void LinkMatchScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveCursor(event->key());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key picks once; the repeats of a button's Return land here too.
        if (!event->isAutoRepeat())
            pickAtCursor();
        break;
    default:
        // Other keys go to the base class, which also decides whether the event is accepted.
        ModuleScreen::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LinkMatchScreen::moveCursor(int key)
{
    const int pairs = m_game.pairs();
    // Before the first board there are no rows, and the remainders below would divide by zero.
    if (pairs == 0)
        return;
    setFocus(); // from a button back to the board
    const QRect before = cursorBox();
    // The first arrow key only brings the cursor up, on the top row: in the right column for the
    // right arrow, in the left one for the other three.
    if (!hasCursor()) {
        m_cursorLeft = key != Qt::Key_Right;
        m_cursorRow = 0;
    } else if (key == Qt::Key_Up) {
        // Adding pairs - 1 steps back without a negative remainder: from row 0 of 6 it gives 5 % 6
        // = 5, the bottom row.
        m_cursorRow = (m_cursorRow + pairs - 1) % pairs;
    } else if (key == Qt::Key_Down) {
        m_cursorRow = (m_cursorRow + 1) % pairs;
    } else {
        // The row is kept on the way across, as both columns have the same number of rows.
        m_cursorLeft = key == Qt::Key_Left;
    }
    if (m_game.isDragging()) {
        pointerAt(dot(m_cursorLeft, m_cursorRow)); // the line follows the cursor
    } else {
        m_hoverRow = kNone;
        pebble::playSound(SoundId::DotHot);
    }
    update(QRegion(before) + cursorBox());
}

void LinkMatchScreen::pickAtCursor()
{
    // Without a cursor, the first press only shows it at the top left and picks nothing.
    if (!hasCursor()) {
        moveCursor(Qt::Key_Left);
        return;
    }
    const QPoint at = dot(m_cursorLeft, m_cursorRow);
    if (m_game.isDragging()) {
        putLineAt(at);
    } else {
        takeLineAt(at);
        m_lineEnd = at;
    }
    update();
}

QRect LinkMatchScreen::cursorBox() const
{
    if (!hasCursor())
        return {};
    // The reach is 14, so the box is 29 pixels square. The ring needs 12.5: its radius of 11 and
    // half of the 3 pixel pen.
    const int reach = kCursorRadius + 3;
    return QRect(dot(m_cursorLeft, m_cursorRow) - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
}

// ---------------------------------------------------------------- buttons and timer

void LinkMatchScreen::giveHint()
{
    // The score tells whether the hint was granted: it drops for one that is paid for, and a
    // refused one leaves it alone and does not count as playing.
    const int before = m_game.score();
    m_game.hint();
    if (m_game.score() < before)
        m_rounds.played(); // asked for: the board counts, its hinted line as shown
}

void LinkMatchScreen::restartOrNext()
{
    m_restart.run([this] { m_game.restart(); });
}

void LinkMatchScreen::returnToMenu()
{
    // While a board's end or its review plays, its steps are still queued, so the way back to the
    // menu stays shut until they are done.
    if (m_game.mode() == Mode::Ending || m_game.mode() == Mode::Reviewing)
        return;
    ModuleScreen::returnToMenu();
}

void LinkMatchScreen::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_countdownTimer)
        m_game.tick();
}

void LinkMatchScreen::stopTimers()
{
    stopCountdown();
    m_animation->stop();
    // Called directly, so the event filter is gone whether or not stop() reports a finish. A
    // second call does no harm, as m_watching is false by then.
    animationOver();
    m_cheer->stop();
}

// ---------------------------------------------------------------- callbacks

void LinkMatchScreen::play(SoundId sound, bool loop) { pebble::playSound(sound, loop); }

void LinkMatchScreen::stopSound() { pebble::stopSound(); }

void LinkMatchScreen::startCountdown()
{
    // Ends a countdown that is still running, otherwise two timers would tick and the first could
    // no longer be stopped by its id.
    stopCountdown();
    m_countdownTimer = startTimer(1000, Qt::PreciseTimer);
}

void LinkMatchScreen::stopCountdown()
{
    if (m_countdownTimer != 0)
        killTimer(m_countdownTimer);
    // Zero stands for no timer; Qt gives it to no running one, so timerEvent() cannot match it.
    m_countdownTimer = 0;
}

void LinkMatchScreen::showMessage(const std::wstring& text) { pebble::showInfo(this, QString::fromStdWString(text)); }

bool LinkMatchScreen::askRestart() { return pebble::askRestartGame(this); }

void LinkMatchScreen::enableHint(bool enable) { m_hintButton->setEnabled(enable); }

void LinkMatchScreen::showNextLook(bool next)
{
    m_restartButton->setSkin(next ? kNextSkin : kRestartSkin);
    m_restartButton->update();
}

void LinkMatchScreen::fillReference(const std::vector<ReferenceRow>& rows)
{
    m_referenceList->removeAllRows();
    for (const ReferenceRow& row : rows) {
        // Inserting at the current row count appends, which keeps the rows in the order the game
        // gave them.
        const int index
            = m_referenceList->insertTextRow(m_referenceList->rowCount(), QString::fromStdWString(row.first));
        m_referenceList->setCellText(index, 1, QString::fromStdWString(row.second));
        if (row.heading)
            m_referenceList->setCellColor(index, 0, QColor(0xB0, 0x30, 0x20));
    }
    m_referenceList->scrollToTop();
    m_referenceList->repaint();
}

void LinkMatchScreen::clearReference() { m_referenceList->removeAllRows(); }

void LinkMatchScreen::endGlide()
{
    // The pointer's place is read before it is hidden and the mark's box before its row is
    // cleared, so one repaint wipes both.
    QRegion region = m_pointer->geometry();
    if (m_hoverRow != kNone && m_hoverRow < m_game.pairs())
        region += dotBox(m_hoverLeft, m_hoverRow);
    m_hoverRow = kNone;
    m_pointer->hide();
    repaint(region);
}

void LinkMatchScreen::clearHover()
{
    if (m_hoverRow != kNone && m_hoverRow < m_game.pairs()) {
        const QRect old = dotBox(m_hoverLeft, m_hoverRow);
        m_hoverRow = kNone;
        repaint(old);
    }
    // Also drops a row beyond the present board, which the branch above skips because it has no
    // dot to repaint.
    m_hoverRow = kNone;
    setCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------- animations

bool LinkMatchScreen::isAnimating() const { return m_animation->running(); }

void LinkMatchScreen::then(std::function<void()> step)
{
    // The step is captured by reference and moved on from there. That holds only because queue()
    // calls the function before it returns.
    queue([&step](pebble::Animation& animation) { animation.then(std::move(step)); });
}

void LinkMatchScreen::pause(int milliseconds)
{
    queue([milliseconds](pebble::Animation& animation) { animation.wait(milliseconds); });
}

void LinkMatchScreen::glidePointer(Point to, int stepMs)
{
    queue([this, to, stepMs](pebble::Animation& animation) {
        // The glide is worked out when its turn comes, not when it is queued: where it starts
        // depends on where the glide before it ended, and on whether a line is in hand by then.
        animation.then([this, to, stepMs] { glideFrom(toQt(to), stepMs); });
    });
}

void LinkMatchScreen::celebrate()
{
    queue([this](pebble::Animation& animation) { animation.then([this] { swingDots(); }); });
}

void LinkMatchScreen::queue(const std::function<void(pebble::Animation&)>& add)
{
    // The step goes in before the watching starts. Qt asks the filter installed last first, so
    // this one sees a key ahead of the animation's.
    add(*m_animation);
    if (!m_watching)
        watchTheChild();
}

// From the start of an animation on, a key or leaving the window means the
// child no longer watches: a review then shows its remaining answers at once.
// Watched from the application, ahead of the animation that swallows the keys.
void LinkMatchScreen::watchTheChild()
{
    const QWidget* top = window();
    // A window that is inactive or minimised at the start already counts as left, and the flag set
    // here holds until the next animation begins.
    m_childLeft = !top->isActiveWindow() || top->isMinimized();
    m_watching = true;
    qApp->installEventFilter(this);
}

void LinkMatchScreen::animationOver()
{
    if (m_watching)
        qApp->removeEventFilter(this);
    m_watching = false;
    // The next demonstration starts again from the real pointer. m_childLeft is left as it is,
    // since watchTheChild() sets it anew.
    m_demoPlaced = false;
}

bool LinkMatchScreen::reviewInterrupted() { return m_childLeft; }

bool LinkMatchScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_watching)
        return false;
    QWidget* top = window();
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key press can reach the application's filter addressed to the widget or to the native
        // window. Either counts if it belongs to this screen's window; keys typed into another
        // window do not.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == top)
            m_childLeft = true;
        else if (auto* handle = qobject_cast<QWindow*>(watched); handle && handle == top->windowHandle())
            m_childLeft = true;
        break;
    case QEvent::WindowDeactivate:
        // Once set, the flag stays: coming back to the window does not undo having left it.
        m_childLeft = m_childLeft || watched == top;
        break;
    case QEvent::WindowStateChange:
        // This event also comes when a window is maximised or restored, so the minimised state is
        // checked as well.
        m_childLeft = m_childLeft || (watched == top && top->isMinimized());
        break;
    default:
        break;
    }
    return false; // the animation decides what becomes of it
}

// Carries the demonstration pointer from where it stands (at first: where the
// real one is) to a point, one eased step a frame.
void LinkMatchScreen::glideFrom(QPoint to, int stepMs)
{
    QPoint from = m_demoAt;
    if (!m_demoPlaced) {
        const QPoint real = mapFromGlobal(QCursor::pos());
        // The real pointer may be anywhere on the desktop; the demonstration starts from the
        // nearest point inside the play area.
        from = QPoint(std::clamp(real.x(), 0, pebble::kPlayAreaWidth - 1),
                      std::clamp(real.y(), 0, pebble::kPlayAreaHeight - 1));
    }
    m_demoPlaced = true;
    if (m_game.isDragging()) {
        // The line starts with no length on its own dot, so it does not flash to where an earlier
        // line ended before the first frame.
        m_lineEnd = toQt(m_game.dragDot());
        m_hoverRow = kNone;
        ++m_linesDemonstrated;
    }
    const std::vector<pebble::GlidePoint> path = pebble::glidePath(from.x(), from.y(), to.x(), to.y());
    // The path is captured by value, because the frames play after this function has returned.
    m_animation->frames(int(path.size()), stepMs,
                        [this, path](int step) { showDemoPointer(QPoint(path[step].x, path[step].y)); });
    // Queued from inside a running step, so it comes right after the glide's frames and before the
    // steps that were waiting behind them.
    m_animation->then([this, to] { pointerAt(to); }); // arriving on a dot marks it
}

void LinkMatchScreen::showDemoPointer(QPoint at)
{
    const QRect before = m_pointer->geometry();
    m_demoAt = at;
    m_pointer->pointAt(at);
    // Without a line the pointer passes over dots in silence; only the arrival step marks one.
    // With a line each frame has to pull it along.
    if (m_game.isDragging())
        pointerAt(at); // the line follows
    repaint(QRegion(before) + m_pointer->geometry());
}

// Every dot, and the items beside it, swings around its resting place. The
// swings are drawn before the first frame, so frames the clock leaves out (or
// Escape) change nothing of where the dots come to stand.
void LinkMatchScreen::swingDots()
{
    m_cheer->play(cheerArea());
    const int pairs = m_game.pairs();
    // Shared, so that copies of the frame function all refer to one table instead of copying 90
    // frames of points.
    const auto frames = std::make_shared<std::vector<std::vector<Point>>>(swingFrames(pairs, processRandom()));
    m_animation->frames(kCelebrationFrames, kCelebrationFrameMs, [this, frames, pairs](int frame) {
        const std::vector<Point>& places = (*frames)[frame];
        for (int i = 0; i < pairs; ++i) {
            m_game.moveLeftDot(i, places[i]);
            m_game.moveRightDot(i, places[pairs + i]);
        }
        // Items and lines are drawn from the dots' places, so moving the dots means drawing the
        // whole board again in each frame.
        render(Redraw::All);
    });
}

// Between the two columns, half way down the board: over nothing but the
// lines, never the items or the score and list the child reads next.
QRect LinkMatchScreen::cheerArea() const
{
    // At least one pair, so that the last row's index below does not become -1.
    const int pairs = std::max(1, m_game.pairs());
    const int middle = (rowY(pairs, 0) + rowY(pairs, pairs - 1)) / 2;
    // Starts 22 pixels inside the left dots and ends 22 before the right ones: x from 185 to 365,
    // a width of 180.
    return QRect(kLeftDotX + 22, middle - 75, kRightDotX - kLeftDotX - 44, 150);
}
