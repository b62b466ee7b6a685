#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mixed {

// The settings of the mixed arithmetic practice: how problems are made and
// how worksheets are exported. Stored in "001.cfg" as one 1096-byte block
// (module record 1, after the 2-byte marker).
//
// Loading, as the practice screen does it:
//     mixed::MixedSettings defaults(desktopFolder);        // e.g. QStandardPaths::DesktopLocation
//     auto block = defaults.toBlock();
//     records::readModuleRecord(1, block.data(), block.size()); // keeps block on a missing file
//     m_settings = mixed::MixedSettings::fromBlock(block, defaults);
// Saving:
//     auto block = m_settings.toBlock();
//     records::writeModuleRecord(1, block.data(), block.size());
//
// The model knows no desktop: the default export folder is whatever the
// screen passes to the constructor (empty if it passes nothing).
struct MixedSettings {
    static constexpr std::size_t kBlockSize = 1096;
    static constexpr std::size_t kTextUnits = 260; // UTF-16 code units per text buffer, NUL included
    using Block = std::array<std::uint8_t, kBlockSize>;

    // Problem making.
    int m_count = 10;        // problems per set, 1..100
    int m_steps = 2;         // operations per problem, 1..100
    int m_range = 50;        // largest number, 10..maxRange(m_decimals)
    int m_decimals = 0;      // most decimal places, 0..8
    int m_bracketLevels = 0; // deepest bracket nesting, 0..2
    bool m_add = true;       // the four operations; at least one is on
    bool m_subtract = true;
    bool m_multiply = true;
    bool m_divide = true;
    bool m_computeMode = true; // true: "... = ? " problems; false: equations with one "?"

    // Worksheet export; the indexes follow the export dialog's radio buttons.
    int m_numbering = 1;   // 0 none, 1 "1、 ", 2 "1.  ", 3 "(1)  ", 4 "<1>  "
    int m_blankStyle = 2;  // 0 spaces, 1 underscores, 2 "(" spaces ")"
    int m_answerStyle = 2; // 0 no answers, 1 answers only, 2 answers filled into the problems
    bool m_openAfterExport = true;
    int m_perLine = 2;                             // problems per line, 1..10
    std::wstring m_folder;                         // export folder (at most 259 code units are stored)
    std::wstring m_fileName = L"四则混合运算试题"; // export file title, without folder
    int m_fileType = 1;                            // 1 document (.docx), 2 text file (.txt), 3 printable PDF (.pdf)

    MixedSettings() = default;
    explicit MixedSettings(std::wstring defaultFolder) : m_folder(std::move(defaultFolder)) {}

    // The 1096-byte block: little-endian integers, one-byte flags, one byte
    // per radio button, UTF-16LE NUL-terminated texts; unused bytes are 0.
    Block toBlock() const;

    // Reads a block (a short span reads as if the rest were zero). Every
    // field outside its range takes its value from defaults, fields that are
    // fine are kept: a damaged or hand-edited file can never give settings
    // that hang the generator. No operation enabled counts as out of range
    // (all four take the defaults' flags); a text without a NUL is cut at the
    // buffer's end; an empty folder or file name takes the default.
    static MixedSettings fromBlock(std::span<const std::uint8_t> block, const MixedSettings& defaults);

    // This record with every out-of-range field replaced as fromBlock does,
    // taking the replacements from defaults (or the built-in defaults).
    MixedSettings validated(const MixedSettings& defaults) const;
    MixedSettings validated() const;

    bool anyOperation() const { return m_add || m_subtract || m_multiply || m_divide; }

    // Largest range allowed for a number of decimals (0..8): 100000000 for
    // 0 and 1, then ten times smaller per decimal, 10 for 8 decimals.
    static int maxRange(int decimals);
    // The settings dialog's limit label, e.g. L"（10 - 100,000,000）".
    static std::wstring rangeLimitLabel(int decimals);
    // The settings dialog's message for a range outside the limit,
    // e.g. L"请输入10 - 100,000,000之间的整数!".
    static std::wstring rangeLimitMessage(int decimals);

    bool operator==(const MixedSettings&) const = default;
};

} // namespace mixed
