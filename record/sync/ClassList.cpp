/*
 * Checks a class list in CSV and carries out a teacher's changes on the server. Parsing works on
 * bytes alone and gathers names and problems side by side, so one bad line does not hide the rest.
 * The server calls each take an open connection, run one function of the school schema with bound
 * values, and report failure through one shared helper that shortens the server's message.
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
    if (!line.startsWith(QLatin1Char('"'))) {
        field = line.section(QLatin1Char(','), 0, 0);
        return true;
    }
    // Inside quotes a doubled quote stands for one, and a single quote must be followed by a comma
    // or the end. So "Li, ""Bo""",3 gives Li, "Bo", while "Ann"x returns false.
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('"')) {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            field += QLatin1Char('"');
            ++i;
        } else {
            return i + 1 == line.size() || line[i + 1] == QLatin1Char(',');
        }
    }
    return false;
}

bool isHeading(const QString& name)
{
    return name == QStringLiteral("姓名") || name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
}

QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    // size() counts UTF-16 units, so a character outside the basic plane counts as two.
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
    // Maps each accepted name to its line number, for the message about a repeat.
    QHash<QString, int> firstLine;
    bool headingPossible = true; // only the first line that is not blank
    // The newline byte never occurs inside a multi-byte UTF-8 character, so splitting before
    // decoding cuts none in half. It also means a quoted field cannot run over several lines.
    const QList<QByteArray> lines = bytes.split('\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int number = index + 1;
        QByteArray raw = lines[index];
        if (index == 0 && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A new decoder per line keeps one line's decoding error from marking the next.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            headingPossible = false;
            list.problems.append({number, QStringLiteral("not UTF-8 text")});
            continue;
        }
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
        // Tested last, so only a valid new name beyond the limit triggers it; parsing then stops
        // with a single message instead of one per remaining line.
        if (list.names.size() == kLargestClass) {
            list.problems.append({number, QStringLiteral("more than %1 pupils in one class").arg(kLargestClass)});
            break;
        }
        firstLine.insert(name, number);
        list.names.append(name);
    }
    return list;
}

namespace {
// The server's text array of a list of names (bound as one value).
QString textArray(const QStringList& names)
{
    QStringList quoted;
    for (QString name : names) {
        // Backslashes go first; otherwise those added before quotes would be doubled in turn. Li
        // "Bo" becomes {"Li \"Bo\""}, and since each element is quoted, a comma, a brace or the
        // word NULL in a name stays plain text.
        name.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        name.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The server's reason without its context lines: what a teacher can act on.
QString reason(const QSqlError& sqlError)
{
    QString text = describeError(sqlError).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();
    return text;
}

// The caller passes its own failure value, which also fixes T: -1, a null string or an empty
// optional.
template <typename T> T failed(const QSqlError& sqlError, QString* error, T nothing)
{
    if (error)
        *error = reason(sqlError);
    return nothing;
}
} // namespace

// Returns how many pupils were added, not how many rows came back: three rows with one marked
// added give 1. A failed statement gives -1 and leaves logins as it was, since the list is cleared
// only after success. logins may be null when only the count is wanted.
int importClassList(QSqlDatabase teacher, const QString& className, const QStringList& names, QString* error,
                    QList<PupilLogin>* logins, ImportOptions options)
{
    // One statement: the server's function keeps it all or nothing.
    QSqlQuery query(teacher);
    // The rows are read once from first to last, so the result need not support going back.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT pupil_id, pupil, login, password, added, pictured FROM school.import_class("
                                 "CAST(? AS text), CAST(? AS text[]), CAST(? AS boolean), CAST(? AS boolean))"));
    query.addBindValue(className);
    query.addBindValue(textArray(names));
    query.addBindValue(options.pictures);
    query.addBindValue(options.newPasswords);
    if (!query.exec())
        return failed(query.lastError(), error, -1);
    int added = 0;
    if (logins)
        logins->clear();
    while (query.next()) {
        PupilLogin login;
        login.id = query.value(0).toLongLong();
        login.name = query.value(1).toString();
        login.login = query.value(2).toString();
        login.password = query.value(3).toString();
        login.added = query.value(4).toBool();
        login.pictures = query.value(5).toBool();
        added += login.added ? 1 : 0;
        if (logins)
            logins->append(login);
    }
    return added;
}

QString resetPupilPassword(QSqlDatabase teacher, const QString& className, const QString& pupilName, QString* error)
{
    QSqlQuery query(teacher);
    query.prepare(QStringLiteral("SELECT school.reset_password(CAST(? AS text), CAST(? AS text))"));
    query.addBindValue(className);
    query.addBindValue(pupilName);
    // A statement that runs but yields no row counts as failure too.
    if (!query.exec() || !query.next())
        return failed(query.lastError(), error, QString());
    return query.value(0).toString();
}

std::optional<QString> setRoom(QSqlDatabase teacher, const QString& room, const QStringList& classes, bool newPassword,
                               QString* error, const QString& password)
{
    QSqlQuery query(teacher);
    query.prepare(QStringLiteral(
        "SELECT school.set_room(CAST(? AS text), CAST(? AS text[]), CAST(? AS boolean), CAST(? AS text))"));
    query.addBindValue(room);
    query.addBindValue(textArray(classes));
    query.addBindValue(newPassword);
    // An empty password is sent as a typed SQL NULL, so the server function can tell "none given"
    // from a text.
    query.addBindValue(password.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(password));
    if (!query.exec() || !query.next())
        return failed(query.lastError(), error, std::optional<QString>());
    // Success always fills the optional, even when the returned text is empty; only an optional
    // without a value means failure.
    return query.value(0).toString();
}
