/*
 * Keeps one process-wide sender and its settings, both empty until a start finds a school
 * configured and emptied again by a stop.
 */
#include "SchoolLink.h"

#include "DisplayScale.h"

#include "platform/Resources.h"
#include "record/sync/SchoolSync.h"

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
} // namespace

void startSchoolSync(const QString& configDir)
{
    config() = readSchoolConfig(readableSettingsFiles(configDir));
    if (!config())
        return;
    // The file name is appended as is, so configDir must end with a separator.
    instance() = std::make_unique<SchoolSync>(config(), configDir + QStringLiteral("record.sqlite"));
}

void stopSchoolSync()
{
    // The sender goes first, while its settings still exist.
    instance().reset();
    config().reset();
}

const std::optional<SchoolConfig>& schoolConfig() { return config(); }

SchoolSync* schoolSync() { return instance().get(); }
