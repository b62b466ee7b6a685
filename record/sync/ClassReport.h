#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The teacher's class report: one line per pupil of the class list.
struct ModuleFigures {
    QString module;
    int right = 0;  // right at the first try
    int judged = 0; // problems answered (not skipped); a shown answer is a miss
};

struct KindCount {
    QString kind; // "+", "×÷", or a module's name for puzzles
    int wrong = 0;
};

struct PupilFigures {
    QString name;
    double seconds = 0;           // time in finished sets
    int sets = 0;                 // sets with something answered
    QList<ModuleFigures> modules; // in the menu's order
    QList<KindCount> weakKinds;   // the kinds most often wrong, at most kWeakKinds
    int notebook = 0;             // wrong problems not yet learnt (all time): one leaves
                                  // the notebook when answered right on two different
                                  // days after its last wrong answer
};

constexpr int kWeakKinds = 3;

// Reads the report of one class (records since the given day, when there is
// one; the notebook always counts every record). Returns nothing with the
// reason in error when the query fails or the class does not exist
// (classMissing is then set).
std::optional<QList<PupilFigures>> readClassReport(QSqlDatabase teacher, const QString& className,
                                                   std::optional<QDate> since, QString* error,
                                                   bool* classMissing = nullptr);

// The report as a table: Chinese headings, then one row of text per pupil
// (an accuracy column for each module anybody in the class played).
struct ReportTable {
    QStringList heading;
    QList<QStringList> rows;
};
ReportTable classReportTable(const QList<PupilFigures>& pupils);

// The report as CSV text, one line per pupil, Chinese headings.
QString classReportCsv(const QList<PupilFigures>& pupils);
