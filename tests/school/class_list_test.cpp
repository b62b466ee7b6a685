// Class lists: reading the teacher's CSV, loading it all or nothing, and the
// companion's school commands.
#include "SchoolTest.h"

#include "record/RecordTypes.h"
#include "record/sync/ClassList.h"
#include "record/sync/ClassReport.h"
#include "tests/cli/CliRunner.h"
#include "tests/pdf/PdfReader.h"

#include <QFile>
#include <QTemporaryDir>

namespace schooltest {
namespace {

// One input for the parser and what it should yield. The good names and the bad line numbers are
// listed side by side because a bad line doesn't stop the reading: the names around it are still
// returned. Line numbers count from 1 and include a heading or blank line.
struct CsvCase {
    const char* what;
    QByteArray bytes;
    QStringList names;
    QList<int> badLines;
};

// Runs the table through parsePupilCsv, which needs no server, so this is a plain TEST without the
// fixture.
TEST(PupilCsv, ReadsNamesAndReportsBadLinesByNumber)
{
    // 200 copies of a character that takes three bytes in UTF-8, so 600 bytes. The case passes
    // only if the limit is counted in characters, not bytes.
    const QByteArray longName = QString(200, QChar(u'长')).toUtf8();
    const CsvCase cases[] = {
        {"byte-order mark, heading, CRLF", "\xEF\xBB\xBF姓名\r\n李雷\r\n韩梅梅\r\n", {"李雷", "韩梅梅"}, {}},
        {"no mark, no heading, blank lines", "\n李雷\n\n  韩梅梅  \n", {"李雷", "韩梅梅"}, {}},
        {"English heading, extra columns", "Name,学号\n李雷,1\n韩梅梅,2", {"李雷", "韩梅梅"}, {}},
        {"quoted with commas and quotes", "\"O'Brien, \"\"Jr\"\"\",x\n", {"O'Brien, \"Jr\""}, {}},
        {"a name of 200 characters", longName + "\n", {QString::fromUtf8(longName)}, {}},
        {"heading only once", "姓名\n李雷\nname\n", {"李雷", "name"}, {}},
        {"201 characters", "李雷\n" + longName + "长\n", {"李雷"}, {2}},
        {"unclosed quote", "李雷\n\"韩梅梅\n", {"李雷"}, {2}},
        {"not UTF-8", "李雷\n\xC0\xC1\xFF\n韩梅梅\n", {"李雷", "韩梅梅"}, {2}},
        {"empty name", "李雷\n,3\n\"\"\n", {"李雷"}, {2, 3}},
        {"the same name twice", "李雷\n韩梅梅\n 李雷\n", {"李雷", "韩梅梅"}, {3}},
        {"control character", "李\x01雷\n", {}, {1}},
    };
    for (const CsvCase& c : cases) {
        const PupilList list = parsePupilCsv(c.bytes);
        EXPECT_EQ(list.names, c.names) << c.what;
        // Only the line numbers are compared here; the wording of two of the messages is checked
        // through the import command further down.
        QList<int> lines;
        for (const PupilListProblem& problem : list.problems)
            lines.append(problem.line);
        EXPECT_EQ(lines, c.badLines) << c.what;
    }
}

using ClassListTest = SchoolTest;

// importClassList returns how many pupils it added, or -1 with the error filled in when it refuses
// the list.
TEST_F(ClassListTest, ImportIsAllOrNothingAndKeepsPupilsAlreadyListed)
{
    QString error;
    ASSERT_EQ(
        importClassList(teacher, QStringLiteral("一(1)班"), {QStringLiteral("李雷"), QStringLiteral("韩梅梅")}, &error),
        2);
    // The second load adds only the new name.
    EXPECT_EQ(
        importClassList(teacher, QStringLiteral("一(1)班"), {QStringLiteral("韩梅梅"), QStringLiteral("张三")}, &error),
        1);
    // A name the server refuses in the middle: neither the new class nor the
    // names before it are kept.
    EXPECT_EQ(importClassList(teacher, QStringLiteral("一(2)班"),
                              {QStringLiteral("王五"), QString(), QStringLiteral("赵六")}, &error),
              -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(teacherColumn(QStringLiteral("SELECT name FROM school.classes")), QStringList{QStringLiteral("一(1)班")});
    // 2 from the first load and 1 from the second. 韩梅梅, present in both, is not counted again, and
    // 王五, who came before the refused empty name, would have made it 4.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.pupils")), 3);
}

// At most 200 pupils a class: the file's 201st name is a bad line, and the
// server refuses a longer list (or one that would grow past it) whole.
TEST_F(ClassListTest, AClassHoldsAtMostTwoHundredPupils)
{
    QByteArray csv;
    QStringList names;
    for (int i = 1; i <= 201; ++i) {
        names.append(QStringLiteral("学生%1").arg(i));
        csv += names.last().toUtf8() + '\n';
    }
    const PupilList list = parsePupilCsv(csv);
    EXPECT_EQ(list.names.size(), 200);
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(list.problems.size(), 1);
    EXPECT_EQ(list.problems[0].line, 201);

    QString error;
    // The full list goes straight to the import, not through the parser that would have dropped
    // its last name, so it is the server's own limit that answers.
    EXPECT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), names, &error), -1);
    EXPECT_TRUE(error.contains(QLatin1String("more than 200 pupils"))) << error.toStdString();
    EXPECT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), names.mid(0, 150), &error), 150);
    // The remaining 51 names would fit in a class by themselves, but 150 + 51 = 201 is one too
    // many. The count below stays at 150, so the list isn't filled up to the limit either.
    EXPECT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), names.mid(150), &error), -1);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.pupils")), 150);
}

// A class deleted by hand and loaded again: its pupils' sets, kept with
// their class and name, are theirs again, notebook and all.
TEST_F(ClassListTest, LoadingAClassAgainKeepsItsHistory)
{
    importClass(QStringLiteral("一(1)班"), {QStringLiteral("李雷")});
    QSqlQuery send(signIn(QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    // Sent over the pupil's own connection: one set and one wrong answer that refers to it by
    // uuid. The wrong verdict is what later gives the notebook its single entry.
    ASSERT_TRUE(send.exec(QStringLiteral(
        "SELECT school.add_sessions('[{\"uuid\":\"00000000-0000-4000-8000-000000000001\",\"class_name\":\"一(1)班\","
        "\"pupil_name\":\"李雷\",\"module\":\"mixed\",\"started_at\":\"2026-12-01T08:00:00Z\"}]'),"
        " school.add_items('[{\"uuid\":\"00000000-0000-4000-8000-0000000000a1\",\"session_uuid\":"
        "\"00000000-0000-4000-8000-000000000001\",\"problem\":\"1 + 1\",\"verdict\":\"wrong\"}]')")))
        << describeError(send.lastError()).toStdString();
    // The teacher cannot delete a class; the administrator can.
    QSqlQuery query(teacher);
    EXPECT_FALSE(query.exec(QStringLiteral("DELETE FROM school.classes")));
    {
        // The inner block ends the life of both the connection handle and its query before
        // closeConnection runs. Qt wants no live handle or query on a connection that is being
        // removed.
        QSqlDatabase admin = connect(server->superConfig(database), QStringLiteral("admin"));
        QSqlQuery remove(admin);
        ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM school.classes")));
    }
    closeConnection(QStringLiteral("admin"));
    // The set outlives its pupil: the row stays, with its pupil_id emptied. The class and pupil
    // names stored with it are what the next load can match.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.sessions WHERE pupil_id IS NULL")), 1);

    importClass(QStringLiteral("一(1)班"), {QStringLiteral("李雷")});
    QString error;
    const auto pupils = readClassReport(teacher, QStringLiteral("一(1)班"), std::nullopt, &error);
    // The size is read only if the report came back at all, and a failure stops the test before
    // front() is used on an empty result.
    ASSERT_TRUE(pupils && pupils->size() == 1) << error.toStdString();
    EXPECT_EQ(pupils->front().sets, 1);
    EXPECT_EQ(pupils->front().notebook, 1);
}

// Runs the command-line program against the test server. The connection details go through the
// environment, so the commands in these tests needn't name a server unless they want another one.
class SchoolCommandTest : public SchoolTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the server and the database name used below are set up by the
        // base fixture.
        SchoolTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function. Without
        // this check the lines below would go on and use a server that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The teacher's connection as libpq reads it from the environment.
        qputenv("PGHOST", server->socketFolder().toUtf8());
        qputenv("PGPORT", QByteArray::number(server->port()));
        qputenv("PGDATABASE", database.toUtf8());
        qputenv("PGUSER", PostgresServer::kTeacherLogin);
        qputenv("PGPASSWORD", PostgresServer::kTeacherPassword);
    }

    void TearDown() override
    {
        // The environment belongs to the whole test process, so the variables are removed before
        // another test can pick them up.
        for (const char* name : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD"})
            qunsetenv(name);
        SchoolTest::TearDown();
    }

    // Returns the full path for use as a command argument. The file is closed, and so flushed,
    // when the function ends, before the command opens it. EXPECT is used because ASSERT can't be
    // used in a function that returns a value.
    std::string writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName().toStdString();
    }

    // Deleted with its contents along with the fixture. Each test gets a fixture object of its
    // own, so file names can't clash between tests.
    QTemporaryDir folder;
};

TEST_F(SchoolCommandTest, ImportsAClassAndReportsBadCsvLinesWithoutLoadingAny)
{
    const std::string good = writeFile(QStringLiteral("good.csv"), "\xEF\xBB\xBF姓名\r\n李雷\r\n韩梅梅\r\n");
    clitest::CliResult result = clitest::runCli({"school", "import", "--class", "一(1)班", "--csv", good});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The login sheet on standard output, the summary beside it.
    EXPECT_EQ(result.err, "一(1)班: 2 pupils added, 0 already on the list\n");
    const QStringList sheet = QString::fromStdString(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The heading and one row for each of the two pupils; the empty part after the last line break
    // was dropped by the split.
    ASSERT_EQ(sheet.size(), 3) << result.out;
    EXPECT_EQ(sheet[0], QStringLiteral("姓名,登录名,密码"));
    EXPECT_TRUE(sheet[1].startsWith(QStringLiteral("李雷,pebblecount_pupil_"))) << result.out;

    const std::string bad = writeFile(QStringLiteral("bad.csv"), "张三\n\"李四\n王五\n王五\n");
    result = clitest::runCli({"school", "import", "--class", "一(2)班", "--csv", bad});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("bad.csv:2: unclosed quote"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("bad.csv:4: same name as line 3"), std::string::npos) << result.err;
    // Still the two pupils and the one class of the good file: 张三, 王五 and the class 一(2)班 left
    // nothing behind.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.pupils")), 2);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.classes")), 1);
}

TEST_F(SchoolCommandTest, ReportGoesToAFileWithAByteOrderMark)
{
    QString error;
    ASSERT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), {QStringLiteral("韩梅梅")}, &error), 1);
    const std::string out = folder.filePath(QStringLiteral("report.csv")).toStdString();
    // Writes the class option as one word with an equals sign, where the other tests use two
    // words, so both forms are covered.
    const clitest::CliResult result
        = clitest::runCli({"school", "report", "--class=一(1)班", "--since", "2026-01-01", "-o", out});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // A pupil without any sets still gets a row: zero minutes, zero sets, an empty field for the
    // most missed kind and an empty notebook.
    EXPECT_EQ(clitest::readWholeFile(out),
              "\xEF\xBB\xBF姓名,用时(分钟),练习次数,最常错的题型,错题本\n韩梅梅,0.0,0,,0\n");
}

TEST_F(SchoolCommandTest, ReportAsPdfIsATableTitledWithTheClassOnAsManyPagesAsItNeeds)
{
    QString error;
    QStringList names = {QStringLiteral("O'Brien \"Jr\"")};
    // Padded to two digits, 学生01 to 学生40. With the quoted name that makes the 41 pupils expected
    // below.
    for (int i = 1; i <= 40; ++i)
        names.append(QStringLiteral("学生%1").arg(i, 2, 10, QLatin1Char('0')));
    ASSERT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), names, &error), 41) << error.toStdString();
    // A teacher's own file name: Chinese and an emoji.
    const std::string out = folder.filePath(QStringLiteral("一班报告😀.pdf")).toStdString();
    const clitest::CliResult result = clitest::runCli({"school", "report", "--class", "一(1)班", "-o", out});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(pdftest::infoField(out, "Pages"), "2");
    EXPECT_EQ(pdftest::infoField(out, "Title"), "班级报告 一(1)班");
    // Squeezed text has no spaces, so the expected strings below are written without them and the
    // cells of a row run together.
    const std::string first = pdftest::squeezed(pdftest::pageText(out, 1, 1));
    const std::string second = pdftest::squeezed(pdftest::pageText(out, 2, 2));
    // Title and column headings must be repeated on each page, not just printed on the first.
    for (const std::string& page : {first, second}) {
        EXPECT_NE(page.find("班级报告一(1)班"), std::string::npos) << page;
        EXPECT_NE(page.find("姓名用时(分钟)练习次数最常错的题型错题本"), std::string::npos) << page;
    }
    // The name followed by its cells: 0.0 minutes, 0 sets, nothing for the kind, 0 in the
    // notebook, which read together as 0.000. In the same way the last pupil, 学生40, becomes
    // 学生400.000 on the second page.
    EXPECT_NE(first.find("O'Brien\"Jr\"0.000"), std::string::npos) << first;
    EXPECT_NE(second.find("学生400.000"), std::string::npos) << second;
}

// Every module played: each heading, accuracy, kind and name at full
// length, wrapped within its column instead of cut.
TEST_F(SchoolCommandTest, ReportAsPdfShowsEveryColumnWhole)
{
    const QString name = QStringLiteral("欧阳娜娜丽莎·玛丽亚·德·拉·克鲁斯");
    ASSERT_EQ(importClass(QStringLiteral("一(1)班"), {name}).size(), 1);
    QSqlDatabase pupil = signIn(QStringLiteral("一(1)班"), name);
    int row = 0;
    for (const record::ModuleName& module : record::moduleNames()) {
        // The row number padded to twelve digits, so the first set ends in 000000000001. The
        // item's uuid below has a 1 followed by eleven digits there, which keeps the two series
        // apart.
        const QString uuid = QStringLiteral("00000000-0000-4000-8000-%1").arg(++row, 12, 10, QLatin1Char('0'));
        QSqlQuery query(pupil);
        query.prepare(QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"));
        query.addBindValue(QStringLiteral("[{\"uuid\":\"%1\",\"class_name\":\"一(1)班\",\"pupil_name\":\"%2\","
                                          "\"module\":\"%3\",\"started_at\":\"2026-12-01T08:00:00Z\"}]")
                               .arg(uuid, name, QLatin1String(module.key)));
        ASSERT_TRUE(query.exec()) << describeError(query.lastError()).toStdString();
        query.prepare(QStringLiteral("SELECT school.add_items(CAST(? AS jsonb))"));
        // Filled in two steps: the first arg replaces %1 with the padded row, the second replaces
        // the remaining %2 with the set's uuid.
        query.addBindValue(
            QStringLiteral("[{\"uuid\":\"00000000-0000-4000-8000-1%1\",\"session_uuid\":\"%2\",\"seq\":1,"
                           "\"problem\":\"12 × 3 + 4 ÷ 2 - 1\",\"verdict\":\"wrong\"}]")
                .arg(row, 11, 10, QLatin1Char('0'))
                .arg(uuid));
        ASSERT_TRUE(query.exec()) << describeError(query.lastError()).toStdString();
    }
    const std::string out = folder.filePath(QStringLiteral("report.pdf")).toStdString();
    const clitest::CliResult result = clitest::runCli({"school", "report", "--class", "一(1)班", "-o", out});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Wrapped lines interleave in the page's text: every character is there,
    // nothing is cut.
    const QString page = QString::fromStdString(pdftest::squeezed(pdftest::pageText(out, 1, 1)));
    QString expected = name;
    for (const record::ModuleName& module : record::moduleNames())
        expected += QString::fromUtf8(module.title) + QStringLiteral("正确率");
    // remove changes the string in place, so the counts in the loop body also run on the text
    // without spaces, matching the squeezed page. The page may hold more of a character than
    // expected, since other cells use it too, but never fewer.
    for (const QChar c : expected.remove(QLatin1Char(' ')))
        EXPECT_GE(page.count(c), expected.count(c)) << QString(c).toStdString() << "\n" << page.toStdString();
    // Each module got one item, answered wrong, so each accuracy reads 0 of 1. The 7 is the number
    // of modules and has to follow the list if that changes.
    EXPECT_EQ(page.count(QStringLiteral("(0/1)")), 7) << page.toStdString();
    EXPECT_FALSE(page.contains(QChar(u'…'))) << page.toStdString();
}

TEST_F(SchoolCommandTest, BadOptionsExitWithTwoAndAnUnreachableServerWithOne)
{
    // Most of these are wrong on the command line itself: a missing or unknown command, a missing
    // value, month 13, a file ending other than those supported, an option of another command, a
    // port above 65535. The last one is well formed but names a class that isn't on the server,
    // and it exits with 2 as well.
    const std::vector<std::vector<std::string>> badOptions = {
        {"school"},
        {"school", "grade"},
        {"school", "report"},
        {"school", "report", "--class"},
        {"school", "report", "--class", "x", "--since", "2026-13-01"},
        {"school", "report", "--class", "x", "--since", "yesterday"},
        {"school", "report", "--class", "x", "-o", "report.txt"},
        {"school", "report", "--class", "x", "--csv", "a.csv"},
        {"school", "import", "--class", "x"},
        {"school", "import", "--class", "x", "--csv", "/no/such/file.csv"},
        {"school", "init", "--port", "99999"},
        {"school", "report", "--class", "没有这个班"},
    };
    for (const auto& args : badOptions) {
        const clitest::CliResult result = clitest::runCli(args);
        EXPECT_EQ(result.exitStatus, 2) << args.back() << ": " << result.err;
        EXPECT_FALSE(result.err.empty()) << args.back();
    }
    // Nothing listens on port 1 of this machine.
    const clitest::CliResult result
        = clitest::runCli({"school", "report", "--class", "x", "--host", "127.0.0.1", "--port", "1"});
    // The host and port options must win over the environment set in SetUp. Otherwise the command
    // would reach the test server, find no class x and exit with 2.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("cannot reach the school server"), std::string::npos) << result.err;
}

} // namespace
} // namespace schooltest
