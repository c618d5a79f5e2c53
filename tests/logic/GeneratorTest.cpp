// The generator's sequence, against values worked out by hand from its definition.
#include "Generator.h"

#include <gtest/gtest.h>

namespace kisera {
namespace {

TEST(Generator, FollowsTheLinearCongruentialSequenceFromZero)
{
    Generator g;
    EXPECT_EQ(g.state(), 0u);
    // state 1: 1 * 100 >> 32 = 0
    EXPECT_EQ(g.draw(100), 0);
    EXPECT_EQ(g.state(), 1u);
    // state 134775814 = 0x08088406: 134775814 * 100 / 2^32 = 3.138... -> 3
    EXPECT_EQ(g.draw(100), 3);
    EXPECT_EQ(g.state(), 134775814u);
    // state 134775814 * 134775813 + 1 mod 2^32
    const std::uint32_t next = 134775814u * 134775813u + 1u;
    const int expected = static_cast<int>((std::uint64_t{next} * 3u) >> 32);
    EXPECT_EQ(g.draw(3), expected);
    EXPECT_EQ(g.state(), next);
}

TEST(Generator, StaysInRangeAndWrapsTheState)
{
    Generator g;
    for (int i = 0; i < 10000; ++i) {
        const int value = g.draw(3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
    }
    // Two generators never seeded differently draw the same numbers.
    Generator a, b;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.draw(100), b.draw(100));
}

} // namespace
} // namespace kisera
