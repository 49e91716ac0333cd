#pragma once

#include <cstdint>

// The two players' clocks, without any window: the time each side has left, the length of each
// side's last move, and when the current turn began. Times are read from the 32-bit millisecond
// clock and passed in, so the arithmetic is the same for the real clock and a test's.
class GameClock {
public:
    static constexpr int START_MS = 1200000;  // 20 minutes a side

    // What the clock panel shows: each side's time left and last move, the mover's running.
    struct Faces {
        int senteRemaining;
        int senteLast;
        int goteRemaining;
        int goteLast;
    };

    // Both sides back to the full time, no last moves, the turn beginning at `now`.
    void Reset(std::uint32_t now);
    // The turn begins again at `now`; the time before it is charged to nobody.
    void RestartTurn(std::uint32_t now) { turnStart = now; }
    // Charges the mover for the turn that ends at `now`, in whole seconds and at least one, and
    // returns the charge. The mover's last move is the exact time; the other side's is cleared.
    int ChargeMove(int mover, std::uint32_t now);

    int Remaining(int side) const { return remaining[side & 1]; }
    int LastMove(int side) const { return lastMove[side & 1]; }

    // The panel's times at `now`: with the clock running, the mover's time left falls and its
    // last move shows the turn so far; a standing clock shows the stored times.
    Faces FacesAt(std::uint32_t now, int mover, bool running) const;

private:
    int remaining[2] = {START_MS, START_MS};
    int lastMove[2] = {0, 0};
    std::uint32_t turnStart = 0;
};
