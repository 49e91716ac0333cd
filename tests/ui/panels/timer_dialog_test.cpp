/*
 * Checks how a time in milliseconds becomes nine cells and how four such times become the clock
 * picture. A cell is also a column of the digit sheet, and the dialog draws one line for each
 * argument of SetTimes. The picture test takes its cells from ClockCells, so only the table in the
 * first test proves the arithmetic.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/ui/panels/panels_support.h"
#include "ui/panels/timer_dialog.h"

namespace {

constexpr int B = CLOCK_BLANK, C = CLOCK_MINUTE_SEPARATOR, D = CLOCK_FRACTION_SEPARATOR;

}  // namespace

TEST(ClockCells, MinutesSecondsAndMillisecondsWithTheLeadingZeroBlanked)
{
    using Cells = std::array<int, 9>;
    // Negative times count as 0, and minutes keep their last two digits before a leading zero is
    // blanked. INT_MAX is 35791 minutes and 23.647 seconds, so it shows 91:23.647, while 100
    // minutes leaves a blank and a 0.
    struct {
        int ms;
        Cells cells;
    } cases[] = {
        {1200000, {2, 0, C, 0, 0, D, 0, 0, 0}},
        {65432, {B, 1, C, 0, 5, D, 4, 3, 2}},
        {0, {B, 0, C, 0, 0, D, 0, 0, 0}},
        {-1, {B, 0, C, 0, 0, D, 0, 0, 0}},
        {INT_MIN, {B, 0, C, 0, 0, D, 0, 0, 0}},
        {599999, {B, 9, C, 5, 9, D, 9, 9, 9}},
        {600000, {1, 0, C, 0, 0, D, 0, 0, 0}},
        {6000000, {B, 0, C, 0, 0, D, 0, 0, 0}},  // 100 minutes: the last two digits
        {6785010, {1, 3, C, 0, 5, D, 0, 1, 0}},  // 113 minutes
        {INT_MAX, {9, 1, C, 2, 3, D, 6, 4, 7}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClockCells(c.ms), c.cells) << c.ms;
}

TEST(CTimerDialog, FourLinesOfNineDigitCellsFromTheTimesGiven)
{
    const QImage digits = Sheet(QStringLiteral("number.png"));
    const auto expectLines = [&](const QImage& shown, const std::array<int, 4>& times) {
        for (int line = 0; line < 4; ++line)
            for (int position = 0; position < 9; ++position) {
                const int cell = ClockCells(times[line])[position];
                EXPECT_EQ(shown.copy(32 * position, 64 * line, 32, 64),
                          digits.copy(32 * cell, 0, 32, 64))
                    << "line " << line << " position " << position;
            }
    };
    CTimerDialog dialog;
    // Before SetTimes is called, the four lines stand at zero.
    expectLines(Grab(dialog), {0, 0, 0, 0});

    dialog.SetTimes(1200000, 65432, -5000, 6000000);
    const QImage shown = Grab(dialog);
    expectLines(shown, {1200000, 65432, 0, 6000000});
    EXPECT_EQ(shown, ComposeClock(digits, {1200000, 65432, 0, 6000000}));
}
