/*
 * Checks the number source against known draws for three seeds, then that seeding again starts the
 * sequence over and that 100000 draws stay between 0 and RandomSource::kMax.
 */
#include "platform/core/RandomSource.h"

#include <gtest/gtest.h>

// The sequence must match the one the program's worksheets and decks were
// made with: same seed, same numbers, range 0..32767.
TEST(RandomSource, FollowsTheClassicSequence)
{
    struct Case {
        std::uint32_t seed;
        std::vector<int> first;
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169, 15724}},
        {0, {38, 7719, 21238, 2437, 8855, 11797}},
        {12345, {7584, 19164, 25795, 22125, 5828, 23405}},
    };
    for (const Case& c : cases) {
        RandomSource source(c.seed);
        for (int expected : c.first)
            EXPECT_EQ(source.next(), expected) << "seed " << c.seed;
    }
}

TEST(RandomSource, ReseedingRestartsTheSequence)
{
    RandomSource source(7);
    const int first = source.next();
    // This extra draw moves the source on, so that the check below sees a restart from
    // mid-sequence.
    source.next();
    source.seed(7);
    EXPECT_EQ(source.next(), first);
}

TEST(RandomSource, StaysInRangeAcrossManyDraws)
{
    RandomSource source(99);
    for (int i = 0; i < 100000; ++i) {
        const int v = source.next();
        // ASSERT ends the test at the first bad number, where EXPECT could report thousands.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RandomSource::kMax);
    }
}
