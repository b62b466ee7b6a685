#pragma once
#include <QString>

// The settings folder and the learning record in it, with the permissions
// they need. A child's own folder is private (700, its files 600); a folder
// shared by several accounts (ALLUSERSPROFILE) is written group-writable, so
// every account of the group the administrator gave its top folder (set-gid,
// see docs/school-server.md) can save there too.
enum class FolderUse {
    Private,
    Shared
};

// Makes the folder (ending in '/') and the empty record file if missing, and
// tightens a private folder made by an earlier version. In a shared folder
// the process writes group-writable files from then on (its umask keeps the
// group's write permission). False when the folder cannot be made.
bool prepareConfigFolder(const QString& folder, FolderUse use);

// The file name of the learning record in the settings folder.
inline const char* const kRecordFileName = "record.sqlite";
