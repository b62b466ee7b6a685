#pragma once
#include "app/ModuleHost.h"
#include "record/RecordCsv.h"
#include "record/RecordTypes.h"
#include <QElapsedTimer>
#include <array>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QStackedWidget;
class QTableWidget;
class DayChart;
class StreakStrip;
class ChildTitle;
namespace record {
class RecordReader;
}
struct ExportRun;

// 成长记录: what the current child has done, per module and per day, the
// practice days with the current streak, and the wrong-problem notebook's
// "练错题". Slides in from the right like a module. Everything it reads
// comes from a reader of its own off the screen's thread: the screen stays
// live while a big record is read or exported.
class ProgressScreen : public ModuleScreen {
    Q_OBJECT
public:
    static const ModuleInfo kInfo; // opened by 成长记录 on the menu (F3)

    explicit ProgressScreen(QWidget* host);
    ~ProgressScreen() override; // an export still running is cancelled
    void setUp() override;

    // A read of the record is under way (the figures, the notebook, an export).
    bool isReading() const { return m_reads > 0; }
    // What 导出表格 does once the file is chosen.
    void exportTo(const QString& file);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Figures {
        record::ProgressSummary summary;
        std::array<int, 2> waiting{}; // the notebooks' problems, as kNotebookPractices
        bool unreadable = false;      // the record could not be read: nothing is known
    };

    void build();
    QWidget* buildExportRow();
    void reload();
    void show(const Figures& figures);
    void showTroubleDetails();
    void fillTable();
    void fillCharts();
    void exportRecord();
    void showExportProgress();
    void finishExport(const record::CsvExport& result, const QString& file);
    void practiseNotebook(const QString& module);
    record::RecordReader* reader();
    template <typename Work, typename Done> void read(Work work, Done done);

    record::ProgressSummary m_summary;
    int m_reads = 0;
    bool m_notebookAsked = false;
    std::shared_ptr<ExportRun> m_export; // while an export runs
    QElapsedTimer m_exportClock;
    QTimer* m_exportTicks = nullptr;
    QWidget* m_exportRow = nullptr; // the bar and 取消, shown when an export takes long
    QProgressBar* m_exportBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    ChildTitle* m_title = nullptr;
    QStackedWidget* m_pages = nullptr; // the empty page, then the figures
    QTableWidget* m_table = nullptr;
    DayChart* m_accuracyChart = nullptr;
    DayChart* m_speedChart = nullptr;
    StreakStrip* m_streak = nullptr;
    QLabel* m_streakText = nullptr;
    // "练错题", one button per practice with a notebook: mixed, column.
    std::array<QPushButton*, 2> m_practiceButtons{};
    QPushButton* m_exportButton = nullptr;
    QLabel* m_emptyText = nullptr;
    QLabel* m_troubleText = nullptr;
};

// Consecutive practice days ending today (or yesterday, when today has none yet).
int currentStreak(const std::vector<record::DayFigures>& days, const QDate& today);
