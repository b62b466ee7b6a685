#pragma once
#include "record/RecordStore.h"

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

    QTemporaryDir m_dir;
};
