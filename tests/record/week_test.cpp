// The progress figures and the CSV of a scripted week against a count made
// from the week's own lists.
#include "RecordFixture.h"
#include "TimeZone.h"
#include "WeekCount.h"
#include "record/RecordCsv.h"

#include <QFile>

using namespace record;
using namespace weekfixture;

namespace {

// The cells of a CSV file, quotes undone; the byte-order mark dropped.
std::vector<QStringList> readCsv(const QString& file)
{
    QFile in(file);
    // EXPECT does not leave the function. After a failed open the text is empty, the single
    // starting row is popped, and the caller stops on the empty result.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Starts with one open row, so rows.back() is valid from the first character.
    std::vector<QStringList> rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character: "a""b" in the file
            // reads a"b. This has to be tested before the closing quote, or the first of the pair
            // would end the cell.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                cell += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                cell += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            rows.back() << cell;
            cell.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            // Only CR LF outside quotes ends a row; a lone CR or LF is kept as cell text. A new
            // row is opened at once, so a file of two lines has three rows here, the last without
            // cells.
            rows.back() << cell;
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    rows.pop_back(); // after the last line break
    return rows;
}

// Gives each test a fresh store that already holds the scripted week, dated back from today.
class Week : public RecordFile {
protected:
    void SetUp() override
    {
        // Leaves SetUp when the store does not open, so the week is never written to a closed one.
        ASSERT_EQ(store.open(), OpenResult::Ok);
        ASSERT_TRUE(write(store, today)) << store.lastError().toStdString();
    }

    // Has to stay above today: members are built in the order they are declared, and currentDate()
    // reads the local time zone.
    const TimeZone beijing{"Asia/Shanghai"}; // a day that is not the UTC day
    RecordStore store{config()};
    // Read once, so the rows written and the figures expected from them share one day even when a
    // run passes midnight.
    const QDate today = QDate::currentDate();
};

} // namespace

TEST_F(Week, ProgressCountsAnsweredSetsAndFirstTries)
{
    for (int child = 0; child < int(children().size()); ++child) {
        SCOPED_TRACE(children()[std::size_t(child)].name.toStdString());
        const Expected expected = expectedFor(child);
        const ProgressSummary summary = store.progress(children()[std::size_t(child)].uuid, today);

        std::set<int> practised;
        for (const DayFigures& day : summary.days) {
            // Days before today count upwards: 0 is today, 1 is yesterday.
            const int daysAgo = int(day.day.daysTo(today));
            practised.insert(daysAgo);
            // A day can be practised and still lie outside the charts; it is then expected with
            // all figures at zero.
            const Day want = expected.charts.count(daysAgo) ? expected.charts.at(daysAgo) : Day{};
            EXPECT_EQ(day.items, want.answered) << daysAgo << " days ago";
            EXPECT_EQ(day.right, want.right) << daysAgo << " days ago";
            EXPECT_DOUBLE_EQ(day.seconds, want.seconds) << daysAgo << " days ago";
        }
        // The loop sees only the days the store returned. Comparing the sets also catches a
        // practised day that is missing.
        EXPECT_EQ(practised, expected.practisedDaysAgo);

        // Keyed by module, so the order of the totals does not matter here, while a missing or
        // extra module still fails the comparison.
        std::map<QString, int> sets, best;
        for (const ModuleTotals& m : summary.modules) {
            sets[m.module] = m.sessions;
            best[m.module] = m.bestScore;
        }
        EXPECT_EQ(sets, expected.sets);
        EXPECT_EQ(best, expected.best);
    }
}

// Each item a row in the order recorded, its verdict and result in words,
// its own number, times as the clock said them, nothing a spreadsheet runs.
TEST_F(Week, CsvShowsEveryItemAsTheWeekHasIt)
{
    const QString file = path(QStringLiteral("week.csv"));
    int count = 0;
    // The null uuid asks for every child, as the loop over all sets below requires.
    ASSERT_TRUE(exportCsvFile(store, file, QUuid(), {}, &count));
    const std::vector<QStringList> rows = readCsv(file);
    ASSERT_FALSE(rows.empty());
    const QStringList heading = rows.front();
    EXPECT_FALSE(heading.contains(QStringLiteral("场次")));
    // Cells are looked up by their heading, so the tests do not depend on the order of the
    // columns.
    const auto column = [&](const char* name) { return int(heading.indexOf(QString::fromUtf8(name))); };

    // kRight is missing on purpose: its wording depends on whether the first try was right, which
    // is decided at the check below.
    const std::map<QString, QString> verdicts
        = {{kWrong, QStringLiteral("错")}, {kShown, QStringLiteral("看了答案")}, {kSkipped, QStringLiteral("没做")}};
    const std::map<QString, QString> outcomes = {
        {QStringLiteral("finished"), QStringLiteral("做完")}, {QStringLiteral("ended"), QStringLiteral("提前结束")},
        {QStringLiteral("left"), QStringLiteral("中途离开")}, {QStringLiteral("won"), QStringLiteral("赢")},
        {QStringLiteral("lost"), QStringLiteral("输")},       {QStringLiteral("played"), QStringLiteral("玩过")},
    };
    // Sessions come oldest first: the week's sets in order of their start.
    std::vector<const Set*> sets;
    // The pointers need a list from week() that lives on after this loop.
    for (const Set& set : week())
        sets.push_back(&set);
    // Stable, so sets that start at the same moment keep their order in the script.
    std::stable_sort(sets.begin(), sets.end(), [&](const Set* a, const Set* b) {
        return localTime(today, a->daysAgo, a->at) < localTime(today, b->daysAgo, b->at);
    });
    // Row 0 is the heading.
    std::size_t row = 1;
    for (const Set* set : sets) {
        int seq = 0;
        for (const Item& item : set->items) {
            ++seq;
            // Stops the test before the index below runs past the end when the file has too few
            // rows.
            ASSERT_LT(row, rows.size());
            const QStringList& cells = rows[row++];
            ASSERT_EQ(cells.size(), heading.size());
            SCOPED_TRACE(cells.join(QLatin1Char('|')).toStdString());
            const QString name = children()[std::size_t(set->child)].name;
            // A name that starts with an equals sign gets an apostrophe in front, so a spreadsheet
            // shows it as text: =1+1 becomes '=1+1.
            EXPECT_EQ(cells[column("孩子")], name.startsWith(QLatin1Char('=')) ? QLatin1Char('\'') + name : name);
            const QDateTime started = localTime(today, set->daysAgo, set->at).toLocalTime();
            // The offset can be a fixed text because Shanghai is eight hours ahead of UTC all
            // year.
            EXPECT_EQ(cells[column("开始")], started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + "+08:00");
            EXPECT_EQ(cells[column("结果")], outcomes.at(QString::fromLatin1(set->outcome)));
            // An item without a number of its own, stored as 0, takes its place in the set counted
            // from 1: the third one shows 3.
            EXPECT_EQ(cells[column("序号")], QString::number(item.number ? item.number : seq));
            const QString verdict = QString::fromLatin1(item.verdict);
            // Right at the first try, right after a miss, then everything else. Both right cases
            // must come before the map, whose at() throws for kRight.
            EXPECT_EQ(cells[column("判定")],
                      rightAtOnce(item)                      ? QStringLiteral("对")
                          : verdict == QLatin1String(kRight) ? QStringLiteral("改对")
                                                             : verdicts.at(verdict));
            // All tries share one cell, so 14 followed by 15 reads "14; 15", and only the first
            // character of the joined text decides about the apostrophe.
            const QString answers = item.given.join(QStringLiteral("; "));
            EXPECT_EQ(cells[column("孩子的答案")],
                      answers.startsWith(QLatin1Char('=')) ? QLatin1Char('\'') + answers : answers);
            EXPECT_EQ(cells[column("正确答案")], item.answer); // -3 stays a number
        }
    }
    // Every row has been matched to an item, so the file holds no extra ones.
    EXPECT_EQ(row, rows.size());
    // The reported count leaves out the heading.
    EXPECT_EQ(count, int(rows.size()) - 1);
}
