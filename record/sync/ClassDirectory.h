#pragma once
#include "SchoolConfig.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The class lists as a computer sees them through the room's listing login
// (the classes the server gives that room): class names, each with its
// pupils' names, for choosing who is learning, and each pupil's login
// (pebblecount_pupil_<id>) and whether its password is three pictures, for
// signing in; the lists run in the same order.
struct SchoolClass {
    QString name;
    QStringList pupils;
    QStringList logins;           // each pupil's login role
    QList<bool> picturePasswords; // whether that pupil signs in with pictures
};

// Reads them on a thread of its own and calls done on receiver's thread
// (never when receiver is gone), so a menu never waits on the network. The
// config's classes limit them to those the room offers (school/classes), when
// it names any.
void fetchClassLists(const SchoolConfig& config, QObject* receiver,
                     std::function<void(bool ok, const QList<SchoolClass>& lists, const QString& error)> done);
