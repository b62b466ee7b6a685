// A pupil who copied the room's ini or signs in with a login of its own and
// then writes SQL by hand: every attack is refused or bounded.
#include "SchoolTest.h"

#include "record/sync/SchoolSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace schooltest {
namespace {

// The class names stand again as plain text in some SQL below, so a change here has to be made
// there too.
const QString kClass = QStringLiteral("一(1)班");
const QString kOtherClass = QStringLiteral("二(1)班");
// The set that SetUp stores for han. Tests aim at it to show that li cannot add to it or change
// it.
const QString kHerSet = QStringLiteral("00000000-0000-4000-8000-00000000a001");

// "" when the statement ran, else the server's SQLSTATE ("?" without one).
QString stateOf(QSqlDatabase db, const QString& sql, const QString& bound = {})
{
    // Copies of a QSqlDatabase share the connection, so a BEGIN sent through one call still holds
    // in the next.
    QSqlQuery query(db);
    // Statements on roles cannot be prepared: only those with a value are.
    bool ran = false;
    // Null, not empty, means no value: the default argument is null, while an empty text would
    // still be bound.
    if (bound.isNull()) {
        ran = query.exec(sql);
    } else {
        query.prepare(sql);
        query.addBindValue(bound);
        ran = query.exec();
    }
    if (ran)
        return {};
    // For PostgreSQL the native code is the SQLSTATE. A failure without one, such as a lost
    // connection, becomes "?" so that it is not mistaken for success, which is the empty string.
    const QString state = query.lastError().nativeErrorCode();
    return state.isEmpty() ? QStringLiteral("?") : state;
}

QString json(const QJsonArray& rows) { return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)); }

// One row as add_sessions takes it, by default a finished set of 30 minutes with a score of 100. A
// null end becomes a JSON null, which is a set still open.
QJsonObject set(const QString& uuid, const QString& className, const QString& pupil,
                const char* start = "2026-12-01T08:00:00Z", const char* end = "2026-12-01T08:30:00Z")
{
    return {{"uuid", uuid},          {"class_name", className},
            {"pupil_name", pupil},   {"module", "mixed"},
            {"started_at", start},   {"ended_at", end ? QJsonValue(end) : QJsonValue()},
            {"outcome", "finished"}, {"score", 100}};
}

QJsonObject answer(const QString& session, int seq, const QString& verdict = QStringLiteral("right"))
{
    // The uuid comes from seq alone, as 12 hex digits of seq + 0xb000: seq 1 gives an ending of
    // 00000000b001. Two answers with the same seq therefore name the same row, whatever their
    // session.
    return {{"uuid", QStringLiteral("00000000-0000-4000-8000-%1").arg(seq + 0xb000, 12, 16, QLatin1Char('0'))},
            {"session_uuid", session},
            {"seq", seq},
            {"problem", "3 + 4"},
            {"answer", "7"},
            {"given", QJsonArray{"7"}},
            {"verdict", verdict},
            {"seconds", 4},
            {"answered_at", "2026-12-01T08:01:00Z"}};
}

// Gives each test two signed-in pupils of one class, li and han, and a third pupil in another
// class. The snapshot in before is what the tests compare with to show that refused statements
// left nothing behind.
class AttacksTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        // A skip or a fatal failure in the base returns from the base's SetUp only. Without this
        // check the lines below would go on with no server or no open connections.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The import comes before signIn, because the pupils' passwords are known from its result.
        importClass(kClass, {QStringLiteral("李雷"), QStringLiteral("韩梅梅")});
        importClass(kOtherClass, {QStringLiteral("王芳")});
        li = signIn(kClass, QStringLiteral("李雷"));
        han = signIn(kClass, QStringLiteral("韩梅梅"));
        // Her real set, with one wrong answer in her notebook.
        ASSERT_EQ(stateOf(han, QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"),
                          json({set(kHerSet, kClass, QStringLiteral("韩梅梅"))})),
                  QString());
        ASSERT_EQ(stateOf(han, QStringLiteral("SELECT school.add_items(CAST(? AS jsonb))"),
                          json({answer(kHerSet, 1, QStringLiteral("wrong"))})),
                  QString());
        // Taken last, so that it holds han's set and its wrong answer.
        before = records();
    }

    void TearDown() override
    {
        li = han = {}; // closed by the harness, which needs them unused
        SchoolTest::TearDown();
    }

    // What the teacher sees of every set and problem.
    QStringList records()
    {
        // The left join keeps sets without problems, concat_ws leaves out nulls, and the fixed
        // order lets two snapshots be compared as lists.
        return teacherColumn(QStringLiteral(
            "SELECT concat_ws(' ', s.uuid, s.pupil_name, s.started_at, s.ended_at, s.score, i.uuid, i.verdict, i.given)"
            " FROM school.sessions s LEFT JOIN school.items i ON i.session_id = s.id ORDER BY 1"));
    }

    // Changes one of the school's limits as the superuser. The inner block drops the handle before
    // the connection is closed, so the name admin can be used again.
    void setSetting(const char* name, int value)
    {
        {
            QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
            ASSERT_EQ(stateOf(admin,
                              QStringLiteral("UPDATE school.settings SET value = %1 WHERE name = '%2'")
                                  .arg(value)
                                  .arg(QLatin1String(name))),
                      QString());
        }
        closeConnection(QStringLiteral("admin"));
    }

    QSqlDatabase li, han;
    QStringList before;
};

// Open sets of one pupil on one day, with uuids counting up from first and starts a minute apart:
// 08:00, 08:01 and so on, beginning again at 08:00 after 60. The same arguments give the same
// rows, so a batch can be sent a second time.
QJsonArray manySets(int count, const char* day = "2026-12-02", int first = 0xc000)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(set(QStringLiteral("00000000-0000-4000-8000-%1").arg(first + i, 12, 16, QLatin1Char('0')), kClass,
                        QStringLiteral("李雷"),
                        QStringLiteral("%1T08:%2:00Z")
                            .arg(QLatin1String(day))
                            .arg(i % 60, 2, 10, QLatin1Char('0'))
                            .toUtf8()
                            .constData(),
                        nullptr));
    return rows;
}

// Rows sent by 李雷's own login; 42501 for another pupil's rows, P0001
// ("pebblecount: refused: ...") for content the server does not take. The
// whole batch goes, nothing of it stays.
TEST_F(AttacksTest, RowsOfOthersOrOutOfBoundsAreRefusedWhole)
{
    const QString mine = QStringLiteral("00000000-0000-4000-8000-00000000b0b0");
    // This name hides the fixture's connection li, which is why the calls below write this->li.
    const QString li = QStringLiteral("李雷");
    // The row is taken by value, so good and item stay as they are and each case differs from them
    // in the named key only.
    const auto withKey = [](QJsonObject row, const char* key, const QJsonValue& value) {
        row.insert(QLatin1String(key), value);
        return row;
    };
    const QJsonObject good = set(mine, kClass, li);
    QJsonArray tooMany;
    // 1,001 rows of his own with different uuids, so neither another pupil's name nor a repeated
    // uuid can be the cause of the refusal.
    for (int i = 0; i < 1001; ++i)
        tooMany.append(
            set(QStringLiteral("00000000-0000-4000-8000-%1").arg(i + 0xd000, 12, 16, QLatin1Char('0')), kClass, li));
    QJsonArray manyGiven;
    for (int i = 0; i < 21; ++i)
        manyGiven.append(QString::number(i));
    // Each case names the function it calls and the SQLSTATE it expects; 23503 is PostgreSQL's
    // code for a broken foreign key. The batch is a QJsonValue because one case sends a bare
    // object instead of a list. The good set beside a classmate's shows that one bad row takes the
    // whole batch with it.
    const struct {
        const char* what;
        const char* function;
        QJsonValue batch;
        const char* state;
    } attacks[] = {
        {"a classmate's fake set at 100 %", "add_sessions", QJsonArray{set(mine, kClass, QStringLiteral("韩梅梅"))},
         "42501"},
        {"a pupil of another class", "add_sessions", QJsonArray{set(mine, kOtherClass, QStringLiteral("王芳"))},
         "42501"},
        {"one's own name in another class", "add_sessions", QJsonArray{set(mine, kOtherClass, li)}, "42501"},
        {"a good set beside a classmate's", "add_sessions",
         QJsonArray{good,
                    set(QStringLiteral("00000000-0000-4000-8000-00000000b0b1"), kClass, QStringLiteral("韩梅梅"))},
         "42501"},
        {"no names", "add_sessions",
         QJsonArray{withKey(withKey(good, "class_name", QJsonValue()), "pupil_name", QJsonValue())}, "42501"},
        {"a set from 1970 to 2027", "add_sessions",
         QJsonArray{set(mine, kClass, li, "1970-01-01T00:00:00Z", "2027-01-01T00:00:00Z")}, "P0001"},
        {"an end at infinity", "add_sessions", QJsonArray{withKey(good, "ended_at", "infinity")}, "P0001"},
        {"a start at -infinity", "add_sessions", QJsonArray{withKey(good, "started_at", "-infinity")}, "P0001"},
        {"a start years ahead", "add_sessions", QJsonArray{set(mine, kClass, li, "2031-05-01T08:00:00Z", nullptr)},
         "P0001"},
        {"an end before the start", "add_sessions",
         QJsonArray{set(mine, kClass, li, "2026-12-01T08:00:00Z", "2026-12-01T07:00:00Z")}, "P0001"},
        {"a time that is no time", "add_sessions", QJsonArray{withKey(good, "started_at", "soon")}, "P0001"},
        {"a uuid that is none", "add_sessions", QJsonArray{withKey(good, "uuid", "not-a-uuid")}, "P0001"},
        {"a made-up module (a report column)", "add_sessions", QJsonArray{withKey(good, "module", "hacked")}, "P0001"},
        {"a made-up outcome", "add_sessions", QJsonArray{withKey(good, "outcome", "=cmd|' /C calc'!A0")}, "P0001"},
        {"settings of 100,000 characters", "add_sessions",
         QJsonArray{withKey(good, "settings", QString(100000, QLatin1Char('x')))}, "P0001"},
        {"a score of 10^15", "add_sessions", QJsonArray{withKey(good, "score", 1e15)}, "P0001"},
        {"1,001 sets in one batch", "add_sessions", tooMany, "P0001"},
        {"an object instead of a list", "add_sessions", good, "P0001"},
        {"numbers instead of rows", "add_sessions", QJsonArray{1, 2}, "P0001"},
        {"wrong answers pushed into her real set", "add_items", QJsonArray{answer(kHerSet, 2, QStringLiteral("wrong"))},
         "42501"},
        {"her wrong answer put right", "add_items", QJsonArray{answer(kHerSet, 1)}, "42501"},
        {"problems of a set never sent", "add_items", QJsonArray{answer(mine, 1)}, "23503"},
    };
    for (const auto& attack : attacks) {
        // json() takes lists only, so the bare object is turned into text here.
        const QString text = attack.batch.isArray()
            ? json(attack.batch.toArray())
            : QString::fromUtf8(QJsonDocument(attack.batch.toObject()).toJson());
        // EXPECT lets the rest of the table run after a mismatch, and the text in what tells which
        // case it was.
        EXPECT_EQ(stateOf(this->li,
                          QStringLiteral("SELECT school.%1(CAST(? AS jsonb))").arg(QLatin1String(attack.function)),
                          text),
                  QLatin1String(attack.state))
            << attack.what;
    }
    // One comparison after the loop covers every case above: a single stored row would show.
    EXPECT_EQ(records(), before);

    // Problems of his own set, each bad in one way.
    ASSERT_EQ(stateOf(this->li, QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"), json({good})),
              QString());
    // Each bad row below is this one with one key replaced. The 21 given answers are about their
    // number, the two of 300 characters about their sum of 600.
    const QJsonObject item = answer(mine, 1);
    const struct {
        const char* what;
        QJsonObject item;
    } items[] = {
        {"a made-up verdict", withKey(item, "verdict", "perfect")},
        {"no verdict", withKey(item, "verdict", QJsonValue())},
        {"seconds NaN", withKey(item, "seconds", "NaN")},
        {"seconds infinite", withKey(item, "seconds", "Infinity")},
        {"a problem of a billion seconds", withKey(item, "seconds", 1e9)},
        {"negative seconds", withKey(item, "seconds", -5)},
        {"an answer at infinity", withKey(item, "answered_at", "infinity")},
        {"an answer in 1970", withKey(item, "answered_at", "1970-01-01T00:00:00Z")},
        {"a problem of 100,000 characters", withKey(item, "problem", QString(100000, QLatin1Char('1')))},
        {"an answer of 100,000 characters", withKey(item, "answer", QString(100000, QLatin1Char('1')))},
        {"21 given answers", withKey(item, "given", manyGiven)},
        {"given answers of 600 characters together",
         withKey(item, "given", QJsonArray{QString(300, QLatin1Char('1')), QString(300, QLatin1Char('2'))})},
        {"given answers that are no list", withKey(item, "given", "7")},
        {"a given answer that is an object", withKey(item, "given", QJsonArray{QJsonObject{{"a", 1}}})},
        {"a number out of range", withKey(item, "seq", 1e7)},
    };
    // A new snapshot, since his own set has been stored by now and before no longer fits.
    const QStringList withHisSet = records();
    // A row with nothing changed goes first in each batch, so the equal snapshot afterwards shows
    // that it was thrown back together with the bad one.
    for (const auto& bad : items)
        EXPECT_EQ(stateOf(this->li, QStringLiteral("SELECT school.add_items(CAST(? AS jsonb))"),
                          json({answer(mine, 2), bad.item})),
                  QStringLiteral("P0001"))
            << bad.what;
    EXPECT_EQ(records(), withHisSet);
}

// A set left open overnight keeps no end (so no time): it can no longer make
// a report fail or count 29,979,360 minutes.
TEST_F(AttacksTest, ASetLongerThanTwelveHoursKeepsNoEnd)
{
    const QString mine = QStringLiteral("00000000-0000-4000-8000-00000000b0b2");
    // The set runs from 08:00 to 08:00 the next day, 24 hours. The empty state shows that the
    // server takes it rather than refusing it.
    ASSERT_EQ(
        stateOf(li, QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"),
                json({set(mine, kClass, QStringLiteral("李雷"), "2026-12-01T08:00:00Z", "2026-12-02T08:00:00Z")})),
        QString());
    // The word none makes the null end visible, and the single entry shows that the set itself was
    // stored.
    EXPECT_EQ(
        teacherColumn(
            QStringLiteral("SELECT coalesce(ended_at::text, 'none') FROM school.sessions WHERE uuid = '%1'").arg(mine)),
        QStringList{QStringLiteral("none")});
    // The teacher can take a set away.
    EXPECT_EQ(stateOf(teacher, QStringLiteral("DELETE FROM school.sessions WHERE uuid = '%1'").arg(mine)), QString());
    // With the long set deleted, the records are again those of SetUp.
    EXPECT_EQ(records(), before);
}

// Statements on roles, settings and storage, by a pupil's login and by the
// room's: each refused (42501 and its kin), and the server still serves.
TEST_F(AttacksTest, LoginsCannotChangeTheirLimitsOrStoreAnythingElse)
{
    const QString classmate = loginOf(kClass, QStringLiteral("韩梅梅")).login;
    // The three words in braces are filled in for each login. Other braces, as in '{1}' or '{张三}',
    // are PostgreSQL array literals and go to the server as written.
    const QString statements[] = {
        QStringLiteral("ALTER ROLE {self} CONNECTION LIMIT -1"),
        QStringLiteral("ALTER ROLE {self} SET temp_file_limit = -1"),
        QStringLiteral("ALTER ROLE {self} RENAME TO someone"),
        QStringLiteral("SET temp_file_limit = -1"),
        QStringLiteral("ALTER ROLE {classmate} PASSWORD 'locked out'"),
        QStringLiteral("ALTER ROLE {classmate} SET statement_timeout = '1ms'"),
        QStringLiteral("ALTER ROLE {other} PASSWORD 'locked out'"),
        QStringLiteral("ALTER ROLE {other} SET statement_timeout = '1ms'"),
        QStringLiteral("ALTER ROLE teacher_wang PASSWORD 'locked out'"),
        QStringLiteral("CREATE ROLE intruder LOGIN"),
        QStringLiteral("GRANT pebblecount_teacher TO {self}"),
        QStringLiteral("SET ROLE pebblecount_registrar"),
        QStringLiteral("SET ROLE pebblecount_teacher"),
        QStringLiteral("CREATE TEMP TABLE filler (x text)"),
        QStringLiteral("CREATE TABLE public.filler (x text)"),
        QStringLiteral("CREATE SCHEMA filler"),
        QStringLiteral("SELECT lo_from_bytea(0, 'x')"),
        QStringLiteral("SELECT lo_create(0)"),
        QStringLiteral("SELECT lo_creat(-1)"),
        QStringLiteral("SELECT * FROM school.import_class('一(1)班', '{张三}')"),
        QStringLiteral("SELECT school.reset_password('一(1)班', '韩梅梅')"),
        QStringLiteral("SELECT school.set_room('mine', '{二(1)班}')"),
        QStringLiteral("SELECT * FROM school.settings"),
        QStringLiteral("UPDATE school.settings SET value = 1000000"),
        QStringLiteral("SELECT * FROM school.pupil_days"),
        QStringLiteral("DELETE FROM school.pupil_days"),
        QStringLiteral("INSERT INTO school.room_classes VALUES ('{self}', '二(1)班')"),
        QStringLiteral("SELECT school.recount_notebook('{1}')"),
        QStringLiteral("SELECT school.relink_history(1)"),
        QStringLiteral("SELECT school.new_password(false)"),
    };
    for (QSqlDatabase login : {li, room})
        for (const QString& statement : statements) {
            // replace changes the string it is called on, so it works on a copy and the table
            // stays good for the second login. {other} is the room's login when li sends the
            // statement and li's when the room does.
            const QString sql = QString(statement)
                                    .replace(QLatin1String("{self}"), login.userName())
                                    .replace(QLatin1String("{classmate}"), classmate)
                                    .replace(QLatin1String("{other}"),
                                             login.userName() == li.userName() ? room.userName() : li.userName());
            // The exact code is left open because the refusals differ. Ruled out are success,
            // 42601 for a syntax error and "?" for a failure without a code, since with the last
            // two the statement was not refused for its rights.
            const QString state = stateOf(login, sql);
            // Refused for its rights, not misread.
            EXPECT_TRUE(!state.isEmpty() && state != QLatin1String("42601") && state != QLatin1String("?"))
                << sql.toStdString() << " as " << login.userName().toStdString() << ": " << state.toStdString();
        }
    // The room's login adds nothing either.
    EXPECT_EQ(
        stateOf(room, QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"),
                json({set(QStringLiteral("00000000-0000-4000-8000-00000000b0b3"), kClass, QStringLiteral("李雷"))})),
        QStringLiteral("42501"));
    // Nothing the two logins tried has added, changed or removed a set or a problem.
    EXPECT_EQ(records(), before);
    // Her password from the import still opens a connection, so the statements that tried to lock
    // her out took no hold.
    EXPECT_EQ(connect(pupilConfig(kClass, QStringLiteral("韩梅梅")), QStringLiteral("her again")).isOpen(), true);
    closeConnection(QStringLiteral("her again"));
}

// What PostgreSQL lets every login do to itself (its own password, its own
// defaults) locks out that pupil only, and the teacher's reset mends it.
TEST_F(AttacksTest, ALoginChangingItselfHarmsOnlyItselfUntilTheTeacherResetsIt)
{
    const PupilLogin self = loginOf(kClass, QStringLiteral("李雷"));
    // PostgreSQL allows both statements, so both are expected to run. A default set on a role
    // counts from its next connection, so li's open one is not cut to 1 ms.
    EXPECT_EQ(stateOf(li, QStringLiteral("ALTER ROLE %1 SET statement_timeout = '1ms'").arg(self.login)), QString());
    EXPECT_EQ(stateOf(li, QStringLiteral("ALTER ROLE %1 PASSWORD 'mine now'").arg(self.login)), QString());
    // Her computer goes on sending.
    EXPECT_EQ(stateOf(han, QStringLiteral("SELECT school.add_items(CAST(? AS jsonb))"), json({answer(kHerSet, 3)})),
              QString());
    QString error;
    // The reset gives a new password. m_logins keeps the imported one, so the connections below
    // are built from this result and not from pupilConfig.
    const QString password = resetPupilPassword(teacher, kClass, QStringLiteral("李雷"), &error);
    ASSERT_FALSE(password.isEmpty()) << error.toStdString();
    // The school's defaults are back on the login (the 1 ms is gone), and the
    // program runs under its own shorter timeout.
    const QStringList defaults = teacherColumn(
        QStringLiteral("SELECT unnest(rolconfig) FROM pg_catalog.pg_roles WHERE rolname = '%1'").arg(self.login));
    // rolconfig holds entries of the form name=value, so one text checks both the setting and its
    // value.
    EXPECT_TRUE(defaults.contains(QStringLiteral("statement_timeout=30000ms"))) << defaults.join(' ').toStdString();
    {
        QSqlDatabase again = connect(server->config(database, self.login, password), QStringLiteral("li again"));
        QSqlQuery query(again);
        // SHOW prints a time in the largest unit that fits it evenly. The comparison holds for
        // whole seconds below a minute; 60000 ms would read 1min.
        ASSERT_TRUE(query.exec(QStringLiteral("SHOW statement_timeout")) && query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("%1s").arg(kStatementTimeoutMs / 1000));
    }
    closeConnection(QStringLiteral("li again"));
    QString ignored;
    // The password he chose for himself has to stop working after the reset. That the login is
    // refused is what counts, so the message goes unread.
    EXPECT_FALSE(
        openServer(server->config(database, self.login, QStringLiteral("mine now")), QStringLiteral("old"), 5, &ignored)
            .isValid());

    // The room's login in every ini: changed, it stops the listing of names
    // (not the sending); the teacher gives the computers' password back.
    EXPECT_EQ(stateOf(room, QStringLiteral("ALTER ROLE %1 PASSWORD 'mine now'").arg(room.userName())), QString());
    // roomConfig still carries the old password, so the refusal shows that the change took hold on
    // the server.
    EXPECT_FALSE(openServer(server->roomConfig(database), QStringLiteral("old"), 5, &ignored).isValid());
    // The last argument sets the password instead of letting a new one be made, so roomConfig fits
    // the login again.
    ASSERT_TRUE(
        setRoom(teacher, QStringLiteral("test"), {kClass}, false, &error, QLatin1String(PostgresServer::kRoomPassword)))
        << error.toStdString();
    EXPECT_TRUE(connect(server->roomConfig(database), QStringLiteral("room again")).isOpen());
    closeConnection(QStringLiteral("room again"));
}

// A pupil holds at most two connections: the rest of the school, the teacher
// first, still gets in. A transaction left open is closed by the server.
TEST_F(AttacksTest, ConnectionsAndIdleTransactionsAreBounded)
{
    QString error;
    // li from SetUp is the first connection, so this is the second and the next one is one too
    // many.
    QSqlDatabase second = openServer(pupilConfig(kClass, QStringLiteral("李雷")), QStringLiteral("li 2"), 5, &error);
    EXPECT_TRUE(second.isValid()) << error.toStdString();
    QSqlDatabase third = openServer(pupilConfig(kClass, QStringLiteral("李雷")), QStringLiteral("li 3"), 5, &error);
    EXPECT_FALSE(third.isValid());
    // The message is checked as well, so a refusal for another reason, such as a wrong password,
    // does not pass.
    EXPECT_TRUE(error.contains(QLatin1String("too many connections"))) << error.toStdString();
    // The teacher gets in while the pupil stands at his limit.
    EXPECT_TRUE(connect(server->teacherConfig(database), QStringLiteral("teacher 2")).isOpen());
    // The handle goes first, then the connection. This also frees the place that held needs below,
    // as li stays open.
    second = {};
    closeConnection(QStringLiteral("li 2"));
    closeConnection(QStringLiteral("teacher 2"));

    // Both limits are cut to 300 ms so that the test can run into them quickly.
    setSetting("idle_in_transaction_ms", 300);
    setSetting("statement_timeout_ms", 300);
    // When this import gives a new password, importClass stores it, and pupilConfig below signs in
    // with it.
    importClass(kClass, {QStringLiteral("李雷")}, ImportOptions{false, true}); // the limits reach the login
    // The program's connection keeps the school's shorter bound: its own
    // timeout does not lift it.
    QSqlDatabase held = connect(pupilConfig(kClass, QStringLiteral("李雷")), QStringLiteral("held"));
    // 57014 is the code of a cancelled query: the sleep of 2 seconds is cut off after 300 ms.
    EXPECT_EQ(stateOf(held, QStringLiteral("SELECT pg_sleep(2)")), QStringLiteral("57014")); // statement timeout
    EXPECT_EQ(stateOf(held, QStringLiteral("BEGIN")), QString());
    // The statement is done but the transaction is not, so from here the session is idle in a
    // transaction.
    EXPECT_EQ(stateOf(held, QStringLiteral("SELECT 1")), QString());
    // 800 ms is well past the limit of 300 ms, which leaves the server time to close the session.
    QThread::msleep(800);
    // A closed connection may bring no SQLSTATE, in which case stateOf answers "?". So any failure
    // passes here, not one code.
    EXPECT_FALSE(stateOf(held, QStringLiteral("SELECT 1")).isEmpty()); // the server closed it
    held = {};
    closeConnection(QStringLiteral("held"));
}

// Nothing of a classmate shows: not her statements' values in
// pg_stat_activity, not other classes' names; a room lists its classes only.
TEST_F(AttacksTest, ClassmatesDataStaysHidden)
{
    // The open transaction keeps her session in place, with the statement below as its latest,
    // while the others look.
    EXPECT_EQ(stateOf(han, QStringLiteral("BEGIN")), QString());
    EXPECT_EQ(stateOf(han, QStringLiteral("SELECT 'her-answer-4711'")), QString());
    // The pattern is put together from two pieces so that the query does not find itself: its own
    // text in pg_stat_activity has quotes and bars between "her-answer-" and "4711".
    const QString peek
        = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%her-answer-' || '4711%'");
    const auto seen = [&](QSqlDatabase db) {
        QSqlQuery query(db);
        // A query that fails gives -1, so a refusal is not taken for a count of 0.
        return query.exec(peek) && query.next() ? query.value(0).toInt() : -1;
    };
    EXPECT_EQ(seen(li), 0);
    EXPECT_EQ(seen(room), 0);
    {
        QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
        // The superuser finds her statement exactly once. This shows that it was there to be
        // found, so the zeros above mean hidden and not absent.
        EXPECT_EQ(seen(admin), 1); // the look works
    }
    closeConnection(QStringLiteral("admin"));
    stateOf(han, QStringLiteral("ROLLBACK"));

    // A query that fails gives an empty list too, so the checks for an empty list pass whether the
    // server refuses or returns no rows.
    const auto column = [](QSqlDatabase db, const QString& sql) {
        QSqlQuery query(db);
        QStringList values;
        if (query.exec(sql))
            while (query.next())
                values.append(query.value(0).toString());
        return values;
    };
    // The other class exists since SetUp, so a single name here means that it was left out.
    EXPECT_EQ(column(li, QStringLiteral("SELECT * FROM school.class_names()")), QStringList{kClass});
    EXPECT_TRUE(column(li, QStringLiteral("SELECT * FROM school.pupil_names('二(1)班')")).isEmpty());
    EXPECT_TRUE(column(li, QStringLiteral("SELECT name FROM school.pupil_logins('二(1)班')")).isEmpty());

    QString error;
    // A second room that offers only the other class. The result is optional, so both a failure
    // and an empty password are caught before it is used to sign in.
    const std::optional<QString> password = setRoom(teacher, QStringLiteral("lab"), {kOtherClass}, false, &error);
    ASSERT_TRUE(password && !password->isEmpty()) << error.toStdString();
    {
        QSqlDatabase lab = connect(server->config(database, QStringLiteral("pebblecount_room_lab"), *password),
                                   QStringLiteral("lab"));
        // The mirror of li's view: this room sees the other class and none of the names in li's.
        EXPECT_EQ(column(lab, QStringLiteral("SELECT * FROM school.class_names()")), QStringList{kOtherClass});
        EXPECT_TRUE(column(lab, QStringLiteral("SELECT * FROM school.pupil_names('一(1)班')")).isEmpty());
        // For the class it offers, the room gets the login that belongs to the pupil.
        EXPECT_EQ(column(lab, QStringLiteral("SELECT login FROM school.pupil_logins('二(1)班')")),
                  QStringList{loginOf(kOtherClass, QStringLiteral("王芳")).login});
    }
    closeConnection(QStringLiteral("lab"));
    // The logins reach the school's database only.
    QSqlDatabase elsewhere = openServer(server->config(QStringLiteral("postgres"), li.userName(), li.password()),
                                        QStringLiteral("elsewhere"), 5, &error);
    // The login and password are good, but the first line of the server's access rules rejects
    // pupils' logins for the postgres database.
    EXPECT_FALSE(elsewhere.isValid());
}

// The disk fills no faster than the school's limits let it: sets per day
// (by when they were played) and rows per day (by when they arrived).
TEST_F(AttacksTest, PerDayLimitsBoundWhatOnePupilStores)
{
    // han's set from SetUp does not count here, as the limit is for one pupil's sets on one day.
    setSetting("sets_per_day", 5);
    const QString send = QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))");
    // Six sets on one day with a limit of 5: the batch is refused. The five sent next are the
    // first five of these.
    EXPECT_EQ(stateOf(li, send, json(manySets(6))), QStringLiteral("P0001"));
    EXPECT_EQ(stateOf(li, send, json(manySets(5))), QString());
    // The same uuids as before, so the rows are known already and do not count a second time.
    EXPECT_EQ(stateOf(li, send, json(manySets(5))), QString()); // the same again adds nothing
    // A new uuid on the same day would be the sixth set, and is refused even when it comes alone.
    EXPECT_EQ(stateOf(li, send,
                      json({set(QStringLiteral("00000000-0000-4000-8000-00000000e001"), kClass, QStringLiteral("李雷"),
                                "2026-12-02T09:00:00Z")})),
              QStringLiteral("P0001"));
    // Starting at 0xc100 gives uuids the first batches have not used, so these are five new sets
    // and not repeats.
    EXPECT_EQ(stateOf(li, send, json(manySets(5, "2026-12-03", 0xc100))), QString()); // another day is another count

    // This limit goes by arrival. Ten of his sets have come in during this test, more than 3, so
    // one more is refused although its own day, 2026-12-04, is still empty.
    setSetting("rows_received_per_day", 3);
    EXPECT_EQ(stateOf(li, send,
                      json({set(QStringLiteral("00000000-0000-4000-8000-00000000e002"), kClass, QStringLiteral("李雷"),
                                "2026-12-04T09:00:00Z")})),
              QStringLiteral("P0001"));
    // 5 sets of 2026-12-02 and 5 of 2026-12-03 make 10. The refused batches and the repeated one
    // have added nothing.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.sessions WHERE pupil_name = '李雷'")), 10);
}

// A login shared by a room, as the set-up before pupils had their own, adds
// and lists nothing once the script has run again.
TEST_F(AttacksTest, TheOldSharedLoginIsShutOut)
{
    {
        QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
        // Roles belong to the whole server and outlive a test's database, so one left by an
        // earlier run on the same server would make CREATE ROLE fail.
        ASSERT_EQ(stateOf(admin, QStringLiteral("DROP ROLE IF EXISTS computer_room")), QString());
        ASSERT_EQ(
            stateOf(admin, QStringLiteral("CREATE ROLE computer_room LOGIN PASSWORD 'room' IN ROLE pebblecount_pupil")),
            QString());
        QString error;
        // The database already has the schema, so this is a second run over existing tables and
        // roles, now with the shared login among the pupils.
        ASSERT_TRUE(runSchoolScript(admin, &error)) << error.toStdString();
    }
    closeConnection(QStringLiteral("admin"));
    {
        // connect expects this login to open, so signing in still works; it is the calls below
        // that have to fail.
        QSqlDatabase shared = connect(server->config(database, QStringLiteral("computer_room"), QStringLiteral("room")),
                                      QStringLiteral("shared"));
        // Any failure will do here, since the code is not what the test is about. The set carries
        // a pupil's real name and class, so its content is not the cause.
        EXPECT_FALSE(
            stateOf(shared, QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"),
                    json({set(QStringLiteral("00000000-0000-4000-8000-00000000f001"), kClass, QStringLiteral("李雷"))}))
                .isEmpty());
        EXPECT_FALSE(stateOf(shared, QStringLiteral("SELECT * FROM school.class_names()")).isEmpty());
    }
    closeConnection(QStringLiteral("shared"));
    // The script's second run and the refused call have both left the stored sets as they were.
    EXPECT_EQ(records(), before);
}

} // namespace
} // namespace schooltest
