#pragma once

#include "engine/strong/strong_position.h"

namespace strong {

// The strong player's values are centipawns; mates lie beyond every evaluation.
constexpr int MATE_VALUE = 32000;
constexpr int MATE_BOUND = MATE_VALUE - 1000;  // a value beyond this is a mate in so many plies
constexpr int INFINITE_VALUE = MATE_VALUE + 1;

// The weights of the evaluation, one table so that the tuning tool can read and write them.
struct EvalWeights {
    int board[PIECE_TYPES];        // a piece on the board, by type (OU unused)
    int hand[KI + 1];              // a piece in hand, by type FU..KI
    int kingAttack[PIECE_TYPES];   // a piece near the enemy king, by type, per step closer
    int kingDefence[PIECE_TYPES];  // a piece near its own king, by type, per step closer
    int zoneAttack;                // each attack on a square next to the enemy king
    int zoneDefence;               // each own guard of a square next to one's own king
    int handPressure;              // each enemy piece in hand, per empty square next to one's king
    int mobility;                  // each square a long-range piece reaches
    int tempo;                     // the side to move's initiative
};
extern EvalWeights evalWeights;
// The weights the program ships with.
const EvalWeights& DefaultWeights();

// The value of a piece on the board for exchanges (move ordering and SEE), by type.
int ExchangeValue(int type);

// The position's value for the side to move.
int Evaluate(const SPosition& position);

}  // namespace strong
