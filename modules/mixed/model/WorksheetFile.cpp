/*
 * Turns the outcome of saving a worksheet into something the user can read. WriteFileAtomically
 * hands the bytes to pebble::saveFileSafely and, on failure, passes the result through the Reason
 * overloads to Failure, which builds the full sentence. The UTF-8 conversions and the progress
 * helper serve the text writer as well.
 */
#include "modules/mixed/model/WorksheetFile.h"

#include "platform/core/SafeFile.h"
#include "platform/core/Utf8.h"

#include <cerrno>

namespace mixed::detail {
namespace {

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
    case EFBIG: return L"文件太大";
    case ENOMEM: return L"内存不足";
    case ELOOP: return L"链接层数太多";
    case EMFILE:
    case ENFILE: return L"同时打开的文件太多";
    case EBUSY:
    case ETXTBSY: return L"文件正在使用中";
    case EIO: return L"读写磁盘时出错";
    // A code not listed above keeps its number in the message, so the cause can still be looked
    // up.
    default: return L"系统错误（代码 " + std::to_wstring(error) + L"）";
    }
}

std::wstring Reason(const pebble::SaveResult& result)
{
    // The named save errors take precedence; everything else is explained by the errno value in
    // result.code.
    switch (result.error) {
    case pebble::SaveError::ReadOnly: return L"文件是只读的";
    case pebble::SaveError::OwnedByOther: return L"文件属于另一个用户";
    case pebble::SaveError::NotAFile: return L"这不是一个普通的文件";
    default: return Reason(result.code);
    }
}

} // namespace

std::wstring PathText(const std::filesystem::path& file)
{
    return FromUtf8(file.native());
}

ExportResult Failure(const std::filesystem::path& file, const std::wstring& reason)
{
    return {false, L"无法保存文件“" + PathText(file) + L"”：" + reason + L"。"};
}

ExportResult WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes)
{
    const pebble::SaveResult result = pebble::saveFileSafely(target, bytes);
    if (result)
        return {};
    return Failure(target, Reason(result));
}

std::wstring FromUtf8(std::string_view bytes)
{
    return pebble::WideFromUtf8(std::string(bytes));
}

std::string ToUtf8(const std::wstring& text)
{
    return pebble::Utf8FromWide(text);
}

void Report(const ExportProgress& progress, int position, const wchar_t* message)
{
    // progress may be empty, as it is when WorksheetText asks for the text; then no label is
    // built.
    if (progress)
        progress(position, StatusLabel(message));
}

} // namespace mixed::detail
