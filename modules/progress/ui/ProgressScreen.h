#pragma once
#include "app/ModuleHost.h"
#include "record/RecordTypes.h"
#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class DayChart;
class StreakStrip;
class ChildTitle;

// 成长记录: what the current child has done, per module and per day, the
// practice days with the current streak, and the wrong-problem notebook's
// "练错题". Slides in from the right like a module.
class ProgressScreen : public ModuleScreen {
    Q_OBJECT
public:
    static const ModuleInfo kInfo; // opened by 成长记录 on the menu (F3)

    explicit ProgressScreen(QWidget* host);
    void setUp() override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void build();
    void reload();
    void fillTable();
    void fillCharts();
    void exportRecord();
    void practiseNotebook(const QString& module);

    record::ProgressSummary m_summary;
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
};

// Consecutive practice days ending today (or yesterday, when today has none yet).
int currentStreak(const std::vector<record::DayFigures>& days, const QDate& today);
