/*
 * Charges finished turns to the stored times and works out display times without changing them.
 * ChargeMove leaves turnStart alone, so RestartTurn must follow it or the next charge counts the
 * old turn again.
 */
#include "app/game_clock.h"

#include <algorithm>
#include <limits>

#include "platform/clock.h"

void GameClock::Reset(std::uint32_t now)
{
    remaining[0] = remaining[1] = START_MS;
    lastMove[0] = lastMove[1] = 0;
    turnStart = now;
}

int GameClock::ChargeMove(int mover, std::uint32_t now)
{
    const std::uint32_t elapsed = ElapsedMilliseconds(turnStart, now);
    // Division drops the part second: 2999 ms charges 2000, while 400 ms gives 0 and is raised to
    // 1000.
    int charged = int(elapsed / 1000 * 1000);
    if (charged == 0) charged = 1000;
    remaining[mover & 1] -= charged;
    lastMove[mover & 1] = int(elapsed);
    lastMove[(mover & 1) ^ 1] = 0;
    return charged;
}

GameClock::Faces GameClock::FacesAt(std::uint32_t now, int mover, bool running) const
{
    constexpr long long LOWEST = std::numeric_limits<int>::min();
    constexpr long long HIGHEST = std::numeric_limits<int>::max();
    int values[4] = {remaining[0], lastMove[0], remaining[1], lastMove[1]};
    if (running) {
        // Widened because the unsigned span can exceed an int; the clamps below make the results
        // fit again.
        const long long elapsed = ElapsedMilliseconds(turnStart, now);
        const int s = mover & 1;
        values[2 * s] = int(std::max(LOWEST, remaining[s] - elapsed));
        values[2 * s + 1] = int(std::min(HIGHEST, elapsed));
    }
    return {values[0], values[1], values[2], values[3]};
}
