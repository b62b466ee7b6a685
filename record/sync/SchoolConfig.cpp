/*
 * Reads the school server's settings from ini files and keeps pupils' logins in another ini file
 * with a group for each local profile. The settings come whole from the first file that names a
 * host, with a default or a safe value for what is absent or unusable. A stored login is combined
 * with these settings by asLogin to reach the same server as that pupil. Saving narrows the file's
 * mode before the password is written and again afterwards, because the write can replace the
 * file.
 */
#include "SchoolConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QStringList kSslModes{QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
                            QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// An unknown mode would let libpq refuse every connection with an English
// message; the safest mode stands in for it.
QString sslModeFrom(const QString& text)
{
    // " Require " is read as "require". A missing setting arrives as an empty text, which is not
    // in the list, and so becomes verify-full.
    const QString mode = text.trimmed().toLower();
    return kSslModes.contains(mode) ? mode : QStringLiteral("verify-full");
}

// An empty file of mode 600, or the existing one narrowed to it.
bool makePrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // There is no O_TRUNC, so the logins already in the file stay. O_NOFOLLOW makes the open fail
    // when the path itself is a symbolic link.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // The mode given to open applies to a newly made file only; fchmod narrows one that was there
    // before, and works on the very file that was opened.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}
} // namespace

std::optional<SchoolConfig> readSchoolConfig(const QStringList& iniFiles)
{
    // Files are not merged: once one has a host, the later ones are not looked at, even for
    // settings it lacks.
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
        // Text that is no number, or a number outside 1 to 65535, gives 5432: both "abc" and
        // "70000" do.
        config.port = portOk && port > 0 && port < 65536 ? port : 5432;
        config.database = ini.value(QStringLiteral("database"), QStringLiteral("pebblecount")).toString();
        config.user = ini.value(QStringLiteral("user")).toString();
        config.password = ini.value(QStringLiteral("password")).toString();
        config.sslMode = sslModeFrom(ini.value(QStringLiteral("sslmode")).toString());
        config.sslRootCert = ini.value(QStringLiteral("sslrootcert")).toString().trimmed();
        // QSettings splits an unquoted list at commas already.
        const QVariant classes = ini.value(QStringLiteral("classes"));
        // A single class or a quoted list arrives as one text and is split here. Both ways then
        // share the loop below, which trims the names and drops blank ones: "A, ,B" gives A and B.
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

// The configuration is taken by value, so the caller's own keeps its login.
SchoolConfig asLogin(SchoolConfig config, const QString& user, const QString& password)
{
    config.user = user;
    config.password = password;
    return config;
}

QString pupilRole(qint64 pupilId) { return QStringLiteral("pebblecount_pupil_%1").arg(pupilId); }

QHash<QString, PupilCredential> readPupilCredentials(const QString& file)
{
    QHash<QString, PupilCredential> credentials;
    if (!QFileInfo(file).isFile())
        return credentials;
    QSettings ini(file, QSettings::IniFormat);
    // Each group's name is the profile it belongs to. endGroup has to match beginGroup, or the
    // next profile would be looked up inside this one.
    for (const QString& profile : ini.childGroups()) {
        ini.beginGroup(profile);
        PupilCredential credential{
            ini.value(QStringLiteral("class")).toString(), ini.value(QStringLiteral("name")).toString(),
            ini.value(QStringLiteral("role")).toString(), ini.value(QStringLiteral("password")).toString()};
        ini.endGroup();
        // A group without a role is no login and is left out, so a caller can take the presence of
        // a profile as having one.
        if (!credential.role.isEmpty())
            credentials.insert(profile, credential);
    }
    return credentials;
}

bool savePupilCredential(const QString& file, const QString& profileUuid, const PupilCredential& credential)
{
    const QString folder = QFileInfo(file).absolutePath();
    // The folder has to exist before the file can be made, and the file has to be private before
    // QSettings writes a password to it.
    if (!QDir().mkpath(folder) || !makePrivateFile(file))
        return false;
    {
        QSettings ini(file, QSettings::IniFormat);
        if (credential.role.isEmpty()) {
            // Removing the group's name takes all the keys below it; the other profiles stay.
            ini.remove(profileUuid);
        } else {
            ini.beginGroup(profileUuid);
            ini.setValue(QStringLiteral("class"), credential.className);
            ini.setValue(QStringLiteral("name"), credential.pupilName);
            ini.setValue(QStringLiteral("role"), credential.role);
            ini.setValue(QStringLiteral("password"), credential.password);
            ini.endGroup();
        }
        // QSettings would otherwise write later, when a failure could no longer be returned. The
        // block also ends its life before the last chmod, so it writes nothing after the mode is
        // set.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    // QSettings writes a new file and renames it over the old one.
    return ::chmod(QFile::encodeName(file).constData(), 0600) == 0;
}
