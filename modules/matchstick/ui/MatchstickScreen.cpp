/*
 * Shows the matchstick puzzle and turns mouse, keys, buttons and a scripted demonstration into
 * calls on m_puzzle, which holds the state of the game and is given this screen to call back.
 * redraw() composes the picture in m_backBuffer; paintEvent() copies from it and adds only the
 * preview line and the keyboard's cursor. Keyboard and demonstration work with points on the
 * board, so they run through the same pickUpAt(), pointerAt() and dropAt() as the mouse. setUp()
 * has to create the buttons, pictures and pointer before a puzzle starts.
 */
#include "MatchstickScreen.h"

#include "MatchHitAreas.h"
#include "PictureIds.h"
#include "platform/Animation.h"
#include "platform/Announce.h"
#include "platform/BoardKeys.h"
#include "platform/Cheer.h"
#include "platform/DemoPointer.h"
#include "platform/MessageBox.h"
#include "platform/PressGuard.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/Glide.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTimer>
#include <QToolTip>

using namespace matchstick;

namespace {

constexpr int kBannerY = 168;
// Between the instruction and the board, where the level banner also runs:
// clear of the equation the child checks and of the buttons.
const QRect kCheerArea(330, 150, 320, 76);
constexpr int kBannerLeftmost = -228;
// Eight pixels per 10 ms tick is nominally 800 pixels a second.
constexpr int kBannerStep = 8;
constexpr int kBannerTickMs = 10;
// By stick kind.
constexpr std::array kStickPictures{pics::MatchstickHorizontalStick, pics::MatchstickVerticalStick,
                                    pics::MatchstickRisingStick, pics::MatchstickFallingStick};
// Same order as kStickPictures, since both are indexed by a stick's kind.
constexpr std::array kHeldCursors{pics::MatchstickHeldHorizontal, pics::MatchstickHeldVertical,
                                  pics::MatchstickHeldRising, pics::MatchstickHeldFalling};
constexpr int kTakeCursor = pics::CursorOpenHand;
constexpr int kButtonCursor = pics::CursorPointingHand;
constexpr int kTipDelayMs = 100;
constexpr int kTipShowMs = 5000;
const QColor kPaper(0xFF, 0xF8, 0xE7);
const QColor kKeyCursorColour(0xE0, 0x70, 0x00);

const ButtonSkin kRestartSkin{.normal = pics::ModuleRestartNormal,
                              .down = pics::ModuleRestartDown,
                              .over = pics::ModuleRestartOver,
                              .mask = pics::ModuleButtonMask};
const ButtonSkin kNextSkin{.normal = pics::ModuleNextLevelNormal,
                           .down = pics::ModuleNextLevelDown,
                           .over = pics::ModuleNextLevelOver,
                           .mask = pics::ModuleButtonMask};

QPoint toQt(MPoint p) { return {p.x, p.y}; }
MPoint toModel(QPoint p) { return {p.x(), p.y()}; }

// How far a place lies in the direction of an arrow: along it, with a side
// step counted double so the cursor keeps to its row or column.
int arrowDistance(QPoint from, QPoint to, int dx, int dy)
{
    const QPoint d = to - from;
    const int along = d.x() * dx + d.y() * dy;
    const int aside = std::abs(d.x() * dy - d.y() * dx);
    // For the right arrow (1, 0), a place 30 to the right and 10 down scores 30 + 2 * 10 = 50 and
    // loses to one 45 straight to the right. Places behind or exactly level give -1, which also
    // rules out the place the cursor stands on.
    return along > 0 ? along + 2 * aside : -1;
}

// The puzzle writes its operators as * and /, the child sees × and ÷. A blank or zero character
// gives an empty string, so nothing is drawn for it.
QString shownCharacter(char c)
{
    switch (c) {
    case '*':
        return QStringLiteral("×");
    case '/':
        return QStringLiteral("÷");
    case ' ':
    case 0:
        return {};
    default:
        return QString(QLatin1Char(c));
    }
}

// The puzzle in words, for screen readers.
QString puzzleWords(const matchstick::MatchPuzzle& puzzle)
{
    // Tested before the plain solved case, because a demonstrated puzzle ends solved too and would
    // otherwise be announced as the child's own success.
    if (puzzle.isSolved() && puzzle.isShown())
        return QStringLiteral("演示的答案：%1").arg(QString::fromStdString(puzzle.shownEquation()));
    if (puzzle.isSolved())
        return QStringLiteral("做对了：%1").arg(QString::fromStdString(puzzle.shownEquation()));
    return QStringLiteral("第 %1 题：%2。移动 %3 根火柴使等式成立，已移动 %4 根。")
        .arg(QString::number(puzzle.puzzleNumber()), QString::fromStdString(puzzle.shownEquation()),
             QString::number(puzzle.movesAllowed()), QString::number(puzzle.movesMade()));
}

} // namespace

// m_puzzle starts with an empty LevelFile; setUp() hands it the real levels before the first game.
MatchstickScreen::MatchstickScreen(QWidget* host)
    : ModuleScreen(
        ModuleInfo{ModuleId::Matchstick, SlideFrom::Below, SlideSchedule::Linear210, SlideSchedule::Linear210}, host),
      m_puzzle(*this, processRandom(), LevelFile()), m_animation(new pebble::Animation(this))
{
    // Qt does not clear the background for this widget, so paintEvent() has to cover the whole
    // exposed region, which it does from m_backBuffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive without a button pressed too: the cursor changes over sticks, and a stick
    // taken by a tap follows the pointer with no button down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
}

MatchstickScreen::~MatchstickScreen()
{
    // The order matters: no animation step may run on a puzzle that is being left, and the puzzle
    // is left before the report ends, so that an item reported on leaving still belongs to it.
    m_animation->stop();
    m_puzzle.leaveOpenPuzzle();
    m_report.end(QStringLiteral("played"), m_puzzle.score(), m_puzzle.level());
}

// The puzzle as problem, the true equation as answer, what the sticks spelt
// after each move as the answers given; a look back at the start is noted last.
void MatchstickScreen::puzzleFinished(const matchstick::PuzzleOutcome& outcome)
{
    // Level 3 with the puzzle 5+4=6 and 2 moves gives "第3关 5+4=6（移动2根）".
    const QString problem = QStringLiteral("第%1关 %2（移动%3根）")
                                .arg(outcome.level)
                                .arg(QString::fromStdString(outcome.puzzle))
                                .arg(outcome.movesAllowed);
    QStringList given;
    for (const std::string& equation : outcome.equations)
        given << QString::fromStdString(equation);
    if (outcome.peeked)
        given << QStringLiteral("（看过开头）");
    // Shown takes precedence over solved, so a puzzle finished by the demonstration is not
    // recorded as right.
    const char* verdict = outcome.shown ? record::kShown : outcome.solved ? record::kRight : record::kSkipped;
    m_report.item(problem, QString::fromStdString(outcome.truth), given, verdict, outcome.shown);
}

void MatchstickScreen::setUp()
{
    // m_puzzle was given processRandom() in the constructor, so the seeding has to come before
    // newGame() draws from it.
    processRandom().seedWithTime();
    // Buttons come before newGame(), because callbacks such as enableUndo() use the button
    // pointers unchecked.
    createButtons();
    m_background = pebble::loadBitmap(pics::MatchstickBackground).convertToFormat(QImage::Format_RGB32);
    m_cellSlots = pebble::loadAlphaPng(pics::MatchstickCellSlots);
    for (int kind = 0; kind < 4; ++kind)
        m_sticks[kind] = pebble::loadAlphaPng(kStickPictures[kind]);
    m_banner = pebble::loadAlphaPng(pics::MatchstickLevelBanner);
    m_backBuffer = pebble::screenImage(QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight), QImage::Format_RGB32);
    m_countersFont = pebble::makeFont(pebble::Face::Digits, 250);
    m_charactersFont = pebble::makeFont(pebble::Face::Sans, 250);
    m_pointer = new DemoPointer(this, kButtonCursor);
    m_cheer = new Cheer(this);
    // Must name the cursor m_pointer was just created with: pointWith() skips the change when the
    // ids are equal.
    m_pointerCursor = kButtonCursor;
    for (int kind = 0; kind < 4; ++kind)
        m_heldCursors[kind] = pebble::programCursor(kHeldCursors[kind]);
    m_takeCursor = pebble::programCursor(kTakeCursor);

    // The model knows only the CellHitAreas interface; this factory supplies the QRegion version.
    // Factory and levels are both set before the first game starts.
    m_puzzle.setHitAreaFactory(&MatchHitAreas::make);
    m_puzzle.setLevels(LevelFile::load(pebble::programFile(QStringLiteral("Game4Level.ini")).toStdString()));
    m_report.begin(QString());
    // The first puzzle is drawn before the screen slides in.
    m_puzzle.newGame();
    slideIn();
    setFocus();
    // Until now reports of unusable levels only queued up in m_pendingReports; the next call lets
    // them out.
    m_open = true;
    showPendingReports();
}

void MatchstickScreen::createButtons()
{
    // One row per button. The first field points to the member that receives the button, so the
    // table can be written before the buttons exist.
    struct Button {
        SkinButton** button;
        const char* name;
        QRect geometry;
        ButtonSkin skin;
        void (MatchstickScreen::*handler)();
    };
    const Button buttons[] = {
        {&m_returnButton,
         "return",
         QRect(40, 640, 115, 34),
         {.normal = pics::ModuleBackNormal,
          .down = pics::ModuleBackDown,
          .over = pics::ModuleBackOver,
          .mask = pics::ModuleButtonMask},
         &MatchstickScreen::returnToMenu},
        {&m_restartButton, "restart", QRect(433, 640, 115, 34), kRestartSkin, &MatchstickScreen::nextPuzzle},
        {&m_demonstrateButton,
         "demonstrate",
         QRect(827, 640, 115, 34),
         {.normal = pics::ModuleHintNormal,
          .down = pics::ModuleHintDown,
          .over = pics::ModuleHintOver,
          .disabled = pics::ModuleHintDisabled,
          .mask = pics::ModuleButtonMask},
         &MatchstickScreen::showDemonstration},
        {&m_undoButton,
         "undo",
         QRect(548, 567, 48, 48),
         {.normal = pics::MatchstickUndoNormal,
          .down = pics::MatchstickUndoNormal,
          .over = pics::MatchstickUndoOver,
          .disabled = pics::MatchstickUndoDisabled,
          .mask = pics::MatchstickUndoNormal},
         &MatchstickScreen::undo},
        {&m_redoButton,
         "redo",
         QRect(604, 567, 48, 48),
         {.normal = pics::MatchstickRedoNormal,
          .down = pics::MatchstickRedoNormal,
          .over = pics::MatchstickRedoOver,
          .disabled = pics::MatchstickRedoDisabled,
          .mask = pics::MatchstickRedoNormal},
         &MatchstickScreen::redo},
    };
    for (const Button& made : buttons) {
        auto* button = new SkinButton(this);
        // A quick second click on "next" must not ask to restart, nor undo a second move.
        button->setDoubleClickIsOneClick(true);
        button->setObjectName(QLatin1String(made.name));
        button->setGeometry(made.geometry);
        button->setSkin(made.skin);
        button->setCursor(pebble::programCursor(kButtonCursor));
        // Tab reaches the buttons, a click leaves the keyboard on the board.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QAbstractButton::clicked, this, made.handler);
        // Installed on each button made here, though eventFilter() acts only on undo and redo.
        button->installEventFilter(this); // quick tooltips
        *made.button = button;
    }
    // Those that end a puzzle or the visit take one press each: a second
    // "next" would ask whether to give up the puzzle it just brought.
    for (SkinButton* button : {m_returnButton, m_restartButton, m_demonstrateButton})
        pebble::PressGuard::install(button);
    m_undoButton->setToolTip(QStringLiteral("撤销"));
    m_redoButton->setToolTip(QStringLiteral("重做"));
    for (SkinButton* button : {m_undoButton, m_redoButton}) {
        button->setToolTipDuration(kTipShowMs);
        // Tied to pressed and released, which the demonstration's setDown() does not emit;
        // takeBackMoves() therefore plays these sounds itself.
        connect(button, &QAbstractButton::pressed, this, [] { pebble::playSound(SoundId::ButtonDown); });
        connect(button, &QAbstractButton::released, this, [] { pebble::playSound(SoundId::ButtonUp); });
        // Disabled until m_puzzle reports through enableUndo() or enableRedo() that there is a
        // move to take back or repeat.
        button->setEnabled(false);
    }
    createPeekButton();
    // Comes last, because the chain links all six buttons and the peek button is made just above.
    orderTabs();
}

// Held down, the puzzle shows as it started, as the right button shows it.
void MatchstickScreen::createPeekButton()
{
    // Made apart from the table because it acts on press and release, not on a click.
    m_peekButton = new SkinButton(this);
    m_peekButton->setObjectName(QStringLiteral("peek"));
    m_peekButton->setGeometry(668, 567, 48, 48);
    m_peekButton->setSkin({.normal = pics::MatchstickPeekNormal,
                           .down = pics::MatchstickPeekNormal,
                           .over = pics::MatchstickPeekOver,
                           .disabled = pics::MatchstickPeekDisabled,
                           .mask = pics::MatchstickPeekNormal});
    m_peekButton->setCursor(pebble::programCursor(kButtonCursor));
    m_peekButton->setFocusPolicy(Qt::TabFocus);
    connect(m_peekButton, &QAbstractButton::pressed, this, &MatchstickScreen::peekStart);
    connect(m_peekButton, &QAbstractButton::released, this, &MatchstickScreen::peekEnd);
}

// The board first, then the round buttons beside the moves, then the row of
// commands from left to right.
void MatchstickScreen::orderTabs()
{
    QWidget* order[]
        = {this, m_undoButton, m_redoButton, m_peekButton, m_returnButton, m_restartButton, m_demonstrateButton};
    // Each call places one widget right after the one before it, so the chain has to be built from
    // front to back.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- drawing

void MatchstickScreen::redraw()
{
    // The buffer is created in setUp(); before that there is nothing to draw on.
    if (m_backBuffer.isNull())
        return;
    QPainter painter(&m_backBuffer);
    if (m_background.isNull())
        painter.fillRect(m_backBuffer.rect(), kPaper);
    else
        painter.drawImage(0, 0, m_background);
    // The slot pictures appear only while a stick is in hand, and go in before the sticks so that
    // they lie beneath them.
    if (m_puzzle.isHolding())
        for (int c = 0; c < m_puzzle.cellCount(); ++c)
            painter.drawImage(m_puzzle.cell(c).left(), kCellTop, m_cellSlots);
    drawSticks(painter);
    // Painted over the sticks but before the texts, so characters and counters stay on top of the
    // passing banner.
    if (m_puzzle.isSolved())
        painter.drawImage(m_bannerX, kBannerY, m_banner);
    drawTexts(painter);
    // The painter must let go of the image first: repaint() runs paintEvent() at once, and that
    // reads from the same image.
    painter.end();
    pebble::announce(this, puzzleWords(m_puzzle));
    repaint();
}

void MatchstickScreen::drawSticks(QPainter& painter) const
{
    // Horizontal sticks and the equals sign first, then the upright and slanted ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < m_puzzle.cellCount(); ++c) {
            const MatchGrid& cell = m_puzzle.cell(c);
            for (int place = 0; place < kPlaceCount; ++place) {
                const int kind = MatchGrid::kindOf(place);
                // Pass 0 lets only horizontal sticks through and pass 1 only the other kinds, so
                // each stick is drawn exactly once.
                if (cell.hasStick(place) && (kind == kHorizontal) == (pass == 0))
                    painter.drawImage(toQt(cell.picturePoint(place)), m_sticks[kind]);
            }
        }
        // The equals sign belongs to no cell. It is two horizontal stick pictures, kEqualsGap
        // apart, drawn in the first pass with the other horizontal sticks.
        if (pass == 0 && m_puzzle.cellCount() > 0) {
            const int x = m_puzzle.equalsPosition().x;
            painter.drawImage(x, kEqualsY, m_sticks[kHorizontal]);
            painter.drawImage(x, kEqualsY + kEqualsGap, m_sticks[kHorizontal]);
        }
    }
}

void MatchstickScreen::drawTexts(QPainter& painter) const
{
    // Without clipping, a text wider than its box is still drawn whole.
    const int oneLine = Qt::TextSingleLine | Qt::TextDontClip;
    painter.setPen(Qt::black);
    painter.setFont(m_charactersFont);
    for (int c = 0; c < m_puzzle.cellCount(); ++c) {
        const MatchGrid& cell = m_puzzle.cell(c);
        // The character is read back from the cell's present sticks at each redraw, so it follows
        // the moves without a copy that could go stale.
        painter.drawText(pebble::ltrb(cell.left(), 444, cell.left() + kCellWidth, 588), Qt::AlignCenter | oneLine,
                         shownCharacter(MatchGrid::charOf(cell.pattern())));
    }
    if (m_puzzle.cellCount() > 0) {
        const int x = m_puzzle.equalsPosition().x;
        painter.drawText(pebble::ltrb(x, 444, x + kCellWidth, 588), Qt::AlignCenter | oneLine, QStringLiteral("="));
    }
    painter.setFont(m_countersFont);
    const int left = Qt::AlignLeft | Qt::AlignVCenter | oneLine;
    painter.drawText(pebble::ltrb(455, 32, 555, 67), left, QString::number(m_puzzle.puzzleNumber()));
    painter.drawText(pebble::ltrb(635, 32, 735, 67), left, QString::number(m_puzzle.level()));
    painter.drawText(pebble::ltrb(815, 32, pebble::kPlayAreaWidth, 67), left, QString::number(m_puzzle.score()));
    painter.drawText(pebble::ltrb(366, 111, 412, 149), Qt::AlignCenter | oneLine,
                     QString::number(m_puzzle.movesAllowed()));
    painter.drawText(pebble::ltrb(435, 571, 525, 611), Qt::AlignCenter | oneLine,
                     QStringLiteral("%1/%2").arg(m_puzzle.movesMade()).arg(m_puzzle.movesAllowed()));
    painter.drawText(pebble::ltrb(835, 571, 935, 611), Qt::AlignCenter | oneLine, QString::number(m_puzzle.tokens()));
}

void MatchstickScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), m_backBuffer, r);
    // Preview and keyboard cursor go onto the widget, not into m_backBuffer, so an update() of
    // their area is enough to remove them.
    if (m_preview) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 255), 2));
        painter.drawLine(*m_preview);
    }
    drawKeyCursor(painter);
}

void MatchstickScreen::setPreview(std::optional<QLine> line)
{
    // Pointer moves call this constantly; an unchanged line costs no repaint.
    if (line == m_preview)
        return;
    // The line may run in any direction, hence normalized(). The margin of 3 covers the pen and
    // its smoothed edge: a line from (100, 50) to (100, 90) gives columns 97 to 103 and rows 47 to
    // 93.
    const auto area = [](const std::optional<QLine>& l) {
        return l ? QRect(l->p1(), l->p2()).normalized().adjusted(-3, -3, 3, 3) : QRect();
    };
    const QRect old = area(m_preview);
    m_preview = line;
    // Old and new area are repainted together, one to wipe the former line and one to draw the
    // new; a missing line adds an empty rectangle.
    update(old.united(area(m_preview)));
}

// ---------------------------------------------------------------- mouse

void MatchstickScreen::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Noted before pickUpAt(), so that only the press that took the stick can count as a tap
        // on release. With a stick already in hand, pickUpAt() does nothing and the release puts
        // the stick down.
        const bool wasHolding = m_puzzle.isHolding();
        pickUpAt(point);
        m_pressPickedUp = !wasHolding && m_puzzle.isHolding();
        if (m_keyCursor != StickRef{}) {
            m_keyCursor = {}; // the pointer took over from the keyboard
            update();
        }
    } else if (event->button() == Qt::RightButton) {
        peekStart();
        // The peek can change what may be taken, so the cursor is worked out anew although the
        // pointer has not moved.
        pointerAt(point);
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
        // A tap on a stick keeps it in hand; the next tap puts it down.
        const bool tapped = m_pressPickedUp && m_puzzle.emptyPlaceAt(toModel(point)) == m_puzzle.heldSource();
        m_pressPickedUp = false;
        if (!tapped)
            dropAt(point);
    } else if (event->button() == Qt::RightButton) {
        peekEnd();
        pointerAt(point);
    }
}

void MatchstickScreen::mouseMoveEvent(QMouseEvent* event)
{
    // While the demonstration plays, its pointer is the one that counts.
    if (!isDemonstrating())
        pointerAt(event->position().toPoint());
}

void MatchstickScreen::pickUpAt(QPoint point)
{
    if (!m_puzzle.acceptsSticks() || m_puzzle.isHolding())
        return;
    // A point without a stick to take is not filtered here; the none reference goes on to
    // pickStick().
    m_puzzle.pickStick(m_puzzle.stickToTakeAt(toModel(point)));
    pointerAt(point);
}

void MatchstickScreen::dropAt(QPoint point)
{
    // This also catches a release after a peek has sent the held stick home.
    if (!m_puzzle.acceptsSticks() || !m_puzzle.isHolding())
        return;
    // Cleared before the drop, so that a redraw during it cannot show the line of a stick no
    // longer in hand.
    setPreview(std::nullopt);
    m_puzzle.dropStick(m_puzzle.emptyPlaceAt(toModel(point)));
    pointerAt(point);
}

// The cursor and the preview of the place a held stick would go.
void MatchstickScreen::pointerAt(QPoint point)
{
    if (!m_puzzle.acceptsSticks()) {
        setPreview(std::nullopt);
        unsetCursor();
        return;
    }
    if (m_puzzle.isHolding()) {
        // Has to precede heldKind(): hovering turns the held stick to suit the place below, and
        // the cursor should show the kind it has after that.
        const StickRef over = m_puzzle.hoverWhileHolding(toModel(point));
        setCursor(m_heldCursors[m_puzzle.heldKind()]);
        if (over.isNone())
            setPreview(std::nullopt);
        else
            setPreview(QLine(toQt(m_puzzle.cell(over.cell).lineStart(over.place)),
                             toQt(m_puzzle.cell(over.cell).lineEnd(over.place))));
        return;
    }
    if (m_puzzle.stickToTakeAt(toModel(point)).isNone())
        unsetCursor();
    else
        setCursor(m_takeCursor);
}

void MatchstickScreen::keyPressEvent(QKeyEvent* event)
{
    // Shortcuts are tried first, then the board keys, and what neither takes goes to ModuleScreen.
    if (runShortcut(event))
        return;
    if (pebble::boardKey(
            event, [this](int columns, int rows) { moveKeyCursor(columns, rows); }, [this] { pickOrPutAtCursor(); }))
        return event->accept();
    ModuleScreen::keyPressEvent(event);
}

// Ctrl+Z (or Backspace) undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes, wherever
// the keyboard is in the screen.
bool MatchstickScreen::runShortcut(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool undoKey = (control && !shift && event->key() == Qt::Key_Z) || event->key() == Qt::Key_Backspace;
    const bool redoKey = control && (event->key() == Qt::Key_Y || (shift && event->key() == Qt::Key_Z));
    // A shortcut whose button is disabled does nothing but is still accepted below, so it goes no
    // further; only other keys return false. Using click() instead of calling undo() or redo()
    // also brings the button's sounds.
    if (undoKey && m_undoButton->isEnabled())
        m_undoButton->click();
    else if (redoKey && m_redoButton->isEnabled())
        m_redoButton->click();
    else if (!undoKey && !redoKey)
        return false;
    event->accept();
    return true;
}

void MatchstickScreen::focusInEvent(QFocusEvent* event)
{
    update(); // the keyboard's cursor shows while the board has the keyboard
    ModuleScreen::focusInEvent(event);
}

void MatchstickScreen::focusOutEvent(QFocusEvent* event)
{
    update();
    ModuleScreen::focusOutEvent(event);
}

// The places the cursor may stand on: the sticks that can be taken, or with
// one in hand the empty places it can go to (its own among them).
std::vector<StickRef> MatchstickScreen::cursorPlaces() const
{
    std::vector<StickRef> places;
    const bool holding = m_puzzle.isHolding();
    for (int c = 0; c < m_puzzle.cellCount(); ++c) {
        for (int place = 0; place < kPlaceCount; ++place) {
            const StickRef ref{c, place};
            const MPoint at = toModel(placeTarget(ref));
            // Each place's target point goes through the same hit test as a click and is kept only
            // if the test leads back to that place. The keyboard thus offers no place that a click
            // there would not choose.
            if ((holding ? m_puzzle.emptyPlaceAt(at) : m_puzzle.stickToTakeAt(at)) == ref)
                places.push_back(ref);
        }
    }
    return places;
}

void MatchstickScreen::moveKeyCursor(int dx, int dy)
{
    const std::vector<StickRef> places = cursorPlaces();
    if (places.empty())
        return;
    const auto stands = std::find(places.begin(), places.end(), m_keyCursor) != places.end();
    // On first use, or when the old place is no longer valid, the key only brings the cursor to
    // the first place and the direction is ignored.
    if (!stands) {
        m_keyCursor = places.front();
    } else {
        // Taken before the loop, which overwrites m_keyCursor as nearer places turn up. On a tie
        // the earlier place in the list wins; with none in that direction the cursor stays.
        const QPoint from = placeTarget(m_keyCursor);
        int best = -1;
        for (const StickRef& place : places) {
            const int distance = arrowDistance(from, placeTarget(place), dx, dy);
            if (distance >= 0 && (best < 0 || distance < best)) {
                best = distance;
                m_keyCursor = place;
            }
        }
    }
    if (m_puzzle.isHolding())
        pointerAt(placeTarget(m_keyCursor)); // the held stick turns to the place and shows where it goes
    update();
}

void MatchstickScreen::pickOrPutAtCursor()
{
    const std::vector<StickRef> places = cursorPlaces();
    if (std::find(places.begin(), places.end(), m_keyCursor) == places.end()) {
        // The step (0, 0) is never used: the cursor is not on a valid place, so this puts it on
        // the first one. The first press therefore only shows the cursor and moves no stick.
        moveKeyCursor(0, 0);
        return;
    }
    const QPoint at = placeTarget(m_keyCursor);
    if (m_puzzle.isHolding()) {
        // A mouse would have hovered over the place first; this does the same, so the stick has
        // turned to the place before it is dropped.
        pointerAt(at);
        dropAt(at);
    } else {
        pickUpAt(at);
    }
    // pickUpAt() and dropAt() set the mouse cursor for the keyboard's place, which is not where
    // the mouse is.
    unsetCursor();
    update();
}

// A rounded outline around the place under the keyboard's cursor.
void MatchstickScreen::drawKeyCursor(QPainter& painter) const
{
    if (!hasFocus() || m_keyCursor.isNone())
        return;
    const std::vector<StickRef> places = cursorPlaces(); // a stick sent home by a peek leaves its place
    if (std::find(places.begin(), places.end(), m_keyCursor) == places.end())
        return;
    const MatchGrid& cell = m_puzzle.cell(m_keyCursor.cell);
    QPainterPath line(toQt(cell.lineStart(m_keyCursor.place)));
    line.lineTo(toQt(cell.lineEnd(m_keyCursor.place)));
    // The stroker turns the stick's line into a shape 18 wide, 9 to each side with round ends.
    // Only the edge of that shape is drawn, so the stick inside stays visible.
    QPainterPathStroker stroker;
    stroker.setWidth(18);
    stroker.setCapStyle(Qt::RoundCap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kKeyCursorColour, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroker.createStroke(line));
}

// ---------------------------------------------------------------- buttons

void MatchstickScreen::nextPuzzle()
{
    // One handler serves both looks of m_restartButton; whether to go on or to ask about a restart
    // is left to m_puzzle.
    setPreview(std::nullopt);
    m_puzzle.nextPuzzle();
}

void MatchstickScreen::undo()
{
    setPreview(std::nullopt);
    m_puzzle.undo();
}

void MatchstickScreen::redo()
{
    setPreview(std::nullopt);
    m_puzzle.redo();
}

void MatchstickScreen::peekStart()
{
    setPreview(std::nullopt);
    m_puzzle.peekStart();
}

void MatchstickScreen::peekEnd() { m_puzzle.peekEnd(); }

bool MatchstickScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button && (button == m_undoButton || button == m_redoButton)) {
        // The tips come sooner than the system's: a child will not wait for them.
        if (event->type() == QEvent::ToolTip)
            return true;
        // The timer is tied to the button, so it lapses if the button is destroyed first. The
        // system's own tip event is swallowed above, otherwise a second tip would follow this one.
        if (event->type() == QEvent::Enter)
            QTimer::singleShot(kTipDelayMs, button, [button] {
                // The pointer may have left again within the 100 ms.
                if (button->underMouse())
                    QToolTip::showText(QCursor::pos(), button->toolTip(), button, {}, kTipShowMs);
            });
        else if (event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return ModuleScreen::eventFilter(watched, event);
}

// ---------------------------------------------------------------- demonstration

QPoint MatchstickScreen::placeTarget(StickRef stick) const
{
    const MatchGrid& cell = m_puzzle.cell(stick.cell);
    const QPoint start = toQt(cell.lineStart(stick.place));
    const QPoint end = toQt(cell.lineEnd(stick.place));
    if (stick.place < 3 || stick.place > 6)
        return (start + end) / 2;
    // The middle sticks cross at the centre: point a quarter along, clear of it.
    const int width = std::abs(end.x() - start.x());
    const int height = std::abs(end.y() - start.y());
    // The lines start at their upper end, place 5 on the right and the others on the left;
    // otherwise the point would miss the stick. Place 5 from (140, 100) to (100, 180) has width 40
    // and height 80, which gives (130, 120).
    const int x = stick.place == 5 ? start.x() - width / 4 : start.x() + width / 4;
    return {x, std::min(start.y(), end.y()) + height / 4};
}

bool MatchstickScreen::isDemonstrating() const { return m_animation->running(); }

// The child watches: the pointer takes back the moves made, then moves the
// sticks of the solution, from the event loop; the child's clicks and keys
// go nowhere meanwhile, and Escape shows the puzzle solved at once.
void MatchstickScreen::showDemonstration()
{
    // The running test comes first, so pressing the button during a demonstration does not call
    // useDemonstration() again.
    if (isDemonstrating() || !m_puzzle.useDemonstration())
        return;
    setPreview(std::nullopt);
    // The drawn pointer sets out from the real one, or from the middle of the board if the mouse
    // is outside it.
    QPoint start = mapFromGlobal(QCursor::pos());
    if (!rect().contains(start))
        start = rect().center();
    pointWith(kButtonCursor, start);
    takeBackMoves();
    // Queued, so that the solution is read only after the child's moves have been taken back.
    m_animation->then([this] {
        const std::vector<SolutionMove> moves = m_puzzle.solutionMoves();
        playMove(moves, 0);
    });
    // Already in line when playMove() adds its steps from inside the step above. It must still run
    // after them, so this depends on Animation placing such nested steps ahead of the waiting
    // ones.
    m_animation->then([this] { endDemonstration(); });
}

void MatchstickScreen::takeBackMoves()
{
    // The count is fixed now, while the queued steps that lower it run later.
    const int moves = m_puzzle.movesMade();
    if (moves == 0)
        return;
    pointWith(kButtonCursor, demoPointerAt());
    glide(m_undoButton->geometry().center(), 10);
    // Each move takes 700 ms, a pause of 500 and a press of 200, so two moves need 1.4 seconds
    // after the glide.
    for (int i = 0; i < moves; ++i) {
        m_animation->wait(500);
        m_animation->then([this] {
            play(SoundId::ButtonDown);
            // setDown() changes only the look and triggers no click, which is why undo() is called
            // directly in the release step.
            m_undoButton->setDown(true);
        });
        m_animation->wait(200);
        m_animation->then([this] {
            play(SoundId::ButtonUp);
            m_undoButton->setDown(false);
            undo();
        });
    }
}

// Move k of the solution, then the next while the puzzle is not solved.
void MatchstickScreen::playMove(const std::vector<SolutionMove>& moves, int k)
{
    // The moves are indexed by k below, so the list needs an entry for each k under movesAllowed()
    // that is reached while the puzzle is unsolved.
    if (k >= m_puzzle.movesAllowed() || m_puzzle.isSolved())
        return;
    pointWith(kTakeCursor, demoPointerAt());
    const QPoint from = placeTarget(moves[k].from);
    glide(from, 20);
    m_animation->wait(500);
    // The same calls as for a mouse press, so the demonstration obeys the puzzle's own rules.
    m_animation->then([this, from] {
        pointerAt(from);
        pickUpAt(from);
        // The max() keeps the index valid should heldKind() be negative.
        pointWith(kHeldCursors[std::max(0, m_puzzle.heldKind())], from);
    });
    m_animation->wait(400);
    const QPoint to = placeTarget(moves[k].to);
    glide(to, 30);
    m_animation->wait(500);
    // The list is captured by value: the reference leads to a local of the calling step, which is
    // gone when this one runs. The next move is queued only after this drop, so playMove() can see
    // whether the puzzle is solved.
    m_animation->then([this, to, moves, k] {
        pointerAt(to);
        dropAt(to);
        pointWith(kTakeCursor, to);
        playMove(moves, k + 1);
    });
}

void MatchstickScreen::endDemonstration()
{
    m_pointer->hide();
    redraw();
    // Mouse moves were ignored during the demonstration, so the real cursor is brought up to date
    // here.
    pointerAt(mapFromGlobal(QCursor::pos()));
}

void MatchstickScreen::glide(QPoint to, int stepMs)
{
    // Put in the queue so that the starting point is read when the glide's turn comes, not while
    // earlier steps have yet to move the pointer.
    m_animation->then([this, to, stepMs] { glideFrom(to, stepMs); });
}

// From where the pointer stands when the glide starts, one eased step a frame.
void MatchstickScreen::glideFrom(QPoint to, int stepMs)
{
    const QPoint from = demoPointerAt();
    const std::vector<pebble::GlidePoint> path = pebble::glidePath(from.x(), from.y(), to.x(), to.y());
    m_animation->frames(int(path.size()), stepMs, [this, path](int step) {
        const QPoint point(path[step].x, path[step].y);
        // Each point on the way counts as a hover, so the held stick turns and the preview appears
        // as under a real mouse. The cursor is chosen after that, from the kind the stick then
        // has.
        pointerAt(point);
        pointWith(m_puzzle.isHolding() ? kHeldCursors[m_puzzle.heldKind()] : m_pointerCursor, point);
    });
}

// The widget's corner plus its hot spot is the point shown: corner (90, 40) and hot spot (10, 2)
// mean (100, 42).
QPoint MatchstickScreen::demoPointerAt() const { return m_pointer->pos() + m_pointer->hotSpot(); }

void MatchstickScreen::pointWith(int cursorId, QPoint point)
{
    // A glide calls this for every frame, so the picture is changed only when the id differs.
    if (cursorId != m_pointerCursor) {
        m_pointer->setCursorId(cursorId);
        m_pointerCursor = cursorId;
    }
    m_pointer->pointAt(point);
}

// ---------------------------------------------------------------- callbacks and timers

void MatchstickScreen::enableUndo(bool enable) { m_undoButton->setEnabled(enable); }
void MatchstickScreen::enableRedo(bool enable) { m_redoButton->setEnabled(enable); }
void MatchstickScreen::enableDemonstration(bool enable) { m_demonstrateButton->setEnabled(enable); }

// Only the skin changes; the click stays connected to nextPuzzle() in both looks.
void MatchstickScreen::showNextLook(bool next) { m_restartButton->setSkin(next ? kNextSkin : kRestartSkin); }

bool MatchstickScreen::askRestart() { return pebble::askRestartGame(this); }

void MatchstickScreen::play(SoundId sound) { pebble::playSound(sound); }

void MatchstickScreen::startLevelRise()
{
    m_bannerX = kBannerRest;
    // If the banner is still running, it starts again from kBannerRest on the same timer; a second
    // timer would lose the id of the first.
    if (m_bannerTimer == 0)
        m_bannerTimer = startTimer(kBannerTickMs, Qt::PreciseTimer);
}

void MatchstickScreen::celebrateSolve() { m_cheer->play(kCheerArea); }

// The banner crosses on its own timer, not as an animation: the buttons
// ("next" above all) stay usable while it runs.
void MatchstickScreen::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_bannerTimer)
        return;
    m_bannerX -= kBannerStep;
    // From -224 the next step gives -232, which is past -228 and ends the run. The position is
    // reset before the redraw below, so the last picture has the banner back at rest.
    if (m_bannerX < kBannerLeftmost) {
        m_bannerX = kBannerRest;
        stopBanner();
    }
    redraw();
}

void MatchstickScreen::stopBanner()
{
    if (m_bannerTimer != 0)
        killTimer(m_bannerTimer);
    // Zero stands for no timer, which lets startLevelRise() start one again.
    m_bannerTimer = 0;
}

void MatchstickScreen::stopTimers()
{
    stopBanner();
    m_animation->stop();
    // Stopping the animation between the two halves of a demonstrated undo would leave the button
    // looking pressed. The pointer tests here and below allow for a screen whose setUp() has not
    // yet made these objects.
    if (m_undoButton)
        m_undoButton->setDown(false);
    if (m_pointer)
        m_pointer->hide();
    if (m_cheer)
        m_cheer->stop();
}

void MatchstickScreen::reportUnusableLevel(const std::wstring& message)
{
    // Always queued first, since the puzzle may be in the middle of a step when it reports.
    m_pendingReports.push_back(QString::fromStdWString(message));
    showPendingReports();
}

// Told once the screen is in place and the puzzle has finished its step.
void MatchstickScreen::showPendingReports()
{
    if (!m_open || m_pendingReports.empty())
        return;
    // Runs from the event loop once the present calls have returned, and lapses if the screen is
    // destroyed first. Three reports in one step start three timers: the first shows all three and
    // the others find the list empty.
    QTimer::singleShot(0, this, [this] {
        // The list is emptied before the first box opens, because events go on while a box is up
        // and a new report could be added to the list during the loop.
        const std::vector<QString> reports = std::exchange(m_pendingReports, {});
        for (const QString& report : reports)
            pebble::showMessage(this, report, QStringLiteral("消息"), QMessageBox::Warning);
    });
}
