/*
 * Checks how settings are packed into a fixed binary layout and read back. A block filled by hand
 * at literal offsets is compared in both directions with a record set member by member, so a
 * mistake shared by reader and writer still shows. That pair is then damaged one case at a time to
 * test the fallback to defaults. The remaining tests cover a truncated block and the range limits
 * tied to the decimals.
 */
#include "modules/mixed/model/MixedSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace mixed;

namespace {

using Block = MixedSettings::Block;

// Stores the lowest byte first on any host: 123456 is 0x0001E240 and becomes 40 E2 01 00. The
// unsigned parameter lets a case write 0xFFFFFFFF for a stored -1.
void putInt(Block& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes each UTF-16 unit low byte first and adds no terminator, so callers rely on zeros already
// in the block to end the text.
void putUtf16(Block& b, std::size_t at, const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        b[at + 2 * i] = static_cast<std::uint8_t>(text[i]);
        b[at + 2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

// A block written byte by byte, with every field away from its default.
Block knownBlock()
{
    // The whole block is compared, so bytes that no field uses must be zero as well.
    Block b{};
    putInt(b, 8, 37);      // count
    putInt(b, 12, 5);      // steps
    putInt(b, 16, 123456); // range
    putInt(b, 20, 3);      // decimals
    putInt(b, 24, 2);      // bracket levels
    b[29] = 1;             // addition
    b[30] = 0;             // subtraction
    b[31] = 1;             // multiplication
    b[32] = 0;             // division
    b[33] = 0;             // equations
    // A choice is stored as one flag byte per option, with one of them set. Numbering starts at
    // 34, so style 3 is 34 + 3 = 37; blank style 0 is 39, and answer style 1 is 42 + 1 = 43.
    b[37] = 1;             // numbering "(1)"
    b[39] = 1;             // blank: spaces
    b[43] = 1;             // answers only
    b[45] = 0;             // do not open after export
    putInt(b, 48, 7);      // per line
    putUtf16(b, 52, u"/home/学生/桌面");
    // The folder starts at 52 and has 260 units of two bytes: 52 + 520 = 572. The file name has
    // the same room, which puts the file type at 1092.
    putUtf16(b, 572, u"第1周");
    putInt(b, 1092, 2); // text file
    return b;
}

// Must describe the same settings as knownBlock, so change the two together.
MixedSettings knownRecord()
{
    MixedSettings s;
    s.m_count = 37;
    s.m_steps = 5;
    s.m_range = 123456;
    s.m_decimals = 3;
    s.m_bracketLevels = 2;
    s.m_add = true;
    s.m_subtract = false;
    s.m_multiply = true;
    s.m_divide = false;
    s.m_computeMode = false;
    s.m_numbering = 3;
    s.m_blankStyle = 0;
    s.m_answerStyle = 1;
    s.m_openAfterExport = false;
    s.m_perLine = 7;
    s.m_folder = L"/home/学生/桌面";
    s.m_fileName = L"第1周";
    s.m_fileType = 2;
    return s;
}

const MixedSettings kDefaults(L"/home/desk");

TEST(MixedSettings, BlockAndRecordMatchByteForByte)
{
    EXPECT_EQ(MixedSettings::fromBlock(knownBlock(), kDefaults), knownRecord());
    EXPECT_EQ(knownRecord().toBlock(), knownBlock());
}

TEST(MixedSettings, DefaultsAsStored)
{
    Block expected{};
    putInt(expected, 8, 10);
    putInt(expected, 12, 2);
    putInt(expected, 16, 50);
    // Besides the operation, mode and open flags, this sets the default choices: 35 is numbering
    // 1, 41 is blank style 2 and 44 is answer style 2.
    for (std::size_t at : {29, 30, 31, 32, 33, 35, 41, 44, 45})
        expected[at] = 1;
    putInt(expected, 48, 2);
    putUtf16(expected, 52, u"/home/desk");
    putUtf16(expected, 572, u"四则混合运算试题");
    putInt(expected, 1092, 1);
    EXPECT_EQ(kDefaults.toBlock(), expected);
    EXPECT_EQ(MixedSettings::fromBlock(expected, kDefaults), kDefaults);
}

TEST(MixedSettings, CharactersBeyondTheBasicPlaneSurviveAsSurrogatePairs)
{
    MixedSettings s = knownRecord();
    s.m_fileName = L"\U00020000题";
    const Block b = s.toBlock();
    // U+20000 becomes the units D840 DC00. With the low byte first, D8 lands at 573 and DC at 575.
    EXPECT_EQ(b[572 + 1], 0xD8);
    EXPECT_EQ(b[574 + 1], 0xDC);
    EXPECT_EQ(MixedSettings::fromBlock(b, kDefaults).m_fileName, s.m_fileName);
}

// One way to spoil knownBlock, paired with the change it causes in the record that is read back.
struct Damage {
    const char* what;
    std::function<void(Block&)> damage;
    std::function<void(MixedSettings&)> expected; // applied to the known record
};

TEST(MixedSettings, EachFieldOutOfRangeFallsBackAloneToItsDefault)
{
    const Damage cases[] = {
        {"count 0", [](Block& b) { putInt(b, 8, 0); }, [](MixedSettings& s) { s.m_count = 10; }},
        {"count 101", [](Block& b) { putInt(b, 8, 101); }, [](MixedSettings& s) { s.m_count = 10; }},
        {"count -1", [](Block& b) { putInt(b, 8, 0xFFFFFFFF); }, [](MixedSettings& s) { s.m_count = 10; }},
        {"steps 0", [](Block& b) { putInt(b, 12, 0); }, [](MixedSettings& s) { s.m_steps = 2; }},
        {"range 9", [](Block& b) { putInt(b, 16, 9); }, [](MixedSettings& s) { s.m_range = 50; }},
        {"range above the limit for 3 decimals", [](Block& b) { putInt(b, 16, 1000001); },
         [](MixedSettings& s) { s.m_range = 50; }},
        {"range 50 with 8 decimals",
         [](Block& b) {
             // Eight decimals are valid but allow a range of 10 at most. The default range of 50
             // is over that limit too, so the result is 10 and not the default.
             putInt(b, 16, 50);
             putInt(b, 20, 8);
         },
         [](MixedSettings& s) {
             s.m_decimals = 8;
             s.m_range = 10;
         }},
        {"decimals 9", [](Block& b) { putInt(b, 20, 9); }, [](MixedSettings& s) { s.m_decimals = 0; }},
        {"bracket levels 3", [](Block& b) { putInt(b, 24, 3); }, [](MixedSettings& s) { s.m_bracketLevels = 0; }},
        {"subtraction flag 2", [](Block& b) { b[30] = 2; }, [](MixedSettings& s) { s.m_subtract = true; }},
        {"no operation", [](Block& b) { b[29] = b[31] = 0; },
         [](MixedSettings& s) { s.m_add = s.m_subtract = s.m_multiply = s.m_divide = true; }},
        {"mode 7", [](Block& b) { b[33] = 7; }, [](MixedSettings& s) { s.m_computeMode = true; }},
        {"two numbering buttons", [](Block& b) { b[34] = 1; }, [](MixedSettings& s) { s.m_numbering = 1; }},
        {"no numbering button", [](Block& b) { b[37] = 0; }, [](MixedSettings& s) { s.m_numbering = 1; }},
        {"blank button 2", [](Block& b) { b[39] = 2; }, [](MixedSettings& s) { s.m_blankStyle = 2; }},
        {"no answer button", [](Block& b) { b[43] = 0; }, [](MixedSettings& s) { s.m_answerStyle = 2; }},
        {"open flag 255", [](Block& b) { b[45] = 255; }, [](MixedSettings& s) { s.m_openAfterExport = true; }},
        {"per line 0", [](Block& b) { putInt(b, 48, 0); }, [](MixedSettings& s) { s.m_perLine = 2; }},
        {"per line 11", [](Block& b) { putInt(b, 48, 11); }, [](MixedSettings& s) { s.m_perLine = 2; }},
        {"file type 4", [](Block& b) { putInt(b, 1092, 4); }, [](MixedSettings& s) { s.m_fileType = 1; }},
        {"empty folder", [](Block& b) { b[52] = b[53] = 0; }, [](MixedSettings& s) { s.m_folder = L"/home/desk"; }},
        {"empty file name", [](Block& b) { b[572] = b[573] = 0; },
         [](MixedSettings& s) { s.m_fileName = L"四则混合运算试题"; }},
        {"folder without its NUL", [](Block& b) { putUtf16(b, 52, std::u16string(260, u'A')); },
         [](MixedSettings& s) { s.m_folder = std::wstring(259, L'A'); }},
        {"lone surrogate", [](Block& b) { putUtf16(b, 572, u"a\xD800z"); },
         [](MixedSettings& s) { s.m_fileName = L"a\uFFFDz"; }},
    };
    for (const Damage& c : cases) {
        // A fresh block and record for each case keep damage from adding up, and comparing whole
        // records catches a fallback that spreads to other fields.
        Block b = knownBlock();
        c.damage(b);
        MixedSettings expected = knownRecord();
        c.expected(expected);
        EXPECT_EQ(MixedSettings::fromBlock(b, kDefaults), expected) << c.what;
    }
}

TEST(MixedSettings, AShortBlockKeepsWhatItHolds)
{
    const Block full = knownBlock();
    // The 48 bytes end right before the problems per line, so the fields below that offset are
    // read and the later ones come from the defaults.
    const MixedSettings s = MixedSettings::fromBlock(std::span(full.data(), 48), kDefaults);
    EXPECT_EQ(s.m_count, 37);
    EXPECT_EQ(s.m_answerStyle, 1);
    EXPECT_EQ(s.m_perLine, 2);            // offset 48 is cut off
    EXPECT_EQ(s.m_folder, L"/home/desk"); // so are the texts
    EXPECT_EQ(s.m_fileType, 1);
}

TEST(MixedSettings, RangeLimitsByDecimals)
{
    // From 1 decimal on, the limits follow 10^(9 - decimals), such as 10^4 for 5; 0 decimals
    // shares the limit of 1. Thousands separators start at 10,000, and at 8 decimals the smallest
    // and largest values meet, so the texts show a lone 10.
    const struct {
        int decimals, largest;
        const wchar_t* label;
        const wchar_t* message;
    } cases[] = {
        {0, 100000000, L"（10 - 100,000,000）", L"请输入10 - 100,000,000之间的整数!"},
        {1, 100000000, L"（10 - 100,000,000）", L"请输入10 - 100,000,000之间的整数!"},
        {5, 10000, L"（10 - 10,000）", L"请输入10 - 10,000之间的整数!"},
        {6, 1000, L"（10 - 1000）", L"请输入10 - 1000之间的整数!"},
        {8, 10, L"（10）", L"请输入10!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MixedSettings::maxRange(c.decimals), c.largest);
        EXPECT_EQ(MixedSettings::rangeLimitLabel(c.decimals), c.label);
        EXPECT_EQ(MixedSettings::rangeLimitMessage(c.decimals), c.message);
    }
}

} // namespace
