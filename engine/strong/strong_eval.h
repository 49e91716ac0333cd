#pragma once

#include "engine/strong/strong_position.h"

namespace strong {

// The strong player's values are centipawns; mates lie beyond every evaluation.
constexpr int MATE_VALUE = 32000;
constexpr int MATE_BOUND = MATE_VALUE - 1000;  // a value beyond this is a mate in so many plies
constexpr int INFINITE_VALUE = MATE_VALUE + 1;

constexpr int ZONE_COUNTS = 32;   // attacks on a king's squares are counted up to 31
constexpr int HAND_UNITS = 19;    // a hand's weight: a pawn counts 1, any other piece 2; up to 18
constexpr int REACH_COUNTS = 17;  // squares a long-range piece reaches, up to 16
constexpr int CHECK_DROP_COUNTS = 16;  // safe checking drops, counted up to 15

// The weights of the evaluation. The value is a sum of weights, each counted for the side to move
// and against the other side, so the tuning tool fits them all as one linear model. Squares are
// seen from each side's own seat (gote's turned half round), so rank 0 is the owner's far rank.
struct EvalWeights {
    int material[PIECE_TYPES];              // a piece on the board, by type (OU unused)
    int hand[KI + 1][2];                    // the first and each further piece of a type in hand
    int pieceSquare[PIECE_TYPES][SQUARES];  // a piece by type and square
    // A piece by its rank and file distance from the enemy king and from its own king: the rank
    // offset is indexed +4 (lower toward the owner's far rank), the file distance as it is.
    int nearEnemyKing[PIECE_TYPES][9][5];
    int nearOwnKing[PIECE_TYPES][9][5];
    // By the number of attacks on the enemy king and its neighbours: [0] the side to move's, [1]
    // the other side's (an attack with the move in hand is the faster one).
    int zoneAttacks[2][ZONE_COUNTS];
    int zoneGuards[ZONE_COUNTS];  // by the number of own guards of one's king's neighbours
    // By the enemy hand's weight and the empty squares next to one's king.
    int handPressure[HAND_UNITS][9];
    int reach[PIECE_TYPES][REACH_COUNTS];  // a long-range piece by the squares it reaches
    // A piece attacked and not defended: [0] of the side to move, [1] of the other side.
    int hanging[2][PIECE_TYPES];
    // A piece attacked by a piece of lower exchange value, defended or not; [0] and [1] as above.
    int threatened[2][PIECE_TYPES];
    // By the squares next to one's king the enemy attacks and no other own piece guards, and
    // by the enemy hand's weight: [0] for the side to move's king, [1] for the other's.
    int weakSquares[2][9][HAND_UNITS];
    int escapes[9];  // by the squares next to one's king it may step to
    // By the number of safe checking drops (square and piece) of GI..KI one's hand allows:
    // [0] the side to move's, [1] the other's.
    int checkDrops[2][CHECK_DROP_COUNTS];
    int tempo;  // the side to move's initiative
};
extern EvalWeights evalWeights;
// The weights the program ships with.
const EvalWeights& DefaultWeights();

// The value of a piece on the board for exchanges (move ordering, SEE and threats), by type:
// hand-set, apart from the tuned weights, so that they do not move with every tuning.
// clang-format off
//                                          -   FU   GI   KA   HI   KI     OU   TO   NG   UM   RY
constexpr int EXCHANGE_VALUES[PIECE_TYPES] = {0, 100, 430, 540, 650, 480, 10000, 510, 480, 800, 930};
// clang-format on
constexpr int ExchangeValue(int type) { return EXCHANGE_VALUES[type]; }

// The position's value for the side to move.
int Evaluate(const SPosition& position);

}  // namespace strong
