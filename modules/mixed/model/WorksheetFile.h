#pragma once
// Internal to the worksheet writers.
#include "modules/mixed/model/Worksheet.h"

#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace mixed::detail {

// Saves bytes as target with pebble::saveFileSafely: target is either left
// as it was or holds the whole new file, with its permissions and owner kept.
ExportResult writeFileAtomically(const std::filesystem::path& target, const std::string& bytes);

// "无法保存文件“path”：reason。"
ExportResult failure(const std::filesystem::path& file, const std::wstring& reason);

// Runs an export; what it throws becomes a failure instead of ending the
// program.
template <typename Export> ExportResult guarded(const std::filesystem::path& file, Export&& run) noexcept
{
    try {
        return run();
    } catch (const std::bad_alloc&) {
        return failure(file, L"内存不足");
    } catch (...) {
        return failure(file, L"发生了意外的错误");
    }
}

// A path as the user reads it, whatever bytes it holds: never throws a
// conversion error (bytes that are not UTF-8 show as U+FFFD).
std::wstring pathText(const std::filesystem::path& file);

// The worksheet text (see worksheetText). In the document form answers to be
// underlined are marked "#answer$" instead of "_answer_".
std::wstring buildWorksheetText(const std::vector<Problem>& problems, const WorksheetOptions& options, bool document,
                                const ExportProgress& progress);

// "1、 " and the other numbering styles for problem i (from 1).
std::wstring numberingPrefix(int style, int i);
// What stands for "?" on the sheet, and the answer filled into it (in the
// document form "#answer$" marks an answer to be underlined).
std::wstring blankText(const WorksheetOptions& options);
std::wstring filledBlank(const WorksheetOptions& options, const std::wstring& answer, bool document);

inline constexpr const wchar_t* kTitle = L"四则混合运算试题";
inline constexpr const wchar_t* kAnswersHeading = L"答  案";

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(std::string_view bytes);

void report(const ExportProgress& progress, int position, const wchar_t* message);

} // namespace mixed::detail
