/*
 * Keeps the program's single SchoolSync, its configuration and the credential file path in
 * function-local statics, made on first use. startSchoolSync() fills them and the getters hand out
 * what is there, so before it runs they give null, nothing or an empty path.
 */
#include "SchoolLink.h"

#include "DisplayScale.h"
#include "PebblecountApp.h"

#include "platform/Resources.h"
#include "record/sync/SchoolSync.h"

#include <QStandardPaths>

#include <memory>

namespace {
std::unique_ptr<SchoolSync>& instance()
{
    static std::unique_ptr<SchoolSync> sync;
    return sync;
}

std::optional<SchoolConfig>& config()
{
    static std::optional<SchoolConfig> settings;
    return settings;
}

QString& credentialFile()
{
    static QString file;
    return file;
}
} // namespace

void startSchoolSync(const QString& configDir)
{
    config() = readSchoolConfig(readableSettingsFiles(configDir));
    if (!config())
        return;
    credentialFile() = configDirFor(QString(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QLatin1String(kPupilCredentialFile);
    // The file name is appended as it is, so configDir must end in a separator.
    instance() = std::make_unique<SchoolSync>(config(), configDir + QStringLiteral("record.sqlite"), credentialFile(),
                                              SchoolSync::Timing());
}

void stopSchoolSync()
{
    // Pointers got from schoolSync() dangle from here on.
    instance().reset();
    config().reset();
}

const std::optional<SchoolConfig>& schoolConfig() { return config(); }

SchoolSync* schoolSync() { return instance().get(); }

QString pupilCredentialFile() { return credentialFile(); }
