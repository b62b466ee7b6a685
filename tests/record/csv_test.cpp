#include "RecordFixture.h"
#include "record/RecordCsv.h"

#include <QBuffer>
#include <QFile>

using namespace record;

TEST(RecordCsv, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7×8=", "7×8="},
        {"1,2", "\"1,2\""},
        {"他说\"对\"", "\"他说\"\"对\"\"\""},
        {"第一行\n第二行", "\"第一行\n第二行\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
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
    EXPECT_EQ(store.exportRows(QUuid()).size(), 3u);
    EXPECT_EQ(store.exportRows(child, QDateTime::currentDateTimeUtc().addDays(1)).size(), 0u);

    const QString file = path(QStringLiteral("out.csv"));
    ASSERT_TRUE(writeCsvFile(file, rows));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"小明, \"\"二号\"\"\",混合运算,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",3×3=,9,0,wrong,")));
}
