/*
 * Keeps a memory state per child and practice item in item_states, and derives the day's plan and
 * the answer figures from the record. updateItemStates() applies one new answer to the stored
 * states, while rebuildStatesOf() clears them and replays the stored items in answer order. Both
 * pass skills::applyAnswer() the tries, the local day and the grade in force when the answer was
 * given, so a rule changed on one path must change on the other. previousAnswer() has to run
 * before an item's row is overwritten, or the new answer is compared with itself.
 */
#include "RecordStore.h"
#include "record/StoreText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

// The memory states behind 今日练习 and 掌握情况, the child's grade, and the
// figures of the answers: kept with every item written, rebuilt from the items.
namespace record {

namespace {

using namespace std::chrono;

QString dayText(skills::Day day) { return dateOf(day).toString(Qt::ISODate); }

skills::Day dayFromText(const QString& text) { return dayOf(QDate::fromString(text, Qt::ISODate)); }

// Stored times are UTC but practice days are local: 20:00 UTC is already 04:00 of the next day at
// UTC+8.
skills::Day localDayOf(const QString& isoTime) { return dayOf(fromIsoUtc(isoTime).toLocalTime().date()); }

// The answers the child gave: right with at most one is right at the first try.
int triesOf(const QString& verdict, int answers)
{
    // The result is at least 1: a wrong verdict with no answers gives max(1, 0) = 1, a right one
    // after three answers gives 3.
    return verdict == QLatin1String(kRight) && answers <= 1 ? 1 : std::max(1, answers);
}

// How the given answers are counted in SQL; a damaged list counts as one.
const QString kAnswersCount
    = QStringLiteral("CASE WHEN json_valid(i.given) THEN json_array_length(i.given) ELSE 1 END");

// Gives no rating for a skipped problem or one that belongs to no item. The speed limits depend on
// the grade, so the same seconds may rate differently under another grade.
std::optional<skills::Rating> ratingOf(const QString& verdict, int tries, double seconds,
                                       const skills::Classification& problem, int grade)
{
    const skills::Verdict v = skills::verdictFromText(verdict.toStdString());
    if (v == skills::Verdict::Skipped || problem.items.empty())
        return std::nullopt;
    return skills::ratingFor(v, tries, seconds, skills::speedLimits(problem, grade));
}

struct GradeChange {
    QString at;
    int grade;
};

// The grade in force at a time (ISO UTC texts compare in time order); 1
// before any was set.
int gradeIn(const std::vector<GradeChange>& changes, const QString& at)
{
    int grade = 1;
    for (const GradeChange& c : changes) {
        // Needs the changes sorted by time. With grade 2 set at t1 and grade 3 at t3, an answer at
        // t2 gets 2. A change at exactly the answer's time already counts, matching the <= in
        // gradeAt().
        if (c.at > at)
            break;
        grade = c.grade;
    }
    return grade;
}

// Reorders the caller's values; -1 means there were none. nth_element() puts nothing larger before
// the middle, so for an even count the lower middle is the largest of the front part: 8, 2, 6, 4
// has 6 at index 2 and 4 as the largest before it, giving 5.
double median(std::vector<double>& values)
{
    if (values.empty())
        return -1;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

struct Tally {
    int answered = 0;
    int right = 0;
    std::vector<double> seconds;
    void add(bool rightFirst, double s)
    {
        ++answered;
        right += rightFirst ? 1 : 0;
        // An answer without a time still counts as answered, but stays out of the median.
        if (s > 0)
            seconds.push_back(s);
    }
    AnswerFigures figures() { return {answered, right, median(seconds)}; }
};

} // namespace

// ---- values ----

QString gradeText(const Grade& grade)
{
    static const char* const numbers[] = {"一", "二", "三", "四", "五", "六"};
    // Out-of-range grades are pulled to the nearest valid one, so the index stays within the
    // table: 0 shows as 一, 9 as 六.
    const int g = std::clamp(grade.grade, 1, 6);
    return QString::fromUtf8(numbers[g - 1]) + QStringLiteral("年级")
        + (grade.term == skills::Term::First ? QStringLiteral("上") : QStringLiteral("下"));
}

// Rejects what it does not know, where gradeText() clamps. Besides the characters it takes "1" and
// "2", the numbers setGrade() stores for the terms.
std::optional<Grade> gradeFrom(int grade, const QString& term)
{
    if (grade < 1 || grade > 6)
        return std::nullopt;
    if (term == QStringLiteral("上") || term == QLatin1String("1"))
        return Grade{grade, skills::Term::First};
    if (term == QStringLiteral("下") || term == QLatin1String("2"))
        return Grade{grade, skills::Term::Second};
    return std::nullopt;
}

skills::Day dayOf(const QDate& date)
{
    // Expects a valid date: a null QDate yields 0 for year, month and day, which is no calendar
    // day.
    return sys_days{year_month_day{year{date.year()}, month{unsigned(date.month())}, day{unsigned(date.day())}}};
}

QDate dateOf(skills::Day day)
{
    const year_month_day ymd{day};
    return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// The order of the tests decides the text: a state that is both known and due shows as 已掌握. No
// state and a state with no repetitions both show as 未学.
QString stateText(const skills::ItemState* state, skills::Day day)
{
    if (!state || state->reps == 0)
        return QStringLiteral("未学");
    if (skills::isKnown(*state, day))
        return QStringLiteral("已掌握");
    if (skills::isDue(*state, day))
        return QStringLiteral("待复习");
    return QStringLiteral("学习中");
}

// FNV-1a: the same on every run and machine (qHash is seeded per process).
std::uint32_t planSeed(const QString& profileUuid, const QDate& day)
{
    std::uint32_t hash = 2166136261u;
    // The child and the day are hashed together, so the seed holds for a whole day and differs
    // between children and days, barring a hash collision.
    for (const char c : (profileUuid + QLatin1Char('/') + day.toString(Qt::ISODate)).toUtf8()) {
        // The cast keeps the result independent of whether char is signed; a negative char would
        // otherwise flip the upper bits. The unsigned multiplication below is meant to wrap at 32
        // bits.
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

// ---- grade ----

std::optional<Grade> RecordStore::grade(const QUuid& profile)
{
    QSqlQuery query(db());
    // The newest set_at wins, so earlier grades can stay in the table for gradeAt().
    query.prepare(QStringLiteral("SELECT g.grade, g.term FROM profile_grades g JOIN profiles p ON p.id = g.profile_id "
                                 "WHERE p.uuid = ? ORDER BY g.set_at DESC LIMIT 1"));
    query.addBindValue(uuidText(profile));
    if (!exec(query) || !query.next())
        return std::nullopt;
    return Grade{query.value(0).toInt(), query.value(1).toInt() == 2 ? skills::Term::Second : skills::Term::First};
}

bool RecordStore::setGrade(const QUuid& profile, const Grade& grade)
{
    return runInTransaction([&] {
        const auto id = profileId(profile);
        if (!id) {
            // A missing child is not a database error, so the message is set by hand and
            // m_refusedReport tells the two apart.
            m_lastError = QStringLiteral("no profile %1").arg(uuidText(profile));
            m_refusedReport = true;
            return false;
        }
        QSqlQuery query(db());
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO profile_grades (profile_id, grade, term, set_at) "
                                     "VALUES (?, ?, ?, ?)"));
        query.addBindValue(*id);
        query.addBindValue(grade.grade);
        query.addBindValue(grade.term == skills::Term::First ? 1 : 2);
        query.addBindValue(isoUtc(QDateTime::currentDateTimeUtc()));
        return exec(query);
    });
}

// Takes the row id, not the uuid. The comparison is on text, so isoTime must have the form
// isoUtc() writes. A failed query gives 1, just like a child without a grade at that time.
int RecordStore::gradeAt(qint64 profile, const QString& isoTime)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT grade FROM profile_grades WHERE profile_id = ? AND set_at <= ? "
                                 "ORDER BY set_at DESC LIMIT 1"));
    query.addBindValue(profile);
    query.addBindValue(isoTime);
    return exec(query) && query.next() ? query.value(0).toInt() : 1;
}

// ---- states ----

std::optional<skills::ItemStates> RecordStore::loadStates(qint64 profile, const std::vector<std::string>* only)
{
    skills::ItemStates states;
    QSqlQuery query(db());
    const QString columns = QStringLiteral("SELECT item, difficulty, stability, last_day, due_day, reps, lapses, "
                                           "last_rating FROM item_states WHERE profile_id = ?");
    // With a list the statement is prepared once and run for each item; without one a single run
    // loads the child's whole set. An item with no row is simply absent from the result.
    query.prepare(only ? columns + QStringLiteral(" AND item = ?") : columns);
    const auto read = [&] {
        if (!exec(query))
            return false;
        while (query.next()) {
            skills::ItemState s;
            s.memory = {query.value(1).toDouble(), query.value(2).toDouble()};
            s.last = dayFromText(query.value(3).toString());
            s.due = dayFromText(query.value(4).toString());
            s.reps = query.value(5).toInt();
            s.lapses = query.value(6).toInt();
            // Keeps a damaged number within the range 1 to 4 before it becomes a Rating.
            s.lastRating = skills::Rating(std::clamp(query.value(7).toInt(), 1, 4));
            states.emplace(query.value(0).toString().toStdString(), s);
        }
        return true;
    };
    if (!only) {
        query.addBindValue(profile);
        return read() ? std::optional(std::move(states)) : std::nullopt;
    }
    for (const std::string& item : *only) {
        query.bindValue(0, profile);
        query.bindValue(1, QString::fromStdString(item));
        // One failed read drops the whole result, so a caller cannot mistake a partial set for
        // items not yet practised.
        if (!read())
            return std::nullopt;
    }
    return states;
}

// Inserts or updates the given items and leaves the child's other rows alone. It opens no
// transaction: after a failure part way, earlier rows are already written, so the caller needs one
// to undo them.
bool RecordStore::saveStates(qint64 profile, const skills::ItemStates& states)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO item_states (profile_id, item, difficulty, stability, last_day, due_day, "
                                 "reps, lapses, last_rating) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "ON CONFLICT (profile_id, item) DO UPDATE SET difficulty = excluded.difficulty, "
                                 "stability = excluded.stability, last_day = excluded.last_day, "
                                 "due_day = excluded.due_day, reps = excluded.reps, lapses = excluded.lapses, "
                                 "last_rating = excluded.last_rating"));
    for (const auto& [item, s] : states) {
        query.bindValue(0, profile);
        query.bindValue(1, QString::fromStdString(item));
        query.bindValue(2, s.memory.difficulty);
        query.bindValue(3, s.memory.stability);
        query.bindValue(4, dayText(s.last));
        query.bindValue(5, dayText(s.due));
        query.bindValue(6, s.reps);
        query.bindValue(7, s.lapses);
        query.bindValue(8, int(s.lastRating));
        if (!exec(query))
            return false;
    }
    return true;
}

// Empty both for an item not yet stored and for a failed query. The item must belong to the same
// session to be found.
std::optional<RecordStore::PreviousAnswer> RecordStore::previousAnswer(const ItemResult& item, qint64 sessionId)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT i.verdict, %1, i.seconds, i.answered_at FROM items i "
                                 "WHERE i.uuid = ? AND i.session_id = ?")
                      .arg(kAnswersCount));
    query.addBindValue(uuidText(item.uuid));
    query.addBindValue(sessionId);
    if (!exec(query) || !query.next())
        return std::nullopt;
    const QString verdict = query.value(0).toString();
    return PreviousAnswer{verdict, triesOf(verdict, query.value(1).toInt()), query.value(2).toDouble(),
                          query.value(3).toString()};
}

// A later try at a problem is the same answer: it is counted again only
// when it rates differently (a skipped problem answered after all).
bool RecordStore::updateItemStates(const ItemResult& item, qint64 sessionId,
                                   const std::optional<PreviousAnswer>& previous, std::optional<bool>& known)
{
    // known stays empty, with a result of true, when the record's version keeps no states or the
    // problem belongs to no item.
    known.reset();
    if (m_version < kLearningVersion)
        return true;
    QSqlQuery session(db());
    session.prepare(QStringLiteral("SELECT profile_id, module FROM sessions WHERE id = ?"));
    session.addBindValue(sessionId);
    if (!exec(session) || !session.next())
        return false;
    const qint64 profile = session.value(0).toLongLong();
    const std::string module = session.value(1).toString().toStdString();
    const std::string problem = item.problem.toStdString(), answer = item.answer.toStdString();
    const skills::RecordedProblem recorded{module, problem, answer};
    const skills::Classification c = skills::classify(recorded);
    if (c.items.empty())
        return true;
    auto states = loadStates(profile, &c.items);
    if (!states)
        return false;
    const QString at = isoUtc(item.answeredAt);
    const int grade = gradeAt(profile, at);
    const skills::Day day = localDayOf(at);
    const int tries = triesOf(item.verdict, int(item.given.size()));
    const auto rating = ratingOf(item.verdict, tries, item.seconds, c, grade);
    // The earlier answer is rated with the grade of its own time. Skipped then right compares no
    // rating with a rating, so the answer is applied; a second try with an equal rating leaves the
    // states as they are, so one problem does not count as two repetitions.
    const bool counted = previous
        && ratingOf(previous->verdict, previous->tries, previous->seconds, c, gradeAt(profile, previous->answeredAt))
            == rating;
    if (rating && !counted) {
        const skills::AnswerRecord record{
            recorded, skills::verdictFromText(item.verdict.toStdString()), tries, item.seconds, day, grade};
        skills::applyAnswer(*states, record, c);
        if (!saveStates(profile, *states))
            return false;
    }
    // Judged on the day of the answer and after the update. One item without a state, or not yet
    // known, makes the whole problem not known. A skipped answer gets here too, with its states
    // unchanged.
    known = std::all_of(c.items.begin(), c.items.end(), [&](const std::string& key) {
        const auto found = states->find(key);
        return found != states->end() && skills::isKnown(found->second, day);
    });
    return true;
}

std::optional<skills::ItemStates> RecordStore::itemStates(const QUuid& profile)
{
    // profileId() comes back empty for a missing child as well as for a failure. Clearing the
    // message first lets the check below tell them apart.
    m_lastError.clear();
    const auto id = profileId(profile);
    if (!id) // a child with no row in the file has answered nothing yet
        return m_lastError.isEmpty() ? std::optional(skills::ItemStates{}) : std::nullopt;
    return loadStates(*id, nullptr);
}

// A null uuid rebuilds every child, a given one only that child. An unknown child gives false. The
// transaction covers both the clearing and the rewriting.
bool RecordStore::rebuildItemStates(const QUuid& profile)
{
    return runInTransaction([&] {
        if (profile.isNull())
            return rebuildStatesOf(std::nullopt);
        const auto id = profileId(profile);
        return id && rebuildStatesOf(*id);
    });
}

// One pass over the items in answer order, child by child.
bool RecordStore::rebuildStatesOf(std::optional<qint64> profile)
{
    // Used by both the DELETE and the grade query, so each must bind the profile exactly when this
    // text is not empty. Clearing first also drops states whose items have no answers left.
    const QString onlyOne = profile ? QStringLiteral(" WHERE profile_id = ?") : QString();
    QSqlQuery clear(db());
    clear.prepare(QStringLiteral("DELETE FROM item_states") + onlyOne);
    if (profile)
        clear.addBindValue(*profile);
    if (!exec(clear))
        return false;
    std::map<qint64, std::vector<GradeChange>> grades;
    QSqlQuery gradeRows(db());
    // gradeIn() relies on the order by set_at within a child.
    gradeRows.prepare(QStringLiteral("SELECT profile_id, grade, set_at FROM profile_grades") + onlyOne
                      + QStringLiteral(" ORDER BY profile_id, set_at"));
    if (profile)
        gradeRows.addBindValue(*profile);
    if (!exec(gradeRows))
        return false;
    while (gradeRows.next())
        grades[gradeRows.value(0).toLongLong()].push_back({gradeRows.value(2).toString(), gradeRows.value(1).toInt()});

    QSqlQuery items(db());
    items.setForwardOnly(true);
    // Sorting by child first lets one set of states in memory serve them in turn; the item id
    // settles answers given at the same time, so a rebuild gives the same order again.
    items.prepare(QStringLiteral("SELECT s.profile_id, s.module, i.problem, i.answer, i.verdict, %1, i.seconds, "
                                 "i.answered_at FROM items i JOIN sessions s ON s.id = i.session_id%2 "
                                 "ORDER BY s.profile_id, i.answered_at, i.id")
                      .arg(kAnswersCount, profile ? QStringLiteral(" WHERE s.profile_id = ?") : QString()));
    if (profile)
        items.addBindValue(*profile);
    if (!exec(items))
        return false;
    std::optional<qint64> current;
    skills::ItemStates states;
    std::string module, problem, answer;
    while (items.next()) {
        const qint64 child = items.value(0).toLongLong();
        // An empty current differs from any id, so the first row starts the first child. For rows
        // of children 1, 1, 2 the third row saves child 1, and the return after the loop saves
        // child 2.
        if (current != child) {
            if (current && !saveStates(*current, states))
                return false;
            current = child;
            states.clear();
        }
        const QString verdict = items.value(4).toString();
        if (verdict == QLatin1String(kSkipped))
            continue;
        module = items.value(1).toString().toStdString();
        problem = items.value(2).toString().toStdString();
        answer = items.value(3).toString().toStdString();
        const QString at = items.value(7).toString();
        const skills::AnswerRecord record{{module, problem, answer},
                                          skills::verdictFromText(verdict.toStdString()),
                                          triesOf(verdict, items.value(5).toInt()),
                                          items.value(6).toDouble(),
                                          localDayOf(at),
                                          gradeIn(grades[child], at)};
        skills::applyAnswer(states, record);
    }
    // next() returns false at the end of the rows and on an error alike. Without this check a
    // broken read would store half-replayed states as if complete.
    if (items.lastError().isValid() && items.lastError().type() != QSqlError::NoError) {
        fail(items.lastError());
        return false;
    }
    // With no items at all there is nothing to save, and the cleared table is the right result.
    return !current || saveStates(*current, states);
}

// ---- figures and plan ----

std::optional<LearningFigures> RecordStore::learningFigures(const QUuid& profile)
{
    QSqlQuery query(db());
    query.setForwardOnly(true);
    // Skipped problems are left out, so they lower no share of right answers. An unknown child
    // matches no rows and gets empty figures, not a failure.
    query.prepare(QStringLiteral("SELECT s.module, i.problem, i.answer, i.verdict, %1, i.seconds FROM items i "
                                 "JOIN sessions s ON s.id = i.session_id JOIN profiles p ON p.id = s.profile_id "
                                 "WHERE p.uuid = ? AND i.verdict <> ?")
                      .arg(kAnswersCount));
    query.addBindValue(uuidText(profile));
    query.addBindValue(QString::fromLatin1(kSkipped));
    if (!exec(query))
        return std::nullopt;
    std::map<std::string, Tally> items;
    std::map<skills::SkillId, Tally> totals;
    while (query.next()) {
        const std::string module = query.value(0).toString().toStdString();
        const std::string problem = query.value(1).toString().toStdString();
        const std::string answer = query.value(2).toString().toStdString();
        const skills::Classification c = skills::classify({module, problem, answer});
        const bool right = isRightFirstTry(query.value(3).toString(), query.value(4).toInt());
        const double seconds = query.value(5).toDouble();
        // An answer counts once for each item and each skill its problem belongs to, so the sums
        // over them can exceed the number of answers.
        for (const std::string& item : c.items)
            items[item].add(right, seconds);
        for (const skills::SkillId id : c.skills)
            totals[id].add(right, seconds);
    }
    LearningFigures figures;
    for (auto& [item, tally] : items)
        figures.items[item] = tally.figures();
    for (auto& [id, tally] : totals)
        figures.skillTotals[id] = tally.figures();
    return figures;
}

std::optional<skills::Plan> RecordStore::todaysPlan(const QUuid& profile, const QDate& day, const Grade& grade,
                                                    int count)
{
    // A child without states still gets a plan, made from an empty set; a failed read gives none.
    const auto states = itemStates(profile);
    if (!states)
        return std::nullopt;
    skills::PlanRequest request;
    request.today = dayOf(day);
    request.grade = grade.grade;
    request.term = grade.term;
    // The same child and day give the same seed, so asking again that day does not change it.
    request.seed = planSeed(uuidText(profile), day);
    request.size = std::max(0, count);
    return skills::planToday(*states, request);
}

} // namespace record
