#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace column {

// The settings of the column arithmetic practice, stored in "001.cfg" as one
// 56-byte little-endian block (module record 4, after the 2-byte marker).
//
// Loading:  auto block = ColumnSettings().ToBlock();
//           records::ReadModuleRecord(4, block.data(), block.size());
//           settings = ColumnSettings::FromBlock(block);
// Saving:   records::WriteModuleRecord(4, settings.ToBlock().data(), ColumnSettings::kBlockSize);
struct ColumnSettings {
    static constexpr std::size_t kBlockSize = 56;
    using Block = std::array<std::uint8_t, kBlockSize>;

    int m_nCount = 10;         // problems per set, 1..100
    bool m_bAdd = true;        // the five kinds; at least one is on
    bool m_bSubtract = true;
    bool m_bMultiply = true;
    bool m_bDivide = true;
    bool m_bChain = true;      // chained addition
    int m_nAddend1Digits = 2;  // 1..9, at most m_nAddend2Digits
    int m_nAddend2Digits = 2;  // 1..9
    int m_nMinuendDigits = 2;  // 1..9
    int m_nSubtrahendDigits = 2; // 1..9, at most m_nMinuendDigits
    int m_nMultiplicandDigits = 2; // 1..9
    int m_nMultiplierDigits = 1;   // 1..5, at most the multiplicand's, the two adding up to at most 10
    int m_nDividendDigits = 2;     // 1..5
    int m_nDivisorDigits = 1;      // 1..5, at most m_nDividendDigits
    int m_nChainCount = 3;         // addends of a chained addition, 3..9
    int m_nChainDigits = 3;        // digits of each chained addend, 1..9
    bool m_bRandomDigits = false;  // the generator draws the digit counts
    bool m_bFillAll = false;       // the child fills in all of the working, not just part

    Block ToBlock() const;

    // Reads a block (a short span reads as if the rest were zero). A field
    // out of its range, a flag other than 0 or 1, all five kinds off or a
    // broken pair rule takes the defaults' value (both fields of a pair),
    // so a damaged file never gives settings the generator cannot use.
    static ColumnSettings FromBlock(std::span<const std::uint8_t> block);

    // This record with every field the generator could not use replaced as
    // FromBlock does.
    ColumnSettings Validated() const;

    bool AnyKind() const { return m_bAdd || m_bSubtract || m_bMultiply || m_bDivide || m_bChain; }

    bool operator==(const ColumnSettings&) const = default;
};

// The settings dialog's digit sliders, in the order their pairs are coupled.
enum class DigitSlider {
    Addend1, Addend2, Minuend, Subtrahend, Multiplicand, Multiplier, Dividend, Divisor, ChainCount, ChainDigits,
};

// The lowest and highest position of a slider.
std::pair<int, int> SliderRange(DigitSlider slider);

// The slider's field in the record.
int& DigitField(ColumnSettings& settings, DigitSlider slider);

// After slider moved to value: the coupled slider follows so the pair rules
// hold again (first addend ≤ second, subtrahend ≤ minuend, divisor ≤
// dividend, multiplier ≤ multiplicand with both adding up to at most 10).
// The moved slider keeps its value; value is clamped to the slider's range.
void MoveDigitSlider(ColumnSettings& settings, DigitSlider slider, int value);

} // namespace column
