#pragma once
#include "record/RecordStore.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The child process of the kill test (recorder_test.cpp): records a set into
// the file at path until it is killed. record_main.cpp runs it.
int writeUntilKilled(const QString& path);

// A temporary folder with a record file in it.
class RecordFile : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("record.sqlite")) const { return m_dir.filePath(name); }
    record::StoreConfig config() const
    {
        auto c = record::StoreConfig::sqliteFile(path());
        // A test that meets a locked file waits 200 ms at most.
        c.busyTimeoutMs = 200;
        return c;
    }

    // One session with the given items (problem, answer, verdict) for a profile.
    static QUuid addSession(record::RecordStore& store, const QUuid& profile, const QString& module,
                            const std::vector<std::tuple<QString, QString, QString>>& items,
                            const QDateTime& at = QDateTime::currentDateTimeUtc(), bool notebook = true)
    {
        record::SessionStart start{QUuid::createUuid(),     profile, QStringLiteral("小明"), module,
                                   QStringLiteral("10 题"), at};
        EXPECT_TRUE(store.beginSession(start)) << store.lastError().toStdString();
        int seq = 0;
        for (const auto& [problem, answer, verdict] : items) {
            record::ItemResult item;
            item.uuid = QUuid::createUuid();
            item.sessionUuid = start.uuid;
            item.seq = ++seq;
            item.problem = problem;
            item.answer = answer;
            if (verdict == QLatin1String(record::kRight))
                item.given = {answer};
            else if (verdict != QLatin1String(record::kSkipped))
                item.given = {QStringLiteral("0")};
            item.verdict = verdict;
            item.seconds = 3;
            item.answeredAt = at;
            item.notebook = notebook;
            EXPECT_TRUE(store.addItem(item)) << store.lastError().toStdString();
        }
        EXPECT_TRUE(store.endSession({start.uuid, at.addSecs(60), QStringLiteral("finished"), 80, -1}));
        return start.uuid;
    }

    // A record with 20 answers of one child, all in the main file (no -wal).
    QUuid fillRecord(int version = -1)
    {
        const QUuid child = QUuid::createUuid();
        {
            record::RecordStore store(config());
            EXPECT_EQ(store.open(version), record::OpenResult::Ok);
            std::vector<std::tuple<QString, QString, QString>> items;
            for (int i = 0; i < 20; ++i)
                items.emplace_back(QStringLiteral("%1+1=").arg(i), QString::number(i + 1),
                                   i % 3 ? record::kRight : record::kWrong);
            addSession(store, child, QLatin1String(record::kMixed), items);
            QSqlQuery(store.connection()).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        return child;
    }

    QTemporaryDir m_dir;
};
