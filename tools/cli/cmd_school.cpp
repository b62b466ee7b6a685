// pebblecount-cli school: the teacher's side of the school server.
#include "CliCommand.h"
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

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr int kUnreachable = 1;

struct SchoolOptions {
    std::string action;
    std::map<std::string, std::string> values; // option name without "--" -> value
};

// The options each action takes, all with one value.
const std::map<std::string, std::vector<std::string>>& actionOptions()
{
    static const std::vector<std::string> connection = {"host", "port", "database", "user"};
    static const std::map<std::string, std::vector<std::string>> options = {
        {"init", connection},
        {"import", {"host", "port", "database", "user", "class", "csv"}},
        {"report", {"host", "port", "database", "user", "class", "since", "o"}},
    };
    return options;
}

void complain(const std::string& text) { std::fprintf(stderr, "pebblecount-cli school: %s\n", text.c_str()); }

std::optional<SchoolOptions> parseOptions(const std::vector<std::string>& args)
{
    if (args.empty()) {
        complain("missing action: init, import or report (try --help)");
        return std::nullopt;
    }
    SchoolOptions options;
    options.action = args[0];
    const auto known = actionOptions().find(options.action);
    if (known == actionOptions().end()) {
        complain("unknown action '" + options.action + "' (try --help)");
        return std::nullopt;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        const bool hasValueInside = name.rfind("--", 0) == 0 && name.find('=') != std::string::npos;
        if (hasValueInside) {
            value = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
        }
        const std::string bare = name == "-o" ? "o" : name.rfind("--", 0) == 0 ? name.substr(2) : "";
        if (bare.empty() || std::find(known->second.begin(), known->second.end(), bare) == known->second.end()) {
            complain("unknown option '" + args[i] + "' for " + options.action + " (try --help)");
            return std::nullopt;
        }
        if (!hasValueInside) {
            if (i + 1 == args.size()) {
                complain(name + " needs a value");
                return std::nullopt;
            }
            value = args[++i];
        }
        if (value.empty()) {
            complain(name + " needs a value");
            return std::nullopt;
        }
        options.values[bare] = value;
    }
    return options;
}

QString valueOf(const SchoolOptions& options, const char* name)
{
    const auto it = options.values.find(name);
    return it == options.values.end() ? QString() : QString::fromStdString(it->second);
}

// The teacher's connection: options first, else libpq's own PGHOST, PGPORT,
// PGUSER, PGDATABASE and ~/.pgpass (empty fields are left to it).
std::optional<SchoolConfig> connectionConfig(const SchoolOptions& options)
{
    SchoolConfig config;
    config.host = valueOf(options, "host");
    config.database = valueOf(options, "database");
    config.user = valueOf(options, "user");
    config.port = -1;
    if (const QString port = valueOf(options, "port"); !port.isEmpty()) {
        bool ok = false;
        config.port = port.toInt(&ok);
        if (!ok || config.port <= 0 || config.port > 65535) {
            complain("--port needs a port number 1-65535, got '" + port.toStdString() + "'");
            return std::nullopt;
        }
    }
    return config;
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
    std::printf("school schema ready in database %s\n", db.databaseName().toUtf8().constData());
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

bool isPdf(const QString& output) { return output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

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
            pdfsheet::tableSheet(QStringLiteral("班级报告 ") + className, QString::fromStdWString(mixed::kDefaultWebAddress),
                                 table.heading, table.rows),
            output.toStdWString());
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

int runSchool(const std::optional<SchoolOptions>& options)
{
    if (!options)
        return kCliBadInput;
    const std::optional<SchoolConfig> config = connectionConfig(*options);
    if (!config)
        return kCliBadInput;
    const QString className = valueOf(*options, "class");
    if (options->action != "init" && className.trimmed().isEmpty()) {
        complain("--class NAME is needed");
        return kCliBadInput;
    }

    // Everything the command can check without the server comes first.
    PupilList list;
    if (options->action == "import") {
        const QString path = valueOf(*options, "csv");
        if (path.isEmpty()) {
            complain("--csv FILE is needed");
            return kCliBadInput;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            complain("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
            return kCliBadInput;
        }
        list = parsePupilCsv(file.readAll());
        for (const PupilListProblem& problem : list.problems)
            std::fprintf(stderr, "%s:%d: %s\n", path.toUtf8().constData(), problem.line,
                         problem.text.toUtf8().constData());
        if (!list.problems.isEmpty()) {
            complain("nothing imported: fix the lines above");
            return kCliBadInput;
        }
        if (list.names.isEmpty()) {
            complain("nothing imported: " + path.toStdString() + " holds no names");
            return kCliBadInput;
        }
    }
    std::optional<QDate> since;
    if (const QString text = valueOf(*options, "since"); !text.isEmpty()) {
        since = QDate::fromString(text, Qt::ISODate);
        if (!since->isValid() || text.size() != 10) {
            complain("--since needs a day as YYYY-MM-DD, got '" + text.toStdString() + "'");
            return kCliBadInput;
        }
    }
    const QString output = valueOf(*options, "o");
    if (!output.isEmpty() && !output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) && !isPdf(output)) {
        complain("-o writes a .csv or .pdf file, got '" + output.toStdString() + "'");
        return kCliBadInput;
    }

    const std::optional<QSqlDatabase> db = connectTeacher(*config);
    if (!db)
        return kUnreachable;
    if (options->action == "init")
        return runInit(*db);
    if (options->action == "import")
        return runImport(*db, className.trimmed(), list);
    return runReport(*db, className.trimmed(), since, output);
}

int runSchoolCommand(const std::vector<std::string>& args)
{
    // Qt finds its database drivers through the application object; a PDF
    // needs the GUI one for its fonts.
    const std::optional<SchoolOptions> options = parseOptions(args);
    static int argc = 1;
    static char name[] = "pebblecount-cli";
    static char* argv[] = {name, nullptr};
    std::optional<pdfsheet::GuiSession> gui;
    std::optional<QCoreApplication> application;
    if (options && isPdf(valueOf(*options, "o")))
        gui.emplace();
    else
        application.emplace(argc, argv);
    const int status = runSchool(options);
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
