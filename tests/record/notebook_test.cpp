/*
 * Plays short histories of answers into a record store and checks what is then waiting in the
 * notebook. The first test runs a table of cases against one store, with a new child for each case
 * so that their answers cannot mix. The second checks the order, contents, limit and module filter
 * of the listing.
 */
#include "RecordFixture.h"

using namespace record;

namespace {

struct Answer {
    const char* verdict;
    int day;  // days after the first answer
    int hour; // local hour
};

struct NotebookCase {
    const char* name;
    std::vector<Answer> answers;
    // True if the problem should still be in the notebook after the last answer.
    bool waiting;
};

// Right answers count by day: on day 1 at 9 and 20 o'clock they make one day and the problem
// stays, on day 0 and day 1 they make two and it goes.
const NotebookCase kCases[] = {
    {"right only", {{kRight, 0, 9}}, false},
    {"wrong", {{kWrong, 0, 9}}, true},
    {"shown", {{kShown, 0, 9}}, true},
    {"wrong then right once", {{kWrong, 0, 9}, {kRight, 0, 10}}, true},
    {"right twice on one day", {{kWrong, 0, 9}, {kRight, 1, 9}, {kRight, 1, 20}}, true},
    {"right on two days", {{kWrong, 0, 9}, {kRight, 1, 9}, {kRight, 3, 9}}, false},
    {"right on the day of the miss and the next", {{kWrong, 0, 9}, {kRight, 0, 10}, {kRight, 1, 10}}, false},
    {"a miss between starts again", {{kWrong, 0, 9}, {kRight, 1, 9}, {kWrong, 2, 9}, {kRight, 3, 9}}, true},
    {"missed again after learning", {{kWrong, 0, 9}, {kRight, 1, 9}, {kRight, 2, 9}, {kWrong, 5, 9}}, true},
    {"skipped is not a miss", {{kSkipped, 0, 9}}, false},
};

} // namespace

TEST_F(RecordFile, NotebookKeepsAProblemUntilRightOnTwoDays)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    // The latest offset in the table is 5 days, so starting ten days back keeps each answer in the
    // past.
    const QDate first = QDate::currentDate().addDays(-10);
    for (const NotebookCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QUuid child = QUuid::createUuid();
        // The time is built as local and then turned into UTC, so two hours of one case day stay
        // on one local day in any time zone.
        for (const Answer& a : c.answers)
            addSession(store, child, QLatin1String(kMixed), {{"7×8=", "56", a.verdict}},
                       QDateTime(first.addDays(a.day), QTime(a.hour, 0)).toUTC());
        EXPECT_EQ(store.notebookCount(child, QLatin1String(kMixed)), c.waiting ? 1 : 0);
        EXPECT_EQ(store.notebookCount(child, QLatin1String(kColumn)), 0);
    }
}

TEST_F(RecordFile, NotebookListsMostRecentMissFirstWithTheWrongAnswers)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The older miss goes in first, so a list in order of insertion would fail the test.
    addSession(store, child, QLatin1String(kColumn), {{"35+48", "83", kWrong}}, now.addDays(-2));
    addSession(store, child, QLatin1String(kColumn), {{"91-17", "74", kWrong}}, now.addDays(-1));
    addSession(store, child, QLatin1String(kMixed), {{"2+2=", "4", kWrong}}, now);
    const auto list = store.notebook(child, QLatin1String(kColumn));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].problem, QStringLiteral("91-17"));
    EXPECT_EQ(list[1].problem, QStringLiteral("35+48"));
    EXPECT_EQ(list[0].answer, QStringLiteral("74"));
    EXPECT_EQ(list[0].wrongAnswers, QStringList{QStringLiteral("0")});
    EXPECT_EQ(store.notebook(child, QLatin1String(kColumn), 1).size(), 1u);
    // Without a module the count spans both: two column problems and one mixed.
    EXPECT_EQ(store.notebookCount(child), 3);
}
