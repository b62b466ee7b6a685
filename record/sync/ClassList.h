#pragma once
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

PupilList parsePupilCsv(const QByteArray& bytes);

// Adds the class (when new) and its pupils not yet on the list, all in one
// transaction: on any failure nothing is kept. Returns the number of pupils
// added, or -1 with the reason in error.
int importClassList(QSqlDatabase teacher, const QString& className, const QStringList& names, QString* error);
