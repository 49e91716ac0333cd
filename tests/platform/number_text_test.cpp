/*
 * Runs four text readers, for whole numbers, decimals, times in seconds and clock readings, over
 * tables of texts. They share one contract: true and the stored value on success, false and an
 * untouched result on refusal. A loop under each table checks both halves, with taken as the
 * expected return.
 */
#include <gtest/gtest.h>

#include "platform/number_text.h"

// The one reader of numbers the tools and the option values share: the whole text or nothing.

TEST(NumberText, WholeNumbersAreTheWholeTextWithinTheirRange)
{
    const struct {
        const char* text;
        // With hex false a 0x prefix is refused; with hex true 0X5f reads as 95, but a sign or
        // space after the prefix is still refused.
        bool hex, taken;
        long long value;
    } cases[] = {
        {"5", false, true, 5},
        {"-7", false, true, -7},
        {"0", false, true, 0},
        {"010", false, true, 10},  // decimal, never octal
        {"100", false, true, 100},
        {"101", false, false, 0},  // past the range
        {"-11", false, false, 0},
        {" 5", false, false, 0},
        {"5 ", false, false, 0},
        {"+5", false, false, 0},
        {"5x", false, false, 0},
        {"", false, false, 0},
        {"-", false, false, 0},
        {"4294967297", false, false, 0},
        {"99999999999999999999999", false, false, 0},  // past long long
        {"0x10", false, false, 0},
        {"0x10", true, true, 16},
        {"0X5f", true, true, 95},
        {"0x", true, false, 0},
        {"0x-1", true, false, 0},
        {"0x 1", true, false, 0},
        {"0x1000", true, false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 42, so a refusal that writes to the result shows.
        long long value = 42;
        // The upper end belongs to the range: 100 passes, 101 does not. 4294967297 is 2^32 + 1,
        // which cut to 32 bits would be 1 and slip in.
        EXPECT_EQ(ParseWholeNumber(c.text, -10, 100, value, c.hex), c.taken)
            << "'" << c.text << "'";
        EXPECT_EQ(value, c.taken ? c.value : 42) << "'" << c.text << "'";
    }
}

TEST(NumberText, DecimalNumbersAreTheWholeTextFiniteAndWithinTheirRange)
{
    const struct {
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {"0.5", true, 0.5}, {"-3", true, -3}, {"1e2", true, 100}, {"1e3", false, 0},
        {" 1", false, 0},   {"1 ", false, 0}, {"+1", false, 0},   {"inf", false, 0},
        {"nan", false, 0},  {"", false, 0},   {"1.5s", false, 0}, {"1,5", false, 0},
    };
    for (const auto& c : cases) {
        double value = 42;
        // 1e2 is exactly the upper bound and passes. A nan compares false with both bounds, so a
        // plain "below or above" test would let it through.
        EXPECT_EQ(ParseDecimalNumber(c.text, -10, 100, value), c.taken) << "'" << c.text << "'";
        EXPECT_EQ(value, c.taken ? c.value : 42) << "'" << c.text << "'";
    }
}

// The protocols' times: seconds as a clock setting writes them, into whole milliseconds; and a
// GUI's clock readings, where a run-out clock (negative) reads as 0 and a huge one as the most.
TEST(NumberText, TimesInSecondsAndClockReadingsInMilliseconds)
{
    const struct {
        const char* text;
        bool taken;
        long long ms;
    } seconds[] = {
        {"30", true, 30000}, {"0.5", true, 500},  {"2.25", true, 2250}, {"0", true, 0},
        {"-1", false, 0},    {"61", false, 0},    {"1:00", false, 0},   {"", false, 0},
        {"0.5 ", false, 0},  {"0.0004", true, 0}, {"nan", false, 0},
    };
    for (const auto& c : seconds) {
        long long ms = 42;
        // The limit is in seconds, the result in milliseconds: 61 exceeds 60, while 0.0004 s is
        // 0.4 ms and is taken as 0.
        EXPECT_EQ(ParseMilliseconds(c.text, 60, ms), c.taken) << "'" << c.text << "'";
        EXPECT_EQ(ms, c.taken ? c.ms : 42) << "'" << c.text << "'";
    }
    const struct {
        const char* text;
        bool taken;
        long long ms;
    } clocks[] = {
        {"1500", true, 1500},
        {"+1500", true, 1500},
        {"-500", true, 0},
        {"999999999999999999", true, 100000},
        {"9999999999999999999", false, 0},  // 19 digits
        {"+-5", false, 0},
        {"++5", false, 0},
        {"12ms", false, 0},
        {"", false, 0},
        {"+", false, 0},
    };
    for (const auto& c : clocks) {
        long long ms = 42;
        // Past the limit this reader clamps where ParseWholeNumber refuses: eighteen nines give
        // 100000. Nineteen are more than a long long holds and are refused. One leading plus is
        // allowed, two signs are not.
        EXPECT_EQ(ParseClockMilliseconds(c.text, 100000, ms), c.taken) << "'" << c.text << "'";
        EXPECT_EQ(ms, c.taken ? c.ms : 42) << "'" << c.text << "'";
    }
}
