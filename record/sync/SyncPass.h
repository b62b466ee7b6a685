#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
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
class SyncPass {
public:
    struct Result {
        bool ok = true;
        QString error;
        int sessionsSent = 0; // rows sent and marked, new on the server or not
        int itemsSent = 0;
    };

    static constexpr int kAbandonedAfterHours = 12;

    SyncPass(QSqlDatabase local, QSqlDatabase server);

    void setBatchSizes(int sessions, int items);
    // Called after each batch the server has committed, before it is marked
    // locally (tests stop the server or the pass there).
    void setAfterServerCommit(std::function<bool()> keepGoing);

    Result run();

private:
    bool sendSessions(Result& result);
    bool sendItems(Result& result);
    bool sendRows(QSqlQuery& rows, const char* function, const char* table, Result& result, int& sentCount,
                  const std::function<QJsonObject(const QSqlQuery&)>& toJson);
    bool sendBatch(const char* function, const char* table, const QList<qint64>& ids, const QJsonArray& batch,
                   Result& result, int& sentCount);
    bool markSent(const char* table, const QList<qint64>& ids);
    bool fail(Result& result, const QString& error);

    QSqlDatabase m_local;
    QSqlDatabase m_server;
    int m_sessionBatch = 100;
    int m_itemBatch = 500;
    bool m_itemsHaveTime = false; // items.answered_at, when the local file has it
    std::function<bool()> m_afterServerCommit;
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
