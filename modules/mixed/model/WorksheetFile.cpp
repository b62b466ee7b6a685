/*
 * Saves finished bytes and turns what goes wrong into a message for the user. writeFileAtomically
 * hands the bytes to pebble::saveFileSafely; on failure reasonText picks the Chinese wording and
 * failure puts it into a sentence with the path. The text conversions and the progress helper
 * shared by both exports are here too.
 */
#include "modules/mixed/model/WorksheetFile.h"

#include "platform/core/SafeFile.h"
#include "platform/core/Utf8.h"

#include <cerrno>

namespace mixed::detail {
namespace {

std::wstring reasonText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return L"没有写入这个位置的权限";
    case ENOENT:
    case ENOTDIR:
        return L"文件夹不存在";
    case ENOSPC:
    case EDQUOT:
        return L"磁盘空间不足";
    case EROFS:
        return L"磁盘是只读的";
    case EISDIR:
        return L"已有同名的文件夹";
    case ENAMETOOLONG:
        return L"文件名太长";
    case EFBIG:
        return L"文件太大";
    case ENOMEM:
        return L"内存不足";
    case ELOOP:
        return L"链接层数太多";
    case EMFILE:
    case ENFILE:
        return L"同时打开的文件太多";
    case EBUSY:
    case ETXTBSY:
        return L"文件正在使用中";
    case EIO:
        return L"读写磁盘时出错";
    default:
        // Other codes show their number, so that the user can still report which error it was.
        return L"系统错误（代码 " + std::to_wstring(error) + L"）";
    }
}

// Refusals with a SaveError of their own are worded here; the rest are described by the system
// error in result.code.
std::wstring reasonText(const pebble::SaveResult& result)
{
    switch (result.error) {
    case pebble::SaveError::ReadOnly:
        return L"文件是只读的";
    case pebble::SaveError::OwnedByOther:
        return L"文件属于另一个用户";
    case pebble::SaveError::NotAFile:
        return L"这不是一个普通的文件";
    default:
        return reasonText(result.code);
    }
}

} // namespace

std::wstring pathText(const std::filesystem::path& file) { return fromUtf8(file.native()); }

ExportResult failure(const std::filesystem::path& file, const std::wstring& reason)
{
    return {false, L"无法保存文件“" + pathText(file) + L"”：" + reason + L"。"};
}

ExportResult writeFileAtomically(const std::filesystem::path& target, const std::string& bytes)
{
    const pebble::SaveResult result = pebble::saveFileSafely(target, bytes);
    if (result)
        return {};
    return failure(target, reasonText(result));
}

std::wstring fromUtf8(std::string_view bytes) { return pebble::wideFromUtf8(std::string(bytes)); }

std::string toUtf8(const std::wstring& text) { return pebble::utf8FromWide(text); }

void report(const ExportProgress& progress, int position, const wchar_t* message)
{
    // Calling an empty std::function throws, so this test is what lets callers pass {} for a
    // silent run.
    if (progress)
        progress(position, statusLabel(message));
}

} // namespace mixed::detail
