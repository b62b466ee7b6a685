#include "SchoolConfig.h"

#include <QFileInfo>
#include <QSettings>

std::optional<SchoolConfig> readSchoolConfig(const QStringList& iniFiles)
{
    for (const QString& file : iniFiles) {
        if (!QFileInfo(file).isFile())
            continue;
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("school"));
        const QString host = ini.value(QStringLiteral("host")).toString().trimmed();
        if (host.isEmpty())
            continue;
        SchoolConfig config;
        config.host = host;
        bool portOk = false;
        const int port = ini.value(QStringLiteral("port"), 5432).toInt(&portOk);
        config.port = portOk && port > 0 && port < 65536 ? port : 5432;
        config.database = ini.value(QStringLiteral("database"), QStringLiteral("pebblecount")).toString();
        config.user = ini.value(QStringLiteral("user")).toString();
        config.password = ini.value(QStringLiteral("password")).toString();
        // QSettings splits an unquoted list at commas already.
        const QVariant classes = ini.value(QStringLiteral("classes"));
        const QStringList names = classes.userType() == QMetaType::QStringList
            ? classes.toStringList()
            : classes.toString().split(QLatin1Char(','));
        for (const QString& name : names)
            if (!name.trimmed().isEmpty())
                config.classes.append(name.trimmed());
        return config;
    }
    return std::nullopt;
}
