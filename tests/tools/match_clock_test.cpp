#include <gtest/gtest.h>

#include "rules/move.h"
#include "tools/match/match_clock.h"

// The match's clocks: what each go tells the engines and what the side to move may use, after
// the moves so far have been charged.

namespace {

TEST(MatchClock, ChargesTheMoverAndTellsBothClocks)
{
    const struct {
        const char* name;
        TimeControl tc;
        std::vector<std::pair<int, std::int64_t>> charges;  // (side, ms used), in order
        std::string goTimes;
        std::int64_t senteAllowedMs, goteAllowedMs;
    } cases[] = {
        {"MoveTimeKeepsNoClock", {.moveTimeMs = 200}, {{SENTE, 150}}, "movetime 200", 200, 200},
        {"ByoyomiAfterTheMainTime",
         {.mainMs = 1000, .byoyomiMs = 500},
         {{SENTE, 300}, {GOTE, 100}},
         "btime 700 wtime 900 byoyomi 500",
         1200,
         1400},
        {"MainTimeStopsAtZero",
         {.mainMs = 1000, .byoyomiMs = 500},
         {{SENTE, 1400}},
         "btime 0 wtime 1000 byoyomi 500",
         500,
         1500},
        {"IncrementAfterEachMove",
         {.mainMs = 1000, .incrementMs = 100},
         {{SENTE, 50}, {GOTE, 400}},
         "btime 1050 wtime 700 binc 100 winc 100",
         1050,
         700},
        {"SuddenDeath", {.mainMs = 6000}, {{GOTE, 1000}}, "btime 6000 wtime 5000", 6000, 5000},
    };
    for (const auto& c : cases) {
        MatchClock clock(c.tc);
        for (const auto& [side, usedMs] : c.charges) clock.Charge(side, usedMs);
        EXPECT_EQ(clock.GoTimes(SENTE), c.goTimes) << c.name;
        EXPECT_EQ(clock.GoTimes(GOTE), c.goTimes) << c.name;
        EXPECT_EQ(clock.AllowedMs(SENTE), c.senteAllowedMs) << c.name;
        EXPECT_EQ(clock.AllowedMs(GOTE), c.goteAllowedMs) << c.name;
    }
}

// Time odds: a side's own time per move replaces the control's for that side alone, and only
// under a fixed time per move.
TEST(MatchClock, TimeOddsGiveEachSideItsOwnMoveTime)
{
    const MatchClock odds({.moveTimeMs = 200}, 0, 400);
    EXPECT_EQ(odds.GoTimes(SENTE), "movetime 200");
    EXPECT_EQ(odds.GoTimes(GOTE), "movetime 400");
    EXPECT_EQ(odds.AllowedMs(SENTE), 200);
    EXPECT_EQ(odds.AllowedMs(GOTE), 400);

    const MatchClock clocks({.mainMs = 1000, .byoyomiMs = 500}, 300, 0);
    EXPECT_EQ(clocks.GoTimes(SENTE), "btime 1000 wtime 1000 byoyomi 500");
    EXPECT_EQ(clocks.AllowedMs(SENTE), 1500);
}

}  // namespace
