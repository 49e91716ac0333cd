#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/game_clock.h"
#include "rules/move.h"

namespace {

struct ChargeCase {
    const char* name;
    std::uint32_t turnMs;
    int charged;
};

}  // namespace

// A move is charged in whole seconds, rounded down, and never less than one second; the last
// move shows the exact time, and the other side's last move is cleared.
TEST(GameClock, ChargesWholeSecondsAndAtLeastOne)
{
    const ChargeCase cases[] = {
        {"instant", 0, 1000},
        {"under a second", 999, 1000},
        {"exactly one second", 1000, 1000},
        {"rounded down", 2999, 2000},
        {"long think", 61500, 61000},
    };
    for (const ChargeCase& c : cases) {
        GameClock clock;
        clock.Reset(5000);
        clock.ChargeMove(GOTE, 5000 + 300);  // gote's last move is cleared by sente's
        clock.RestartTurn(10000);
        EXPECT_EQ(clock.ChargeMove(SENTE, 10000 + c.turnMs), c.charged) << c.name;
        EXPECT_EQ(clock.Remaining(SENTE), GameClock::START_MS - c.charged) << c.name;
        EXPECT_EQ(clock.LastMove(SENTE), int(c.turnMs)) << c.name;
        EXPECT_EQ(clock.Remaining(GOTE), GameClock::START_MS - 1000) << c.name;
        EXPECT_EQ(clock.LastMove(GOTE), 0) << c.name;
    }
}

// The millisecond clock wraps at 2^32; a turn that spans the wrap is charged its real length.
TEST(GameClock, TurnAcrossTheClockWrap)
{
    GameClock clock;
    clock.Reset(std::numeric_limits<std::uint32_t>::max() - 499);
    EXPECT_EQ(clock.ChargeMove(SENTE, 2500), 3000);
    EXPECT_EQ(clock.LastMove(SENTE), 3000);
    clock.RestartTurn(std::numeric_limits<std::uint32_t>::max() - 99);
    const GameClock::Faces faces = clock.FacesAt(900, GOTE, true);
    EXPECT_EQ(faces.goteLast, 1000);
    EXPECT_EQ(faces.goteRemaining, GameClock::START_MS - 1000);
}

namespace {

// Sente has moved in 4.2 s, charged as 4 s; gote's turn began at 5000 ms.
GameClock GoteToMove()
{
    GameClock clock;
    clock.Reset(0);
    clock.ChargeMove(SENTE, 4200);
    clock.RestartTurn(5000);
    return clock;
}

}  // namespace

// The running clock counts the mover's time down and shows the turn so far.
TEST(GameClock, RunningFacesCountTheMoversTurnDown)
{
    const GameClock::Faces running = GoteToMove().FacesAt(7500, GOTE, true);
    EXPECT_EQ(running.senteRemaining, GameClock::START_MS - 4000);
    EXPECT_EQ(running.senteLast, 4200);
    EXPECT_EQ(running.goteRemaining, GameClock::START_MS - 2500);
    EXPECT_EQ(running.goteLast, 2500);
}

// A standing clock shows the stored times.
TEST(GameClock, StandingFacesShowTheStoredTimes)
{
    const GameClock::Faces standing = GoteToMove().FacesAt(7500, GOTE, false);
    EXPECT_EQ(standing.goteRemaining, GameClock::START_MS);
    EXPECT_EQ(standing.goteLast, 0);
}

// A clock run far past zero saturates instead of wrapping.
TEST(GameClock, FacesOfAnOverrunClockSaturate)
{
    const GameClock::Faces overrun =
        GoteToMove().FacesAt(4999, GOTE, true);  // 2^32 - 1 ms into the turn
    EXPECT_EQ(overrun.goteRemaining, std::numeric_limits<int>::min());
    EXPECT_EQ(overrun.goteLast, std::numeric_limits<int>::max());
}
