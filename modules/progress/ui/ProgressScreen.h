#pragma once
#include <array>
#include "app/ModuleHost.h"
#include "record/RecordTypes.h"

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
    static const ModuleSpec kSpec; // module number 8: no button of the eight

    explicit ProgressScreen(QWidget* host);
    void setUp() override;

    // Reads the record again and shows it (public for tests).
    void reload();
    void OnExport();
    void OnPracticeNotebook(const QString& module);
    bool showsEmptyPage() const;
    const record::ProgressSummary& summary() const { return m_summary; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void build();
    void fillTable();
    void fillCharts();

    record::ProgressSummary m_summary;
    ChildTitle* m_pTitle = nullptr;
    QStackedWidget* m_pPages = nullptr;
    QTableWidget* m_pTable = nullptr;
    DayChart* m_pAccuracy = nullptr;
    DayChart* m_pSpeed = nullptr;
    StreakStrip* m_pStreak = nullptr;
    QLabel* m_pStreakText = nullptr;
    // "练错题", one button per practice with a notebook: mixed, column.
    std::array<QPushButton*, 2> m_practiceButtons{};
    QPushButton* m_pExport = nullptr;
};

// Consecutive practice days ending today (or yesterday, when today has none yet).
int currentStreak(const std::vector<record::DayFigures>& days, const QDate& today);
