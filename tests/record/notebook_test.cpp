/*
 * Checks when a missed problem enters the notebook, when it leaves, and how the list is ordered.
 * The first test plays a table of dated answers through a real record file, with a new child for
 * each case, and compares the number waiting with the table. The second writes three misses in two
 * modules and reads them back by module, newest first. Dates are counted back from today, so no
 * answer lies in the future.
 */
#include "RecordFixture.h"

using namespace record;

namespace {

struct Answer {
    const char* verdict;
    int day;        // days after the first answer
    int hour;       // local hour
    double seconds; // a grade-1 child's 7 + 8: at most 3 s is fast, more than 10 s slow
};

// One child's history with one problem. The last field tells whether the problem must still be in
// the notebook after the final answer.
struct NotebookCase {
    const char* name;
    const char* problem;
    std::vector<Answer> answers;
    bool waiting;
};

// A problem leaves once every fact and skill of it is known (a week's
// stability, not forgotten since); one the skills cannot read leaves when
// right on two different days.
const NotebookCase kCases[] = {
    {"right only", "7 + 8 = ? ", {{kRight, 0, 9, 5}}, false},
    {"wrong", "7 + 8 = ? ", {{kWrong, 0, 9, 5}}, true},
    {"shown", "7 + 8 = ? ", {{kShown, 0, 9, 5}}, true},
    {"wrong then right the same day", "7 + 8 = ? ", {{kWrong, 0, 9, 5}, {kRight, 0, 10, 2}}, true},
    {"wrong, then quick on two more days: known",
     "7 + 8 = ? ",
     {{kWrong, 0, 9, 5}, {kRight, 1, 9, 2}, {kRight, 3, 9, 2}},
     false},
    {"wrong, then slow on two more days: not known yet",
     "7 + 8 = ? ",
     {{kWrong, 0, 9, 5}, {kRight, 1, 9, 12}, {kRight, 3, 9, 12}},
     true},
    {"a miss between starts again",
     "7 + 8 = ? ",
     {{kWrong, 0, 9, 5}, {kRight, 1, 9, 2}, {kWrong, 2, 9, 5}, {kRight, 3, 9, 2}},
     true},
    {"missed again after it was known",
     "7 + 8 = ? ",
     {{kWrong, 0, 9, 5}, {kRight, 1, 9, 2}, {kRight, 3, 9, 2}, {kWrong, 5, 9, 5}},
     true},
    {"skipped is not a miss", "7 + 8 = ? ", {{kSkipped, 0, 9, 0}}, false},
    {"unreadable: right twice on one day", "第一题", {{kWrong, 0, 9, 5}, {kRight, 1, 9, 5}, {kRight, 1, 20, 5}}, true},
    {"unreadable: right on two days", "第一题", {{kWrong, 0, 9, 5}, {kRight, 1, 9, 5}, {kRight, 3, 9, 5}}, false},
};

} // namespace

TEST_F(RecordFile, NotebookKeepsAProblemUntilItIsKnown)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    // Ten days back leaves room for the largest offset in the table: day 5 is still five days ago.
    const QDate first = QDate::currentDate().addDays(-10);
    for (const NotebookCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QUuid child = QUuid::createUuid();
        for (const Answer& a : c.answers) {
            // The table gives local hours. Two answers at 9 and 20 o'clock must fall on one local
            // day, whatever their UTC dates are.
            const QDateTime at = QDateTime(first.addDays(a.day), QTime(a.hour, 0)).toUTC();
            // Each answer gets its own session and item uuid, so it counts as a new answer. Under
            // one uuid it would replace the one before.
            const QUuid session = addSession(store, child, QLatin1String(kMixed), {}, at);
            ItemResult item;
            item.uuid = QUuid::createUuid();
            item.sessionUuid = session;
            item.seq = 1;
            item.problem = QString::fromUtf8(c.problem);
            item.answer = QStringLiteral("15");
            // Compared as text, since comparing the bare pointers would compare addresses. A
            // skipped problem keeps an empty list of given answers.
            if (a.verdict != std::string_view(kSkipped))
                item.given = {a.verdict == std::string_view(kRight) ? item.answer : QStringLiteral("14")};
            item.verdict = QLatin1String(a.verdict);
            item.seconds = a.seconds;
            item.answeredAt = at;
            item.notebook = true;
            ASSERT_TRUE(store.addItem(item)) << store.lastError().toStdString();
        }
        // A case repeats one problem, so several misses still make one entry and the count is 0 or
        // 1.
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
    addSession(store, child, QLatin1String(kColumn), {{"35+48", "83", kWrong}}, now.addDays(-2));
    addSession(store, child, QLatin1String(kColumn), {{"91-17", "74", kWrong}}, now.addDays(-1));
    // The newest miss of the three, but in the other module. It must stay out of the column list
    // and still count in the total of 3 below.
    addSession(store, child, QLatin1String(kMixed), {{"2+2=", "4", kWrong}}, now);
    const auto list = store.notebook(child, QLatin1String(kColumn));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].problem, QStringLiteral("91-17"));
    EXPECT_EQ(list[1].problem, QStringLiteral("35+48"));
    EXPECT_EQ(list[0].answer, QStringLiteral("74"));
    EXPECT_EQ(list[0].wrongAnswers, QStringList{QStringLiteral("0")});
    // The third argument caps the length of the list.
    EXPECT_EQ(store.notebook(child, QLatin1String(kColumn), 1).size(), 1u);
    EXPECT_EQ(store.notebookCount(child), 3);
}
