#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/notation.h"
#include "rules/position.h"

// One move of a game record with what the record says about it.
struct RecordMove {
    Move move;
    int seconds = -1;                   // the time the mover spent, -1 when the record does not say
    std::vector<std::string> comments;  // the comment lines after the move, in order
};

inline bool operator==(const RecordMove& a, const RecordMove& b)
{
    return a.move == b.move && a.seconds == b.seconds && a.comments == b.comments;
}
inline bool operator==(const SfenPosition& a, const SfenPosition& b)
{
    return a.board == b.board && a.hands == b.hands && a.sideToMove == b.sideToMove;
}

// A game as the record formats hold it, whatever format it came from: the position it starts
// from, the players, the moves with their times and comments and the word that ended it. Every
// move is legal in the position before it (the readers keep only such moves).
struct GameRecord {
    bool standardStart = true;  // the game's own start position; else setUp holds the position
    SfenPosition setUp;
    std::string names[2];  // sente's, gote's; empty when the record gives none
    // Header lines the program keeps without reading them (KIF's 開始日時, 棋戦, ...), in order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> comments;  // before the first move
    std::vector<RecordMove> moves;
    std::string endWord;  // KIF's word for how the game ended (投了, 詰み, 中断, ...), or empty

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The position the record starts from.
Position StartOf(const GameRecord& record);
// Every position of the game: the start, then the one after each move (oldest first).
std::vector<Position> PositionsOf(const GameRecord& record);

// Why a move cannot follow in a game: empty when it can. The rules decide legality; a game whose
// king has been taken is over, so no move may follow it.
std::string MoveRefusal(Position& position, Move move);
