#pragma once
#include <cstdint>

// The C library's rand()/srand() as the program has always used it: the same
// range (0..32767) and the same sequence for the same seed on every machine.
// Models take one by reference so tests can seed it; the program shares one.
class RandomSource {
public:
    static constexpr int kMax = 32767;

    explicit RandomSource(std::uint32_t seed = 1) : m_state(seed) {}

    void seed(std::uint32_t seed) { m_state = seed; }

    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

    // Seeds from the wall clock in seconds, as srand(time(NULL)) did.
    void seedWithTime();

private:
    std::uint32_t m_state;
};

// The one generator the running program shares.
RandomSource& processRandom();
