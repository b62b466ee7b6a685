#include "SchoolLink.h"

#include "platform/Resources.h"
#include "record/sync/SchoolSync.h"

#include <memory>

namespace {
std::unique_ptr<SchoolSync>& instance()
{
    static std::unique_ptr<SchoolSync> sync;
    return sync;
}
} // namespace

void startSchoolSync(const QString& configDir)
{
    QStringList candidates;
    if (!configDir.isEmpty())
        candidates.append(configDir + QStringLiteral("pebblecount.ini"));
    candidates.append(pebble::programFile(QStringLiteral("pebblecount.ini")));
    std::optional<SchoolConfig> config = readSchoolConfig(candidates);
    if (!config)
        return;
    instance() = std::make_unique<SchoolSync>(std::move(config), configDir + QStringLiteral("record.sqlite"));
}

void stopSchoolSync() { instance().reset(); }

SchoolSync* schoolSync() { return instance().get(); }
