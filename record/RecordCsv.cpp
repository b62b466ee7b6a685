#include "RecordCsv.h"

#include "record/RecordStore.h"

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

void appendRow(QByteArray& out, const ExportRow& r)
{
    const QString* const before[] = {&r.profile};
    const QString* const session[] = {&r.sessionUuid, &r.startedAt, &r.endedAt, &r.settings, &r.outcome,
                                      &r.score,       &r.level,     &r.seq,     &r.problem,  &r.answer};
    const QString* const after[] = {&r.verdict, &r.shown, &r.seconds, &r.answeredAt};
    for (const QString* field : before)
        appendField(out, *field);
    out += ',';
    appendField(out, moduleTitle(r.module));
    for (const QString* field : session) {
        out += ',';
        appendField(out, *field);
    }
    out += ',';
    appendField(out, givenText(r.given));
    for (const QString* field : after) {
        out += ',';
        appendField(out, *field);
    }
    out += "\r\n";
}

QByteArray csvHeader()
{
    const QStringList names = {QStringLiteral("孩子"),       QStringLiteral("模块"),    QStringLiteral("场次"),
                               QStringLiteral("开始"),       QStringLiteral("结束"),    QStringLiteral("设置"),
                               QStringLiteral("结果"),       QStringLiteral("得分"),    QStringLiteral("关卡"),
                               QStringLiteral("序号"),       QStringLiteral("题目"),    QStringLiteral("正确答案"),
                               QStringLiteral("孩子的答案"), QStringLiteral("判定"),    QStringLiteral("看过答案"),
                               QStringLiteral("用时（秒）"), QStringLiteral("作答时间")};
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
