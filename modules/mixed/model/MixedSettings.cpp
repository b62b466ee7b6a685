/*
 * Converts the practice settings between a MixedSettings record and its fixed-size byte block, and
 * repairs values that are out of range. Writing fills a zeroed block at the offsets below. Reading
 * takes raw values from the same offsets and passes the whole record through checkedAgainst, where
 * each bad field gives way to a fallback. The largest range allowed depends on the number of
 * decimals, so the decimals have to be settled before the range.
 */
#include "modules/mixed/model/MixedSettings.h"

#include "platform/core/RecordBytes.h"

#include <algorithm>

namespace mixed {
namespace {

// Byte offsets within the block.
enum Offset : std::size_t {
    // toBlock and fromBlock share these offsets, so moving one makes blocks already saved read
    // wrongly. Integers take four bytes; bytes 0 to 7, 28, 46 and 47 belong to no field and stay
    // zero.
    kCount = 8,
    kSteps = 12,
    kRange = 16,
    kDecimals = 20,
    kBracketLevels = 24,
    kAdd = 29,
    kSubtract = 30,
    kMultiply = 31,
    kDivide = 32,
    kMode = 33,
    kNumbering = 34,   // 5 radio bytes
    kBlankStyle = 39,  // 3 radio bytes
    kAnswerStyle = 42, // 3 radio bytes
    kOpenAfterExport = 45,
    kPerLine = 48,
    // A text buffer takes 260 units of two bytes, 520 in all: 52 + 520 = 572 and 572 + 520 = 1092.
    // The four bytes of the file type then end exactly at the block size, 1096.
    kFolder = 52,
    kFileName = 572,
    kFileType = 1092,
};
// These counts must fit the gaps between the offsets: 34 + 5 = 39, 39 + 3 = 42, 42 + 3 = 45. One
// more choice would overwrite the field that follows.
constexpr int kNumberingChoices = 5;
constexpr int kBlankChoices = 3;
constexpr int kAnswerChoices = 3;

using pebble::putInt32;

// Choice 1 of 5 is written as 0 1 0 0 0. A choice outside the group leaves every byte 0, which
// radioAt reads back as -1.
void putRadio(MixedSettings::Block& block, std::size_t at, int choices, int chosen)
{
    for (int i = 0; i < choices; ++i)
        block[at + i] = i == chosen ? 1 : 0;
}

// Code points to UTF-16LE, at most kTextUnits - 1 units so the NUL fits; a
// surrogate pair is never split.
void putText(MixedSettings::Block& block, std::size_t at, const std::wstring& text)
{
    std::size_t unit = 0;
    // Writes the low byte first and checks no bounds; the loop below makes sure there is room
    // before calling it.
    auto put = [&](std::uint32_t u) {
        block[at + 2 * unit] = static_cast<std::uint8_t>(u);
        block[at + 2 * unit + 1] = static_cast<std::uint8_t>(u >> 8);
        ++unit;
    };
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // Surrogate values and anything above the last code point have no UTF-16 form of their
        // own, so the replacement character is stored instead.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        const std::size_t need = c > 0xFFFF ? 2 : 1;
        // With 258 units written, a pair would need 260 and the text ends there. Stopping instead
        // of skipping keeps the stored text an unbroken beginning of the original.
        if (unit + need > MixedSettings::kTextUnits - 1)
            break;
        if (c > 0xFFFF) {
            // For example, U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and whose
            // lower ten bits 0x200 give 0xDE00.
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    // The rest of the buffer, NUL included, is already zero.
}

// Reads the block; bytes past the end of a short span read as 0.
class BlockReader : public pebble::RecordReader {
public:
    using RecordReader::RecordReader;

    // The chosen radio button, or -1 unless exactly one byte is 1 and the rest 0.
    int radioAt(std::size_t at, int choices) const
    {
        // The -1 is below every valid choice, so the later range check swaps a damaged group for
        // the fallback.
        int chosen = -1;
        for (int i = 0; i < choices; ++i) {
            const std::uint8_t b = byte(at + i);
            if (b > 1 || (b == 1 && chosen >= 0))
                return -1;
            if (b == 1)
                chosen = i;
        }
        return chosen;
    }

    // UTF-16LE up to the NUL or the buffer's end, whichever comes first.
    std::wstring textAt(std::size_t at) const
    {
        std::wstring text;
        for (std::size_t i = 0; i < MixedSettings::kTextUnits; ++i) {
            const std::uint32_t unit = unitAt(at, i);
            if (unit == 0)
                break;
            // The bound on i + 1 keeps a high surrogate in the last unit from pairing with the
            // first bytes of the next field.
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < MixedSettings::kTextUnits) {
                const std::uint32_t low = unitAt(at, i + 1);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Undoes the split in putText: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200
                    // = 0x1F600.
                    text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            text += static_cast<wchar_t>(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
        }
        return text;
    }

private:
    std::uint32_t unitAt(std::size_t at, std::size_t i) const
    {
        return byte(at + 2 * i) | (static_cast<std::uint32_t>(byte(at + 2 * i + 1)) << 8);
    }
};

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// Both limits are inclusive. The fallback is returned unchecked, so the caller must pass one that
// is in range.
int orDefault(int value, int low, int high, int fallback) { return inRange(value, low, high) ? value : fallback; }

// A stored flag must be 0 or 1.
bool flagOr(std::uint8_t byte, bool fallback) { return byte <= 1 ? byte == 1 : fallback; }

// Texts longer than the buffer holds are cut as the file would cut them.
std::wstring fittingText(const std::wstring& text)
{
    // A round trip through a scratch block applies the same limit and replacements as saving: 300
    // plain letters come back as 259.
    MixedSettings::Block block{};
    putText(block, 0, text);
    return BlockReader(block).textAt(0);
}

// Every field of s outside its range replaced by that of fallback, which
// must be in range itself.
MixedSettings checkedAgainst(const MixedSettings& record, const MixedSettings& fallback)
{
    MixedSettings s = record;
    s.m_count = orDefault(s.m_count, 1, 100, fallback.m_count);
    s.m_steps = orDefault(s.m_steps, 1, 100, fallback.m_steps);
    s.m_decimals = orDefault(s.m_decimals, 0, 8, fallback.m_decimals);
    // Uses the decimals just repaired, not the stored ones. With 7 decimals the limit is 100, so a
    // stored range of 5000 is refused and a fallback of 500 is clamped to 100.
    const int maxRange = MixedSettings::maxRange(s.m_decimals);
    // The fallback range may be too large for this many decimals.
    s.m_range = orDefault(s.m_range, 10, maxRange, std::clamp(fallback.m_range, 10, maxRange));
    s.m_bracketLevels = orDefault(s.m_bracketLevels, 0, 2, fallback.m_bracketLevels);
    // The flags are replaced as a group, because no single one is wrong when all are off.
    if (!s.anyOperation()) {
        s.m_add = fallback.m_add;
        s.m_subtract = fallback.m_subtract;
        s.m_multiply = fallback.m_multiply;
        s.m_divide = fallback.m_divide;
    }
    s.m_numbering = orDefault(s.m_numbering, 0, kNumberingChoices - 1, fallback.m_numbering);
    s.m_blankStyle = orDefault(s.m_blankStyle, 0, kBlankChoices - 1, fallback.m_blankStyle);
    s.m_answerStyle = orDefault(s.m_answerStyle, 0, kAnswerChoices - 1, fallback.m_answerStyle);
    s.m_perLine = orDefault(s.m_perLine, 1, 10, fallback.m_perLine);
    s.m_fileType = orDefault(s.m_fileType, 1, 3, fallback.m_fileType);
    // The fallback is chosen before the cut, so an overlong default is shortened too. If both
    // folders are empty, the folder stays empty.
    s.m_folder = fittingText(s.m_folder.empty() ? fallback.m_folder : s.m_folder);
    s.m_fileName = fittingText(s.m_fileName.empty() ? fallback.m_fileName : s.m_fileName);
    return s;
}

} // namespace

int MixedSettings::maxRange(int decimals)
{
    // From one decimal on, the limit times ten to the power of the decimals is 1,000,000,000,
    // which still fits a 32-bit int. A decimals value outside 0 to 8 uses the nearest entry.
    static constexpr int limits[] = {100000000, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10};
    return limits[std::clamp(decimals, 0, 8)];
}

std::wstring MixedSettings::rangeLimitLabel(int decimals)
{
    // Indexed by decimals like the table in maxRange; a limit changed there must be changed here
    // and in rangeLimitMessage as well.
    static constexpr const wchar_t* labels[] = {
        L"（10 - 100,000,000）", L"（10 - 100,000,000）", L"（10 - 10,000,000）",
        L"（10 - 1,000,000）",   L"（10 - 100,000）",     L"（10 - 10,000）",
        L"（10 - 1000）",        L"（10 - 100）",         L"（10）",
    };
    return labels[std::clamp(decimals, 0, 8)];
}

std::wstring MixedSettings::rangeLimitMessage(int decimals)
{
    static constexpr const wchar_t* messages[] = {
        L"请输入10 - 100,000,000之间的整数!", L"请输入10 - 100,000,000之间的整数!", L"请输入10 - 10,000,000之间的整数!",
        L"请输入10 - 1,000,000之间的整数!",   L"请输入10 - 100,000之间的整数!",     L"请输入10 - 10,000之间的整数!",
        L"请输入10 - 1000之间的整数!",        L"请输入10 - 100之间的整数!",         L"请输入10!",
    };
    return messages[std::clamp(decimals, 0, 8)];
}

MixedSettings::Block MixedSettings::toBlock() const
{
    // The zero fill matters: putText writes no terminator of its own.
    Block block{};
    putInt32(block, kCount, m_count);
    putInt32(block, kSteps, m_steps);
    putInt32(block, kRange, m_range);
    putInt32(block, kDecimals, m_decimals);
    putInt32(block, kBracketLevels, m_bracketLevels);
    block[kAdd] = m_add;
    block[kSubtract] = m_subtract;
    block[kMultiply] = m_multiply;
    block[kDivide] = m_divide;
    block[kMode] = m_computeMode;
    putRadio(block, kNumbering, kNumberingChoices, m_numbering);
    putRadio(block, kBlankStyle, kBlankChoices, m_blankStyle);
    putRadio(block, kAnswerStyle, kAnswerChoices, m_answerStyle);
    block[kOpenAfterExport] = m_openAfterExport;
    putInt32(block, kPerLine, m_perLine);
    putText(block, kFolder, m_folder);
    putText(block, kFileName, m_fileName);
    putInt32(block, kFileType, m_fileType);
    return block;
}

MixedSettings MixedSettings::fromBlock(std::span<const std::uint8_t> block, const MixedSettings& defaults)
{
    const BlockReader in(block);
    MixedSettings s;
    s.m_count = in.intAt(kCount);
    s.m_steps = in.intAt(kSteps);
    s.m_range = in.intAt(kRange);
    s.m_decimals = in.intAt(kDecimals);
    s.m_bracketLevels = in.intAt(kBracketLevels);
    // Flags are settled while reading, since a bool could no longer show that the stored byte was
    // neither 0 nor 1.
    s.m_add = flagOr(in.byte(kAdd), defaults.m_add);
    s.m_subtract = flagOr(in.byte(kSubtract), defaults.m_subtract);
    s.m_multiply = flagOr(in.byte(kMultiply), defaults.m_multiply);
    s.m_divide = flagOr(in.byte(kDivide), defaults.m_divide);
    s.m_computeMode = flagOr(in.byte(kMode), defaults.m_computeMode);
    s.m_numbering = in.radioAt(kNumbering, kNumberingChoices);
    s.m_blankStyle = in.radioAt(kBlankStyle, kBlankChoices);
    s.m_answerStyle = in.radioAt(kAnswerStyle, kAnswerChoices);
    s.m_openAfterExport = flagOr(in.byte(kOpenAfterExport), defaults.m_openAfterExport);
    s.m_perLine = in.intAt(kPerLine);
    s.m_folder = in.textAt(kFolder);
    s.m_fileName = in.textAt(kFileName);
    s.m_fileType = in.intAt(kFileType);
    // Until this call the integers and choices may hold anything. An empty span, for instance,
    // reads a count of 0, which takes the default, while 0 decimals is valid and stays.
    return s.validated(defaults);
}

MixedSettings MixedSettings::validated(const MixedSettings& defaults) const
{
    // Defaults that are themselves out of range give way to the built-in ones.
    return checkedAgainst(*this, checkedAgainst(defaults, MixedSettings()));
}

MixedSettings MixedSettings::validated() const { return checkedAgainst(*this, MixedSettings()); }

} // namespace mixed
