#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The "school/" group of pebblecount.ini: where the school server is and the
// pupil role the computers log in with.
//   [school]
//   host=10.0.0.5        (or a Unix socket folder)
//   port=5432
//   database=pebblecount
//   user=computer_room
//   password=...
//   classes=一(1)班, 一(2)班   (optional: the classes this room offers)
struct SchoolConfig {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QStringList classes;
};

// The configuration from the first of the files that has a "school/host"
// (none: the program keeps its record on this computer only).
std::optional<SchoolConfig> readSchoolConfig(const QStringList& iniFiles);
