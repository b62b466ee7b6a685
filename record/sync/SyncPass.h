#pragma once
#include "ServerConnection.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QSqlQuery;

// One round of sending the local record to the school server, run on the
// synchroniser's thread with that thread's own two connections.
//
// Sessions go first, oldest first, then the items of sessions the server has;
// each batch is one call of the pupil role's functions with the batch bound as
// one JSON value. A batch is marked sent in the local file only after the
// server's call returned, that is after its commit: a pass broken anywhere
// sends the unmarked rest again, and the server's unique uuids make a resend
// harmless.
//
// Only profiles linked to a pupil of a class (see linkProfileToPupil) are
// sent; a session still running is sent once it has ended, or after
// kAbandonedAfterHours when the program never ended it.
//
// The queue cannot stick: a batch the server refuses for its content is
// split until the refused rows are found, and those are set aside (table
// school_set_aside, retried by retrySetAside) while the rest goes on. Items
// refused because the server lacks their session send that session and its
// items again first (a teacher may have deleted it on the server).
class SyncPass {
public:
    struct Result {
        bool ok = true;
        QString error;
        ServerProblem problem = ServerProblem::None;
        int sessionsSent = 0; // rows sent and marked, new on the server or not
        int itemsSent = 0;
        int setAside = 0;       // rows refused in this pass
        QString refusal;        // the server's reason for the last of them
        int sessionsResent = 0; // sessions sent again because the server lacked them
    };

    static constexpr int kAbandonedAfterHours = 12;

    SyncPass(QSqlDatabase local, QSqlDatabase server);

    void setBatchSizes(int sessions, int items);
    // Called after each batch the server has committed, before it is marked
    // locally (tests stop the server or the pass there).
    void setAfterServerCommit(std::function<bool()> keepGoing);
    // Only this profile's rows (its pupil's login sends them); all linked
    // profiles when not set.
    void setProfile(const QString& profileUuid);

    // Whether anything is waiting to be sent (no server needed to tell).
    bool hasWork();
    Result run();

    // Rows set aside so far, and making them wait no more.
    static int setAsideCount(QSqlDatabase local);
    static void retrySetAside(QSqlDatabase local);

private:
    struct Batch {
        QList<qint64> ids;
        QList<qint64> parents; // the items' sessions
        QJsonArray rows;
        Batch slice(qsizetype from, qsizetype count) const;
    };
    enum class Sent {
        Nothing,
        Sent,
        ParentsResent,
        Failed
    };

    Sent sendSessions(Result& result);
    Sent sendItems(Result& result);

    Sent sendRows(QSqlQuery& rows, const char* function, const char* table, Result& result, int& sentCount,
                  const std::function<QJsonObject(const QSqlQuery&)>& toJson);
    Sent sendBatch(const char* function, const char* table, const Batch& batch, Result& result, int& sentCount);
    bool resendParents(const Batch& batch, Result& result);
    bool setAside(const char* table, qint64 id, const QString& reason);
    bool markSent(const char* table, const QList<qint64>& ids);
    Sent fail(Result& result, const QSqlError& error);
    Sent fail(Result& result, const QString& error, ServerProblem problem);
    QString profileFilter() const;

    QSqlDatabase m_local;
    QSqlDatabase m_server;
    int m_sessionBatch = 100;
    int m_itemBatch = 500;
    bool m_itemsHaveTime = false; // items.answered_at, when the local file has it
    std::function<bool()> m_afterServerCommit;
    QString m_profile;
    QSet<qint64> m_resentParents; // once a pass each: a second refusal is the items' own
};

// Links a local profile to a pupil of a class on the server: the profile's
// records, earlier and later ones, are sent under that pupil. Keeps the link
// in the local record file (table school_pupils). Returns false with the
// reason in error on failure.
bool linkProfileToPupil(QSqlDatabase local, const QString& profileUuid, const QString& className,
                        const QString& pupilName, QString* error = nullptr);

// The links kept by linkProfileToPupil: profile UUID (without braces) to its
// class and pupil name. Empty when none was made yet.
struct PupilLink {
    QString className;
    QString pupilName;
};
QHash<QString, PupilLink> pupilLinks(QSqlDatabase local);
