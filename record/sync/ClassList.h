#pragma once
#include "record/sync/PasswordPictures.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// A class list as a teacher's spreadsheet saves it: UTF-8 (with or without a
// byte-order mark), one pupil per line, the name in the first column; a first
// line "姓名" or "name" is a heading; blank lines are skipped; further columns
// are ignored.
struct PupilListProblem {
    int line = 0;
    QString text;
};

struct PupilList {
    QStringList names;                // in the file's order
    QList<PupilListProblem> problems; // empty when every row is good
};

constexpr int kLongestPupilName = 200; // characters
constexpr int kLargestClass = 200;     // pupils; the server holds a class to the same

PupilList parsePupilCsv(const QByteArray& bytes);

// The nine pictures a child of grades 1–2 picks three of, in order, as its
// password; the password is their keys joined by '-' ("apple-cat-sun").

// A pupil's login after an import: its role on the server is login
// (pebblecount_pupil_<id>); password is set only when the import gave it a
// new one (the server keeps a hash only, so this is the one chance to print it).
struct PupilLogin {
    qint64 id = 0;
    QString name;
    QString login;
    QString password;
    bool added = false;
    bool pictures = false; // a picture password
};

struct ImportOptions {
    bool pictures = false;     // picture passwords for the new pupils
    bool newPasswords = false; // a new password for every listed pupil
};

// Adds the class (when new) and its pupils not yet on the list, each with a
// login of its own, all in one transaction: on any failure nothing is kept.
// Returns the number of pupils added, or -1 with the reason in error; logins,
// when given, receives every listed pupil's login in the list's order.
int importClassList(QSqlDatabase teacher, const QString& className, const QStringList& names, QString* error,
                    QList<PupilLogin>* logins = nullptr, ImportOptions options = {});

// A new password for one pupil (forgotten, or changed by the pupil); empty
// with the reason in error on failure.
QString resetPupilPassword(QSqlDatabase teacher, const QString& className, const QString& pupilName, QString* error);

// A room's listing login pebblecount_room_<room> that may list the given
// classes only. Returns the new password when the login is new or
// newPassword, password itself when one is given (the computers' own, back
// after the login changed it), else an empty text; nothing on failure.
std::optional<QString> setRoom(QSqlDatabase teacher, const QString& room, const QStringList& classes, bool newPassword,
                               QString* error, const QString& password = {});
