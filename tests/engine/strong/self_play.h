#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/strong/strong_bot.h"
#include "rules/notation.h"

// The strong player against itself, checked move by move.

namespace strong {

// Whether the move is legal in the position for the rules core and for the strong board.
inline bool IsSound(const Position& position, Move move)
{
    Position p = position;
    SPosition s;
    return p.IsLegal(move, 0) && s.Set(position) && s.IsPseudoLegal(FromRulesMove(move)) &&
           s.IsLegalMove(FromRulesMove(move));
}

// Plays the bot against itself from the game's last position for at most `plies` moves: every
// move must be sound, and the bot may answer no move only when the side to move is mated.
// `afterMove` checks the bot after each move, with the position the move was chosen in.
inline void PlayAgainstItself(CStrongBot& bot, std::vector<Position> game, int plies,
                              const std::function<void(const Position&)>& afterMove = {})
{
    for (int ply = 0; ply < plies; ++ply) {
        Move move;
        bot.Think(game, move);
        Position p = game.back();
        if (move.IsNone()) {
            EXPECT_TRUE(p.IsMated()) << ToSfen(p);
            return;
        }
        ASSERT_TRUE(IsSound(p, move)) << FormatMove(move) << " in " << ToSfen(p);
        if (afterMove) afterMove(p);
        p.MakeMove(move);
        game.push_back(p);
    }
}

}  // namespace strong
