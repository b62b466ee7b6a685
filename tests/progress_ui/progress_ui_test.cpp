#include "app/NotebookPractice.h"
#include "app/PebblecountApp.h"
#include "modules/progress/ui/ProgressScreen.h"
#include "record/Recorder.h"
#include "tests/support/RecordFolder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using record::DayFigures;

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
        {days({}), 0},
        {days({0}), 1},
        {days({0, 1, 2}), 3},
        {days({1, 2}), 2},   // today not practised yet: the streak still stands
        {days({0, 2, 3}), 1},
        {days({2, 3}), 0},
    };
    for (const auto& [list, streak] : cases)
        EXPECT_EQ(currentStreak(list, today), streak);
}

// A new child sees the friendly page; after a set the figures, and 练错题
// hands the notebook's problems to the mixed practice.
TEST(ProgressScreen, EmptyForANewChildThenFiguresAndNotebookPractice)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    QWidget host;
    host.resize(981, 699);
    auto* screen = new ProgressScreen(&host);
    screen->setUp();
    EXPECT_TRUE(screen->showsEmptyPage());

    {
        record::SessionReport report(record::kMixed);
        report.begin(QStringLiteral("2题"));
        report.item(QStringLiteral("3 + 4 = ? "), QStringLiteral("7"), {QStringLiteral("8")}, record::kWrong, false, true);
        report.item(QStringLiteral("2 + 2 = ? "), QStringLiteral("4"), {QStringLiteral("4")}, record::kRight, false, true);
        report.end(QStringLiteral("finished"), 50);
    }
    screen->reload();
    EXPECT_FALSE(screen->showsEmptyPage());
    ASSERT_EQ(screen->summary().modules.size(), 1u);
    EXPECT_EQ(screen->summary().modules[0].bestScore, 50);
    EXPECT_EQ(screen->summary().notebookWaiting, 1);

    screen->OnPracticeNotebook(QLatin1String(record::kMixed));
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
        report.item(QStringLiteral("12 + 9"), QStringLiteral("21"), {QStringLiteral("11")}, record::kWrong, false, true);
        report.end(QStringLiteral("finished"), 0);
    }
    QWidget host;
    host.resize(981, 699);
    auto* screen = new ProgressScreen(&host);
    screen->setUp();
    host.show();
    QCoreApplication::processEvents();
    // The name as typed, not read as markup.
    QStringList texts;
    for (QLabel* label : screen->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("<b>明</b>&友的成长记录"))) << texts.join(QLatin1Char('|')).toStdString();

    screen->OnPracticeNotebook(QLatin1String(record::kColumn));
    EXPECT_EQ(notebook::take(QLatin1String(record::kColumn)).size(), 1u); // the practice opens and takes them
    screen->OnPracticeNotebook(QLatin1String(record::kColumn));
    EXPECT_TRUE(notebook::take(QLatin1String(record::kColumn)).empty());
}
