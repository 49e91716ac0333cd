/*
 * Checks that elapsed time is an unsigned 32-bit difference, so 0xFFFFFF00 to 0x100 gives 0x200,
 * and that the clock advances over a sleep.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(MillisecondClock, ElapsedTimeSurvivesTheWrap)
{
    EXPECT_EQ(ElapsedMilliseconds(0xFFFFFF00u, 0x00000100u), 0x200u);
    EXPECT_EQ(ElapsedMilliseconds(1000u, 4000u), 3000u);
    const std::uint32_t a = MillisecondClock();
    SleepOneMillisecond();
    const std::uint32_t b = MillisecondClock();
    EXPECT_GE(ElapsedMilliseconds(a, b), 1u);
}
