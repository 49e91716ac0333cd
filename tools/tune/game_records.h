#pragma once

#include <istream>
#include <string>
#include <vector>

#include "rules/position.h"

// One game of a hadrik-match record file: its opening and played moves in USI notation and its
// result from sente's view (1 won, 0 lost, 0.5 drawn).
struct RecordedGame {
    std::vector<std::string> moves;  // the opening's moves, then the played ones
    double senteScore = 0.5;
};

// Reads every usable game of a record file. A game the match marked with a fault is left out as
// the match meant; any other game that cannot be used (an illegal move, no result or an unknown
// one, moves that end with another result than the header's, cut off before its result) is left
// out with one line in warnings naming the game, its line and the problem. Fails with a message
// naming the line when the file is not a record file.
bool ReadRecordedGames(std::istream& in, std::vector<RecordedGame>& games,
                       std::vector<std::string>& warnings, std::string& error);

// The positions of a game from the start position through each of its moves, oldest first, each
// without the history that led to it (a copy of the history in each position would make a long
// game's positions take memory with the square of its length). False, with error naming the
// first bad move, when a move is not legal.
bool GamePositions(const std::vector<std::string>& moves, std::vector<Position>& positions,
                   std::string& error);
