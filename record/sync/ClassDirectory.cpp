#include "ClassDirectory.h"

#include "ServerConnection.h"

#include <QMetaObject>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace {

// Over an open pupil connection; false with the reason in error on failure.
bool readClassLists(QSqlDatabase pupil, const QStringList& classes, QList<SchoolClass>& lists, QString* error)
{
    lists.clear();
    QSqlQuery query(pupil);
    if (!query.exec(QStringLiteral("SELECT * FROM school.class_names()"))) {
        if (error)
            *error = describeError(query.lastError());
        return false;
    }
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (classes.isEmpty() || classes.contains(name))
            lists.append({name, {}, {}});
    }
    query.prepare(QStringLiteral("SELECT * FROM school.pupil_names(?)"));
    for (SchoolClass& schoolClass : lists) {
        query.addBindValue(schoolClass.name);
        if (!query.exec()) {
            if (error)
                *error = describeError(query.lastError());
            return false;
        }
        while (query.next()) {
            schoolClass.pupils.append(query.value(0).toString());
            // A second column is the pupil's id (or login role) for signing in.
            const QVariant login = query.record().count() > 1 ? query.value(1) : QVariant();
            bool isId = false;
            const qint64 id = login.toLongLong(&isId);
            schoolClass.logins.append(isId ? pupilRole(id) : login.toString());
        }
    }
    return true;
}

} // namespace

void fetchClassLists(const SchoolConfig& config, QObject* receiver,
                     std::function<void(bool ok, const QList<SchoolClass>& lists, const QString& error)> done)
{
    QPointer<QObject> target(receiver);
    QThread* thread = QThread::create([config, target, done = std::move(done)] {
        const QString name = QStringLiteral("pebble-class-lists-") + QUuid::createUuid().toString(QUuid::Id128);
        QList<SchoolClass> lists;
        QString error;
        bool ok = false;
        {
            QSqlDatabase db = openServer(config, name, 5, &error);
            ok = db.isValid() && readClassLists(db, config.classes, lists, &error);
        }
        closeConnection(name);
        // The receiver may be gone by now: the queued call then never runs.
        QObject* still = target.data();
        if (still)
            QMetaObject::invokeMethod(
                still, [done, ok, lists, error] { done(ok, lists, error); }, Qt::QueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
