// pebblecount-cli record: the learning record per child, module and day, and its CSV export.
#include "CliCommand.h"

#include "platform/core/Utf8.h"
#include "record/LocalDays.h"
#include "record/RecordCsv.h"
#include "record/RecordQueries.h"
#include "record/RecordStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

// Declared outside the unnamed namespace on purpose: inside it, the name would be local to this
// file and would not link to the definition.
int runRecordAdd(const std::vector<std::string>& args); // cmd_record_add.cpp

namespace {

// An invalid since and an empty csv or database mean the option was not given. That holds because
// parse refuses empty values.
struct RecordOptions {
    QString profile;
    bool hasProfile = false;
    QDate since;
    QString csv;
    QString database;
};

// Only builds the path and creates nothing. ALLUSERSPROFILE is set by Windows; where it is missing
// or empty, Qt's general configuration folder is used.
QString defaultDatabase()
{
    const QString allUsers = qEnvironmentVariable("ALLUSERSPROFILE");
    const QString base
        = allUsers.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : allUsers;
    return QDir(base).filePath(QStringLiteral("Pebblecount/Config/record.sqlite"));
}

// Returns an error text, empty when the options are good.
std::string parse(const std::vector<std::string>& args, RecordOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The name is checked before the value, so an unknown option at the end is told as unknown
        // and not as lacking a value.
        if (arg != "--profile" && arg != "--since" && arg != "--csv" && arg != "--database")
            return "unknown option '" + arg + "'";
        if (i + 1 >= args.size() || args[i + 1].empty())
            return "missing value after " + arg;
        // Steps on to the value, so from here args[i] is the value and the loop's own ++i moves to
        // the next option.
        const QString value = QString::fromLocal8Bit(args[++i].c_str());
        if (arg == "--profile") {
            options.profile = value;
            options.hasProfile = true;
        } else if (arg == "--since") {
            options.since = QDate::fromString(value, Qt::ISODate);
            // The length test holds the text to the ten characters of YYYY-MM-DD, so a date with
            // something behind it is refused.
            if (!options.since.isValid() || value.size() != 10)
                return "not a date (YYYY-MM-DD): '" + args[i] + "'";
        } else if (arg == "--csv") {
            options.csv = value;
        } else {
            options.database = value;
        }
    }
    return {};
}

// A practice's answers and a game's (its deals, puzzles and matches) are
// counted alike but shown on their own lines; a game's rounds are counted
// apart and never weigh in accuracy. Skipped items are no answers.
struct DayLine {
    // Right never exceeds answered and won never exceeds rounds, since SummaryBuilder::count
    // raises the larger one of each pair first.
    int sessions = 0, answered = 0, right = 0, rounds = 0, won = 0;
    double seconds = 0;
};

// The export's seconds ("12.5"), read without the general number parser.
double secondsOf(const QString& text)
{
    // For "12.25" whole becomes 12; after the point scale goes to 0.1 and adds 0.2, then to 0.01
    // and adds 0.05. Empty text gives 0.
    double whole = 0, fraction = 0, scale = 1;
    bool point = false;
    for (QChar c : text) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (point)
                fraction += (scale /= 10) * (c.unicode() - u'0');
            else
                whole = whole * 10 + (c.unicode() - u'0');
        } else {
            // A sign, an exponent or a second point ends the short way, and the whole text is
            // parsed anew by Qt, which gives 0 if it is no number.
            return text.toDouble();
        }
    }
    return whole + fraction;
}

// UTF-8 text padded with spaces to width terminal columns (a Chinese
// character takes two).
QByteArray padded(const QString& text, int width)
{
    return QString::fromStdWString(pebble::padToWidth(text.toStdWString(), width)).toUtf8();
}

// child -> module (menu order, then any other by its key) -> local day
using Summary = std::map<std::tuple<QString, int, QString, QString>, DayLine>;

// Gives the module's place in the list of names, or the list's size for an unknown key, which
// sorts such modules behind the known ones. The key itself follows in the tuple and keeps two
// unknown modules apart.
int menuPosition(const QString& module)
{
    const auto& names = record::moduleNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (module == QLatin1String(names[i].key))
            return int(i);
    return int(names.size());
}

// The lines as the rows come, a set's rows one after another: the line of the
// set's day is looked up once per set.
class SummaryBuilder {
public:
    // Needs the rows of one set next to each other. If another set's rows came between them, the
    // set would be taken as new and counted again.
    void add(const record::ExportRow& row)
    {
        if (!m_line || row.sessionUuid != m_session) {
            // The day comes from the set's first row, so the rest of the set stays on that line.
            // As ISO text, the days sort in date order within the map.
            const QString day = m_local.dayOfStored(row.startedAt).toString(Qt::ISODate);
            // This creates the line with zeros if it is not there yet, even when the set turns out
            // to have no answer; printSummary leaves such lines out.
            m_line = &m_lines[{row.profile, menuPosition(row.module), row.module, day}];
            m_session = row.sessionUuid;
            m_counted = false;
        }
        count(*m_line, row);
    }
    const Summary& lines() const { return m_lines; }
    // Shared with runRecord, so --since and the lines of the summary use the same reckoning of
    // local days.
    record::LocalDays& localDays() { return m_local; }

private:
    void count(DayLine& line, const record::ExportRow& row)
    {
        // Comes before the set is counted, so a set of skipped items alone adds nothing.
        if (!record::isAnswered(row.verdict))
            return;
        // A set counts once something in it was answered.
        if (!m_counted) {
            // Raised once for each set: one skipped and two answered problems give one set and two
            // answers.
            ++line.sessions;
            m_counted = true;
        }
        // A round leaves before the answer figures, so it adds neither to the accuracy nor to the
        // minutes. It does count its set as practised, as that was done above.
        if (record::isGameRound(row.problem, row.answer, row.given)) {
            ++line.rounds;
            line.won += row.verdict == QLatin1String(record::kRight) ? 1 : 0;
            return;
        }
        ++line.answered;
        // Needs the number of answers given as well as the verdict, since a problem solved at a
        // later try must not count as right here.
        line.right += record::isRightFirstTry(row.verdict, record::answerCount(row.given)) ? 1 : 0;
        line.seconds += secondsOf(row.seconds);
    }

    Summary m_lines;
    record::LocalDays m_local;
    DayLine* m_line = nullptr; // the current set's (std::map keeps it in place)
    QString m_session;
    bool m_counted = false;
};

constexpr int kChildWidth = 12;
// Six Chinese characters at two columns each make the 12.
constexpr int kModuleWidth = 12; // 四则混合运算

void printSummary(const Summary& lines)
{
    // The widths in this heading and in the row format below must stay the same, or the columns no
    // longer line up.
    std::printf("%s %s %-10s %5s %6s %6s %8s %7s %6s %4s\n", padded(QStringLiteral("child"), kChildWidth).constData(),
                padded(QStringLiteral("module"), kModuleWidth).constData(), "day", "sets", "items", "right", "accuracy",
                "minutes", "rounds", "won");
    // The map's key order puts the lines by child, then menu place, then module, then day, so no
    // sorting is needed. The position serves only that order and is not printed.
    for (const auto& [key, line] : lines) {
        const auto& [child, position, moduleKey, day] = key;
        if (line.sessions == 0)
            continue; // visits with nothing answered are no practice
        const QString module = record::moduleTitle(moduleKey);
        // The dash avoids a division by zero when a line holds only game rounds. Otherwise the
        // share is rounded: 7 right of 9 is 77.8 and prints as 78%.
        const QByteArray accuracy
            = line.answered ? QByteArray::number(qRound(line.right * 100.0 / line.answered)) + '%' : "-";
        const QByteArray rounds = line.rounds ? QByteArray::number(line.rounds) : "-";
        // Tests rounds and not won, so a game lost three times shows 3 and 0, while a practice
        // without rounds shows two dashes.
        const QByteArray won = line.rounds ? QByteArray::number(line.won) : "-";
        // printf pads by bytes; a Chinese name would push the columns out of line.
        std::printf("%s %s %-10s %5d %6d %6d %8s %7.1f %6s %4s\n", padded(child, kChildWidth).constData(),
                    padded(module, kModuleWidth).constData(), day.toUtf8().constData(), line.sessions, line.answered,
                    line.right, accuracy.constData(), line.seconds / 60.0, rounds.constData(), won.constData());
    }
}

int runRecord(const std::vector<std::string>& args)
{
    // Must come before parse, which would refuse "add" as an unknown option. The subcommand gets
    // the arguments without that word.
    if (!args.empty() && args[0] == "add")
        return runRecordAdd({args.begin() + 1, args.end()});
    RecordOptions options;
    if (const std::string error = parse(args, options); !error.empty()) {
        std::fprintf(stderr, "pebblecount-cli record: %s\n", error.c_str());
        return kCliBadInput;
    }
    // Qt keeps a reference to argc and uses argv for as long as the application object lives, so
    // these are locals declared before it.
    int argc = 1;
    char name[] = "pebblecount-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv); // the SQL drivers are plugins

    const bool named = !options.database.isEmpty();
    const QString path = named ? options.database : defaultDatabase();
    // A missing file is an error only when the user named it. At the default place it just means
    // nothing was recorded yet, so the status is 0.
    if (!QFileInfo::exists(path)) {
        if (named) {
            std::fprintf(stderr, "pebblecount-cli record: no such file '%s'\n", path.toLocal8Bit().constData());
            return kCliBadInput;
        }
        std::printf("no learning record yet (%s)\n", path.toLocal8Bit().constData());
        return 0;
    }
    // Read only: a report never renames, creates or migrates the record.
    record::RecordStore store(record::StoreConfig::sqliteFile(path));
    const record::OpenResult opened = store.openForReading();
    // Whether the store is open decides; the result of opening only picks the words of the
    // message.
    if (!store.isOpen()) {
        const char* why = opened == record::OpenResult::Damaged ? "the file is damaged"
            : opened == record::OpenResult::Newer               ? "written by a newer version"
                                                                : "cannot open it";
        std::fprintf(stderr, "pebblecount-cli record: cannot read '%s': %s (%s)\n", path.toLocal8Bit().constData(), why,
                     store.lastError().toLocal8Bit().constData());
        return kCliWriteFailure;
    }
    // Stays null without --profile, and is then passed on as it is to the pass over the rows. With
    // --profile, a null value after the search means the name was not found.
    QUuid child;
    if (options.hasProfile) {
        for (const record::Profile& p : store.profiles())
            if (p.name == options.profile)
                child = p.uuid;
        if (child.isNull()) {
            std::fprintf(stderr, "pebblecount-cli record: no child named '%s'\n",
                         options.profile.toLocal8Bit().constData());
            return kCliBadInput;
        }
    }
    SummaryBuilder summary;
    // The local day's start is turned into UTC: at eight hours ahead, --since 2024-05-01 begins at
    // 16:00 UTC on April 30. Without the option, a null time is passed.
    const QDateTime since
        = options.since.isValid() ? summary.localDays().startOfDay(options.since).toUTC() : QDateTime();
    // One pass over the items: the summary and the CSV file (streamed) together.
    std::optional<record::CsvFileWriter> csv;
    // Opened before the pass, so a file that can't be written is told before any row is read.
    if (!options.csv.isEmpty() && !csv.emplace(options.csv).open()) {
        std::fprintf(stderr, "pebblecount-cli record: cannot write '%s': %s\n", options.csv.toLocal8Bit().constData(),
                     csv->errorString().toLocal8Bit().constData());
        return kCliWriteFailure;
    }
    // The summary and the export get the same rows from one reading, so their figures come from
    // the same data.
    const bool read = store.forEachExportRow(child, since, [&](const record::ExportRow& row) {
        summary.add(row);
        if (csv)
            csv->add(row);
    });
    // After a broken read the export is cancelled and no summary is printed, so partial figures
    // are not shown as whole ones.
    if (!read) {
        if (csv)
            csv->cancel();
        std::fprintf(stderr, "pebblecount-cli record: cannot read '%s': %s\n", path.toLocal8Bit().constData(),
                     store.lastError().toLocal8Bit().constData());
        return kCliWriteFailure;
    }
    // Printed before the commit, so the user still has the summary if the CSV file fails; the
    // status then tells of the failure.
    printSummary(summary.lines());
    if (csv && !csv->commit()) {
        std::fprintf(stderr, "pebblecount-cli record: cannot write '%s': %s\n", options.csv.toLocal8Bit().constData(),
                     csv->errorString().toLocal8Bit().constData());
        return kCliWriteFailure;
    }
    return 0;
}

// The help covers both forms of the command, since "record add" is reached through runRecord.
const CliRegistration registration({"record", 70, "the learning record per child, module and day; CSV export",
                                    "record [--profile NAME] [--since YYYY-MM-DD] [--csv FILE] [--database FILE]\n"
                                    "  Prints, per child, module and day, the sets, problems answered, right\n"
                                    "  at the first try, accuracy and minutes, and a game's rounds and rounds\n"
                                    "  won, of the learning record (record.sqlite in the\n"
                                    "  settings folder unless --database names another file). --csv also\n"
                                    "  writes every problem as a spreadsheet row (UTF-8 with a byte-order mark).\n"
                                    "record add --profile NAME --module mixed|column [--database FILE] < FILE\n"
                                    "  Records a set worked on paper from lines \"problem<TAB>given answer<TAB>\n"
                                    "  seconds<TAB>time\" (time as 2024-05-01T18:30:00), as the practice records\n"
                                    "  one: judged, its misses in the wrong-problem notebook. A bad line is told\n"
                                    "  by its number and then nothing is recorded.",
                                    runRecord});

} // namespace
