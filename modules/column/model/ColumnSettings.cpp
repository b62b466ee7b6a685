/*
 * Keeps the practice settings within the limits the generator relies on and converts them to and
 * from their stored block. SliderRange and DigitField give the dialog and the validation one
 * shared table of limits and fields. The two differ in how they mend a value: moving a slider
 * clamps it and drags its partner along, while validation falls back to defaults. FromBlock ends
 * in Validated, so whatever bytes it reads, the result obeys the ranges and pair rules.
 */
#include "modules/column/model/ColumnSettings.h"

#include "platform/core/RecordBytes.h"

#include <algorithm>

namespace column {
namespace {

// Byte positions in the stored block. The five flags end at byte 8 and the next integer starts at
// 12, which keeps the integers on multiples of four; bytes 9 to 11 and 54 to 55 are unused.
// Changing a value here makes existing blocks read wrongly.
enum Offset : std::size_t {
    kCount = 0,
    kAdd = 4,
    kSubtract = 5,
    kMultiply = 6,
    kDivide = 7,
    kChain = 8,
    kAddend1 = 12,
    kAddend2 = 16,
    kMinuend = 20,
    kSubtrahend = 24,
    kMultiplicand = 28,
    kMultiplier = 32,
    kDividend = 36,
    kDivisor = 40,
    kChainCount = 44,
    kChainDigits = 48,
    kRandom = 52,
    kFillAll = 53,
};

using pebble::PutInt32;
using BlockReader = pebble::RecordReader;

// Replaces rather than clamps: with a range of 1 to 9 and a fallback of 2, a value of 12 becomes
// 2, not 9.
int OrDefault(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

} // namespace

std::pair<int, int> SliderRange(DigitSlider slider)
{
    // The multiplier stops at 5 because it may not exceed the multiplicand and the two may not
    // pass 10 together, so 5 and 5 is the extreme.
    switch (slider) {
    case DigitSlider::Multiplier:
    case DigitSlider::Dividend:
    case DigitSlider::Divisor: return {1, 5};
    case DigitSlider::ChainCount: return {3, 9};
    default: return {1, 9};
    }
}

int& DigitField(ColumnSettings& s, DigitSlider slider)
{
    switch (slider) {
    case DigitSlider::Addend1: return s.m_nAddend1Digits;
    case DigitSlider::Addend2: return s.m_nAddend2Digits;
    case DigitSlider::Minuend: return s.m_nMinuendDigits;
    case DigitSlider::Subtrahend: return s.m_nSubtrahendDigits;
    case DigitSlider::Multiplicand: return s.m_nMultiplicandDigits;
    case DigitSlider::Multiplier: return s.m_nMultiplierDigits;
    case DigitSlider::Dividend: return s.m_nDividendDigits;
    case DigitSlider::Divisor: return s.m_nDivisorDigits;
    case DigitSlider::ChainCount: return s.m_nChainCount;
    case DigitSlider::ChainDigits: return s.m_nChainDigits;
    }
    // Reached only by a value outside the enumeration; a reference has to be returned even then.
    return s.m_nChainDigits;
}

void MoveDigitSlider(ColumnSettings& s, DigitSlider slider, int value)
{
    const auto [low, high] = SliderRange(slider);
    // Clamped before it is stored, because the partner's new value is computed from it below.
    value = std::clamp(value, low, high);
    DigitField(s, slider) = value;
    switch (slider) {
    case DigitSlider::Addend1: s.m_nAddend2Digits = std::max(s.m_nAddend2Digits, value); break;
    case DigitSlider::Addend2: s.m_nAddend1Digits = std::min(s.m_nAddend1Digits, value); break;
    case DigitSlider::Minuend: s.m_nSubtrahendDigits = std::min(s.m_nSubtrahendDigits, value); break;
    case DigitSlider::Subtrahend: s.m_nMinuendDigits = std::max(s.m_nMinuendDigits, value); break;
    case DigitSlider::Dividend: s.m_nDivisorDigits = std::min(s.m_nDivisorDigits, value); break;
    case DigitSlider::Divisor: s.m_nDividendDigits = std::max(s.m_nDividendDigits, value); break;
    // With the multiplicand moved to 7 and the multiplier at 5, min(5, 7, 3) gives 3. As value is
    // at most 9, at least one digit is left.
    case DigitSlider::Multiplicand:
        // The multiplier follows down to the multiplicand, and down until the two fit in ten digits.
        s.m_nMultiplierDigits = std::min({s.m_nMultiplierDigits, value, 10 - value});
        break;
    case DigitSlider::Multiplier:
        // Raises the multiplicand first, then caps it. A multiplier of 4 turns a multiplicand of 2
        // into 4 and one of 8 into 6. The cap cannot undo the raise, since value is at most 5 and
        // 10 - value is then no smaller.
        if (s.m_nMultiplicandDigits < value)
            s.m_nMultiplicandDigits = value;
        s.m_nMultiplicandDigits = std::min(s.m_nMultiplicandDigits, 10 - value);
        break;
    default: break;
    }
}

ColumnSettings::Block ColumnSettings::ToBlock() const
{
    // Zeroed first, so the unused bytes have a fixed value and equal settings give equal blocks.
    Block block{};
    PutInt32(block, kCount, m_nCount);
    block[kAdd] = m_bAdd;
    block[kSubtract] = m_bSubtract;
    block[kMultiply] = m_bMultiply;
    block[kDivide] = m_bDivide;
    block[kChain] = m_bChain;
    PutInt32(block, kAddend1, m_nAddend1Digits);
    PutInt32(block, kAddend2, m_nAddend2Digits);
    PutInt32(block, kMinuend, m_nMinuendDigits);
    PutInt32(block, kSubtrahend, m_nSubtrahendDigits);
    PutInt32(block, kMultiplicand, m_nMultiplicandDigits);
    PutInt32(block, kMultiplier, m_nMultiplierDigits);
    PutInt32(block, kDividend, m_nDividendDigits);
    PutInt32(block, kDivisor, m_nDivisorDigits);
    PutInt32(block, kChainCount, m_nChainCount);
    PutInt32(block, kChainDigits, m_nChainDigits);
    block[kRandom] = m_bRandomDigits;
    block[kFillAll] = m_bFillAll;
    return block;
}

ColumnSettings ColumnSettings::FromBlock(std::span<const std::uint8_t> block)
{
    const BlockReader in(block);
    // Supplies the fallback for the flags. The integers are read unchecked and left to Validated;
    // a 0 lies below every range and so turns into the default.
    const ColumnSettings d;
    ColumnSettings s;
    s.m_nCount = in.Int(kCount);
    s.m_bAdd = in.Flag(kAdd, d.m_bAdd);
    s.m_bSubtract = in.Flag(kSubtract, d.m_bSubtract);
    s.m_bMultiply = in.Flag(kMultiply, d.m_bMultiply);
    s.m_bDivide = in.Flag(kDivide, d.m_bDivide);
    s.m_bChain = in.Flag(kChain, d.m_bChain);
    s.m_nAddend1Digits = in.Int(kAddend1);
    s.m_nAddend2Digits = in.Int(kAddend2);
    s.m_nMinuendDigits = in.Int(kMinuend);
    s.m_nSubtrahendDigits = in.Int(kSubtrahend);
    s.m_nMultiplicandDigits = in.Int(kMultiplicand);
    s.m_nMultiplierDigits = in.Int(kMultiplier);
    s.m_nDividendDigits = in.Int(kDividend);
    s.m_nDivisorDigits = in.Int(kDivisor);
    s.m_nChainCount = in.Int(kChainCount);
    s.m_nChainDigits = in.Int(kChainDigits);
    s.m_bRandomDigits = in.Flag(kRandom, d.m_bRandomDigits);
    s.m_bFillAll = in.Flag(kFillAll, d.m_bFillAll);
    return s.Validated();
}

ColumnSettings ColumnSettings::Validated() const
{
    ColumnSettings d;
    ColumnSettings s = *this;
    s.m_nCount = OrDefault(s.m_nCount, 1, 100, d.m_nCount);
    // Only when no kind is on do the flags change; any other combination is kept as chosen.
    if (!s.AnyKind()) {
        s.m_bAdd = d.m_bAdd;
        s.m_bSubtract = d.m_bSubtract;
        s.m_bMultiply = d.m_bMultiply;
        s.m_bDivide = d.m_bDivide;
        s.m_bChain = d.m_bChain;
    }
    for (DigitSlider slider : {DigitSlider::Addend1, DigitSlider::Addend2, DigitSlider::Minuend,
                               DigitSlider::Subtrahend, DigitSlider::Multiplicand, DigitSlider::Multiplier,
                               DigitSlider::Dividend, DigitSlider::Divisor, DigitSlider::ChainCount,
                               DigitSlider::ChainDigits}) {
        const auto [low, high] = SliderRange(slider);
        int& field = DigitField(s, slider);
        // Must run before the pair checks, since a replaced field can break its pair. A dividend
        // of 9 with a divisor of 4 first becomes 2 and 4, then fails the check below and ends as 2
        // and 1.
        field = OrDefault(field, low, high, DigitField(d, slider));
    }
    // A pair that breaks its rule goes back to the defaults as a whole.
    if (s.m_nAddend1Digits > s.m_nAddend2Digits) {
        s.m_nAddend1Digits = d.m_nAddend1Digits;
        s.m_nAddend2Digits = d.m_nAddend2Digits;
    }
    if (s.m_nSubtrahendDigits > s.m_nMinuendDigits) {
        s.m_nMinuendDigits = d.m_nMinuendDigits;
        s.m_nSubtrahendDigits = d.m_nSubtrahendDigits;
    }
    // Both halves of the rule count: 6 and 5 pass the first test but add up to 11, so they go back
    // to 2 and 1.
    if (s.m_nMultiplierDigits > s.m_nMultiplicandDigits || s.m_nMultiplierDigits + s.m_nMultiplicandDigits > 10) {
        s.m_nMultiplicandDigits = d.m_nMultiplicandDigits;
        s.m_nMultiplierDigits = d.m_nMultiplierDigits;
    }
    if (s.m_nDivisorDigits > s.m_nDividendDigits) {
        s.m_nDividendDigits = d.m_nDividendDigits;
        s.m_nDivisorDigits = d.m_nDivisorDigits;
    }
    return s;
}

} // namespace column
