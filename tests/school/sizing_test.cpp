// Sizing: 200 computers, each sending as its own pupil and closing again,
// through a server of 120 connections. Those turned away try again and
// every set arrives once.
#include "SchoolTest.h"

#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace schooltest {
namespace {

using SizingTest = SchoolTest;

// Starts one thread per computer, each with its own pupil's login and a batch holding one session,
// and lets it open, send and close until the send succeeds or 100 attempts are used up. The main
// thread waits for them all before it reads the counters and asks the teacher's login what
// arrived.
TEST_F(SizingTest, TwoHundredComputersThroughAHundredAndTwentyConnections)
{
    constexpr int kComputers = 200;
    QStringList names;
    for (int c = 1; c <= kComputers; ++c)
        names.append(QStringLiteral("学生%1").arg(c));
    const QList<PupilLogin> logins = importClass(QStringLiteral("六(1)班"), names);
    ASSERT_EQ(logins.size(), kComputers);
    std::atomic<int> turnedAway{0}, failed{0};
    std::vector<std::unique_ptr<QThread>> computers;
    for (int c = 0; c < kComputers; ++c) {
        const SchoolConfig login = server->config(database, logins[c].login, logins[c].password);
        // Built once per computer, so a retry sends the same uuid. The number is padded to the
        // twelve digits of a uuid's last group: c = 7 gives 000000000007.
        const QString batch
            = QStringLiteral(
                  "[{\"uuid\":\"00000000-0000-4000-8000-%1\",\"class_name\":\"六(1)班\",\"pupil_name\":\"%2\","
                  "\"module\":\"mixed\",\"started_at\":\"2026-12-01T08:00:00Z\"}]")
                  .arg(c, 12, 10, QLatin1Char('0'))
                  .arg(names[c]);
        computers.emplace_back(QThread::create([&, c, login, batch] {
            const QString name = QStringLiteral("computer %1").arg(c);
            bool sent = false;
            for (int attempt = 0; attempt < 100 && !sent; ++attempt) {
                QString why;
                {
                    QSqlDatabase db = openServer(login, name, 5, &why);
                    if (db.isValid()) {
                        QSqlQuery query(db);
                        query.prepare(QStringLiteral("SELECT school.add_sessions(CAST(? AS jsonb))"));
                        query.addBindValue(batch);
                        sent = query.exec();
                    } else {
                        ++turnedAway;
                    }
                }
                // Closed after each attempt and before the pause, so the place is free for others
                // meanwhile.
                closeConnection(name);
                // A random 20 to 99 ms keeps those turned away from returning all at once.
                if (!sent)
                    QThread::msleep(20 + QRandomGenerator::global()->bounded(80));
            }
            if (!sent)
                ++failed;
        }));
        computers.back()->start();
    }
    for (auto& computer : computers)
        computer->wait();
    EXPECT_EQ(failed, 0);
    // Distinct uuids show that none is missing, the plain count that none is doubled.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(DISTINCT uuid) FROM school.sessions")), kComputers);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.sessions")), kComputers);
    // Only recorded: how many are turned away depends on timing.
    RecordProperty("turned_away", turnedAway.load());
}

} // namespace
} // namespace schooltest
