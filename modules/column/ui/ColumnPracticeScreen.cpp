#include "ColumnPracticeScreen.h"

#include "ColumnSettingsDialog.h"
#include "PictureIds.h"
#include "app/DailyPractice.h"
#include "app/ModuleRecord.h"
#include "app/NotebookPractice.h"
#include "modules/column/model/ColumnGeometry.h"
#include "modules/column/model/ColumnText.h"
#include "platform/Announce.h"
#include "platform/Cheer.h"
#include "platform/ControlNames.h"
#include "platform/MessageBox.h"
#include "platform/PracticeDrawing.h"
#include "platform/PressGuard.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/PlayArea.h"
#include "platform/core/RandomSource.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <algorithm>

using namespace column;
using pebble::Face;
using practice::SetState;
using practice::Timer;
using practice::Verdict;

const ModuleInfo ColumnPracticeScreen::kInfo{ModuleId::Column, SlideFrom::Left, SlideSchedule::Accelerating,
                                             SlideSchedule::Accelerating};

namespace {

constexpr int kOpenDelayMs = 50; // after the slide-in, the settings dialog

// A QRect built from two points includes both corners, so the panel below is 221 by 116 pixels,
// not 220 by 115.
const QRect kPaperRect(QPoint(kPaperLeft, kPaperTop), QPoint(kPaperRight, kPaperBottom));
const QRect kPanelRect(QPoint(750, 25), QPoint(970, 140));

const QColor kEntryBlue(0, 0, 255);
const QColor kWrongRed(255, 0, 0);
const QColor kFrameGrey(165, 165, 165);

// The command buttons' pictures; the start button's follow the set's state.
ButtonSkin commandSkin(int normal, int down, int over)
{
    return {.normal = normal, .down = down, .over = over, .mask = pics::ModuleButtonMask};
}

ButtonSkin startSkin(SetState state)
{
    switch (state) {
    case SetState::Running:
        return commandSkin(pics::MixedStopNormal, pics::MixedStopDown, pics::MixedStopOver);
    case SetState::Over:
        return commandSkin(pics::MixedAgainNormal, pics::MixedAgainDown, pics::MixedAgainOver);
    case SetState::NotStarted:
        break;
    }
    return commandSkin(pics::MixedStartNormal, pics::MixedStartDown, pics::MixedStartOver);
}

ButtonSkin keySkin(int normal, int down, int over)
{
    return {.normal = normal, .down = down, .over = over, .mask = pics::ColumnKeyMask};
}

// The list's mark: a tick for a right working, a cross for a wrong or shown
// one, none for a problem the set ended before.
QString listMark(const PracticeRow& row)
{
    if (row.skipped())
        return {};
    switch (row.verdict) {
    case Verdict::Right:
        return QStringLiteral("√");
    case Verdict::Wrong:
    case Verdict::Shown:
        return QStringLiteral("×");
    case Verdict::Open:
        break;
    }
    return {};
}

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

// A problem of the set in words, for screen readers.
QString rowWords(const column::ColumnPractice& practice, int row)
{
    if (row < 0 || row >= practice.rowCount())
        return QString();
    const column::PracticeRow& r = practice.rows()[std::size_t(row)];
    return pebble::problemAnnouncement(row, practice.rowCount(), q(r.problem), r.verdict);
}

// Cell edges are half-open while QRect's corners are inclusive, hence the - 1: left 100 and right
// 130 give a width of 30.
QRect cellRect(const Cell& cell) { return QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1)); }

} // namespace

ColumnPracticeScreen::ColumnPracticeScreen(QWidget* host)
    : ModuleScreen(kInfo, host), m_practice(*this, processRandom(), m_settings)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    m_openTimer.setSingleShot(true);
    m_advanceTimer.setSingleShot(true);
    connect(&m_openTimer, &QTimer::timeout, this, &ColumnPracticeScreen::openSettingsWhenShown);
    connect(&m_advanceTimer, &QTimer::timeout, this, [this] { m_practice.advance(); });
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { m_practice.clockTick(); });
}

ColumnPracticeScreen::~ColumnPracticeScreen() = default;

void ColumnPracticeScreen::setUp()
{
    m_background = pebble::loadBitmap(pics::ColumnBackground);
    m_scoreRibbon = pebble::loadAlphaPng(pics::MixedScoreRibbon);
    m_bracket = pebble::loadAlphaPng(pics::ColumnDivisionBracket);
    m_listFont = pebble::makeFont(Face::Sans, 130);
    m_cellFont = pebble::makeFont(Face::Sans, 230);
    m_scoreFont = pebble::makeFont(Face::Cartoon, 850);
    m_statusLabelFont = pebble::makeFont(Face::Sans, 160);
    m_digitsFont = pebble::makeFont(Face::Digits, 180);
    m_picture = pebble::screenImage(size(), QImage::Format_RGB32);
    createControls();
    setupList();
    m_settings = loadSettings();

    // Draw before sliding, so the screen arrives whole.
    redraw(Redraw::All);
    slideIn();
}

// Once the screen stands in place: a dialog or a set begun during the slide
// would move with it.
void ColumnPracticeScreen::afterSlideIn()
{
    // Opened for "练错题": the notebook's problems are the set, no settings asked.
    if (auto problems = daily::take(QString::fromLatin1(record::kColumn)); !problems.empty()) {
        m_daily = true;
        startNotebookSet(problems);
    } else if (auto problems = notebook::take(QString::fromLatin1(record::kColumn)); !problems.empty())
        startNotebookSet(problems);
    else if (m_opensSettings)
        m_openTimer.start(kOpenDelayMs);
}

// ---- controls -------------------------------------------------------------

// A button at a corner, as large as its mask (a key's size without one).
SkinButton* ColumnPracticeScreen::makeButton(const QString& name, QPoint at, const ButtonSkin& skin, bool hand)
{
    auto* button = new SkinButton(this);
    button->setObjectName(name);
    button->setSkin(skin);
    const QSize size = button->sizeHint().isValid() ? button->sizeHint() : QSize(37, 40);
    button->setGeometry(QRect(at, size));
    // Reached by Tab only: a click leaves the keyboard in the edit box.
    button->setFocusPolicy(Qt::TabFocus);
    // Skinned buttons point with the hand; the keypad keeps the ordinary arrow.
    if (!hand)
        button->unsetCursor();
    return button;
}

void ColumnPracticeScreen::createControls()
{
    m_list = new ProblemList(this);
    m_list->setAccessibleName(QStringLiteral("题目"));
    m_list->setObjectName(QStringLiteral("problemList"));
    m_list->setGeometry(558, 162, 409, 216);

    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(QStringLiteral("这一格的数字"));
    m_edit->setObjectName(QStringLiteral("editBox"));
    m_edit->setGeometry(406, 573, 37, 32);
    m_edit->setFont(m_cellFont);
    m_edit->setMaxLength(1);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFrame(false);
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), m_edit));
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { color: rgb(0, 0, 255); background: transparent; border: none; }"));
    m_edit->setReadOnly(true);
    m_edit->hide();
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_practice.typed(text.toStdWString()); });

    auto* back = makeButton(QStringLiteral("back"), {805, 650},
                            commandSkin(pics::MixedBackNormal, pics::MixedBackDown, pics::MixedBackOver), true);
    connect(back, &QAbstractButton::clicked, this, [this] { returnToMenu(); });
    auto* settings
        = makeButton(QStringLiteral("settings"), {805, 432},
                     commandSkin(pics::MixedSettingsNormal, pics::MixedSettingsDown, pics::MixedSettingsOver), true);
    connect(settings, &QAbstractButton::clicked, this, &ColumnPracticeScreen::openSettings);
    m_start = makeButton(QStringLiteral("start"), {805, 513}, startSkin(SetState::NotStarted), true);
    m_start->setText(startCaption(SetState::NotStarted));
    // The second half of a double click would end the set the first half started.
    m_start->setDoubleClickIsOneClick(true);
    m_startGuard
        = pebble::PressGuard::install(m_start, [this] { return m_practice.advancing() || m_advanceTimer.isActive(); });
    connect(m_start, &QAbstractButton::clicked, this, [this] { m_practice.startEnd(); });
    auto* show = makeButton(
        QStringLiteral("showAnswer"), {805, 565},
        commandSkin(pics::MixedShowAnswersNormal, pics::MixedShowAnswersDown, pics::MixedShowAnswersOver), true);
    connect(show, &QAbstractButton::clicked, this, &ColumnPracticeScreen::showAnswer);
    const ButtonSkin checkSkin{.normal = pics::MixedSubmitNormal,
                               .down = pics::MixedSubmitDown,
                               .over = pics::MixedSubmitOver,
                               .mask = pics::MixedSubmitMask};
    auto* check = makeButton(QStringLiteral("check"), {567, 646}, checkSkin, true);
    connect(check, &QAbstractButton::clicked, this, [this] { m_practice.check(); });

    createKeypad();
    orderTabStops();

    m_list->installEventFilter(this);
    m_cheer = new Cheer(this);
}

void ColumnPracticeScreen::createKeypad()
{
    constexpr int kColumns[3] = {592, 631, 670};
    constexpr int kRows[5] = {414, 453, 492, 531, 570}; // 7 8 9 down to 0, then the arrows
    const ButtonSkin digitSkins[10] = {
        keySkin(pics::ColumnKey0Normal, pics::ColumnKey0Down, pics::ColumnKey0Over),
        keySkin(pics::ColumnKey1Normal, pics::ColumnKey1Down, pics::ColumnKey1Over),
        keySkin(pics::ColumnKey2Normal, pics::ColumnKey2Down, pics::ColumnKey2Over),
        keySkin(pics::ColumnKey3Normal, pics::ColumnKey3Down, pics::ColumnKey3Over),
        keySkin(pics::ColumnKey4Normal, pics::ColumnKey4Down, pics::ColumnKey4Over),
        keySkin(pics::ColumnKey5Normal, pics::ColumnKey5Down, pics::ColumnKey5Over),
        keySkin(pics::ColumnKey6Normal, pics::ColumnKey6Down, pics::ColumnKey6Over),
        keySkin(pics::ColumnKey7Normal, pics::ColumnKey7Down, pics::ColumnKey7Over),
        keySkin(pics::ColumnKey8Normal, pics::ColumnKey8Down, pics::ColumnKey8Over),
        keySkin(pics::ColumnKey9Normal, pics::ColumnKey9Down, pics::ColumnKey9Over),
    };
    for (int digit = 0; digit <= 9; ++digit) {
        const QPoint at = digit == 0 ? QPoint(kColumns[0], kRows[3])
                                     : QPoint(kColumns[(digit - 1) % 3], kRows[2 - (digit - 1) / 3]);
        auto* key = makeButton(QStringLiteral("key%1").arg(digit), at, digitSkins[digit], false);
        key->setText(QString::number(digit));
        connect(key, &QAbstractButton::clicked, this, [this, digit] { typeDigit(digit); });
    }
    const struct {
        const char* name;
        QPoint at;
        ButtonSkin skin;
        Arrow direction;
    } arrows[] = {
        {"arrowUp",
         {kColumns[1], kRows[3]},
         keySkin(pics::ColumnArrowUpNormal, pics::ColumnArrowUpDown, pics::ColumnArrowUpOver),
         Arrow::Up},
        {"arrowLeft",
         {kColumns[0], kRows[4]},
         keySkin(pics::ColumnArrowLeftNormal, pics::ColumnArrowLeftDown, pics::ColumnArrowLeftOver),
         Arrow::Left},
        {"arrowDown",
         {kColumns[1], kRows[4]},
         keySkin(pics::ColumnArrowDownNormal, pics::ColumnArrowDownDown, pics::ColumnArrowDownOver),
         Arrow::Down},
        {"arrowRight",
         {kColumns[2], kRows[4]},
         keySkin(pics::ColumnArrowRightNormal, pics::ColumnArrowRightDown, pics::ColumnArrowRightOver),
         Arrow::Right},
    };
    for (const auto& a : arrows) {
        auto* key = makeButton(QLatin1String(a.name), a.at, a.skin, false);
        connect(key, &QAbstractButton::clicked, this, [this, d = a.direction] { moveCell(d); });
    }
}

// From the edit box Tab goes to the check button and down the commands on the
// right, then up to the list and through the keypad, the screen in reading order.
void ColumnPracticeScreen::orderTabStops()
{
    pebble::orderTabStopsByName(this,
                                {"editBox", "check", "settings", "start",   "showAnswer", "back",      "problemList",
                                 "key7",    "key8",  "key9",     "key4",    "key5",       "key6",      "key1",
                                 "key2",    "key3",  "key0",     "arrowUp", "arrowLeft",  "arrowDown", "arrowRight"});
}

void ColumnPracticeScreen::setupList()
{
    m_list->setFont(m_listFont);
    m_list->setHeaderVisible(false);
    m_list->setGridLines(true);
    m_list->setTabKeyNavigation(false); // Tab leaves the list, the arrows move in it
    m_list->verticalHeader()->setDefaultSectionSize(m_listFont.pixelSize() + 10);
    const int widths[kColumnCount] = {25, 40, problemColumnWidth()};
    for (int c = 0; c < kColumnCount; ++c)
        m_list->addColumn(c, QString(), widths[c]);
    connect(m_list, &ProblemList::rowSelected, this, [this](int row) { m_practice.selectProblem(row); });
}

// The problem column fills the list; a longer problem widens it.
int ColumnPracticeScreen::problemColumnWidth() const
{
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int width = m_list->width() - 2 * m_list->frameWidth() - scrollBar - 25 - 40;
    const QFontMetrics metrics(m_listFont);
    for (const PracticeRow& row : m_practice.rows())
        width = std::max(width, metrics.horizontalAdvance(q(row.problem)) + 12);
    return width;
}

QString ColumnPracticeScreen::startCaption(SetState state) const
{
    switch (state) {
    case SetState::Running:
        return QStringLiteral("结束");
    case SetState::Over:
        return QStringLiteral("再做一遍");
    case SetState::NotStarted:
        break;
    }
    return QStringLiteral("开始");
}

// ---- actions --------------------------------------------------------------

void ColumnPracticeScreen::openSettings()
{
    ColumnSettingsDialog dlg(&m_settings, this);
    dlg.showNotebookWaiting(notebook::waiting(QString::fromLatin1(record::kColumn)));
    if (dlg.exec() == QDialog::Accepted) {
        m_notebookSetSize = 0;
        m_daily = false;
        m_practice.settingsAccepted();
    }
    keyboardBackFromDialog();
}

// The window asks for the keyboard back itself: without a window manager (a
// bare classroom session) nobody else does. Cancelled before any set, the
// keyboard waits on 开始 rather than nowhere.
void ColumnPracticeScreen::keyboardBackFromDialog()
{
    window()->activateWindow();
    if (!focusWidget() || !focusWidget()->isVisible())
        m_start->setFocus(Qt::OtherFocusReason);
}

// The running set's size (a notebook set has its own), else the settings' count.
int ColumnPracticeScreen::setSize() const
{
    return m_practice.rowCount() > 0 ? m_practice.rowCount() : m_settings.m_count;
}

void ColumnPracticeScreen::startNotebookSet(const notebook::Problems& problems)
{
    std::vector<std::wstring> texts, earlier;
    const std::vector<QStringList> wrong = notebook::wrongAnswers(QString::fromLatin1(record::kColumn), problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        texts.push_back(listProblem(problems[i].first.toStdWString()));
        earlier.push_back(wrong[i].isEmpty() ? std::wstring() : wrong[i].last().toStdWString());
    }
    m_notebookSetSize = int(std::count_if(texts.begin(), texts.end(), isColumnProblem)); // as the set will hold
    m_practice.startPreparedSet(std::move(texts), std::move(earlier));
}

void ColumnPracticeScreen::showAnswer()
{
    m_recorder.setChildAsksForAnswer(true);
    m_practice.showAnswer();
    m_recorder.setChildAsksForAnswer(false);
}

// A keypad digit replaces what the box holds, as a typed digit does.
void ColumnPracticeScreen::typeDigit(int digit)
{
    if (!m_edit->isVisible()) {
        m_practice.typedAhead(wchar_t(L'0' + digit)); // for the next problem, while the tick shows
        return;
    }
    m_edit->setFocus();
    const QString text = QString::number(digit);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, text);
    QApplication::sendEvent(m_edit, &press);
}

void ColumnPracticeScreen::moveCell(Arrow direction)
{
    if (!m_edit->isVisible())
        return;
    m_edit->setFocus();
    m_practice.arrow(direction);
}

void ColumnPracticeScreen::openSettingsWhenShown()
{
    // Minimised before the dialog came up: it waits for the window to come
    // back rather than stand alone on the desktop.
    if (window()->isMinimized()) {
        m_openTimer.start(kOpenDelayMs);
        return;
    }
    openSettings();
}

// Page Up / Page Down change the problem and Enter checks, wherever the
// focus is; in the edit box the arrows move between answer cells and a digit
// first empties the box, so it replaces the digit there.
bool ColumnPracticeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_edit || watched == m_list) && event->type() == QEvent::KeyPress)
        if (handleKey(static_cast<QKeyEvent*>(event), watched == m_edit))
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
    case Qt::Key_PageUp:
        m_practice.pageStep(-1);
        return true;
    case Qt::Key_PageDown:
        m_practice.pageStep(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_practice.check();
        return true;
    default:
        break;
    }
    const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
    if (!inEditBox) {
        // A child who picked a problem in the list types its digits straight away.
        if (digit && m_practice.advancing()) {
            m_practice.typedAhead(wchar_t(L'0' + (key->key() - Qt::Key_0)));
            return true;
        }
        if (!digit || !m_edit->isVisible() || m_edit->isReadOnly())
            return false;
        typeDigit(key->key() - Qt::Key_0);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Left:
        m_practice.arrow(Arrow::Left);
        return true;
    case Qt::Key_Right:
        m_practice.arrow(Arrow::Right);
        return true;
    case Qt::Key_Up:
        m_practice.arrow(Arrow::Up);
        return true;
    case Qt::Key_Down:
        m_practice.arrow(Arrow::Down);
        return true;
    default:
        break;
    }
    if (digit && !m_edit->isReadOnly() && !m_edit->text().isEmpty()) {
        m_edit->clear();
        m_practice.typed(std::wstring());
    }
    return false;
}

void ColumnPracticeScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int before = m_practice.currentCell();
        m_practice.clickAt(event->position().toPoint().x(), event->position().toPoint().y());
        if (m_practice.currentCell() != before && m_edit->isVisible())
            m_edit->setFocus();
    }
    ModuleScreen::mousePressEvent(event);
}

void ColumnPracticeScreen::stopTimers()
{
    m_clockTimer.stop();
    m_advanceTimer.stop();
    m_openTimer.stop();
    if (m_cheer)
        m_cheer->stop();
}

void ColumnPracticeScreen::saveSettings()
{
    const auto block = m_settings.toBlock();
    records::writeModuleRecord(moduleNumber(kInfo.id), block.data(), block.size());
}

ColumnSettings ColumnPracticeScreen::loadSettings()
{
    auto block = ColumnSettings().toBlock();
    records::readModuleRecord(moduleNumber(kInfo.id), block.data(), block.size());
    return ColumnSettings::fromBlock(block);
}

// ---- the rules' view ----------------------------------------------------------

QTimer* ColumnPracticeScreen::timer(Timer timer) { return timer == Timer::Advance ? &m_advanceTimer : &m_clockTimer; }

void ColumnPracticeScreen::startTimer(Timer which, int milliseconds) { timer(which)->start(milliseconds); }

void ColumnPracticeScreen::stopTimer(Timer which) { timer(which)->stop(); }

void ColumnPracticeScreen::playSound(SoundId sound) { pebble::playSound(sound); }

void ColumnPracticeScreen::showMessage(const std::wstring& text)
{
    pebble::showInfo(this, q(text));
    keyboardBackFromDialog();
}

void ColumnPracticeScreen::rowsReset()
{
    m_list->setUpdatesEnabled(false);
    m_list->removeAllRows();
    for (int row = 0; row < m_practice.rowCount(); ++row) {
        m_list->insertTextRow(row, QString());
        m_list->setCellText(row, kNumberColumn, QString::number(row + 1));
        m_list->setCellText(row, kProblemColumn, q(m_practice.rows()[row].problem));
        rowChanged(row);
    }
    m_list->setFixedColumnWidth(kProblemColumn, problemColumnWidth());
    m_list->setUpdatesEnabled(true);
}

void ColumnPracticeScreen::rowChanged(int row)
{
    const Verdict verdict = m_practice.rows()[row].verdict;
    m_list->setCellText(row, kMarkColumn, listMark(m_practice.rows()[row]));
    m_list->setCellColor(row, kMarkColumn, verdict == Verdict::Right ? QColor(0, 150, 60) : QColor(220, 0, 0));
    m_list->item(row, kMarkColumn)->setTextAlignment(Qt::AlignCenter);
    m_list->item(row, kNumberColumn)->setTextAlignment(Qt::AlignCenter);
    m_recorder.rowChanged(row, recordRow(row));
    if (row == m_practice.currentProblem())
        pebble::announce(this, rowWords(m_practice, row));
}

// The working is recorded as it is written: "123 + 597 + 733", "1453".
PracticeRecorder::Row ColumnPracticeScreen::recordRow(int row) const
{
    const PracticeRow& r = m_practice.rows()[std::size_t(row)];
    const std::wstring& given = r.verdict == Verdict::Right ? r.entry : r.judged;
    const bool judged = !given.empty() && given != emptyEntries();
    return {q(writtenProblem(r.problem)), q(writtenAnswer(r.problem)),
            judged ? q(writtenEntry(r.problem, r.answer, given)) : QString(), r.verdict};
}

QString ColumnPracticeScreen::settingsSummary() const
{
    if (m_daily)
        return daily::caption(m_notebookSetSize);
    if (m_notebookSetSize > 0)
        return QStringLiteral("错题本 %1题").arg(m_notebookSetSize);
    const auto& s = m_settings;
    QStringList kinds;
    if (s.m_add)
        kinds << QStringLiteral("加%1+%2位").arg(s.m_addend1Digits).arg(s.m_addend2Digits);
    if (s.m_subtract)
        kinds << QStringLiteral("减%1-%2位").arg(s.m_minuendDigits).arg(s.m_subtrahendDigits);
    if (s.m_multiply)
        kinds << QStringLiteral("乘%1×%2位").arg(s.m_multiplicandDigits).arg(s.m_multiplierDigits);
    if (s.m_divide)
        kinds << QStringLiteral("除%1÷%2位").arg(s.m_dividendDigits).arg(s.m_divisorDigits);
    if (s.m_chain)
        kinds << QStringLiteral("连加%1个%2位").arg(s.m_chainCount).arg(s.m_chainDigits);
    return QStringLiteral("%1题 ").arg(s.m_count) + kinds.join(QLatin1Char(' '));
}

void ColumnPracticeScreen::showSelectedRow(int row)
{
    m_list->selectOnly(row);
    pebble::announce(this, rowWords(m_practice, row));
}

void ColumnPracticeScreen::stateChanged(SetState state)
{
    m_start->setSkin(startSkin(state));
    m_start->setText(startCaption(state));
    m_start->repaint();
    if (m_startGuard)
        m_startGuard->meaningChanged();
    m_recorder.stateChanged(
        state, m_practice.rowCount(), [this](int row) { return recordRow(row); }, m_practice.score(),
        settingsSummary());
    if (state == SetState::Over && std::exchange(m_daily, false))
        showDailyEnd();
}

// The box sits inside the current answer cell's frame.
void ColumnPracticeScreen::editBoxChanged()
{
    const Cell* cell = m_practice.editCell();
    if (cell)
        m_edit->setGeometry(cellRect(*cell).adjusted(2, 1, -2, -1));
    {
        const QSignalBlocker block(m_edit);
        m_edit->setText(q(m_practice.editText()));
    }
    m_edit->setReadOnly(!m_practice.editWritable());
    // A box hidden with the keyboard in it hands it to the list, where digits
    // and Return still work, rather than to the next button in Tab order.
    if (!m_practice.editVisible() && m_edit->hasFocus())
        m_list->setFocus(Qt::OtherFocusReason);
    m_edit->setVisible(m_practice.editVisible());
}

void ColumnPracticeScreen::focusEditBox() { m_edit->setFocus(); }

// On the paper beside the working, where the score would stand; it is over
// before the next problem comes up.
void ColumnPracticeScreen::cheer()
{
    const ScorePlace place = placeScore(m_practice.layout());
    if (place.percent == 0)
        return;
    const PaperBox& box = place.box;
    m_cheeredProblem = m_practice.currentProblem();
    m_cheer->play(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
}

// ---- drawing --------------------------------------------------------------

void ColumnPracticeScreen::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    pebble::drawPart(p, event->rect().topLeft(), m_picture, event->rect());
    // The host may give the module a pixel more than its picture.
    const QRegion outside = QRegion(event->rect()) - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_picture)));
    for (const QRect& r : outside)
        p.fillRect(r, palette().window());
}

void ColumnPracticeScreen::redraw(Redraw mode)
{
    if (m_picture.isNull())
        return;
    // Praise for one problem never stands over another one's working.
    if (m_cheer && m_cheer->isPlaying() && m_practice.currentProblem() != m_cheeredProblem)
        m_cheer->stop();
    QPainter p(&m_picture);
    if (m_background.isNull())
        m_picture.fill(QColor(250, 244, 228));
    else
        p.drawImage(0, 0, m_background);
    drawPaper(p);
    pebble::drawStatusPanel(
        p, QRect(750, 25, 220, 35), 40,
        {{{QStringLiteral("时间:"), pebble::clockText(m_practice.seconds())},
          {QStringLiteral("答对:"), QStringLiteral("%1/%2").arg(m_practice.rightCount()).arg(setSize())},
          {QStringLiteral("答错:"), QString::number(m_practice.wrongCount())}}},
        m_statusLabelFont, m_digitsFont);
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
    pebble::drawScore(p, QRect(0, 0, 190, 120), m_practice.score(), m_scoreFont, m_scoreRibbon, QPoint(20, 100));
    p.restore();
}

void ColumnPracticeScreen::drawPaper(QPainter& p)
{
    const PracticeRow* row = m_practice.current();
    if (!row)
        return;
    p.setFont(m_cellFont);
    const std::vector<Cell>& cells = m_practice.layout().cells;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        drawCell(p, i, cells[i], *row);
    drawMark(p, row->verdict);
    drawEarlierWorking(p, *row);
}

// A notebook problem's earlier working, once the new one is judged: the
// child compares them. Below the working, or above it where it reaches the
// paper's foot.
void ColumnPracticeScreen::drawEarlierWorking(QPainter& p, const PracticeRow& row)
{
    if (row.earlier.empty() || (!row.answered && row.judged.empty()))
        return;
    constexpr int kLineHeight = 36;
    const PaperBox working = workingBox(m_practice.layout());
    const bool below = working.bottom + kLineHeight + 8 <= kPaperBottom;
    const int top = below ? kPaperBottom - kLineHeight - 6 : kPaperTop + 6;
    p.save();
    p.setFont(m_statusLabelFont);
    p.setPen(kWrongRed);
    p.drawText(QRect(kPaperLeft + 14, top, kPaperRight - kPaperLeft - 28, kLineHeight),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QStringLiteral("上次写的：%1").arg(q(row.earlier)));
    p.restore();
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
            if (!m_bracket.isNull())
                p.drawImage(cell.left + static_cast<int>(kBracket.left), cell.top + static_cast<int>(kBracket.top),
                            m_bracket);
            return;
        }
        p.setPen(Qt::black);
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                   cell.ch == L'*' ? QStringLiteral("×") : QString(QChar(cell.ch)));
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
    if (row.verdict == Verdict::Shown) {
        shown = row.answer[index];
        colour = entry == shown ? kEntryBlue : kWrongRed;
    }
    if (shown == kNoEntry)
        return;
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString(QChar(shown)));
}

void ColumnPracticeScreen::drawMark(QPainter& p, Verdict verdict)
{
    static constexpr pebble::TickCurve kTick{40, 520, 0.65f, 205, 0.00004f, -0.002f, -1.3f, 350};
    static constexpr pebble::CrossCurves kCross{150, 430, 170, 450, 50, 750, -120};
    // A given-up working shows its answer in red instead of a cross.
    const pebble::Verdict mark = verdict == Verdict::Right ? pebble::Verdict::Right
        : verdict == Verdict::Wrong                        ? pebble::Verdict::Wrong
                                                           : pebble::Verdict::None;
    pebble::drawVerdictMark(p, mark, kTick, kCross, 2);
}

// 今日练习's end: what got stronger and the day's star (right at the first
// try), once the set's last report is on its way.
void ColumnPracticeScreen::showDailyEnd()
{
    daily::setOverSoon(this, m_practice.rightCount(), m_practice.rowCount(), [this] { keyboardBackFromDialog(); });
}
