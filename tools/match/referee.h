#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/king_exposure.h"
#include "rules/position.h"

// The referee's rules on top of the rules core, for games between programs.

// Empty when text is a legal move of the position that keeps the mover's king; the move in out.
// A move that leaves the king to be taken at once is legal to the rules core but illegal between
// programs, so it is refused here.
std::string CheckMove(const std::string& text, const Position& position, Move& out);

// The position a game of moves leads to from the start, or an error naming the first bad move.
bool PlayMoves(const std::vector<std::string>& moves, Position& position, std::string& error);

// One position of a game as the repetition rule sees it.
struct PlyState {
    std::uint64_t hash = 0;
    int sideToMove = SENTE;
    bool inCheck = false;  // the side to move is in check
};

struct RepetitionVerdict {
    int loser = -1;  // the side that loses, or -1 when the game goes on
    bool perpetualCheck = false;
};

// Minishogi's rule for a position seen the fourth time (same board, hands and side to move): the
// side that gave check with every one of its moves since the first of those four times loses
// (perpetual check); otherwise sente loses. game: every position so far, the newest last.
RepetitionVerdict FourfoldRepetition(const std::vector<PlyState>& game);
