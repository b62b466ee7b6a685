// The memory states and grades the record keeps: updated by each item
// written, the same as rebuilt from the items, and made for an older file.
#include "RecordFixture.h"

#include <QSqlQuery>

using namespace record;

namespace {

// The skills layer files this problem's state under "add:7+8", the key the tests below look up. A
// different spelling here would need that key checked too.
const QString kSevenPlusEight = QStringLiteral("7 + 8 = ? ");

// One scripted answer. The verdict is taken as given and not worked out from what was typed, and
// the time is in UTC, as daysAgo returns it.
struct Answer {
    const char* verdict;
    QStringList given;
    double seconds;
    QDateTime at;
};

// One set of one child, its items answered as listed; returns the items' uuids.
std::vector<QUuid> answer(RecordStore& store, const QUuid& child, const QString& problem,
                          const std::vector<Answer>& answers, const QString& module = QLatin1String(kMixed))
{
    // The set starts at its first answer's time, so a list should run from oldest to newest. An
    // empty list still writes a set, dated now and without items.
    const QDateTime start = answers.empty() ? QDateTime::currentDateTimeUtc() : answers.front().at;
    const SessionStart session{QUuid::createUuid(), child, QStringLiteral("小明"), module, {}, start};
    EXPECT_TRUE(store.beginSession(session)) << store.lastError().toStdString();
    std::vector<QUuid> uuids;
    for (const Answer& a : answers) {
        ItemResult item;
        item.uuid = QUuid::createUuid();
        item.sessionUuid = session.uuid;
        // Taken before the uuid is pushed, so the first item gets 1, the second 2.
        item.seq = int(uuids.size()) + 1;
        item.problem = problem;
        item.answer = QStringLiteral("15");
        item.given = a.given;
        // Callers use this helper for other problems too, while the stored right answer stays
        // "15". What counts for the states checked here is the verdict: "6 × 7" with 42 given is
        // right because the caller says so.
        item.verdict = QLatin1String(a.verdict);
        item.seconds = a.seconds;
        item.answeredAt = a.at;
        item.notebook = true;
        EXPECT_TRUE(store.addItem(item)) << store.lastError().toStdString();
        uuids.push_back(item.uuid);
    }
    return uuids;
}

// An empty result means that the child has no state for this item, which the skipped case expects.
// A failed read also ends here, but marks the test as failed first.
std::optional<skills::ItemState> stateOf(RecordStore& store, const QUuid& child, const std::string& item)
{
    const auto states = store.itemStates(child);
    EXPECT_TRUE(states.has_value());
    if (!states || !states->count(item))
        return std::nullopt;
    return states->at(item);
}

void expectSameStates(const skills::ItemStates& a, const skills::ItemStates& b)
{
    // With equal sizes, finding each key of a in b proves that both hold the same keys, so b needs
    // no loop of its own.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [item, s] : a) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(b.count(item));
        const skills::ItemState& t = b.at(item);
        // The memory values are floating-point and get a small tolerance. Days, counts and ratings
        // below must match exactly.
        EXPECT_NEAR(s.memory.stability, t.memory.stability, 1e-9);
        EXPECT_NEAR(s.memory.difficulty, t.memory.difficulty, 1e-9);
        EXPECT_EQ(s.last, t.last);
        EXPECT_EQ(s.due, t.due);
        EXPECT_EQ(s.reps, t.reps);
        EXPECT_EQ(s.lapses, t.lapses);
        EXPECT_EQ(s.lastRating, t.lastRating);
    }
}

// The hour is set on the local clock before the change to UTC, because states count local days.
// Built in UTC, an answer could land on the day before or after in some time zones.
QDateTime daysAgo(int days, int hour = 10)
{
    return QDateTime(QDate::currentDate().addDays(-days), QTime(hour, 0)).toUTC();
}

} // namespace

// A grade-1 child's 7 + 8: at most 3 s is fast, more than 10 s slow.
TEST_F(RecordFile, EachAnswerRatesTheFactsItExercises)
{
    struct Case {
        const char* name;
        const char* verdict;
        QStringList given;
        double seconds;
        std::optional<skills::Rating> rating; // none: no state at all
    };
    // The limits at work: 2 s is within 3 and rates Easy, 6 s lies between and rates Good, 14 s is
    // over 10 and rates Hard. A time of 0 means none was taken, so it rates Good although 0 is
    // below 3. A wrong first try makes it Again, however quick the right one was.
    const Case cases[] = {
        {"right and fast", kRight, {"15"}, 2, skills::Rating::Easy},
        {"right", kRight, {"15"}, 6, skills::Rating::Good},
        {"right but slow", kRight, {"15"}, 14, skills::Rating::Hard},
        {"right without a time", kRight, {"15"}, 0, skills::Rating::Good},
        {"wrong", kWrong, {"14"}, 2, skills::Rating::Again},
        {"shown", kShown, {}, 2, skills::Rating::Again},
        {"right after a wrong try", kRight, {"14", "15"}, 2, skills::Rating::Again},
        {"skipped", kSkipped, {}, 0, std::nullopt},
    };
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new child for each case keeps the states apart in the one store; otherwise reps would
        // grow from case to case and not stay 1.
        const QUuid child = QUuid::createUuid();
        answer(store, child, kSevenPlusEight, {{c.verdict, c.given, c.seconds, daysAgo(0)}});
        const auto state = stateOf(store, child, "add:7+8");
        ASSERT_EQ(state.has_value(), c.rating.has_value());
        if (!state)
            continue;
        EXPECT_EQ(state->lastRating, *c.rating);
        EXPECT_EQ(state->reps, 1);
        EXPECT_EQ(state->last, dayOf(QDate::currentDate()));
        // Even a miss is due on a later day, never on the day it was made.
        EXPECT_EQ(state->due > state->last, true);
    }
}

// A later try replaces the item's row: the miss is one answer, not two, and
// the states stay what a rebuild from the items gives.
TEST_F(RecordFile, ALaterTryIsOneAnswerAndTheStatesMatchARebuild)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    const QUuid first = answer(store, child, kSevenPlusEight, {{kWrong, {"14"}, 4, daysAgo(9)}}).front();
    ItemResult again;
    QSqlQuery row(store.connection());
    // The helper returns item uuids but not the session's. The file holds one session at this
    // point, so the first row is the right one.
    ASSERT_TRUE(row.exec(QStringLiteral("SELECT s.uuid FROM sessions s")) && row.next());
    // The old uuid is what makes this a later try at the same item. With a new one it would be a
    // second answer.
    again.uuid = first;
    again.sessionUuid = QUuid(row.value(0).toString());
    again.seq = 1;
    again.problem = kSevenPlusEight;
    again.answer = QStringLiteral("15");
    // The whole list of tries goes in again, the earlier miss included, since this row takes the
    // place of the old one.
    again.given = {QStringLiteral("14"), QStringLiteral("15")};
    again.verdict = QLatin1String(kRight);
    again.seconds = 9;
    again.answeredAt = daysAgo(9).addSecs(5);
    again.notebook = true;
    ASSERT_TRUE(store.addItem(again));
    ASSERT_TRUE(store.addItem(again)) << "a report written twice (a journal replay)";
    // Three writes so far, the miss, the later try and its repeat, and still one repetition.
    EXPECT_EQ(stateOf(store, child, "add:7+8")->reps, 1);

    answer(store, child, kSevenPlusEight, {{kRight, {"15"}, 2, daysAgo(8)}, {kRight, {"15"}, 5, daysAgo(4)}});
    // A problem with other numbers and brackets adds states under other keys and leaves 7 + 8 at
    // its three answers: the one from nine days ago and the two after it.
    answer(store, child, QStringLiteral("( 16 + 1 ) × ( 8 - 6 ) = ? "), {{kWrong, {"30"}, 40, daysAgo(2)}});
    // Read before the rebuilds, so that the states kept answer by answer are what the rebuilt ones
    // are measured against.
    const auto kept = store.itemStates(child);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->at("add:7+8").reps, 3);
    EXPECT_TRUE(kept->count("mixed_paren"));
    ASSERT_TRUE(store.rebuildItemStates(child));
    expectSameStates(*kept, *store.itemStates(child));
    // Without a child the rebuild covers the whole file. This child must come out the same either
    // way.
    ASSERT_TRUE(store.rebuildItemStates());
    expectSameStates(*kept, *store.itemStates(child));
}

// The grade is kept per child with its time; an answer is rated for the
// grade the child was in (1.5 s is fast in grade 4, 2 s is not), also when
// the states are rebuilt later.
TEST_F(RecordFile, GradePerChildAndTheAnswersReadForIt)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid ming = QUuid::createUuid(), hong = QUuid::createUuid();
    ASSERT_TRUE(store.ensureProfile(ming, QStringLiteral("小明")));
    ASSERT_TRUE(store.ensureProfile(hong, QStringLiteral("小红")));
    // A profile starts without a grade, and reading it gives an empty value, not a default.
    EXPECT_FALSE(store.grade(ming));
    EXPECT_FALSE(store.setGrade(QUuid::createUuid(), {2, skills::Term::First})) << "no such child";

    answer(store, ming, kSevenPlusEight, {{kRight, {"15"}, 2, daysAgo(0)}}); // grade 1 (none set): fast
    ASSERT_TRUE(store.setGrade(ming, {4, skills::Term::Second}));
    ASSERT_TRUE(store.setGrade(hong, {2, skills::Term::First}));
    // The same 2 s as for 7 + 8, but now after the grade was set. That gives Good where the first
    // answer gave Easy, so a mix-up of the two grades would show.
    answer(store, ming, QStringLiteral("6 × 7 = ? "), {{kRight, {"42"}, 2, QDateTime::currentDateTimeUtc()}});
    EXPECT_EQ(store.grade(ming), (Grade{4, skills::Term::Second}));
    EXPECT_EQ(store.grade(hong), (Grade{2, skills::Term::First}));
    EXPECT_EQ(gradeText(*store.grade(ming)), QStringLiteral("四年级下"));

    // Reads the states afresh at each call, so the same check serves before and after the rebuild.
    // A rebuild that used today's grade for both answers would turn the first Easy into Good.
    const auto ratings = [&] {
        const auto s = store.itemStates(ming);
        return std::pair{s->at("add:7+8").lastRating, s->at("mul:6x7").lastRating};
    };
    EXPECT_EQ(ratings(), std::pair(skills::Rating::Easy, skills::Rating::Good));
    ASSERT_TRUE(store.rebuildItemStates(ming));
    EXPECT_EQ(ratings(), std::pair(skills::Rating::Easy, skills::Rating::Good));
}

// A file of the previous version gets its states from its items when it is
// opened; its notebook stays as it was. A reader sees them in its copy.
TEST_F(RecordFile, AnOlderFileGetsItsStatesFromItsItems)
{
    const QUuid child = QUuid::createUuid();
    {
        RecordStore old(config());
        // Stops the schema one step short, which leaves a file without the step that brings the
        // states.
        ASSERT_EQ(old.open(RecordStore::kLearningVersion - 1), OpenResult::Ok);
        answer(old, child, kSevenPlusEight,
               {{kWrong, {"14"}, 4, daysAgo(9)}, {kRight, {"15"}, 2, daysAgo(8)}, {kRight, {"15"}, 6, daysAgo(3)}});
        answer(old, child, QStringLiteral("352 + 1479"), {{kRight, {"1831"}, 50, daysAgo(3)}}, QLatin1String(kColumn));
        // The missed 7 + 8 is the one waiting; the column problem was right at once and never
        // entered.
        EXPECT_EQ(old.notebookCount(child), 1);
        // Leaving write-ahead logging makes SQLite fold the log into the main file, so the file is
        // complete by itself when it is next opened.
        QSqlQuery(old.connection()).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    // What the answers say, folded by the skills layer itself.
    const std::string problem = kSevenPlusEight.toStdString();
    // The same four answers as above, in the same order. Their days go back to local dates because
    // daysAgo returned UTC.
    const std::vector<skills::AnswerRecord> answers = {
        {{"mixed", problem, "15"}, skills::Verdict::Wrong, 1, 4, dayOf(daysAgo(9).toLocalTime().date()), 1},
        {{"mixed", problem, "15"}, skills::Verdict::Right, 1, 2, dayOf(daysAgo(8).toLocalTime().date()), 1},
        {{"mixed", problem, "15"}, skills::Verdict::Right, 1, 6, dayOf(daysAgo(3).toLocalTime().date()), 1},
        {{"column", "352 + 1479", "1831"}, skills::Verdict::Right, 1, 50, dayOf(daysAgo(3).toLocalTime().date()), 1},
    };
    const skills::ItemStates expected = skills::rebuildStates(answers);
    {
        // The reader has to come before the full open below. Once that has brought the file up to
        // date, this would no longer test an older one.
        RecordStore reader(config());
        ASSERT_EQ(reader.openForReading(), OpenResult::Ok);
        expectSameStates(expected, *reader.itemStates(child));
    }
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok) << store.lastError().toStdString();
    EXPECT_EQ(store.schemaVersion(), RecordStore::kLearningVersion);
    expectSameStates(expected, *store.itemStates(child));
    EXPECT_EQ(store.notebookCount(child), 1);
    EXPECT_EQ(store.itemCount(child), 4);
}

// The plan is the skills layer's for the child's states, the same for the
// same child and day.
TEST_F(RecordFile, TodaysPlanStartsWithTheDueFacts)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    // Missed yesterday, the fact is due again by today, which is why the plan must open with it as
    // a review.
    answer(store, child, QStringLiteral("6 × 7 = ? "), {{kWrong, {"48"}, 4, daysAgo(1)}});
    const Grade grade{2, skills::Term::First};
    const auto plan = store.todaysPlan(child, QDate::currentDate(), grade);
    ASSERT_TRUE(plan);
    ASSERT_EQ(int(plan->problems.size()), skills::setSizeForGrade(2));
    EXPECT_EQ(plan->problems.front().made.item, "mul:6x7");
    EXPECT_EQ(plan->problems.front().reason, skills::PlanReason::Review);
    const auto again = store.todaysPlan(child, QDate::currentDate(), grade);
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(again->problems.size(), plan->problems.size());
    for (std::size_t i = 0; i < plan->problems.size(); ++i)
        EXPECT_EQ(again->problems[i].made.problem, plan->problems[i].made.problem);
    // The last argument overrides the set size that otherwise follows from the grade.
    EXPECT_EQ(store.todaysPlan(child, QDate::currentDate(), grade, 5)->problems.size(), 5u);
    EXPECT_TRUE(store.todaysPlan(QUuid::createUuid(), QDate::currentDate(), grade)) << "a child with no record";
}
