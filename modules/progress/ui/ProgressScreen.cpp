/*
 * Shows one child's record as a 30-day strip, a table of modules and two charts, and starts a CSV
 * export or a practice made of notebook problems. setUp() builds the widgets, then reload() asks
 * for the figures through read(), which runs its first callback on the reader's thread and its
 * second on the screen, where show() fills the page. The export and the notebook go through read()
 * too. During an export both threads use one ExportRun, so its fields are atomic. build() must
 * come before reload(), which touches the widgets at once.
 */
#include "ProgressScreen.h"
#include "DayChart.h"

#include "app/ChildName.h"
#include "app/ConfigFolder.h"
#include "app/MenuScreen.h"
#include "app/NotebookPractice.h"
#include "app/PebblecountApp.h"
#include "platform/MessageBox.h"
#include "record/RecordCsv.h"
#include "record/RecordReader.h"
#include "record/Recorder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

const ModuleInfo ProgressScreen::kInfo{ModuleId::Progress, SlideFrom::Right, SlideSchedule::Linear230,
                                       SlideSchedule::Linear210};

namespace {

// The query, the strip and both charts all use this window: today and the 29 days before it. The
// label 最近30天 in build() is fixed text and has to change along with it.
constexpr int kChartDays = 30;
// Used twice, as the fixed section size in build() and as the height per row in fillTable(); the
// table fits its rows only while both use the same number.
constexpr int kTableRowHeight = 27;
constexpr int kExportBarAfterMs = 500; // a shorter export shows no bar
// The bar appears at the first tick that finds kExportBarAfterMs passed, so the delay can run over
// by up to one tick.
constexpr int kExportTickMs = 100;

// The pages of the screen.
constexpr int kEmptyPage = 0;
// These numbers are positions in m_pages, so they hold only while build() adds the empty text
// first, the figures second and the bare widget third.
constexpr int kFiguresPage = 1;
constexpr int kReadingPage = 2; // blank paper until the figures come

// The practices that keep a wrong-problem notebook, and the module each opens.
struct NotebookPractice {
    const char* key;
    const char* label; // %1: the problems waiting
    ModuleId module;
};
// The position in this table is also the index into m_practiceButtons and Figures::waiting: 0 for
// mixed, 1 for column. Both arrays have a fixed size of 2 in the header, so a further entry here
// needs them enlarged as well.
constexpr NotebookPractice kNotebookPractices[] = {
    {record::kMixed, "混合运算错题（%1）", ModuleId::Mixed},
    {record::kColumn, "竖式错题（%1）", ModuleId::Column},
};

// A key that is not in the table falls back to the first entry, so the reference is valid for any
// input. The buttons pass only keys taken from the table.
const NotebookPractice& notebookPractice(const QString& module)
{
    for (const NotebookPractice& practice : kNotebookPractices)
        if (module == QLatin1String(practice.key))
            return practice;
    return kNotebookPractices[0];
}

// The menu the screen slid in over, while it exists.
MenuScreen* menuOf(QWidget* host)
{
    // Either cast can give null: the host may be no ModuleHost, or its menu widget no MenuScreen.
    // practiseNotebook() then still leaves the screen but opens no practice.
    auto* moduleHost = dynamic_cast<ModuleHost*>(host);
    return moduleHost ? qobject_cast<MenuScreen*>(moduleHost->menuWidget()) : nullptr;
}

const QColor kPaper(0xFF, 0xF8, 0xE7);
const QColor kOrange(0xF2, 0x8C, 0x28);
const QColor kGreen(0x5C, 0xB8, 0x5C);
const QColor kBlue(0x3D, 0x8B, 0xD8);

// A practice's score is the right share of its set; a game's is points.
QString bestScoreText(const record::ModuleTotals& totals)
{
    // A negative best is shown as a dash, while 0 counts as a score and reads "0%" or "0分".
    if (totals.bestScore < 0)
        return QStringLiteral("—");
    if (record::isPractice(totals.module))
        return QStringLiteral("%1%").arg(totals.bestScore);
    return QStringLiteral("%1分").arg(totals.bestScore);
}

// Rounds to whole minutes before splitting off the hours, so the minutes part never reaches 60.
// For example 3580 s is 59.67 minutes, rounds to 60 and reads "1 小时 0 分". Anything under 30 s
// reads "0 分钟".
QString friendlyTime(double seconds)
{
    const int minutes = int(seconds / 60 + 0.5);
    if (minutes < 60)
        return QStringLiteral("%1 分钟").arg(minutes);
    return QStringLiteral("%1 小时 %2 分").arg(minutes / 60).arg(minutes % 60);
}

// The buttons of the screen: rounded, warm, large enough for a child.
QPushButton* makeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFC46B, stop:1 #F28C28);"
        " color: white; font-size: 18px; font-weight: bold; border: 2px solid #D9731A; border-radius: 18px;"
        " padding: 4px 18px; }"
        "QPushButton:focus { border: 3px solid #8A4B0F; }"
        "QPushButton:disabled { background: #E0D6C6; border-color: #C8BBA6; }"));
    return button;
}

// One figure for each of the last days; days without practice stay empty.
DayChartData dayFigures(const QString& title, const std::vector<record::DayFigures>& days, const QDate& today,
                        const QColor& colour,
                        const std::function<std::optional<double>(const record::DayFigures&)>& value)
{
    // Every slot starts empty and top starts at 0; top then grows to the largest value stored, and
    // the caller may still replace it.
    DayChartData data{title, today, std::vector<std::optional<double>>(kChartDays), 0, colour};
    for (const auto& d : days) {
        // Today has back = 0 and goes to the last slot, 29; the day 29 days ago goes to slot 0.
        // Days after today or older than the window are dropped. Days without items are skipped
        // before value() is called, so a value function may divide by d.items.
        const qint64 back = d.day.daysTo(today);
        if (back < 0 || back >= kChartDays || d.items == 0)
            continue;
        // An empty result is stored as it is: the day stays blank and top is left alone.
        auto v = value(d);
        data.values[std::size_t(kChartDays - 1 - back)] = v;
        if (v)
            data.top = std::max(data.top, *v);
    }
    return data;
}

// Everything reported before this point is in the file: waited for on the
// reader's thread, so a set just finished counts on the screen and in the
// export without the screen waiting for the writer.
void waitForEarlierReports(record::Recorder* recorder)
{
    // The job is empty because only its place behind the earlier reports matters. Called on the
    // screen's thread, this wait would hold up the screen, so read() puts it inside the work.
    // Without a recorder there is nothing to wait for.
    if (recorder)
        recorder->run([](record::RecordStore*) {});
}

} // namespace

// An export under way, shared with the reader's thread.
struct ExportRun {
    // Set by 取消 or by the screen's destructor, and read by the progress callback on the reader's
    // thread. It is never set back, since each export makes a new ExportRun.
    std::atomic_bool cancel{false};
    // Stored just before total and not together with it, so the screen can see a new done beside
    // an old total; showExportProgress() caps the value at total to allow for that.
    std::atomic_int done{0};
    // Stays at -1 until the first progress report. While it is not above 0, the bar keeps the busy
    // range that exportTo() gave it.
    std::atomic_int total{-1};
};

// "<name>的成长记录": the name as typed (never read as markup), cut with "…"
// at a whole character to the room the buttons leave.
class ChildTitle : public QLabel {
public:
    explicit ChildTitle(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        // Ignored makes the layout disregard the text's width, so a long name cannot push 返回 aside
        // or widen the window. The label gets whatever room is left, and fit() cuts the name to
        // it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setName(const QString& name)
    {
        // The name is kept apart from the text on show, because fit() cuts it afresh at each
        // resize: letters lost in a narrow window come back in a wider one.
        m_name = childname::shortened(name, 40);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        const QString tail = QStringLiteral("的成长记录");
        const QFontMetrics metrics(font());
        // The tail is measured first and stays whole; only the name gives way. With 300 px of
        // label and a tail of 140, the name gets 160. In a label narrower than the tail the room
        // is 0, not negative.
        const int room = std::max(0, contentsRect().width() - metrics.horizontalAdvance(tail));
        setText(metrics.elidedText(m_name, Qt::ElideRight, room) + tail);
    }

    QString m_name;
};

// The last 30 days as small squares, a practised day filled.
class StreakStrip : public QWidget {
public:
    using QWidget::QWidget;
    // Today is handed in with the days, so painting never reads the clock and the strip keeps the
    // day it was filled for until the next call.
    void setDays(std::set<QDate> days, QDate today)
    {
        m_days = std::move(days);
        m_today = today;
        update();
    }
    // 22 px a day gives 660 by 34; paintEvent() works from the width it really gets.
    QSize sizeHint() const override { return {kChartDays * 22, 34}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Whole pixels only: a width of 700 gives cells of 23 px and leaves 10 px blank at the
        // right. The cap of 26 keeps the squares inside the hinted height of 34 when the row is
        // wide.
        const int cell = std::min(width() / kChartDays, 26);
        for (int i = 0; i < kChartDays; ++i) {
            // Square 0 is 29 days ago and square 29 is today, the same order as the slots
            // dayFigures() fills.
            const QDate day = m_today.addDays(i - kChartDays + 1);
            const QRectF box(i * cell + 2, 2, cell - 4, cell - 4);
            p.setPen(QPen(kOrange.darker(120), 1));
            p.setBrush(m_days.count(day) ? QBrush(kGreen) : QBrush(Qt::white));
            p.drawRoundedRect(box, 4, 4);
            // Today is ringed whether practised or not. The brush is cleared first, or the larger
            // ring would be filled and cover the border just drawn.
            if (day == m_today) {
                p.setPen(QPen(kOrange, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), 5, 5);
            }
        }
    }

private:
    std::set<QDate> m_days;
    QDate m_today;
};

int currentStreak(const std::vector<record::DayFigures>& days, const QDate& today)
{
    // The set makes the order of the days and any duplicates irrelevant. A day counts by being in
    // the list; its items are not looked at.
    std::set<QDate> practised;
    for (const auto& d : days)
        practised.insert(d.day);
    // Starting from yesterday keeps a streak alive until today is over. If today is the 10th and
    // the days are the 7th, 8th and 9th, the count starts at the 9th and gives 3; with only the
    // 7th and 8th it starts at the 9th, finds nothing and gives 0.
    QDate day = practised.count(today) ? today : today.addDays(-1);
    int streak = 0;
    while (practised.count(day)) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

// The widget pointers stay null until setUp() has run, so methods that touch them, exportTo()
// included, have to wait for it.
ProgressScreen::ProgressScreen(QWidget* host) : ModuleScreen(kInfo, host) {}

ProgressScreen::~ProgressScreen()
{
    // The work on the reader's thread holds its own shared_ptr to the run, so it can still read
    // this flag after the screen is gone.
    if (m_export)
        m_export->cancel = true;
}

// With a recorder, reload() only puts up the blank page and returns, so the slide starts without
// waiting for the record. Without one, it fills the screen before the slide.
void ProgressScreen::setUp()
{
    build();
    reload();
    slideIn();
}

void ProgressScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The fill covers the margin and the corners that the rounded paper leaves open. The margins
    // in build() are wide enough to keep the widgets off the orange frame.
    p.fillRect(rect(), QColor(0xBF, 0xE3, 0xF7));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOrange, 6));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 24, 24);
}

void ProgressScreen::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(34, 26, 34, 26);
    layout->setSpacing(10);

    // The child's name has the whole top line but for 返回; the commands
    // sit under the page, where a long name cannot crowd them.
    auto* top = new QHBoxLayout;
    m_title = new ChildTitle(this);
    m_title->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: #D9731A;"));
    top->addWidget(m_title, 1);
    auto* back = makeButton(QStringLiteral("返回"), this);
    top->addWidget(back);
    layout->addLayout(top);
    connect(back, &QPushButton::clicked, this, &ModuleScreen::returnToMenu);

    auto* commands = new QHBoxLayout;
    for (const NotebookPractice& practice : kNotebookPractices) {
        // The button has no text yet: show() writes it once the number of waiting problems is
        // known.
        QPushButton* button = makeButton(QString(), this);
        const QString module = QString::fromLatin1(practice.key);
        connect(button, &QPushButton::clicked, this, [this, module] { practiseNotebook(module); });
        commands->addWidget(button);
        m_practiceButtons[std::size_t(&practice - kNotebookPractices)] = button;
    }
    commands->addStretch(1);
    m_exportButton = makeButton(QStringLiteral("导出表格"), this);
    commands->addWidget(m_exportButton);
    connect(m_exportButton, &QPushButton::clicked, this, &ProgressScreen::exportRecord);

    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);
    // What went wrong with the record file, for a parent (the child saw a short notice).
    m_troubleText = new QLabel(this);
    m_troubleText->setTextFormat(Qt::PlainText);
    m_troubleText->setWordWrap(true);
    m_troubleText->setStyleSheet(QStringLiteral("font-size: 14px; color: #8A5A1A;"));
    m_troubleText->hide();
    layout->addWidget(m_troubleText);

    m_emptyText = new QLabel(this);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setStyleSheet(QStringLiteral("font-size: 30px; color: #5C8A3A;"));
    m_pages->addWidget(m_emptyText);

    auto* page = new QWidget(this);
    auto* grid = new QVBoxLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* streakRow = new QHBoxLayout;
    m_streak = new StreakStrip(page);
    m_streakText = new QLabel(page);
    m_streakText->setStyleSheet(QStringLiteral("font-size: 18px; color: #3A6B1F; font-weight: bold;"));
    streakRow->addWidget(new QLabel(QStringLiteral("最近30天："), page));
    streakRow->addWidget(m_streak, 1);
    streakRow->addWidget(m_streakText);
    grid->addLayout(streakRow);

    m_table = new QTableWidget(0, 5, page);
    m_table->setHorizontalHeaderLabels({QStringLiteral("模块"), QStringLiteral("次数"), QStringLiteral("用时"),
                                        QStringLiteral("最高分"), QStringLiteral("最高关")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setStyleSheet(QStringLiteral("font-size: 16px;"));
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    grid->addWidget(m_table);

    auto* charts = new QHBoxLayout;
    m_accuracyChart = new DayChart(page);
    m_speedChart = new DayChart(page);
    // Setting it on one chart is enough: both stand in the same row, so the row is at least this
    // tall for the speed chart too.
    m_accuracyChart->setMinimumHeight(220);
    charts->addWidget(m_accuracyChart);
    charts->addWidget(m_speedChart);
    grid->addLayout(charts, 1);
    m_pages->addWidget(page);
    m_pages->addWidget(new QWidget(this)); // kReadingPage
    // The buttons were made before the pages but their row is added here: the order of adding sets
    // the place on the screen, while the order of creation sets the default Tab order.
    layout->addLayout(commands);
    layout->addWidget(buildExportRow());
}

// A long export's bar with 取消, under the commands.
QWidget* ProgressScreen::buildExportRow()
{
    m_exportRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_exportRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_exportBar = new QProgressBar(m_exportRow);
    m_exportBar->setMinimumHeight(28);
    m_exportBar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 2px solid #D9731A; border-radius: 12px; background: white; text-align: center;"
        " font-size: 16px; color: #8A4B0F; }"
        "QProgressBar::chunk { background: #5CB85C; border-radius: 10px; }"));
    row->addWidget(m_exportBar, 1);
    m_cancelButton = makeButton(QStringLiteral("取消"), m_exportRow);
    row->addWidget(m_cancelButton);
    // Cancelling is only a request. The export ends when its progress callback next answers false,
    // and finishExport() then hides the row. Until then the button stays disabled; the next
    // exportTo() enables it again.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (m_export)
            m_export->cancel = true;
        m_cancelButton->setEnabled(false);
    });
    m_exportRow->hide();
    m_exportTicks = new QTimer(this);
    m_exportTicks->setInterval(kExportTickMs);
    connect(m_exportTicks, &QTimer::timeout, this, &ProgressScreen::showExportProgress);
    return m_exportRow;
}

// The reader beside the screen's host, shared by the screens opened over it
// (and gone with the host, before the record itself).
record::RecordReader* ProgressScreen::reader()
{
    // Without a recorder there is no reader. The callers of read() check for a recorder first,
    // because read() uses the pointer without a test.
    if (!record::Recorder::instance())
        return nullptr;
    const QString file = configDir() + QLatin1String(kRecordFileName);
    QObject* owner = parentWidget() ? static_cast<QObject*>(parentWidget()) : this;
    // Matched by database path, so a reader for another config folder is not reused; it stays with
    // its owner until that goes.
    for (auto* reader : owner->findChildren<record::RecordReader*>(Qt::FindDirectChildrenOnly))
        if (reader->config().database == file)
            return reader;
    return new record::RecordReader(record::StoreConfig::sqliteFile(file), owner);
}

// work(queries, reader) on the reader's thread after the reports made so far
// are written; done(result) here, while the screen lives.
template <typename Work, typename Done> void ProgressScreen::read(Work work, Done done)
{
    record::RecordReader* reader = this->reader();
    // Raised when the read is asked for and lowered when its result arrives, so isReading() also
    // covers the time spent waiting in the queue.
    ++m_reads;
    reader->read(
        this,
        [reader, recorder = record::Recorder::instance(), work = std::move(work)](record::RecordQueries* queries) {
            // The wait comes before the look at stopping(), since the reader may be told to stop
            // while it waits. A stopping reader hands the work null queries, so every work passed
            // to read() must accept null and return a result all the same.
            waitForEarlierReports(recorder);
            return work(reader->stopping() ? nullptr : queries, reader);
        },
        [this, done = std::move(done)](auto result) {
            // Lowered before done() runs, so a done() that asks isReading() or starts another read
            // finds a count without this one.
            --m_reads;
            done(std::move(result));
        });
}

void ProgressScreen::reload()
{
    record::Recorder* recorder = record::Recorder::instance();
    m_title->setName(recorder ? recorder->currentProfile().name : QStringLiteral("小朋友"));
    // Default figures lead to the empty page with its friendly text, and their zero counts keep
    // both notebook buttons disabled.
    if (!recorder) {
        show({});
        return;
    }
    // The buttons stay disabled until show() has the counts, so a click cannot act on figures not
    // yet known.
    for (QPushButton* button : m_practiceButtons)
        button->setEnabled(false);
    m_exportButton->setEnabled(false);
    m_pages->setCurrentIndex(kReadingPage);
    // Child and date are taken on the screen's thread and copied into the work, which then needs
    // neither the recorder nor the clock.
    const QUuid child = recorder->currentProfile().uuid;
    const QDate today = QDate::currentDate();
    read(
        [child, today](record::RecordQueries* queries, record::RecordReader* reader) {
            Figures figures;
            figures.unreadable = !queries;
            if (!queries)
                return figures;
            // The reader is shared and outlives single reads, so an error left by an earlier one
            // would otherwise mark these figures as unreadable.
            queries->clearError();
            figures.summary = queries->progress(child, today, kChartDays, [reader] { return !reader->stopping(); });
            // Taken straight after progress(), so the flag speaks for the summary and not for the
            // notebook counts that follow.
            figures.unreadable = queries->lastError().isValid();
            for (std::size_t i = 0; i < figures.waiting.size(); ++i)
                figures.waiting[i] = queries->notebookCount(child, QString::fromLatin1(kNotebookPractices[i].key));
            return figures;
        },
        [this](const Figures& figures) { show(figures); });
}

// Called on each show(), whether or not the record could be read: the label sits outside the
// pages, so the details can also stand under good figures.
void ProgressScreen::showTroubleDetails()
{
    constexpr int kLinesShown = 3;
    const record::Recorder* recorder = record::Recorder::instance();
    const QStringList details = recorder ? recorder->troubleDetails() : QStringList();
    m_troubleText->setVisible(!details.isEmpty());
    // Keeps the last three lines: with 5 details mid() starts at 2, and with 2 the start is held
    // at 0, so both are shown.
    if (!details.isEmpty())
        m_troubleText->setText(QStringLiteral("学习记录的情况：\n")
                               + details.mid(std::max(0, int(details.size()) - kLinesShown)).join(QLatin1Char('\n')));
}

void ProgressScreen::show(const Figures& figures)
{
    // Kept as a member because finishExport() later decides from it whether the export button
    // comes back.
    m_summary = figures.summary;
    for (std::size_t i = 0; i < figures.waiting.size(); ++i) {
        m_practiceButtons[i]->setText(QString::fromUtf8(kNotebookPractices[i].label).arg(figures.waiting[i]));
        m_practiceButtons[i]->setEnabled(figures.waiting[i] > 0);
    }
    // An export started through exportTo() may still be running when the figures arrive;
    // finishExport() enables the button in that case.
    m_exportButton->setEnabled(!m_summary.empty() && !m_export);
    m_emptyText->setText(
        figures.unreadable
            ? QStringLiteral("学习记录现在读不出来。\n\n以前的成绩还在文件里，\n请家长看看下面的说明。")
            : QStringLiteral("这里还空空的。\n\n去做一组练习或玩一局游戏吧，\n回来就能看到你的成长记录啦！"));
    // The page depends on the summary alone. An unreadable record and an empty one share the first
    // page and differ only in the text set above, while a summary that holds figures is shown even
    // when unreadable is set.
    m_pages->setCurrentIndex(m_summary.empty() ? kEmptyPage : kFiguresPage);
    showTroubleDetails();
    if (m_summary.empty())
        return;
    fillTable();
    fillCharts();
}

void ProgressScreen::fillTable()
{
    // The rows must exist before setItem() is called for them. The table owns the items and
    // deletes the old one when a cell is filled again.
    m_table->setRowCount(int(m_summary.modules.size()));
    int row = 0;
    for (const auto& m : m_summary.modules) {
        const QStringList cells
            = {record::moduleTitle(m.module), QString::number(m.sessions), friendlyTime(m.seconds), bestScoreText(m),
               m.highestLevel < 0 ? QStringLiteral("—") : QStringLiteral("第%1关").arg(m.highestLevel)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(row, c, item);
        }
        ++row;
    }
    // Every module's row in sight: the table is as tall as its rows (seven at
    // most); the charts below take what is left.
    const int frame = 2 * m_table->frameWidth();
    // With a header of 30 px, 7 rows and a frame of 1 px on each side this is 30 + 7 * 27 + 2 =
    // 221 px.
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() + row * kTableRowHeight + frame);
}

void ProgressScreen::fillCharts()
{
    const QDate today = QDate::currentDate();
    std::set<QDate> practised;
    for (const auto& d : m_summary.days)
        practised.insert(d.day);
    m_streak->setDays(practised, today);
    m_streakText->setText(QStringLiteral("连续练习 %1 天").arg(currentStreak(m_summary.days, today)));
    // 18 right out of 20 gives 90. The 100.0 keeps the division in floating point, and d.items is
    // never 0 here because dayFigures() has skipped such days.
    DayChartData accuracy = dayFigures(QStringLiteral("每天的正确率（%）"), m_summary.days, today, kGreen,
                                       [](const record::DayFigures& d) { return d.right * 100.0 / d.items; });
    // Replaces the largest figure found by dayFigures(): the top is 100 even if the best day was
    // 80. The speed chart below keeps its own largest value.
    accuracy.top = 100;
    m_accuracyChart->setData(accuracy);
    m_speedChart->setData(dayFigures(QStringLiteral("每分钟做题数"), m_summary.days, today, kBlue,
                                     [](const record::DayFigures& d) -> std::optional<double> {
                                         // Without a measured time there is no speed, so the day
                                         // stays blank instead of dividing by 0. Otherwise 30
                                         // items in 120 s give 15 a minute.
                                         if (d.seconds <= 0)
                                             return std::nullopt;
                                         return d.items * 60.0 / d.seconds;
                                     }));
}

void ProgressScreen::exportRecord()
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder || isClosing() || m_export)
        return;
    // The desktop where there is one, else the documents or the home folder:
    // never the folder the program happened to be started from.
    QString folder = QDir::homePath();
    for (auto place : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString candidate = QStandardPaths::writableLocation(place);
        // writableLocation() may return an empty string or a folder that does not exist, so each
        // candidate is tested before it replaces the home folder.
        if (QFileInfo(candidate).isDir()) {
            folder = candidate;
            break;
        }
    }
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("导出学习记录"),
                                                      folder + QLatin1Char('/')
                                                          + childname::forFileName(recorder->currentProfile().name)
                                                          + QStringLiteral("的学习记录.csv"),
                                                      QStringLiteral("表格 (*.csv)"));
    // The name is empty when the dialog was cancelled.
    if (!file.isEmpty())
        exportTo(file);
}

// Read on the reader's thread while the screen stays live; a long one shows
// its bar and can be cancelled (the old file then stays as it was).
void ProgressScreen::exportTo(const QString& file)
{
    // Tested here as well as in exportRecord(), because this method is public and the file dialog
    // runs its own event loop, during which things can change.
    if (!record::Recorder::instance() || m_export)
        return;
    const QUuid child = record::Recorder::instance()->currentProfile().uuid;
    auto run = std::make_shared<ExportRun>();
    m_export = run;
    m_exportButton->setEnabled(false);
    m_cancelButton->setEnabled(true);
    // A range of 0 to 0 makes the bar show a busy state, which lasts until a total is known.
    m_exportBar->setRange(0, 0);
    m_exportClock.start();
    m_exportTicks->start();
    read(
        [run, file, child](record::RecordQueries* queries, record::RecordReader* reader) {
            // With no queries the result is made up here. recordFailed makes finishExport() blame
            // the record and not the CSV file.
            if (!queries) {
                record::CsvExport unread;
                unread.recordFailed = true;
                unread.error = QStringLiteral("无法打开文件");
                return unread;
            }
            // Runs on the reader's thread. It passes the counts to the screen through run, and its
            // answer says whether to go on: false after 取消, after the screen is gone or when the
            // reader is stopping.
            const auto progress = [&](int done, int total) {
                run->done = done;
                run->total = total;
                return !run->cancel && !reader->stopping();
            };
            return record::exportCsvFile(*queries, file, child, {}, progress);
        },
        [this, file](const record::CsvExport& result) { finishExport(result, file); });
}

void ProgressScreen::showExportProgress()
{
    if (!m_export || m_exportClock.elapsed() < kExportBarAfterMs)
        return;
    const int total = m_export->total;
    if (total > 0) {
        m_exportBar->setRange(0, total);
        m_exportBar->setValue(std::min<int>(m_export->done, total));
    }
    m_exportRow->show();
}

void ProgressScreen::finishExport(const record::CsvExport& result, const QString& file)
{
    // The run is dropped and the controls are put back before any message, so the screen is ready
    // for another export whichever way this method ends. A cancelled export ends without a word.
    m_export.reset();
    m_exportTicks->stop();
    m_exportRow->hide();
    m_exportButton->setEnabled(!m_summary.empty());
    if (result.cancelled || isClosing())
        return;
    // A failure to read the record is told apart from a failure to write the file, since only the
    // second concerns the chosen path.
    if (!result.ok && result.recordFailed)
        pebble::showInfo(this, QStringLiteral("学习记录读不出来（%1），没有导出表格。").arg(result.error));
    else if (!result.ok)
        pebble::showInfo(this, QStringLiteral("无法写入文件“%1”：%2").arg(file, result.error));
    else
        pebble::showInfo(this, QStringLiteral("已导出 %1 道题的记录。").arg(result.rows));
}

// The notebook's problems, most recent first, become the next set of the
// practice; the progress screen makes way and the practice opens.
void ProgressScreen::practiseNotebook(const QString& module)
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder || isClosing() || m_notebookAsked)
        return; // the second click of a double click
    m_notebookAsked = true;
    const QUuid child = recorder->currentProfile().uuid;
    read(
        [child, module](record::RecordQueries* queries, record::RecordReader*) {
            notebook::Problems problems;
            // Null queries give an empty list, which the screen treats like an empty notebook: it
            // stays open and the button can be pressed again.
            if (queries)
                for (const auto& entry : queries->notebook(child, module, 100))
                    problems.emplace_back(entry.problem, entry.answer);
            return problems;
        },
        [this, module](notebook::Problems problems) {
            m_notebookAsked = false;
            if (problems.empty() || isClosing())
                return;
            m_notebookAsked = true; // for good: the screen makes way
            // The problems are handed over before the practice is opened, so they are already
            // waiting when it starts. The menu is looked up before returnToMenu(), while the
            // screen is still in its host, and the QPointer turns null if the menu is deleted
            // meanwhile.
            notebook::request(module, std::move(problems));
            QPointer<MenuScreen> menu = menuOf(parentWidget());
            returnToMenu();
            // The practice opens on a later turn of the event loop, once returnToMenu() and this
            // callback have returned. The lambda holds nothing of the screen, and with menu as its
            // context it is dropped if the menu goes first.
            if (menu)
                QTimer::singleShot(0, menu, [menu, id = notebookPractice(module).module] { menu->openModule(id); });
        });
}
