#pragma once
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mixed {

// How a worksheet looks; the indexes are those of MixedSettings (and of the
// export dialog's radio buttons).
struct WorksheetOptions {
    int m_numbering = 1;   // 0 none, 1 "1、 ", 2 "1.  ", 3 "(1)  ", 4 "<1>  "
    int m_blankStyle = 2;  // 0 spaces, 1 underscores, 2 "(" spaces ")"
    int m_answerStyle = 2; // 0 no answers, 1 answers only, 2 answers filled into the problems
    int m_perLine = 2;     // problems per line, 1..10
    int m_range = 50;      // range and decimals of the set: they give the blank's width
    int m_decimals = 0;

    static WorksheetOptions fromSettings(const MixedSettings& settings);
};

// Progress of an export, for the export dialog: position is the progress
// bar's position (0..100), statusLabel the exact text for the status label
// (the message preceded by 50 spaces, see statusLabel).
using ExportProgress = std::function<void(int position, const std::wstring& statusLabel)>;

// The status label text for a message: 50 spaces, then the message.
std::wstring statusLabel(const std::wstring& message);

// The dialog's own status messages (the export functions send the others).
inline constexpr const wchar_t* kStatusDone = L"导出完成！";
inline constexpr const wchar_t* kStatusOpening = L"正在打开文档";

// The product as the documents' page headers name it, and as the PDF's author.
inline constexpr const wchar_t* kProductLine = L"卵石算盘（小学数学学习软件）";
inline constexpr const wchar_t* kPdfAuthor = L"卵石算盘 Pebblecount";

// Shown in every document's page header after two spaces.
inline constexpr const wchar_t* kDefaultWebAddress = L"https://www.pebblecount.com/Pebblecount/pebblecount.html";

struct ExportResult {
    bool m_ok = true;
    std::wstring m_error; // when !m_ok: a message for the user, in Chinese
};

// The worksheet as text, lines ending in "\r\n": title, the problems with
// numbering, tabs and blank lines, each "?" made a blank, then the answers.
// (For the document the underlined answers are marked "#answer$".)
std::wstring worksheetText(const std::vector<Problem>& problems, const WorksheetOptions& options);

// Writes worksheetText to file in the user's locale encoding without a
// byte-order mark, falling back to UTF-8 when that encoding cannot hold
// every character. encoding overrides the locale's (an iconv name, for
// tests). The target is replaced only when the whole file is written (see
// pebble::saveFileSafely: a read-only file is refused, permissions and owner
// are kept, a symbolic link is written through). Never throws.
// Progress: 10 "正在创建文档...", 10..50 "正在写入题目...", 60..90
// "正在写入答案...", 90 "正在保存文档..." (the dialog then shows 100 kStatusDone).
ExportResult exportText(const std::vector<Problem>& problems, const WorksheetOptions& options,
                        const std::filesystem::path& file, const ExportProgress& progress = {},
                        const std::string& encoding = {});

// Writes the worksheet as a .docx document: bold centred title, "答  案"
// bold and centred on a new page, tab stops at j × 14.66 / N cm, answers in
// the underscore style underlined, 12 pt text, a page header with the
// product's name and webAddress, a centred page number in the footer. Saved
// as exportText saves its file. Never throws.
// Progress: 20 "正在进行预转换...", 40 "正在设置文档格式...", 97 "正在保存文档...".
ExportResult exportDocument(const std::vector<Problem>& problems, const WorksheetOptions& options,
                            const std::filesystem::path& file, const ExportProgress& progress = {},
                            const std::wstring& webAddress = kDefaultWebAddress);

} // namespace mixed
