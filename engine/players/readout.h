#pragma once

#include <string>
#include <vector>

#include "engine/players/search_report.h"
#include "rules/king_exposure.h"
#include "rules/position.h"

// The player's results as the protocol reports them: scores, the line the tables hold, and the
// move to answer with. The table readers look at the process-wide transposition tables, so they
// run on the searching thread or while no search runs.

// The longest principal variation reported.
constexpr int MAX_PV_LENGTH = 32;

// The score of a search value seen from the side to move (centipawns: a hundredth of the board
// evaluator's pawn) at a root that lies rootPly moves after
// the set-up: centipawns (100 per pawn), or a mate. A won game scores WIN_SCORE minus the ply at
// which the king falls; the mate comes two plies before that (the mated side moves, then its
// king is taken), so the mate counts the plies to the mating move. A mate without its distance
// when the search proved a result without one.
SearchScore ClassicScore(int value, int rootPly);

// The move the tables keep for the position: its entry's move when the key matches and the move
// is legal there and keeps the mover's king; Move::NoMove() otherwise.
Move TableMove(const Position& position);

// The line from the position: first (when playable), then the table moves that follow, without
// a move that exposes its own king, no move after a king is taken, no position twice, and at
// most MAX_PV_LENGTH moves. first may be Move::Unset() to start from the table.
std::vector<Move> PrincipalVariation(const Position& position, Move first);
