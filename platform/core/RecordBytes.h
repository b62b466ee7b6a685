#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian fields of the fixed settings records, the same bytes on every
// machine. Reading past the end of a short record gives 0, so a truncated
// record reads as damage and falls back instead of running off the buffer.
namespace pebble {

inline void putInt32(std::span<std::uint8_t> record, std::size_t at, int value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> record) : m_record(record) {}

    std::uint8_t byte(std::size_t at) const { return at < m_record.size() ? m_record[at] : 0; }

    int intAt(std::size_t at) const
    {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(byte(at + i)) << (8 * i);
        return static_cast<int>(u);
    }

    // A flag must be 0 or 1; anything else is damage.
    bool flag(std::size_t at, bool fallback) const { return byte(at) <= 1 ? byte(at) == 1 : fallback; }

private:
    std::span<const std::uint8_t> m_record;
};

} // namespace pebble
