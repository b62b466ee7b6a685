#include "platform/core/SafeFile.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace pebble {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;             // as the kernel allows when it resolves a path
constexpr std::size_t kMaxNameStem = 120; // bytes of the file name kept in the temporary name

SaveResult systemError(int code) { return {SaveError::System, code}; }

// The file that writing to file really changes: symbolic links followed to
// the end, even to a file that does not exist yet. Sets exists and info when
// it does.
SaveResult resolve(fs::path& file, bool& exists, struct stat& info)
{
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (::lstat(file.c_str(), &info) != 0) {
            exists = false;
            return errno == ENOENT ? SaveResult{} : systemError(errno);
        }
        exists = true;
        if (!S_ISLNK(info.st_mode))
            return {};
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
        if (length < 0)
            return systemError(errno);
        if (static_cast<std::size_t>(length) >= target.size())
            return systemError(ENAMETOOLONG); // the link changed under us
        target.resize(static_cast<std::size_t>(length));
        const fs::path next(target);
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return systemError(ELOOP);
}

SaveResult checkReplaceable(const fs::path& file, const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return systemError(EISDIR);
    if (!S_ISREG(info.st_mode))
        return {SaveError::NotAFile, 0};
    // No write permission bit at all means read-only, also to the superuser.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return {SaveError::ReadOnly, 0};
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM ? SaveResult{SaveError::ReadOnly, 0} : systemError(errno);
    return {};
}

constexpr int kMaxTemporaryNumber = 1000000;
constexpr std::time_t kStaleAfterSeconds = 60; // no save of ours takes that long

// Whether name is one of our temporaries: "." + a name + "." + 1 to 6 digits + ".tmp".
bool isOurTemporaryName(const std::string& name)
{
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 1 + 1 + 1 + 1 + suffix.size() || name[0] != '.' || !name.ends_with(suffix))
        return false;
    const std::size_t digitsEnd = name.size() - suffix.size();
    std::size_t digitsStart = digitsEnd;
    while (digitsStart > 0 && digitsEnd - digitsStart < 7
           && std::isdigit(static_cast<unsigned char>(name[digitsStart - 1])))
        --digitsStart;
    const std::size_t digits = digitsEnd - digitsStart;
    return digits >= 1 && digits <= 6 && digitsStart >= 3 && name[digitsStart - 1] == '.';
}

// A save killed between writing and renaming leaves its temporary behind;
// the next save to the same folder removes ours once they are surely stale.
// Only regular files are touched, never what a link points to.
void removeStaleTemporaries(const fs::path& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return;
    const std::time_t now = std::time(nullptr);
    for (const fs::directory_entry& entry : entries) {
        if (!isOurTemporaryName(entry.path().filename().native()))
            continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && now - info.st_mtime > kStaleAfterSeconds)
            ::unlink(entry.path().c_str());
    }
}

// A new file beside file with a name nobody else uses: ".name.123456.tmp".
int createTemporary(const fs::path& file, mode_t mode, fs::path& temporary)
{
    thread_local std::mt19937 names{std::random_device{}()};
    std::string stem = file.filename().native();
    if (stem.size() > kMaxNameStem) {
        stem.resize(kMaxNameStem);
        while (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80)
            stem.pop_back(); // not in the middle of a UTF-8 character
        if (!stem.empty() && static_cast<unsigned char>(stem.back()) >= 0xC0)
            stem.pop_back();
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / ("." + stem + "." + std::to_string(names() % kMaxTemporaryNumber) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the new file the old one's owner, group and permissions. The owner
// must stay; a group the user may not give is left as the folder gives it.
SaveResult keepOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return systemError(errno);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (now.st_uid != old.st_uid)
            return {SaveError::OwnedByOther, 0};
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return systemError(errno);
    return {};
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// So that the rename itself survives a power cut; a folder that cannot be
// synced does not make the save fail.
void syncFolder(const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SaveResult saveFileSafely(const fs::path& file, std::string_view bytes) noexcept
{
    SafeFileWriter writer;
    if (SaveResult begun = writer.begin(file); !begun)
        return begun;
    if (SaveResult written = writer.append(bytes); !written)
        return written;
    return writer.commit();
}

SaveResult SafeFileWriter::begin(const fs::path& target) noexcept
{
    cancel();
    m_result = {};
    try {
        fs::path file = target;
        if (file.empty() || !file.has_filename())
            return m_result = systemError(file.empty() ? ENOENT : EISDIR);
        bool exists = false;
        struct stat old {};
        if (SaveResult resolved = resolve(file, exists, old); !resolved)
            return m_result = resolved;
        if (exists) {
            if (SaveResult replaceable = checkReplaceable(file, old); !replaceable)
                return m_result = replaceable;
        }
        removeStaleTemporaries(file.has_parent_path() ? file.parent_path() : fs::path("."));
        // Private until it has the old file's permissions.
        m_fd = createTemporary(file, exists ? 0600 : 0666, m_temporary);
        if (m_fd < 0)
            return m_result = systemError(errno);
        m_file = file;
        if (exists)
            m_result = keepOwnerAndMode(m_fd, old);
    } catch (const std::bad_alloc&) {
        m_result = systemError(ENOMEM);
    } catch (const std::system_error& error) { // listing the folder for stale temporaries failed midway
        m_result = systemError(error.code().value());
    }
    if (!m_result)
        cancel();
    return m_result;
}

SaveResult SafeFileWriter::append(std::string_view bytes) noexcept
{
    if (m_result && m_fd < 0)
        m_result = systemError(EBADF);
    if (m_result && !writeAll(m_fd, bytes))
        m_result = systemError(errno);
    return m_result;
}

SaveResult SafeFileWriter::commit() noexcept
{
    if (m_result && m_fd < 0)
        m_result = systemError(EBADF);
    if (m_result && ::fsync(m_fd) != 0)
        m_result = systemError(errno);
    if (m_fd >= 0 && ::close(m_fd) != 0 && m_result)
        m_result = systemError(errno);
    m_fd = -1;
    if (m_result && ::rename(m_temporary.c_str(), m_file.c_str()) != 0)
        m_result = systemError(errno);
    if (!m_result) {
        cancel();
        return m_result;
    }
    m_temporary.clear();
    syncFolder(m_file);
    return m_result;
}

void SafeFileWriter::cancel() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

} // namespace pebble
