#include "platform/core/DataFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace pebble {

namespace {

ReadResult failure(ReadError error, int code = 0)
{
    ReadResult result;
    result.error = error;
    result.code = code;
    return result;
}

ReadResult read(const std::filesystem::path& file, std::size_t maxBytes)
{
    // Non-blocking, so that opening a pipe does not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? failure(ReadError::Missing) : failure(ReadError::System, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failure(ReadError::System, errno);
    if (!S_ISREG(info.st_mode))
        return failure(ReadError::NotAFile);
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes)
        return failure(ReadError::TooLarge);

    // The size is a hint only (a file may grow, some report 0): read one byte
    // past the bound to know.
    ReadResult result;
    result.bytes.resize(maxBytes + 1);
    std::size_t have = 0;
    while (have < result.bytes.size()) {
        const ssize_t n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(ReadError::System, errno);
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes)
        return failure(ReadError::TooLarge);
    result.bytes.resize(have);
    return result;
}

} // namespace

ReadResult readDataFile(const std::filesystem::path& file, std::size_t maxBytes) noexcept
{
    try {
        return read(file, maxBytes);
    } catch (const std::bad_alloc&) { // the buffer for maxBytes + 1
        return failure(ReadError::System, ENOMEM);
    }
}

} // namespace pebble
