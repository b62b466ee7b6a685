/*
 * Converts the practice settings to and from their fixed-size byte block and brings out-of-range
 * values back into range. Saving writes the fields at fixed offsets into a zeroed block. Loading
 * takes the raw values from the same offsets, marks an unusable radio group with -1, and leaves
 * the range checks to one final pass that swaps each bad value for a default. That pass needs a
 * fallback record that is in range itself, so caller-supplied defaults are first checked against
 * the built-in ones.
 */
#include "modules/mixed/model/MixedSettings.h"

#include "platform/core/RecordBytes.h"

#include <algorithm>

namespace mixed {
namespace {

// Byte offsets within the block.
enum Offset : std::size_t {
    // These values are the stored layout: moving one makes blocks saved earlier read wrongly.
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
    kNumbering = 34, // 5 radio bytes
    kBlankStyle = 39, // 3 radio bytes
    kAnswerStyle = 42, // 3 radio bytes
    kOpenAfterExport = 45,
    kPerLine = 48,
    // Each text buffer takes 2 × 260 = 520 bytes, so 52 + 520 = 572 and 572 + 520 = 1092; the last
    // integer then ends at 1096, the block size.
    kFolder = 52,
    kFileName = 572,
    kFileType = 1092,
};
constexpr int kNumberingChoices = 5;
constexpr int kBlankChoices = 3;
constexpr int kAnswerChoices = 3;

using pebble::PutInt32;

// A choice outside 0..choices - 1 leaves the whole group 0, which Radio reads back as -1, so the
// next load falls back to the default.
void PutRadio(MixedSettings::Block& block, std::size_t at, int choices, int chosen)
{
    for (int i = 0; i < choices; ++i)
        block[at + i] = i == chosen ? 1 : 0;
}

// Code points to UTF-16LE, at most kTextUnits - 1 units so the NUL fits; a
// surrogate pair is never split.
void PutText(MixedSettings::Block& block, std::size_t at, const std::wstring& text)
{
    std::size_t unit = 0;
    // Low byte first; unit counts the code units written and fixes where the next one goes.
    auto put = [&](std::uint32_t u) {
        block[at + 2 * unit] = static_cast<std::uint8_t>(u);
        block[at + 2 * unit + 1] = static_cast<std::uint8_t>(u >> 8);
        ++unit;
    };
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        const std::size_t need = c > 0xFFFF ? 2 : 1;
        // With 258 units written, a code point that needs two would make 260, over the 259
        // allowed, so the text ends there, one unit short.
        if (unit + need > MixedSettings::kTextUnits - 1)
            break;
        if (c > 0xFFFF) {
            // U+1F600 becomes 0xF600 here; its upper ten bits 0x3D give 0xD83D and its lower ten
            // 0x200 give 0xDE00.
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
    int Radio(std::size_t at, int choices) const
    {
        // Bytes 0 0 1 give 2; 0 1 1 and 0 0 0 both give -1, which no range accepts, so
        // CheckedAgainst then takes the fallback's choice.
        int chosen = -1;
        for (int i = 0; i < choices; ++i) {
            const std::uint8_t b = Byte(at + i);
            if (b > 1 || (b == 1 && chosen >= 0))
                return -1;
            if (b == 1)
                chosen = i;
        }
        return chosen;
    }

    // UTF-16LE up to the NUL or the buffer's end, whichever comes first.
    std::wstring Text(std::size_t at) const
    {
        std::wstring text;
        for (std::size_t i = 0; i < MixedSettings::kTextUnits; ++i) {
            const std::uint32_t unit = Unit(at, i);
            if (unit == 0)
                break;
            // The bound on i + 1 keeps a high surrogate in the last unit from pairing with bytes
            // of the field after this buffer.
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < MixedSettings::kTextUnits) {
                const std::uint32_t low = Unit(at, i + 1);
                if (low >= 0xDC00 && low <= 0xDFFF) {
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
    std::uint32_t Unit(std::size_t at, std::size_t i) const
    {
        return Byte(at + 2 * i) | (static_cast<std::uint32_t>(Byte(at + 2 * i + 1)) << 8);
    }
};

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

int OrDefault(int value, int low, int high, int fallback)
{
    return InRange(value, low, high) ? value : fallback;
}

// A stored flag must be 0 or 1.
bool FlagOr(std::uint8_t byte, bool fallback)
{
    return byte <= 1 ? byte == 1 : fallback;
}

// Texts longer than the buffer holds are cut as the file would cut them.
std::wstring FittingText(const std::wstring& text)
{
    // Going through a scratch block applies the very rules of saving and loading: 300 plain
    // letters come back as 259, and a record checked in memory equals the same record reloaded.
    MixedSettings::Block block{};
    PutText(block, 0, text);
    return BlockReader(block).Text(0);
}

// Every field of s outside its range replaced by that of fallback, which
// must be in range itself.
MixedSettings CheckedAgainst(const MixedSettings& record, const MixedSettings& fallback)
{
    MixedSettings s = record;
    s.m_nCount = OrDefault(s.m_nCount, 1, 100, fallback.m_nCount);
    s.m_nSteps = OrDefault(s.m_nSteps, 1, 100, fallback.m_nSteps);
    // Decimals must be settled before the range, because the upper limit of the range depends on
    // them.
    s.m_nDecimals = OrDefault(s.m_nDecimals, 0, 8, fallback.m_nDecimals);
    const int maxRange = MixedSettings::MaxRange(s.m_nDecimals);
    // The fallback range may be too large for this many decimals.
    s.m_nRange = OrDefault(s.m_nRange, 10, maxRange, std::clamp(fallback.m_nRange, 10, maxRange));
    s.m_nBracketLevels = OrDefault(s.m_nBracketLevels, 0, 2, fallback.m_nBracketLevels);
    // The four flags are replaced together; a record with at least one operation on keeps its own
    // choice, whatever the fallback has.
    if (!s.AnyOperation()) {
        s.m_bAdd = fallback.m_bAdd;
        s.m_bSubtract = fallback.m_bSubtract;
        s.m_bMultiply = fallback.m_bMultiply;
        s.m_bDivide = fallback.m_bDivide;
    }
    s.m_nNumbering = OrDefault(s.m_nNumbering, 0, kNumberingChoices - 1, fallback.m_nNumbering);
    s.m_nBlankStyle = OrDefault(s.m_nBlankStyle, 0, kBlankChoices - 1, fallback.m_nBlankStyle);
    s.m_nAnswerStyle = OrDefault(s.m_nAnswerStyle, 0, kAnswerChoices - 1, fallback.m_nAnswerStyle);
    s.m_nPerLine = OrDefault(s.m_nPerLine, 1, 10, fallback.m_nPerLine);
    s.m_nFileType = OrDefault(s.m_nFileType, 1, 3, fallback.m_nFileType);
    // If the fallback folder is empty as well, the folder stays empty, so callers must be ready
    // for that.
    s.m_strFolder = FittingText(s.m_strFolder.empty() ? fallback.m_strFolder : s.m_strFolder);
    s.m_strFileName = FittingText(s.m_strFileName.empty() ? fallback.m_strFileName : s.m_strFileName);
    return s;
}

} // namespace

// From 1 decimal up, the limit times 10^decimals stays at 10^9 (100000 × 10^4, 10 × 10^8), which
// still fits a 32-bit integer. Decimals outside 0..8 are clamped, so -1 gives the limit for 0.
int MixedSettings::MaxRange(int decimals)
{
    static constexpr int limits[] = {100000000, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10};
    return limits[std::clamp(decimals, 0, 8)];
}

// The labels must match the limits in MaxRange index for index; a limit changed there has to be
// changed here and in RangeLimitMessage too.
std::wstring MixedSettings::RangeLimitLabel(int decimals)
{
    static constexpr const wchar_t* labels[] = {
        L"（10 - 100,000,000）", L"（10 - 100,000,000）", L"（10 - 10,000,000）",
        L"（10 - 1,000,000）",   L"（10 - 100,000）",     L"（10 - 10,000）",
        L"（10 - 1000）",        L"（10 - 100）",         L"（10）",
    };
    return labels[std::clamp(decimals, 0, 8)];
}

std::wstring MixedSettings::RangeLimitMessage(int decimals)
{
    static constexpr const wchar_t* messages[] = {
        L"请输入10 - 100,000,000之间的整数!", L"请输入10 - 100,000,000之间的整数!",
        L"请输入10 - 10,000,000之间的整数!",  L"请输入10 - 1,000,000之间的整数!",
        L"请输入10 - 100,000之间的整数!",     L"请输入10 - 10,000之间的整数!",
        L"请输入10 - 1000之间的整数!",        L"请输入10 - 100之间的整数!",
        L"请输入10!",
    };
    return messages[std::clamp(decimals, 0, 8)];
}

MixedSettings::Block MixedSettings::ToBlock() const
{
    // Starting from zeros matters: PutText writes no NUL and the gaps between fields are not
    // written at all.
    Block block{};
    // Nothing is checked on the way out; an out-of-range number is stored as it is and replaced
    // only when the block is read.
    PutInt32(block, kCount, m_nCount);
    PutInt32(block, kSteps, m_nSteps);
    PutInt32(block, kRange, m_nRange);
    PutInt32(block, kDecimals, m_nDecimals);
    PutInt32(block, kBracketLevels, m_nBracketLevels);
    block[kAdd] = m_bAdd;
    block[kSubtract] = m_bSubtract;
    block[kMultiply] = m_bMultiply;
    block[kDivide] = m_bDivide;
    block[kMode] = m_bComputeMode;
    PutRadio(block, kNumbering, kNumberingChoices, m_nNumbering);
    PutRadio(block, kBlankStyle, kBlankChoices, m_nBlankStyle);
    PutRadio(block, kAnswerStyle, kAnswerChoices, m_nAnswerStyle);
    block[kOpenAfterExport] = m_bOpenAfterExport;
    PutInt32(block, kPerLine, m_nPerLine);
    PutText(block, kFolder, m_strFolder);
    PutText(block, kFileName, m_strFileName);
    PutInt32(block, kFileType, m_nFileType);
    return block;
}

// An empty span shows how the rules combine: count, steps and range read 0 and take the defaults,
// and so do the radio groups and the operations, while 0 decimals, 0 bracket levels and a false
// compute mode are valid values and stay.
MixedSettings MixedSettings::FromBlock(std::span<const std::uint8_t> block, const MixedSettings& defaults)
{
    const BlockReader in(block);
    MixedSettings s;
    s.m_nCount = in.Int(kCount);
    s.m_nSteps = in.Int(kSteps);
    s.m_nRange = in.Int(kRange);
    s.m_nDecimals = in.Int(kDecimals);
    s.m_nBracketLevels = in.Int(kBracketLevels);
    // Flags are settled here because a bool cannot carry a bad byte such as 7 on to the later
    // check; integers and radio choices can carry theirs.
    s.m_bAdd = FlagOr(in.Byte(kAdd), defaults.m_bAdd);
    s.m_bSubtract = FlagOr(in.Byte(kSubtract), defaults.m_bSubtract);
    s.m_bMultiply = FlagOr(in.Byte(kMultiply), defaults.m_bMultiply);
    s.m_bDivide = FlagOr(in.Byte(kDivide), defaults.m_bDivide);
    s.m_bComputeMode = FlagOr(in.Byte(kMode), defaults.m_bComputeMode);
    s.m_nNumbering = in.Radio(kNumbering, kNumberingChoices);
    s.m_nBlankStyle = in.Radio(kBlankStyle, kBlankChoices);
    s.m_nAnswerStyle = in.Radio(kAnswerStyle, kAnswerChoices);
    s.m_bOpenAfterExport = FlagOr(in.Byte(kOpenAfterExport), defaults.m_bOpenAfterExport);
    s.m_nPerLine = in.Int(kPerLine);
    s.m_strFolder = in.Text(kFolder);
    s.m_strFileName = in.Text(kFileName);
    s.m_nFileType = in.Int(kFileType);
    return s.Validated(defaults);
}

MixedSettings MixedSettings::Validated(const MixedSettings& defaults) const
{
    // Defaults that are themselves out of range give way to the built-in ones.
    return CheckedAgainst(*this, CheckedAgainst(defaults, MixedSettings()));
}

MixedSettings MixedSettings::Validated() const
{
    // The built-in defaults lie within every range, as CheckedAgainst requires of its fallback.
    return CheckedAgainst(*this, MixedSettings());
}

} // namespace mixed
