#pragma once

namespace pebble {

// A set of the values of an enum class whose values are single bits: the
// parts of a screen a repaint names, for one. Each enum adds its own
// `operator|(Flag, Flag)` returning Flags<Flag>.
template <class Flag> class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(Flag flag) : m_bits(static_cast<unsigned>(flag)) {}

    constexpr bool has(Flag flag) const { return (m_bits & static_cast<unsigned>(flag)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    friend constexpr Flags operator|(Flags a, Flags b)
    {
        Flags both;
        both.m_bits = a.m_bits | b.m_bits;
        return both;
    }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    unsigned m_bits = 0;
};

} // namespace pebble
