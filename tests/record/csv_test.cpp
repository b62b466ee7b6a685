/*
 * Checks the CSV export of learning records down to the bytes in the file. Some tests fill a
 * single ExportRow by hand, send it through CsvFileWriter into the fixture's folder and compare
 * what follows the heading line with literal UTF-8 text. The others put sessions into a
 * RecordStore, export them with exportCsvFile, and look at the lines or compare them with a file
 * written from the exportRows list. Both routes have to agree, so a change to the quoting or the
 * column order shows up in several tests at once.
 */
#include "RecordFixture.h"
#include "TimeZone.h"
#include "record/RecordCsv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace record;

namespace {

// A file that cannot be opened gives the text (missing) and not an empty array, so a failed
// comparison tells the two apart.
QByteArray bytesOf(const QString& name)
{
    QFile in(name);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

// True needs both open and commit to succeed; after a failed open no row is added and nothing is
// committed.
bool writeRows(const QString& file, const std::vector<ExportRow>& rows)
{
    CsvFileWriter writer(file);
    if (!writer.open())
        return false;
    for (const ExportRow& row : rows)
        writer.add(row);
    return writer.commit();
}

// What the writer makes of one row: the bytes after the byte-order mark and
// the heading line.
QByteArray writtenRow(const QString& file, const ExportRow& row)
{
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_TRUE(writeRows(file, {row}));
    const QByteArray bytes = bytesOf(file);
    // The first CR LF ends the heading, so one inside a field of the row does no harm. With no
    // line end at all indexOf gives -1 and the cut starts at byte 1: "(missing)" comes back as
    // "missing)".
    return bytes.mid(bytes.indexOf("\r\n") + 2);
}

} // namespace

TEST_F(RecordFile, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    // Each pair is the field as given and the bytes expected. A comma, a quote or a line break
    // puts quotes around the field, and quotes inside it are doubled; × and = do not count.
    const std::pair<const char*, const char*> cases[] = {
        {"7×8=", "7×8="},
        {"1,2", "\"1,2\""},
        {"他说\"对\"", "\"他说\"\"对\"\"\""},
        {"第一行\n第二行", "\"第一行\n第二行\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        ExportRow row;
        row.profile = QString::fromUtf8(in);
        const QByteArray bytes = writtenRow(path(QStringLiteral("one.csv")), row);
        // The added comma closes the field. Without it the empty case would pass for any row,
        // since everything starts with nothing.
        EXPECT_TRUE(bytes.startsWith(QByteArray(out) + ',')) << in << " gave " << bytes.toStdString();
    }
}

TEST_F(RecordFile, ExportWritesOneRowPerItemWithTheSessionRepeated)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    ASSERT_TRUE(store.ensureProfile(child, QStringLiteral("小明, \"二号\"")));
    addSession(store, child, QLatin1String(kMixed), {{"1+1=", "2", kRight}, {"3×3=", "9", kWrong}});
    addSession(store, QUuid::createUuid(), QLatin1String(kMixed), {{"5+5=", "10", kRight}});
    const auto rows = store.exportRows(child);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sessionUuid, rows[1].sessionUuid);
    // A null uuid means no filter by child: 2 + 1 = 3 rows.
    EXPECT_EQ(store.exportRows(QUuid()).size(), 3u);
    // The time is a lower bound: sessions added just now lie before tomorrow, so none is left.
    EXPECT_EQ(store.exportRows(child, QDateTime::currentDateTimeUtc().addDays(1)).size(), 0u);

    const QString file = path(QStringLiteral("out.csv"));
    ASSERT_TRUE(exportCsvFile(store, file, child, {}));
    const QByteArray bytes = bytesOf(file);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // The last line end leaves an empty piece, which is skipped, so the heading and two rows make
    // 3. Splitting this way holds only while no field contains CR LF itself.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"小明, \"\"二号\"\"\",四则混合运算,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",3×3=,9,0,错,")));
}

// Rows are written straight as UTF-8 bytes; they must read as the fields
// quoted one by one, also the child's answers taken out of their JSON list.
TEST_F(RecordFile, RowBytesAreTheQuotedFieldsWithTheAnswersListed)
{
    const struct {
        const char* name;
        QStringList given;
        const char* listed; // as the file has it, quoted where it must be
    } cases[] = {
        {"none", {}, ""},
        {"one", {QStringLiteral("56")}, "56"},
        {"several", {QStringLiteral("8"), QStringLiteral("12")}, "8; 12"},
        {"an empty answer", {QString()}, ""},
        {"comma and Chinese", {QStringLiteral("1,5"), QStringLiteral("五十六")}, "\"1,5; 五十六\""},
        {"quote and line break", {QStringLiteral("他说\"对\""), QStringLiteral("a\nb")}, "\"他说\"\"对\"\"; a\nb\""},
        {"backslash", {QStringLiteral("1\\2")}, "1\\2"},
    };
    // The start time is written as local time: 03:04:05Z becomes 11:04:05+08:00. The zone is fixed
    // here so that the result does not depend on the machine.
    const TimeZone beijing("Asia/Shanghai");
    // The eighteen values below come out as sixteen columns. "u" and the "1" before the problem
    // are not written, the final "2" moves in front of the problem, and the "0" after the verdict
    // becomes an empty field.
    const QByteArray before = "\"小明, \"\"二号\"\"\",列竖式计算,2026-01-02 11:04:05+08:00,,\"10题 加,减\",做完,80,,2,"
                              "352 + 1479 = ?,1831,";
    const QByteArray after = ",错,,3.5,\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by position, so the values have to follow the order of the fields in ExportRow.
        const ExportRow row{QStringLiteral("小明, \"二号\""),
                            QLatin1String(kColumn),
                            QStringLiteral("u"),
                            QStringLiteral("2026-01-02T03:04:05Z"),
                            QString(),
                            QStringLiteral("10题 加,减"),
                            QStringLiteral("finished"),
                            QStringLiteral("80"),
                            QString(),
                            QStringLiteral("1"),
                            QStringLiteral("352 + 1479 = ?"),
                            QStringLiteral("1831"),
                            jsonList(c.given),
                            QLatin1String(kWrong),
                            QStringLiteral("0"),
                            QStringLiteral("3.5"),
                            QString(),
                            QStringLiteral("2")};
        EXPECT_EQ(QString::fromUtf8(writtenRow(path(QStringLiteral("row.csv")), row)),
                  QString::fromUtf8(before + c.listed + after));
    }
}

// A cell a spreadsheet would take for a formula is text (a leading
// apostrophe); numbers stay numbers; the words are the program's.
TEST_F(RecordFile, CellsReadAsTheChildAndTheParentMeanThem)
{
    // The first character decides, unless the whole cell is a number: -3 stays, while "-3 + 4 = ?"
    // and a lone minus get the apostrophe. A sign further in, as in 3-1, does not count. The
    // apostrophe comes before the quoting, so it ends up inside the quotes in the last case.
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {
        {"=1+2", "'=1+2"},
        {"+1+2", "'+1+2"},
        {"-3 + 4 = ?", "'-3 + 4 = ?"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"-3", "-3"},
        {"+5", "+5"},
        {"-2.5", "-2.5"},
        {"3-1", "3-1"},
        {"-", "'-"},
        {"1,-2", "\"1,-2\""},
        {"=\"a\"", "\"'=\"\"a\"\"\""},
    };
    for (const auto& [cell, written] : cases) {
        ExportRow row;
        row.profile = QString::fromUtf8(cell);
        const QByteArray bytes = writtenRow(path(QStringLiteral("one.csv")), row);
        EXPECT_TRUE(bytes.startsWith(QByteArray(written) + ',')) << cell << " gave " << bytes.toStdString();
    }

    // The verdict's word also depends on the number of answers: kRight with one answer is 对, with
    // two it is 改对.
    const struct {
        const char* verdict;
        QStringList given;
        const char* outcome;
        const char* verdictText;
        const char* outcomeText;
    } words[] = {
        {kRight, {QStringLiteral("7")}, "finished", "对", "做完"},
        {kRight, {QStringLiteral("8"), QStringLiteral("7")}, "ended", "改对", "提前结束"},
        {kWrong, {QStringLiteral("8")}, "left", "错", "中途离开"},
        {kShown, {}, "interrupted", "看了答案", "中断"},
        {kSkipped, {}, "won", "没做", "赢"},
    };
    for (const auto& w : words) {
        ExportRow row;
        row.verdict = QLatin1String(w.verdict);
        row.given = jsonList(w.given);
        row.outcome = QLatin1String(w.outcome);
        const QString bytes = QString::fromUtf8(writtenRow(path(QStringLiteral("one.csv")), row));
        // The commas on both sides make it a whole field; otherwise 对 would also be found inside
        // 改对.
        for (const char* text : {w.verdictText, w.outcomeText})
            EXPECT_TRUE(bytes.contains(QLatin1Char(',') + QString::fromUtf8(text) + QLatin1Char(',')))
                << text << " in " << bytes.toStdString();
    }
}

// Streamed from the query, the file is the same as from the list; where no
// file can be written, what was there stays.
TEST_F(RecordFile, StreamedExportMatchesTheListAndLeavesTheOldFileOnFailure)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    ASSERT_TRUE(store.ensureProfile(child, QStringLiteral("小红")));
    // The second problem holds a comma, a line break and quotes, so the streamed route has to
    // quote as the list route does.
    addSession(store, child, QLatin1String(kColumn), {{"47 - 18 = ?", "29", kWrong}, {"1,2\n\"3\"", "4", kRight}});
    addSession(store, QUuid::createUuid(), QLatin1String(kMixed), {{"5+5=", "10", kRight}});

    const QString listed = path(QStringLiteral("listed.csv"));
    // A name as the export dialog suggests it: Chinese, emoji, a quote and a blank.
    const QString streamed = path(QStringLiteral("小红 '😀'的学习记录.csv"));
    // The second round, for all children, writes over the files of the first, so replacing an
    // existing export is covered too.
    for (const QUuid& who : {child, QUuid()}) {
        ASSERT_TRUE(writeRows(listed, store.exportRows(who)));
        // Starts at a value no export can give, so a count that was not set is noticed.
        int count = -1;
        ASSERT_TRUE(exportCsvFile(store, streamed, who, {}, &count));
        EXPECT_EQ(bytesOf(streamed), bytesOf(listed));
        EXPECT_EQ(count, who.isNull() ? 3 : 2);
    }

    // A folder where the file should go: nothing can replace it.
    QDir(path(QString())).mkdir(QStringLiteral("taken"));
    // The file inside makes the folder non-empty and shows afterwards whether its contents were
    // touched.
    const QString inside = path(QStringLiteral("taken/keep.txt"));
    {
        QFile keep(inside);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("keep");
    }
    QString error;
    EXPECT_FALSE(exportCsvFile(store, path(QStringLiteral("taken")), child, {}, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf(inside), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("taken"))).isDir());
}
