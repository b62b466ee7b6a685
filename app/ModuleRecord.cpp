#include "ModuleRecord.h"

#include "PebblecountApp.h"
#include "platform/core/SafeFile.h"
#include "record/Recorder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace records {

namespace {

namespace fs = std::filesystem;

// Another copy holds the lock only while it rewrites a few kilobytes; a copy
// stuck for longer must not freeze this one.
constexpr auto kLockPatience = std::chrono::seconds(2);
// After the deadline the interruption repeats at this pace, so that one that
// came just before the wait began cannot leave it waiting for good.
constexpr auto kInterruptAgain = std::chrono::milliseconds(5);

bool recordFits(int module, std::size_t size)
{
    return module >= 0 && module <= kHighestModule && size <= kRecordStride - 2;
}

std::size_t recordOffset(int module) { return static_cast<std::size_t>(module) * kRecordStride; }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opens an existing regular file for reading without ever blocking on a pipe.
// Sets missing when there is nothing of that name.
FileDescriptor openRegular(const fs::path& file, bool& missing)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    missing = !fd.isOpen() && errno == ENOENT;
    struct stat info {};
    if (fd.isOpen() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)))
        return FileDescriptor(-1);
    return fd;
}

// Up to size bytes from offset; fewer at the end of the file. False on a read error.
bool readAt(int fd, std::size_t offset, std::size_t size, std::string& bytes)
{
    bytes.resize(size);
    std::size_t have = 0;
    while (have < size) {
        const ssize_t n = ::pread(fd, bytes.data() + have, size - have, static_cast<off_t>(offset + have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    return true;
}

timespec timespecOf(std::chrono::nanoseconds span)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
}

// The signal that ends a wait at its deadline; its handler does nothing, and
// without SA_RESTART the waiting call returns with EINTR. False when the
// signal is taken by someone else.
int deadlineSignal() { return SIGRTMIN + 5; }

void ignoreDeadline(int) {}

bool deadlineSignalReady()
{
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction old {};
        if (::sigaction(deadlineSignal(), nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            return;
        struct sigaction action {};
        action.sa_handler = ignoreDeadline;
        sigemptyset(&action.sa_mask);
        ready = ::sigaction(deadlineSignal(), &action, nullptr) == 0;
    });
    return ready;
}

// Interrupts a blocking call of the calling thread once patience has passed:
// a timer aimed at this thread alone (other threads' calls are left alone).
class ThreadDeadline {
public:
    explicit ThreadDeadline(std::chrono::nanoseconds patience) : m_end(std::chrono::steady_clock::now() + patience)
    {
        if (!deadlineSignalReady())
            return;
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = deadlineSignal();
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
            return;
        const itimerspec when{timespecOf(kInterruptAgain), timespecOf(patience)};
        m_armed = ::timer_settime(m_timer, 0, &when, nullptr) == 0;
        if (!m_armed)
            ::timer_delete(m_timer);
    }
    ~ThreadDeadline()
    {
        if (m_armed)
            ::timer_delete(m_timer);
    }
    ThreadDeadline(const ThreadDeadline&) = delete;
    ThreadDeadline& operator=(const ThreadDeadline&) = delete;

    bool armed() const { return m_armed; }
    bool passed() const { return std::chrono::steady_clock::now() >= m_end; }

private:
    std::chrono::steady_clock::time_point m_end;
    timer_t m_timer{};
    bool m_armed = false;
};

// An exclusive lock on "001.cfg.lock" beside the file, held while one copy of
// the program reads, changes and replaces the file. The file itself cannot
// carry the lock: each save puts a new file in its place.
class RecordFileLock {
public:
    explicit RecordFileLock(const fs::path& file) : m_fd(open(fs::path(file) += ".lock"))
    {
        if (!m_fd.isOpen())
            return;
        // Taken at once when it is free, which is nearly always.
        m_locked = ::flock(m_fd.get(), LOCK_EX | LOCK_NB) == 0;
        if (m_locked || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        // Waited for in the kernel, which hands it over the moment the other
        // copy lets go; the deadline ends the wait.
        const ThreadDeadline deadline(kLockPatience);
        if (!deadline.armed())
            return;
        while (!m_locked) {
            m_locked = ::flock(m_fd.get(), LOCK_EX) == 0;
            if (!m_locked && (errno != EINTR || deadline.passed()))
                return;
        }
    }
    // Closing the descriptor releases the lock.
    explicit operator bool() const { return m_locked; }

private:
    static int open(const fs::path& lock)
    {
        // Never through a link, never onto a pipe; another user's lock file
        // can still be locked when it can only be read.
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | flags, 0666);
        if (fd < 0 && errno == EACCES)
            fd = ::open(lock.c_str(), O_RDONLY | flags);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    FileDescriptor m_fd;
    bool m_locked = false;
};

} // namespace

bool readModuleRecord(const fs::path& file, int module, void* block, std::size_t size)
{
    if (!recordFits(module, size))
        return false;
    bool missing = false;
    const FileDescriptor fd = openRegular(file, missing);
    std::string record;
    if (!fd.isOpen() || !readAt(fd.get(), recordOffset(module), 2 + size, record))
        return false;
    if (record.size() < 2 || (record[0] == 0 && record[1] == 0))
        return false;
    // A file that ends early fills only the front of the block.
    std::memcpy(block, record.data() + 2, record.size() - 2);
    return true;
}

bool writeModuleRecord(const fs::path& file, int module, const void* block, std::size_t size)
{
    if (!recordFits(module, size))
        return false;
    const RecordFileLock lock(file);
    if (!lock)
        return false;

    // Only the records the program knows are read and kept; whatever lies
    // beyond them in an oversized file is no one's record.
    std::string contents;
    bool missing = false;
    const FileDescriptor old = openRegular(file, missing);
    if (!missing && (!old.isOpen() || !readAt(old.get(), 0, kKnownSize, contents)))
        return false; // what cannot be read cannot be kept: leave the file alone

    const std::size_t offset = recordOffset(module);
    const std::size_t needed = std::max(kFileSize, offset + 2 + size);
    if (contents.size() < needed)
        contents.resize(needed, '\0');
    contents[offset] = static_cast<char>(kMarker & 0xFF);
    contents[offset + 1] = static_cast<char>(kMarker >> 8);
    if (size > 0)
        std::memcpy(contents.data() + offset + 2, block, size);

    // Written beside and renamed over, so a crash or a full disk leaves either
    // the old file or the new one; a read-only file is refused and kept.
    return static_cast<bool>(pebble::saveFileSafely(file, contents));
}

fs::path settingsFilePath()
{
    const QString folder = configDir();
    if (folder.isEmpty())
        return {};
    return fs::path((folder + QStringLiteral("001.cfg")).toStdString());
}

namespace {

// The child's own block, when the record can be read and has one.
std::optional<QByteArray> childBlock(record::Recorder& recorder, int module)
{
    const QUuid child = recorder.currentProfile().uuid;
    std::optional<QByteArray> block;
    recorder.run([&](record::RecordStore* store) {
        if (store)
            block = store->moduleSettings(child, module);
    });
    return block;
}

// False when the record cannot be written or the child has been removed.
bool keepChildBlock(record::Recorder& recorder, int module, const QByteArray& block)
{
    const record::Profile child = recorder.currentProfile();
    bool kept = false;
    recorder.run([&](record::RecordStore* store) {
        kept = store && store->ensureProfile(child.uuid, child.name)
            && store->setModuleSettings(child.uuid, module, block);
    });
    return kept;
}

} // namespace

bool readChildRecord(record::Recorder* recorder, const fs::path& file, int module, void* block, std::size_t size)
{
    if (!recordFits(module, size))
        return false;
    if (recorder) {
        if (const auto own = childBlock(*recorder, module)) {
            // An older, shorter block fills only the front, as a short file does.
            std::memcpy(block, own->constData(), std::min(size, std::size_t(own->size())));
            return true;
        }
    }
    return !file.empty() && readModuleRecord(file, module, block, size);
}

bool writeChildRecord(record::Recorder* recorder, const fs::path& file, int module, const void* block, std::size_t size)
{
    if (!recordFits(module, size))
        return false;
    const bool inFile = !file.empty() && writeModuleRecord(file, module, block, size);
    const bool withChild
        = recorder && keepChildBlock(*recorder, module, QByteArray(static_cast<const char*>(block), qsizetype(size)));
    return inFile || withChild;
}

bool readModuleRecord(int module, void* block, std::size_t size)
{
    return readChildRecord(record::Recorder::instance(), settingsFilePath(), module, block, size);
}

bool writeModuleRecord(int module, const void* block, std::size_t size)
{
    return writeChildRecord(record::Recorder::instance(), settingsFilePath(), module, block, size);
}

} // namespace records
