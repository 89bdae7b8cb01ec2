// The game's twister must give the library's 64-bit Mersenne twister number for number: saved
// seeds, scripts and every seeded comparison rely on the same stream.
#include "record/twister.h"

#include <gtest/gtest.h>

#include <random>

#include "record/platform_io.h"

TEST(Twister, SameNumbersAsTheLibraryAcrossSeedsAndSkips) {
    // Seeds at the edges, skips inside a block, across one and across several blocks.
    const std::uint64_t seeds[] = {0, 1, 5489, 20261213, ~0ULL};
    const unsigned long long skips[] = {0, 1, 155, 311, 312, 313, 1000, 5000};
    for (std::uint64_t seed : seeds) {
        std::mt19937_64 library(seed);
        Twister64 ours(seed);
        for (unsigned long long skip : skips) {
            for (int k = 0; k < 700; ++k) ASSERT_EQ(library(), ours()) << "seed " << seed << " after skip " << skip;
            library.discard(skip);
            ours.discard(skip);
        }
        ASSERT_EQ(library(), ours()) << "seed " << seed;
    }
}

TEST(Twister, GameRandomDrawsTheLibrarysDoubles) {
    std::mt19937_64 library(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Random r(77);
    for (int k = 0; k < 2000; ++k) ASSERT_EQ(unit(library), r.next());
    r.skip(999);
    library.discard(999);
    r.seed(3);
    library.seed(3);
    for (int k = 0; k < 400; ++k) ASSERT_EQ(unit(library), r.next());
}
