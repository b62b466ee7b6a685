#include "modules/mixed/model/WorksheetFile.h"

#include "platform/core/SafeFile.h"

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
    default: return L"系统错误（代码 " + std::to_wstring(error) + L"）";
    }
}

std::wstring Reason(const pebble::SaveResult& result)
{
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
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int extra = -1;
        char32_t code = 0;
        if (lead < 0x80)
            extra = 0, code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, code = lead & 0x07;
        bool good = extra >= 0 && i + static_cast<std::size_t>(extra) < bytes.size();
        for (int k = 1; good && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        good = good && !(extra == 2 && code < 0x800) && !(extra == 3 && code < 0x10000) && code <= 0x10FFFF
            && !(code >= 0xD800 && code <= 0xDFFF);
        text += good ? static_cast<wchar_t>(code) : L'\uFFFD';
        i += good ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return text;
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
