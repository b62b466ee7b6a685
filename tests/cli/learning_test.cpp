// pebblecount-cli record add, plan and skills on one record file.
#include "CliRunner.h"
#include "record/RecordStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A grade-1 child's evening: 7 + 8 and 9 + 5 missed.
const std::string kEvening = "7 + 8 = ? \t14\t5\t2024-05-01T18:30:00\n"
                             "6×7=?\t42\t2\t2024-05-01T18:31:00\n"
                             "? × 3 + 6 = 27\t7\t9\t2024-05-01T18:32:00\n"
                             "( 16 + 1 ) × ( 8 - 6 ) = ?\t34\t12\t2024-05-01T18:33:00\n"
                             "9 + 5 = ?\t13\t4\t2024-05-01T18:34:00\n";

// Gives each test its own temporary folder, so no records carry over from one test to the next.
// The helpers run the command on the one file in that folder and take its tab-separated output
// apart.
class CliLearning : public ::testing::Test {
protected:
    // Only names the path. The file does not exist until a command or a store creates it, which
    // RecordAddRefusesBadLines relies on.
    std::string file() const { return m_dir.filePath(QStringLiteral("record.sqlite")).toStdString(); }
    // Feeds the lines to "record add" as standard input, always for the same child, so repeated
    // calls in one test add to one profile.
    clitest::CliResult add(const std::string& input, const std::string& module = "mixed")
    {
        return clitest::runCli({"record", "add", "--profile", "小明", "--module", module, "--database", file()}, input);
    }
    // Splits each output line at its tabs. Empty fields are kept, so a field's index stays its
    // column: "a", tab, tab, "b" gives three fields.
    static std::vector<std::vector<std::string>> rows(const std::string& out)
    {
        std::vector<std::vector<std::string>> table;
        for (const std::string& line : clitest::lines(out)) {
            std::vector<std::string> fields;
            std::size_t from = 0;
            for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
                fields.push_back(line.substr(from, tab - from));
            // What follows the last tab, or the whole line when it has none.
            fields.push_back(line.substr(from));
            table.push_back(fields);
        }
        return table;
    }

    // Removes the folder and the record file in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CliLearning, RecordAddThenPlanShowsTheMissedFactsFirst)
{
    const clitest::CliResult added = add(kEvening);
    ASSERT_EQ(added.exitStatus, 0) << added.err;
    // 14 for 7 + 8 and 13 for 9 + 5 are the two wrong ones. 6×7=? counts as right although it is
    // written without blanks.
    EXPECT_EQ(added.out, "recorded 5 problems for 小明: 3 right, 2 wrong\n");

    // The date is given, the day after the evening, so the plan does not depend on the day the
    // test runs.
    const clitest::CliResult plan = clitest::runCli(
        {"plan", "--profile", "小明", "--grade", "1", "--term", "上", "--date", "2024-05-02", "--database", file()});
    ASSERT_EQ(plan.exitStatus, 0) << plan.err;
    const auto set = rows(plan.out);
    ASSERT_EQ(set.size(), 15u); // grade 1's set
    // Compared as a set because the two missed facts must come first but may do so in either
    // order.
    const std::set<std::vector<std::string>> firstTwo = {set[0], set[1]};
    EXPECT_EQ(firstTwo, (std::set<std::vector<std::string>>{{"7 + 8 = ? ", "15"}, {"9 + 5 = ? ", "14"}}));
    for (const auto& line : set)
        EXPECT_EQ(line.size(), 2u);

    // --count overrides the grade's own size of 15.
    const auto again = clitest::runCli({"plan", "--profile", "小明", "--grade", "1", "--term", "上", "--date",
                                        "2024-05-02", "--count", "4", "--database", file()});
    EXPECT_EQ(rows(again.out).size(), 4u);

    // The misses wait in the notebook; the right answers are judged by value.
    const clitest::CliResult record = clitest::runCli({"record", "--profile", "小明", "--database", file()});
    ASSERT_EQ(record.exitStatus, 0) << record.err;
    EXPECT_NE(record.out.find("2024-05-01"), std::string::npos);
}

TEST_F(CliLearning, SkillsListsEachSkillAndFactWithItsFigures)
{
    ASSERT_EQ(add(kEvening).exitStatus, 0);
    // A second call with another module adds to the same child, so the skills below draw on both
    // the mixed and the column practice.
    ASSERT_EQ(add("352 + 1479 = ?\t1831\t50\t2024-05-01T19:00:00\n100 ÷ 7\t14……2\t40\t2024-05-01T19:01:00\n", "column")
                  .exitStatus,
              0);
    const clitest::CliResult result = clitest::runCli({"skills", "--profile", "小明", "--database", file()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Indexes the rows by their second column. Lines that do not have nine fields are passed over;
    // the heading has nine and lands under its own word "key", which proves the column order has
    // not moved.
    std::map<std::string, std::vector<std::string>> byKey;
    for (const auto& row : rows(result.out))
        if (row.size() == 9)
            byKey[row[1]] = row;
    ASSERT_TRUE(byKey.count("key")) << "the heading";
    // kind, key, name, state, mastery, accuracy, answered, median seconds, next review
    EXPECT_EQ(byKey["add:7+8"],
              (std::vector<std::string>{"fact", "add:7+8", "7 + 8", "待复习", "0%", "0%", "1", "5.0", "2024-05-02"}));
    EXPECT_EQ(byKey["mul:6x7"][2], "6 × 7");
    EXPECT_EQ(byKey["mul:6x7"][5], "100%");
    EXPECT_EQ(byKey["mul:6x7"][7], "2.0");
    // A fact that was never answered is still listed. Its accuracy is "-", not 0%, which sets it
    // apart from the missed 7 + 8 above.
    EXPECT_EQ(byKey["mul:3x5"],
              (std::vector<std::string>{"fact", "mul:3x5", "3 × 5", "未学", "0%", "-", "0", "-", "-"}));
    EXPECT_EQ(byKey["add_sub_multi"][5], "100%");    // 352 + 1479
    EXPECT_EQ(byKey["div_by_1_digit"][6], "1");      // 100 ÷ 7
    EXPECT_EQ(byKey["simple_equation"][0], "skill"); // ? × 3 + 6 = 27
    EXPECT_EQ(byKey["simple_equation"][6], "1");
    EXPECT_EQ(byKey["decimal_mul_div"][3], "未学");
}

// Every bad line is told by its number, and then nothing is recorded.
TEST_F(CliLearning, RecordAddRefusesBadLines)
{
    struct Case {
        const char* module;
        std::string line;
        const char* message;
    };
    // A line needs exactly four fields, so both three and five are refused. 7 ÷ 0 and 0 × ? = 5
    // are well formed but have no answer, hence a different message from the lines that cannot be
    // read as a problem.
    const Case cases[] = {
        {"mixed", "7 + 8 = ?\t15\t5", "needs 4 fields"},
        {"mixed", "7 + 8 = ?\t15\t5\t2024-05-01T18:30:00\textra", "needs 4 fields"},
        {"mixed", "7 + 8\t15\t5\t2024-05-01T18:30:00", "not a problem of the mixed practice"},
        {"mixed", "7 + 8 = ? + ?\t15\t5\t2024-05-01T18:30:00", "not a problem of the mixed practice"},
        {"mixed", "七加八 = ?\t15\t5\t2024-05-01T18:30:00", "not a problem of the mixed practice"},
        {"mixed", "7 ÷ 0 = ?\t1\t5\t2024-05-01T18:30:00", "the calculator cannot work this problem out"},
        {"mixed", "0 × ? = 5\t1\t5\t2024-05-01T18:30:00", "the calculator cannot work this problem out"},
        {"mixed", "7 + 8 = ?\t十五\t5\t2024-05-01T18:30:00", "the given answer is no number"},
        {"mixed", "7 + 8 = ?\t\t5\t2024-05-01T18:30:00", "no given answer"},
        {"mixed", "7 + 8 = ?\t15\t-1\t2024-05-01T18:30:00", "seconds must be"},
        {"mixed", "7 + 8 = ?\t15\tfive\t2024-05-01T18:30:00", "seconds must be"},
        {"mixed", "7 + 8 = ?\t15\t5\tyesterday", "not an ISO time"},
        {"column", "7 + 8 = ? + 1\t15\t5\t2024-05-01T18:30:00", "not a problem of the column practice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line comes third, after a good line and an empty one. This shows that empty
        // lines are skipped but still counted in the reported number.
        const std::string input = "6 × 7 = ?\t42\t2\t2024-05-01T18:29:00\n\n" + c.line + "\n";
        const clitest::CliResult result = add(input, c.module);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find("record add: line 3: " + std::string(c.message)), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("nothing was recorded"), std::string::npos);
        // The good first line must not have been stored either: the whole input has to be checked
        // before the record file is even created. The cases share one folder, so a file left by
        // any of them would fail the later ones too.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file())));
    }
}

// Blanks anywhere are solved by the calculator; a column answer is the
// column rules' text.
TEST_F(CliLearning, RecordAddJudgesAsThePracticesDo)
{
    // The third answer is wrong: (27 - 6) ÷ 3 is 7, not 8. The fifth is right because 3.750 equals
    // 3.75 in value.
    ASSERT_EQ(add("56 + ? = 100\t44\t5\t2024-05-01T18:00:00\n"
                  "24 ÷ ? = 6\t4\t5\t2024-05-01T18:01:00\n"
                  "? × 3 + 6 = 27\t8\t5\t2024-05-01T18:02:00\n"
                  "[ ( 8 + 4 ) × 2 - 4 ] ÷ 5 = ?\t4\t5\t2024-05-01T18:03:00\n"
                  "1.5 + 2.25 = ?\t3.750\t5\t2024-05-01T18:04:00\n")
                  .exitStatus,
              0);
    // Here 952 − 38 is 914, so 924 is wrong. The problems come with and without "= ?" and blanks,
    // and one uses the typographic minus sign.
    ASSERT_EQ(add("100 ÷ 7\t14……2\t5\t2024-05-01T18:05:00\n46×23\t1058\t5\t2024-05-01T18:06:00\n"
                  "952 − 38 = ?\t924\t5\t2024-05-01T18:07:00\n",
                  "column")
                  .exitStatus,
              0);
    // Qt's SQL drivers need an application object. QCoreApplication keeps a reference to argc and
    // uses argv for its whole life, so both are locals that outlive it.
    int argc = 1;
    char name[] = "cli_learning_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    record::RecordStore store(record::StoreConfig::sqliteFile(QString::fromStdString(file())));
    ASSERT_EQ(store.open(), record::OpenResult::Ok);
    QSqlQuery items(store.connection());
    // Reads the table directly to see what was stored, in the order it was added.
    ASSERT_TRUE(items.exec(QStringLiteral("SELECT problem, answer, verdict FROM items ORDER BY id")));
    QStringList seen;
    while (items.next())
        seen << items.value(0).toString() + QLatin1Char('|') + items.value(1).toString() + QLatin1Char('|')
                + items.value(2).toString();
    // The answer column holds the correct answer, not the child's: 7 where 8 was given. Column
    // problems are stored in one spelling, so 46×23 becomes 46 × 23 and the typographic minus
    // becomes a plain one.
    EXPECT_EQ(seen,
              (QStringList{"56 + ? = 100 |44|right", "24 ÷ ? = 6 |4|right", "? × 3 + 6 = 27 |7|wrong",
                           "[ ( 8 + 4 ) × 2 - 4 ] ÷ 5 = ? |4|right", "1.5 + 2.25 = ? |3.75|right",
                           "100 ÷ 7|14……2|right", "46 × 23|1058|right", "952 - 38|914|wrong"}));
    EXPECT_EQ(store.profiles().size(), 1u) << "the second set found the child made by the first";
    // One miss from each set: ? × 3 + 6 = 27 and 952 − 38.
    EXPECT_EQ(store.notebookCount(store.profiles().front().uuid), 2);
}

// The learning commands only read: an older file stays as it is, and is read
// through a copy with its states made from its items.
TEST_F(CliLearning, PlanAndSkillsReadAnOlderFileWithoutChangingIt)
{
    {
        // The inner block closes the store and ends the application object before the file's bytes
        // are read and the commands run on it.
        int argc = 1;
        char name[] = "cli_learning_tests";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        record::RecordStore old(record::StoreConfig::sqliteFile(QString::fromStdString(file())));
        // Opens the file at the version just before kLearningVersion, so it is an older file for
        // the commands below.
        ASSERT_EQ(old.open(record::RecordStore::kLearningVersion - 1), record::OpenResult::Ok);
        const QUuid child = QUuid::createUuid();
        // The miss lies a day back because the plan below is asked for without --date.
        const QDateTime at = QDateTime::currentDateTimeUtc().addDays(-1);
        const record::SessionStart start{QUuid::createUuid(), child, QStringLiteral("小红"), "mixed", {}, at};
        ASSERT_TRUE(old.beginSession(start));
        // One missed fact, 48 given for 6 × 7, is all the child has, so the plan and the skill
        // state below can only come from this item.
        record::ItemResult item{QUuid::createUuid(),
                                start.uuid,
                                1,
                                1,
                                QStringLiteral("6 × 7 = ? "),
                                QStringLiteral("42"),
                                {QStringLiteral("48")},
                                QLatin1String(record::kWrong),
                                false,
                                0,
                                at,
                                false};
        ASSERT_TRUE(old.addItem(item));
        // Leaves the whole database in the main file. With a write-ahead log, SQLite could keep
        // changes in a side file, and comparing the main file's bytes would prove less.
        QSqlQuery(old.connection()).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    const std::string before = clitest::readWholeFile(file());
    const auto plan
        = clitest::runCli({"plan", "--profile", "小红", "--grade", "2", "--term", "上", "--database", file()});
    ASSERT_EQ(plan.exitStatus, 0) << plan.err;
    // The missed fact leads the plan, so the item was turned into a learning state even though the
    // file holds none.
    EXPECT_EQ(rows(plan.out).front(), (std::vector<std::string>{"6 × 7 = ? ", "42"}));
    const auto skills = clitest::runCli({"skills", "--profile", "小红", "--database", file()});
    ASSERT_EQ(skills.exitStatus, 0) << skills.err;
    EXPECT_NE(skills.out.find("fact\tmul:6x7\t6 × 7\t待复习"), std::string::npos);
    // Compared byte for byte after both commands, so upgrading the file in place would be caught
    // as well.
    EXPECT_EQ(clitest::readWholeFile(file()), before);
}

TEST_F(CliLearning, OptionErrors)
{
    // The file and the child must exist first, otherwise the cases would fail for a missing file
    // and not for the option they test.
    ASSERT_EQ(add(kEvening).exitStatus, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const std::string db = file();
    // No grade was stored for the child by "record add", so plan needs both --grade and --term,
    // and one without the other is refused. The last case is complete but sends no input, which is
    // an error of its own.
    const Case cases[] = {
        {{"skills", "--database", db}, 2, "skills: --profile NAME is needed"},
        {{"skills", "--profile", "小刚", "--database", db}, 2, "skills: no child named '小刚'"},
        {{"skills", "--profile", "小明", "--database", db + ".none"}, 2, "skills: no such file"},
        {{"plan", "--profile", "小明", "--database", db}, 2, "no grade is set for '小明': give --grade and --term"},
        {{"plan", "--profile", "小明", "--grade", "2", "--database", db}, 2, "--grade and --term go together"},
        {{"plan", "--profile", "小明", "--grade", "7", "--term", "上", "--database", db}, 2, "--grade must be"},
        {{"plan", "--profile", "小明", "--grade", "2", "--term", "中", "--database", db}, 2, "--term must be"},
        {{"plan", "--profile", "小明", "--grade", "2", "--term", "下", "--date", "5/2/2024", "--database", db},
         2,
         "not a date"},
        {{"plan", "--profile", "小明", "--grade", "2", "--term", "下", "--count", "0", "--database", db},
         2,
         "--count must be"},
        {{"record", "add", "--module", "mixed", "--database", db}, 2, "--profile NAME and --module"},
        {{"record", "add", "--profile", "小明", "--module", "cards", "--database", db}, 2, "--module must be"},
        {{"record", "add", "--profile", "小明", "--module", "mixed", "--database", db}, 2, "no problems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const clitest::CliResult result = clitest::runCli(c.args);
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A refused command must leave standard output empty, so a script cannot take part of a
        // result for a whole one.
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}
