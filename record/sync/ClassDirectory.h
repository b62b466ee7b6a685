#pragma once
#include "SchoolConfig.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The class lists as a computer sees them through the pupil role: class
// names, each with its pupils' names, for choosing who is learning.
struct SchoolClass {
    QString name;
    QStringList pupils;
    QStringList logins; // each pupil's login role, where the server lists them (else empty)
};

// Reads them on a thread of its own and calls done on receiver's thread
// (never when receiver is gone), so a menu never waits on the network. The
// config's classes limit them to those the room offers (school/classes), when
// it names any.
void fetchClassLists(const SchoolConfig& config, QObject* receiver,
                     std::function<void(bool ok, const QList<SchoolClass>& lists, const QString& error)> done);
