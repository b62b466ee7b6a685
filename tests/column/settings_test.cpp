/*
 * Checks how the column settings are stored as a 56-byte block and how values that break a rule
 * are put right, both when a block is read and when a dialog slider moves. KnownBlock() is the
 * common starting point: each Damage case overwrites some of its bytes, reads the block back and
 * looks at what the damaged field or pair became. The slider cases start from one fixed set of
 * digit counts, move a slider and compare the moved field and its partner. Both groups also
 * require the result to equal its own Validated(), so reading, moving and validating must agree on
 * the pair rules.
 */
#include "modules/column/model/ColumnSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace column;

namespace {

using Block = ColumnSettings::Block;

// Writes the low byte first by shifting, so the bytes are the same on every machine: 37 becomes
// 37, 0, 0, 0. Four bytes from `at` on must lie inside the block.
void PutInt(Block& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Every field away from its default, written byte by byte at its offset.
Block KnownBlock()
{
    // Zeroing matters for bytes 9 to 11 and 54 to 55, which no field uses: the round trip compares
    // the whole block, and ToBlock() leaves them 0.
    Block b{};
    PutInt(b, 0, 37);
    b[4] = 0; b[5] = 1; b[6] = 0; b[7] = 1; b[8] = 0;
    // The pairs must be valid as they stand, or FromBlock() would replace them: 3 is not above 7,
    // 8 is not below 4, 6 + 4 is just ten digits, and 5 is not below 3.
    PutInt(b, 12, 3); PutInt(b, 16, 7);
    PutInt(b, 20, 8); PutInt(b, 24, 4);
    PutInt(b, 28, 6); PutInt(b, 32, 4);
    PutInt(b, 36, 5); PutInt(b, 40, 3);
    PutInt(b, 44, 9); PutInt(b, 48, 1);
    b[52] = 1; b[53] = 1;
    return b;
}

TEST(ColumnSettings, BlockOffsetsAndRoundTrip)
{
    const ColumnSettings s = ColumnSettings::FromBlock(KnownBlock());
    EXPECT_EQ(s.m_nCount, 37);
    EXPECT_FALSE(s.m_bAdd);
    EXPECT_TRUE(s.m_bSubtract);
    EXPECT_FALSE(s.m_bMultiply);
    EXPECT_TRUE(s.m_bDivide);
    EXPECT_FALSE(s.m_bChain);
    EXPECT_EQ(s.m_nAddend1Digits, 3);
    EXPECT_EQ(s.m_nAddend2Digits, 7);
    EXPECT_EQ(s.m_nMinuendDigits, 8);
    EXPECT_EQ(s.m_nSubtrahendDigits, 4);
    EXPECT_EQ(s.m_nMultiplicandDigits, 6);
    EXPECT_EQ(s.m_nMultiplierDigits, 4);
    EXPECT_EQ(s.m_nDividendDigits, 5);
    EXPECT_EQ(s.m_nDivisorDigits, 3);
    EXPECT_EQ(s.m_nChainCount, 9);
    EXPECT_EQ(s.m_nChainDigits, 1);
    EXPECT_TRUE(s.m_bRandomDigits);
    EXPECT_TRUE(s.m_bFillAll);
    EXPECT_EQ(s.ToBlock(), KnownBlock());
}

TEST(ColumnSettings, DefaultsAsStored)
{
    const Block b = ColumnSettings().ToBlock();
    // Literal bytes catch a moved offset or changed default even when ToBlock() and FromBlock()
    // still agree with each other.
    const std::uint8_t expected[56] = {10, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                       2,  0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                                       1,  0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(b.data(), expected, 56), 0);
}

// One damage at a time: the damaged field (or pair) falls back, the rest is kept.
struct Damage {
    // Also the source of the test's name, so it must stay unique once its other characters have
    // become underscores.
    const char* what;
    // Offset of the first byte replaced; `bytes` must end inside the block.
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    // A plain function pointer, so the lambdas in the cases cannot capture anything.
    void (*check)(const ColumnSettings&);
};

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecord, FallsBackFieldByField)
{
    Block b = KnownBlock();
    // A case may give only the low byte of an int: {10} at 16 turns the stored 7 into 10, because
    // the upper three bytes are already 0.
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), b.begin() + GetParam().at);
    const ColumnSettings s = ColumnSettings::FromBlock(b);
    GetParam().check(s);
    // Runs for every case, so a new one must leave bytes 44 to 47 alone.
    EXPECT_EQ(s.m_nChainCount, 9) << "an undamaged field is kept";
    // What FromBlock() returns is already settled: validating it again changes nothing.
    EXPECT_EQ(s, s.Validated());
}

INSTANTIATE_TEST_SUITE_P(
    Column, DamagedRecord,
    ::testing::Values(
        Damage{"count 0", 0, {0, 0, 0, 0}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_nCount, 10); }},
        Damage{"count 101", 0, {101, 0, 0, 0}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_nCount, 10); }},
        Damage{"count negative", 0, {0xFF, 0xFF, 0xFF, 0xFF}, [](const ColumnSettings& s) { EXPECT_EQ(s.m_nCount, 10); }},
        Damage{"flag 2", 5, {2},
               [](const ColumnSettings& s) {
                   EXPECT_TRUE(s.m_bSubtract); // the default
                   EXPECT_TRUE(s.m_bDivide);
               }},
        Damage{"no kind on", 4, {0, 0, 0, 0, 0},
               [](const ColumnSettings& s) {
                   // With all five off there would be nothing to make a problem from, so all come
                   // back on, not just one.
                   EXPECT_TRUE(s.m_bAdd && s.m_bSubtract && s.m_bMultiply && s.m_bDivide && s.m_bChain);
               }},
        Damage{"addend digits 10", 16, {10},
               [](const ColumnSettings& s) {
                   // 3 digits against the default 2 breaks the pair: both go back.
                   EXPECT_EQ(s.m_nAddend1Digits, 2);
                   EXPECT_EQ(s.m_nAddend2Digits, 2);
               }},
        Damage{"first addend longer", 12, {8},
               [](const ColumnSettings& s) {
                   // 8 against the stored 7: the first addend may not be the longer one, and
                   // neither value is kept.
                   EXPECT_EQ(s.m_nAddend1Digits, 2);
                   EXPECT_EQ(s.m_nAddend2Digits, 2);
               }},
        Damage{"subtrahend longer", 24, {9},
               [](const ColumnSettings& s) {
                   // 9 against the stored 8 breaks the pair in the same way.
                   EXPECT_EQ(s.m_nMinuendDigits, 2);
                   EXPECT_EQ(s.m_nSubtrahendDigits, 2);
               }},
        Damage{"factors over ten digits", 28, {7},
               [](const ColumnSettings& s) {
                   // 7 + 4 is 11 digits, one over the limit for both factors together.
                   EXPECT_EQ(s.m_nMultiplicandDigits, 2);
                   EXPECT_EQ(s.m_nMultiplierDigits, 1);
               }},
        Damage{"multiplier 6", 32, {6},
               [](const ColumnSettings& s) {
                   EXPECT_EQ(s.m_nMultiplicandDigits, 6); // kept: 6 + 1 fits
                   EXPECT_EQ(s.m_nMultiplierDigits, 1);
               }},
        Damage{"divisor longer", 40, {5, 0, 0, 0},
               [](const ColumnSettings& s) {
                   EXPECT_EQ(s.m_nDividendDigits, 5); // 5 ÷ 5 digits is allowed
                   EXPECT_EQ(s.m_nDivisorDigits, 5);
               }},
        Damage{"dividend 6", 36, {6},
               [](const ColumnSettings& s) {
                   // 6 is out of range and becomes 2. That is now shorter than the stored divisor
                   // of 3, so the divisor falls back as well.
                   EXPECT_EQ(s.m_nDividendDigits, 2);
                   EXPECT_EQ(s.m_nDivisorDigits, 1);
               }},
        Damage{"chain digits 0", 48, {0},
               [](const ColumnSettings& s) { EXPECT_EQ(s.m_nChainDigits, 3); }},
        Damage{"random flag 0xFF", 52, {0xFF},
               [](const ColumnSettings& s) { EXPECT_FALSE(s.m_bRandomDigits); }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores here, so "count 101" becomes
        // count_101. The cast is needed because isalnum() is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ColumnSettings, ShortBlockReadsAsZerosAndFallsBack)
{
    const Block full = KnownBlock();
    // The 24 bytes end right after the minuend at offset 20, so the subtrahend is the first field
    // to read as zero.
    const ColumnSettings s = ColumnSettings::FromBlock(std::span(full.data(), 24));
    EXPECT_EQ(s.m_nCount, 37);
    EXPECT_EQ(s.m_nAddend2Digits, 7);
    EXPECT_EQ(s.m_nMinuendDigits, 8);
    EXPECT_EQ(s.m_nSubtrahendDigits, 2); // zero is out of range
    EXPECT_EQ(s.m_nChainCount, 3);
}

// The dialog's coupling of the digit sliders.
struct Move {
    DigitSlider slider;
    int value;
    int own, other; // the moved field and its partner afterwards
    // Names the partner field in the case itself, so the expectation does not depend on the
    // coupling code.
    int& (*partner)(ColumnSettings&);
};

int& Addend1(ColumnSettings& s) { return s.m_nAddend1Digits; }
int& Addend2(ColumnSettings& s) { return s.m_nAddend2Digits; }
int& Minuend(ColumnSettings& s) { return s.m_nMinuendDigits; }
int& Subtrahend(ColumnSettings& s) { return s.m_nSubtrahendDigits; }
int& Multiplicand(ColumnSettings& s) { return s.m_nMultiplicandDigits; }
int& Multiplier(ColumnSettings& s) { return s.m_nMultiplierDigits; }
int& Dividend(ColumnSettings& s) { return s.m_nDividendDigits; }
int& Divisor(ColumnSettings& s) { return s.m_nDivisorDigits; }

class SliderCoupling : public ::testing::TestWithParam<Move> {};

TEST_P(SliderCoupling, PartnerFollows)
{
    ColumnSettings s; // 2+2, 2-2, 2×1, 2÷1
    // Starting from 4 × 2 and 3 ÷ 2 leaves room to move either way; the partner values in the
    // cases are counted from here.
    s.m_nMultiplierDigits = 2;
    s.m_nMultiplicandDigits = 4;
    s.m_nDividendDigits = 3;
    s.m_nDivisorDigits = 2;
    const Move& m = GetParam();
    MoveDigitSlider(s, m.slider, m.value);
    EXPECT_EQ(DigitField(s, m.slider), m.own);
    EXPECT_EQ(m.partner(s), m.other);
    EXPECT_EQ(s, s.Validated()) << "every pair rule holds";
}

// A partner moves only when its pair rule would break. Addend1 set to 5 lifts Addend2 from 2 to 5,
// while Addend2 set to 9 leaves Addend1 at 2. Multiplicand 8 keeps multiplier 2, since 8 + 2 is
// ten, but 9 pulls it down to 1.
INSTANTIATE_TEST_SUITE_P(
    Column, SliderCoupling,
    ::testing::Values(Move{DigitSlider::Addend1, 5, 5, 5, Addend2}, Move{DigitSlider::Addend2, 1, 1, 1, Addend1},
                      Move{DigitSlider::Addend2, 9, 9, 2, Addend1}, Move{DigitSlider::Minuend, 1, 1, 1, Subtrahend},
                      Move{DigitSlider::Subtrahend, 6, 6, 6, Minuend},
                      Move{DigitSlider::Dividend, 1, 1, 1, Divisor}, Move{DigitSlider::Divisor, 5, 5, 5, Dividend},
                      Move{DigitSlider::Divisor, 1, 1, 3, Dividend},
                      // The multiplicand pulls the multiplier down to itself, and below ten digits together.
                      Move{DigitSlider::Multiplicand, 1, 1, 1, Multiplier},
                      Move{DigitSlider::Multiplicand, 9, 9, 1, Multiplier},
                      Move{DigitSlider::Multiplicand, 8, 8, 2, Multiplier},
                      Move{DigitSlider::Multiplicand, 5, 5, 2, Multiplier},
                      // The multiplier raises the multiplicand to itself; 5 + 5 still fits.
                      Move{DigitSlider::Multiplier, 5, 5, 5, Multiplicand},
                      Move{DigitSlider::Multiplier, 3, 3, 4, Multiplicand},
                      // Out of the slider's range: clamped.
                      Move{DigitSlider::Multiplier, 7, 5, 5, Multiplicand}));

TEST(SliderCoupling, MultiplierLowersALongMultiplicand)
{
    ColumnSettings s;
    s.m_nMultiplicandDigits = 8;
    s.m_nMultiplierDigits = 2;
    MoveDigitSlider(s, DigitSlider::Multiplier, 4);
    // The moved slider wins: 8 + 4 would be twelve digits, so the multiplicand gives way to 10 - 4
    // = 6.
    EXPECT_EQ(s.m_nMultiplicandDigits, 6);
    EXPECT_EQ(s.m_nMultiplierDigits, 4);
}

} // namespace
