/*
 * Turns clicks, keys, list choices and timer ticks into calls on one rules object, m_rules, which
 * reports back through the view methods here (rowsReset, rowChanged, setAnswerEdit, stateChanged)
 * and gets its problems from beginSet and makeProblem. The constructor makes no controls; setUp
 * does, and afterSlideIn then picks the first set: daily, notebook or by settings. A filled
 * m_notebookSet takes precedence over generated problems and also changes the summary given to the
 * recorder. Drawing has two stages: redraw composes m_picture, and paintEvent copies the exposed
 * part of it to the widget.
 */
#include "MixedPracticeScreen.h"
#include "app/DailyPractice.h"
#include "app/NotebookPractice.h"

#include "BoardLayout.h"
#include "MixedSettingsDialog.h"
#include "PictureIds.h"
#include "WorksheetExportDialog.h"
#include "app/ModuleRecord.h"
#include "modules/mixed/model/ProblemGenerator.h"
#include "platform/Announce.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>

using namespace mixed;
using pebble::Face;
using practice::SetState;
using practice::Timer;
using practice::Verdict;

const ModuleInfo MixedPracticeScreen::kInfo{ModuleId::Mixed, SlideFrom::Above, SlideSchedule::Linear230,
                                            SlideSchedule::Linear210};

namespace {

// Also the interval at which openSettingsWhenShown looks again while the window is minimised.
constexpr int kOpenDelayMs = 50; // after the slide-in, the settings dialog

// Both corners are inclusive, so this is 750 by 325 pixels. It encloses the grid of layoutBoard (x
// from 45, 720 wide, y from 300) and the score's place, so updating it repaints both.
const QRect kBoardRect(QPoint(30, 275), QPoint(779, 599));
const QRect kStatusRect(QPoint(30, 123), QPoint(249, 239));

// The command buttons' pictures; the start button's follow the set's state.
ButtonSkin commandSkin(int normal, int down, int over)
{
    return {.normal = normal, .down = down, .over = over, .mask = pics::ModuleButtonMask};
}

ButtonSkin startSkin(SetState state)
{
    // No default label, so a compiler can warn when a state is added. NotStarted leaves the switch
    // and gets the start pictures below, as would a value outside the enumeration.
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

// The list's mark: a tick for a right answer, a cross for a wrong or shown
// one, none for a problem the set ended before.
QString listMark(const ProblemRow& row)
{
    // Asked before the verdict, so a skipped row stays unmarked whatever verdict it carries;
    // drawBoard makes the same exception for the large mark.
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

// The rules keep std::wstring and the widgets QString; text crosses here on its way to the screen
// and through toStdWString on its way back.
QString q(const std::wstring& s) { return QString::fromStdWString(s); }

// A problem of the set in words, for screen readers.
QString rowWords(const mixed::PracticeRules& rules, int row)
{
    // A row outside the set, such as -1, gives a null string instead of an index past the rows.
    if (row < 0 || row >= rules.rowCount())
        return QString();
    const mixed::ProblemRow& r = rules.rows()[std::size_t(row)];
    return pebble::problemAnnouncement(row, rules.rowCount(), q(r.problem), r.verdict);
}

} // namespace

// The rules get this screen as their view before the constructor's body runs and long before setUp
// makes the controls. The random source is the shared one that beginSet seeds and makeProblem
// draws from.
MixedPracticeScreen::MixedPracticeScreen(QWidget* host) : ModuleScreen(kInfo, host), m_rules(*this, processRandom())
{
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // exposed region itself, including what lies outside m_picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    // This timer and the advance timer fire once per start. The clock timer keeps its repeating
    // default and ticks until it is stopped.
    m_openTimer.setSingleShot(true);
    m_advanceTimer.setSingleShot(true);
    connect(&m_openTimer, &QTimer::timeout, this, &MixedPracticeScreen::openSettingsWhenShown);
    connect(&m_advanceTimer, &QTimer::timeout, this, [this] { m_rules.advance(); });
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { m_rules.clockTick(); });
}

MixedPracticeScreen::~MixedPracticeScreen() = default;

// The order counts: the controls must exist before setupList and the setFont calls, the fonts
// before the board faces derived from them, and m_picture before redraw, which does nothing while
// it is null.
void MixedPracticeScreen::setUp()
{
    createControls();
    m_scoreRibbon = pebble::loadAlphaPng(pics::MixedScoreRibbon);
    m_listFont = pebble::makeFont(Face::Text, 130);
    m_answerFont = pebble::makeFont(Face::Text, 160);
    m_boardFont22 = pebble::makeFont(Face::Text, 220);
    m_statusLabelFont = pebble::makeFont(Face::Sans, 160);
    m_digitsFont = pebble::makeFont(Face::Digits, 180);
    m_scoreFont = pebble::makeFont(Face::Cartoon, 850);
    // The order 220, 160, 130 must match the indexes boardSize returns. fitBoardFont works on a
    // copy, so the list and the answer edit keep their full size even where the board's face has
    // to shrink to its 15, 12 or 10 pixel cells.
    m_boardFonts = {fitBoardFont(m_boardFont22, boardCellWidth(220)), fitBoardFont(m_answerFont, boardCellWidth(160)),
                    fitBoardFont(m_listFont, boardCellWidth(130))};
    // Measured after fitting, so the reach belongs to the face really drawn, and kept because
    // drawBoard needs it at each redraw with a current problem.
    for (std::size_t i = 0; i < m_boardFonts.size(); ++i)
        m_boardReach[i] = measureBoardGlyphs(QFontMetrics(m_boardFonts[i]));
    m_picture = pebble::screenImage(size(), QImage::Format_RGB32);
    setupList();

    // Loaded before the first redraw because drawStatus shows m_settings.m_count as the total
    // while there are no rows.
    m_settings = loadSettings();
    m_label->setFont(m_answerFont);
    m_edit->setFont(m_answerFont);
    // The keypad is bound by this limit too, since typeKey sends its characters through the edit.
    m_edit->setMaxLength(15);

    // Draw before sliding, so the screen arrives whole rather than black.
    redraw(Redraw::All);
    slideIn();
}

// Once the screen stands in place: a dialog or a set begun during the slide
// would move with it.
void MixedPracticeScreen::afterSlideIn()
{
    // Opened for "练错题": the notebook's problems are the set, no settings asked.
    if (auto problems = daily::take(QString::fromLatin1(record::kMixed)); !problems.empty()) {
        // Set before the set starts, because settingsSummary picks its caption by this flag. Daily
        // problems come first: when there are any, the notebook is not asked for its own.
        m_daily = true;
        startNotebookSet(std::move(problems));
    } else if (auto problems = notebook::take(QString::fromLatin1(record::kMixed)); !problems.empty())
        startNotebookSet(std::move(problems));
    else if (m_opensSettings)
        m_openTimer.start(kOpenDelayMs);
}

// ---- controls -------------------------------------------------------------

// A button at place's corner, as large as its mask (place's size without one).
SkinButton* MixedPracticeScreen::makeButton(const QString& name, const QRect& place, const ButtonSkin& skin, bool hand)
{
    auto* button = new SkinButton(this);
    button->setObjectName(name);
    button->setSkin(skin);
    // Read after setSkin, because the hint follows from the skin; an invalid hint falls back to
    // place's size.
    QSize size = button->sizeHint().isValid() ? button->sizeHint() : place.size();
    button->setGeometry(QRect(place.topLeft(), size));
    // Reached by Tab only: a click leaves the keyboard in the answer edit.
    button->setFocusPolicy(Qt::TabFocus);
    if (hand)
        button->setCursor(pebble::programCursor(pics::CursorPointingHand));
    else
        button->unsetCursor(); // the keypad and export keep the ordinary pointer
    return button;
}

void MixedPracticeScreen::createControls()
{
    m_list = new ProblemList(this);
    m_list->setAccessibleName(QStringLiteral("题目"));
    m_list->setObjectName(QStringLiteral("problemList"));
    m_list->setGeometry(280, 19, 672, 225);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("answerLabel"));
    m_label->setGeometry(148, 620, 238, 22);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 0, 0); background: transparent; }"));

    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(QStringLiteral("答案"));
    m_edit->setObjectName(QStringLiteral("answerEdit"));
    m_edit->setGeometry(523, 617, 238, 27);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0, 0, 255); }"));
    // textChanged also fires for changes made in code, so the keypad and clearAnswer reach the
    // rules this way. setAnswerEdit blocks the signal, or the rules' own text would come back to
    // them as if typed.
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_rules.editChanged(text.toStdWString()); });
    connect(m_edit, &QLineEdit::returnPressed, this, &MixedPracticeScreen::submitAnswer);

    const ButtonSkin submitSkin{.normal = pics::MixedSubmitNormal,
                                .down = pics::MixedSubmitDown,
                                .over = pics::MixedSubmitOver,
                                .mask = pics::MixedSubmitMask};
    auto* submit = makeButton(QStringLiteral("submit"), QRect(786, 611, 169, 39), submitSkin, true);
    connect(submit, &QAbstractButton::clicked, this, &MixedPracticeScreen::submitAnswer);
    const QSize commandSize(106, 29);
    auto* back = makeButton(QStringLiteral("back"), QRect(QPoint(27, 661), commandSize),
                            commandSkin(pics::MixedBackNormal, pics::MixedBackDown, pics::MixedBackOver), true);
    connect(back, &QAbstractButton::clicked, this, [this] { returnToMenu(); });
    auto* show = makeButton(
        QStringLiteral("showAnswer"), QRect(QPoint(199, 661), commandSize),
        commandSkin(pics::MixedShowAnswersNormal, pics::MixedShowAnswersDown, pics::MixedShowAnswersOver), true);
    connect(show, &QAbstractButton::clicked, this, &MixedPracticeScreen::showAnswer);
    m_start = makeButton(QStringLiteral("start"), QRect(QPoint(331, 661), commandSize), startSkin(SetState::NotStarted),
                         true);
    m_start->setText(startCaption(SetState::NotStarted));
    // One button both starts and ends a set, so the second half of a double click must not undo
    // the first.
    m_start->setDoubleClickIsOneClick(true);
    // The guard can ask whether the rules are between two problems, and stateChanged tells it when
    // a press has come to mean something else.
    m_startGuard = pebble::PressGuard::install(m_start, [this] { return m_rules.advancing(); });
    connect(m_start, &QAbstractButton::clicked, this, &MixedPracticeScreen::startOrEndSet);
    auto* settings
        = makeButton(QStringLiteral("settings"), QRect(QPoint(525, 661), commandSize),
                     commandSkin(pics::MixedSettingsNormal, pics::MixedSettingsDown, pics::MixedSettingsOver), true);
    connect(settings, &QAbstractButton::clicked, this, &MixedPracticeScreen::openSettings);
    auto* exportButton
        = makeButton(QStringLiteral("export"), QRect(QPoint(655, 661), commandSize),
                     commandSkin(pics::MixedExportNormal, pics::MixedExportDown, pics::MixedExportOver), false);
    connect(exportButton, &QAbstractButton::clicked, this, &MixedPracticeScreen::openExport);

    createKeypad();
    // Comes after createKeypad because the tab order finds the controls by object name, and the
    // keys must exist by then.
    orderTabStops();

    auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    // Works while the screen or a child such as the answer edit or the list has the focus, but not
    // inside a dialog, which is a window of its own.
    pageUp->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pageUp, &QShortcut::activated, this, [this] { m_rules.stepRow(-1); });
    auto* pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    pageDown->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pageDown, &QShortcut::activated, this, [this] { m_rules.stepRow(1); });
}

void MixedPracticeScreen::createKeypad()
{
    // Three columns of keys, four rows from 7 8 9 down to 0 (twice as wide) and the point.
    constexpr int kColumns[] = {811, 850, 889};
    // Columns are 39 apart for keys 37 wide, which leaves 2 pixels between neighbours: the first
    // key covers 811 to 847 and the next starts at 850.
    constexpr int kRows[] = {424, 463, 502, 541};
    const QSize keySize(37, 40);
    // ch is both the button's text and the character typed; name becomes the object name that
    // orderTabStops looks for.
    struct Key {
        QChar ch;
        const char* name;
        QPoint at;
        ButtonSkin skin;
    };
    const auto key = [](int normal, int down, int over) {
        return ButtonSkin{.normal = normal, .down = down, .over = over, .mask = pics::MixedKeyMask};
    };
    const Key keys[] = {
        {u'7', "key7", {kColumns[0], kRows[0]}, key(pics::MixedKey7Normal, pics::MixedKey7Down, pics::MixedKey7Over)},
        {u'8', "key8", {kColumns[1], kRows[0]}, key(pics::MixedKey8Normal, pics::MixedKey8Down, pics::MixedKey8Over)},
        {u'9', "key9", {kColumns[2], kRows[0]}, key(pics::MixedKey9Normal, pics::MixedKey9Down, pics::MixedKey9Over)},
        {u'4', "key4", {kColumns[0], kRows[1]}, key(pics::MixedKey4Normal, pics::MixedKey4Down, pics::MixedKey4Over)},
        {u'5', "key5", {kColumns[1], kRows[1]}, key(pics::MixedKey5Normal, pics::MixedKey5Down, pics::MixedKey5Over)},
        {u'6', "key6", {kColumns[2], kRows[1]}, key(pics::MixedKey6Normal, pics::MixedKey6Down, pics::MixedKey6Over)},
        {u'1', "key1", {kColumns[0], kRows[2]}, key(pics::MixedKey1Normal, pics::MixedKey1Down, pics::MixedKey1Over)},
        {u'2', "key2", {kColumns[1], kRows[2]}, key(pics::MixedKey2Normal, pics::MixedKey2Down, pics::MixedKey2Over)},
        {u'3', "key3", {kColumns[2], kRows[2]}, key(pics::MixedKey3Normal, pics::MixedKey3Down, pics::MixedKey3Over)},
        {u'.',
         "keyPoint",
         {kColumns[2], kRows[3]},
         key(pics::MixedKeyPointNormal, pics::MixedKeyPointDown, pics::MixedKeyPointOver)},
    };
    for (const Key& k : keys) {
        auto* b = makeButton(QLatin1String(k.name), QRect(k.at, keySize), k.skin, false);
        b->setText(QString(k.ch));
        // ch is captured by value: k refers into the local array keys, which is gone by the time a
        // key is clicked.
        connect(b, &QAbstractButton::clicked, this, [this, ch = k.ch] { typeKey(ch); });
    }
    const ButtonSkin zeroSkin{.normal = pics::MixedKey0Normal,
                              .down = pics::MixedKey0Down,
                              .over = pics::MixedKey0Over,
                              .mask = pics::MixedKey0Mask};
    // 76 is two keys of 37 and the 2-pixel gap between them, so 0 spans 811 to 886 and the point
    // key follows at 889.
    auto* zero = makeButton(QStringLiteral("key0"), QRect(kColumns[0], kRows[3], 76, 40), zeroSkin, false);
    zero->setText(QStringLiteral("0"));
    connect(zero, &QAbstractButton::clicked, this, [this] { typeKey(u'0'); });
    const auto wideKey = [](int normal, int down, int over) {
        return ButtonSkin{.normal = normal, .down = down, .over = over, .mask = pics::MixedKeyWideMask};
    };
    auto* del
        = makeButton(QStringLiteral("keyDelete"), QRect(811, 365, 57, 40),
                     wideKey(pics::MixedKeyDeleteNormal, pics::MixedKeyDeleteDown, pics::MixedKeyDeleteOver), false);
    connect(del, &QAbstractButton::clicked, this, &MixedPracticeScreen::deleteLastKey);
    auto* clear
        = makeButton(QStringLiteral("keyClear"), QRect(870, 365, 57, 40),
                     wideKey(pics::MixedKeyClearNormal, pics::MixedKeyClearDown, pics::MixedKeyClearOver), false);
    connect(clear, &QAbstractButton::clicked, this, &MixedPracticeScreen::clearAnswer);
}

// From the answer edit Tab goes to its submit button and along the commands
// below, then up to the list and through the keypad, the screen in reading order.
void MixedPracticeScreen::orderTabStops()
{
    // Each name must equal an object name given in createControls or createKeypad; a control
    // renamed there has to be renamed here as well.
    pebble::orderTabStopsByName(this, {"answerEdit", "submit",      "back",      "showAnswer", "start", "settings",
                                       "export",     "problemList", "keyDelete", "keyClear",   "key7",  "key8",
                                       "key9",       "key4",        "key5",      "key6",       "key1",  "key2",
                                       "key3",       "key0",        "keyPoint"});
}

void MixedPracticeScreen::setupList()
{
    m_list->setFont(m_listFont);
    m_list->setHeaderVisible(false);
    m_list->setGridLines(true);
    m_list->setTabKeyNavigation(false); // Tab leaves the list, the arrows move in it
    m_list->verticalHeader()->setDefaultSectionSize(m_listFont.pixelSize() + 10);
    // The two narrow columns, mark and number, add up to the 100 that problemColumnWidth
    // subtracts; change them together.
    const int widths[kColumnCount] = {50, 50, problemColumnWidth()};
    for (int c = 0; c < kColumnCount; ++c)
        m_list->addColumn(c, QString(), widths[c]);
    connect(m_list, &ProblemList::rowSelected, this, [this](int row) { m_rules.selectRow(row); });
    // Lets eventFilter see the list's key presses before the list handles them itself.
    m_list->installEventFilter(this);
}

// A child who picked a problem in the list types its answer straight away:
// digits and the point go to the answer edit, as from the keypad.
bool MixedPracticeScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Arrow keys carry no text and pass on to the list. A digit is consumed here, so the list does
    // not search its rows for it, and typeKey moves the focus to the edit, where the following
    // digits arrive directly.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && (text[0].isDigit() || text[0] == u'.')) {
            typeKey(text[0]);
            return true;
        }
    }
    return ModuleScreen::eventFilter(watched, event);
}

// With the keyboard on a command button, digits, the point and Backspace
// still go to the answer.
void MixedPracticeScreen::keyPressEvent(QKeyEvent* event)
{
    // Buttons leave these keys unhandled, so Qt passes the event up to this parent widget. What is
    // not meant for the answer goes on to the base class.
    const QString text = event->text();
    if (text.size() == 1 && (text[0].isDigit() || text[0] == u'.'))
        typeKey(text[0]);
    else if (event->key() == Qt::Key_Backspace)
        deleteLastKey();
    else
        ModuleScreen::keyPressEvent(event);
}

QString MixedPracticeScreen::startCaption(SetState state) const
{
    // Goes with startSkin: stateChanged sets picture and caption from the same state, so a new
    // state needs a case in both.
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

void MixedPracticeScreen::startOrEndSet() { m_rules.startEnd(*this, m_settings.m_count); }

// Return in the edit and the submit button both end here, and the text is read from the edit at
// that moment.
void MixedPracticeScreen::submitAnswer() { m_rules.submit(m_edit->text().toStdWString()); }

void MixedPracticeScreen::showAnswer()
{
    // The flag brackets the call, so a row the rules change during it reaches the recorder through
    // rowChanged while the flag is set. Cleared straight after, it does not touch later rows.
    m_recorder.setChildAsksForAnswer(true);
    m_rules.showAnswer();
    m_recorder.setChildAsksForAnswer(false);
}

void MixedPracticeScreen::startNewSetFromSettings()
{
    // Emptied before the rules ask for problems, because makeProblem would otherwise hand out the
    // old notebook entries first. m_daily goes too, or the end of this ordinary set would bring up
    // the daily ending.
    m_notebookSet.clear();
    m_daily = false;
    m_rules.settingsAccepted(*this, m_settings.m_count);
}

void MixedPracticeScreen::startNotebookSet(notebook::Problems problems)
{
    // Stored before settingsAccepted, which receives this screen as the source of problems. The
    // count is the notebook set's own size, not the one in the settings.
    m_notebookSet = std::move(problems);
    m_rules.settingsAccepted(*this, int(m_notebookSet.size()));
}

// After every dialog and message box the keyboard goes back to the answer
// edit, so typing and Page Up / Page Down work without a click. The window
// asks for the keyboard itself: without a window manager (a bare classroom
// session) nobody else gives it back.
void MixedPracticeScreen::keyboardBackFromDialog()
{
    window()->activateWindow();
    focusAnswerEdit();
}

void MixedPracticeScreen::openSettings()
{
    // The dialog gets m_settings by pointer, so what it has written there is in place when
    // startNewSetFromSettings reads the count.
    MixedSettingsDialog dlg(&m_settings, this);
    dlg.showNotebookWaiting(notebook::waiting(QString::fromLatin1(record::kMixed)));
    if (dlg.exec() == QDialog::Accepted)
        startNewSetFromSettings();
    keyboardBackFromDialog();
}

void MixedPracticeScreen::openExport()
{
    // Without rows there is nothing to export. showMessage already gives the keyboard back, so
    // this path can return at once.
    if (m_rules.rowCount() == 0) {
        showMessage(L"还没有出题，没有可以导出的题目。\n请先点击“开始”或“出题”。");
        return;
    }
    WorksheetExportDialog dlg(&m_settings, problemsForExport(), this);
    dlg.exec();
    keyboardBackFromDialog();
}

std::vector<mixed::Problem> MixedPracticeScreen::problemsForExport() const
{
    // The result has m_settings.m_count entries, whatever the number of rows: with a count of 20
    // and 12 rows, 12 are copied and the last 8 stay default-constructed; with 30 rows the first
    // 20 are taken.
    std::vector<mixed::Problem> problems(m_settings.m_count);
    for (int i = 0; i < m_settings.m_count && i < m_rules.rowCount(); ++i)
        problems[i] = {m_rules.rows()[i].problem, m_rules.rows()[i].answer};
    return problems;
}

void MixedPracticeScreen::typeKey(QChar ch)
{
    // Carries the character but no key code: QLineEdit inserts by the event's text, at its cursor
    // or over its selection. Going through the edit keeps the length limit and lets textChanged
    // inform the rules, as for a real key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(m_edit, &press);
    m_edit->setFocus();
}

void MixedPracticeScreen::deleteLastKey()
{
    // Here the key code does the work. The edit removes its selection if there is one, otherwise
    // the character before its cursor, which is the last one while the cursor stands at the end.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(m_edit, &press);
    m_edit->setFocus();
}

void MixedPracticeScreen::clearAnswer()
{
    m_edit->clear();
    m_edit->setFocus();
}

void MixedPracticeScreen::openSettingsWhenShown()
{
    // Minimised before the dialog came up: it waits for the window to come
    // back rather than stand alone on the desktop.
    if (window()->isMinimized()) {
        // The timer is single-shot, so it has to be started again for each further look, every 50
        // ms until the window is back.
        m_openTimer.start(kOpenDelayMs);
        return;
    }
    openSettings();
}

void MixedPracticeScreen::stopTimers()
{
    // The opening timer is stopped with the other two, so a settings dialog still waiting for its
    // delay does not come up afterwards.
    m_clockTimer.stop();
    m_advanceTimer.stop();
    m_openTimer.stop();
}

void MixedPracticeScreen::saveSettings()
{
    auto block = m_settings.toBlock();
    records::writeModuleRecord(moduleNumber(kInfo.id), block.data(), block.size());
}

MixedSettings MixedPracticeScreen::loadSettings()
{
    // The buffer starts out as the defaults' own block, so bytes the read leaves alone still hold
    // default values. The record number comes from kInfo.id, as in saveSettings, and the two must
    // stay the same.
    MixedSettings defaults(defaultExportFolder().toStdWString());
    auto block = defaults.toBlock();
    records::readModuleRecord(moduleNumber(kInfo.id), block.data(), block.size());
    return MixedSettings::fromBlock(block, defaults);
}

// ---- the rules' view and problem source -------------------------------------

QTimer* MixedPracticeScreen::timer(Timer timer) { return timer == Timer::Advance ? &m_advanceTimer : &m_clockTimer; }

// Starting a timer that is already running restarts it with the new interval. Anything but
// Timer::Advance means the clock.
void MixedPracticeScreen::startTimer(Timer which, int milliseconds) { timer(which)->start(milliseconds); }

void MixedPracticeScreen::stopTimer(Timer which) { timer(which)->stop(); }

void MixedPracticeScreen::playSound(SoundId sound) { pebble::playSound(sound); }

void MixedPracticeScreen::showMessage(const std::wstring& text)
{
    pebble::showInfo(this, q(text));
    keyboardBackFromDialog();
}

void MixedPracticeScreen::rowsReset()
{
    // Updates are held back while the list is emptied and refilled, so it repaints once at the end
    // rather than for each cell.
    m_list->setUpdatesEnabled(false);
    m_list->removeAllRows();
    for (int row = 0; row < m_rules.rowCount(); ++row) {
        m_list->insertTextRow(row, QString());
        m_list->setCellText(row, kNumberColumn, QString::number(row + 1));
        m_list->setCellText(row, kProblemColumn, q(m_rules.rows()[row].problem));
        // Needs the number cell filled above, whose item it aligns. It also reports each new row
        // to the recorder.
        rowChanged(row);
    }
    // Computed again because the width depends on the problems now in the rules.
    m_list->setFixedColumnWidth(kProblemColumn, problemColumnWidth());
    m_list->setUpdatesEnabled(true);
}

// The problem column fills the list; a problem too long for it widens it.
int MixedPracticeScreen::problemColumnWidth() const
{
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a 1-pixel frame and a 16-pixel scroll bar, the 672 wide list gives 672 - 2 - 16 - 100 -
    // 20 = 534. A problem 600 pixels long then widens the column to 612. The scroll bar's room is
    // kept free whether or not it shows.
    int width = m_list->width() - 2 * m_list->frameWidth() - scrollBar - 100 - 20;
    QFontMetrics metrics(m_listFont);
    for (const ProblemRow& row : m_rules.rows())
        width = std::max(width, metrics.horizontalAdvance(q(row.problem)) + 12);
    return width;
}

void MixedPracticeScreen::rowChanged(int row)
{
    const Verdict verdict = m_rules.rows()[row].verdict;
    m_list->setCellText(row, kMarkColumn, listMark(m_rules.rows()[row]));
    // Red covers the open verdict too, but there listMark gives no text to colour.
    m_list->setCellColor(row, kMarkColumn, verdict == Verdict::Right ? QColor(0, 150, 60) : QColor(220, 0, 0));
    m_list->item(row, kMarkColumn)->setTextAlignment(Qt::AlignCenter);
    m_list->item(row, kNumberColumn)->setTextAlignment(Qt::AlignCenter);
    m_recorder.rowChanged(row, recordRow(row));
    // Limited to the current row, so refilling the list in rowsReset does not read out the whole
    // set.
    if (row == m_rules.currentRow())
        pebble::announce(this, rowWords(m_rules, row));
}

PracticeRecorder::Row MixedPracticeScreen::recordRow(int row) const
{
    // row must be a valid index; unlike rowWords, this does not check it.
    const ProblemRow& r = m_rules.rows()[std::size_t(row)];
    return {q(r.problem), q(r.answer), q(r.typed), r.verdict};
}

QString MixedPracticeScreen::settingsSummary() const
{
    // Tested before the notebook, because a daily set also fills m_notebookSet and would otherwise
    // be labelled as a notebook set.
    if (m_daily)
        return daily::caption(int(m_notebookSet.size()));
    if (!m_notebookSet.empty())
        return QStringLiteral("错题本 %1题").arg(m_notebookSet.size());
    const auto& s = m_settings;
    QString ops;
    if (s.m_add)
        ops += QStringLiteral("+");
    if (s.m_subtract)
        ops += QStringLiteral("−");
    if (s.m_multiply)
        ops += QStringLiteral("×");
    if (s.m_divide)
        ops += QStringLiteral("÷");
    // For example 20 problems, 2 steps, range 100, plus and minus, no decimals, one bracket level
    // and compute mode off give "20题 2步 100以内 +− 小数0位 括号1层 填空".
    return QStringLiteral("%1题 %2步 %3以内 %4 小数%5位 括号%6层%7")
        .arg(s.m_count)
        .arg(s.m_steps)
        .arg(s.m_range)
        .arg(ops)
        .arg(s.m_decimals)
        .arg(s.m_bracketLevels)
        .arg(s.m_computeMode ? QString() : QStringLiteral(" 填空"));
}

void MixedPracticeScreen::showSelectedRow(int row)
{
    m_list->selectOnly(row);
    pebble::announce(this, rowWords(m_rules, row));
}

void MixedPracticeScreen::setAnswerEdit(const std::wstring& text)
{
    QSignalBlocker block(m_edit); // the rules already know
    m_edit->setText(q(text));
}

void MixedPracticeScreen::setAnswerLabel(const std::wstring& text) { m_label->setText(q(text)); }

void MixedPracticeScreen::focusAnswerEdit()
{
    m_edit->setFocus();
    // Puts the cursor behind the text without selecting it, so the next key appends instead of
    // replacing.
    m_edit->end(false);
}

void MixedPracticeScreen::stateChanged(SetState state)
{
    m_start->setSkin(startSkin(state));
    m_start->setText(startCaption(state));
    m_start->update();
    if (m_startGuard)
        m_startGuard->meaningChanged();
    // Runs while m_daily still holds, since settingsSummary reads it for the caption. The rows are
    // offered through a callback that builds a record for the index asked for.
    m_recorder.stateChanged(
        state, m_rules.rowCount(), [this](int row) { return recordRow(row); }, m_rules.score(), settingsSummary());
    // exchange reads and clears the flag in one step, and is reached only when the set is over.
    // The daily ending thus appears once; a repeat of the same problems counts as a notebook set,
    // as m_notebookSet stays filled.
    if (state == SetState::Over && std::exchange(m_daily, false))
        showDailyEnd();
}

void MixedPracticeScreen::beginSet()
{
    // Reseeds the source the rules share. The index goes back to 0, so a repeated set takes the
    // notebook's problems from the first again.
    processRandom().seedWithTime();
    m_nextNotebookProblem = 0;
}

std::pair<std::wstring, std::wstring> MixedPracticeScreen::makeProblem()
{
    // Notebook problems are handed out in order, one per call. Once they are used up, or when
    // there are none, problems are generated from the settings.
    if (m_nextNotebookProblem < m_notebookSet.size()) {
        const auto& [problem, answer] = m_notebookSet[m_nextNotebookProblem++];
        return {problem.toStdWString(), answer.toStdWString()};
    }
    mixed::Problem problem = mixed::makeProblem(m_settings, processRandom());
    return {problem.m_problem, problem.m_answer};
}

// ---- drawing --------------------------------------------------------------

void MixedPracticeScreen::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Copies the exposed part and composes nothing, so a change in the rules becomes visible only
    // after a redraw.
    pebble::drawPart(p, event->rect().topLeft(), m_picture, event->rect());
    // The host may give the module a pixel more than its picture.
    QRegion outside = QRegion(event->rect()) - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_picture)));
    // The region is empty when the picture covers the exposed area, and then the loop does
    // nothing.
    for (const QRect& r : outside)
        p.fillRect(r, palette().window());
}

void MixedPracticeScreen::redraw(Redraw mode)
{
    // Nothing to draw on until setUp has created the picture.
    if (m_picture.isNull())
        return;
    // The background goes over the old contents first, so no former digits shine through. Board,
    // status and score are therefore drawn afresh in either mode; mode merely decides which parts
    // of the widget are repainted.
    QImage background = pebble::loadBitmap(pics::MixedBackground);
    QPainter p(&m_picture);
    if (background.isNull())
        m_picture.fill(QColor(250, 244, 228));
    else
        p.drawImage(0, 0, background);
    p.setPen(Qt::black);
    drawBoard(p);
    drawStatus(p);
    drawScore(p);
    p.end();
    // The score lies within kBoardRect, so it too reaches the window in this mode. The label is
    // transparent and must be repainted over its new background. Other modes refresh just the
    // status panel.
    if (mode == Redraw::All) {
        update(kBoardRect);
        update(m_label->geometry());
    }
    update(kStatusRect);
}

// The board's text face at a size, narrowed to its grid where the face runs wide.
const QFont& MixedPracticeScreen::boardFont(int tenths) const { return m_boardFonts[boardSize(tenths)]; }

// Index into both m_boardFonts and m_boardReach. A size other than 220 and 160 counts as the
// smallest, just as in boardCellWidth.
std::size_t MixedPracticeScreen::boardSize(int tenths) { return tenths == 220 ? 0 : tenths == 160 ? 1 : 2; }

// Characters are drawn at their baseline, unclipped, in lines sized from the
// ink of the face that is really used, so whatever face stands in for the
// serif one, no glyph is cut and the typed answer stays above the rule.
void MixedPracticeScreen::drawBoard(QPainter& p)
{
    // Without a current problem neither text nor mark is drawn, and the board stays plain
    // background.
    const ProblemRow* row = m_rules.current();
    if (!row)
        return;
    auto measure = [this](int tenths) { return m_boardReach[boardSize(tenths)]; };
    // The blank is sized by the expected answer, not by what is typed. For "3+5=?" with answer "8"
    // the text becomes "3+5=___", 7 of 48 cells of 15 pixels: the line starts at 20 * 15 + 45 =
    // 345 and the blank covers x 405 to 449.
    const BoardLayout layout = layoutBoard(q(row->problem), static_cast<int>(row->answer.size()), measure);
    const QFont& font = boardFont(layout.fontTenths);
    const QFontMetrics metrics(font);
    p.setFont(font);
    for (const BoardGlyph& glyph : placeBoardGlyphs(layout, metrics))
        p.drawText(glyph.origin, QString(glyph.ch));
    if (!layout.blankLine.isNull()) {
        p.drawLine(layout.blankRule.topLeft(), layout.blankRule.topRight());
        p.setPen(QColor(0, 0, 255));
        // A long typed text is cut at the blank's sides, never at its rule.
        const QString typed = q(m_rules.blankText());
        p.save();
        // The clip reaches one line height above the blank, leaving tall ink room. save and
        // restore confine it to the typed text; otherwise the mark, status and score drawn later
        // would be cut to the blank as well.
        p.setClipRect(layout.blankLine.adjusted(0, -layout.lineHeight, 0, 0));
        p.drawText(blankTextOrigin(layout, metrics, typed), typed);
        p.restore();
    }
    drawMark(p, row->skipped() ? Verdict::Open : row->verdict);
}

void MixedPracticeScreen::drawMark(QPainter& p, Verdict verdict)
{
    static constexpr pebble::TickCurve kTick{70, 740, 0.65f, 300, 0.00002f, -0.001f, -1.3f, 470};
    static constexpr pebble::CrossCurves kCross{300, 580, 320, 600, 200, 850, -20};
    // Shown falls through to the cross together with Wrong, matching listMark, and Open draws no
    // mark.
    const pebble::Verdict mark = verdict == Verdict::Right ? pebble::Verdict::Right
        : verdict == Verdict::Open                         ? pebble::Verdict::None
                                                           : pebble::Verdict::Wrong;
    pebble::drawVerdictMark(p, mark, kTick, kCross, 1);
}

void MixedPracticeScreen::drawStatus(QPainter& p)
{
    // Before a set there are no rows, so the total comes from the settings: with a count of 20 the
    // panel shows 20 after the slash.
    pebble::drawStatusPanel(p, QRect(QPoint(30, 123), QPoint(249, 159)), 40,
                            {{{QStringLiteral("时间:"), q(formatClock(m_rules.elapsedSeconds()))},
                              {QStringLiteral("答对:"),
                               QStringLiteral("%1/%2")
                                   .arg(m_rules.rightCount())
                                   .arg(m_rules.rowCount() > 0 ? m_rules.rowCount() : m_settings.m_count)},
                              {QStringLiteral("答错:"), QString::number(m_rules.wrongCount())}}},
                            m_statusLabelFont, m_digitsFont);
}

void MixedPracticeScreen::drawScore(QPainter& p)
{
    pebble::drawScore(p, QRect(QPoint(60, 275), QPoint(249, 394)), m_rules.score(), m_scoreFont, m_scoreRibbon,
                      QPoint(80, 375));
}

// 今日练习's end: what got stronger and the day's star (right at the first
// try), once the set's last report is on its way.
void MixedPracticeScreen::showDailyEnd()
{
    // The callback gives the keyboard back to the answer edit, as after the other dialogs.
    daily::setOverSoon(this, m_rules.rightCount(), m_rules.rowCount(), [this] { keyboardBackFromDialog(); });
}
