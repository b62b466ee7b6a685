/*
 * Takes a learning command from its arguments to a child's record: find the file, open it, then
 * look up a profile or read a day. Failures come back as a status or an empty optional, so the
 * command decides how to end. The order matters: the application object comes before the store is
 * opened, and the store must be open before childNamed reads its profiles.
 */
#include "learning_common.h"
#include "CliCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace cli {

QString defaultRecordPath()
{
    // Windows sets this variable; where it is unset or empty, Qt's per-user configuration folder
    // is the base.
    const QString allUsers = qEnvironmentVariable("ALLUSERSPROFILE");
    const QString base
        = allUsers.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : allUsers;
    return QDir(base).filePath(QStringLiteral("Pebblecount/Config/record.sqlite"));
}

std::unique_ptr<QCoreApplication> sqlApplication()
{
    // QCoreApplication keeps references to argc and argv, so they are static and outlive this
    // call.
    static int argc = 1;
    static char name[] = "pebblecount-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The store opens its own file: path serves only the check and the messages, so it must be the
// store's path.
int openForReading(const std::string& command, const QString& path, record::RecordStore& store)
{
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "pebblecount-cli %s: no such file '%s'\n", command.c_str(), local(path).c_str());
        return kCliBadInput;
    }
    const record::OpenResult opened = store.openForReading();
    if (store.isOpen())
        return 0;
    const char* why = opened == record::OpenResult::Damaged ? "the file is damaged"
        : opened == record::OpenResult::Newer               ? "written by a newer version"
                                                            : "cannot open it";
    std::fprintf(stderr, "pebblecount-cli %s: cannot read '%s': %s (%s)\n", command.c_str(), local(path).c_str(), why,
                 local(store.lastError()).c_str());
    return kCliWriteFailure;
}

std::optional<record::Profile> childNamed(const std::string& command, record::RecordStore& store, const QString& name)
{
    for (const record::Profile& p : store.profiles())
        if (p.name == name)
            return p;
    std::fprintf(stderr, "pebblecount-cli %s: no child named '%s'\n", command.c_str(), local(name).c_str());
    return std::nullopt;
}

std::optional<QDate> dayFrom(const std::string& text)
{
    const QDate day = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
    // Qt's ISO parser can accept text after the date, as in "2024-05-01T08:00"; the length check
    // refuses that.
    if (!day.isValid() || text.size() != 10)
        return std::nullopt;
    return day;
}

} // namespace cli
