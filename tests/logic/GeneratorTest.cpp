// The generator's sequence, against values worked out independently (exact integer arithmetic).
#include "Generator.h"

#include <gtest/gtest.h>

namespace kisera {
namespace {

// From the state 0, a draw of range n makes the state (state × 134775813 + 1) mod 2^32 and
// gives ⌊state × n / 2^32⌋. These were computed with arbitrary-precision integers, not with
// the implementation's formula; from the third draw on the product has wrapped past 2^32.
TEST(Generator, DrawsTheFixedSequenceFromZero)
{
    struct Step {
        std::uint32_t range;
        std::uint32_t state;
        int value;
    };
    const Step steps[] = {
        {100, 1u, 0},           // the first roll: a star
        {100, 134775814u, 3},   // its pace: 103 ms
        {3, 3698175007u, 2},    // Label1 at 40
        {3, 870078620u, 0},     // Label2 at 60
        {3, 1172187917u, 0},    // Label3 at 120
        {100, 2884733762u, 67}, // the next roll
        {100, 1368768587u, 31},
        {3, 694906232u, 0},
    };
    Generator g;
    EXPECT_EQ(g.state(), 0u);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        EXPECT_EQ(g.draw(step.range), step.value);
        EXPECT_EQ(g.state(), step.state);
    }
}

TEST(Generator, StaysInRange)
{
    Generator g;
    for (int i = 0; i < 10000; ++i) {
        const int value = g.draw(3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
    }
}

} // namespace
} // namespace kisera
