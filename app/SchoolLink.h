#pragma once
#include "record/sync/SchoolConfig.h"

#include <QString>

#include <optional>

class SchoolSync;

// The program's link to a school server: started when pebblecount.ini (in the
// configuration folder, else the program's own: beside it or installed) has a "school/" group, it
// sends record.sqlite of the configuration folder in the background, each
// pupil under the login kept by 我是… in the user's own folder. Without that
// group nothing starts and schoolSync() is null.
void startSchoolSync(const QString& configDir);
void stopSchoolSync(); // gives a round in progress little time to give up
SchoolSync* schoolSync();
// The school/ settings it was started with (for fetchClassLists), or none.
const std::optional<SchoolConfig>& schoolConfig();
// school-pupils.ini in the user's private folder (also when the record sits
// in a folder shared by several accounts).
QString pupilCredentialFile();
