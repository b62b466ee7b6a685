// The class report's figures against a small class whose answers are known.
#include "SchoolTest.h"

#include "record/sync/ClassList.h"
#include "record/sync/ClassReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
        ASSERT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}, &error), 3);
        ASSERT_EQ(importClassList(teacher, QStringLiteral("一(2)班"), {QStringLiteral("丁")}, &error), 1);
        addSession("一(1)班", "甲", "mixed", "2026-12-01T08:00:00Z", "2026-12-01T08:10:00Z",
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

    void addSession(const char* className, const char* pupilName, const char* module, const char* start,
                    const char* end, std::initializer_list<Answer> answers)
    {
        const QString uuid = QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_rows, 12, 10, QLatin1Char('0'));
        const QJsonObject session{{"uuid", uuid}, {"class_name", className}, {"pupil_name", pupilName},
                                  {"module", module}, {"started_at", start},
                                  {"ended_at", end ? QJsonValue(end) : QJsonValue()}};
        QJsonArray items;
        int seq = 0;
        for (const Answer& answer : answers) {
            items.append(QJsonObject{{"uuid", QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_rows, 12, 10, QLatin1Char('0'))},
                                     {"session_uuid", uuid}, {"seq", ++seq}, {"problem", answer.problem},
                                     {"verdict", answer.verdict}});
        }
        send("add_sessions", QJsonArray{session});
        send("add_items", items);
    }

    void send(const char* function, const QJsonArray& batch)
    {
        QSqlQuery query(pupil);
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
    ASSERT_EQ(pupils.size(), 3); // the class list, not 丁 of the other class
    const PupilFigures& jia = pupils[2]; // sorted by name: 丙 乙 甲 in code point order
    EXPECT_EQ(pupils[0].name, QStringLiteral("丙"));
    EXPECT_EQ(pupils[1].name, QStringLiteral("乙"));
    EXPECT_EQ(jia.name, QStringLiteral("甲"));

    EXPECT_DOUBLE_EQ(jia.seconds, 600 + 300 + 1200 + 120);
    EXPECT_EQ(jia.sets, 4);
    EXPECT_EQ(modulesText(jia), QStringLiteral("cards 1/2, column 2/3, mixed 6/9"));
    EXPECT_EQ(kindsText(jia), QStringLiteral("× 2, + 1, cards 1"));
    // 5 × 6 and 8 - 2 were answered right on two later days; 7 + 8 twice on
    // one day only, 12 × 3 never; the card deal is not a notebook problem.
    EXPECT_EQ(jia.notebook, 2);

    // A session never ended counts as a set without time.
    EXPECT_DOUBLE_EQ(pupils[1].seconds, 0);
    EXPECT_EQ(pupils[1].sets, 1);
    EXPECT_EQ(modulesText(pupils[1]), QStringLiteral("mixed 0/1"));
    EXPECT_EQ(pupils[1].notebook, 1);

    EXPECT_EQ(pupils[0].sets, 0);
    EXPECT_TRUE(pupils[0].modules.isEmpty());

    EXPECT_EQ(classReportCsv(pupils),
              QStringLiteral("姓名,用时(分钟),练习次数,24点正确率,竖式计算正确率,混合运算正确率,最常错的题型,错题本\n"
                             "丙,0.0,0,,,,,0\n"
                             "乙,0.0,1,,,0% (0/1),+ (1),1\n"
                             "甲,37.0,4,50% (1/2),67% (2/3),67% (6/9),× (2); + (1); 24点 (1),2\n"));
}

TEST_F(ReportTest, SinceLeavesOutEarlierSetsButNotTheNotebook)
{
    const QList<PupilFigures> pupils = report(QDate(2026, 12, 2));
    ASSERT_EQ(pupils.size(), 3);
    const PupilFigures& jia = pupils[2];
    EXPECT_DOUBLE_EQ(jia.seconds, 300 + 1200 + 120);
    EXPECT_EQ(jia.sets, 3);
    EXPECT_EQ(modulesText(jia), QStringLiteral("cards 1/2, column 2/3, mixed 4/4"));
    EXPECT_EQ(kindsText(jia), QStringLiteral("cards 1, × 1"));
    EXPECT_EQ(jia.notebook, 2);
    EXPECT_EQ(pupils[1].sets, 0);
    EXPECT_EQ(pupils[1].notebook, 1);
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
