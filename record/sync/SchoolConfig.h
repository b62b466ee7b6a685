#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The "school/" group of pebblecount.ini: where the school server is and the
// room's listing login, which can read the names of the room's classes and
// nothing else. Each pupil sends their own records under their own login
// (see PupilCredential).
//   [school]
//   host=school.example        (or a Unix socket folder)
//   port=5432
//   database=pebblecount
//   user=pebblecount_room_a    (the room's listing login)
//   password=...
//   sslmode=verify-full        (libpq's names; verify-full unless said otherwise)
//   sslrootcert=/etc/pebblecount/school-ca.crt
//   classes=一(1)班, 一(2)班   (optional: the classes this room offers)
struct SchoolConfig {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString sslMode = QStringLiteral("verify-full"); // empty: libpq's (PGSSLMODE)
    QString sslRootCert;
    QStringList classes;
};

// The configuration from the first of the files that has a "school/host"
// (none: the program keeps its record on this computer only).
std::optional<SchoolConfig> readSchoolConfig(const QStringList& iniFiles);

// The same server as another login.
SchoolConfig asLogin(SchoolConfig config, const QString& user, const QString& password);

// A pupil's own login, kept on the computer after 我是… for one local profile.
struct PupilCredential {
    QString className;
    QString pupilName;
    QString role; // pebblecount_pupil_<pupil id>
    QString password;
};

// The login role of the pupil with that id on the server.
QString pupilRole(qint64 pupilId);

// The file the credentials are kept in, in the user's private folder: only
// that user can read it (600), since each password is that pupil's own.
inline const char* const kPupilCredentialFile = "school-pupils.ini";

// Profile UUID (without braces) to the credential; empty when there is none
// or the file cannot be read.
QHash<QString, PupilCredential> readPupilCredentials(const QString& file);
// Writes or replaces the credential of one profile (a null credential role
// removes it), the file made 600 before anything is written into it. False
// when the file cannot be written.
bool savePupilCredential(const QString& file, const QString& profileUuid, const PupilCredential& credential);
