/*
 * Fetches the class lists on a short-lived thread and hands them to the caller's callback through
 * the receiver's event loop. Each fetch opens its own server connection, asks for the class names,
 * then asks for the pupils of each class it keeps. The connection is closed before the outcome is
 * posted, and lists, flag and error text travel as copies, so the two threads share no list.
 */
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

// Over an open listing connection; false with the reason in error on failure.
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
        // An empty filter keeps every class the server names.
        if (classes.isEmpty() || classes.contains(name))
            lists.append({name, {}, {}, {}});
    }
    // Prepared once and run per class: after each exec, addBindValue starts again at the first
    // placeholder.
    query.prepare(QStringLiteral("SELECT name, login, picture_password FROM school.pupil_logins(?)"));
    for (SchoolClass& schoolClass : lists) {
        query.addBindValue(schoolClass.name);
        if (!query.exec()) {
            if (error)
                *error = describeError(query.lastError());
            return false;
        }
        while (query.next()) {
            schoolClass.pupils.append(query.value(0).toString());
            schoolClass.logins.append(query.value(1).toString());
            schoolClass.picturePasswords.append(query.value(2).toBool());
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
        // Qt registers connections by name for the whole process, so a fresh uuid keeps
        // simultaneous fetches apart.
        const QString name = QStringLiteral("pebble-class-lists-") + QUuid::createUuid().toString(QUuid::Id128);
        QList<SchoolClass> lists;
        QString error;
        bool ok = false;
        {
            // The block destroys db before closeConnection runs, so this handle no longer holds
            // the connection.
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
