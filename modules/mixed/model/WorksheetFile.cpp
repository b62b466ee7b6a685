#include "modules/mixed/model/WorksheetFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace mixed::detail {
namespace {

std::wstring Widen(const char* text)
{
    std::wstring wide;
    for (; *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

std::wstring Reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return L"没有写入这个位置的权限";
    case ENOENT:
    case ENOTDIR: return L"文件夹不存在";
    case ENOSPC:
    case EDQUOT: return L"磁盘空间不足";
    case EROFS: return L"磁盘是只读的";
    case EISDIR: return L"已有同名的文件夹";
    case ENAMETOOLONG: return L"文件名太长";
    default: return Widen(std::strerror(error));
    }
}

ExportResult Failure(const std::filesystem::path& target, int error)
{
    return {false, L"无法保存文件“" + target.wstring() + L"”：" + Reason(error) + L"。"};
}

// Opens a new file beside target with a name nobody else uses.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    static std::mt19937 names{std::random_device{}()};
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target.filename().string();
        name.insert(0, 1, '.');
        name.append(".").append(std::to_string(names() % 1000000)).append(".tmp");
        temporary = folder / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

ExportResult WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes)
{
    if (target.filename().empty())
        return Failure(target, EISDIR);
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return Failure(target, errno);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Failure(target, error);
    }
    return {};
}

std::string ToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void Report(const ExportProgress& progress, int position, const wchar_t* message)
{
    if (progress)
        progress(position, StatusLabel(message));
}

} // namespace mixed::detail
