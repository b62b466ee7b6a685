#include "app/ModuleRegistry.h"
#include "app/NotebookPractice.h"
#include "app/PebblecountApp.h"
#include "modules/progress/ui/DayChart.h"
#include "modules/progress/ui/ProgressScreen.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"
#include "tests/record/WeekCount.h"
#include "tests/support/RecordFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using record::DayFigures;

namespace {

// The screen's reads come back through the event loop.
void settle(const QPointer<ProgressScreen>& screen)
{
    QElapsedTimer clock;
    clock.start();
    while (screen && screen->isReading() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The screen as the menu opens it, in a host of the play area's size, its
// figures read.
ProgressScreen* openScreen(QWidget& host)
{
    host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    auto* screen = new ProgressScreen(&host);
    screen->setUp();
    settle(screen);
    return screen;
}

QPushButton* buttonWithText(const QWidget* screen, const QString& text)
{
    for (QPushButton* button : screen->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The figures page is shown: the table is on it.
bool showsFigures(const ProgressScreen* screen)
{
    const auto* table = screen->findChild<QTableWidget*>();
    return table && table->isVisibleTo(screen);
}

} // namespace

TEST(ProgressScreen, StreakCountsDaysBackFromTodayOrYesterday)
{
    const QDate today(2026, 3, 10);
    const auto days = [&](std::initializer_list<int> back) {
        std::vector<DayFigures> list;
        for (int b : back)
            list.push_back({today.addDays(-b), 1, 1, 1});
        return list;
    };
    const std::pair<std::vector<DayFigures>, int> cases[] = {
        {days({}), 0},        {days({0}), 1},
        {days({0, 1, 2}), 3}, {days({1, 2}), 2}, // today not practised yet: the streak still stands
        {days({0, 2, 3}), 1}, {days({2, 3}), 0},
    };
    for (const auto& [list, streak] : cases)
        EXPECT_EQ(currentStreak(list, today), streak);
}

// A new child sees the friendly page; after a set the figures, and 练错题
// hands the notebook's problems to the mixed practice.
TEST(ProgressScreen, EmptyForANewChildThenFiguresAndNotebookPractice)
{
    pebble::test::RecordFolder folder;
    QWidget host;
    ProgressScreen* empty = openScreen(host);
    EXPECT_FALSE(showsFigures(empty));
    delete empty;

    {
        record::SessionReport report(record::kMixed);
        report.begin(QStringLiteral("2题"));
        report.item(QStringLiteral("3 + 4 = ? "), QStringLiteral("7"), {QStringLiteral("8")}, record::kWrong, false,
                    true);
        report.item(QStringLiteral("2 + 2 = ? "), QStringLiteral("4"), {QStringLiteral("4")}, record::kRight, false,
                    true);
        report.end(QStringLiteral("finished"), 50);
    }
    ProgressScreen* screen = openScreen(host);
    EXPECT_TRUE(showsFigures(screen));
    const auto* table = screen->findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("四则混合运算"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("50%")); // the best score, a share of the set
    EXPECT_FALSE(buttonWithText(screen, QStringLiteral("竖式错题（0）"))->isEnabled());

    QPushButton* practise = buttonWithText(screen, QStringLiteral("混合运算错题（1）"));
    ASSERT_NE(practise, nullptr);
    ASSERT_TRUE(practise->isEnabled());
    practise->click();
    settle(screen);
    const notebook::Problems problems = notebook::take(QLatin1String(record::kMixed));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].first, QStringLiteral("3 + 4 = ? "));
    EXPECT_EQ(problems[0].second, QStringLiteral("7"));
}

// A double click on 练错题 asks for the notebook set once: a second request
// left behind would turn the child's next ordinary practice into a notebook set.
TEST(ProgressScreen, SecondClickOnNotebookPracticeAsksNothingMore)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    recorder.setCurrentProfile({0, QUuid::createUuid(), QStringLiteral("<b>明</b>&友")});
    {
        record::SessionReport report(record::kColumn);
        report.begin(QStringLiteral("1题"));
        report.item(QStringLiteral("12 + 9"), QStringLiteral("21"), {QStringLiteral("11")}, record::kWrong, false,
                    true);
        report.end(QStringLiteral("finished"), 0);
    }
    QWidget host;
    QPointer<ProgressScreen> screen = openScreen(host); // gone once the practice opens
    host.show();
    QCoreApplication::processEvents();
    // The name as typed, not read as markup.
    QStringList texts;
    for (QLabel* label : screen->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("<b>明</b>&友的成长记录"))) << texts.join(QLatin1Char('|')).toStdString();

    QPointer<QPushButton> practise = buttonWithText(screen, QStringLiteral("竖式错题（1）"));
    ASSERT_NE(practise, nullptr);
    practise->click();
    practise->click(); // before the first click's problems are read
    settle(screen);
    EXPECT_EQ(notebook::take(QLatin1String(record::kColumn)).size(), 1u); // the practice opens and takes them
    if (practise)                                                         // the screen may be gone already
        practise->click();
    settle(screen);
    EXPECT_TRUE(notebook::take(QLatin1String(record::kColumn)).empty());
}

// The table names the modules as the menu's buttons do, top to bottom.
TEST(ProgressScreen, ModulesAreNamedAndOrderedAsOnTheMenu)
{
    registerAllModules();
    const std::pair<ModuleId, const char*> keys[] = {
        {ModuleId::Mixed, record::kMixed},         {ModuleId::Cards, record::kCards},
        {ModuleId::Column, record::kColumn},       {ModuleId::Elimination, record::kElimination},
        {ModuleId::MulBlocks, record::kMulBlocks}, {ModuleId::Matchstick, record::kMatchstick},
        {ModuleId::LinkMatch, record::kLinkMatch},
    };
    std::map<int, std::pair<QString, QString>> menu; // top -> key, caption
    for (const auto& [id, key] : keys) {
        const ModuleRegistration* registration = registeredModule(id);
        ASSERT_TRUE(registration && registration->menuButton) << key;
        menu[registration->menuButton->top]
            = {QLatin1String(key), QString::fromUtf8(registration->menuButton->skin.caption)};
    }
    std::vector<std::pair<QString, QString>> named;
    for (const record::ModuleName& m : record::moduleNames())
        named.emplace_back(QLatin1String(m.key), QString::fromUtf8(m.title));
    std::vector<std::pair<QString, QString>> onMenu;
    for (const auto& [top, entry] : menu)
        onMenu.push_back(entry);
    EXPECT_EQ(named, onMenu);
}

// A scripted week: the table, the streak and both charts against a count
// from the week's own lists; every row of the table in sight.
TEST(ProgressScreen, WeekShowsWhatTheChildDid)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    const QDate today = QDate::currentDate();
    recorder.run([&](record::RecordStore* store) { ASSERT_TRUE(store && weekfixture::write(*store, today)); });
    const weekfixture::Child& child = weekfixture::children()[0];
    recorder.setCurrentProfile({0, child.uuid, child.name});
    const weekfixture::Expected expected = weekfixture::expectedFor(0);

    QWidget host;
    ProgressScreen* screen = openScreen(host);
    host.show();
    QCoreApplication::processEvents();
    const auto* table = screen->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    int row = 0;
    for (const record::ModuleName& m : record::moduleNames()) {
        const auto sets = expected.sets.find(QLatin1String(m.key));
        if (sets == expected.sets.end())
            continue;
        SCOPED_TRACE(m.key);
        ASSERT_LT(row, table->rowCount());
        EXPECT_EQ(table->item(row, 0)->text(), QString::fromUtf8(m.title));
        EXPECT_EQ(table->item(row, 1)->text(), QString::number(sets->second));
        const int best = expected.best.at(QLatin1String(m.key));
        const QLatin1String key(m.key);
        const bool practice = key == QLatin1String(record::kMixed) || key == QLatin1String(record::kColumn);
        EXPECT_EQ(table->item(row, 3)->text(),
                  best < 0 ? QStringLiteral("—") : QString::number(best) + (practice ? "%" : "分"));
        // The whole row lies inside the table's view.
        EXPECT_LE(table->visualItemRect(table->item(row, 0)).bottom(), table->viewport()->height()) << row;
        ++row;
    }
    EXPECT_EQ(row, table->rowCount());

    QStringList texts;
    for (QLabel* label : screen->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("连续练习 %1 天").arg(weekfixture::streak(expected))))
        << texts.join(QLatin1Char('|')).toStdString();

    std::vector<const DayChart*> charts; // DayChart has no meta-object of its own
    for (const QWidget* widget : screen->findChildren<QWidget*>())
        if (const auto* chart = dynamic_cast<const DayChart*>(widget))
            charts.push_back(chart);
    ASSERT_EQ(charts.size(), 2u);
    const DayChartData& accuracy = charts[0]->data();
    const DayChartData& speed = charts[1]->data();
    for (int back = 0; back < int(accuracy.values.size()); ++back) {
        SCOPED_TRACE(back);
        const std::size_t at = accuracy.values.size() - 1 - std::size_t(back);
        const auto day = expected.charts.find(back);
        if (day == expected.charts.end() || day->second.answered == 0) {
            EXPECT_FALSE(accuracy.values[at].has_value());
            EXPECT_FALSE(speed.values[at].has_value());
            continue;
        }
        ASSERT_TRUE(accuracy.values[at] && speed.values[at]);
        EXPECT_DOUBLE_EQ(*accuracy.values[at], day->second.right * 100.0 / day->second.answered);
        EXPECT_DOUBLE_EQ(*speed.values[at], day->second.answered * 60.0 / day->second.seconds);
    }
}

// A record that cannot be read is not an empty one: the child is told it
// cannot be read, and a parent finds what went wrong under the page.
TEST(ProgressScreen, AnUnreadableRecordIsSaidSoWithItsDetails)
{
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("record.sqlite"));
    ASSERT_TRUE(QDir().mkpath(file)); // a folder where the file should be
    setConfigDir(config.path() + QLatin1Char('/'));
    record::Recorder recorder(record::StoreConfig::sqliteFile(file), 60000);
    recorder.start();
    QElapsedTimer clock;
    clock.start();
    while (recorder.troubleDetails().isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(recorder.troubleDetails().isEmpty());

    QWidget host;
    ProgressScreen* screen = openScreen(host);
    host.show();
    EXPECT_FALSE(showsFigures(screen));
    QStringList texts;
    for (const QLabel* label : screen->findChildren<QLabel*>())
        if (label->isVisibleTo(screen))
            texts << label->text();
    const QString shown = texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("学习记录现在读不出来"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("这里还空空的"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(recorder.troubleDetails().last())) << shown.toStdString();
}
