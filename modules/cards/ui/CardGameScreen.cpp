#include "CardGameScreen.h"

#include "PictureIds.h"
#include "platform/Announce.h"
#include "platform/DemoPointer.h"
#include "platform/MessageBox.h"
#include "platform/PressGuard.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/PlayArea.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using namespace cards;

QPoint CardGameScreen::s_celebrationAt{0, 0};
QPoint CardGameScreen::s_celebrationVelocity{8, 12};
bool CardGameScreen::s_promptShowsNext = true;

namespace {

// A carry of the demonstration: the frames of its glide, and the pause after it.
constexpr int kCarryFrames = 30;
constexpr int kCarryFrameMs = 10;
constexpr int kPauseAfterCarryMs = 400;

constexpr QSize kButtonSize(115, 34);

QPoint centre(const QRect& r) { return {r.left() + r.width() / 2, r.top() + r.height() / 2}; }

QString fromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// The help texts are written with CR LF line breaks; Qt breaks at LF alone.
QString lines(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString itemLineText(int item)
{
    static const char* const kTiles[kTileCount] = {"+", "-", "×", "÷", "(", ")"};
    if (isCard(item))
        return QString::number(cardValue(item));
    return QString::fromUtf8(kTiles[item - kFirstTileItem]);
}

QString dealText(const cards::CardProblem& problem)
{
    QStringList values;
    for (int value : problem.values)
        values << QString::number(value);
    return values.join(QLatin1Char(' '));
}

// The table in words, for screen readers: the deal, the cards still on the
// table and the expression built so far with its value.
QString tableWords(const cards::CardGame& game)
{
    if (!game.hasCurrentProblem())
        return QString();
    QStringList onTable, expression;
    for (int place = 0; place < kCardPlaceCount; ++place)
        if (isCard(game.itemAt(place)))
            onTable << itemLineText(game.itemAt(place));
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (const int item = game.itemAt(kFirstSlot + slot); item != kNothing)
            expression << itemLineText(item);
    return QStringLiteral("四张牌：%1。桌上：%2。算式：%3，得 %4。要凑成 %5。")
        .arg(dealText(game.current()), onTable.isEmpty() ? QStringLiteral("没有牌") : onTable.join(QLatin1Char(' ')),
             expression.isEmpty() ? QStringLiteral("空") : expression.join(QLatin1Char(' ')),
             fromWide(game.resultText()), QString::number(game.target()));
}

} // namespace

CardGameScreen::CardGameScreen(QWidget* host)
    : ModuleScreen(
        ModuleInfo{ModuleId::Cards, SlideFrom::Right, SlideSchedule::Accelerating, SlideSchedule::Accelerating}, host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
}

CardGameScreen::~CardGameScreen()
{
    reportOpenDeals();
    m_bestScore = std::max(m_bestScore, m_game.score());
    m_report.end(QStringLiteral("played"), m_bestScore);
}

// The four values as problem, the first answer (or 无解) as answer, the
// child's expression or claim as given.
void CardGameScreen::problemJudged(int index, bool demonstrated)
{
    const cards::CardProblem& problem = m_game.problem(index);
    const QString noSolution = QStringLiteral("无解");
    const QString answer = problem.answers.empty() ? noSolution : QString::fromStdWString(problem.answers.front());
    const bool claimed = problem.verdict == Verdict::Wrong || problem.answers.empty();
    const QString given = claimed
        ? noSolution
        : QString::fromStdWString(cards::CardGame::displayForm(m_game.expressionText(), m_game.target()));
    const char* verdict = demonstrated      ? record::kShown
        : problem.verdict == Verdict::Right ? record::kRight
                                            : record::kWrong;
    m_report.item(dealText(problem), answer, demonstrated ? QStringList() : QStringList{given}, verdict, demonstrated);
}

void CardGameScreen::reportOpenDeals()
{
    for (int i = 0; i <= m_game.lastProblem(); ++i) {
        const cards::CardProblem& problem = m_game.problem(i);
        if (problem.isOpen())
            m_report.item(dealText(problem), QString(), {}, record::kSkipped);
    }
}

void CardGameScreen::setUp()
{
    processRandom().seedWithTime();

    createButtons();
    m_background = pebble::loadBitmap(pics::CardsBackground);
    m_carryCanvas = pebble::loadBitmap(pics::CardsDragCanvas);
    m_marks = {pebble::loadAlphaPng(pics::CardsRightMark), pebble::loadAlphaPng(pics::CardsListRightMark),
               pebble::loadAlphaPng(pics::CardsWrongMark), pebble::loadAlphaPng(pics::CardsListWrongMark)};
    m_cursorMark = pebble::loadAlphaPng(pics::CardsKeyCursor);
    m_backBuffer = pebble::screenImage(QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight), QImage::Format_RGB32);

    m_helpFont = pebble::makeFont(pebble::Face::Text, 100);
    m_listFont = pebble::makeFont(pebble::Face::Serif, 120);
    m_mediumFont = pebble::makeFont(pebble::Face::Sans, 160);
    m_largeFont = pebble::makeFont(pebble::Face::Sans, 300);
    // Hinting snaps the prompt's strokes to whole pixels, which reads as
    // jagged in red on the green table; unhinted it is as smooth as the rest.
    m_promptFont = m_mediumFont;
    m_promptFont.setStyleStrategy(QFont::PreferAntialias);
    m_promptFont.setHintingPreference(QFont::PreferNoHinting);
    computeLayout();

    m_carriedPicture = new QLabel(this);
    m_carriedPicture->setObjectName(QStringLiteral("carriedPicture"));
    m_carriedPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_carriedPicture->setGeometry(m_cardPlaces[0]);
    m_carriedPicture->hide();
    m_pointer = new DemoPointer(this, pics::CursorClosedHand);

    m_report.begin(QString());
    m_game.newGame(); // a fresh game object asks nothing; the clock starts here
    slideIn();
}

void CardGameScreen::createButtons()
{
    struct Command {
        SkinButton** button;
        const char* name; // the object name the button is found by
        int normal, down, over;
        QPoint at;
        void (CardGameScreen::*action)();
    };
    // Made in the order Tab goes: the bottom row left to right, 提示 above 无解 before it.
    const Command commands[] = {
        {&m_returnButton,
         "back",
         pics::CardsBackNormal,
         pics::CardsBackDown,
         pics::CardsBackOver,
         {61, 659},
         &CardGameScreen::returnToMenu},
        {&m_restoreButton,
         "restore",
         pics::CardsRestoreNormal,
         pics::CardsRestoreDown,
         pics::CardsRestoreOver,
         {248, 659},
         &CardGameScreen::restoreDeal},
        {&m_newGameButton,
         "newGame",
         pics::CardsNewGameNormal,
         pics::CardsNewGameDown,
         pics::CardsNewGameOver,
         {435, 659},
         &CardGameScreen::startNewGame},
        {&m_demonstrateButton,
         "demonstrate",
         pics::ModuleHintNormal,
         pics::ModuleHintDown,
         pics::ModuleHintOver,
         {778, 586},
         &CardGameScreen::showDemonstration},
        {&m_noSolutionButton,
         "noSolution",
         pics::CardsNoSolutionNormal,
         pics::CardsNoSolutionDown,
         pics::CardsNoSolutionOver,
         {778, 659},
         &CardGameScreen::claimNoSolution},
    };
    for (const Command& command : commands) {
        auto* button = new SkinButton(this);
        button->setObjectName(QLatin1String(command.name));
        button->setGeometry(QRect(command.at, kButtonSize));
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the keyboard on the board
        button->setSkin(
            {.normal = command.normal, .down = command.down, .over = command.over, .mask = pics::ModuleButtonMask});
        connect(button, &QAbstractButton::clicked, this, command.action);
        *command.button = button;
    }
    // All but 还原 start, end or leave a deal or a game: one press each.
    for (SkinButton* button : {m_returnButton, m_newGameButton, m_demonstrateButton, m_noSolutionButton})
        pebble::PressGuard::install(button);
}

void CardGameScreen::computeLayout()
{
    const int w = kCardWidth;
    const int h = kCardHeight;
    m_deckPile = QRect(575, 155, w, h);
    for (int i = 0; i < kCardPlaceCount; ++i)
        m_cardPlaces[i] = QRect(250 + i * (5 + w), 155, w, h);
    for (int i = 0; i < 13; ++i) {
        m_rowSlots[i] = QRect(22 + i * (w + 1), 310, w, h);
        m_lineSlots[i] = m_rowSlots[i].translated(0, 100);
    }
    for (int l = 0; l < kTileCount; ++l)
        m_tiles[l] = QRect(252 + l * (w + 1), 537, w, h);
    for (int r = 0; r < kProblemCount; ++r)
        m_problemRows[r] = pebble::ltrb(705, 15 + 20 * r, 800, 35 + 20 * r);
    m_answersPanel = pebble::ltrb(800, 15, 970, 275);
    m_scorePanel = pebble::ltrb(5, 105, 235, 295);
    m_tablePanel = pebble::ltrb(245, 5, 665, 285);
    m_listPanel = pebble::ltrb(675, 5, 975, 285);
    m_bandPanel = pebble::ltrb(5, 295, 975, 515);
    m_helpPanel = pebble::ltrb(5, 525, 235, 645);
}

QRect CardGameScreen::placeRect(int place) const
{
    if (isCardPlace(place))
        return m_cardPlaces[place];
    if (isSlot(place))
        return m_rowSlots[place - kFirstSlot];
    if (isTile(place))
        return m_tiles[place - kFirstTile];
    if (place == kEqualsSlot || place == kTargetSlot)
        return m_rowSlots[place - kEqualsSlot + kSlotCount];
    return {};
}

QRect CardGameScreen::deckTopRect() const
{
    const int shift = m_game.cardsLeft() / 4;
    return m_deckPile.translated(shift, shift);
}

// ---------------------------------------------------------------- drawing

void CardGameScreen::render(Panels panels, const QRegion& extra)
{
    // Only the score panel changed, and on the clock's tick (once a second)
    // only the clock's line: the rest of the picture is not drawn again for it.
    if (panels == Panel::Score && extra.isEmpty()) {
        const bool clockOnly = m_shownScore == scoreFigures();
        m_shownScore = scoreFigures();
        renderArea(clockOnly ? scoreLine(0).adjusted(scoreNumbersAt(), 0, 0, 0) : m_scorePanel);
        return;
    }
    QPainter painter(&m_backBuffer);
    drawAll(painter, m_backBuffer.rect());
    painter.end();
    pebble::announce(this, tableWords(m_game));

    QRegion region = panelRegion(panels) + extra;
    if (m_shownScore != scoreFigures())
        region += m_scorePanel; // the clock's ticks show only the clock from here on
    m_shownScore = scoreFigures();
    if (!region.isEmpty())
        repaint(region);
}

void CardGameScreen::renderArea(const QRect& area)
{
    QPainter painter(&m_backBuffer);
    painter.setClipRect(area);
    drawAll(painter, area);
    painter.end();
    repaint(area);
}

void CardGameScreen::drawAll(QPainter& painter, const QRect& area) const
{
    drawBackground(painter, area);
    painter.setPen(Qt::black);
    // The parts that cannot reach area are left out: their text is what costs.
    const QRect belowTable(m_bandPanel.left(), m_bandPanel.top(), m_bandPanel.width(),
                           m_backBuffer.height() - m_bandPanel.top());
    if (m_game.hasCurrentProblem()) {
        if (area.intersects(m_tablePanel))
            drawTable(painter);
        if (area.intersects(belowTable)) { // the row, the line and the tiles
            drawExpressionRow(painter);
            drawExpressionLine(painter);
        }
        if (area.intersects(m_listPanel)) {
            drawProblemList(painter);
            drawAnswers(painter);
        }
    }
    if (area.intersects(m_scorePanel))
        drawScore(painter, area);
    if (area.intersects(m_helpPanel))
        drawHelp(painter);
    drawKeyCursor(painter);
}

void CardGameScreen::drawBackground(QPainter& painter, const QRect& area) const
{
    if (m_background.isNull())
        painter.fillRect(area, QColor(22, 96, 52));
    else
        pebble::drawPart(painter, area.topLeft(), m_background, area); // the source in units, not pixels
}

void CardGameScreen::drawItem(QPainter& painter, QPoint at, int item) const
{
    m_cardPainter.draw(painter, at, item, isCard(item) ? Side::FaceUp : Side::FaceDown);
}

void CardGameScreen::drawTable(QPainter& painter) const
{
    const CardProblem& problem = m_game.current();
    if (problem.verdict == Verdict::Right)
        painter.drawImage(345, 25, m_marks[0]);
    else if (problem.verdict == Verdict::Wrong)
        painter.drawImage(465, 25, m_marks[2]);
    for (int a = 1; a <= m_game.cardsLeft() / 4; ++a)
        m_cardPainter.draw(painter, m_deckPile.topLeft() + QPoint(a, a), kDeckBack, Side::FaceDown);
    for (int i = 0; i < kCardPlaceCount; ++i) {
        m_cardPainter.draw(painter, m_cardPlaces[i].topLeft(), kEmptyPlace, Side::FaceUp);
        if (problem.cards[i] != kNothing)
            drawItem(painter, m_cardPlaces[i].topLeft(), problem.cards[i]);
    }
}

void CardGameScreen::drawExpressionRow(QPainter& painter) const
{
    for (int k = 0; k < kSlotCount; ++k) {
        m_cardPainter.draw(painter, m_rowSlots[k].topLeft(), kEmptyPlace, Side::FaceUp);
        if (const int item = m_game.current().expression[k]; item != kNothing)
            drawItem(painter, m_rowSlots[k].topLeft(), item);
    }
    painter.setFont(m_largeFont);
    painter.setPen(QColor(255, 0, 0));
    const QRect equals = placeRect(kEqualsSlot);
    const QRect target = placeRect(kTargetSlot);
    m_cardPainter.draw(painter, equals.topLeft(), kEqualsBack, Side::FaceDown);
    m_cardPainter.draw(painter, target.topLeft(), kEqualsBack, Side::FaceDown);
    painter.drawText(equals, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("="));
    painter.drawText(target, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_game.target()));
    painter.setPen(Qt::black);

    for (int l = 0; l < kTileCount; ++l)
        m_cardPainter.draw(painter, m_tiles[l].topLeft(), kFirstTileItem + l, Side::FaceDown);

    const bool showHover = isSlot(m_hoverPlace) || (isCardPlace(m_hoverPlace) && isCard(m_game.dragItem()));
    if (showHover) {
        const QRect hover = placeRect(m_hoverPlace);
        m_cardPainter.draw(painter, hover.topLeft(), kHighlight, Side::FaceDown);
    }
}

void CardGameScreen::drawExpressionLine(QPainter& painter) const
{
    painter.setFont(m_largeFont);
    painter.setPen(Qt::black);
    for (int k = 0; k < kSlotCount; ++k)
        if (const int item = m_game.current().expression[k]; item != kNothing)
            painter.drawText(m_lineSlots[k], Qt::AlignCenter | Qt::TextSingleLine, itemLineText(item));
    painter.drawText(m_lineSlots[kSlotCount], Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("="));
    drawResult(painter, m_lineSlots[kSlotCount + 1]);
}

void CardGameScreen::drawResult(QPainter& painter, const QRect& rect) const
{
    const QString result = fromWide(m_game.resultText());
    painter.setFont(result.size() > 2 ? m_mediumFont : m_largeFont);
    const qsizetype bar = result.indexOf(QLatin1Char('/'));
    if (bar < 0) {
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, result);
        return;
    }
    const int half = rect.height() / 2;
    const QRect upper(rect.left(), rect.top(), rect.width(), half);
    const QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, result.left(bar));
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, result.mid(bar + 1));
    painter.fillRect(rect.left(), rect.top() + (rect.height() - 2) / 2, rect.width(), 1, painter.pen().color());
}

void CardGameScreen::drawProblemList(QPainter& painter) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(m_listFont);
    painter.drawRoundedRect(m_problemRows[m_game.currentProblemIndex()].adjusted(0, 0, -1, -1), 2.5, 2.5);
    for (int r = 0; r <= m_game.lastProblem(); ++r) {
        const CardProblem& problem = m_game.problem(r);
        QString text;
        for (int value : problem.values)
            text += value < 10 ? QStringLiteral("  %1,").arg(value) : QStringLiteral("%1,").arg(value);
        text.chop(1);
        painter.drawText(m_problemRows[r], Qt::AlignCenter | Qt::TextSingleLine, text);
        const QPoint mark = m_problemRows[r].topLeft() - QPoint(22, 0);
        if (problem.verdict == Verdict::Right)
            painter.drawImage(mark, m_marks[1]);
        else if (problem.verdict == Verdict::Wrong)
            painter.drawImage(mark, m_marks[3]);
    }
}

QFont CardGameScreen::fontToFit(const QFont& base, const QStringList& lines, int width)
{
    auto widest = [&lines](const QFont& font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    };
    QFont font = base;
    while (font.pixelSize() > 8 && widest(font) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QRect CardGameScreen::answerLineRect(int line) const
{
    return QRect(QPoint(m_answersPanel.left() + kAnswerMarginLeft, m_problemRows[line].top()),
                 QPoint(m_answersPanel.right() - kAnswerMarginRight, m_problemRows[line].bottom()));
}

void CardGameScreen::drawAnswers(QPainter& painter) const
{
    painter.drawRoundedRect(m_answersPanel.adjusted(0, 0, -1, -1), 2.5, 2.5);
    const CardProblem& problem = m_game.current();
    if (problem.answerCount == 0) {
        painter.drawText(m_answersPanel, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("此题无解"));
        return;
    }
    // The panel has a line beside each problem row; a longer list is cut there.
    const int shown = std::min<int>(static_cast<int>(problem.answers.size()), kProblemCount);
    QStringList answers;
    for (int i = 0; i < shown; ++i)
        answers << fromWide(problem.answers[i]);
    // Some faces standing in for the serif face run wider: a problem whose
    // longest answer would reach the frame has all its answers set smaller.
    painter.setFont(fontToFit(m_listFont, answers, answerLineRect(0).width()));
    for (int i = 0; i < shown; ++i)
        painter.drawText(answerLineRect(i), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, answers[i]);
    painter.setFont(m_listFont);
}

namespace {
const char* const kScoreLabels[] = {"　时　间:", "　得　分:", "　答对数:", "　答错数:", "　移动数:"};
} // namespace

// Measured once: the clock's tick draws its figures every second.
int CardGameScreen::scoreNumbersAt() const
{
    if (m_scoreNumbersAt == 0) {
        const QFontMetrics metrics(m_listFont);
        for (const char* label : kScoreLabels)
            m_scoreNumbersAt = std::max(m_scoreNumbersAt, metrics.horizontalAdvance(QString::fromUtf8(label)));
        m_scoreNumbersAt += metrics.horizontalAdvance(QStringLiteral("  "));
    }
    return m_scoreNumbersAt;
}

QRect CardGameScreen::scoreLine(int row) const
{
    const int pitch = m_scorePanel.height() / 10;
    return QRect(m_scorePanel.left(), m_scorePanel.top() + 2 * row * pitch, m_scorePanel.width(), 2 * pitch);
}

std::array<int, 4> CardGameScreen::scoreFigures() const
{
    return {m_game.score(), m_game.correct(), m_game.wrong(), m_game.moves()};
}

void CardGameScreen::drawScore(QPainter& painter, const QRect& area) const
{
    // Labels and numbers sit on a fixed pitch of ten lines per panel, so the
    // Chinese labels and the digits beside them share their lines whatever
    // fonts stand in for the faces.
    const int minutes = m_game.seconds() / 60;
    const int seconds = m_game.seconds() % 60;
    const QString values[]
        = {QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0')),
           QString::number(m_game.score()), QString::number(m_game.correct()), QString::number(m_game.wrong()),
           QString::number(m_game.moves())};
    const int pitch = m_scorePanel.height() / 10;
    painter.setFont(m_listFont);
    const int numbersAt = scoreNumbersAt();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    for (int row = 0; row < 5; ++row) {
        const QRect line(m_scorePanel.left(), m_scorePanel.top() + pitch / 2 + 2 * row * pitch, m_scorePanel.width(),
                         pitch);
        const QRect value = line.adjusted(numbersAt, 0, 0, 0);
        if (area.intersects(scoreLine(row).adjusted(0, 0, numbersAt - m_scorePanel.width(), 0))) {
            painter.setPen(Qt::black);
            painter.drawText(line, flags, QString::fromUtf8(kScoreLabels[row]));
        }
        if (area.intersects(scoreLine(row).adjusted(numbersAt, 0, 0, 0))) {
            painter.setPen(QColor(230, 0, 0));
            painter.drawText(value, flags, values[row]);
        }
    }
}

// Every help text keeps clear of the panel's frame; the longest lines are
// set a little smaller rather than run against it.
void CardGameScreen::drawHelp(QPainter& painter) const
{
    const QRect inside = m_helpPanel.adjusted(kHelpMargin, 0, -kHelpMargin, 0);
    painter.setFont(fontToFit(m_helpFont, m_helpText.split(QLatin1Char('\n')), inside.width()));
    painter.setPen(QColor(120, 0, 0));
    if (m_helpText.contains(QLatin1Char('\n')))
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop, m_helpText);
    else
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, m_helpText);
}

QRegion CardGameScreen::panelRegion(Panels panels) const
{
    const std::pair<Panel, QRect> rects[] = {{Panel::Score, m_scorePanel},
                                             {Panel::Table, m_tablePanel},
                                             {Panel::List, m_listPanel},
                                             {Panel::Band, m_bandPanel},
                                             {Panel::Help, m_helpPanel}};
    QRegion region;
    for (const auto& [panel, rect] : rects)
        if (panels.has(panel))
            region += rect;
    return region;
}

QRegion CardGameScreen::neighbourhood(int place) const
{
    QRegion region;
    const int first = isCardPlace(place) ? 0 : kFirstSlot;
    const int last = isCardPlace(place) ? kCardPlaceCount - 1 : kFirstTile - 1;
    for (int p = std::max(first, place - 1); p <= std::min(last, place + 1); ++p)
        region += placeRect(p);
    return region;
}

void CardGameScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        pebble::drawPart(painter, r.topLeft(), m_backBuffer, r);
    // The host may give the screen a pixel more than the picture covers.
    const QRegion outside = event->region() - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_backBuffer)));
    for (const QRect& r : outside)
        painter.fillRect(r, QColor(22, 96, 52));
}

// ---------------------------------------------------------------- mouse

void CardGameScreen::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_cursorShown) {
        m_cursorShown = false; // the mouse has taken over
        render({}, keyCursorRect());
    }
    // A press while the show runs is for the show: it ends it (once the card
    // has bounced) and does nothing else, its release included.
    m_pressForShow = m_timers.count(GameTimer::Celebration) > 0;
    if (m_pressForShow) {
        if (m_bounceCount > 0)
            endCelebration();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = point;
        m_dragged = false;
        showHelpAndCursorFor(point); // a finger shows no hover: its tap explains the part
        pickUpAt(point);
    } else if (event->button() == Qt::RightButton)
        quickMoveAt(point);
}

void CardGameScreen::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a left double click is an ordinary press; a right
    // double click restores the problem instead of a second quick move.
    if (event->button() == Qt::RightButton)
        restoreAt(event->position().toPoint());
    else
        mousePressEvent(event);
}

void CardGameScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(m_pressForShow, false))
        return;
    if (event->button() == Qt::LeftButton)
        dropAt(event->position().toPoint());
}

void CardGameScreen::mouseMoveEvent(QMouseEvent* event)
{
    // The demonstration carries the item now: the real mouse must not
    // move it, drop it on a button or end the celebration it leads to.
    if (m_animation.running())
        return;
    const QPoint point = event->position().toPoint();
    if ((point - m_pressPoint).manhattanLength() > QApplication::startDragDistance())
        m_dragged = true;
    followMouse(point);
}

int CardGameScreen::placeToTakeAt(QPoint point) const
{
    for (int place = 0; place < kPlaceCount; ++place) {
        const bool takeable = isTile(place) || m_game.itemAt(place) != kNothing;
        if (takeable && placeRect(place).contains(point))
            return place;
    }
    return kNothing;
}

int CardGameScreen::emptyPlaceAt(QPoint point, bool cardPlaces) const
{
    const int first = cardPlaces ? 0 : kFirstSlot;
    for (int place = first; place < kFirstTile; ++place)
        if (m_game.itemAt(place) == kNothing && placeRect(place).contains(point))
            return place;
    return kNothing;
}

bool CardGameScreen::overButton(QPoint point) const
{
    for (const SkinButton* button :
         {m_returnButton, m_restoreButton, m_newGameButton, m_noSolutionButton, m_demonstrateButton})
        if (button->isVisible() && button->geometry().contains(point))
            return true;
    return false;
}

void CardGameScreen::pickUpAt(QPoint point)
{
    if (m_bounceCount != 0)
        endCelebration();
    if (!m_game.isCarrying()) {
        for (int r = 0; r <= m_game.lastProblem(); ++r)
            if (m_problemRows[r].contains(point))
                m_game.selectProblem(r);
    }
    if (!m_game.isCurrentOpen() || m_game.isCarrying())
        return;
    const int place = placeToTakeAt(point);
    m_game.pickUp(place);
    if (m_game.isCarrying()) {
        showCarriedPicture(place);
        m_lastMouse = point;
        showHelpAndCursorFor(point);
    }
}

// A left tap on an item moves it as a right click does: a finger has no right button.
bool CardGameScreen::isTap(QPoint release) const
{
    return !m_dragged && placeRect(m_game.dragSource()).contains(release);
}

void CardGameScreen::dropAt(QPoint point)
{
    if (m_game.isCarrying() && isTap(point)) {
        m_hoverPlace = m_previousHover = kNothing;
        hideCarriedPicture();
        m_game.quickMoveCarried();
        return;
    }
    m_keyCarry = false;
    if (m_game.isCarrying()) {
        const int place = emptyPlaceAt(point, isCard(m_game.dragItem()));
        // The highlight goes before the drop so it is not drawn over the item just put down.
        m_hoverPlace = m_previousHover = kNothing;
        hideCarriedPicture();
        m_game.drop(place);
    }
    if (deckTopRect().contains(point))
        dealOnRequest();
}

// The deck by mouse or key: a second press within the double-click interval
// is the same gesture, not a second deal.
void CardGameScreen::dealOnRequest()
{
    if (pebble::withinDoubleClick(m_lastDeal))
        return;
    m_lastDeal.start();
    m_game.deal();
}

void CardGameScreen::followMouse(QPoint point)
{
    if (m_game.isCarrying()) {
        if (overButton(point))
            finishCarry(); // a carried item never lands on a button
        else
            moveCarried(point);
    } else if (m_bounceCount > 2) {
        endCelebration();
    }
    showHelpAndCursorFor(point);
}

void CardGameScreen::moveCarried(QPoint point)
{
    m_carriedPicture->move(m_carriedPicture->pos() + point - m_lastMouse);
    m_lastMouse = point;
    const int hover = emptyPlaceAt(point, true);
    if (hover != kNothing) {
        m_hoverPlace = hover;
        if (hover != m_previousHover) {
            // The old highlight may lie beyond the new place's neighbours.
            const QRegion old = m_previousHover != kNothing ? QRegion(placeRect(m_previousHover)) : QRegion();
            m_previousHover = hover;
            render({}, neighbourhood(hover) + old);
        }
    } else if (m_hoverPlace != kNothing) {
        const int old = m_hoverPlace;
        m_hoverPlace = m_previousHover = kNothing;
        render({}, neighbourhood(old));
    }
}

void CardGameScreen::quickMoveAt(QPoint point)
{
    if (m_bounceCount != 0)
        endCelebration();
    if (m_game.isCurrentOpen())
        if (const int place = placeToTakeAt(point); place != kNothing)
            m_game.quickMove(place);
}

void CardGameScreen::restoreAt(QPoint point)
{
    if (!m_game.isCurrentOpen())
        return;
    for (int place = 0; place < kPlaceCount; ++place)
        if (!isSlot(place) && placeRect(place).contains(point))
            return;
    m_game.restore();
}

void CardGameScreen::showHelpAndCursorFor(QPoint point)
{
    if (m_bounceCount > 0) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (m_game.isCarrying()) {
        setCursor(pebble::programCursor(pics::CursorClosedHand));
        return;
    }
    bool blank = true;
    HelpTopic topic = m_helpTopic;
    auto test = [&](bool hit, HelpTopic areaTopic) {
        if (hit) {
            blank = false;
            topic = areaTopic;
        }
    };
    auto holding = [&](int first, int end) {
        for (int place = first; place < end; ++place)
            if (m_game.itemAt(place) != kNothing && placeRect(place).contains(point))
                return true;
        return false;
    };
    test(m_scorePanel.contains(point), HelpTopic::Score);
    test(holding(0, kFirstSlot), HelpTopic::CardPlaces);
    test(m_answersPanel.contains(point), HelpTopic::Answers);
    test(holding(kFirstSlot, kFirstTile), HelpTopic::Expression);
    test(holding(kFirstTile, kPlaceCount), HelpTopic::Tiles);
    for (int r = 0; r <= m_game.lastProblem(); ++r)
        test(m_problemRows[r].contains(point), HelpTopic::ProblemList);
    test(placeRect(kTargetSlot).contains(point), HelpTopic::Target);
    const bool onDeck = deckTopRect().contains(point);
    if (onDeck && m_game.cardsLeft() > 0)
        topic = HelpTopic::Deck;
    else if (blank && !onDeck)
        topic = HelpTopic::Blank;
    if (topic != m_helpTopic)
        setHelpTopic(topic);

    const bool onItem = m_helpTopic == HelpTopic::CardPlaces || m_helpTopic == HelpTopic::Expression
        || m_helpTopic == HelpTopic::Tiles;
    if (m_helpTopic == HelpTopic::ProblemList || m_helpTopic == HelpTopic::Deck)
        setCursor(pebble::programCursor(pics::CursorPointingHand));
    else if (onItem && m_game.isCurrentOpen())
        setCursor(pebble::programCursor(pics::CursorOpenHand));
    else
        setCursor(Qt::ArrowCursor);
}

QString CardGameScreen::helpTextOf(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Score:
        return lines("\r\n积分规则\r\n\r\n答对一道题加100分\r\n答错一道题扣100分\r\n移动一次牌，扣1分");
    case HelpTopic::CardPlaces:
        return lines("\r\n用鼠标左键拖动纸牌到下面的区域，\r\n组成一个算式。\r\n\r\n单击鼠标右键可以快速移动。");
    case HelpTopic::Answers:
        return lines("显示本题所有的正确答案。");
    case HelpTopic::Expression:
        return lines("\r\n算式的计算结果要等于最右侧的数字，\r\n本题即算答对。\r\n\r\n单击鼠标右键取消这张牌。");
    case HelpTopic::ProblemList:
        return lines("点击切换到不同的题目。");
    case HelpTopic::Tiles:
        return lines("\r\n用鼠标左键拖动纸牌到上面的区域，\r\n组成一个算式。\r\n\r\n单击鼠标右键可以快速移动。");
    case HelpTopic::Deck:
        return lines("点击此处发4张牌，产生1道题目。");
    case HelpTopic::Target:
        return lines("左侧算式计算结果要和此数字相等才行");
    case HelpTopic::Blank:
        return lines("\r\n在空白区域双击鼠标右键，\r\n\r\n可以把纸牌还原到初始位置。");
    }
    return {};
}

void CardGameScreen::setHelpTopic(HelpTopic topic)
{
    m_helpTopic = topic;
    m_helpText = helpTextOf(topic);
    render(Panel::Help);
}

void CardGameScreen::showCarriedPicture(int place)
{
    QImage picture = m_carryCanvas.isNull()
        ? pebble::screenImage(CardPainter::cardSize(), QImage::Format_ARGB32_Premultiplied)
        : m_carryCanvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_carryCanvas.isNull())
        picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        drawItem(painter, QPoint(0, 0), m_game.dragItem());
    }
    m_carriedPicture->setPixmap(QPixmap::fromImage(picture));
    m_carriedPicture->setGeometry(placeRect(place).translated(2, 2));
    m_carriedPicture->show();
    m_carriedPicture->raise();
}

void CardGameScreen::hideCarriedPicture() { m_carriedPicture->hide(); }

void CardGameScreen::finishCarry()
{
    if (m_game.isCarrying())
        dropAt(QPoint(0, 0)); // a point on no place: the item goes back
}

// ---------------------------------------------------------------- keyboard

namespace {

// The keyboard's rows, top to bottom: the card places and the deck, the
// expression slots, the tiles.
constexpr int kCursorRows = 3;

int cursorRowOf(int stop)
{
    if (isSlot(stop))
        return 1;
    if (isTile(stop))
        return 2;
    return 0;
}

std::vector<int> cursorStops(int row)
{
    std::vector<int> stops;
    if (row == 0) {
        for (int place = 0; place < kCardPlaceCount; ++place)
            stops.push_back(place);
        stops.push_back(CardGameScreen::kDeckStop);
    } else {
        const int first = row == 1 ? kFirstSlot : kFirstTile;
        const int end = row == 1 ? kFirstTile : kPlaceCount;
        for (int place = first; place < end; ++place)
            stops.push_back(place);
    }
    return stops;
}

bool isPress(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

} // namespace

QRect CardGameScreen::keyCursorRect() const
{
    const QRect stop = m_cursor == kDeckStop ? deckTopRect() : placeRect(m_cursor);
    return stop.adjusted(-4, -4, 4, 4);
}

void CardGameScreen::drawKeyCursor(QPainter& painter) const
{
    if (m_cursorShown && hasFocus())
        painter.drawImage(keyCursorRect().topLeft(), m_cursorMark);
}

void CardGameScreen::afterSlideIn() { setFocus(Qt::OtherFocusReason); }

void CardGameScreen::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_cursorShown = true;
    if (!m_backBuffer.isNull())
        render({}, keyCursorRect());
}

void CardGameScreen::focusOutEvent(QFocusEvent*)
{
    if (m_keyCarry)
        finishCarry(); // the keyboard went elsewhere: the item it carried goes back
    if (!m_backBuffer.isNull())
        render({}, keyCursorRect());
}

void CardGameScreen::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        ModuleScreen::keyPressEvent(event);
        return;
    }
    // A command button with the keyboard passes on what it does not take.
    if (qobject_cast<QAbstractButton*>(focusWidget())) {
        ModuleScreen::keyPressEvent(event);
        return;
    }
    // The first key after the show has begun ends it, as the mouse does.
    if (m_timers.count(GameTimer::Celebration) > 0) {
        if (m_bounceCount > 0)
            endCelebration();
        return;
    }
    // A held Return would pick up and put down, or deal, over and over.
    if (isPress(key) && event->isAutoRepeat())
        return;
    if (!boardKey(key))
        ModuleScreen::keyPressEvent(event);
}

bool CardGameScreen::boardKey(int key)
{
    const bool wasShown = m_cursorShown;
    m_cursorShown = true;
    switch (key) {
    case Qt::Key_Left:
        moveCursor(-1, 0);
        break;
    case Qt::Key_Right:
        moveCursor(1, 0);
        break;
    case Qt::Key_Up:
        moveCursor(0, -1);
        break;
    case Qt::Key_Down:
        moveCursor(0, 1);
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (m_game.isCarrying())
            finishCarry(); // the carried item goes back first
        else
            m_game.takeBackLast();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        finishCarry();
        m_game.selectProblem(m_game.currentProblemIndex() + (key == Qt::Key_PageUp ? -1 : 1));
        break;
    default:
        if (!isPress(key)) {
            m_cursorShown = wasShown;
            return false;
        }
        pressAtCursor();
    }
    if (!wasShown)
        render({}, keyCursorRect());
    return true;
}

// Up and down go to the stop of the next row nearest below or above.
void CardGameScreen::moveCursor(int across, int down)
{
    const int row = cursorRowOf(m_cursor);
    if (down != 0) {
        const int next = std::clamp(row + down, 0, kCursorRows - 1);
        if (next == row)
            return;
        const int x = keyCursorRect().center().x();
        int nearest = kNothing;
        for (int stop : cursorStops(next)) {
            const QRect rect = stop == kDeckStop ? deckTopRect() : placeRect(stop);
            if (nearest == kNothing || std::abs(rect.center().x() - x) < std::abs(placeRect(nearest).center().x() - x))
                nearest = stop;
        }
        placeKeyCursor(nearest);
        return;
    }
    const std::vector<int> stops = cursorStops(row);
    const auto at = std::find(stops.begin(), stops.end(), m_cursor) - stops.begin();
    placeKeyCursor(stops[std::clamp<qsizetype>(at + across, 0, qsizetype(stops.size()) - 1)]);
}

void CardGameScreen::placeKeyCursor(int stop)
{
    const QRect old = keyCursorRect();
    m_cursor = stop;
    if (m_keyCarry && m_game.isCarrying())
        carryToCursor();
    showHelpForCursor();
    render({}, QRegion(old) + keyCursorRect() + neighbourhood(m_cursor == kDeckStop ? 0 : m_cursor));
}

// The item carried by the keyboard hangs lifted above the cursor, and the
// place it would land on is lit as under the mouse.
void CardGameScreen::carryToCursor()
{
    m_carriedPicture->move(keyCursorRect().topLeft() + QPoint(12, -18));
    m_hoverPlace = m_previousHover = canPutDownAt(m_cursor) ? m_cursor : kNothing;
}

bool CardGameScreen::canPutDownAt(int place) const
{
    if (m_game.itemAt(place) != kNothing)
        return false;
    return isSlot(place) || (isCardPlace(place) && isCard(m_game.dragItem()));
}

// Picks up the item under the cursor; put down on its own place it moves
// quickly (as a tap does), on an empty place it lands there.
void CardGameScreen::pressAtCursor()
{
    if (m_cursor == kDeckStop) {
        if (!m_game.isCarrying())
            dealOnRequest();
        return;
    }
    if (!m_game.isCarrying()) {
        m_game.pickUp(m_cursor);
        if (m_game.isCarrying()) {
            m_keyCarry = true;
            showCarriedPicture(m_cursor);
            carryToCursor();
            render({}, neighbourhood(m_cursor));
        }
        return;
    }
    const bool tap = m_cursor == m_game.dragSource();
    if (!tap && !canPutDownAt(m_cursor))
        return;
    m_hoverPlace = m_previousHover = kNothing;
    m_keyCarry = false;
    hideCarriedPicture();
    if (tap)
        m_game.quickMoveCarried();
    else
        m_game.drop(m_cursor);
}

void CardGameScreen::showHelpForCursor()
{
    HelpTopic topic = m_helpTopic;
    if (m_cursor == kDeckStop) {
        if (m_game.cardsLeft() > 0)
            topic = HelpTopic::Deck;
    } else if (m_game.itemAt(m_cursor) != kNothing) {
        topic = isCardPlace(m_cursor) ? HelpTopic::CardPlaces
            : isSlot(m_cursor)        ? HelpTopic::Expression
                                      : HelpTopic::Tiles;
    }
    if (topic != m_helpTopic)
        setHelpTopic(topic);
}

// ---------------------------------------------------------------- buttons

void CardGameScreen::restoreDeal()
{
    finishCarry();
    m_game.restore();
}

void CardGameScreen::startNewGame()
{
    finishCarry();
    m_hoverPlace = m_previousHover = kNothing;
    m_helpTopic = HelpTopic::Blank;
    m_bestScore = std::max(m_bestScore, m_game.score());
    m_game.newGame();
}

void CardGameScreen::claimNoSolution()
{
    finishCarry();
    m_game.claimNoSolution();
}

// The game puts the cards back at once; the carries of the first answer
// follow one by one from the event loop.
void CardGameScreen::showDemonstration()
{
    finishCarry();
    for (const Carry& carry : m_game.startDemonstration())
        queueCarry(carry);
    m_animation.then([this] { endDemonstration(); });
}

// A carry goes like a mouse drag: picked up at the centre of its place, moved
// in a straight line to the centre of the slot with a hand drawn where the
// mouse would be, and dropped there; a pause before the next.
void CardGameScreen::queueCarry(const Carry& carry)
{
    m_animation.then([this, carry] {
        m_game.pickUp(carry.source);
        if (!m_game.isCarrying())
            return;
        showCarriedPicture(carry.source);
        m_lastMouse = centre(placeRect(carry.source));
        m_pointer->pointAt(m_lastMouse);
    });
    m_animation.frames(kCarryFrames, kCarryFrameMs, [this, carry](int frame) { showCarryFrame(carry, frame); });
    m_animation.then([this, carry] {
        m_hoverPlace = m_previousHover = kNothing;
        hideCarriedPicture();
        m_game.drop(carry.destination);
    });
    m_animation.wait(kPauseAfterCarryMs);
}

void CardGameScreen::showCarryFrame(const Carry& carry, int frame)
{
    if (!m_game.isCarrying())
        return;
    const QPoint from = centre(placeRect(carry.source));
    const QPoint to = centre(placeRect(carry.destination));
    const QPoint point = from + (to - from) * frame / (kCarryFrames - 1);
    const QRegion before = QRegion(m_carriedPicture->geometry()) + m_pointer->geometry();
    moveCarried(point);
    m_pointer->pointAt(point);
    render(Panel::Score | Panel::Table | Panel::List, before + m_carriedPicture->geometry() + m_pointer->geometry());
}

void CardGameScreen::endDemonstration()
{
    m_game.endDemonstration();
    m_pointer->hide();
    // All of it, not only where the hand was: with no celebration to redraw
    // the screen, a scaled screen keeps a pixel's edge of the hand and of
    // the carried card.
    update();
}

// ---------------------------------------------------------------- callbacks

void CardGameScreen::play(SoundId sound) { pebble::playSound(sound); }

void CardGameScreen::startGameTimer(GameTimer timer, int milliseconds)
{
    stopGameTimer(timer);
    m_timers[timer] = startTimer(milliseconds, Qt::PreciseTimer);
}

void CardGameScreen::stopGameTimer(GameTimer timer)
{
    if (auto it = m_timers.find(timer); it != m_timers.end()) {
        killTimer(it->second);
        m_timers.erase(it);
    }
}

// The screen is going: what the demonstration still had to show is dropped
// with the timers.
void CardGameScreen::stopTimers()
{
    if (m_animation.running()) {
        m_animation.stop();
        m_pointer->hide();
        hideCarriedPicture();
    }
    for (GameTimer timer : {GameTimer::Clock, GameTimer::Celebration, GameTimer::DealPrompt})
        stopGameTimer(timer);
}

bool CardGameScreen::askRestart()
{
    if (!pebble::askRestartGame(this))
        return false;
    reportOpenDeals(); // the deals of the dropped game go with it
    return true;
}

void CardGameScreen::beginCelebration()
{
    m_bounceCount = 0;
    showButtons(false);
}

void CardGameScreen::showButtons(bool show)
{
    for (SkinButton* button :
         {m_returnButton, m_restoreButton, m_newGameButton, m_noSolutionButton, m_demonstrateButton})
        button->setVisible(show);
}

void CardGameScreen::timerEvent(QTimerEvent* event)
{
    for (const auto& [timer, qtId] : m_timers) {
        if (qtId != event->timerId())
            continue;
        switch (timer) {
        case GameTimer::Clock:
            m_game.timerFired(GameTimer::Clock);
            break;
        case GameTimer::Celebration:
            celebrationStep();
            break;
        case GameTimer::DealPrompt:
            dealPromptStep();
            break;
        }
        return;
    }
}

// ---------------------------------------------------------------- celebration and deal prompt

// One step of the cheering card, every 10 ms until the child moves the mouse
// or clicks: a card of the deck flies on, rebounds off the walls and leaves
// its trail on the table.
void CardGameScreen::celebrationStep()
{
    QPoint& at = s_celebrationAt;
    QPoint& velocity = s_celebrationVelocity;
    auto bounce = [&](int& position, int& speed, int sign, SoundId sound) {
        speed = sign * (processRandom().next() % 15 + 5);
        position += speed;
        ++m_bounceCount;
        play(sound);
    };
    at += velocity;
    if (at.x() < 0)
        bounce(at.rx(), velocity.rx(), 1, SoundId::ReboundSide);
    if (at.x() + kCardWidth > pebble::kPlayAreaWidth - 1)
        bounce(at.rx(), velocity.rx(), -1, SoundId::ReboundSide);
    if (at.y() < 0)
        bounce(at.ry(), velocity.ry(), 1, SoundId::ReboundFloor);
    if (at.y() + kCardHeight > pebble::kPlayAreaHeight - 1)
        bounce(at.ry(), velocity.ry(), -1, SoundId::ReboundFloor);
    // Wrapped before drawing so the card shown is always one of the deck's.
    if (m_bounceCount >= kDeckSize)
        m_bounceCount = 1;
    {
        QPainter painter(&m_backBuffer);
        m_cardPainter.draw(painter, at, m_game.deck()[m_bounceCount], Side::FaceUp);
    }
    update(QRect(at, CardPainter::cardSize()));
}

void CardGameScreen::endCelebration()
{
    const bool wasRunning = m_timers.count(GameTimer::Celebration) > 0;
    m_bounceCount = 0;
    stopGameTimer(GameTimer::Celebration);
    if (wasRunning && m_game.cardsLeft() > 0)
        startGameTimer(GameTimer::DealPrompt, 500);
    render({});
    showButtons(true);
    update();
    if (m_game.isGameInProgress())
        startGameTimer(GameTimer::Clock, 1000);
}

void CardGameScreen::dealPromptStep()
{
    const QRect strip
        = pebble::ltrb(m_deckPile.left() - 50, m_deckPile.top() - 25, m_deckPile.right() + 1 + 50, m_deckPile.top());
    if (s_promptShowsNext) {
        QPainter painter(&m_backBuffer);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_promptFont);
        painter.setPen(QColor(220, 0, 0));
        painter.drawText(strip, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("点击发牌"));
        painter.end();
        update(strip);
        s_promptShowsNext = false;
    } else {
        s_promptShowsNext = true;
        renderArea(strip); // the prompt goes, the rest stays as it is
    }
}
