/*
 * Builds a whole weight set from small tables, exchange values and straight-line formulas. Weights
 * that no formula sets, such as the piece-square and hanging ones, stay zero.
 */
#include "tools/tune/hand_set.h"

#include <algorithm>
#include <cstdlib>

using namespace strong;

strong::EvalWeights HandSetWeights()
{
    // The board values were the exchange values (the king apart).
    constexpr int hand[KI + 1] = {0, 130, 490, 620, 740, 550};
    constexpr int kingAttack[PIECE_TYPES] = {0, 8, 28, 12, 12, 28, 0, 28, 28, 16, 16};
    constexpr int kingDefence[PIECE_TYPES] = {0, 4, 20, 0, 0, 28, 0, 12, 16, 4, 4};
    EvalWeights w{};
    for (int type = 0; type < PIECE_TYPES; ++type) {
        w.material[type] = type == OU ? 0 : ExchangeValue(type);
        for (int rank = 0; rank < 9; ++rank)
            for (int file = 0; file < 5; ++file) {
                // The larger distance counts, so closeness falls from 4 at rank 4, file 0 to 0 at
                // ranks 0 and 8 or file 4; rank 7, file 1 gives 4 - max(3, 1) = 1.
                const int closeness = 4 - std::max(std::abs(rank - 4), file);
                w.nearEnemyKing[type][rank][file] = kingAttack[type] * closeness;
                w.nearOwnKing[type][rank][file] = kingDefence[type] * closeness;
            }
        if (type == KA || type == HI || type == UM || type == RY)
            for (int count = 0; count < REACH_COUNTS; ++count) w.reach[type][count] = 4 * count;
    }
    for (int type = FU; type <= KI; ++type) w.hand[type][0] = w.hand[type][1] = hand[type];
    for (int count = 0; count < ZONE_COUNTS; ++count) {
        w.zoneAttacks[0][count] = w.zoneAttacks[1][count] = 28 * count;
        w.zoneGuards[count] = 18 * count;
    }
    // The penalty grows with the product: 3 units and 2 open give -72, and a zero in either gives
    // none.
    for (int units = 0; units < HAND_UNITS; ++units)
        for (int open = 0; open < 9; ++open) w.handPressure[units][open] = -12 * units * open;
    w.tempo = 20;
    return w;
}
