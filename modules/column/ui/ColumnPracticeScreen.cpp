#include "ColumnPracticeScreen.h"

#include "ColumnSettingsDialog.h"
#include "modules/column/model/ColumnGeometry.h"
#include "app/ModuleRecord.h"
#include "app/NotebookPractice.h"
#include "platform/Cheer.h"
#include "platform/MessageBox.h"
#include "platform/PracticeDrawing.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/RandomSource.h"

#include <algorithm>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>

using namespace column;
using pebble::dluRect;

const ModuleSpec ColumnPracticeScreen::kSpec{ModuleId::Column, SlideFrom::Left, SlideSchedule::Accelerating, SlideSchedule::Accelerating};

namespace {

constexpr int kButtonMask = 1061;
constexpr int kOpenDelayMs = 50; // after the slide-in, the settings dialog
constexpr int kKeypadMask = 1214;

const QRect kPaperRect(QPoint(kPaperLeft, kPaperTop), QPoint(kPaperRight, kPaperBottom));
const QRect kPanelRect(QPoint(750, 25), QPoint(970, 140));

const QColor kEntryBlue(0, 0, 255);
const QColor kWrongRed(255, 0, 0);
const QColor kFrameGrey(165, 165, 165);

enum Column { kMarkColumn, kNumberColumn, kProblemColumn, kAnswerColumn, kEntryColumn, kStatusColumn, kColumns };

std::array<int, 3> startSkin(const std::wstring& state)
{
    if (state == kStateEnd)
        return {1163, 1164, 1165};
    if (state == kStateAgain)
        return {1166, 1167, 1168};
    return {1154, 1155, 1156};
}

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

QRect cellRect(const Cell& cell) { return QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1)); }

} // namespace

ColumnPracticeScreen::ColumnPracticeScreen(QWidget* host) : ModuleScreen(kSpec, host), m_practice(*this, processRandom(), m_settings)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kWidth, kHeight);
    m_timerOpen.setSingleShot(true);
    m_timerAdvance.setSingleShot(true);
    connect(&m_timerOpen, &QTimer::timeout, this, &ColumnPracticeScreen::OnOpenTimer);
    connect(&m_timerAdvance, &QTimer::timeout, this, [this] { m_practice.advance(); });
    connect(&m_timerClock, &QTimer::timeout, this, [this] { m_practice.clockTick(); });
}

ColumnPracticeScreen::~ColumnPracticeScreen() = default;

void ColumnPracticeScreen::setUp()
{
    m_imgBackground = pebble::loadBitmap(1149);
    m_imgScore = pebble::loadAlphaPng(1179);
    m_imgBracket = pebble::loadAlphaPng(1180);
    m_fontList = pebble::makeFont(QStringLiteral("Arial"), 130);
    m_fontCell = pebble::makeFont(QStringLiteral("Arial"), 230);
    m_fontScore = pebble::makeFont(QStringLiteral("bradley Hand ITC"), 850);
    m_fontStatusLabel = pebble::makeFont(QStringLiteral("Arial"), 160);
    m_fontDigits = pebble::makeFont(QStringLiteral("Pebble Digits"), 180);
    m_memDC = pebble::screenImage(size(), QImage::Format_RGB32);
    createControls();
    setupList();
    m_settings = loadSettings();

    // Draw before sliding, so the screen arrives whole.
    redraw(Redraw::All);
    slideIn();
    // Opened for "练错题": the notebook's problems are the set, no settings asked.
    if (auto problems = notebook::take(QString::fromLatin1(record::kColumn)); !problems.empty())
        startNotebookSet(problems);
    else if (m_bAutoSettings)
        startTimer(kOpenTimer, kOpenDelayMs);
}

// ---- controls -------------------------------------------------------------

SkinButton* ColumnPracticeScreen::makeButton(int x, int y, std::array<int, 3> skin, int mask, bool hand)
{
    auto* button = new SkinButton(this);
    button->setSkin({.normal = skin[0], .down = skin[1], .over = skin[2], .mask = mask});
    const QSize size = button->sizeHint().isValid() ? button->sizeHint() : QSize(pebble::dluX(25), pebble::dluY(25));
    button->setGeometry(QRect(QPoint(pebble::dluX(x), pebble::dluY(y)), size));
    button->setFocusPolicy(Qt::NoFocus);
    // Skinned buttons point with the hand; the keypad keeps the ordinary arrow.
    if (!hand)
        button->unsetCursor();
    return button;
}

void ColumnPracticeScreen::createControls()
{
    m_pList = new ProblemList(this);
    m_pList->setGeometry(dluRect(372, 100, 273, 133));

    m_pEdit = new QLineEdit(this);
    m_pEdit->setGeometry(dluRect(271, 353, 25, 20));
    m_pEdit->setFont(m_fontCell);
    m_pEdit->setMaxLength(1);
    m_pEdit->setAlignment(Qt::AlignCenter);
    m_pEdit->setFrame(false);
    m_pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), m_pEdit));
    m_pEdit->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0, 0, 255); background: transparent; border: none; }"));
    m_pEdit->setReadOnly(true);
    m_pEdit->hide();
    m_pEdit->installEventFilter(this);
    connect(m_pEdit, &QLineEdit::textEdited, this, [this](const QString& text) { m_practice.typed(text.toStdWString()); });

    auto* back = makeButton(537, 400, {1151, 1152, 1153}, kButtonMask, true);
    connect(back, &QAbstractButton::clicked, this, [this] { returnToMenu(); });
    auto* settings = makeButton(537, 266, {1157, 1158, 1159}, kButtonMask, true);
    connect(settings, &QAbstractButton::clicked, this, &ColumnPracticeScreen::OnSettings);
    m_pStart = makeButton(537, 316, startSkin(kStateStart), kButtonMask, true);
    m_pStart->setText(q(kStateStart)); // for accessibility; the skin carries the picture
    // The second half of a double click would end the set the first half started.
    m_pStart->setDoubleClickIsOneClick(true);
    connect(m_pStart, &QAbstractButton::clicked, this, &ColumnPracticeScreen::OnStartEnd);
    auto* show = makeButton(537, 348, {1160, 1161, 1162}, kButtonMask, true);
    connect(show, &QAbstractButton::clicked, this, &ColumnPracticeScreen::OnShowAnswer);
    auto* check = makeButton(378, 398, {1169, 1170, 1171}, 1172, true);
    connect(check, &QAbstractButton::clicked, this, &ColumnPracticeScreen::OnCheck);

    createKeypad();

    m_pList->installEventFilter(this);
    m_pCheer = new Cheer(this);
}

void ColumnPracticeScreen::createKeypad()
{
    const int columns[3] = {395, 421, 447};
    const int rows[4] = {255, 279, 303, 327};
    for (int digit = 1; digit <= 9; ++digit) {
        const int first = 1187 + 3 * (digit - 1);
        auto* key = makeButton(columns[(digit - 1) % 3], rows[2 - (digit - 1) / 3], {first, first + 1, first + 2},
                               kKeypadMask, false);
        key->setText(QString::number(digit));
        connect(key, &QAbstractButton::clicked, this, [this, digit] { OnKeypadDigit(digit); });
    }
    auto* zero = makeButton(columns[0], rows[3], {1184, 1185, 1186}, kKeypadMask, false);
    zero->setText(QStringLiteral("0"));
    connect(zero, &QAbstractButton::clicked, this, [this] { OnKeypadDigit(0); });
    const struct {
        int x, y, first;
        Arrow direction;
    } arrows[] = {
        {columns[1], 327, 1224, Arrow::Up},
        {columns[0], 351, 1218, Arrow::Left},
        {columns[1], 351, 1215, Arrow::Down},
        {columns[2], 351, 1221, Arrow::Right},
    };
    for (const auto& a : arrows) {
        auto* key = makeButton(a.x, a.y, {a.first, a.first + 1, a.first + 2}, kKeypadMask, false);
        connect(key, &QAbstractButton::clicked, this, [this, d = a.direction] { OnKeypadArrow(d); });
    }
}

void ColumnPracticeScreen::setupList()
{
    m_pList->setFont(m_fontList);
    m_pList->SetHeaderVisible(false);
    m_pList->SetGridLines(true);
    m_pList->verticalHeader()->setDefaultSectionSize(m_fontList.pixelSize() + 10);
    const int widths[kColumns] = {25, 40, problemColumnWidth(), 0, 0, 0};
    for (int c = 0; c < kColumns; ++c)
        m_pList->InsertColumn(c, QString(), widths[c]);
    connect(m_pList, &ProblemList::rowSelected, this, [this](int row) { m_practice.selectProblem(row); });
}

// The problem column fills the list; a longer problem widens it.
int ColumnPracticeScreen::problemColumnWidth() const
{
    const int scrollBar = m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int width = m_pList->width() - 2 * m_pList->frameWidth() - scrollBar - 25 - 40;
    const QFontMetrics metrics(m_fontList);
    for (const PracticeRow& row : m_practice.rows())
        width = std::max(width, metrics.horizontalAdvance(q(row.problem)) + 12);
    return width;
}

// ---- actions --------------------------------------------------------------

void ColumnPracticeScreen::OnSettings()
{
    ColumnSettingsDialog dlg(&m_settings, this);
    dlg.showNotebookWaiting(notebook::waiting(QString::fromLatin1(record::kColumn)));
    if (dlg.exec() == QDialog::Accepted) {
        m_notebookSetSize = 0;
        m_practice.settingsAccepted();
    }
}

// The running set's size (a notebook set has its own), else the settings' count.
int ColumnPracticeScreen::setSize() const
{
    return m_practice.rowCount() > 0 ? m_practice.rowCount() : m_settings.m_count;
}

void ColumnPracticeScreen::startNotebookSet(const notebook::Problems& problems)
{
    std::vector<std::wstring> texts;
    for (const auto& [problem, answer] : problems)
        texts.push_back(problem.toStdWString());
    m_notebookSetSize = int(std::count_if(texts.begin(), texts.end(), isColumnProblem)); // as the set will hold
    m_practice.startPreparedSet(std::move(texts));
}

void ColumnPracticeScreen::OnStartEnd() { m_practice.startEnd(); }

void ColumnPracticeScreen::OnCheck() { m_practice.check(); }

void ColumnPracticeScreen::OnShowAnswer()
{
    m_recorder.setChildAsksForAnswer(true);
    m_practice.showAnswer();
    m_recorder.setChildAsksForAnswer(false);
}

// A keypad digit replaces what the box holds, as a typed digit does.
void ColumnPracticeScreen::OnKeypadDigit(int digit)
{
    if (!m_pEdit->isVisible())
        return;
    m_pEdit->setFocus();
    const QString text = QString::number(digit);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, text);
    QApplication::sendEvent(m_pEdit, &press);
}

void ColumnPracticeScreen::OnKeypadArrow(Arrow direction)
{
    if (!m_pEdit->isVisible())
        return;
    m_pEdit->setFocus();
    m_practice.arrow(direction);
}

void ColumnPracticeScreen::OnOpenTimer()
{
    stopTimer(kOpenTimer);
    // Minimised before the dialog came up: it waits for the window to come
    // back rather than stand alone on the desktop.
    if (window()->isMinimized()) {
        startTimer(kOpenTimer, kOpenDelayMs);
        return;
    }
    OnSettings();
}

// Page Up / Page Down change the problem and Enter checks, wherever the
// focus is; in the edit box the arrows move between answer cells and a digit
// first empties the box, so it replaces the digit there.
bool ColumnPracticeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_pEdit || watched == m_pList) && event->type() == QEvent::KeyPress)
        if (handleKey(static_cast<QKeyEvent*>(event), watched == m_pEdit))
            return true;
    return ModuleScreen::eventFilter(watched, event);
}

void ColumnPracticeScreen::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event, false))
        ModuleScreen::keyPressEvent(event);
}

bool ColumnPracticeScreen::handleKey(QKeyEvent* key, bool inEditBox)
{
    switch (key->key()) {
    case Qt::Key_PageUp: m_practice.pageStep(-1); return true;
    case Qt::Key_PageDown: m_practice.pageStep(1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: OnCheck(); return true;
    default: break;
    }
    const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
    if (!inEditBox) {
        // A child who picked a problem in the list types its digits straight away.
        if (!digit || !m_pEdit->isVisible() || m_pEdit->isReadOnly())
            return false;
        OnKeypadDigit(key->key() - Qt::Key_0);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Left: m_practice.arrow(Arrow::Left); return true;
    case Qt::Key_Right: m_practice.arrow(Arrow::Right); return true;
    case Qt::Key_Up: m_practice.arrow(Arrow::Up); return true;
    case Qt::Key_Down: m_practice.arrow(Arrow::Down); return true;
    default: break;
    }
    if (digit && !m_pEdit->isReadOnly() && !m_pEdit->text().isEmpty()) {
        m_pEdit->clear();
        m_practice.typed(std::wstring());
    }
    return false;
}

void ColumnPracticeScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int before = m_practice.currentCell();
        m_practice.clickAt(event->position().toPoint().x(), event->position().toPoint().y());
        if (m_practice.currentCell() != before && m_pEdit->isVisible())
            m_pEdit->setFocus();
    }
    ModuleScreen::mousePressEvent(event);
}

void ColumnPracticeScreen::stopTimers()
{
    stopTimer(kClockTimer);
    stopTimer(kAdvanceTimer);
    stopTimer(kOpenTimer);
    if (m_pCheer)
        m_pCheer->stop();
}

void ColumnPracticeScreen::saveSettings()
{
    const auto block = m_settings.toBlock();
    records::WriteModuleRecord(moduleNumber(kSpec.id), block.data(), block.size());
}

ColumnSettings ColumnPracticeScreen::loadSettings()
{
    auto block = ColumnSettings().toBlock();
    records::ReadModuleRecord(moduleNumber(kSpec.id), block.data(), block.size());
    return ColumnSettings::fromBlock(block);
}

// ---- PracticeView -----------------------------------------------------------

QTimer* ColumnPracticeScreen::timer(int id)
{
    switch (id) {
    case kOpenTimer: return &m_timerOpen;
    case kAdvanceTimer: return &m_timerAdvance;
    case kClockTimer: return &m_timerClock;
    }
    return nullptr;
}

void ColumnPracticeScreen::startTimer(int id, int milliseconds)
{
    if (QTimer* t = timer(id))
        t->start(milliseconds);
}

void ColumnPracticeScreen::stopTimer(int id)
{
    if (QTimer* t = timer(id))
        t->stop();
}

void ColumnPracticeScreen::playSound(const std::wstring& file) { pebble::playSound(q(file)); }

void ColumnPracticeScreen::showMessage(const std::wstring& text) { pebble::showInfo(this, q(text)); }

void ColumnPracticeScreen::rowsReset()
{
    m_pList->setUpdatesEnabled(false);
    m_pList->DeleteAllItems();
    for (int row = 0; row < m_practice.rowCount(); ++row) {
        m_pList->InsertItem(row, QString());
        rowChanged(row);
    }
    m_pList->SetColumnWidth(kProblemColumn, problemColumnWidth());
    m_pList->setUpdatesEnabled(true);
}

void ColumnPracticeScreen::rowChanged(int row)
{
    const PracticeRow& r = m_practice.rows()[row];
    const std::wstring* texts[kColumns] = {&r.mark, &r.number, &r.problem, &r.answer, &r.entry, &r.status};
    for (int c = 0; c < kColumns; ++c)
        m_pList->SetItemText(row, c, q(*texts[c]));
    m_pList->SetItemTextColor(row, kMarkColumn, r.mark == kMarkRight ? QColor(0, 150, 60) : QColor(220, 0, 0));
    m_pList->item(row, kMarkColumn)->setTextAlignment(Qt::AlignCenter);
    m_pList->item(row, kNumberColumn)->setTextAlignment(Qt::AlignCenter);
    m_recorder.rowChanged(row, recordRow(row));
}

// The working is recorded as the digits typed, one per cell.
PracticeRecorder::Row ColumnPracticeScreen::recordRow(int row) const
{
    const PracticeRow& r = m_practice.rows()[std::size_t(row)];
    const std::wstring& given = r.status == kStatusRight ? r.entry : r.judged;
    return {q(r.problem), q(r.answer), q(given), q(r.status)};
}

QString ColumnPracticeScreen::settingsSummary() const
{
    if (m_notebookSetSize > 0)
        return QStringLiteral("错题本 %1题").arg(m_notebookSetSize);
    const auto& s = m_settings;
    QStringList kinds;
    if (s.m_add) kinds << QStringLiteral("加%1+%2位").arg(s.m_addend1Digits).arg(s.m_addend2Digits);
    if (s.m_subtract) kinds << QStringLiteral("减%1-%2位").arg(s.m_minuendDigits).arg(s.m_subtrahendDigits);
    if (s.m_multiply) kinds << QStringLiteral("乘%1×%2位").arg(s.m_multiplicandDigits).arg(s.m_multiplierDigits);
    if (s.m_divide) kinds << QStringLiteral("除%1÷%2位").arg(s.m_dividendDigits).arg(s.m_divisorDigits);
    if (s.m_chain) kinds << QStringLiteral("连加%1个%2位").arg(s.m_chainCount).arg(s.m_chainDigits);
    return QStringLiteral("%1题 ").arg(s.m_count) + kinds.join(QLatin1Char(' '));
}

void ColumnPracticeScreen::showSelectedRow(int row) { m_pList->SelectItem(row); }

void ColumnPracticeScreen::startStateChanged(const std::wstring& state)
{
    const auto skin = startSkin(state);
    m_pStart->setSkin({.normal = skin[0], .down = skin[1], .over = skin[2], .mask = kButtonMask});
    m_pStart->setText(q(state));
    m_pStart->repaint();
    m_recorder.stateChanged(state, m_practice.rowCount(), [this](int row) { return recordRow(row); },
                            m_practice.score(), settingsSummary());
}

// The box sits inside the current answer cell's frame.
void ColumnPracticeScreen::editBoxChanged()
{
    const Cell* cell = m_practice.editCell();
    if (cell)
        m_pEdit->setGeometry(cellRect(*cell).adjusted(2, 1, -2, -1));
    {
        const QSignalBlocker block(m_pEdit);
        m_pEdit->setText(q(m_practice.editText()));
    }
    m_pEdit->setReadOnly(!m_practice.editWritable());
    m_pEdit->setVisible(m_practice.editVisible());
}

void ColumnPracticeScreen::focusEditBox() { m_pEdit->setFocus(); }

// On the paper beside the working, where the score would stand; it is over
// before the next problem comes up.
void ColumnPracticeScreen::cheer()
{
    const ScorePlace place = placeScore(m_practice.layout());
    if (place.percent == 0)
        return;
    const PaperBox& box = place.box;
    m_nCheerProblem = m_practice.currentProblem();
    m_pCheer->play(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
}

// ---- drawing --------------------------------------------------------------

void ColumnPracticeScreen::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    pebble::drawPart(p, event->rect().topLeft(), m_memDC, event->rect());
    // The host may give the module a pixel more than its picture.
    const QRegion outside = QRegion(event->rect()) - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_memDC)));
    for (const QRect& r : outside)
        p.fillRect(r, palette().window());
}

void ColumnPracticeScreen::redraw(Redraw mode)
{
    if (m_memDC.isNull())
        return;
    // Praise for one problem never stands over another one's working.
    if (m_pCheer && m_pCheer->isPlaying() && m_practice.currentProblem() != m_nCheerProblem)
        m_pCheer->stop();
    QPainter p(&m_memDC);
    if (m_imgBackground.isNull())
        m_memDC.fill(QColor(250, 244, 228));
    else
        p.drawImage(0, 0, m_imgBackground);
    drawPaper(p);
    pebble::drawStatusPanel(p, QRect(750, 25, 220, 35), 40,
                            {{{QStringLiteral("时间:"), pebble::clockText(m_practice.seconds())},
                              {QStringLiteral("答对:"),
                               QStringLiteral("%1/%2").arg(m_practice.rightCount()).arg(setSize())},
                              {QStringLiteral("答错:"), QString::number(m_practice.wrongCount())}}},
                            m_fontStatusLabel, m_fontDigits);
    drawScore(p);
    p.end();
    if (mode != Redraw::Panel)
        update(kPaperRect);
    if (mode != Redraw::Paper)
        update(kPanelRect);
}

// The score finds room beside the working it judges, smaller when it must.
void ColumnPracticeScreen::drawScore(QPainter& p)
{
    if (m_practice.score() < 0)
        return;
    const ScorePlace place = placeScore(m_practice.layout());
    if (place.percent == 0)
        return; // no working leaves the paper this full; the panel still shows the counts
    p.save();
    p.translate(place.box.left, place.box.top);
    p.scale(place.percent / 100.0, place.percent / 100.0);
    p.setRenderHint(QPainter::SmoothPixmapTransform, place.percent != 100);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The number's box and its ribbon below, as the design places them.
    pebble::drawScore(p, QRect(0, 0, 190, 120), m_practice.score(), m_fontScore, m_imgScore, QPoint(20, 100));
    p.restore();
}

void ColumnPracticeScreen::drawPaper(QPainter& p)
{
    const PracticeRow* row = m_practice.current();
    if (!row)
        return;
    p.setFont(m_fontCell);
    const std::vector<Cell>& cells = m_practice.layout().cells;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        drawCell(p, i, cells[i], *row);
    drawMark(p, row->status);
}

void ColumnPracticeScreen::drawCell(QPainter& p, int index, const Cell& cell, const PracticeRow& row)
{
    const QRect rect = cellRect(cell);
    if (cell.isLine()) {
        p.fillRect(QRect(cell.left, cell.top - 1, cell.right - cell.left, kRuleThickness), Qt::black);
        return;
    }
    if (cell.kind == Cell::Given) {
        if (cell.ch == L'/') {
            if (!m_imgBracket.isNull())
                p.drawImage(cell.left + static_cast<int>(kBracket.left), cell.top + static_cast<int>(kBracket.top), m_imgBracket);
            return;
        }
        p.setPen(Qt::black);
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, cell.ch == L'*' ? QStringLiteral("×") : QString(QChar(cell.ch)));
        return;
    }
    // The cell being typed into stands out, so the child sees where the digit goes.
    const bool typingHere = index == m_practice.currentCell() && m_practice.editVisible();
    p.setPen(typingHere ? QPen(kEntryBlue, 2) : QPen(kFrameGrey, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
    if (typingHere)
        return; // the box shows the digit of the cell it stands on
    const wchar_t entry = row.entry[index];
    wchar_t shown = entry;
    QColor colour = kEntryBlue;
    if (row.status == kStatusShown) {
        shown = row.answer[index];
        colour = entry == shown ? kEntryBlue : kWrongRed;
    }
    if (shown == kNoEntry)
        return;
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString(QChar(shown)));
}

void ColumnPracticeScreen::drawMark(QPainter& p, const std::wstring& status)
{
    static constexpr pebble::TickCurve kTick{40, 520, 0.65f, 205, 0.00004f, -0.002f, -1.3f, 350};
    static constexpr pebble::CrossCurves kCross{150, 430, 170, 450, 50, 750, -120};
    const pebble::Verdict verdict = status == kStatusRight ? pebble::Verdict::Right
        : status == kStatusWrong                             ? pebble::Verdict::Wrong
                                                             : pebble::Verdict::None;
    pebble::drawVerdictMark(p, verdict, kTick, kCross, 2);
}
