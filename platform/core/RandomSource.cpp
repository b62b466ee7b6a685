/*
 * Supplies clock seeding and the shared generator, which starts from seed 1 until reseeded.
 */
#include "RandomSource.h"

#include <ctime>

void RandomSource::seedWithTime() { seed(static_cast<std::uint32_t>(std::time(nullptr))); }

RandomSource& processRandom()
{
    static RandomSource source;
    return source;
}
