/*
 * Checks how the column settings survive being packed into a byte block and read back, and how
 * paired digit counts are kept consistent. One reference block, built by hand at fixed offsets, is
 * read back unchanged by the round-trip test, while the damage cases overwrite a few of its bytes
 * before calling fromBlock. The slider cases start from a settings object instead and move one
 * digit slider each. Both parameterised groups end by comparing the result with its own
 * validated() copy, so loading and dragging are held to the same pair rules.
 */
#include "modules/column/model/ColumnSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace column;

namespace {

using Block = ColumnSettings::Block;

// Stores the lowest byte first whatever the host's byte order, so 37 becomes the bytes 37, 0, 0,
// 0.
void putInt(Block& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Every field away from its default, written byte by byte at its offset.
Block knownBlock()
{
    // Zero-filled first, because bytes 9 to 11 and 54 to 55 are not set below, yet the round trip
    // compares the whole block.
    Block b{};
    putInt(b, 0, 37);
    b[4] = 0;
    b[5] = 1;
    b[6] = 0;
    b[7] = 1;
    b[8] = 0;
    // The digit pairs must already satisfy the pair rules, or fromBlock would reset them and the
    // round trip would fail: 3 is not above 7, 4 is not above 8, 6 + 4 is exactly ten, and 3 is
    // not above 5.
    putInt(b, 12, 3);
    putInt(b, 16, 7);
    putInt(b, 20, 8);
    putInt(b, 24, 4);
    putInt(b, 28, 6);
    putInt(b, 32, 4);
    putInt(b, 36, 5);
    putInt(b, 40, 3);
    putInt(b, 44, 9);
    putInt(b, 48, 1);
    b[52] = 1;
    b[53] = 1;
    return b;
}

TEST(ColumnSettings, BlockOffsetsAndRoundTrip)
{
    const ColumnSettings s = ColumnSettings::fromBlock(knownBlock());
    EXPECT_EQ(s.m_count, 37);
    EXPECT_FALSE(s.m_add);
    EXPECT_TRUE(s.m_subtract);
    EXPECT_FALSE(s.m_multiply);
    EXPECT_TRUE(s.m_divide);
    EXPECT_FALSE(s.m_chain);
    EXPECT_EQ(s.m_addend1Digits, 3);
    EXPECT_EQ(s.m_addend2Digits, 7);
    EXPECT_EQ(s.m_minuendDigits, 8);
    EXPECT_EQ(s.m_subtrahendDigits, 4);
    EXPECT_EQ(s.m_multiplicandDigits, 6);
    EXPECT_EQ(s.m_multiplierDigits, 4);
    EXPECT_EQ(s.m_dividendDigits, 5);
    EXPECT_EQ(s.m_divisorDigits, 3);
    EXPECT_EQ(s.m_chainCount, 9);
    EXPECT_EQ(s.m_chainDigits, 1);
    EXPECT_TRUE(s.m_randomDigits);
    EXPECT_TRUE(s.m_fillAll);
    EXPECT_EQ(s.toBlock(), knownBlock());
}

TEST(ColumnSettings, DefaultsAsStored)
{
    const Block b = ColumnSettings().toBlock();
    // Written out byte by byte, so the zeros in the gaps behind the flags are checked along with
    // the fields.
    const std::uint8_t expected[56]
        = {10, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
           2,  0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(b.data(), expected, 56), 0);
}

// One damage at a time: the damaged field (or pair) falls back, the rest is kept.
struct Damage {
    const char* what;
    std::size_t at;
    // May be shorter than the field: a single byte replaces the low byte of an integer whose upper
    // three are already zero, so {10} at offset 16 reads as 10.
    std::vector<std::uint8_t> bytes;
    void (*check)(const ColumnSettings&);
};

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecord, FallsBackFieldByField)
{
    Block b = knownBlock();
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), b.begin() + GetParam().at);
    const ColumnSettings s = ColumnSettings::fromBlock(b);
    GetParam().check(s);
    // No case touches bytes 44 to 47, so the 9 must survive; a 3 here would mean the field had
    // gone back to its default along with the damaged one.
    EXPECT_EQ(s.m_chainCount, 9) << "an undamaged field is kept";
    EXPECT_EQ(s, s.validated());
}

INSTANTIATE_TEST_SUITE_P(
    Column, DamagedRecord,
    ::testing::Values(
        Damage{"count 0", 0, {0, 0, 0, 0}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_count, 10); }},
        Damage{"count 101", 0, {101, 0, 0, 0}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_count, 10); }},
        Damage{
            "count negative", 0, {0xFF, 0xFF, 0xFF, 0xFF}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_count, 10); }},
        Damage{"flag 2",
               5,
               {2},
               [](const ColumnSettings& s) {
                   EXPECT_TRUE(s.m_subtract); // the default
                   EXPECT_TRUE(s.m_divide);
               }},
        Damage{"no kind on",
               4,
               {0, 0, 0, 0, 0},
               [](const ColumnSettings& s) {
                   // Each zero is a valid flag by itself, but together they leave no kind to
                   // practise, so all five return to on.
                   EXPECT_TRUE(s.m_add && s.m_subtract && s.m_multiply && s.m_divide && s.m_chain);
               }},
        Damage{"addend digits 10",
               16,
               {10},
               [](const ColumnSettings& s) {
                   // 3 digits against the default 2 breaks the pair: both go back.
                   EXPECT_EQ(s.m_addend1Digits, 2);
                   EXPECT_EQ(s.m_addend2Digits, 2);
               }},
        Damage{"first addend longer",
               12,
               {8},
               [](const ColumnSettings& s) {
                   // 8 is a valid length by itself but exceeds the second addend's 7, so both
                   // fields of the pair are reset.
                   EXPECT_EQ(s.m_addend1Digits, 2);
                   EXPECT_EQ(s.m_addend2Digits, 2);
               }},
        Damage{"subtrahend longer",
               24,
               {9},
               [](const ColumnSettings& s) {
                   EXPECT_EQ(s.m_minuendDigits, 2);
                   EXPECT_EQ(s.m_subtrahendDigits, 2);
               }},
        Damage{"factors over ten digits",
               28,
               {7},
               [](const ColumnSettings& s) {
                   // 7 + 4 makes eleven digits, one over the limit, so both factors are reset.
                   EXPECT_EQ(s.m_multiplicandDigits, 2);
                   EXPECT_EQ(s.m_multiplierDigits, 1);
               }},
        Damage{"multiplier 6",
               32,
               {6},
               [](const ColumnSettings& s) {
                   EXPECT_EQ(s.m_multiplicandDigits, 6); // kept: 6 + 1 fits
                   // The range is judged before the pair: 6 becomes 1 first, and 6 + 1 passes.
                   // Judging the sum 6 + 6 first would have reset the multiplicand too.
                   EXPECT_EQ(s.m_multiplierDigits, 1);
               }},
        Damage{"divisor longer",
               40,
               {5, 0, 0, 0},
               [](const ColumnSettings& s) {
                   EXPECT_EQ(s.m_dividendDigits, 5); // 5 ÷ 5 digits is allowed
                   EXPECT_EQ(s.m_divisorDigits, 5);
               }},
        Damage{"dividend 6",
               36,
               {6},
               [](const ColumnSettings& s) {
                   EXPECT_EQ(s.m_dividendDigits, 2);
                   // The dividend's 6 is out of range and becomes 2; the stored divisor 3 would
                   // then be longer, so it falls back as well.
                   EXPECT_EQ(s.m_divisorDigits, 1);
               }},
        Damage{"chain digits 0", 48, {0}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_chainDigits, 3); }},
        Damage{"random flag 0xFF", 52, {0xFF}, [](const ColumnSettings& s) { EXPECT_FALSE(s.m_randomDigits); }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so "count 0" becomes "count_0" and labels must still differ after the
        // replacement.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ColumnSettings, ShortBlockReadsAsZerosAndFallsBack)
{
    const Block full = knownBlock();
    // 24 bytes end just behind the minuend at offset 20, so the subtrahend and the fields after it
    // read as zero.
    const ColumnSettings s = ColumnSettings::fromBlock(std::span(full.data(), 24));
    EXPECT_EQ(s.m_count, 37);
    EXPECT_EQ(s.m_addend2Digits, 7);
    EXPECT_EQ(s.m_minuendDigits, 8);
    EXPECT_EQ(s.m_subtrahendDigits, 2); // zero is out of range
    EXPECT_EQ(s.m_chainCount, 3);
}

// The dialog's coupling of the digit sliders.
struct Move {
    DigitSlider slider;
    int value;
    int own, other; // the moved field and its partner afterwards
    // Picks the partner field to compare with other; the moved field itself is found through
    // digitField.
    int& (*partner)(ColumnSettings&);
};

int& Addend1(ColumnSettings& s) { return s.m_addend1Digits; }
int& Addend2(ColumnSettings& s) { return s.m_addend2Digits; }
int& Minuend(ColumnSettings& s) { return s.m_minuendDigits; }
int& Subtrahend(ColumnSettings& s) { return s.m_subtrahendDigits; }
int& Multiplicand(ColumnSettings& s) { return s.m_multiplicandDigits; }
int& Multiplier(ColumnSettings& s) { return s.m_multiplierDigits; }
int& Dividend(ColumnSettings& s) { return s.m_dividendDigits; }
int& Divisor(ColumnSettings& s) { return s.m_divisorDigits; }

class SliderCoupling : public ::testing::TestWithParam<Move> {};

TEST_P(SliderCoupling, PartnerFollows)
{
    ColumnSettings s; // 2+2, 2-2, 2×1, 2÷1
    // Starting at 4 × 2 and 3 ÷ 2 leaves room to see a partner stay put as well as follow: divisor
    // 1 keeps the dividend at 3, while divisor 5 raises it to 5.
    s.m_multiplierDigits = 2;
    s.m_multiplicandDigits = 4;
    s.m_dividendDigits = 3;
    s.m_divisorDigits = 2;
    const Move& m = GetParam();
    moveDigitSlider(s, m.slider, m.value);
    EXPECT_EQ(digitField(s, m.slider), m.own);
    EXPECT_EQ(m.partner(s), m.other);
    EXPECT_EQ(s, s.validated()) << "every pair rule holds";
}

INSTANTIATE_TEST_SUITE_P(
    Column, SliderCoupling,
    ::testing::Values(
        Move{DigitSlider::Addend1, 5, 5, 5, Addend2}, Move{DigitSlider::Addend2, 1, 1, 1, Addend1},
        Move{DigitSlider::Addend2, 9, 9, 2, Addend1}, Move{DigitSlider::Minuend, 1, 1, 1, Subtrahend},
        Move{DigitSlider::Subtrahend, 6, 6, 6, Minuend}, Move{DigitSlider::Dividend, 1, 1, 1, Divisor},
        Move{DigitSlider::Divisor, 5, 5, 5, Dividend}, Move{DigitSlider::Divisor, 1, 1, 3, Dividend},
        // The multiplicand pulls the multiplier down to itself, and below ten digits together.
        Move{DigitSlider::Multiplicand, 1, 1, 1, Multiplier}, Move{DigitSlider::Multiplicand, 9, 9, 1, Multiplier},
        Move{DigitSlider::Multiplicand, 8, 8, 2, Multiplier}, Move{DigitSlider::Multiplicand, 5, 5, 2, Multiplier},
        // The multiplier raises the multiplicand to itself; 5 + 5 still fits.
        Move{DigitSlider::Multiplier, 5, 5, 5, Multiplicand}, Move{DigitSlider::Multiplier, 3, 3, 4, Multiplicand},
        // Out of the slider's range: clamped.
        Move{DigitSlider::Multiplier, 7, 5, 5, Multiplicand}));

// The moved slider wins and its partner gives way: 8 + 4 would be twelve digits, so the
// multiplicand drops to 10 - 4 = 6.
TEST(SliderCoupling, MultiplierLowersALongMultiplicand)
{
    ColumnSettings s;
    s.m_multiplicandDigits = 8;
    s.m_multiplierDigits = 2;
    moveDigitSlider(s, DigitSlider::Multiplier, 4);
    EXPECT_EQ(s.m_multiplicandDigits, 6);
    EXPECT_EQ(s.m_multiplierDigits, 4);
}

} // namespace
