// pebblecount-cli school: the teacher's side of the school server.
#include "CliCommand.h"
#include "CliOptions.h"
#include "modules/mixed/model/Worksheet.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"

#include "record/sync/ClassList.h"
#include "record/sync/ClassReport.h"
#include "record/sync/SchoolConfig.h"
#include "record/sync/ServerConnection.h"
#include "record/sync/ServerScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kUnreachable = 1;

// What the command line asks for; the connection's empty fields are left to
// libpq (PGHOST, PGPORT, PGUSER, PGDATABASE, ~/.pgpass).
struct SchoolRequest {
    std::string action;
    SchoolConfig connection;
    QString className;
    QString csv;
    std::optional<QDate> since;
    QString output; // empty: standard output
};

void complain(const std::string& text) { std::fprintf(stderr, "pebblecount-cli school: %s\n", text.c_str()); }

bool isPdf(const QString& output) { return output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

// An option whose value is text that may not be empty ("--class=").
void addText(CliOptions& options, CliOptions::Names names, QString& target)
{
    const std::string name(*names.begin());
    options.value(names, [&options, name, &target](const std::string& value) {
        if (value.empty())
            options.fail(name + " needs a value");
        target = QString::fromStdString(value);
    });
}

// Reads the action and the options it takes; nothing after telling what is
// wrong. Everything it can check without the server is checked here.
std::optional<SchoolRequest> parseRequest(const std::vector<std::string>& args)
{
    if (args.empty()) {
        complain("missing action: init, import or report (try --help)");
        return std::nullopt;
    }
    SchoolRequest request;
    request.action = args[0];
    if (request.action != "init" && request.action != "import" && request.action != "report") {
        complain("unknown action '" + request.action + "' (try --help)");
        return std::nullopt;
    }
    request.connection.port = -1;
    CliOptions options("school");
    addText(options, {"--host"}, request.connection.host);
    options.wholeNumber({"--port"}, 1, 65535, request.connection.port);
    addText(options, {"--database"}, request.connection.database);
    addText(options, {"--user"}, request.connection.user);
    if (request.action != "init")
        addText(options, {"--class"}, request.className);
    if (request.action == "import")
        addText(options, {"--csv"}, request.csv);
    if (request.action == "report") {
        options.value({"--since"}, [&](const std::string& text) {
            const QDate day = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
            if (!day.isValid() || text.size() != 10)
                options.fail("--since must be a day as YYYY-MM-DD, not '" + text + "'");
            request.since = day;
        });
        options.value({"-o", "--output"}, [&](const std::string& file) {
            request.output = QString::fromStdString(file);
            if (!request.output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) && !isPdf(request.output))
                options.fail("-o writes a .csv or .pdf file, not '" + file + "'");
        });
    }
    if (!options.parse(std::vector<std::string>(args.begin() + 1, args.end())))
        return std::nullopt;
    request.className = request.className.trimmed();
    if (request.action != "init" && request.className.isEmpty())
        options.fail("--class NAME is needed");
    else if (request.action == "import" && request.csv.isEmpty())
        options.fail("--csv FILE is needed");
    if (options.failed())
        return std::nullopt;
    return request;
}

std::optional<QSqlDatabase> connectTeacher(const SchoolConfig& config)
{
    QString error;
    QSqlDatabase db = openServer(config, QStringLiteral("teacher"), 10, &error);
    if (!db.isValid()) {
        complain("cannot reach the school server: " + error.toStdString());
        return std::nullopt;
    }
    return db;
}

int runInit(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SET client_min_messages TO warning")); // no "already exists" notes on a second run
    if (!query.exec(QString::fromUtf8(schoolServerScript()))) {
        complain("the server refused the school schema: " + describeError(query.lastError()).toStdString());
        return kUnreachable;
    }
    // The name comes from the server: with PGDATABASE or the user's default it is not in db.
    const QString database = query.exec(QStringLiteral("SELECT current_database()")) && query.next()
        ? query.value(0).toString()
        : db.databaseName();
    std::printf("school schema ready in database %s\n", database.toUtf8().constData());
    return 0;
}

int runImport(QSqlDatabase db, const QString& className, const PupilList& list)
{
    QString error;
    const int added = importClassList(db, className, list.names, &error);
    if (added < 0) {
        complain("nothing imported: " + error.toStdString());
        return kUnreachable;
    }
    std::printf("%s: %d pupils added, %d already on the list\n", className.toUtf8().constData(), added,
                int(list.names.size()) - added);
    return 0;
}

int runReport(QSqlDatabase db, const QString& className, std::optional<QDate> since, const QString& output)
{
    QString error;
    bool classMissing = false;
    const auto pupils = readClassReport(db, className, since, &error, &classMissing);
    if (!pupils) {
        complain(error.toStdString());
        return classMissing ? kCliBadInput : kUnreachable;
    }
    if (isPdf(output)) {
        const ReportTable table = classReportTable(*pupils);
        const std::wstring failure = pdfsheet::writePdf(
            pdfsheet::tableSheet(QStringLiteral("班级报告 ") + className,
                                 QString::fromStdWString(mixed::kDefaultWebAddress), table.heading, table.rows),
            std::filesystem::path(
                QFile::encodeName(output).toStdString())); // the name's own bytes: no conversion that could throw
        if (!failure.empty()) {
            complain(QString::fromStdWString(failure).toStdString());
            return kCliWriteFailure;
        }
        return 0;
    }
    const QString csv = classReportCsv(*pupils);
    if (output.isEmpty()) {
        std::fputs(csv.toUtf8().constData(), stdout);
        return 0;
    }
    QSaveFile file(output);
    // A byte-order mark so spreadsheet programs read the Chinese right.
    if (!file.open(QIODevice::WriteOnly) || file.write("\xEF\xBB\xBF" + csv.toUtf8()) < 0 || !file.commit()) {
        complain("cannot write " + output.toStdString() + ": " + file.errorString().toStdString());
        return kCliWriteFailure;
    }
    return 0;
}

// Reads the class list before connecting, so a bad file never reaches the
// server; nothing after telling what is wrong.
std::optional<PupilList> readPupilList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
        return std::nullopt;
    }
    PupilList list = parsePupilCsv(file.readAll());
    for (const PupilListProblem& problem : list.problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.toUtf8().constData(), problem.line, problem.text.toUtf8().constData());
    if (!list.problems.isEmpty()) {
        complain("nothing imported: fix the lines above");
        return std::nullopt;
    }
    if (list.names.isEmpty()) {
        complain("nothing imported: " + path.toStdString() + " holds no names");
        return std::nullopt;
    }
    return list;
}

int runSchool(const SchoolRequest& request)
{
    std::optional<PupilList> list;
    if (request.action == "import" && !(list = readPupilList(request.csv)))
        return kCliBadInput;
    const std::optional<QSqlDatabase> db = connectTeacher(request.connection);
    if (!db)
        return kUnreachable;
    if (request.action == "init")
        return runInit(*db);
    if (request.action == "import")
        return runImport(*db, request.className, *list);
    return runReport(*db, request.className, request.since, request.output);
}

int runSchoolCommand(const std::vector<std::string>& args)
{
    const std::optional<SchoolRequest> request = parseRequest(args);
    if (!request)
        return kCliBadInput;
    // Qt finds its database drivers through the application object; a PDF
    // needs the GUI one for its fonts.
    static int argc = 1;
    static char name[] = "pebblecount-cli";
    static char* argv[] = {name, nullptr};
    std::optional<pdfsheet::GuiSession> gui;
    std::optional<QCoreApplication> application;
    if (isPdf(request->output))
        gui.emplace();
    else
        application.emplace(argc, argv);
    const int status = runSchool(*request);
    closeConnection(QStringLiteral("teacher"));
    return status;
}

const CliRegistration registration({
    "school",
    90,
    "the school server: make it, load class lists, print class reports",
    "school init|import|report [options]\n"
    "  Works on the school server (PostgreSQL) as the teacher or, for init,\n"
    "  as its administrator. The connection follows libpq: PGHOST, PGPORT,\n"
    "  PGUSER, PGDATABASE and the password in ~/.pgpass (or PGPASSWORD);\n"
    "  --host, --port, --database and --user override them.\n"
    "  school init\n"
    "      makes the school schema and the roles pebblecount_pupil and\n"
    "      pebblecount_teacher (the script tools/school-server.sql).\n"
    "  school import --class NAME --csv FILE\n"
    "      adds the pupils of a class list: UTF-8 CSV (byte-order mark or\n"
    "      not), one pupil per line, the name in the first column, an\n"
    "      optional heading line \"姓名\" or \"name\". Bad lines are reported\n"
    "      by number and nothing is loaded; names already listed stay.\n"
    "  school report --class NAME [--since YYYY-MM-DD] [-o FILE.csv|FILE.pdf]\n"
    "      one line per pupil: minutes spent, sets, accuracy per module, the\n"
    "      kinds of problem most often wrong, problems waiting in the notebook.\n"
    "      Without -o the CSV goes to standard output; FILE.pdf gives an A4\n"
    "      table titled \"班级报告 NAME\".\n"
    "  Bad options or input exit with 2, a server that cannot be reached or\n"
    "  refuses with 1.",
    runSchoolCommand,
});

} // namespace
