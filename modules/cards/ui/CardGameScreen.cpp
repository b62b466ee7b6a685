#include "CardGameScreen.h"

#include "platform/DemoPointer.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/cards/CardLibrary.h"

#include <algorithm>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

using namespace cards;

QPoint CardGameScreen::s_ptCelebration{0, 0};
QPoint CardGameScreen::s_ptVelocity{8, 12};
bool CardGameScreen::s_bPromptShowNext = true;

namespace {

constexpr int kDemonstrationSteps = 30;
constexpr int kDemonstrationStepMs = 10;

// Rectangles are given as left, top, right, bottom with right and bottom outside.
QRect Ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

QPoint Centre(const QRect& r) { return {r.left() + r.width() / 2, r.top() + r.height() / 2}; }

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// The help texts keep the program's line breaks.
QString Lines(const char* text) { return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

struct HelpTopic {
    int topic;
    const char* text;
};
const HelpTopic kHelpTexts[] = {
    {0, "\r\n积分规则\r\n\r\n答对一道题加100分\r\n答错一道题扣100分\r\n移动一次牌，扣1分"},
    {1, "\r\n用鼠标左键拖动纸牌到下面的区域，\r\n组成一个算式。\r\n\r\n单击鼠标右键可以快速移动。"},
    {2, "显示本题所有的正确答案。"},
    {3, "\r\n算式的计算结果要等于最右侧的数字，\r\n本题即算答对。\r\n\r\n单击鼠标右键取消这张牌。"},
    {4, "点击切换到不同的题目。"},
    {5, "\r\n用鼠标左键拖动纸牌到上面的区域，\r\n组成一个算式。\r\n\r\n单击鼠标右键可以快速移动。"},
    {6, "点击此处发4张牌，产生1道题目。"},
    {7, "左侧算式计算结果要和此数字相等才行"},
    {-1, "\r\n在空白区域双击鼠标右键，\r\n\r\n可以把纸牌还原到初始位置。"},
};

QString HelpTextOf(int topic)
{
    for (const HelpTopic& help : kHelpTexts)
        if (help.topic == topic)
            return Lines(help.text);
    return {};
}

QString ItemLineText(int item)
{
    static const char* const kTiles[kTileCount] = {"+", "-", "×", "÷", "(", ")"};
    if (IsCard(item))
        return QString::number(CardValue(item));
    return QString::fromUtf8(kTiles[item - kFirstTileItem]);
}

void DrawItem(QPainter& painter, QPoint at, int item)
{
    cdtDraw(painter, at.x(), at.y(), item, IsCard(item) ? kFaceUp : kFaceDown);
}

} // namespace

CardGameScreen::CardGameScreen(QWidget* host)
    : ModuleScreen(ModuleSpec{ModuleId::Cards, SlideFrom::Right, SlideSchedule::Accelerating, SlideSchedule::Accelerating}, host),
      m_game(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);
}

CardGameScreen::~CardGameScreen()
{
    ReportOpenDeals();
    m_nBestScore = std::max(m_nBestScore, m_game.Score());
    m_report.end(QStringLiteral("played"), m_nBestScore);
    cdtTerm();
}

namespace {
QString dealText(const cards::CardProblem& problem)
{
    QStringList values;
    for (int value : problem.values)
        values << QString::number(value);
    return values.join(QLatin1Char(' '));
}
} // namespace

// The four values as problem, the first answer (or 无解) as answer, the
// child's expression or claim as given.
void CardGameScreen::ProblemJudged(int index, bool demonstrated)
{
    const cards::CardProblem& problem = m_game.Problem(index);
    const QString noSolution = QStringLiteral("无解");
    const QString answer =
        problem.answers.empty() ? noSolution : QString::fromStdWString(problem.answers.front());
    const bool claimed = problem.verdict < 0 || problem.answers.empty();
    const QString given = claimed ? noSolution
                                  : QString::fromStdWString(cards::CardGame::DisplayForm(m_game.ExpressionText(),
                                                                                         m_game.Target()));
    const char* verdict = demonstrated ? record::kShown : problem.verdict > 0 ? record::kRight : record::kWrong;
    m_report.item(dealText(problem), answer, demonstrated ? QStringList() : QStringList{given}, verdict,
                  demonstrated);
}

void CardGameScreen::ReportOpenDeals()
{
    for (int i = 0; i <= m_game.LastProblem(); ++i) {
        const cards::CardProblem& problem = m_game.Problem(i);
        if (problem.IsOpen())
            m_report.item(dealText(problem), QString(), {}, record::kSkipped);
    }
}

void CardGameScreen::setUp()
{
    processRandom().seedWithTime();

    CreateButtons();
    m_background = pebble::loadBitmap(1060);
    m_canvas = pebble::loadBitmap(1056);
    m_marks = {pebble::loadAlphaPng(1175), pebble::loadAlphaPng(1176), pebble::loadAlphaPng(1177),
               pebble::loadAlphaPng(1178)};
    m_backBuffer = pebble::screenImage(QSize(kWidth, kHeight), QImage::Format_RGB32);

    m_fontHelp = pebble::makeFont(QStringLiteral("宋体"), 100);
    m_fontList = pebble::makeFont(QStringLiteral("Times New Roman"), 120);
    m_fontMedium = pebble::makeFont(QStringLiteral("Arial"), 160);
    m_fontLarge = pebble::makeFont(QStringLiteral("Arial"), 300);
    // Hinting snaps the prompt's strokes to whole pixels, which reads as
    // jagged in red on the green table; unhinted it is as smooth as the rest.
    m_fontPrompt = m_fontMedium;
    m_fontPrompt.setStyleStrategy(QFont::PreferAntialias);
    m_fontPrompt.setHintingPreference(QFont::PreferNoHinting);
    cdtInit(&m_nCardWidth, &m_nCardHeight);
    ComputeLayout();

    m_pDragImage = new QLabel(this);
    m_pDragImage->setObjectName(QStringLiteral("1065"));
    m_pDragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pDragImage->setGeometry(m_rcPlaces[0]);
    m_pDragImage->hide();
    m_pPointer = new DemoPointer(this, 167);

    m_report.begin(QString());
    m_game.NewGame(); // a fresh game object asks nothing; the clock starts here
    slideIn();
}

void CardGameScreen::CreateButtons()
{
    struct Skin {
        SkinButton** button;
        int id, normal, down, over, x, y;
        void (CardGameScreen::*handler)();
    };
    const Skin skins[] = {
        {&m_pReturn, 1060, 1062, 1063, 1064, 41, 406, &CardGameScreen::returnToMenu},
        {&m_pNewGame, 1064, 1065, 1066, 1067, 290, 406, &CardGameScreen::OnNewGame},
        {&m_pNoSolution, 1061, 1068, 1069, 1070, 519, 406, &CardGameScreen::OnClaimNoSolution},
        {&m_pDemonstrate, 1063, 1233, 1234, 1235, 519, 361, &CardGameScreen::OnDemonstration},
    };
    for (const Skin& skin : skins) {
        auto* button = new SkinButton(this);
        button->setObjectName(QString::number(skin.id));
        button->setGeometry(pebble::dluRect(skin.x, skin.y, 77, 21));
        button->setSkin({.normal = skin.normal, .down = skin.down, .over = skin.over, .mask = 1061});
        button->move(pebble::dluX(skin.x), pebble::dluY(skin.y));
        connect(button, &QAbstractButton::clicked, this, skin.handler);
        *skin.button = button;
    }
}

void CardGameScreen::ComputeLayout()
{
    const int w = m_nCardWidth;
    const int h = m_nCardHeight;
    m_rcDeck = QRect(575, 155, w, h);
    for (int i = 0; i < kCardPlaceCount; ++i)
        m_rcPlaces[i] = QRect(250 + i * (5 + w), 155, w, h);
    for (int i = 0; i < 13; ++i) {
        m_rcRow[i] = QRect(22 + i * (w + 1), 310, w, h);
        m_rcLine[i] = m_rcRow[i].translated(0, 100);
    }
    for (int l = 0; l < kTileCount; ++l)
        m_rcTiles[l] = QRect(252 + l * (w + 1), 537, w, h);
    for (int r = 0; r < kProblemCount; ++r)
        m_rcProblemRows[r] = Ltrb(705, 15 + 20 * r, 800, 35 + 20 * r);
    m_rcAnswers = Ltrb(800, 15, 970, 275);
    m_rcScore = Ltrb(5, 105, 235, 295);
    m_rcTable = Ltrb(245, 5, 665, 285);
    m_rcList = Ltrb(675, 5, 975, 285);
    m_rcBand = Ltrb(5, 295, 975, 515);
    m_rcHelp = Ltrb(5, 525, 235, 645);
}

QRect CardGameScreen::PlaceRect(int place) const
{
    if (IsCardPlace(place))
        return m_rcPlaces[place];
    if (IsSlot(place))
        return m_rcRow[place - kFirstSlot];
    if (IsTile(place))
        return m_rcTiles[place - kFirstTile];
    if (place == kEqualsSlot || place == kTargetSlot)
        return m_rcRow[place - kEqualsSlot + kSlotCount];
    return {};
}

QRect CardGameScreen::DeckTopRect() const
{
    const int shift = m_game.CardsLeft() / 4;
    return m_rcDeck.translated(shift, shift);
}

// ---------------------------------------------------------------- drawing

void CardGameScreen::Render(const std::string& mask)
{
    Render(mask, QRegion());
}

void CardGameScreen::Render(const std::string& mask, const QRegion& extra)
{
    // Only the score panel changed, and on the clock's tick (once a second)
    // only the clock's line: the rest of the picture is not drawn again for it.
    if (mask == "100000" && extra.isEmpty()) {
        const bool clockOnly = m_shownScore == ScoreFigures();
        m_shownScore = ScoreFigures();
        RenderArea(clockOnly ? ScoreLine(0).adjusted(ScoreNumbersAt(), 0, 0, 0) : m_rcScore);
        return;
    }
    QPainter painter(&m_backBuffer);
    DrawAll(painter, m_backBuffer.rect());
    painter.end();

    QRegion region = MaskRegion(mask) + extra;
    if (m_shownScore != ScoreFigures())
        region += m_rcScore; // the clock's ticks show only the clock from here on
    m_shownScore = ScoreFigures();
    if (!region.isEmpty())
        repaint(region);
}

void CardGameScreen::RenderArea(const QRect& area)
{
    QPainter painter(&m_backBuffer);
    painter.setClipRect(area);
    DrawAll(painter, area);
    painter.end();
    repaint(area);
}

void CardGameScreen::DrawAll(QPainter& painter, const QRect& area) const
{
    DrawBackground(painter, area);
    painter.setPen(Qt::black);
    // The parts that cannot reach area are left out: their text is what costs.
    const QRect belowTable(m_rcBand.left(), m_rcBand.top(), m_rcBand.width(), m_backBuffer.height() - m_rcBand.top());
    if (m_game.HasCurrentProblem()) {
        if (area.intersects(m_rcTable))
            DrawTable(painter);
        if (area.intersects(belowTable)) { // the row, the line and the tiles
            DrawExpressionRow(painter);
            DrawExpressionLine(painter);
        }
        if (area.intersects(m_rcList)) {
            DrawProblemList(painter);
            DrawAnswers(painter);
        }
    }
    if (area.intersects(m_rcScore))
        DrawScore(painter, area);
    if (area.intersects(m_rcHelp))
        DrawHelp(painter);
}

void CardGameScreen::DrawBackground(QPainter& painter, const QRect& area) const
{
    if (m_background.isNull())
        painter.fillRect(area, QColor(22, 96, 52));
    else
        pebble::drawPart(painter, area.topLeft(), m_background, area); // the source in units, not pixels
}

void CardGameScreen::DrawTable(QPainter& painter) const
{
    const CardProblem& problem = m_game.Current();
    if (problem.verdict == 1)
        painter.drawImage(345, 25, m_marks[0]);
    else if (problem.verdict == -1)
        painter.drawImage(465, 25, m_marks[2]);
    for (int a = 1; a <= m_game.CardsLeft() / 4; ++a)
        cdtDraw(painter, m_rcDeck.left() + a, m_rcDeck.top() + a, kDeckBack, kFaceDown);
    for (int i = 0; i < kCardPlaceCount; ++i) {
        cdtDraw(painter, m_rcPlaces[i].left(), m_rcPlaces[i].top(), kEmptyPlace, kFaceUp);
        if (problem.cards[i] != kNothing)
            DrawItem(painter, m_rcPlaces[i].topLeft(), problem.cards[i]);
    }
}

void CardGameScreen::DrawExpressionRow(QPainter& painter) const
{
    for (int k = 0; k < kSlotCount; ++k) {
        cdtDraw(painter, m_rcRow[k].left(), m_rcRow[k].top(), kEmptyPlace, kFaceUp);
        if (const int item = m_game.Current().expression[k]; item != kNothing)
            DrawItem(painter, m_rcRow[k].topLeft(), item);
    }
    painter.setFont(m_fontLarge);
    painter.setPen(QColor(255, 0, 0));
    const QRect equals = PlaceRect(kEqualsSlot);
    const QRect target = PlaceRect(kTargetSlot);
    cdtDraw(painter, equals.left(), equals.top(), kEqualsBack, kFaceDown);
    cdtDraw(painter, target.left(), target.top(), kEqualsBack, kFaceDown);
    painter.drawText(equals, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("="));
    painter.drawText(target, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_game.Target()));
    painter.setPen(Qt::black);

    for (int l = 0; l < kTileCount; ++l)
        cdtDraw(painter, m_rcTiles[l].left(), m_rcTiles[l].top(), kFirstTileItem + l, kFaceDown);

    const bool showHover = IsSlot(m_nHoverPlace) || (IsCardPlace(m_nHoverPlace) && IsCard(m_game.DragItem()));
    if (showHover) {
        const QRect hover = PlaceRect(m_nHoverPlace);
        cdtDraw(painter, hover.left(), hover.top(), kHighlight, kFaceDown);
    }
}

void CardGameScreen::DrawExpressionLine(QPainter& painter) const
{
    painter.setFont(m_fontLarge);
    painter.setPen(Qt::black);
    for (int k = 0; k < kSlotCount; ++k)
        if (const int item = m_game.Current().expression[k]; item != kNothing)
            painter.drawText(m_rcLine[k], Qt::AlignCenter | Qt::TextSingleLine, ItemLineText(item));
    painter.drawText(m_rcLine[kSlotCount], Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("="));
    DrawResult(painter, m_rcLine[kSlotCount + 1]);
}

void CardGameScreen::DrawResult(QPainter& painter, const QRect& rect) const
{
    const QString result = FromWide(m_game.ResultText());
    painter.setFont(result.size() > 2 ? m_fontMedium : m_fontLarge);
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

void CardGameScreen::DrawProblemList(QPainter& painter) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(m_fontList);
    painter.drawRoundedRect(m_rcProblemRows[m_game.CurrentProblemIndex()].adjusted(0, 0, -1, -1), 2.5, 2.5);
    for (int r = 0; r <= m_game.LastProblem(); ++r) {
        const CardProblem& problem = m_game.Problem(r);
        QString text;
        for (int value : problem.values)
            text += value < 10 ? QStringLiteral("  %1,").arg(value) : QStringLiteral("%1,").arg(value);
        text.chop(1);
        painter.drawText(m_rcProblemRows[r], Qt::AlignCenter | Qt::TextSingleLine, text);
        const QPoint mark = m_rcProblemRows[r].topLeft() - QPoint(22, 0);
        if (problem.verdict == 1)
            painter.drawImage(mark, m_marks[1]);
        else if (problem.verdict == -1)
            painter.drawImage(mark, m_marks[3]);
    }
}

QFont CardGameScreen::FontToFit(const QFont& base, const QStringList& lines, int width)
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

QRect CardGameScreen::AnswerLineRect(int line) const
{
    return QRect(QPoint(m_rcAnswers.left() + kAnswerMarginLeft, m_rcProblemRows[line].top()),
                 QPoint(m_rcAnswers.right() - kAnswerMarginRight, m_rcProblemRows[line].bottom()));
}

void CardGameScreen::DrawAnswers(QPainter& painter) const
{
    painter.drawRoundedRect(m_rcAnswers.adjusted(0, 0, -1, -1), 2.5, 2.5);
    const CardProblem& problem = m_game.Current();
    if (problem.answerCount == 0) {
        painter.drawText(m_rcAnswers, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("此题无解"));
        return;
    }
    // The panel has a line beside each problem row; a longer list is cut there.
    const int shown = std::min<int>(static_cast<int>(problem.answers.size()), kProblemCount);
    QStringList answers;
    for (int i = 0; i < shown; ++i)
        answers << FromWide(problem.answers[i]);
    // The faces standing in for Times New Roman run wider: a problem whose
    // longest answer would reach the frame has all its answers set smaller.
    painter.setFont(FontToFit(m_fontList, answers, AnswerLineRect(0).width()));
    for (int i = 0; i < shown; ++i)
        painter.drawText(AnswerLineRect(i), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, answers[i]);
    painter.setFont(m_fontList);
}

namespace {
const char* const kScoreLabels[] = {"　时　间:", "　得　分:", "　答对数:", "　答错数:", "　移动数:"};
} // namespace

// Measured once: the clock's tick draws its figures every second.
int CardGameScreen::ScoreNumbersAt() const
{
    if (m_nScoreNumbersAt == 0) {
        const QFontMetrics metrics(m_fontList);
        for (const char* label : kScoreLabels)
            m_nScoreNumbersAt = std::max(m_nScoreNumbersAt, metrics.horizontalAdvance(QString::fromUtf8(label)));
        m_nScoreNumbersAt += metrics.horizontalAdvance(QStringLiteral("  "));
    }
    return m_nScoreNumbersAt;
}

QRect CardGameScreen::ScoreLine(int row) const
{
    const int pitch = m_rcScore.height() / 10;
    return QRect(m_rcScore.left(), m_rcScore.top() + 2 * row * pitch, m_rcScore.width(), 2 * pitch);
}

std::array<int, 4> CardGameScreen::ScoreFigures() const
{
    return {m_game.Score(), m_game.Correct(), m_game.Wrong(), m_game.Moves()};
}

void CardGameScreen::DrawScore(QPainter& painter, const QRect& area) const
{
    // Labels and numbers sit on a fixed pitch of ten lines per panel, so the
    // Chinese labels and the digits beside them share their lines whatever
    // fonts stand in for the faces.
    const int minutes = m_game.Seconds() / 60;
    const int seconds = m_game.Seconds() % 60;
    const QString values[] = {
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0')),
        QString::number(m_game.Score()), QString::number(m_game.Correct()), QString::number(m_game.Wrong()),
        QString::number(m_game.Moves())};
    const int pitch = m_rcScore.height() / 10;
    painter.setFont(m_fontList);
    const int numbersAt = ScoreNumbersAt();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    for (int row = 0; row < 5; ++row) {
        const QRect line(m_rcScore.left(), m_rcScore.top() + pitch / 2 + 2 * row * pitch, m_rcScore.width(), pitch);
        const QRect value = line.adjusted(numbersAt, 0, 0, 0);
        if (area.intersects(ScoreLine(row).adjusted(0, 0, numbersAt - m_rcScore.width(), 0))) {
            painter.setPen(Qt::black);
            painter.drawText(line, flags, QString::fromUtf8(kScoreLabels[row]));
        }
        if (area.intersects(ScoreLine(row).adjusted(numbersAt, 0, 0, 0))) {
            painter.setPen(QColor(230, 0, 0));
            painter.drawText(value, flags, values[row]);
        }
    }
}

// Every help text keeps clear of the panel's frame; the longest lines are
// set a little smaller rather than run against it.
void CardGameScreen::DrawHelp(QPainter& painter) const
{
    const QRect inside = m_rcHelp.adjusted(kHelpMargin, 0, -kHelpMargin, 0);
    painter.setFont(FontToFit(m_fontHelp, m_strHelp.split(QLatin1Char('\n')), inside.width()));
    painter.setPen(QColor(120, 0, 0));
    if (m_strHelp.contains(QLatin1Char('\n')))
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop, m_strHelp);
    else
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, m_strHelp);
}

QRegion CardGameScreen::MaskRegion(const std::string& mask) const
{
    const QRect panels[] = {m_rcScore, m_rcTable, m_rcList, m_rcBand, m_rcHelp};
    QRegion region;
    for (size_t i = 0; i < std::size(panels) && i < mask.size(); ++i)
        if (mask[i] == '1')
            region += panels[i];
    if (mask.size() < 6 || mask[5] == '0')
        return region;
    // A place character names a place and its neighbours.
    const int place = mask[5] - '1';
    const int first = IsCardPlace(place) ? 0 : kFirstSlot;
    const int last = IsCardPlace(place) ? kCardPlaceCount - 1 : kFirstTile - 1;
    for (int p = std::max(first, place - 1); p <= std::min(last, place + 1); ++p)
        region += PlaceRect(p);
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
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
}

void CardGameScreen::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a left double click is an ordinary press; a right
    // double click restores the problem instead of a second quick move.
    if (event->button() == Qt::RightButton)
        OnRButtonDblClk(event->position().toPoint());
    else
        mousePressEvent(event);
}

void CardGameScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
}

void CardGameScreen::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
}

int CardGameScreen::PlaceToTakeAt(QPoint point) const
{
    for (int place = 0; place < kPlaceCount; ++place) {
        const bool takeable = IsTile(place) || m_game.ItemAt(place) != kNothing;
        if (takeable && PlaceRect(place).contains(point))
            return place;
    }
    return kNothing;
}

int CardGameScreen::EmptyPlaceAt(QPoint point, bool cardPlaces) const
{
    const int first = cardPlaces ? 0 : kFirstSlot;
    for (int place = first; place < kFirstTile; ++place)
        if (m_game.ItemAt(place) == kNothing && PlaceRect(place).contains(point))
            return place;
    return kNothing;
}

bool CardGameScreen::OverButton(QPoint point) const
{
    for (const SkinButton* button : {m_pReturn, m_pNewGame, m_pNoSolution, m_pDemonstrate})
        if (button->isVisible() && button->geometry().contains(point))
            return true;
    return false;
}

void CardGameScreen::OnLButtonDown(QPoint point)
{
    if (m_nBounceCount != 0)
        EndCelebration();
    if (!m_game.IsCarrying()) {
        for (int r = 0; r <= m_game.LastProblem(); ++r)
            if (m_rcProblemRows[r].contains(point))
                m_game.SelectProblem(r);
    }
    if (!m_game.IsCurrentOpen() || m_game.IsCarrying())
        return;
    const int place = PlaceToTakeAt(point);
    m_game.PickUp(place);
    if (m_game.IsCarrying()) {
        ShowCarriedPicture(place);
        m_ptLastMouse = point;
        OnSetCursor(point);
    }
}

void CardGameScreen::OnLButtonUp(QPoint point)
{
    if (m_game.IsCarrying()) {
        const int place = EmptyPlaceAt(point, IsCard(m_game.DragItem()));
        // The highlight goes before the drop so it is not drawn over the item just put down.
        m_nHoverPlace = m_nPreviousHover = kNothing;
        HideCarriedPicture();
        m_game.Drop(place);
    }
    if (DeckTopRect().contains(point))
        m_game.Deal();
}

void CardGameScreen::OnMouseMove(QPoint point)
{
    if (m_game.IsCarrying()) {
        if (OverButton(point))
            FinishCarry(); // a carried item never lands on a button
        else
            MoveCarried(point);
    } else if (m_nBounceCount > 2) {
        EndCelebration();
    }
    OnSetCursor(point);
}

void CardGameScreen::MoveCarried(QPoint point)
{
    m_pDragImage->move(m_pDragImage->pos() + point - m_ptLastMouse);
    m_ptLastMouse = point;
    const int hover = EmptyPlaceAt(point, true);
    if (hover != kNothing) {
        m_nHoverPlace = hover;
        if (hover != m_nPreviousHover) {
            // The old highlight may lie beyond the new place's neighbours.
            const QRegion old = m_nPreviousHover != kNothing ? QRegion(PlaceRect(m_nPreviousHover)) : QRegion();
            m_nPreviousHover = hover;
            Render(std::string("00000") + char('1' + hover), old);
        }
    } else if (m_nHoverPlace != kNothing) {
        const int old = m_nHoverPlace;
        m_nHoverPlace = m_nPreviousHover = kNothing;
        Render(std::string("00000") + char('1' + old));
    }
}

void CardGameScreen::OnRButtonDown(QPoint point)
{
    if (m_nBounceCount != 0)
        EndCelebration();
    if (m_game.IsCurrentOpen())
        if (const int place = PlaceToTakeAt(point); place != kNothing)
            m_game.QuickMove(place);
}

void CardGameScreen::OnRButtonDblClk(QPoint point)
{
    if (!m_game.IsCurrentOpen())
        return;
    for (int place = 0; place < kPlaceCount; ++place)
        if (!IsSlot(place) && PlaceRect(place).contains(point))
            return;
    m_game.Restore();
}

void CardGameScreen::OnSetCursor(QPoint point)
{
    if (m_nBounceCount > 0) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (m_game.IsCarrying()) {
        setCursor(pebble::programCursor(167));
        return;
    }
    bool blank = true;
    int topic = m_nHelpTopic;
    auto test = [&](bool hit, int areaTopic) {
        if (hit) {
            blank = false;
            topic = areaTopic;
        }
    };
    auto holding = [&](int first, int end) {
        for (int place = first; place < end; ++place)
            if (m_game.ItemAt(place) != kNothing && PlaceRect(place).contains(point))
                return true;
        return false;
    };
    test(m_rcScore.contains(point), 0);
    test(holding(0, kFirstSlot), 1);
    test(m_rcAnswers.contains(point), 2);
    test(holding(kFirstSlot, kFirstTile), 3);
    test(holding(kFirstTile, kPlaceCount), 5);
    for (int r = 0; r <= m_game.LastProblem(); ++r)
        test(m_rcProblemRows[r].contains(point), 4);
    test(PlaceRect(kTargetSlot).contains(point), 7);
    const bool onDeck = DeckTopRect().contains(point);
    if (onDeck && m_game.CardsLeft() > 0)
        topic = 6;
    else if (blank && !onDeck)
        topic = -1;
    if (topic != m_nHelpTopic)
        SetHelpTopic(topic);

    if (m_nHelpTopic == 4 || m_nHelpTopic == 6)
        setCursor(pebble::programCursor(154));
    else if ((m_nHelpTopic == 1 || m_nHelpTopic == 3 || m_nHelpTopic == 5) && m_game.IsCurrentOpen())
        setCursor(pebble::programCursor(168));
    else
        setCursor(Qt::ArrowCursor);
}

void CardGameScreen::SetHelpTopic(int topic)
{
    m_nHelpTopic = topic;
    m_strHelp = HelpTextOf(topic);
    Render("000010");
}

void CardGameScreen::ShowCarriedPicture(int place)
{
    QImage picture = m_canvas.isNull() ? pebble::screenImage(QSize(m_nCardWidth, m_nCardHeight),
                                                             QImage::Format_ARGB32_Premultiplied)
                                       : m_canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_canvas.isNull())
        picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        DrawItem(painter, QPoint(0, 0), m_game.DragItem());
    }
    m_pDragImage->setPixmap(QPixmap::fromImage(picture));
    m_pDragImage->setGeometry(PlaceRect(place).translated(2, 2));
    m_pDragImage->show();
    m_pDragImage->raise();
}

void CardGameScreen::HideCarriedPicture()
{
    m_pDragImage->hide();
}

void CardGameScreen::FinishCarry()
{
    if (m_game.IsCarrying())
        OnLButtonUp(QPoint(0, 0)); // a point on no place: the item goes back
}

// ---------------------------------------------------------------- buttons

void CardGameScreen::OnNewGame()
{
    FinishCarry();
    m_nHoverPlace = m_nPreviousHover = m_nHelpTopic = kNothing;
    m_nBestScore = std::max(m_nBestScore, m_game.Score());
    m_game.NewGame();
}

void CardGameScreen::OnClaimNoSolution()
{
    FinishCarry();
    m_game.ClaimNoSolution();
}

void CardGameScreen::OnDemonstration()
{
    FinishCarry();
    m_game.PlayDemonstration();
    const QRect pointer = m_pPointer->geometry();
    m_pPointer->hide();
    repaint(pointer);
}

// The demonstration carries like a mouse drag: picked up at the centre of its
// place, moved in a straight line to the centre of the slot, with a hand drawn
// where the mouse would be. The loop blocks, so every frame is painted at once.
void CardGameScreen::AnimateCarry(int source, int destination)
{
    ShowCarriedPicture(source);
    const QPoint from = Centre(PlaceRect(source));
    const QPoint to = Centre(PlaceRect(destination));
    m_ptLastMouse = from;
    m_pPointer->pointAt(from);
    for (int d = 0; d < kDemonstrationSteps; ++d) {
        const QPoint point = from + (to - from) * d / (kDemonstrationSteps - 1);
        const QRegion before = QRegion(m_pDragImage->geometry()) + m_pPointer->geometry();
        MoveCarried(point);
        m_pPointer->pointAt(point);
        Render("111000", before + m_pDragImage->geometry() + m_pPointer->geometry());
        QThread::msleep(kDemonstrationStepMs);
    }
    m_nHoverPlace = m_nPreviousHover = kNothing;
    HideCarriedPicture();
}

void CardGameScreen::Pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// ---------------------------------------------------------------- callbacks

void CardGameScreen::Play(const std::wstring& sound)
{
    pebble::playSound(FromWide(sound));
}

void CardGameScreen::StartTimer(int id, int milliseconds)
{
    StopTimer(id);
    m_timers[id] = startTimer(milliseconds, Qt::PreciseTimer);
}

void CardGameScreen::StopTimer(int id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        killTimer(it->second);
        m_timers.erase(it);
    }
}

void CardGameScreen::stopTimers()
{
    for (int id : {kClockTimer, kCelebrationTimer, kDealPromptTimer})
        StopTimer(id);
}

bool CardGameScreen::AskRestart()
{
    if (!pebble::askRestartGame(this))
        return false;
    ReportOpenDeals(); // the deals of the dropped game go with it
    return true;
}

void CardGameScreen::BeginCelebration()
{
    m_nBounceCount = 0;
    ShowButtons(false);
}

void CardGameScreen::ShowButtons(bool show)
{
    for (SkinButton* button : {m_pReturn, m_pNewGame, m_pNoSolution, m_pDemonstrate})
        button->setVisible(show);
}

void CardGameScreen::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_timers) {
        if (qtId != event->timerId())
            continue;
        if (id == kClockTimer)
            m_game.OnTimer(kClockTimer);
        else if (id == kCelebrationTimer)
            CelebrationStep();
        else if (id == kDealPromptTimer)
            DealPromptStep();
        return;
    }
}

// ---------------------------------------------------------------- animations

void CardGameScreen::CelebrationStep()
{
    QPoint& at = s_ptCelebration;
    QPoint& velocity = s_ptVelocity;
    auto bounce = [&](int& position, int& speed, int sign, const wchar_t* sound) {
        speed = sign * (processRandom().next() % 15 + 5);
        position += speed;
        ++m_nBounceCount;
        Play(sound);
    };
    at += velocity;
    if (at.x() < 0)
        bounce(at.rx(), velocity.rx(), 1, L".\\wav\\rebound1.wav");
    if (at.x() + m_nCardWidth > 980)
        bounce(at.rx(), velocity.rx(), -1, L".\\wav\\rebound1.wav");
    if (at.y() < 0)
        bounce(at.ry(), velocity.ry(), 1, L".\\wav\\rebound2.wav");
    if (at.y() + m_nCardHeight > 698)
        bounce(at.ry(), velocity.ry(), -1, L".\\wav\\rebound2.wav");
    // Wrapped before drawing so the card shown is always one of the deck's.
    if (m_nBounceCount >= kDeckSize)
        m_nBounceCount = 1;
    {
        QPainter painter(&m_backBuffer);
        cdtDraw(painter, at.x(), at.y(), m_game.Deck()[m_nBounceCount], kFaceUp);
    }
    update(QRect(at, QSize(m_nCardWidth, m_nCardHeight)));
}

void CardGameScreen::EndCelebration()
{
    const bool wasRunning = m_timers.count(kCelebrationTimer) > 0;
    m_nBounceCount = 0;
    StopTimer(kCelebrationTimer);
    if (wasRunning && m_game.CardsLeft() > 0)
        StartTimer(kDealPromptTimer, 500);
    Render("000000");
    ShowButtons(true);
    update();
    if (m_game.IsGameInProgress())
        StartTimer(kClockTimer, 1000);
}

void CardGameScreen::DealPromptStep()
{
    const QRect strip = Ltrb(m_rcDeck.left() - 50, m_rcDeck.top() - 25, m_rcDeck.right() + 1 + 50, m_rcDeck.top());
    if (s_bPromptShowNext) {
        QPainter painter(&m_backBuffer);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_fontPrompt);
        painter.setPen(QColor(220, 0, 0));
        painter.drawText(strip, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("点击发牌"));
        painter.end();
        update(strip);
        s_bPromptShowNext = false;
    } else {
        s_bPromptShowNext = true;
        RenderArea(strip); // the prompt goes, the rest stays as it is
    }
}
