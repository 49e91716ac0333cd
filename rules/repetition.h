#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/move.h"

// The repetition rule of this program. When a position (the same board, hands and side to move)
// comes back, a side that gave check with every one of its moves since the position stood there
// before loses (perpetual check); otherwise sente loses. A game between programs ends so at the
// fourth time a position stands; the strong player's search scores a line so at its first
// return to a position of the line, and at the fourth time for a position of the game before it.

struct RepetitionVerdict {
    int loser = -1;  // the side that loses, or -1 when the game goes on
    bool perpetualCheck = false;
};

// The verdict on a cycle of moves that brought a position back. lastMover: the side whose move
// brought it back; checkedThroughout[side]: whether every move of that side in the cycle left
// the other side in check. When both sides checked throughout, the last mover loses.
constexpr RepetitionVerdict RepetitionLoser(int lastMover,
                                            const std::array<bool, 2>& checkedThroughout)
{
    if (checkedThroughout[lastMover]) return {lastMover, true};
    if (checkedThroughout[lastMover ^ 1]) return {lastMover ^ 1, true};
    return {SENTE, false};
}

// One position of a game as the repetition rule sees it.
struct PlyState {
    std::uint64_t hash = 0;
    int sideToMove = SENTE;
    bool inCheck = false;  // the side to move is in check
};

// The rule at the newest position of the game (every position so far, the newest last): a
// verdict when the position stands there for the fourth time, the cycle counted from the first
// of those four times; no loser before.
RepetitionVerdict FourfoldRepetition(const std::vector<PlyState>& game);
