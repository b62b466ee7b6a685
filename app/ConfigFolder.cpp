#include "app/ConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(QDir::cleanPath(path)); }

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool ownedByUs(const QByteArray& path, struct stat& info)
{
    return ::lstat(path.constData(), &info) == 0 && info.st_uid == ::geteuid();
}

// Each missing level from the first that exists; a private folder is made
// 700 whatever the umask says.
bool makeFolders(const QString& folder, mode_t mode)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    for (const QString& path : missing) {
        const QByteArray name = native(path);
        if (::mkdir(name.constData(), mode) != 0 && errno != EEXIST)
            return false;
        if (mode == 0700)
            ::chmod(name.constData(), 0700);
    }
    return QFileInfo(folder).isDir();
}

// What an earlier version made with the plain umask (755 folders, 644 files):
// a private folder is closed to other accounts, a shared one opened to the
// group. Only what this account owns can be changed.
void adjustExisting(const QString& folder, FolderUse use)
{
    const auto adjust = [use](const QString& path, bool isFolder) {
        struct stat info {};
        const QByteArray name = native(path);
        if (!ownedByUs(name, info) || S_ISDIR(info.st_mode) != isFolder || S_ISLNK(info.st_mode))
            return;
        const mode_t mode = info.st_mode & 07777;
        const mode_t wanted
            = use == FolderUse::Private ? (mode & ~mode_t(077)) : (mode | (isFolder ? mode_t(070) : mode_t(060)));
        if (wanted != mode)
            ::chmod(name.constData(), wanted);
    };
    adjust(folder + QStringLiteral("/.."), true);
    adjust(folder, true);
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        adjust(file.filePath(), false);
}

// An empty file is a new SQLite database; made here it has the mode we want
// from the start, and SQLite gives its journal files the same.
void createRecordFile(const QString& folder, mode_t mode)
{
    const QByteArray name = native(folder + QLatin1Char('/') + QLatin1String(kRecordFileName));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return;
    ::fchmod(fd, mode);
    ::close(fd);
}

} // namespace

bool prepareConfigFolder(const QString& folder, FolderUse use)
{
    if (use == FolderUse::Shared) {
        const mode_t mask = ::umask(0);
        ::umask(mask & ~mode_t(070));
    }
    const mode_t folderMode = use == FolderUse::Private ? 0700 : 0777;
    if (!makeFolders(folder, folderMode))
        return false;
    adjustExisting(folder, use);
    createRecordFile(folder, use == FolderUse::Private ? 0600 : (0666 & ~currentUmask()));
    return true;
}
