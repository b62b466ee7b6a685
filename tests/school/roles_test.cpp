// What a pupil's own login and the room's listing login (the one in every
// computer's pebblecount.ini) may do.
#include "SchoolTest.h"

#include "record/sync/ClassDirectory.h"
#include "record/sync/ClassList.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace schooltest {
namespace {

// Checks from the client side what the server's roles permit, against the database the base
// fixture supplies. SetUp imports a class of one pupil, signs in as that pupil and adds one
// session, so the tests start from one class, one pupil and one session without a score and can
// detect a change by counting. Statements go through the pupil's connection li and the fixture's
// room login, while teacherCount looks at the outcome. li has to be let go before the base
// TearDown runs.
class RolesTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(importClass(QStringLiteral("一(1)班"), {QStringLiteral("李雷")}).size(), 1);
        li = signIn(QStringLiteral("一(1)班"), QStringLiteral("李雷"));
        QSqlQuery query(li);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "SELECT "
            "school.add_sessions('[{\"uuid\":\"00000000-0000-4000-8000-000000000001\",\"class_name\":\"一(1)班\","
            "\"pupil_name\":\"李雷\",\"module\":\"mixed\",\"started_at\":\"2026-12-01T08:00:00Z\"}]')")))
            << describeError(query.lastError()).toStdString();
    }

    void TearDown() override
    {
        li = {}; // closed by the harness, which needs it unused
        SchoolTest::TearDown();
    }

    QSqlDatabase li;
};

// Hand-written SQL from a copied ini or a pupil's own login: every statement
// on a table is refused, and so is taking another role.
TEST_F(RolesTest, PupilCannotReadOrChangeAnyRecord)
{
    const char* const statements[] = {
        "SELECT * FROM school.sessions",
        "SELECT count(*) FROM school.items",
        "SELECT * FROM school.pupils",
        "SELECT * FROM school.classes",
        "UPDATE school.sessions SET score = 100",
        "UPDATE school.items SET verdict = 'right'",
        "DELETE FROM school.sessions",
        "DELETE FROM school.pupils",
        "INSERT INTO school.classes (name) VALUES ('x')",
        "INSERT INTO school.sessions (uuid, class_name, pupil_name, module, started_at)"
        " VALUES (gen_random_uuid(), 'a', 'b', 'c', now())",
        "TRUNCATE school.items",
        "SET ROLE pebblecount_teacher",
        "SET ROLE pebblecount_owner",
        "CREATE TABLE school.mine (x int)",
        "SELECT school.problem_kind('1+2')",
        // The report's summaries tell as much as the records.
        "SELECT * FROM school.set_answers",
        "SELECT * FROM school.notebook_problems",
        "SELECT * FROM school.notebook_answers",
        "SELECT * FROM school.notebook_recount",
        "UPDATE school.set_answers SET judged_right = judged",
        "DELETE FROM school.notebook_problems",
        "INSERT INTO school.set_answers (session_id, kind, judged, judged_right) SELECT 1, '+', 9, 9",
        "SELECT school.rebuild_summaries()",
    };
    // The braces copy both handles, and a copied QSqlDatabase shares its connection. The copies
    // end with the loop, before TearDown needs li unused.
    for (QSqlDatabase login : {li, room})
        for (const char* statement : statements) {
            QSqlQuery query(login);
            // EXPECT lets the rest of the list run after one statement gets through, and the
            // message names the statement and the login.
            EXPECT_FALSE(query.exec(QString::fromUtf8(statement)))
                << statement << " as " << login.userName().toStdString();
        }
    // The refusals are checked against the data as well. A score of 100 or a deleted session would
    // make this 0, an inserted session without a score would make it 2; likewise the class 'x'
    // would make the next count 2.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.sessions WHERE score IS NULL")), 1);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.classes")), 1);
}

TEST_F(RolesTest, PupilReadsTheClassListsAndAddsRecordsOnce)
{
    QSqlQuery query(li);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT * FROM school.class_names()")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("一(1)班"));
    query.prepare(QStringLiteral("SELECT * FROM school.pupil_names(?)"));
    query.addBindValue(QStringLiteral("一(1)班"));
    ASSERT_TRUE(query.exec() && query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("李雷"));

    // The same session again adds nothing.
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT school.add_sessions('[{\"uuid\":\"00000000-0000-4000-8000-000000000001\",\"class_name\":\"一(1)班\","
        "\"pupil_name\":\"李雷\",\"module\":\"mixed\",\"started_at\":\"2026-12-01T08:00:00Z\"}]')")));
    ASSERT_TRUE(query.next());
    // add_sessions answers with the number of rows it added. The uuid ending in 1 is there since
    // SetUp, so that is 0 here and the call itself still succeeds.
    EXPECT_EQ(query.value(0).toInt(), 0);
    // Items of a session the server does not have are refused as a whole.
    EXPECT_FALSE(query.exec(QStringLiteral(
        "SELECT school.add_items('[{\"uuid\":\"00000000-0000-4000-8000-0000000000a1\",\"session_uuid\":"
        "\"00000000-0000-4000-8000-000000000001\",\"seq\":1,\"problem\":\"1+1\"},{\"uuid\":"
        "\"00000000-0000-4000-8000-0000000000a2\",\"session_uuid\":\"00000000-0000-4000-8000-0000000000ff\","
        "\"seq\":1,\"problem\":\"1+1\"}]')")));
    // The first item names a session that exists and would do on its own; the second names one
    // ending in ff that does not. A count of 0 shows that the good item was not kept either.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 0);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.sessions s JOIN school.pupils p"
                                          " ON p.id = s.pupil_id WHERE p.name = '李雷'")),
              1);
}

// Names reach the server through bound values only: quotes, emoji, SQL-looking
// text and 200 characters come back exactly.
TEST_F(RolesTest, HostileNamesAreStoredAsGiven)
{
    // Each name aims at a different way of going wrong: both kinds of quote, characters outside
    // the 16-bit range, a closing quote followed by SQL, length, and the placeholder signs of Qt
    // and PostgreSQL.
    const QStringList names = {
        QStringLiteral("O'Brien \"小明\""),
        QStringLiteral("😀🧮 emoji"),
        QStringLiteral("Robert'); DROP TABLE school.pupils;--"),
        QString(200, QChar(u'长')),
        QStringLiteral("back\\slash $1 :name ?"),
    };
    const QString className = QStringLiteral("三(2)班 'quoted' 😀");
    ASSERT_EQ(importClass(className, names).size(), names.size());

    // Read back through the room login, so the names are checked on the way a computer's class
    // list takes.
    QSqlQuery query(room);
    query.prepare(QStringLiteral("SELECT * FROM school.pupil_names(?)"));
    query.addBindValue(className);
    ASSERT_TRUE(query.exec()) << describeError(query.lastError()).toStdString();
    QStringList stored;
    while (query.next())
        stored.append(query.value(0).toString());
    QStringList expected = names;
    // Compared as sets, because the order of the names is not the point of this test.
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), QSet<QString>(expected.begin(), expected.end()));
    // char_length counts characters, not bytes: the long name is 200 here although it takes 600
    // bytes in UTF-8.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT max(char_length(name)) FROM school.pupils")), 200);
}

} // namespace
} // namespace schooltest

namespace schooltest {
namespace {

// A computer's choice of pupil: class then name, read without blocking.
TEST_F(RolesTest, ClassListsReachTheComputerInTheBackground)
{
    // With the class from SetUp the server now holds two, so the single list expected below
    // depends on the filter in roomConfig.classes.
    ASSERT_EQ(importClass(QStringLiteral("一(2)班"), {QStringLiteral("韩梅梅"), QStringLiteral("王芳")}).size(), 2);
    SchoolConfig roomConfig = server->roomConfig(database);
    roomConfig.classes = {QStringLiteral("一(2)班")}; // the ini shows one class only
    QObject receiver;
    bool called = false;
    QList<SchoolClass> lists;
    fetchClassLists(roomConfig, &receiver, [&](bool ok, const QList<SchoolClass>& got, const QString& why) {
        EXPECT_TRUE(ok) << why.toStdString();
        lists = got;
        called = true;
    });
    QElapsedTimer clock;
    clock.start();
    // The callback sets the flag while events are processed. processEvents comes back when nothing
    // is pending or after 50 ms, so the loop looks at the flag often and gives up after ten
    // seconds.
    while (!called && clock.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(called);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].name, QStringLiteral("一(2)班"));
    // The pupils come by code point, 王 (U+738B) before 韩 (U+97E9), which is neither the order of
    // the import nor that of pinyin.
    EXPECT_EQ(lists[0].pupils, (QStringList{QStringLiteral("王芳"), QStringLiteral("韩梅梅")}));
    // logins and picturePasswords run parallel to pupils: index 0 is 王芳 in all three.
    EXPECT_EQ(lists[0].logins,
              (QStringList{loginOf(QStringLiteral("一(2)班"), QStringLiteral("王芳")).login,
                           loginOf(QStringLiteral("一(2)班"), QStringLiteral("韩梅梅")).login}));
    EXPECT_EQ(lists[0].picturePasswords, (QList<bool>{false, false}));

    // A wrong password reports the failure instead of lists.
    roomConfig.password = QStringLiteral("guess");
    // Both callbacks set the same flag; left at true it would end the second wait before any
    // answer came.
    called = false;
    fetchClassLists(roomConfig, &receiver, [&](bool ok, const QList<SchoolClass>&, const QString& why) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(why.isEmpty());
        called = true;
    });
    // Restarted so that the second fetch gets its own ten seconds.
    clock.restart();
    while (!called && clock.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(called);
}

} // namespace
} // namespace schooltest
