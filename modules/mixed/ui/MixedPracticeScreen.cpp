#include "MixedPracticeScreen.h"
#include "app/NotebookPractice.h"

#include "BoardLayout.h"
#include "WorksheetExportDialog.h"
#include "MixedSettingsDialog.h"
#include "app/ModuleRecord.h"
#include "platform/MessageBox.h"
#include "platform/PracticeDrawing.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/Units.h"
#include "platform/core/RandomSource.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStyle>

using namespace mixed;
using pebble::dluRect;

const ModuleSpec MixedPracticeScreen::kSpec{ModuleId::Mixed, SlideFrom::Above, SlideSchedule::Linear230, SlideSchedule::Linear210};

namespace {

constexpr int kOpenTimer = 0; // once, 50 ms after the slide-in: opens the settings
constexpr int kOpenDelayMs = 50;
constexpr int kModuleWidth = 981;
constexpr int kModuleHeight = 699;
constexpr int kButtonMask = 1061;

const QRect kBoardRect(QPoint(30, 275), QPoint(779, 599));
const QRect kStatusRect(QPoint(30, 123), QPoint(249, 239));

// The bitmap skins of the start/end button by its text.
std::array<int, 3> startSkin(const std::wstring& text)
{
    if (text == kTextEnd)
        return {1163, 1164, 1165};
    if (text == kTextAgain)
        return {1166, 1167, 1168};
    return {1154, 1155, 1156};
}

QString q(const std::wstring& s) { return QString::fromStdWString(s); }

} // namespace

MixedPracticeScreen::MixedPracticeScreen(QWidget* host) : ModuleScreen(kSpec, host), m_rules(*this, processRandom())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kModuleWidth, kModuleHeight);
    m_timerOpen.setSingleShot(true);
    m_timerAdvance.setSingleShot(true);
    connect(&m_timerOpen, &QTimer::timeout, this, &MixedPracticeScreen::OnOpenTimer);
    connect(&m_timerAdvance, &QTimer::timeout, this, &MixedPracticeScreen::OnAdvanceTimer);
    connect(&m_timerClock, &QTimer::timeout, this, &MixedPracticeScreen::OnClockTimer);
}

MixedPracticeScreen::~MixedPracticeScreen() = default;

void MixedPracticeScreen::setUp()
{
    createControls();
    m_imgScore = pebble::loadAlphaPng(1179);
    m_fontList = pebble::makeFont(QStringLiteral("宋体"), 130);
    m_fontAnswer = pebble::makeFont(QStringLiteral("宋体"), 160);
    m_fontBoard22 = pebble::makeFont(QStringLiteral("宋体"), 220);
    m_fontStatusLabel = pebble::makeFont(QStringLiteral("Arial"), 160);
    m_fontDigits = pebble::makeFont(QStringLiteral("Pebble Digits"), 180);
    m_fontScore = pebble::makeFont(QStringLiteral("bradley Hand ITC"), 850);
    m_boardFonts = {fitBoardFont(m_fontBoard22, boardCellWidth(220)), fitBoardFont(m_fontAnswer, boardCellWidth(160)),
                    fitBoardFont(m_fontList, boardCellWidth(130))};
    for (std::size_t i = 0; i < m_boardFonts.size(); ++i)
        m_boardReach[i] = measureBoardGlyphs(QFontMetrics(m_boardFonts[i]));
    m_memDC = pebble::screenImage(size(), QImage::Format_RGB32);
    setupList();

    m_settings = loadSettings();
    m_pLabel->setFont(m_fontAnswer);
    m_pEdit->setFont(m_fontAnswer);
    m_pEdit->setMaxLength(15);

    // Draw before sliding, so the screen arrives whole rather than black.
    redraw(RedrawMode::All);
    slideIn();
    // Opened for "练错题": the notebook's problems are the set, no settings asked.
    if (auto problems = notebook::take(QString::fromLatin1(record::kMixed)); !problems.empty())
        startNotebookSet(std::move(problems));
    else if (m_bAutoSettings)
        startTimer(kOpenTimer, kOpenDelayMs);
}

// ---- controls -------------------------------------------------------------

SkinButton* MixedPracticeScreen::makeButton(int x, int y, int w, int h, std::array<int, 3> skin, int mask, bool hand)
{
    auto* button = new SkinButton(this);
    button->setSkin({.normal = skin[0], .down = skin[1], .over = skin[2], .mask = mask});
    QRect rc = dluRect(x, y, w, h);
    QSize size = button->sizeHint().isValid() ? button->sizeHint() : rc.size();
    button->setGeometry(QRect(rc.topLeft(), size));
    button->setFocusPolicy(Qt::NoFocus);
    if (hand)
        button->setCursor(pebble::programCursor(154));
    else
        button->unsetCursor(); // the keypad and export keep the ordinary pointer
    return button;
}

void MixedPracticeScreen::createControls()
{
    m_pList = new ProblemList(this);
    m_pList->setGeometry(dluRect(187, 12, 448, 139));

    m_pLabel = new QLabel(this);
    m_pLabel->setGeometry(dluRect(99, 382, 159, 14));
    m_pLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_pLabel->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 0, 0); background: transparent; }"));

    m_pEdit = new QLineEdit(this);
    m_pEdit->setGeometry(dluRect(349, 380, 159, 17));
    m_pEdit->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0, 0, 255); }"));
    connect(m_pEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_rules.editChanged(text.toStdWString()); });
    connect(m_pEdit, &QLineEdit::returnPressed, this, &MixedPracticeScreen::OnSubmit);

    auto* submit = makeButton(524, 376, 113, 24, {1169, 1170, 1171}, 1172, true);
    connect(submit, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnSubmit);
    auto* back = makeButton(18, 407, 71, 18, {1151, 1152, 1153}, kButtonMask, true);
    connect(back, &QAbstractButton::clicked, this, [this] { returnToMenu(); });
    auto* show = makeButton(133, 407, 71, 18, {1160, 1161, 1162}, kButtonMask, true);
    connect(show, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnShowAnswer);
    m_pStart = makeButton(221, 407, 71, 18, startSkin(kTextStart), kButtonMask, true);
    m_pStart->setText(q(kTextStart)); // for accessibility; the skin carries the picture
    connect(m_pStart, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnStartEnd);
    auto* settings = makeButton(350, 407, 71, 18, {1157, 1158, 1159}, kButtonMask, true);
    connect(settings, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnSettings);
    auto* exportButton = makeButton(437, 407, 71, 18, {1277, 1278, 1279}, kButtonMask, false);
    connect(exportButton, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnExport);

    createKeypad();

    auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    pageUp->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pageUp, &QShortcut::activated, this, [this] { OnPageKey(-1); });
    auto* pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    pageDown->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pageDown, &QShortcut::activated, this, [this] { OnPageKey(1); });
}

void MixedPracticeScreen::createKeypad()
{
    struct Key {
        QChar ch;
        int x, y, w, first, mask;
    };
    const Key keys[] = {
        {u'7', 541, 261, 25, 1125, 1135}, {u'8', 567, 261, 25, 1128, 1135}, {u'9', 593, 261, 25, 1131, 1135},
        {u'4', 541, 285, 25, 1116, 1135}, {u'5', 567, 285, 25, 1119, 1135}, {u'6', 593, 285, 25, 1122, 1135},
        {u'1', 541, 309, 25, 1107, 1135}, {u'2', 567, 309, 25, 1110, 1135}, {u'3', 593, 309, 25, 1113, 1135},
        {u'0', 541, 333, 51, 1104, 1147}, {u'.', 593, 333, 25, 1143, 1135},
    };
    for (const Key& k : keys) {
        auto* b = makeButton(k.x, k.y, k.w, 25, {k.first, k.first + 1, k.first + 2}, k.mask, false);
        b->setText(QString(k.ch));
        connect(b, &QAbstractButton::clicked, this, [this, ch = k.ch] { OnKeypadChar(ch); });
    }
    auto* del = makeButton(541, 225, 38, 25, {1137, 1138, 1139}, 1148, false);
    connect(del, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnKeypadDelete);
    auto* clear = makeButton(580, 225, 38, 25, {1140, 1141, 1142}, 1148, false);
    connect(clear, &QAbstractButton::clicked, this, &MixedPracticeScreen::OnKeypadClear);
}

void MixedPracticeScreen::setupList()
{
    m_pList->setFont(m_fontList);
    m_pList->SetHeaderVisible(false);
    m_pList->SetGridLines(true);
    m_pList->verticalHeader()->setDefaultSectionSize(m_fontList.pixelSize() + 10);
    const int widths[kCellCount] = {50, 50, problemColumnWidth(), 0, 0, 0};
    for (int c = 0; c < kCellCount; ++c)
        m_pList->InsertColumn(c, QString(), widths[c]);
    connect(m_pList, &ProblemList::rowSelected, this, [this](int row) { m_rules.selectRow(row); });
    m_pList->installEventFilter(this);
}

// A child who picked a problem in the list types its answer straight away:
// digits and the point go to the answer edit, as from the keypad.
bool MixedPracticeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && (text[0].isDigit() || text[0] == u'.')) {
            OnKeypadChar(text[0]);
            return true;
        }
    }
    return ModuleScreen::eventFilter(watched, event);
}

void MixedPracticeScreen::skinStartButton(const std::wstring& text)
{
    auto skin = startSkin(text);
    m_pStart->setSkin({.normal = skin[0], .down = skin[1], .over = skin[2], .mask = kButtonMask});
    m_pStart->setText(q(text));
    m_pStart->update();
}

// ---- actions --------------------------------------------------------------

void MixedPracticeScreen::OnStartEnd() { m_rules.startEnd(*this, m_settings.m_count); }

void MixedPracticeScreen::OnSubmit() { m_rules.submit(m_pEdit->text().toStdWString()); }

void MixedPracticeScreen::OnShowAnswer()
{
    m_recorder.setChildAsksForAnswer(true);
    m_rules.showAnswer();
    m_recorder.setChildAsksForAnswer(false);
}

void MixedPracticeScreen::startNewSetFromSettings()
{
    m_notebookSet.clear();
    m_rules.settingsAccepted(*this, m_settings.m_count);
}

void MixedPracticeScreen::startNotebookSet(notebook::Problems problems)
{
    m_notebookSet = std::move(problems);
    m_rules.settingsAccepted(*this, int(m_notebookSet.size()));
}

// After every dialog and message box the keyboard goes back to the answer
// edit, so typing and Page Up / Page Down work without a click. (Under a
// window manager the window is activated again a little later; the edit is
// then already its focus widget.)
void MixedPracticeScreen::OnSettings()
{
    MixedSettingsDialog dlg(&m_settings, this);
    dlg.showNotebookWaiting(notebook::waiting(QString::fromLatin1(record::kMixed)));
    if (dlg.exec() == QDialog::Accepted)
        startNewSetFromSettings();
    focusAnswerEdit();
}

void MixedPracticeScreen::OnExport()
{
    if (m_rules.rowCount() == 0) {
        showMessage(L"还没有出题，没有可以导出的题目。\n请先点击“开始”或“出题”。");
        return;
    }
    WorksheetExportDialog dlg(&m_settings, problemsForExport(), this);
    dlg.exec();
    focusAnswerEdit();
}

// Rows 0 to count - 1 of the list; rows not made yet export as empty problems.
std::vector<mixed::Problem> MixedPracticeScreen::problemsForExport() const
{
    std::vector<mixed::Problem> problems(m_settings.m_count);
    for (int i = 0; i < m_settings.m_count && i < m_rules.rowCount(); ++i)
        problems[i] = {m_rules.rows()[i][kProblem], m_rules.rows()[i][kAnswer]};
    return problems;
}

void MixedPracticeScreen::OnKeypadChar(QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(m_pEdit, &press);
    m_pEdit->setFocus();
}

void MixedPracticeScreen::OnKeypadDelete()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(m_pEdit, &press);
    m_pEdit->setFocus();
}

void MixedPracticeScreen::OnKeypadClear()
{
    m_pEdit->clear();
    m_pEdit->setFocus();
}

void MixedPracticeScreen::OnPageKey(int delta) { m_rules.stepRow(delta); }

void MixedPracticeScreen::OnAdvanceTimer() { m_rules.advance(); }

void MixedPracticeScreen::OnClockTimer() { m_rules.clockTick(); }

void MixedPracticeScreen::OnOpenTimer()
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

void MixedPracticeScreen::stopTimers() { stopTimer(kClockTimer); stopTimer(kAdvanceTimer); stopTimer(kOpenTimer); }

void MixedPracticeScreen::saveSettings()
{
    auto block = m_settings.toBlock();
    records::WriteModuleRecord(moduleNumber(kSpec.id), block.data(), block.size());
}

MixedSettings MixedPracticeScreen::loadSettings()
{
    MixedSettings defaults(defaultExportFolder().toStdWString());
    auto block = defaults.toBlock();
    records::ReadModuleRecord(moduleNumber(kSpec.id), block.data(), block.size());
    return MixedSettings::fromBlock(block, defaults);
}

// ---- PracticeView / ProblemSource -----------------------------------------

QTimer* MixedPracticeScreen::timer(int id)
{
    switch (id) {
    case kOpenTimer: return &m_timerOpen;
    case kAdvanceTimer: return &m_timerAdvance;
    case kClockTimer: return &m_timerClock;
    }
    return nullptr;
}

void MixedPracticeScreen::startTimer(int id, int milliseconds)
{
    if (QTimer* t = timer(id))
        t->start(milliseconds);
}

void MixedPracticeScreen::stopTimer(int id)
{
    if (QTimer* t = timer(id))
        t->stop();
}

void MixedPracticeScreen::playSound(const std::wstring& file) { pebble::playSound(q(file)); }

void MixedPracticeScreen::showMessage(const std::wstring& text)
{
    pebble::showInfo(this, q(text));
    focusAnswerEdit();
}

void MixedPracticeScreen::rowsReset()
{
    m_pList->setUpdatesEnabled(false);
    m_pList->DeleteAllItems();
    for (int row = 0; row < m_rules.rowCount(); ++row) {
        m_pList->InsertItem(row, QString());
        rowChanged(row);
    }
    m_pList->SetColumnWidth(kProblem, problemColumnWidth());
    m_pList->setUpdatesEnabled(true);
}

// The problem column fills the list; a problem too long for it widens it.
int MixedPracticeScreen::problemColumnWidth() const
{
    const int scrollBar = m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int width = m_pList->width() - 2 * m_pList->frameWidth() - scrollBar - 100 - 20;
    QFontMetrics metrics(m_fontList);
    for (const ProblemRow& row : m_rules.rows())
        width = std::max(width, metrics.horizontalAdvance(q(row[kProblem])) + 12);
    return width;
}

void MixedPracticeScreen::rowChanged(int row)
{
    const ProblemRow& cells = m_rules.rows()[row];
    for (int c = 0; c < kCellCount; ++c)
        m_pList->SetItemText(row, c, q(cells[c]));
    bool right = cells[kMark] == kMarkRight;
    m_pList->SetItemTextColor(row, kMark, right ? QColor(0, 150, 60) : QColor(220, 0, 0));
    m_pList->item(row, kMark)->setTextAlignment(Qt::AlignCenter);
    m_pList->item(row, kNumber)->setTextAlignment(Qt::AlignCenter);
    m_recorder.rowChanged(row, recordRow(row));
}

PracticeRecorder::Row MixedPracticeScreen::recordRow(int row) const
{
    const ProblemRow& cells = m_rules.rows()[std::size_t(row)];
    return {q(cells[kProblem]), q(cells[kAnswer]), q(cells[kTyped]), q(cells[kState])};
}

QString MixedPracticeScreen::settingsSummary() const
{
    if (!m_notebookSet.empty())
        return QStringLiteral("错题本 %1题").arg(m_notebookSet.size());
    const auto& s = m_settings;
    QString ops;
    if (s.m_add) ops += QStringLiteral("+");
    if (s.m_subtract) ops += QStringLiteral("−");
    if (s.m_multiply) ops += QStringLiteral("×");
    if (s.m_divide) ops += QStringLiteral("÷");
    return QStringLiteral("%1题 %2步 %3以内 %4 小数%5位 括号%6层%7")
        .arg(s.m_count).arg(s.m_steps).arg(s.m_range).arg(ops).arg(s.m_decimals).arg(s.m_bracketLevels)
        .arg(s.m_computeMode ? QString() : QStringLiteral(" 填空"));
}

void MixedPracticeScreen::showSelectedRow(int row) { m_pList->SelectItem(row); }

void MixedPracticeScreen::setAnswerEdit(const std::wstring& text)
{
    QSignalBlocker block(m_pEdit); // the rules already know
    m_pEdit->setText(q(text));
}

void MixedPracticeScreen::setAnswerLabel(const std::wstring& text) { m_pLabel->setText(q(text)); }

void MixedPracticeScreen::focusAnswerEdit()
{
    m_pEdit->setFocus();
    m_pEdit->end(false);
}

void MixedPracticeScreen::startButtonTextChanged(const std::wstring& text)
{
    skinStartButton(text);
    m_recorder.stateChanged(text, m_rules.rowCount(), [this](int row) { return recordRow(row); }, m_rules.score(),
                            settingsSummary());
}

void MixedPracticeScreen::beginSet()
{
    processRandom().seedWithTime();
    m_nextNotebookProblem = 0;
}

std::pair<std::wstring, std::wstring> MixedPracticeScreen::makeProblem()
{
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
    pebble::drawPart(p, event->rect().topLeft(), m_memDC, event->rect());
    // The host may give the module a pixel more than its picture.
    QRegion outside = QRegion(event->rect()) - QRegion(QRect(QPoint(0, 0), pebble::unitSize(m_memDC)));
    for (const QRect& r : outside)
        p.fillRect(r, palette().window());
}

void MixedPracticeScreen::redraw(RedrawMode mode)
{
    if (m_memDC.isNull())
        return;
    QImage background = pebble::loadBitmap(1150);
    QPainter p(&m_memDC);
    if (background.isNull())
        m_memDC.fill(QColor(250, 244, 228));
    else
        p.drawImage(0, 0, background);
    p.setPen(Qt::black);
    drawBoard(p);
    drawStatus(p);
    drawScore(p);
    p.end();
    if (mode == RedrawMode::All) {
        update(kBoardRect);
        update(m_pLabel->geometry());
    }
    update(kStatusRect);
}

// The board's "宋体" at a size, narrowed to its grid where the face runs wide.
const QFont& MixedPracticeScreen::boardFont(int tenths) const
{
    return m_boardFonts[boardSize(tenths)];
}

std::size_t MixedPracticeScreen::boardSize(int tenths) { return tenths == 220 ? 0 : tenths == 160 ? 1 : 2; }

// Characters are drawn at their baseline, unclipped, in lines sized from the
// ink of the face that is really used, so whatever face stands in for the
// serif one, no glyph is cut and the typed answer stays above the rule.
void MixedPracticeScreen::drawBoard(QPainter& p)
{
    const ProblemRow* row = m_rules.current();
    if (!row)
        return;
    auto measure = [this](int tenths) { return m_boardReach[boardSize(tenths)]; };
    const BoardLayout layout = layoutBoard(q((*row)[kProblem]), static_cast<int>((*row)[kAnswer].size()), measure);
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
        p.setClipRect(layout.blankLine.adjusted(0, -layout.lineHeight, 0, 0));
        p.drawText(blankTextOrigin(layout, metrics, typed), typed);
        p.restore();
    }
    drawMark(p, (*row)[kState]);
}

void MixedPracticeScreen::drawMark(QPainter& p, const std::wstring& state)
{
    static constexpr pebble::TickCurve kTick{70, 740, 0.65f, 300, 0.00002f, -0.001f, -1.3f, 470};
    static constexpr pebble::CrossCurves kCross{300, 580, 320, 600, 200, 850, -20};
    const pebble::Verdict verdict = state == kStateRight ? pebble::Verdict::Right
        : (state == kStateWrong || state == kStateShown) ? pebble::Verdict::Wrong
                                                         : pebble::Verdict::None;
    pebble::drawVerdictMark(p, verdict, kTick, kCross, 1);
}

void MixedPracticeScreen::drawStatus(QPainter& p)
{
    pebble::drawStatusPanel(p, QRect(QPoint(30, 123), QPoint(249, 159)), 40,
                            {{{QStringLiteral("时间:"), q(formatClock(m_rules.elapsedSeconds()))},
                              {QStringLiteral("答对:"), QStringLiteral("%1/%2").arg(m_rules.rightCount()).arg(m_rules.rowCount() > 0 ? m_rules.rowCount() : m_settings.m_count)},
                              {QStringLiteral("答错:"), QString::number(m_rules.wrongCount())}}},
                            m_fontStatusLabel, m_fontDigits);
}

void MixedPracticeScreen::drawScore(QPainter& p)
{
    pebble::drawScore(p, QRect(QPoint(60, 275), QPoint(249, 394)), m_rules.score(), m_fontScore, m_imgScore, QPoint(80, 375));
}
