/*
 * Builds a class's report from four grouped queries and turns it into a table or CSV text. The
 * pupil query runs first because it fixes the order of the rows and gives the map from pupil id to
 * row; the time, answer and notebook queries then fill figures into those rows, so a pupil without
 * records keeps zeros. Modules are put in menu order before the list is returned. The table takes
 * its columns from the modules found in the figures, and the CSV text is made from that table, so
 * both show the same cells.
 */
#include "ClassReport.h"

#include "ServerConnection.h"

#include "record/RecordTypes.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>

namespace {

// The pupils of the class, then per pupil: time and sets; answers per module;
// wrong answers per kind; the notebook. Each query is grouped on the server.
const char* const kPupils = R"(
SELECT p.id, p.name FROM school.pupils p JOIN school.classes c ON c.id = p.class_id
WHERE c.name = :class ORDER BY p.name)";

// A set with nothing answered (left at once, every problem skipped) is no
// practice; a set's time counts up to 12 hours (a row from before the
// server bounded them cannot make the sum infinite).
const char* const kTime = R"(
SELECT s.pupil_id, coalesce(sum(extract(epoch FROM s.ended_at - s.started_at))
                            FILTER (WHERE s.ended_at BETWEEN s.started_at AND s.started_at + interval '12 hours'), 0),
       count(*)
FROM school.sessions s JOIN school.pupils p ON p.id = s.pupil_id JOIN school.classes c ON c.id = p.class_id
WHERE c.name = :class AND s.started_at >= :since
  AND EXISTS (SELECT 1 FROM school.set_answers a WHERE a.session_id = s.id AND a.judged > 0)
GROUP BY s.pupil_id)";

// Right-at-the-first-try and answered problems per pupil, module and kind, summed from the
// per-set summaries add_items keeps; the program adds them up per module and
// per kind.
const char* const kAnswers = R"(
SELECT s.pupil_id, s.module, coalesce(nullif(a.kind, ''), s.module), sum(a.judged_right), sum(a.judged)
FROM school.sessions s JOIN school.pupils p ON p.id = s.pupil_id JOIN school.classes c ON c.id = p.class_id
JOIN school.set_answers a ON a.session_id = s.id
WHERE c.name = :class AND s.started_at >= :since
GROUP BY 1, 2, 3)";

// Problems with a wrong answer whose right answers since fall on fewer than
// two days (in the report's time zone).
const char* const kNotebook = R"(
SELECT n.pupil_id, count(*)
FROM school.notebook_problems n JOIN school.pupils p ON p.id = n.pupil_id JOIN school.classes c ON c.id = p.class_id
WHERE c.name = :class AND n.last_wrong IS NOT NULL
  AND (n.first_right IS NULL OR CAST(n.first_right AS date) = CAST(n.last_right AS date))
GROUP BY n.pupil_id)";

// Prepares and runs one of the query texts above. One set of values serves them all: a value is
// bound where its placeholder occurs in the text, so the queries without :since get :class alone.
// False leaves the reason in the query's lastError.
bool run(QSqlQuery& query, const char* text, const QHash<QString, QVariant>& values)
{
    // Rows are read once from first to last, so the driver need not support going back. This has
    // to be set before the query is executed.
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromUtf8(text)))
        return false;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (QString::fromUtf8(text).contains(QLatin1Char(':') + it.key()))
            query.bindValue(QLatin1Char(':') + it.key(), it.value());
    return query.exec();
}

// The menu's names and order, so the report reads like the program.
QString moduleTitle(const QString& module) { return record::moduleTitle(module); }

// The module's index in the program's list. A key that is not there gets the list's size, one past
// the last index, so it sorts behind the known modules and can be recognised by that value.
int menuPosition(const QString& module)
{
    const auto& names = record::moduleNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (module == QLatin1String(names[i].key))
            return int(i);
    return int(names.size());
}

// The order used both for sorting and as the key order of the column map. Unknown modules share
// one position, so the key text breaks the tie; without that the map would take two different
// unknown modules for the same column.
bool menuOrder(const QString& a, const QString& b)
{
    const int pa = menuPosition(a), pb = menuPosition(b);
    return pa != pb ? pa < pb : a < b;
}

// A cell a spreadsheet would run as a formula starts as text instead.
QString neutralised(const QString& text)
{
    // Only the first character counts: "=1+2" becomes "'=1+2", while "a=1" stays as it is. An
    // empty text is tested first because front() needs a character.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

// Quotes a field where CSV needs it: with a comma, a double quote or a line break in it. Inner
// quotes are doubled before the outer ones are added, so a"b,c becomes "a""b,c".
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

// An empty list is a good result, a class with no pupils; an empty optional means failure. The
// error and classMissing pointers may both be null.
std::optional<QList<PupilFigures>> readClassReport(QSqlDatabase teacher, const QString& className,
                                                   std::optional<QDate> since, QString* error, bool* classMissing)
{
    // Without a first day the bound is PostgreSQL's -infinity, which no start time lies before, so
    // the same query text serves both cases.
    const QHash<QString, QVariant> values = {
        {QStringLiteral("class"), className},
        {QStringLiteral("since"), since ? since->toString(Qt::ISODate) : QStringLiteral("-infinity")},
    };
    // Takes the query that failed as an argument, because the check for the class below uses a
    // query object of its own and the reason is read from that object.
    const auto failed = [&](const QSqlQuery& query) -> std::optional<QList<PupilFigures>> {
        if (error)
            *error = describeError(query.lastError());
        return std::nullopt;
    };
    // One query object is used for all four reads. Preparing the next text drops the rows of the
    // one before, so each loop has to take what it needs before the next run.
    QSqlQuery query(teacher);
    // The report's groupings fit in memory instead of spilling to disk.
    query.exec(QStringLiteral("SET work_mem = '64MB'"));
    if (!run(query, kPupils, values))
        return failed(query);
    QList<PupilFigures> pupils;
    // Pupil id to index in the list. Indexes stay right while the list grows, where pointers to
    // its elements could be left dangling.
    QHash<qint64, qsizetype> row;
    while (query.next()) {
        row.insert(query.value(0).toLongLong(), pupils.size());
        PupilFigures pupil;
        pupil.name = query.value(1).toString();
        pupils.append(pupil);
    }
    // No rows can mean a class without pupils or no such class; a second query on the class's name
    // tells them apart.
    if (pupils.isEmpty()) {
        QSqlQuery exists(teacher);
        exists.prepare(QStringLiteral("SELECT 1 FROM school.classes WHERE name = ?"));
        exists.addBindValue(className);
        if (!exists.exec())
            return failed(exists);
        if (!exists.next()) {
            if (classMissing)
                *classMissing = true;
            if (error)
                *error = QStringLiteral("no class named '%1' on the server").arg(className);
            return std::nullopt;
        }
        return pupils;
    }
    const auto pupilAt
        = [&](const QSqlQuery& q) -> PupilFigures& { return pupils[row.value(q.value(0).toLongLong())]; };

    if (!run(query, kTime, values))
        return failed(query);
    while (query.next()) {
        pupilAt(query).seconds = query.value(1).toDouble();
        pupilAt(query).sets = query.value(2).toInt();
    }
    if (!run(query, kAnswers, values))
        return failed(query);
    // Wrong answers per pupil and kind, added up across modules. The inner map keeps the kinds
    // sorted by their text, which later settles the order of equal counts.
    QHash<qint64, std::map<QString, int>> wrongByKind;
    while (query.next()) {
        PupilFigures& pupil = pupilAt(query);
        const QString module = query.value(1).toString();
        // Skipped before anything is added, so the wrong answers of such a module do not count
        // among the weak kinds either.
        if (menuPosition(module) == int(record::moduleNames().size()))
            continue; // no module of the program: no column of the report

        auto figures = std::find_if(pupil.modules.begin(), pupil.modules.end(),
                                    [&](const ModuleFigures& f) { return f.module == module; });
        // The iterator is taken from insert because growing the list may invalidate the one found
        // before.
        if (figures == pupil.modules.end())
            figures = pupil.modules.insert(pupil.modules.end(), ModuleFigures{module});
        const int right = query.value(3).toInt();
        const int judged = query.value(4).toInt();
        // The query gives a row per kind, so a module can come several times: 8 of 10 for "+" and
        // 3 of 5 for "×÷" add up to 11 of 15.
        figures->right += right;
        figures->judged += judged;
        // A kind without mistakes gets no entry, so a pupil who had everything right has no weak
        // kinds.
        if (const int wrong = judged - right; wrong > 0)
            wrongByKind[query.value(0).toLongLong()][query.value(2).toString()] += wrong;
    }
    for (auto it = wrongByKind.begin(); it != wrongByKind.end(); ++it) {
        QList<KindCount>& kinds = pupils[row.value(it.key())].weakKinds;
        for (const auto& [kind, wrong] : it.value())
            kinds.append({kind, wrong});
        // The stable sort leaves kinds with the same count in the map's order, so the cut to
        // kWeakKinds below gives the same choice each time. Counts 2, 5, 2, 1 become 5, 2, 2, and
        // the 1 is dropped.
        std::stable_sort(kinds.begin(), kinds.end(),
                         [](const KindCount& a, const KindCount& b) { return a.wrong > b.wrong; });
        kinds = kinds.mid(0, kWeakKinds);
    }
    // This text has no :since, so the first day of the report does not limit the notebook count.
    if (!run(query, kNotebook, values))
        return failed(query);
    while (query.next())
        pupilAt(query).notebook = query.value(1).toInt();

    for (PupilFigures& pupil : pupils) {
        // The answer query states no order for its rows, so the modules are sorted here.
        std::sort(pupil.modules.begin(), pupil.modules.end(),
                  [](const ModuleFigures& a, const ModuleFigures& b) { return menuOrder(a.module, b.module); });
    }
    return pupils;
}

ReportTable classReportTable(const QList<PupilFigures>& pupils)
{
    // One accuracy column for each module anybody in the class played.
    std::map<QString, int, decltype(&menuOrder)> moduleColumns(&menuOrder);
    // The map serves as a sorted set: a module already in it is left alone, and its int value is
    // not used.
    for (const PupilFigures& pupil : pupils)
        for (const ModuleFigures& figures : pupil.modules)
            moduleColumns.emplace(figures.module, 0);
    ReportTable table;
    table.heading = {QStringLiteral("姓名"), QStringLiteral("用时(分钟)"), QStringLiteral("练习次数")};
    // The headings and the cells of each row are made by walking the same map, which keeps every
    // accuracy under its own module.
    for (const auto& [module, unused] : moduleColumns)
        table.heading.append(moduleTitle(module) + QStringLiteral("正确率"));
    table.heading << QStringLiteral("最常错的题型") << QStringLiteral("错题本");
    for (const PupilFigures& pupil : pupils) {
        // Minutes with one decimal: 754 seconds give "12.6".
        QStringList fields = {pupil.name, QString::number(pupil.seconds / 60.0, 'f', 1), QString::number(pupil.sets)};
        for (const auto& [module, unused] : moduleColumns) {
            const auto figures = std::find_if(pupil.modules.begin(), pupil.modules.end(),
                                              [&](const ModuleFigures& f) { return f.module == module; });
            // An unplayed module leaves an empty cell, so the columns after it do not shift; zero
            // judged problems do the same and never reach the division. Otherwise 11 right of 15
            // reads "73% (11/15)".
            if (figures == pupil.modules.end() || figures->judged == 0)
                fields.append(QString());
            else
                fields.append(QStringLiteral("%1% (%2/%3)")
                                  .arg(qRound(100.0 * figures->right / figures->judged))
                                  .arg(figures->right)
                                  .arg(figures->judged));
        }
        QStringList kinds;
        for (const KindCount& kind : pupil.weakKinds)
            kinds.append(QStringLiteral("%1 (%2)").arg(moduleTitle(kind.kind)).arg(kind.wrong));
        fields << kinds.join(QStringLiteral("; ")) << QString::number(pupil.notebook);
        table.rows.append(fields);
    }
    return table;
}

QString classReportCsv(const QList<PupilFigures>& pupils)
{
    const ReportTable table = classReportTable(pupils);
    // Makes one CSV line. The leading apostrophe goes in before the quoting, since a quoted field
    // begins with a quote mark and its formula sign would no longer be the first character: =1,2
    // becomes "'=1,2".
    const auto line = [](const QStringList& cells, bool nameFirst) {
        QStringList fields;
        for (qsizetype i = 0; i < cells.size(); ++i)
            // The name is the teacher's text; the other cells are the report's own.
            fields.append(csvField(nameFirst && i == 0 ? neutralised(cells[i]) : cells[i]));
        return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    };
    QString text = line(table.heading, false);
    for (const QStringList& row : table.rows)
        text += line(row, true);
    return text;
}
