#include "RecordCsv.h"

#include "record/RecordStore.h"

#include <cctype>
#include <cstdlib>

namespace record {

namespace {

constexpr qsizetype kFlushBytes = 1 << 20;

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
    if (utf8.startsWith("[\"") && utf8.endsWith("\"]") && !utf8.contains('\\'))
        return utf8.mid(2, utf8.size() - 4).replace("\",\"", "; ");
    return fromJsonList(json).join(QStringLiteral("; ")).toUtf8();
}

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
    return !utf8.isEmpty() && QByteArrayView("=+-@\t\r").contains(utf8.front()) && !isPlainNumber(utf8);
}

void appendCell(QByteArray& out, const QByteArray& utf8)
{
    appendField(out, looksLikeFormula(utf8) ? '\'' + utf8 : utf8);
}

void appendCell(QByteArray& out, const QString& text) { appendCell(out, text.toUtf8()); }

// Stored UTC as the local time with its offset: what the clock on the wall said.
QString localTime(const QString& stored)
{
    const QDateTime utc = fromIsoUtc(stored);
    if (!utc.isValid())
        return stored;
    const QDateTime local = utc.toLocalTime();
    const int offset = local.offsetFromUtc();
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        + QStringLiteral("%1%2:%3")
              .arg(sign)
              .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
              .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString outcomeText(const QString& outcome)
{
    static const std::pair<const char*, const char*> words[] = {
        {"finished", "做完"}, {"ended", "提前结束"}, {"left", "中途离开"},    {"won", "赢"},
        {"lost", "输"},       {"played", "玩过"},    {"interrupted", "中断"},
    };
    for (const auto& [stored, shown] : words)
        if (outcome == QLatin1String(stored))
            return QString::fromUtf8(shown);
    return outcome;
}

QString verdictText(const QString& verdict, int answers)
{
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

int answerCount(const QString& json)
{
    return json.isEmpty() || json == QLatin1String("[]") ? 0 : int(fromJsonList(json).size());
}

void appendRow(QByteArray& out, const ExportRow& r)
{
    const bool numbered = !r.number.isEmpty() && r.number != QLatin1String("0");
    const QString cells[] = {r.profile,
                             moduleTitle(r.module),
                             localTime(r.startedAt),
                             r.endedAt.isEmpty() ? QString() : localTime(r.endedAt),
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
    appendCell(out, givenText(r.given));
    const QString after[] = {verdictText(r.verdict, answerCount(r.given)),
                             r.shown == QLatin1String("1") ? QStringLiteral("是") : QString(), r.seconds,
                             r.answeredAt.isEmpty() ? QString() : localTime(r.answeredAt)};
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
        appendField(out, name);
    }
    return out + "\r\n";
}

} // namespace

bool CsvFileWriter::open()
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_failed = true;
        m_error = m_file.errorString();
        return false;
    }
    m_buffer.reserve(kFlushBytes + 4096);
    m_buffer = "\xEF\xBB\xBF";
    m_buffer += csvHeader();
    return true;
}

void CsvFileWriter::add(const ExportRow& row)
{
    if (m_failed)
        return;
    appendRow(m_buffer, row);
    ++m_rows;
    if (m_buffer.size() >= kFlushBytes)
        flush();
}

void CsvFileWriter::flush()
{
    if (!m_failed && m_file.write(m_buffer) != m_buffer.size()) {
        m_failed = true;
        m_error = m_file.errorString();
    }
    m_buffer.clear();
}

bool CsvFileWriter::commit()
{
    flush();
    if (m_failed) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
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
    if (!store.forEachExportRow(profile, since, [&](const ExportRow& row) { writer.add(row); }))
        return fail(store.lastError());
    if (!writer.commit())
        return fail(writer.errorString());
    if (rowCount)
        *rowCount = writer.rowCount();
    return true;
}

} // namespace record
