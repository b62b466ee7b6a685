#include "RecordCsv.h"

#include <QSaveFile>

namespace record {

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {
QByteArray joinFields(const QStringList& fields)
{
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& f : fields)
        escaped << csvField(f);
    return escaped.join(QLatin1Char(',')).toUtf8() + "\r\n";
}
}

QByteArray csvHeader()
{
    return joinFields({QStringLiteral("孩子"), QStringLiteral("模块"), QStringLiteral("场次"), QStringLiteral("开始"),
                       QStringLiteral("结束"), QStringLiteral("设置"), QStringLiteral("结果"), QStringLiteral("得分"),
                       QStringLiteral("关卡"), QStringLiteral("序号"), QStringLiteral("题目"), QStringLiteral("正确答案"),
                       QStringLiteral("孩子的答案"), QStringLiteral("判定"), QStringLiteral("看过答案"),
                       QStringLiteral("用时（秒）"), QStringLiteral("作答时间")});
}

QByteArray csvRow(const ExportRow& r)
{
    // The child's answers as "a; b" rather than JSON text, for a parent's eyes.
    return joinFields({r.profile, moduleTitle(r.module), r.sessionUuid, r.startedAt, r.endedAt, r.settings, r.outcome,
                       r.score, r.level, r.seq, r.problem, r.answer, fromJsonList(r.given).join(QStringLiteral("; ")),
                       r.verdict, r.shown, r.seconds, r.answeredAt});
}

bool writeCsv(QIODevice& out, const std::vector<ExportRow>& rows)
{
    QByteArray text("\xEF\xBB\xBF");
    text += csvHeader();
    for (const ExportRow& row : rows)
        text += csvRow(row);
    return out.write(text) == text.size();
}

bool writeCsvFile(const QString& path, const std::vector<ExportRow>& rows, QString* error)
{
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && writeCsv(file, rows) && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace record
