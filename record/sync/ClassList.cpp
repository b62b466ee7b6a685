/*
 * Turns a teacher's CSV file into pupil names and adds them to a class on the server.
 * parsePupilCsv() takes the first field of each line and collects faulty lines as numbered
 * problems instead of stopping; importClassList() then writes a list of names in one transaction.
 */
#include "ClassList.h"

#include "ServerConnection.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QVariant>

namespace {

// Splits one CSV record's first field off; false on an unclosed quote.
bool firstField(const QString& line, QString& field)
{
    field.clear();
    // Quoting counts only from the very first character; after a leading space the quotes are
    // ordinary text.
    if (!line.startsWith(QLatin1Char('"'))) {
        field = line.section(QLatin1Char(','), 0, 0);
        return true;
    }
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('"')) {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            // A doubled quote stands for one: "Li ""Bo""",7 gives Li "Bo".
            field += QLatin1Char('"');
            ++i;
        } else {
            // The closing quote must end the line or stand before a comma, so "Ann"x is rejected
            // as well.
            return i + 1 == line.size() || line[i + 1] == QLatin1Char(',');
        }
    }
    return false;
}

bool isHeading(const QString& name)
{
    return name == QStringLiteral("姓名") || name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
}

// Returns an empty string for a usable name. Expects it trimmed, so a tab at either end is already
// gone and one inside is reported.
QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name.size() > kLongestPupilName)
        return QStringLiteral("name longer than %1 characters").arg(kLongestPupilName);
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("control character in name");
    return {};
}
} // namespace

PupilList parsePupilCsv(const QByteArray& bytes)
{
    PupilList list;
    QHash<QString, int> firstLine;
    bool headingPossible = true; // only the first line that is not blank
    // Lines are split before quotes are looked at, so a quoted field cannot run over a line break.
    const QList<QByteArray> lines = bytes.split('\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int number = index + 1;
        QByteArray raw = lines[index];
        if (index == 0 && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Stateless makes a character cut off at the end of the line an error instead of something
        // kept for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            headingPossible = false;
            list.problems.append({number, QStringLiteral("not UTF-8 text")});
            continue;
        }
        // Blank lines leave headingPossible as it is but still count in the numbering, so a
        // heading may follow them.
        if (line.trimmed().isEmpty())
            continue;
        QString name;
        if (!firstField(line, name)) {
            headingPossible = false;
            list.problems.append({number, QStringLiteral("unclosed quote")});
            continue;
        }
        name = name.trimmed();
        const bool heading = headingPossible && isHeading(name);
        // Cleared before the heading is skipped, so a second line reading "name" is taken as a
        // pupil.
        headingPossible = false;
        if (heading)
            continue;
        if (const QString problem = nameProblem(name); !problem.isEmpty()) {
            list.problems.append({number, problem});
            continue;
        }
        if (const auto seen = firstLine.constFind(name); seen != firstLine.constEnd()) {
            list.problems.append({number, QStringLiteral("same name as line %1").arg(seen.value())});
            continue;
        }
        firstLine.insert(name, number);
        list.names.append(name);
    }
    return list;
}

// Returns how many pupils were new, 0 when all were there already, or -1 after rolling back.
// Pupils of the class who are not in names are left in it.
int importClassList(QSqlDatabase teacher, const QString& className, const QStringList& names, QString* error)
{
    const auto failed = [&](const QSqlError& sqlError) {
        if (error)
            *error = describeError(sqlError);
        teacher.rollback();
        return -1;
    };
    if (!teacher.transaction())
        return failed(teacher.lastError());
    QSqlQuery query(teacher);
    query.prepare(QStringLiteral("INSERT INTO school.classes (name) VALUES (?) ON CONFLICT (name) DO NOTHING"));
    query.addBindValue(className);
    if (!query.exec())
        return failed(query.lastError());
    // The id is looked up separately because the insert does nothing when the class already
    // exists.
    query.prepare(QStringLiteral("SELECT id FROM school.classes WHERE name = ?"));
    query.addBindValue(className);
    if (!query.exec() || !query.next())
        return failed(query.lastError());
    const qint64 classId = query.value(0).toLongLong();
    int added = 0;
    QSqlQuery insert(teacher);
    insert.prepare(QStringLiteral("INSERT INTO school.pupils (class_id, name) VALUES (?, ?)"
                                  " ON CONFLICT (class_id, name) DO NOTHING"));
    for (const QString& name : names) {
        insert.addBindValue(classId);
        insert.addBindValue(name);
        if (!insert.exec())
            return failed(insert.lastError());
        // A name already in the class affects no row. For Ann, Ben and Cid with Ben present, this
        // adds 1, 0 and 1, giving 2.
        added += insert.numRowsAffected() > 0 ? 1 : 0;
    }
    if (!teacher.commit())
        return failed(teacher.lastError());
    return added;
}
