/*
 * Writes practice records to a CSV file with Chinese headings, either in one go from the store or
 * from the queries object with progress reports and a way to stop. Both exports drive a
 * CsvFileWriter: open, add for each row, then commit, or cancel when something fails. The writer
 * gathers UTF-8 bytes in m_bytes and passes them on in chunks to the safe file writer, so the
 * target changes only at commit. A chunk that cannot be written does not stop the rows; the file
 * writer keeps that failure and commit returns it.
 */
#include "RecordCsv.h"

#include "platform/core/SafeFile.h"
#include "record/RecordQueries.h"
#include "record/RecordStore.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace record {

namespace {

// The buffer is written out once it reaches this size, so it may exceed it by part of a row.
constexpr qsizetype kChunkBytes = 1 << 20;

// A field quoted where it must be, straight on UTF-8 bytes (the four special
// characters are ASCII, so no multi-byte sequence holds them).
void appendField(QByteArray& out, const QByteArray& utf8)
{
    bool plain = true;
    for (char c : utf8)
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            plain = false;
            break;
        }
    if (plain) {
        out += utf8;
        return;
    }
    // A quote inside the field is doubled: a"b becomes "a""b".
    out += '"';
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendField(QByteArray& out, const QString& text) { appendField(out, text.toUtf8()); }

// The child's answers as "a; b" rather than JSON text, for a parent's eyes.
// The stored list is compact JSON; one without escapes is split by hand,
// which is most of the export's time saved.
QByteArray givenText(const QString& json)
{
    const QByteArray utf8 = json.toUtf8();
    if (utf8 == "[]")
        return {};
    // Cuts the two characters at either end and replaces the separators: ["12","15"] becomes 12;
    // 15. A quote inside an answer would be escaped in JSON, so with no backslash present "," can
    // only be a separator.
    if (utf8.startsWith("[\"") && utf8.endsWith("\"]") && !utf8.contains('\\'))
        return utf8.mid(2, utf8.size() - 4).replace("\",\"", "; ");
    return fromJsonList(json).join(QStringLiteral("; ")).toUtf8();
}

// An optional sign, digits and at most one point. A lone "-" has no digit and fails, as does
// "1e5".
bool isPlainNumber(const QByteArray& utf8)
{
    qsizetype i = utf8.startsWith('-') || utf8.startsWith('+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < utf8.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(utf8[i])))
            digits = true;
        else if (utf8[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// A cell a spreadsheet would run as a formula gets the apostrophe spreadsheets
// take for "text"; a plain number such as -3 stays a number.
bool looksLikeFormula(const QByteArray& utf8)
{
    // Only the first character raises suspicion: "-3+5" is marked, while "3+5" and "-3" are not.
    return !utf8.isEmpty() && QByteArrayView("=+-@\t\r").contains(utf8.front()) && !isPlainNumber(utf8);
}

void appendCell(QByteArray& out, const QByteArray& utf8)
{
    // The apostrophe goes on before quoting, so that it ends up inside the quotes as part of the
    // cell's text.
    appendField(out, looksLikeFormula(utf8) ? '\'' + utf8 : utf8);
}

void appendCell(QByteArray& out, const QString& text) { appendCell(out, text.toUtf8()); }

QString outcomeText(const QString& outcome)
{
    static const std::pair<const char*, const char*> words[] = {
        {"finished", "做完"}, {"ended", "提前结束"}, {"left", "中途离开"},    {"won", "赢"},
        {"lost", "输"},       {"played", "玩过"},    {"interrupted", "中断"},
    };
    for (const auto& [stored, shown] : words)
        if (outcome == QLatin1String(stored))
            return QString::fromUtf8(shown);
    // An outcome the table does not list is shown as stored instead of being lost.
    return outcome;
}

QString verdictText(const QString& verdict, int answers)
{
    // A right answer is split by the number of tries: right at once, or corrected after a wrong
    // one.
    if (verdict == QLatin1String(kRight))
        return isRightFirstTry(verdict, answers) ? QStringLiteral("对") : QStringLiteral("改对");
    if (verdict == QLatin1String(kWrong))
        return QStringLiteral("错");
    if (verdict == QLatin1String(kShown))
        return QStringLiteral("看了答案");
    if (verdict == QLatin1String(kSkipped))
        return QStringLiteral("没做");
    return verdict;
}

void appendRow(QByteArray& out, const ExportRow& r, LocalDays& local)
{
    // A problem with no number of its own, empty or "0", shows its seq instead.
    const bool numbered = !r.number.isEmpty() && r.number != QLatin1String("0");
    // These eleven cells, the child's answers and the four after them must keep the order of the
    // sixteen names in csvHeader().
    const QString cells[] = {r.profile,
                             moduleTitle(r.module),
                             local.wallClock(r.startedAt),
                             r.endedAt.isEmpty() ? QString() : local.wallClock(r.endedAt),
                             r.settings,
                             outcomeText(r.outcome),
                             r.score,
                             r.level,
                             numbered ? r.number : r.seq,
                             r.problem,
                             r.answer};
    bool first = true;
    for (const QString& cell : cells) {
        if (!first)
            out += ',';
        first = false;
        appendCell(out, cell);
    }
    out += ',';
    // Added apart from the arrays because givenText() already returns UTF-8, which saves a
    // conversion to QString and back.
    appendCell(out, givenText(r.given));
    const QString after[] = {verdictText(r.verdict, answerCount(r.given)),
                             r.shown == QLatin1String("1") ? QStringLiteral("是") : QString(), r.seconds,
                             r.answeredAt.isEmpty() ? QString() : local.wallClock(r.answeredAt)};
    for (const QString& cell : after) {
        out += ',';
        appendCell(out, cell);
    }
    out += "\r\n";
}

QByteArray csvHeader()
{
    const QStringList names = {
        QStringLiteral("孩子"), QStringLiteral("模块"),     QStringLiteral("开始"),       QStringLiteral("结束"),
        QStringLiteral("设置"), QStringLiteral("结果"),     QStringLiteral("得分"),       QStringLiteral("关卡"),
        QStringLiteral("序号"), QStringLiteral("题目"),     QStringLiteral("正确答案"),   QStringLiteral("孩子的答案"),
        QStringLiteral("判定"), QStringLiteral("看过答案"), QStringLiteral("用时（秒）"), QStringLiteral("作答时间")};
    QByteArray out;
    for (const QString& name : names) {
        if (!out.isEmpty())
            out += ',';
        // The names are fixed text, so they need quoting at most and no check for formulas.
        appendField(out, name);
    }
    return out + "\r\n";
}

// Why a save failed, as the system says it.
QString saveErrorText(pebble::SaveResult result)
{
    // The refusals that carry no errno borrow the one whose system message fits; None gives an
    // empty text, so a success clears m_error.
    switch (result.error) {
    case pebble::SaveError::None:
        return {};
    case pebble::SaveError::ReadOnly:
        return QString::fromLocal8Bit(std::strerror(EACCES));
    case pebble::SaveError::OwnedByOther:
        return QString::fromLocal8Bit(std::strerror(EPERM));
    case pebble::SaveError::NotAFile:
        return QString::fromLocal8Bit(std::strerror(EINVAL));
    case pebble::SaveError::System:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(result.code));
}

} // namespace

bool CsvFileWriter::open()
{
    const QByteArray name = QFile::encodeName(m_path);
    const pebble::SaveResult begun = m_file.begin(std::string_view(name.constData(), std::size_t(name.size())));
    m_error = saveErrorText(begun);
    if (!begun)
        return false;
    // The UTF-8 byte order mark, by which spreadsheets recognise the encoding; without it the
    // Chinese text may be misread. Plain assignment also drops anything left in the buffer.
    m_bytes = "\xEF\xBB\xBF";
    m_bytes += csvHeader();
    return true;
}

void CsvFileWriter::add(const ExportRow& row)
{
    appendRow(m_bytes, row, m_local);
    // Counts rows taken into the buffer, not rows already on disk.
    ++m_rows;
    if (m_bytes.size() >= kChunkBytes)
        writeOut();
}

// The rows go to the new file a chunk at a time, so a big export holds no copy of itself.
void CsvFileWriter::writeOut()
{
    const pebble::SaveResult written
        = m_file.append(std::string_view(m_bytes.constData(), std::size_t(m_bytes.size())));
    // Emptied even after a failure, so the buffer stays small while the remaining rows still
    // arrive.
    m_bytes.clear();
    if (!written)
        m_error = saveErrorText(written);
}

bool CsvFileWriter::commit()
{
    // Sends the last partial chunk, which for an export without rows is just the header. Its
    // result needs no check here, because m_file.commit() returns an earlier failure again.
    writeOut();
    const pebble::SaveResult saved = m_file.commit();
    m_bytes = QByteArray();
    m_error = saveErrorText(saved);
    return bool(saved);
}

void CsvFileWriter::cancel()
{
    // m_error is left alone: fileFailed below asks for errorString() only after cancelling.
    m_file.cancel();
    m_bytes = QByteArray();
}

bool exportCsvFile(RecordStore& store, const QString& path, const QUuid& profile, const QDateTime& since, int* rowCount,
                   QString* error)
{
    CsvFileWriter writer(path);
    const auto fail = [&](const QString& why) {
        writer.cancel();
        if (error)
            *error = why;
        return false;
    };
    if (!writer.open())
        return fail(writer.errorString());
    // A full disk does not end this loop; the failure comes out at commit() below. A failed read
    // is reported with the store's own error.
    if (!store.forEachExportRow(profile, since, [&](const ExportRow& row) { writer.add(row); }))
        return fail(store.lastError());
    if (!writer.commit())
        return fail(writer.errorString());
    // Set only on success, so a failed export leaves the caller's value as it was.
    if (rowCount)
        *rowCount = writer.rowCount();
    return true;
}

CsvExport exportCsvFile(RecordQueries& queries, const QString& path, const QUuid& profile, const QDateTime& since,
                        const std::function<bool(int done, int total)>& progress)
{
    constexpr int kRowsBetweenReports = 2000;
    CsvExport outcome;
    CsvFileWriter writer(path);
    const auto fileFailed = [&] {
        writer.cancel();
        outcome.error = writer.errorString();
        return outcome;
    };
    const auto recordFailed = [&] {
        writer.cancel();
        outcome.recordFailed = true;
        // The low byte is SQLite's primary result code; the extended code 266 (a read error)
        // becomes 10, the general I/O error.
        outcome.error = describeSqliteCode(queries.lastError().nativeErrorCode().toInt() & 0xFF);
        return outcome;
    };
    const auto stopped = [&] {
        writer.cancel();
        outcome.cancelled = true;
        return outcome;
    };
    if (!writer.open())
        return fileFailed();
    // A total of -1 says that the rows are not counted yet. This first report lets the caller stop
    // before any query runs.
    if (!progress(0, -1))
        return stopped();
    const int total = queries.exportRowCount(profile, since);
    if (total < 0)
        return recordFailed();
    bool stopping = false;
    const bool read = queries.forEachExportRow(profile, since, [&](const ExportRow& row) {
        writer.add(row);
        // A false from progress is remembered in stopping, because the result of the read alone
        // could not tell a stop from a failure.
        if (writer.rowCount() % kRowsBetweenReports == 0 && !progress(writer.rowCount(), total))
            stopping = true;
        return !stopping;
    });
    // Stopping is tested before a failed read, so a cancelled export is never reported as a record
    // error. After a full read the final count is reported, the last chance to stop before
    // commit() replaces the file: 4500 rows give reports at 0, 2000, 4000 and 4500.
    if (stopping || (read && !progress(writer.rowCount(), total)))
        return stopped();
    if (!read)
        return recordFailed();
    if (!writer.commit())
        return fileFailed();
    outcome.ok = true;
    outcome.rows = writer.rowCount();
    return outcome;
}

} // namespace record
