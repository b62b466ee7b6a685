/*
 * Converts text between UTF-8 and wchar_t strings and measures it in terminal columns. Decoding
 * takes a sequence's length from its lead byte, gathers the bits of the bytes after it, and
 * appends either the code point or U+FFFD. Encoding goes the other way and joins surrogate pairs
 * first where wchar_t has two bytes. Widths come from two range tables, which the padding relies
 * on in turn. Bad input is replaced rather than reported, and no state is kept between calls.
 */
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace pebble {

namespace {

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are refused because they could only start overlong forms of ASCII; that is why
    // the decoder's overlong test needs to look at lengths 3 and 4 only.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // 0xF4 can still lead beyond Unicode (F4 90 80 80 would be 0x110000), so the decoder checks
    // the finished code as well.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// With a two-byte wchar_t a code above U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is
// 0xF600, which splits into D83D and DE00.
void appendCode(std::wstring& wide, char32_t code)
{
    if constexpr (sizeof(wchar_t) == 2) {
        if (code >= 0x10000) {
            code -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (code >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
            return;
        }
    }
    wide += static_cast<wchar_t>(code);
}

} // namespace

std::wstring wideFromUtf8(const std::string& text)
{
    std::wstring wide;
    // Enough for the whole result: no sequence yields more wchar_t than it has bytes.
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        // A sequence cut off by the end of the text is invalid, and this test also keeps the loop
        // below from reading past the end.
        bool valid = length > 0 && i + length <= text.size();
        // The shifted mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07
        // for 4.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (!valid || overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            // Only one byte is passed over, so the byte that broke the sequence gets its own
            // chance to lead: E4 41 gives U+FFFD and then "A".
            wide += L'\uFFFD';
            ++i;
            continue;
        }
        appendCode(wide, code);
        i += length;
    }
    return wide;
}

std::string utf8FromWide(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<std::uint32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            // The low half is consumed by the ++i below: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. A high half at the end of the text is no pair.
            const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()
                && static_cast<std::uint32_t>(text[i + 1]) >= 0xDC00
                && static_cast<std::uint32_t>(text[i + 1]) <= 0xDFFF;
            if (pair)
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(text[++i]) - 0xDC00);
        }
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

namespace {

struct Range {
    char32_t first, last;
};

// Both tables hold inclusive ranges and are searched from front to back.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x200B, 0x200F}, {0x2060, 0x2064}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x25FD, 0x25FE},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26F5, 0x26F5},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x2753, 0x2755},   {0x2B50, 0x2B50},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x18AFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F2FF}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x3FFFD},
};

template <std::size_t N> bool inRanges(char32_t c, const Range (&ranges)[N])
{
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

int charWidth(char32_t c)
{
    // Control characters count as no column, tab and newline included.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || inRanges(c, kZeroWidth))
        return 0;
    return inRanges(c, kWide) ? 2 : 1;
}

} // namespace

int displayWidth(const std::wstring& text)
{
    int width = 0;
    for (wchar_t c : text)
        width += charWidth(static_cast<char32_t>(c));
    return width;
}

std::wstring padToWidth(const std::wstring& text, int width)
{
    // Without the max, a text wider than the column would turn a negative count into a huge size.
    // "中文" is four columns wide, so padding it to 6 adds two spaces.
    return text + std::wstring(std::size_t(std::max(0, width - displayWidth(text))), L' ');
}

} // namespace pebble
