#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace column {

// The settings of the column arithmetic practice, stored in "001.cfg" as one
// 56-byte little-endian block (module record 4, after the 2-byte marker).
//
// Loading:  auto block = ColumnSettings().toBlock();
//           records::readModuleRecord(4, block.data(), block.size());
//           settings = ColumnSettings::fromBlock(block);
// Saving:   records::writeModuleRecord(4, settings.toBlock().data(), ColumnSettings::kBlockSize);
struct ColumnSettings {
    static constexpr std::size_t kBlockSize = 56;
    using Block = std::array<std::uint8_t, kBlockSize>;

    int m_count = 10;  // problems per set, 1..100
    bool m_add = true; // the five kinds; at least one is on
    bool m_subtract = true;
    bool m_multiply = true;
    bool m_divide = true;
    bool m_chain = true;          // chained addition
    int m_addend1Digits = 2;      // 1..9, at most m_addend2Digits
    int m_addend2Digits = 2;      // 1..9
    int m_minuendDigits = 2;      // 1..9
    int m_subtrahendDigits = 2;   // 1..9, at most m_minuendDigits
    int m_multiplicandDigits = 2; // 1..9
    int m_multiplierDigits = 1;   // 1..5, at most the multiplicand's, the two adding up to at most 10
    int m_dividendDigits = 2;     // 1..5
    int m_divisorDigits = 1;      // 1..5, at most m_dividendDigits
    int m_chainCount = 3;         // addends of a chained addition, 3..9
    int m_chainDigits = 3;        // digits of each chained addend, 1..9
    bool m_randomDigits = false;  // the generator draws the digit counts
    bool m_fillAll = false;       // the child fills in all of the working, not just part

    Block toBlock() const;

    // Reads a block (a short span reads as if the rest were zero). A field
    // out of its range, a flag other than 0 or 1, all five kinds off or a
    // broken pair rule takes the defaults' value (both fields of a pair),
    // so a damaged file never gives settings the generator cannot use.
    static ColumnSettings fromBlock(std::span<const std::uint8_t> block);

    // This record with every field the generator could not use replaced as
    // fromBlock does.
    ColumnSettings validated() const;

    bool anyKind() const { return m_add || m_subtract || m_multiply || m_divide || m_chain; }

    bool operator==(const ColumnSettings&) const = default;
};

// The settings dialog's digit sliders, in the order their pairs are coupled.
enum class DigitSlider {
    Addend1,
    Addend2,
    Minuend,
    Subtrahend,
    Multiplicand,
    Multiplier,
    Dividend,
    Divisor,
    ChainCount,
    ChainDigits,
};

// The lowest and highest position of a slider.
std::pair<int, int> sliderRange(DigitSlider slider);

// The slider's field in the record.
int& digitField(ColumnSettings& settings, DigitSlider slider);

// After slider moved to value: the coupled slider follows so the pair rules
// hold again (first addend ≤ second, subtrahend ≤ minuend, divisor ≤
// dividend, multiplier ≤ multiplicand with both adding up to at most 10).
// The moved slider keeps its value; value is clamped to the slider's range.
void moveDigitSlider(ColumnSettings& settings, DigitSlider slider, int value);

} // namespace column
