/*
 * Splits an SQL script into single statements and runs them in order on one connection, stopping
 * at the first failure. The splitter goes through the text once, character by character, and keeps
 * track of whether it is in code, a quoted text, a comment or a dollar-quoted body; a semicolon
 * ends a statement in code alone. Line numbers are counted along the way, so a failure can be
 * reported with its place in the script.
 */
#include "SchoolSchema.h"

#include "ServerConnection.h"
#include "ServerScript.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// What the splitter is inside of at the current character. Each state other than Code has its own
// ending and goes back to Code there.
enum class Lexeme {
    Code,
    Quoted,       // '...' or "..."
    LineComment,  // -- to the end of the line
    BlockComment, // /* ... */
    DollarQuoted, // $tag$ ... $tag$
};

// The dollar-quote tag starting at i ("$$", "$body$"), or an empty text.
QString dollarTag(const QString& text, qsizetype i)
{
    // \G ties the match to position i; without it the search would go on and find a tag further
    // along. A parameter such as $1 is no tag, since a tag's name cannot begin with a digit.
    static const QRegularExpression tag(QStringLiteral("\\G\\$[A-Za-z_][A-Za-z0-9_]*\\$|\\G\\$\\$"));
    const QRegularExpressionMatch match = tag.match(text, i);
    return match.hasMatch() ? match.captured(0) : QString();
}

// The comments and blank space a statement's text begins with.
qsizetype leadingComments(const QString& text)
{
    // The dot has to match line breaks so that a block comment can span lines. The group may
    // repeat zero times, so the pattern always matches and the length is 0 when the text starts
    // with code.
    static const QRegularExpression comments(QStringLiteral("\\A(?:--[^\\n]*|/\\*.*?\\*/|\\s+)*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return comments.match(text).capturedLength();
}
} // namespace

QList<ScriptStatement> splitSqlScript(const QString& script)
{
    QList<ScriptStatement> statements;
    Lexeme state = Lexeme::Code;
    QChar quote;
    QString tag;
    qsizetype start = 0;
    int line = 1, startLine = 1;
    const auto finish = [&](qsizetype end) {
        const QString raw = script.mid(start, end - start);
        const qsizetype skipped = leadingComments(raw);
        if (skipped < raw.size())
            statements.append(
                {raw.mid(skipped).trimmed(), startLine + int(raw.left(skipped).count(QLatin1Char('\n')))});
        start = end + 1;
        startLine = line;
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        const QChar next = i + 1 < script.size() ? script[i + 1] : QChar();
        // Counted before the switch, so that line breaks inside quotes, comments and bodies count
        // too.
        if (c == QLatin1Char('\n'))
            ++line;
        switch (state) {
        case Lexeme::Code:
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                state = Lexeme::Quoted;
                quote = c;
            } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                state = Lexeme::LineComment;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = Lexeme::BlockComment;
            } else if (c == QLatin1Char('$') && !(tag = dollarTag(script, i)).isEmpty()) {
                state = Lexeme::DollarQuoted;
                // Moves to the tag's last character, and the loop steps past it; the opening tag
                // is thus not read again as the closing one.
                i += tag.size() - 1;
            } else if (c == QLatin1Char(';')) {
                finish(i);
            }
            break;
        case Lexeme::Quoted:
            // The other kind of quote mark is plain text here, as the apostrophe in "it's" is.
            if (c == quote) // a doubled quote reads as two quoted texts in a row
                state = Lexeme::Code;
            break;
        case Lexeme::LineComment:
            if (c == QLatin1Char('\n'))
                state = Lexeme::Code;
            break;
        case Lexeme::BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                state = Lexeme::Code;
                // Steps over the slash; otherwise a '*' right after it would make the two look
                // like the start of a new comment.
                ++i;
            }
            break;
        case Lexeme::DollarQuoted:
            // The whole tag has to match, so $$ inside a $body$ text does not end it.
            if (c == QLatin1Char('$') && script.mid(i, tag.size()) == tag) {
                state = Lexeme::Code;
                i += tag.size() - 1;
            }
            break;
        }
    }
    // The last statement may lack a semicolon.
    finish(script.size());
    return statements;
}

bool runSchoolScript(QSqlDatabase db, QString* error)
{
    QSqlQuery query(db);
    // No "already exists" notes on a second run.
    query.exec(QStringLiteral("SET client_min_messages TO warning"));
    for (const ScriptStatement& statement : splitSqlScript(QString::fromUtf8(schoolServerScript()))) {
        if (query.exec(statement.text))
            continue;
        // The reason is read from the failed query before the rollback, which uses a query of its
        // own. If no transaction is open, PostgreSQL answers ROLLBACK with a warning.
        if (error)
            *error = QStringLiteral("school-server.sql line %1: %2")
                         .arg(statement.line)
                         .arg(describeError(query.lastError()));
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}
