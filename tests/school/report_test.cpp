// The class report's figures against a small class whose answers are known.
#include "SchoolTest.h"

#include "record/RecordStore.h"
#include "record/sync/ClassList.h"
#include "record/sync/ClassReport.h"
#include "record/sync/ServerScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

namespace schooltest {
namespace {

struct Answer {
    const char* problem;
    const char* verdict;
};

class ReportTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_EQ(
            importClass(QStringLiteral("一(1)班"), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
                .size(),
            3);
        ASSERT_EQ(importClass(QStringLiteral("一(2)班"), {QStringLiteral("丁")}).size(), 1);
        addSession(
            "一(1)班", "甲", "mixed", "2026-12-01T08:00:00Z", "2026-12-01T08:10:00Z",
            {{"3 + 4", "right"}, {"5 × 6", "wrong"}, {"8 - 2", "wrong"}, {"9 ÷ 3", "right"}, {"7 + 8", "wrong"}});
        addSession("一(1)班", "甲", "mixed", "2026-12-02T08:00:00Z", "2026-12-02T08:05:00Z",
                   {{"5 × 6", "right"}, {"8 - 2", "right"}, {"7 + 8", "right"}, {"7 + 8", "right"}});
        addSession("一(1)班", "甲", "column", "2026-12-03T09:00:00Z", "2026-12-03T09:20:00Z",
                   {{"5 × 6", "right"}, {"12 × 3", "wrong"}, {"8 - 2", "right"}});
        addSession("一(1)班", "甲", "cards", "2026-12-03T10:00:00Z", "2026-12-03T10:02:00Z",
                   {{"3 3 8 8", "unsolved"}, {"1 2 3 4", "solved"}});
        addSession("一(1)班", "乙", "mixed", "2026-11-20T08:00:00Z", nullptr, {{"2 + 2", "wrong"}});
        addSession("一(2)班", "丁", "mixed", "2026-12-01T08:00:00Z", "2026-12-01T09:00:00Z", {{"1 + 1", "wrong"}});
    }

    // Sends a set and its answers; returns the set's uuid.
    QString addSession(const char* className, const char* pupilName, const char* module, const char* start,
                       const char* end, std::initializer_list<Answer> answers)
    {
        const QString uuid = nextUuid();
        const QJsonObject session{
            {"uuid", uuid},     {"class_name", className}, {"pupil_name", pupilName},
            {"module", module}, {"started_at", start},     {"ended_at", end ? QJsonValue(end) : QJsonValue()}};
        m_owner.insert(uuid, {QString::fromUtf8(className), QString::fromUtf8(pupilName)});
        send("add_sessions", QJsonArray{session});
        QJsonArray items;
        int seq = 0;
        for (const Answer& answer : answers)
            items.append(item(uuid, ++seq, answer.problem, answer.verdict));
        if (!items.isEmpty())
            sendItems(items);
        return uuid;
    }

    QJsonObject item(const QString& sessionUuid, int seq, const QString& problem, const QString& verdict,
                     const QString& answeredAt = {})
    {
        return QJsonObject{{"uuid", nextUuid()}, {"session_uuid", sessionUuid},
                           {"seq", seq},         {"problem", problem},
                           {"verdict", verdict}, {"answered_at", answeredAt.isEmpty() ? QJsonValue() : answeredAt}};
    }

    void sendItems(const QJsonArray& items)
    {
        send("add_items", items);
        m_itemBatches.append(items);
    }

    QString nextUuid() { return QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_rows, 12, 10, QLatin1Char('0')); }

    // Sent by the pupil the batch's first row belongs to, signed in with its own login.
    void send(const char* function, const QJsonArray& batch)
    {
        const QJsonObject first = batch.first().toObject();
        const auto [className, pupilName] = first.contains("session_uuid")
            ? m_owner.value(first.value("session_uuid").toString())
            : std::pair{first.value("class_name").toString(), first.value("pupil_name").toString()};
        QSqlQuery query(signIn(className, pupilName));
        query.prepare(QStringLiteral("SELECT school.%1(CAST(? AS jsonb))").arg(QLatin1String(function)));
        query.addBindValue(QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact)));
        ASSERT_TRUE(query.exec()) << describeError(query.lastError()).toStdString();
    }

    QList<PupilFigures> report(std::optional<QDate> since)
    {
        QString error;
        const auto pupils = readClassReport(teacher, QStringLiteral("一(1)班"), since, &error);
        EXPECT_TRUE(pupils.has_value()) << error.toStdString();
        return pupils.value_or(QList<PupilFigures>());
    }

    int m_rows = 0;
    QList<QJsonArray> m_itemBatches;                     // every batch of items sent, to send again
    QHash<QString, std::pair<QString, QString>> m_owner; // a session's class and pupil, by its uuid
};

QString modulesText(const PupilFigures& pupil)
{
    QStringList parts;
    for (const ModuleFigures& m : pupil.modules)
        parts.append(QStringLiteral("%1 %2/%3").arg(m.module).arg(m.right).arg(m.judged));
    return parts.join(QStringLiteral(", "));
}

QString kindsText(const PupilFigures& pupil)
{
    QStringList parts;
    for (const KindCount& k : pupil.weakKinds)
        parts.append(QStringLiteral("%1 %2").arg(k.kind).arg(k.wrong));
    return parts.join(QStringLiteral(", "));
}

TEST_F(ReportTest, FiguresPerPupil)
{
    const QList<PupilFigures> pupils = report(std::nullopt);
    ASSERT_EQ(pupils.size(), 3);         // the class list, not 丁 of the other class
    const PupilFigures& jia = pupils[2]; // sorted by name: 丙 乙 甲 in code point order
    EXPECT_EQ(pupils[0].name, QStringLiteral("丙"));
    EXPECT_EQ(pupils[1].name, QStringLiteral("乙"));
    EXPECT_EQ(jia.name, QStringLiteral("甲"));

    EXPECT_DOUBLE_EQ(jia.seconds, 600 + 300 + 1200 + 120);
    EXPECT_EQ(jia.sets, 4);
    EXPECT_EQ(modulesText(jia), QStringLiteral("column 2/3, mixed 6/9, cards 1/2")); // the menu's order
    EXPECT_EQ(kindsText(jia), QStringLiteral("× 2, + 1, cards 1"));
    // Each practice keeps its own notebook, as the program's does: 5 × 6,
    // 8 - 2 and 7 + 8 of the mixed sets were right again on one later day
    // only (the column set's right answers are the column practice's), 12 × 3
    // never; the card deal is not a notebook problem.
    EXPECT_EQ(jia.notebook, 4);

    // A session never ended counts as a set without time.
    EXPECT_DOUBLE_EQ(pupils[1].seconds, 0);
    EXPECT_EQ(pupils[1].sets, 1);
    EXPECT_EQ(modulesText(pupils[1]), QStringLiteral("mixed 0/1"));
    EXPECT_EQ(pupils[1].notebook, 1);

    EXPECT_EQ(pupils[0].sets, 0);
    EXPECT_TRUE(pupils[0].modules.isEmpty());

    EXPECT_EQ(classReportCsv(pupils),
              QStringLiteral(
                  "姓名,用时(分钟),练习次数,列竖式计算正确率,四则混合运算正确率,24点扑克牌正确率,最常错的题型,错题本\n"
                  "丙,0.0,0,,,,,0\n"
                  "乙,0.0,1,,0% (0/1),,+ (1),1\n"
                  "甲,37.0,4,67% (2/3),67% (6/9),50% (1/2),× (2); + (1); 24点扑克牌 (1),4\n"));
}

TEST_F(ReportTest, SinceLeavesOutEarlierSetsButNotTheNotebook)
{
    const QList<PupilFigures> pupils = report(QDate(2026, 12, 2));
    ASSERT_EQ(pupils.size(), 3);
    const PupilFigures& jia = pupils[2];
    EXPECT_DOUBLE_EQ(jia.seconds, 300 + 1200 + 120);
    EXPECT_EQ(jia.sets, 3);
    EXPECT_EQ(modulesText(jia), QStringLiteral("column 2/3, mixed 4/4, cards 1/2"));
    EXPECT_EQ(kindsText(jia), QStringLiteral("cards 1, × 1"));
    EXPECT_EQ(jia.notebook, 4);
    EXPECT_EQ(pupils[1].sets, 0);
    EXPECT_EQ(pupils[1].notebook, 1);
}

// A computer that did not hear the server's answer sends its batch again,
// alone or with new items: the report counts every item once.
TEST_F(ReportTest, ResentItemsAreCountedOnce)
{
    const QString before = classReportCsv(report(std::nullopt));
    const QList<QJsonArray> sent = m_itemBatches;
    for (const QJsonArray& batch : sent)
        send("add_items", batch);
    EXPECT_EQ(classReportCsv(report(std::nullopt)), before);

    // The first set again with one more right answer.
    QJsonArray grown = sent.first();
    grown.append(item(grown.first().toObject().value("session_uuid").toString(), 6, QStringLiteral("1 + 1"),
                      QStringLiteral("right")));
    send("add_items", grown);
    const QList<PupilFigures> pupils = report(std::nullopt);
    ASSERT_EQ(pupils.size(), 3);
    EXPECT_EQ(modulesText(pupils[2]), QStringLiteral("column 2/3, mixed 7/10, cards 1/2"));
}

// Running the schema script again keeps the figures; on a server made before
// the report's summaries, or before first tries counted, it counts them once
// from the items.
TEST_F(ReportTest, SchemaScriptRunAgainKeepsTheFigures)
{
    const QString before = classReportCsv(report(std::nullopt));
    enum class Made {
        Now,
        BeforeSummaries,
        BeforeFirstTries
    };
    for (const Made made : {Made::Now, Made::BeforeSummaries, Made::BeforeFirstTries}) {
        SCOPED_TRACE(int(made));
        {
            QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
            QSqlQuery query(admin);
            ASSERT_TRUE(query.exec(QStringLiteral("SET client_min_messages TO warning")));
            if (made == Made::BeforeSummaries) {
                ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE school.set_answers, school.notebook_problems")))
                    << describeError(query.lastError()).toStdString();
            }
            // Summaries of final verdicts, every answer counted right.
            if (made == Made::BeforeFirstTries) {
                ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE school.items DROP COLUMN first_try CASCADE")))
                    << describeError(query.lastError()).toStdString();
                ASSERT_TRUE(query.exec(QStringLiteral("UPDATE school.set_answers SET judged_right = judged")));
            }
            ASSERT_TRUE(query.exec(QString::fromUtf8(schoolServerScript())))
                << describeError(query.lastError()).toStdString();
        }
        closeConnection(QStringLiteral("admin"));
        EXPECT_EQ(classReportCsv(report(std::nullopt)), before);
    }
}

// Computers send a pupil's answers in any order: a set from last week may
// arrive after today's. The notebook comes out the same. Each case answers one
// problem; "W2" is a wrong answer on day 2 of December, "R3" a right one on
// day 3; answers joined by "+" arrive together, the others one by one.
TEST_F(ReportTest, NotebookDoesNotDependOnArrivalOrder)
{
    const struct {
        const char* arrival;
        int notebook;
    } cases[] = {
        {"W1 R2 R3", 0},    {"W1 R2 R2", 1}, // right twice, but on one day
        {"R1 R2 W3", 1},                     // right answers before the wrong one do not count
        {"W1 R2 R3 W4", 1},                  // wrong again
        {"W3 R4 R5 W1", 0},                  // an older wrong answer arriving late changes nothing
        {"R1 R3 W2", 1},                     // a late wrong answer between right ones: one day after it
        {"R1 R3 R4 W2", 0},                  // ... two days after it
        {"R1 R4 W2+R3", 0}, {"R1 R2 W3+R4", 1}, {"R3+W2+R4", 0}, {"R1+R2", 0}, // never wrong
    };
    QStringList names;
    for (std::size_t c = 0; c < std::size(cases); ++c)
        names.append(QStringLiteral("case %1").arg(c));
    QString error;
    ASSERT_EQ(importClass(QStringLiteral("二(1)班"), names).size(), names.size()) << error.toStdString();
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const QByteArray pupil = names[int(c)].toUtf8();
        QStringList sets; // one set a day
        for (int day = 1; day <= 5; ++day) {
            const QByteArray start = QStringLiteral("2026-12-0%1T08:00:00Z").arg(day).toUtf8();
            sets.append(addSession("二(1)班", pupil.constData(), "mixed", start.constData(), nullptr, {}));
        }
        for (const QString& group : QString::fromUtf8(cases[c].arrival).split(QLatin1Char(' '))) {
            QJsonArray batch;
            for (const QString& answer : group.split(QLatin1Char('+'))) {
                const int day = answer.mid(1).toInt();
                batch.append(
                    item(sets[day - 1], batch.size() + 1, QStringLiteral("6 + 7"),
                         answer.startsWith(QLatin1Char('W')) ? QStringLiteral("wrong") : QStringLiteral("right"),
                         QStringLiteral("2026-12-0%1T08:01:00Z").arg(day)));
            }
            sendItems(batch);
        }
    }
    QString why;
    const auto pupils = readClassReport(teacher, QStringLiteral("二(1)班"), std::nullopt, &why);
    ASSERT_TRUE(pupils.has_value()) << why.toStdString();
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const auto pupil = std::find_if(pupils->begin(), pupils->end(),
                                        [&](const PupilFigures& p) { return p.name == names[int(c)]; });
        ASSERT_NE(pupil, pupils->end());
        EXPECT_EQ(pupil->notebook, cases[c].notebook) << cases[c].arrival;
    }
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.notebook_problems WHERE stale")), 0);
}

// Accuracy is right at the first try: a right answer after wrong ones and a
// shown answer are misses, a skipped problem is no answer, and a set with
// nothing answered is no practice.
TEST_F(ReportTest, AccuracyIsFirstTriesOfAnsweredProblems)
{
    QString error;
    ASSERT_EQ(importClass(QStringLiteral("三(1)班"), {QStringLiteral("戊")}).size(), 1);
    const QString set = addSession("三(1)班", "戊", "mixed", "2026-12-05T08:00:00Z", "2026-12-05T08:10:00Z", {});
    const auto answered = [&](int seq, const char* verdict, QJsonArray given) {
        QJsonObject o = item(set, seq, QStringLiteral("%1 + 1").arg(seq), QLatin1String(verdict));
        o.insert("given", given);
        return o;
    };
    sendItems({answered(1, "right", {"2"}), answered(2, "right", {"4", "3"}), answered(3, "shown", {}),
               answered(4, "wrong", {"9"}), answered(5, "skipped", {})});
    // 再做一遍 twice: a set whose every problem was skipped.
    addSession("三(1)班", "戊", "mixed", "2026-12-05T08:11:00Z", "2026-12-05T08:11:01Z",
               {{"1 + 1", "skipped"}, {"2 + 2", "skipped"}});
    const auto pupils = readClassReport(teacher, QStringLiteral("三(1)班"), std::nullopt, &error);
    ASSERT_TRUE(pupils && pupils->size() == 1) << error.toStdString();
    EXPECT_EQ(modulesText(pupils->front()), QStringLiteral("mixed 1/4"));
    EXPECT_EQ(pupils->front().sets, 1);
    EXPECT_DOUBLE_EQ(pupils->front().seconds, 600);
    EXPECT_EQ(pupils->front().notebook, 3); // the right answer put right later is a miss too
}

// The program sends an item again, same uuid, when the child tries its
// problem again: the server keeps the latest answers and counts the item
// once, as a count from the items would.
TEST_F(ReportTest, LaterTriesReplaceTheirItem)
{
    QString error;
    ASSERT_EQ(importClass(QStringLiteral("三(2)班"), {QStringLiteral("己")}).size(), 1);
    const QString set = addSession("三(2)班", "己", "mixed", "2026-12-06T08:00:00Z", "2026-12-06T08:10:00Z", {});
    const struct {
        const char* problem;
        const char* firstVerdict;
        QJsonArray firstGiven;
        const char* laterVerdict;
        QJsonArray laterGiven;
    } cases[] = {
        {"6 + 7", "wrong", {"12"}, "right", {"12", "13"}}, // right at the second try
        {"2 + 5", "right", {"7"}, "right", {"7"}},         // sent again unchanged
        {"8 + 1", "skipped", {}, "right", {"9"}},
        {"4 + 4", "wrong", {"9"}, "shown", {"9"}},
    };
    QJsonArray first, later;
    int seq = 0;
    for (const auto& c : cases) {
        ++seq;
        QJsonObject o = item(set, seq, QLatin1String(c.problem), QLatin1String(c.firstVerdict),
                             QStringLiteral("2026-12-06T08:0%1:00Z").arg(seq));
        o.insert("given", c.firstGiven);
        o.insert("seconds", 3);
        first.append(o);
        o.insert("verdict", QLatin1String(c.laterVerdict));
        o.insert("given", c.laterGiven);
        o.insert("seconds", 9);
        later.append(o);
    }
    sendItems(first);
    sendItems(later);
    EXPECT_EQ(teacherColumn(QStringLiteral("SELECT verdict || ' ' || given::text || ' ' || seconds FROM school.items i "
                                           "JOIN school.sessions s ON s.id = i.session_id WHERE s.uuid = '%1' "
                                           "ORDER BY seq")
                                .arg(set)),
              QStringList({"right [\"12\", \"13\"] 9", "right [\"7\"] 9", "right [\"9\"] 9", "shown [\"9\"] 9"}));
    const QString sent
        = classReportCsv(readClassReport(teacher, QStringLiteral("三(2)班"), std::nullopt, &error).value());
    EXPECT_TRUE(sent.contains(QStringLiteral("50% (2/4)"))) << sent.toStdString();

    // The same figures counted again from the items alone.
    {
        QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
        QSqlQuery query(admin);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT school.rebuild_summaries()")))
            << describeError(query.lastError()).toStdString();
    }
    closeConnection(QStringLiteral("admin"));
    EXPECT_EQ(classReportCsv(readClassReport(teacher, QStringLiteral("三(2)班"), std::nullopt, &error).value()), sent);
}

TEST_F(ReportTest, UnknownClassIsSaidSo)
{
    QString error;
    bool missing = false;
    EXPECT_FALSE(readClassReport(teacher, QStringLiteral("九(9)班"), std::nullopt, &error, &missing).has_value());
    EXPECT_TRUE(missing);
    EXPECT_TRUE(error.contains(QStringLiteral("九(9)班")));
}

} // namespace
} // namespace schooltest

namespace schooltest {
namespace {

// Rows a server took before it checked them (a made-up module, an end at
// infinity, a set of years) and names a spreadsheet would run: the report
// still reads, with no column of its own for the module and the names as text.
TEST_F(ReportTest, RowsFromBeforeTheChecksAndFormulaNamesCannotBreakTheReport)
{
    const QString formula = QStringLiteral("=HYPERLINK(\"http://x\",\"a, b\")");
    ASSERT_EQ(importClass(QStringLiteral("四(1)班"), {formula, QStringLiteral("@李雷")}).size(), 2);
    {
        QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
        QSqlQuery query(admin);
        for (const char* row :
             {"'hacked', '2026-12-01 08:00Z', 'infinity'", "'mixed', '1970-01-01 00:00Z', '2027-01-01 00:00Z'",
              "'mixed', '2026-12-01 08:00Z', '2026-12-01 08:30Z'"})
            ASSERT_TRUE(
                query.exec(QStringLiteral("INSERT INTO school.sessions (uuid, pupil_id, class_name, pupil_name, module,"
                                          " started_at, ended_at) SELECT gen_random_uuid(), p.id, '四(1)班', p.name, %1"
                                          " FROM school.pupils p WHERE p.name = '@李雷'")
                               .arg(QLatin1String(row))))
                << describeError(query.lastError()).toStdString();
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO school.items (uuid, session_id, seq, problem, verdict)"
                                      " SELECT gen_random_uuid(), id, 1, '1 + 1', 'right' FROM school.sessions")));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT school.rebuild_summaries()")));
    }
    closeConnection(QStringLiteral("admin"));
    QString error;
    const auto pupils = readClassReport(teacher, QStringLiteral("四(1)班"), std::nullopt, &error);
    ASSERT_TRUE(pupils.has_value()) << error.toStdString();
    EXPECT_EQ(classReportCsv(*pupils),
              QStringLiteral("姓名,用时(分钟),练习次数,四则混合运算正确率,最常错的题型,错题本\n"
                             "\"'=HYPERLINK(\"\"http://x\"\",\"\"a, b\"\")\",0.0,0,,,0\n"
                             "'@李雷,30.0,3,100% (2/2),,0\n"));
}

} // namespace
} // namespace schooltest

namespace schooltest {
namespace {

// One try at "6 + 7" (answer 13): the module, the day of December, the
// verdict and every answer given so far.
struct Try {
    const char* module;
    int day;
    const char* verdict;
    QStringList given;
};

// The report's notebook counts what the child's own 错题本 holds: the same
// tries through the program's record and through the server.
TEST_F(ReportTest, NotebookCountsAsTheProgramsOwn)
{
    const struct {
        const char* what;
        int held; // problems in the notebook after the tries
        QList<Try> tries;
    } cases[] = {
        {"right at the second try", 1, {{"mixed", 1, "right", {"12", "13"}}}},
        {"the answer shown", 1, {{"mixed", 1, "shown", {}}}},
        {"shown, then right on two days",
         0,
         {{"mixed", 1, "shown", {}}, {"mixed", 2, "right", {"13"}}, {"mixed", 3, "right", {"13"}}}},
        {"wrong, then right twice on one day",
         1,
         {{"mixed", 1, "wrong", {"12"}}, {"mixed", 2, "right", {"13"}}, {"mixed", 2, "right", {"13"}}}},
        {"the right answer given twice", 0, {{"mixed", 1, "right", {"13", "13"}}}},
        {"wrong in one practice, right in the other",
         1,
         {{"mixed", 1, "wrong", {"12"}}, {"column", 2, "right", {"13"}}, {"column", 3, "right", {"13"}}}},
        {"wrong, put right at the second try twice",
         1,
         {{"column", 1, "wrong", {"12"}}, {"column", 2, "right", {"12", "13"}}, {"column", 3, "right", {"13"}}}},
        {"skipped", 0, {{"mixed", 1, "skipped", {}}}},
    };
    QTemporaryDir folder;
    record::RecordStore store(record::StoreConfig::sqliteFile(folder.filePath(QStringLiteral("record.sqlite"))));
    ASSERT_EQ(store.open(), record::OpenResult::Ok);
    QStringList names;
    for (std::size_t c = 0; c < std::size(cases); ++c)
        names.append(QStringLiteral("case %1").arg(c));
    ASSERT_EQ(importClass(QStringLiteral("五(1)班"), names).size(), names.size());
    QList<QUuid> profiles;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const QUuid profile = QUuid::createUuid();
        profiles.append(profile);
        ASSERT_TRUE(store.ensureProfile(profile, names[int(c)]));
        int seq = 0;
        for (const Try& t : cases[c].tries) {
            const QDateTime start(QDate(2026, 12, t.day), QTime(8, seq), Qt::UTC);
            const QByteArray startText = start.toString(Qt::ISODate).toUtf8();
            const QString set = addSession("五(1)班", names[int(c)].toUtf8().constData(), t.module,
                                           startText.constData(), nullptr, {});
            record::SessionStart begun{QUuid::fromString(set),  profile, names[int(c)],
                                       QLatin1String(t.module), {},      start};
            ASSERT_TRUE(store.beginSession(begun));
            record::ItemResult item;
            item.uuid = QUuid::createUuid();
            item.sessionUuid = begun.uuid;
            item.seq = ++seq;
            item.problem = QStringLiteral("6 + 7");
            item.answer = QStringLiteral("13");
            item.given = t.given;
            item.verdict = QLatin1String(t.verdict);
            item.shown = item.verdict == QLatin1String("shown");
            item.answeredAt = start.addSecs(60);
            item.notebook = item.verdict != QLatin1String("skipped");
            ASSERT_TRUE(store.addItem(item));
            QJsonObject sent = this->item(set, seq, item.problem, item.verdict, item.answeredAt.toString(Qt::ISODate));
            sent.insert("answer", item.answer);
            sent.insert("given", QJsonArray::fromStringList(item.given));
            sent.insert("shown", item.shown);
            sendItems({sent});
        }
    }
    QString error;
    const auto pupils = readClassReport(teacher, QStringLiteral("五(1)班"), std::nullopt, &error);
    ASSERT_TRUE(pupils.has_value()) << error.toStdString();
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const auto pupil = std::find_if(pupils->begin(), pupils->end(),
                                        [&](const PupilFigures& p) { return p.name == names[int(c)]; });
        ASSERT_NE(pupil, pupils->end());
        EXPECT_EQ(store.notebookCount(profiles[int(c)]), cases[c].held) << cases[c].what;
        EXPECT_EQ(pupil->notebook, cases[c].held) << cases[c].what;
    }
}

} // namespace
} // namespace schooltest
