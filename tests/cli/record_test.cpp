// pebblecount-cli record over the scripted week: the lines a parent reads,
// counted from the week's own lists.
#include "CliRunner.h"
#include "platform/core/Utf8.h"
#include "tests/record/WeekCount.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace weekfixture;

// One printed line taken apart. The texts stay as printed, so they can be used directly as the key
// into the expected counts.
struct Line {
    QString child, module, day;
    QStringList figures; // sets, items, right, accuracy, minutes, rounds, won
    int dayColumn = 0;   // the terminal column the day starts at
};

std::vector<Line> parse(const std::string& out)
{
    std::vector<Line> parsed;
    for (const std::string& text : clitest::lines(out)) {
        if (text.rfind("child ", 0) == 0)
            continue; // the heading
        const QString line = QString::fromStdString(text);
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Three words and seven figures make ten; anything shorter is not a data line.
        if (words.size() < 10)
            continue;
        // Names have no blanks here: child, module, day, then seven figures.
        Line l{words[0], words[1], words[2], words.mid(3)};
        // Looks for the day only after the module, then measures the text before it in terminal
        // cells, not characters. A Chinese character usually fills two cells, so counting
        // characters would give different columns for lines that are aligned on screen.
        l.dayColumn = pebble::displayWidth(line.left(line.indexOf(l.day, line.indexOf(l.module))).toStdWString());
        parsed.push_back(l);
    }
    return parsed;
}

} // namespace

TEST(CliRecord, LinesPerChildModuleAndDayAsTheWeekHasThem)
{
    int argc = 1;
    char name[] = "cli_record_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("record.sqlite"));
    // Taken once and used both for writing the week and for the expected days, so the two agree
    // even if midnight passes during the test.
    const QDate today = QDate::currentDate();
    {
        // The block closes the store before the command opens the same file.
        record::RecordStore store(record::StoreConfig::sqliteFile(file));
        ASSERT_NE(store.open(), record::OpenResult::Failed);
        ASSERT_TRUE(write(store, today)) << store.lastError().toStdString();
    }
    const clitest::CliResult result = clitest::runCli({"record", "--database", file.toStdString()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<Line> lines = parse(result.out);

    // The week's sets by child, module and day, those with something answered.
    struct Want {
        int sets = 0, items = 0, right = 0, rounds = 0, won = 0;
    };
    // Counted independently from the fixture's lists, under the same three texts that a printed
    // line shows.
    std::map<std::tuple<QString, QString, QString>, Want> wanted;
    for (const Set& set : week()) {
        // A set in which nothing was answered must not bring a line into being, nor raise the
        // number of sets.
        if (!answeredSomething(set))
            continue;
        Want& w = wanted[{children()[std::size_t(set.child)].name, record::moduleTitle(QLatin1String(set.module)),
                          today.addDays(-set.daysAgo).toString(Qt::ISODate)}];
        ++w.sets;
        for (const Item& item : set.items) {
            if (skipped(item))
                continue;
            // An entry that starts with 第 and has no answer stands for a round of a game. It
            // counts under rounds and won and is kept out of items and right, so it does not
            // affect the accuracy.
            if (item.problem.startsWith(QStringLiteral("第")) && item.answer.isEmpty()) {
                ++w.rounds;
                w.won += QLatin1String(item.verdict) == QLatin1String(record::kRight) ? 1 : 0;
                continue;
            }
            ++w.items;
            w.right += rightAtOnce(item) ? 1 : 0;
        }
    }
    // With equal counts here and each line looked up below, a line too many or too few is noticed.
    ASSERT_EQ(lines.size(), wanted.size()) << result.out;
    for (const Line& line : lines) {
        SCOPED_TRACE((line.child + ' ' + line.module + ' ' + line.day).toStdString());
        const auto w = wanted.find({line.child, line.module, line.day});
        ASSERT_NE(w, wanted.end()) << result.out;
        const Want& want = w->second;
        // Rounded to a whole percent: 2 right of 3 is 66.7, printed as 67%. Without items there is
        // nothing to divide by, and the line shows "-".
        const QString accuracy
            = want.items ? QString::number(qRound(want.right * 100.0 / want.items)) + '%' : QStringLiteral("-");
        // The minutes, figures[4], are not compared.
        EXPECT_EQ(line.figures[0], QString::number(want.sets));
        EXPECT_EQ(line.figures[1], QString::number(want.items));
        EXPECT_EQ(line.figures[2], QString::number(want.right));
        EXPECT_EQ(line.figures[3], accuracy);
        EXPECT_EQ(line.figures[5], want.rounds ? QString::number(want.rounds) : QStringLiteral("-"));
        // Depends on the rounds, not on the wins: rounds that were all lost show 0, while no
        // rounds at all show "-".
        EXPECT_EQ(line.figures[6], want.rounds ? QString::number(want.won) : QStringLiteral("-"));
        EXPECT_EQ(line.dayColumn, lines.front().dayColumn) << result.out; // Chinese names keep the columns
    }
}
