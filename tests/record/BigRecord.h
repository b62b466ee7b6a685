/*
 * Fills a new SQLite record with generated sessions and items through two prepared queries,
 * bypassing the store's own calls for adding them. Everything but the ids and the start time
 * follows from the set and item counters, so two runs give the same mix of problems, verdicts and
 * scores.
 */
#pragma once
#include "record/RecordStore.h"

#include <QSqlQuery>
#include <QTemporaryDir>

// A record file for the benchmarks, filled in one transaction.
namespace benchdata {

using namespace record;

// items across 3 children and the last 12 months: 20-problem sets, a few a
// day, written to path (a new file). Returns path, empty when it failed.
inline QString bigRecordAt(const QString& path, int items)
{
    RecordStore store(StoreConfig::sqliteFile(path));
    if (store.open() != OpenResult::Ok)
        return {};
    QSqlDatabase db = store.connection();
    db.transaction();
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
    const char* modules[] = {kMixed, kColumn, kMixed, kCards, kMatchstick};
    for (int p = 0; p < 3; ++p)
        store.ensureProfile(QUuid::createUuid(), QStringLiteral("孩子%1").arg(p + 1));
    QSqlQuery session(db), item(db);
    session.prepare(QStringLiteral("INSERT INTO sessions (uuid, profile_id, module, started_at, ended_at, settings, "
                                   "outcome, score, level) VALUES (?, ?, ?, ?, ?, '20 题', 'finished', ?, NULL)"));
    item.prepare(QStringLiteral("INSERT INTO items (uuid, session_id, seq, problem, answer, given, verdict, shown, "
                                "seconds, answered_at) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"));
    const int perSet = 20;
    for (int s = 0; s * perSet < items; ++s) {
        // Spreads the sets evenly over the year: 100,000 items make 5000 sets, one every 6307
        // seconds. The product passes 32 bits, hence qint64.
        const QDateTime at = start.addSecs(qint64(s) * 365 * 86400 / (items / perSet));
        session.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // Relies on the three profiles having row ids 1 to 3, which is why the file must be new.
        session.addBindValue(1 + s % 3);
        session.addBindValue(QString::fromLatin1(modules[s % 5]));
        session.addBindValue(isoUtc(at));
        session.addBindValue(isoUtc(at.addSecs(300)));
        // Scores run from 60 to 100.
        session.addBindValue(60 + s % 41);
        session.exec();
        // The items refer to their session by this row id, so it is read before they are inserted.
        const qint64 sessionId = session.lastInsertId().toLongLong();
        for (int i = 0; i < perSet; ++i) {
            item.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            item.addBindValue(sessionId);
            item.addBindValue(i + 1);
            item.addBindValue(QStringLiteral("%1+%2×%3=").arg(s % 97).arg(i).arg(s % 9));
            // Matches the problem text: set 10, item 3 asks 10+3×1 and stores 13.
            item.addBindValue(QString::number(s % 97 + i * (s % 9)));
            item.addBindValue(QStringLiteral("[\"%1\"]").arg(i));
            // Items 3, 10 and 17 are wrong, three in each set of 20.
            item.addBindValue(QString::fromLatin1(i % 7 == 3 ? kWrong : kRight));
            item.addBindValue(2.5 + i % 5);
            item.addBindValue(isoUtc(at.addSecs(i * 10)));
            item.exec();
        }
    }
    db.commit();
    return path;
}

// The file goes when dir is destroyed, so dir must outlive every use of the path.
inline QString bigRecord(QTemporaryDir& dir, int items)
{
    return bigRecordAt(dir.filePath(QStringLiteral("big.sqlite")), items);
}

} // namespace benchdata
