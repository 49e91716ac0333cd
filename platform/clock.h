#pragma once

#include <cstdint>

// The 32-bit millisecond clock. It wraps at 2^32, so elapsed time is always read with unsigned
// subtraction: (now - start) stays right across the wrap.
std::uint32_t MillisecondClock();

inline std::uint32_t ElapsedMilliseconds(std::uint32_t start, std::uint32_t now)
{
    return now - start;
}

void SleepOneMillisecond();
