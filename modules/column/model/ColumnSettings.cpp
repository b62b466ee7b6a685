/*
 * Keeps the practice settings within what the generator can use, and converts them to and from
 * their fixed byte block. Slider ranges and the slider-to-field mapping are defined once and
 * shared by the dialog's moves and by validation. The two treat a broken pair differently: moving
 * a slider adjusts its partner and keeps the moved value, while validation puts both fields back
 * to their defaults. Reading a block ends in validation, so damaged bytes and out-of-range fields
 * are repaired by the same rules.
 */
#include "modules/column/model/ColumnSettings.h"

#include "platform/core/RecordBytes.h"

#include <algorithm>

namespace column {
namespace {

// Byte positions in the stored block: four bytes for a number, one for a flag. Bytes 9 to 11 and
// 54 to 55 belong to no field and are written as zero. Moving an offset would make blocks already
// saved read wrongly.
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

using pebble::putInt32;
using BlockReader = pebble::RecordReader;

// A value out of range is replaced, not clamped: a count of 101 becomes the default 10, not 100.
int orDefault(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

} // namespace

std::pair<int, int> sliderRange(DigitSlider slider)
{
    switch (slider) {
    case DigitSlider::Multiplier:
    case DigitSlider::Dividend:
    case DigitSlider::Divisor:
        return {1, 5};
    case DigitSlider::ChainCount:
        return {3, 9};
    default:
        return {1, 9};
    }
}

int& digitField(ColumnSettings& s, DigitSlider slider)
{
    switch (slider) {
    case DigitSlider::Addend1:
        return s.m_addend1Digits;
    case DigitSlider::Addend2:
        return s.m_addend2Digits;
    case DigitSlider::Minuend:
        return s.m_minuendDigits;
    case DigitSlider::Subtrahend:
        return s.m_subtrahendDigits;
    case DigitSlider::Multiplicand:
        return s.m_multiplicandDigits;
    case DigitSlider::Multiplier:
        return s.m_multiplierDigits;
    case DigitSlider::Dividend:
        return s.m_dividendDigits;
    case DigitSlider::Divisor:
        return s.m_divisorDigits;
    case DigitSlider::ChainCount:
        return s.m_chainCount;
    case DigitSlider::ChainDigits:
        return s.m_chainDigits;
    }
    // Reached only by a value outside the enumeration; a reference has to refer to some field even
    // then.
    return s.m_chainDigits;
}

// Only the partner field is adjusted, after the moved one is stored. With both addends at 2,
// moving the first to 5 raises the second to 5; moving the second to 1 lowers the first to 1.
void moveDigitSlider(ColumnSettings& s, DigitSlider slider, int value)
{
    const auto [low, high] = sliderRange(slider);
    value = std::clamp(value, low, high);
    digitField(s, slider) = value;
    switch (slider) {
    case DigitSlider::Addend1:
        s.m_addend2Digits = std::max(s.m_addend2Digits, value);
        break;
    case DigitSlider::Addend2:
        s.m_addend1Digits = std::min(s.m_addend1Digits, value);
        break;
    case DigitSlider::Minuend:
        s.m_subtrahendDigits = std::min(s.m_subtrahendDigits, value);
        break;
    case DigitSlider::Subtrahend:
        s.m_minuendDigits = std::max(s.m_minuendDigits, value);
        break;
    case DigitSlider::Dividend:
        s.m_divisorDigits = std::min(s.m_divisorDigits, value);
        break;
    case DigitSlider::Divisor:
        s.m_dividendDigits = std::max(s.m_dividendDigits, value);
        break;
    // With the multiplier at 4, moving the multiplicand to 8 gives min(4, 8, 2) = 2. As value is
    // at most 9, 10 - value never drops below 1.
    case DigitSlider::Multiplicand:
        // The multiplier follows down to the multiplicand, and down until the two fit in ten digits.
        s.m_multiplierDigits = std::min({s.m_multiplierDigits, value, 10 - value});
        break;
    case DigitSlider::Multiplier:
        if (s.m_multiplicandDigits < value)
            s.m_multiplicandDigits = value;
        // A multiplier of 4 raises a multiplicand of 3 to 4 and lowers one of 9 to 6. The
        // multiplier is at most 5, so 10 - value is at least 5 and this cap cannot push the
        // multiplicand below it again.
        s.m_multiplicandDigits = std::min(s.m_multiplicandDigits, 10 - value);
        break;
    default:
        break;
    }
}

ColumnSettings::Block ColumnSettings::toBlock() const
{
    Block block{};
    putInt32(block, kCount, m_count);
    block[kAdd] = m_add;
    block[kSubtract] = m_subtract;
    block[kMultiply] = m_multiply;
    block[kDivide] = m_divide;
    block[kChain] = m_chain;
    putInt32(block, kAddend1, m_addend1Digits);
    putInt32(block, kAddend2, m_addend2Digits);
    putInt32(block, kMinuend, m_minuendDigits);
    putInt32(block, kSubtrahend, m_subtrahendDigits);
    putInt32(block, kMultiplicand, m_multiplicandDigits);
    putInt32(block, kMultiplier, m_multiplierDigits);
    putInt32(block, kDividend, m_dividendDigits);
    putInt32(block, kDivisor, m_divisorDigits);
    putInt32(block, kChainCount, m_chainCount);
    putInt32(block, kChainDigits, m_chainDigits);
    block[kRandom] = m_randomDigits;
    block[kFillAll] = m_fillAll;
    return block;
}

ColumnSettings ColumnSettings::fromBlock(std::span<const std::uint8_t> block)
{
    const BlockReader in(block);
    // Supplies the fallback for each flag. A flag byte has to be judged while it is read, because
    // a bool can no longer show that the byte was neither 0 nor 1; numbers are taken as they are
    // and judged by validated() at the end.
    const ColumnSettings d;
    ColumnSettings s;
    s.m_count = in.intAt(kCount);
    s.m_add = in.flag(kAdd, d.m_add);
    s.m_subtract = in.flag(kSubtract, d.m_subtract);
    s.m_multiply = in.flag(kMultiply, d.m_multiply);
    s.m_divide = in.flag(kDivide, d.m_divide);
    s.m_chain = in.flag(kChain, d.m_chain);
    s.m_addend1Digits = in.intAt(kAddend1);
    s.m_addend2Digits = in.intAt(kAddend2);
    s.m_minuendDigits = in.intAt(kMinuend);
    s.m_subtrahendDigits = in.intAt(kSubtrahend);
    s.m_multiplicandDigits = in.intAt(kMultiplicand);
    s.m_multiplierDigits = in.intAt(kMultiplier);
    s.m_dividendDigits = in.intAt(kDividend);
    s.m_divisorDigits = in.intAt(kDivisor);
    s.m_chainCount = in.intAt(kChainCount);
    s.m_chainDigits = in.intAt(kChainDigits);
    s.m_randomDigits = in.flag(kRandom, d.m_randomDigits);
    s.m_fillAll = in.flag(kFillAll, d.m_fillAll);
    return s.validated();
}

ColumnSettings ColumnSettings::validated() const
{
    ColumnSettings d;
    ColumnSettings s = *this;
    s.m_count = orDefault(s.m_count, 1, 100, d.m_count);
    if (!s.anyKind()) {
        s.m_add = d.m_add;
        s.m_subtract = d.m_subtract;
        s.m_multiply = d.m_multiply;
        s.m_divide = d.m_divide;
        s.m_chain = d.m_chain;
    }
    // Single ranges are repaired before the pairs are compared, since a repair can itself break a
    // pair: addends of 12 and 1 digits become 2 and 1, and the check below then resets both to 2.
    for (DigitSlider slider :
         {DigitSlider::Addend1, DigitSlider::Addend2, DigitSlider::Minuend, DigitSlider::Subtrahend,
          DigitSlider::Multiplicand, DigitSlider::Multiplier, DigitSlider::Dividend, DigitSlider::Divisor,
          DigitSlider::ChainCount, DigitSlider::ChainDigits}) {
        const auto [low, high] = sliderRange(slider);
        int& field = digitField(s, slider);
        // d is not const because digitField() hands out a writable reference; here it is only
        // read.
        field = orDefault(field, low, high, digitField(d, slider));
    }
    // A pair that breaks its rule goes back to the defaults as a whole.
    if (s.m_addend1Digits > s.m_addend2Digits) {
        s.m_addend1Digits = d.m_addend1Digits;
        s.m_addend2Digits = d.m_addend2Digits;
    }
    if (s.m_subtrahendDigits > s.m_minuendDigits) {
        s.m_minuendDigits = d.m_minuendDigits;
        s.m_subtrahendDigits = d.m_subtrahendDigits;
    }
    // 7 and 4 digits are each in range but add up to 11, so they become the defaults 2 and 1.
    if (s.m_multiplierDigits > s.m_multiplicandDigits || s.m_multiplierDigits + s.m_multiplicandDigits > 10) {
        s.m_multiplicandDigits = d.m_multiplicandDigits;
        s.m_multiplierDigits = d.m_multiplierDigits;
    }
    if (s.m_divisorDigits > s.m_dividendDigits) {
        s.m_dividendDigits = d.m_dividendDigits;
        s.m_divisorDigits = d.m_divisorDigits;
    }
    return s;
}

} // namespace column
