#include <gtest/gtest.h>

#include "engine/players/classic_time_plan.h"
#include "engine/players/strong_player.h"
#include "protocol/xboard/xboard_engine.h"

// XBoard forfeits a move of "st" that comes on the exact time: every player's planned limit keeps
// the clock's margin (300 ms, a quarter of a short time) for a loaded machine's scheduling, while
// USI's go movetime lets the strong player use nearly all of it.
TEST(XboardClock, FixedTimeLimitsKeepTheMarginForALoadedMachine)
{
    for (std::int64_t st = 100; st <= 10000; st += 100) {  // 100 fixed times, 0.1 s to 10 s
        SearchOrder order;
        order.game.resize(1);
        order.game[0].SetStartPosition();
        order.go = FixedTimeOrder(st);
        const std::int64_t margin = std::min<std::int64_t>(300, st / 4);
        EXPECT_LE(StrongSearchLimits(order).hardMs, st - margin) << "st " << st << " ms";
        EXPECT_LE(TimeLimitSeconds(order.go, SENTE, 0) * 1000, double(st - margin) + 1e-6)
            << "st " << st << " ms";
    }
    SearchOrder usi;
    usi.game.resize(1);
    usi.game[0].SetStartPosition();
    usi.go.movetime = 3000;
    EXPECT_GE(StrongSearchLimits(usi).hardMs, 2900);
}
