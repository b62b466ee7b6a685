#pragma once
#include "record/sync/SchoolConfig.h"

#include <QString>

#include <optional>

class SchoolSync;

// The program's link to a school server: started when pebblecount.ini (in the
// configuration folder, else the program's own: beside it or installed) has a "school/" group, it
// sends record.sqlite of the configuration folder in the background. Without
// that group nothing starts and schoolSync() is null.
void startSchoolSync(const QString& configDir);
void stopSchoolSync(); // waits for a round in progress to give up
SchoolSync* schoolSync();
// The school/ settings it was started with (for fetchClassLists), or none.
const std::optional<SchoolConfig>& schoolConfig();
