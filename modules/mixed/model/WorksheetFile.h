#pragma once
// Internal to the worksheet writers.
#include "modules/mixed/model/Worksheet.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mixed::detail {

// Writes bytes to a temporary file beside target, then renames it over
// target, so target is either left as it was or holds the whole new file.
ExportResult WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes);

// The worksheet text (see WorksheetText). In the document form answers to be
// underlined are marked "#answer$" instead of "_answer_".
std::wstring BuildWorksheetText(const std::vector<Problem>& problems, const WorksheetOptions& options,
                                bool document, const ExportProgress& progress);

inline constexpr const wchar_t* kTitle = L"四则混合运算试题";
inline constexpr const wchar_t* kAnswersHeading = L"答  案";

std::string ToUtf8(const std::wstring& text);

void Report(const ExportProgress& progress, int position, const wchar_t* message);

} // namespace mixed::detail
