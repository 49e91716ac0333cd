/*
 * Reads the steady clock, so setting the system time does not disturb measured intervals.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

std::uint32_t MillisecondClock()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits.
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SleepOneMillisecond() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
