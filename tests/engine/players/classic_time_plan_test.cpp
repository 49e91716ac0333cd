#include <gtest/gtest.h>

#include <cmath>

#include "engine/players/classic_time_plan.h"
#include "tests/protocol/usi/parsed_go.h"

// The limit is the thinking budget on the main time plus the byoyomi or increment, within what
// the clock really allows.
TEST(ClassicTimePlan, SpendsTheBudgetWithinWhatTheClockAllows)
{
    const double NONE = INFINITY;
    struct Case {
        const char* line;
        int side;
        int ply;
        double seconds;
    } cases[] = {
        // The budget alone where the clock is ample: 1,200,000 ms at ply 0, 60,000 ms at ply 60.
        {"go btime 1200000 wtime 5", SENTE, 0, 40.9},
        {"go btime 60000 wtime 60000", GOTE, 60, 5.9},
        {"go btime 60000 wtime 60000 byoyomi 1000", SENTE, 0, 3.9},
        // Short clocks: the budget's 0.9 s minimum would overdraw them.
        {"go btime 1200000 wtime 5", GOTE, 0, 0.010},
        {"go btime 4000 wtime 4000", SENTE, 0, 0.5},
        {"go btime 0 wtime 0 byoyomi 1000", SENTE, 0, 0.75},
        {"go btime 100 wtime 100 byoyomi 100", SENTE, 0, 0.150},
        {"go btime -500 wtime 9000 byoyomi 200", SENTE, 0, 0.150},
        // The increment is spent, but only the main time is on the clock before the move.
        {"go btime 2000 wtime 2000 binc 500 winc 500", SENTE, 0, 0.75},
        {"go btime 0 wtime 60000 binc 1000 winc 1000", SENTE, 0, 0.010},
        {"go btime 600000 wtime 600000 binc 1000 winc 1000", GOTE, 0, 21.9},
        {"go movetime 1000", SENTE, 0, 0.75},
        {"go movetime 5000", GOTE, 0, 4.7},
        {"go movetime 0", SENTE, 0, 0.010},
        {"go btime 99999999999999 wtime 99999999999999", SENTE, 1 << 30, 178957.9},
        // No clock: the depth alone ends the search, or a stop.
        {"go", SENTE, 0, NONE},
        {"go depth 5", SENTE, 0, NONE},
        {"go infinite btime 100 wtime 100", SENTE, 0, NONE},
        {"go ponder btime 1000 wtime 1000 byoyomi 100", SENTE, 0, NONE},
    };
    for (const Case& c : cases) {
        const double seconds = TimeLimitSeconds(Parsed(c.line), c.side, c.ply);
        if (std::isinf(c.seconds))
            EXPECT_TRUE(std::isinf(seconds)) << c.line;
        else
            EXPECT_NEAR(seconds, c.seconds, 1e-9)
                << c.line << " side " << c.side << " ply " << c.ply;
    }
}
