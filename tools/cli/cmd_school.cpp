// pebblecount-cli school: the teacher's side of the school server.
#include "CliCommand.h"
#include "CliOptions.h"
#include "modules/mixed/model/Worksheet.h"
#include "pdf/LoginSheet.h"
#include "pdf/PageWriter.h"

#include "record/sync/ClassList.h"
#include "record/sync/ClassReport.h"
#include "record/sync/SchoolConfig.h"
#include "record/sync/SchoolSchema.h"
#include "record/sync/ServerConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Carries out one teacher's action and turns its outcome into an exit code; this constant is the
// code for a server that cannot be reached or fails the request. parseRequest turns the arguments
// into a SchoolRequest, runSchoolCommand sets up the Qt application object and runSchool picks the
// work. Making certificates needs no server, and an import reads its class list before connecting;
// the other work goes straight to the "teacher" connection. The run functions report through
// complain and return a status, while results go to standard output or to the file named by -o.
constexpr int kUnreachable = 1;

// What the command line asks for; the connection's empty fields are left to
// libpq (PGHOST, PGPORT, PGUSER, PGDATABASE, ~/.pgpass).
struct SchoolRequest {
    std::string action;
    // Starts with the defaults of SchoolConfig; parseRequest changes the port and, when PGSSLMODE
    // is set, the SSL mode before reading the options.
    SchoolConfig connection;
    QString className;
    QString csv;
    std::optional<QDate> since;
    QString output; // empty: standard output
    // Filled for init alone. When it is not empty, runSchool makes certificates and opens no
    // connection.
    QString tlsFolder;
    ImportOptions import;
    QString pupil;
    QString room;
    // Trimmed names without blank entries; a repeated --classes adds to the list.
    QStringList roomClasses;
    bool newPassword = false;
    QString roomPassword; // the computers' own, given back to the login
};

// The words are compared as typed, capitals included. The message for a missing action in
// parseRequest spells out the same five and has to be changed along with them.
const char* const kActions[] = {"init", "import", "password", "room", "report"};

// Writes one line to standard error and leaves the exit status to the caller, so standard output
// stays free for a CSV or a password.
void complain(const std::string& text) { std::fprintf(stderr, "pebblecount-cli school: %s\n", text.c_str()); }

// Decides the format by the file's ending, in parseRequest, in the writers and in the choice of
// application object. An empty output is no PDF and so means CSV.
bool isPdf(const QString& output) { return output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

// An option whose value is text that may not be empty ("--class=").
void addText(CliOptions& options, CliOptions::Names names, QString& target)
{
    const std::string name(*names.begin());
    // The callback runs during parse, after addText has returned. name is therefore captured by
    // copy, while options and target are references and must still exist then.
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
    // Tested first because args[0] is read right after and the options start at args[1].
    if (args.empty()) {
        complain("missing action: init, import, password, room or report (try --help)");
        return std::nullopt;
    }
    SchoolRequest request;
    request.action = args[0];
    if (std::find(std::begin(kActions), std::end(kActions), request.action) == std::end(kActions)) {
        complain("unknown action '" + request.action + "' (try --help)");
        return std::nullopt;
    }
    const std::string& action = request.action;
    // Stands for "no port given". The --port option takes 1 to 65535, so no value typed by the
    // user can be mistaken for it.
    request.connection.port = -1;
    // libpq reads PGSSLMODE itself; without it the commands check the
    // server's certificate as the computers do.
    if (!qEnvironmentVariableIsEmpty("PGSSLMODE"))
        request.connection.sslMode.clear();
    CliOptions options("school");
    addText(options, {"--host"}, request.connection.host);
    options.wholeNumber({"--port"}, 1, 65535, request.connection.port);
    addText(options, {"--database"}, request.connection.database);
    addText(options, {"--user"}, request.connection.user);
    // Options are added per action, so the parser does not know --tls outside init, nor --csv
    // outside import.
    if (action == "init")
        addText(options, {"--tls"}, request.tlsFolder);
    if (action == "import" || action == "password" || action == "report")
        addText(options, {"--class"}, request.className);
    if (action == "import") {
        addText(options, {"--csv"}, request.csv);
        options.flag({"--pictures"}, [&] { request.import.pictures = true; });
        options.flag({"--new-passwords"}, [&] { request.import.newPasswords = true; });
        // The ending is checked while parsing, before anything changes on the server; otherwise an
        // import could create passwords and then have no format to write them in.
        options.value({"-o", "--output"}, [&](const std::string& file) {
            request.output = QString::fromStdString(file);
            if (!request.output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) && !isPdf(request.output))
                options.fail("-o writes the login sheet as a .csv or .pdf file, not '" + file + "'");
        });
    }
    if (action == "password")
        addText(options, {"--pupil"}, request.pupil);
    if (action == "room") {
        addText(options, {"--name"}, request.room);
        options.value({"--classes"}, [&](const std::string& text) {
            // "1A, 1B," gives the two classes 1A and 1B: spaces around a name go, and so does the
            // empty piece after the last comma.
            for (const QString& name : QString::fromStdString(text).split(QLatin1Char(',')))
                if (!name.trimmed().isEmpty())
                    request.roomClasses.append(name.trimmed());
        });
        options.flag({"--new-password"}, [&] { request.newPassword = true; });
        addText(options, {"--password"}, request.roomPassword);
    }
    if (action == "report") {
        options.value({"--since"}, [&](const std::string& text) {
            const QDate day = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
            // The length test refuses text after the day, such as a time, which Qt's ISO parsing
            // can let through.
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
    // Skips args[0], the action, which has been dealt with above.
    if (!options.parse(std::vector<std::string>(args.begin() + 1, args.end())))
        return std::nullopt;
    // Trimmed before the checks, so a name of spaces counts as missing; the later steps use the
    // trimmed name. The chain below reports the first thing missing and stops there.
    request.className = request.className.trimmed();
    if ((action == "import" || action == "password" || action == "report") && request.className.isEmpty())
        options.fail("--class NAME is needed");
    else if (action == "import" && request.csv.isEmpty())
        options.fail("--csv FILE is needed");
    else if (action == "password" && request.pupil.trimmed().isEmpty())
        options.fail("--pupil NAME is needed");
    else if (action == "room" && request.room.isEmpty())
        options.fail("--name ROOM is needed");
    else if (!request.tlsFolder.isEmpty() && request.connection.host.isEmpty())
        options.fail("--tls needs --host with the server's name or address (or several, with commas)");
    // The checks after parse also report through options.fail, so the failed state has to be asked
    // for once more here.
    if (options.failed())
        return std::nullopt;
    return request;
}

// Opens the connection under the name "teacher". runSchoolCommand closes it by that same name, so
// the two have to stay alike. An invalid database becomes an empty optional after the reason has
// been printed.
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

// Asks for the database name first, for the closing message, then runs the school script on the
// same connection. Trouble in either step gives the unreachable status.
int runInit(QSqlDatabase db)
{
    QSqlQuery query(db);
    // The name comes from the server: with PGDATABASE or the user's default it is not in db.
    if (!query.exec(QStringLiteral("SELECT current_database()")) || !query.next()) {
        complain("the server did not say which database this is: " + describeError(query.lastError()).toStdString());
        return kUnreachable;
    }
    const QString database = query.value(0).toString();
    // Releases the result before the script uses the same connection; the name has been copied out
    // by then.
    query.finish();
    QString error;
    if (!runSchoolScript(db, &error)) {
        complain("the server refused the school schema, nothing of it was kept: " + error.toStdString());
        return kUnreachable;
    }
    std::printf("school schema ready in database %s\n", database.toUtf8().constData());
    return 0;
}

// openssl with the given arguments in folder; false after telling why.
bool runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    // openssl explains its failures on standard error; with the channels merged, readAll below
    // picks that text up.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // A program that could not be started, a run of over 60 seconds, a crash and an exit code
    // other than 0 all count as failure. A process still running after the wait is ended by
    // QProcess's destructor.
    if (!openssl.waitForFinished(60'000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        complain("openssl " + arguments.value(0).toStdString() + " failed: "
                 + (openssl.error() == QProcess::FailedToStart
                        ? std::string("openssl is not installed")
                        : QString::fromLocal8Bit(openssl.readAll()).toStdString()));
        return false;
    }
    return true;
}

// A certificate authority of the school's own and the server's certificate
// signed by it, for names (host names or addresses), in folder.
int makeCertificates(const QString& folder, const QStringList& names)
{
    // mkpath also succeeds when the folder is there already, so a prepared folder can be used.
    if (!QDir().mkpath(folder)) {
        complain("cannot make the folder " + folder.toStdString());
        return kCliWriteFailure;
    }
    const QDir dir(folder);
    // One of the four files is enough to stop, before anything is written: the openssl calls below
    // would replace the keys behind certificates that may be in use.
    for (const char* file : {"ca.crt", "ca.key", "server.crt", "server.key"})
        if (dir.exists(QLatin1String(file))) {
            complain(dir.filePath(QLatin1String(file)).toStdString()
                     + " exists already: this school has certificates (remove them to make new ones, and copy "
                       "the new ca.crt to every computer)");
            return kCliBadInput;
        }
    // An address (IPv4 or IPv6) is named as one, so libpq checks it as such.
    static const QRegularExpression address(
        QStringLiteral("^([0-9]{1,3}(\\.[0-9]{1,3}){3}|[0-9A-Fa-f:]*:[0-9A-Fa-f:.]*)$"));
    // Builds the list for subjectAltName, with "DNS:" before a host name and "IP:" before an
    // address, in the order given: hosts a and b become "DNS:a,DNS:b".
    QStringList alternatives;
    for (const QString& name : names)
        alternatives.append((address.match(name).hasMatch() ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + name);
    // Signing a request with openssl x509 does not take over the request's extensions by default,
    // so they are passed in a file of their own through -extfile.
    QFile extensions(dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write(("basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                             "extendedKeyUsage=serverAuth\nsubjectAltName="
                             + alternatives.join(QLatin1Char(',')) + QLatin1Char('\n'))
                                .toUtf8())
            < 0) {
        complain("cannot write " + extensions.fileName().toStdString());
        return kCliWriteFailure;
    }
    // Closing flushes the text to disk; openssl reads the file from another process.
    extensions.close();
    // Shared by the two calls that make a key. -nodes leaves the key unencrypted, so openssl does
    // not stop to ask for a passphrase.
    const QStringList key = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Three steps, each using files of an earlier one: the authority's key and self-signed
    // certificate, the server's key and request, then the request signed by the authority. The &&
    // stops at the first failure. The authority is valid for 3650 days and so outlasts the server
    // certificate's 1825.
    const bool made
        = runOpenssl(folder,
                     QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                         + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                       QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("3650"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=Pebblecount school CA"),
                                       QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                       QStringLiteral("-addext"),
                                       QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
        && runOpenssl(folder,
                      QStringList{QStringLiteral("req"), QStringLiteral("-new")} + key
                          + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                        QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                        QStringLiteral("/CN=") + names.first()})
        && runOpenssl(folder,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                       QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-out"), QStringLiteral("server.crt"), QStringLiteral("-days"),
                       QStringLiteral("1825"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    // The request, the extensions and the serial file from -CAcreateserial are working files,
    // removed whether or not the steps succeeded.
    QFile::remove(dir.filePath(QStringLiteral("server.csr")));
    QFile::remove(dir.filePath(QStringLiteral("server.ext")));
    QFile::remove(dir.filePath(QStringLiteral("ca.srl")));
    if (!made)
        return kCliWriteFailure;
    // The private keys are unencrypted, so the files are limited to their owner.
    for (const char* secret : {"ca.key", "server.key"})
        QFile::setPermissions(dir.filePath(QLatin1String(secret)), QFile::ReadOwner | QFile::WriteOwner);
    // The absolute path lets the printed commands work from whatever folder they are run in. The
    // arguments below follow the order of the format: the names, this path four times, then the
    // first name for PGHOST.
    const QByteArray at = QDir(folder).absolutePath().toUtf8();
    std::printf("certificates for %s made in %s:\n"
                "  ca.key      the school's certificate authority: keep it secret, off the network\n"
                "  ca.crt      copy to every computer and every teacher\n"
                "  server.crt, server.key   for the PostgreSQL server\n"
                "On the server:\n"
                "  sudo install -o postgres -g postgres -m 644 %s/server.crt /etc/postgresql/15/main/server.crt\n"
                "  sudo install -o postgres -g postgres -m 600 %s/server.key /etc/postgresql/15/main/server.key\n"
                "  in /etc/postgresql/15/main/postgresql.conf:\n"
                "    ssl = on\n"
                "    ssl_cert_file = '/etc/postgresql/15/main/server.crt'\n"
                "    ssl_key_file = '/etc/postgresql/15/main/server.key'\n"
                "  in pg_hba.conf only hostssl lines for the school (see docs/school-server.md), then\n"
                "  sudo systemctl reload postgresql\n"
                "On every computer:\n"
                "  sudo install -m 644 %s/ca.crt /etc/pebblecount/school-ca.crt\n"
                "  and in /etc/pebblecount/pebblecount.ini, group [school]:\n"
                "    sslmode=verify-full\n"
                "    sslrootcert=/etc/pebblecount/school-ca.crt\n"
                "For the teacher's commands:\n"
                "  export PGSSLMODE=verify-full PGSSLROOTCERT=/etc/pebblecount/school-ca.crt PGHOST=%s\n",
                names.join(QStringLiteral(", ")).toUtf8().constData(), at.constData(), at.constData(), at.constData(),
                at.constData(), names.first().toUtf8().constData());
    return 0;
}

// Makes one CSV cell. The guard against formulas comes before the quoting, so that the apostrophe
// ends up inside the quotes.
QString csvCell(const QString& text)
{
    QString cell = text;
    // Spreadsheet programs take a cell that begins with one of these characters as a formula or
    // may strip it; "=1+2" is written as "'=1+2" and stays text.
    if (!cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.front()))
        cell.prepend(QLatin1Char('\''));
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')))
        return cell;
    // A cell with a comma, quote or newline is quoted and its own quotes doubled: Li "Bo", Wu
    // becomes "Li ""Bo"", Wu".
    return QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// An empty password means none was given out this time, and the cell says that the old one stays.
// A picture password is a row of keys joined by "-"; the cell shows the pictures' names with
// arrows between them and then the keys in brackets.
QString passwordCell(const PupilLogin& login)
{
    if (login.password.isEmpty())
        return QStringLiteral("（沿用原密码）");
    if (!login.pictures)
        return login.password;
    QStringList names;
    for (const QString& key : login.password.split(QLatin1Char('-')))
        names.append(pdfsheet::pictureName(key));
    return names.join(QStringLiteral(" → ")) + QStringLiteral(" (") + login.password + QLatin1Char(')');
}

// The class's login sheet: a CSV on standard output or in a file, or cards
// to cut in a PDF.
int writeLoginSheet(const QString& className, const QList<PupilLogin>& logins, const QString& output)
{
    // The PDF gets the password and the pictures flag as they are, while the CSV below gets the
    // text made by passwordCell.
    if (isPdf(output)) {
        QList<pdfsheet::LoginCard> cards;
        for (const PupilLogin& login : logins)
            cards.append({login.name, login.login, login.password, login.pictures});
        // writePdf returns the reason for a failure, and an empty text when the file was written.
        const std::wstring failure = pdfsheet::writePdf(
            pdfsheet::loginSheet(className, cards, QString::fromStdWString(mixed::kDefaultWebAddress)),
            std::filesystem::path(QFile::encodeName(output).toStdString()));
        if (!failure.empty()) {
            complain(QString::fromStdWString(failure).toStdString());
            return kCliWriteFailure;
        }
        return 0;
    }
    QString csv = QStringLiteral("姓名,登录名,密码\n");
    for (const PupilLogin& login : logins)
        csv += csvCell(login.name) + QLatin1Char(',') + login.login + QLatin1Char(',') + csvCell(passwordCell(login))
            + QLatin1Char('\n');
    // The sheet on standard output goes without the byte-order mark that the file gets.
    if (output.isEmpty()) {
        std::fputs(csv.toUtf8().constData(), stdout);
        return 0;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier sheet as it was. The permissions are set before the first byte, so the
    // passwords are not readable to others in between.
    QSaveFile file(output);
    // The passwords: for the teacher's eyes only.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write("\xEF\xBB\xBF" + csv.toUtf8()) < 0 || !file.commit()) {
        complain("cannot write " + output.toStdString() + ": " + file.errorString().toStdString());
        return kCliWriteFailure;
    }
    return 0;
}

// Adds the list to the class, writes the sheet and then prints the summary. The status returned is
// that of the sheet, since a failed import has left earlier.
int runImport(QSqlDatabase db, const SchoolRequest& request, const PupilList& list)
{
    QString error;
    QList<PupilLogin> logins;
    // Gives the number of pupils added, with 0 as a normal result when all are listed already; a
    // negative number means failure, with the reason in error.
    const int added = importClassList(db, request.className, list.names, &error, &logins, request.import);
    if (added < 0) {
        complain("nothing imported: " + error.toStdString());
        return kUnreachable;
    }
    // The sheet first: the summary line on standard error does not mix into a CSV on standard output.
    const int written = writeLoginSheet(request.className, logins, request.output);
    // Names that were not added count as already listed: 30 names with 4 added give 26.
    std::fprintf(request.output.isEmpty() ? stderr : stdout, "%s: %d pupils added, %d already on the list\n",
                 request.className.toUtf8().constData(), added, int(list.names.size()) - added);
    // A failed sheet does not undo the import. The passwords just made are lost with the sheet, so
    // the message points to the option that makes new ones.
    if (written != 0)
        complain("the pupils are on the server: print their sheet with --new-passwords");
    return written;
}

// An empty password from resetPupilPassword means failure, with the reason in error; a new one is
// printed alone on its line, easy for a script to take.
int runPassword(QSqlDatabase db, const SchoolRequest& request)
{
    QString error;
    // Trimmed here because parseRequest tests the trimmed name but keeps the text as typed.
    const QString password = resetPupilPassword(db, request.className, request.pupil.trimmed(), &error);
    if (password.isEmpty()) {
        complain(error.toStdString());
        // The exit code hangs on the word "refused" in the error text, so rewording that message
        // changes the status. runRoom uses the same test.
        return error.contains(QLatin1String("refused")) ? kCliBadInput : kUnreachable;
    }
    std::printf("%s\n", password.toUtf8().constData());
    return 0;
}

int runRoom(QSqlDatabase db, const SchoolRequest& request)
{
    QString error;
    // No value means failure; an empty password means success with the old password still in
    // force, which is reported as unchanged below.
    const std::optional<QString> password
        = setRoom(db, request.room, request.roomClasses, request.newPassword, &error, request.roomPassword);
    if (!password) {
        complain(error.toStdString());
        return error.contains(QLatin1String("refused")) ? kCliBadInput : kUnreachable;
    }
    std::printf("user=pebblecount_room_%s\n", request.room.toUtf8().constData());
    if (password->isEmpty())
        std::printf("(password unchanged)\n");
    else
        std::printf("password=%s\n", password->toUtf8().constData());
    return 0;
}

// Reads the class once, then formats the same pupils as a PDF table or as CSV, depending on the
// ending of output.
int runReport(QSqlDatabase db, const QString& className, std::optional<QDate> since, const QString& output)
{
    QString error;
    // Tells a class that does not exist, which is the user's input, from trouble with the server,
    // so that each gets its own exit code.
    bool classMissing = false;
    const auto pupils = readClassReport(db, className, since, &error, &classMissing);
    if (!pupils) {
        complain(error.toStdString());
        return classMissing ? kCliBadInput : kUnreachable;
    }
    if (isPdf(output)) {
        const ReportTable table = classReportTable(*pupils);
        const std::wstring failure = pdfsheet::writePdf(
            pdfsheet::wrappedTableSheet(QStringLiteral("班级报告 ") + className,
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
    // Put in place at commit, so an earlier report survives a failed write. Unlike the login sheet
    // it keeps the default permissions.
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
    // Prints every problem as file:line: text before giving up, so the teacher can mend the list
    // in one go. A single problem refuses the whole list.
    for (const PupilListProblem& problem : list.problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.toUtf8().constData(), problem.line, problem.text.toUtf8().constData());
    if (!list.problems.isEmpty()) {
        complain("nothing imported: fix the lines above");
        return std::nullopt;
    }
    // A list can be free of problems and still hold no names; it is refused here so that an import
    // always has somebody to work on.
    if (list.names.isEmpty()) {
        complain("nothing imported: " + path.toStdString() + " holds no names");
        return std::nullopt;
    }
    return list;
}

int runSchool(const SchoolRequest& request)
{
    // Comes before connecting, since certificates are made for a server that may not be running
    // with them yet. With --tls the host option holds the names for the certificate, split at the
    // commas, not a server to connect to.
    if (!request.tlsFolder.isEmpty())
        return makeCertificates(request.tlsFolder, request.connection.host.split(QLatin1Char(','), Qt::SkipEmptyParts));
    std::optional<PupilList> list;
    // For import the list is read here, and a failure leaves at once; that is why *list further
    // down holds a value. Other actions skip the reading through the &&.
    if (request.action == "import" && !(list = readPupilList(request.csv)))
        return kCliBadInput;
    const std::optional<QSqlDatabase> db = connectTeacher(request.connection);
    if (!db)
        return kUnreachable;
    if (request.action == "init")
        return runInit(*db);
    if (request.action == "import")
        return runImport(*db, request, *list);
    if (request.action == "password")
        return runPassword(*db, request);
    if (request.action == "room")
        return runRoom(*db, request);
    // Reached by elimination: report is the one action left. An action added to kActions needs its
    // own branch above, or it would run as a report.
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
    // QCoreApplication keeps referring to argc and argv for as long as it lives, so they are
    // static and not temporaries.
    static char name[] = "pebblecount-cli";
    static char* argv[] = {name, nullptr};
    // One of the two is created, as a process may hold a single Qt application object. Both are
    // declared out here so that the one made lives until the function returns.
    std::optional<pdfsheet::GuiSession> gui;
    std::optional<QCoreApplication> application;
    if (isPdf(request->output))
        gui.emplace();
    else
        application.emplace(argc, argv);
    const int status = runSchool(*request);
    // Called after runSchool has returned, when its own database handles are gone, as Qt wants no
    // copy in use when a connection is removed, and while the application object still exists. It
    // also runs when no connection was opened, for instance after --tls.
    closeConnection(QStringLiteral("teacher"));
    return status;
}

// Set up together with the program's other static objects; it hands the command's name, its help
// and runSchoolCommand to CliRegistration, and nothing in this namespace uses it by name. The help
// repeats rules kept in code, such as the options of each action, the accepted file endings and
// the exit codes, so a change in parseRequest or runSchool has to be carried over to the text.
const CliRegistration registration({
    "school",
    90,
    "the school server: make it, load class lists and logins, print class reports",
    "school init|import|password|room|report [options]\n"
    "  Works on the school server (PostgreSQL) as a teacher or, for init, as\n"
    "  its administrator. The connection follows libpq: PGHOST, PGPORT,\n"
    "  PGUSER, PGDATABASE, PGSSLMODE, PGSSLROOTCERT and the password in\n"
    "  ~/.pgpass (or PGPASSWORD); --host, --port, --database and --user\n"
    "  override them. Without PGSSLMODE the server's certificate is checked\n"
    "  (verify-full): give PGSSLROOTCERT the school's ca.crt.\n"
    "  school init\n"
    "      makes the school schema and its roles (tools/school-server.sql),\n"
    "      statement by statement: any failure keeps nothing and exits 1.\n"
    "  school init --tls FOLDER --host NAME[,NAME...]\n"
    "      makes the school's certificate authority and the server's\n"
    "      certificate for those names in FOLDER (with openssl; no server\n"
    "      needed) and prints what to copy to the server and the computers.\n"
    "  school import --class NAME --csv FILE [--pictures] [--new-passwords]\n"
    "                [-o SHEET.csv|SHEET.pdf]\n"
    "      adds the pupils of a class list (at most 200): UTF-8 CSV (byte-order\n"
    "      mark or not), one pupil per line, the name in the first column, an\n"
    "      optional heading line \"姓名\" or \"name\". Bad lines are reported\n"
    "      by number and nothing is loaded; names already listed stay. Each\n"
    "      new pupil gets a login and a password, printed once on the login\n"
    "      sheet (CSV on standard output, or -o; a PDF of cards to cut);\n"
    "      --pictures gives three pictures instead (grades 1-2),\n"
    "      --new-passwords a new password to every listed pupil.\n"
    "  school password --class NAME --pupil NAME\n"
    "      prints a new password for one pupil.\n"
    "  school room --name ROOM [--classes \"一(1)班,一(2)班\"] [--new-password]\n"
    "              [--password TEXT]\n"
    "      the room's listing login pebblecount_room_ROOM, which lists only\n"
    "      those classes' names; prints its user= and password= for the\n"
    "      computers' pebblecount.ini. --password sets the one the computers\n"
    "      have again (after the login changed its own).\n"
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
