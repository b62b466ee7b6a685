// school init: the script statement by statement, every failure seen.
#include "SchoolTest.h"

#include "record/sync/SchoolSchema.h"
#include "tests/cli/CliRunner.h"

namespace schooltest {
namespace {

// Checks how an SQL script is cut into statements, then runs school init from the command line
// against the test server. The splitter test works on a string alone. The InitTest fixture hands
// its server's address and a login to the command through PG environment variables. Its one test
// runs init twice on the same database, first with a login that must fail and then as superuser,
// so the second run also shows that the first left nothing in its way.
TEST(SqlScript, SplitsAtSemicolonsOutsideQuotesBodiesAndComments)
{
    const QString script
        = QStringLiteral("-- a comment; not a statement\n"
                         "BEGIN;\n"
                         "SELECT ';' AS \"a;b\", 'it''s; fine';\n"
                         "/* block; */ CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$;\n"
                         "DO $body$ BEGIN PERFORM 1; END $body$;\n"
                         "\n"
                         "COMMIT -- the end; still\n");
    const QList<ScriptStatement> statements = splitSqlScript(script);
    QStringList texts;
    QList<int> lines;
    for (const ScriptStatement& s : statements) {
        texts.append(s.text);
        lines.append(s.line);
    }
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("BEGIN"), QStringLiteral("SELECT ';' AS \"a;b\", 'it''s; fine'"),
                           QStringLiteral("CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$"),
                           QStringLiteral("DO $body$ BEGIN PERFORM 1; END $body$"),
                           QStringLiteral("COMMIT -- the end; still")}));
    EXPECT_EQ(lines, (QList<int>{2, 3, 4, 5, 7}));
}

class InitTest : public SchoolTest {
protected:
    clitest::CliResult init(const char* user, const char* password)
    {
        qputenv("PGHOST", server->socketFolder().toUtf8());
        qputenv("PGPORT", QByteArray::number(server->port()));
        qputenv("PGDATABASE", database.toUtf8());
        qputenv("PGUSER", user);
        qputenv("PGPASSWORD", password);
        const clitest::CliResult result = clitest::runCli({"school", "init"});
        // Left set, these would steer whatever later runs in this process to this test's database
        // and login.
        for (const char* name : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD"})
            qunsetenv(name);
        return result;
    }
};

// A teacher is no administrator: the script fails in its middle (after its
// first statements ran), init says so, exits 1 and keeps nothing.
TEST_F(InitTest, FailsWholeWhenAnyStatementFailsAndNamesTheDatabase)
{
    // Functions the script created would raise this count, so an equal count after the failed run
    // shows they were rolled back.
    const QString before = teacherColumn(QStringLiteral("SELECT count(*) FROM pg_proc")).value(0);
    clitest::CliResult result = init(PostgresServer::kTeacherLogin, PostgresServer::kTeacherPassword);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("school-server.sql line"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("ready"), std::string::npos) << result.out;
    EXPECT_EQ(teacherColumn(QStringLiteral("SELECT count(*) FROM pg_proc")).value(0), before);

    result = init("postgres", PostgresServer::kSuperPassword);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "school schema ready in database " + database.toStdString() + "\n");
}

} // namespace
} // namespace schooltest
