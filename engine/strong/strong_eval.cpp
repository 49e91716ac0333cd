#include "engine/strong/strong_eval.h"

#include <algorithm>

namespace strong {

namespace {

//                          -   FU   GI   KA   HI   KI  OU   TO   NG   UM   RY
constexpr EvalWeights DEFAULTS = {
    {0, 100, 430, 540, 650, 480, 0, 510, 480, 800, 930},
    {0, 130, 490, 620, 740, 550},
    {0, 8, 28, 12, 12, 28, 0, 28, 28, 16, 16},
    {0, 4, 20, 0, 0, 28, 0, 12, 16, 4, 4},
    28,
    18,
    12,
    4,
    20,
};

int Distance(int a, int b)
{
    return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b)));
}

// One side's terms, from its own view.
int SideTerms(const SPosition& p, int us, const EvalWeights& w)
{
    const int them = us ^ 1;
    const Bitboard occupied = p.Occupied();
    const int ownKing = p.KingSquare(us);
    const int enemyKing = p.KingSquare(them);
    const Bitboard enemyZone = attackTables.kingZone[enemyKing] | Bit(enemyKing);
    const Bitboard ownZone = attackTables.kingZone[ownKing];
    int value = 0;
    for (Bitboard pieces = p.Pieces(us); pieces;) {
        const int square = PopLowest(pieces);
        const int code = p.PieceAt(square);
        const int type = TypeOf(code);
        if (type == OU) continue;
        value += w.board[type];
        value += w.kingAttack[type] * (4 - Distance(square, enemyKing));
        value += w.kingDefence[type] * (4 - Distance(square, ownKing));
        const Bitboard attacks = AttacksOf(code, square, occupied);
        value += w.zoneAttack * Count(attacks & enemyZone);
        value += w.zoneDefence * Count(attacks & ownZone);
        if (type == KA || type == HI || type == UM || type == RY)
            value += w.mobility * Count(attacks & ~p.Pieces(us));
    }
    int enemyHand = 0;
    for (int type = FU; type <= KI; ++type) {
        value += w.hand[type] * p.InHand(us, type);
        enemyHand += p.InHand(them, type) * (type == FU ? 1 : 2);
    }
    const int openSquares = Count(ownZone & ~occupied);
    value -= w.handPressure * enemyHand * openSquares;
    return value;
}

}  // namespace

EvalWeights evalWeights = DEFAULTS;

const EvalWeights& DefaultWeights() { return DEFAULTS; }

int ExchangeValue(int type) { return type == OU ? 10000 : DEFAULTS.board[type]; }

int Evaluate(const SPosition& p)
{
    const int us = p.Side();
    return SideTerms(p, us, evalWeights) - SideTerms(p, us ^ 1, evalWeights) + evalWeights.tempo;
}

}  // namespace strong
