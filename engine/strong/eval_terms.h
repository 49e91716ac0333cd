#pragma once

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/strong/strong_eval.h"

namespace strong {

// The piece types but the king from the lowest exchange value up.
constexpr int TYPES_BY_VALUE[] = {FU, GI, KI, NG, TO, KA, HI, UM, RY};
constexpr bool InValueOrder()
{
    for (int i = 1; i < int(std::size(TYPES_BY_VALUE)); ++i)
        if (ExchangeValue(TYPES_BY_VALUE[i - 1]) > ExchangeValue(TYPES_BY_VALUE[i])) return false;
    return true;
}
static_assert(InValueOrder());

// Calls add(weight, times) for every term of the position's value for the side to move: the value
// is the sum of weight * times. The evaluation and the tuning tool share this one walk.
template <class Add>
void VisitEvalTerms(const SPosition& p, const EvalWeights& w, Add&& add)
{
    const Bitboard occupied = p.Occupied();
    Bitboard attacksFrom[SQUARES] = {};
    Bitboard attacked[2] = {0, 0};
    Bitboard guarded[2] = {0, 0};  // attacked by a piece other than the king
    Bitboard attackedByType[2][PIECE_TYPES] = {};
    for (Bitboard pieces = occupied; pieces;) {
        const int square = PopLowest(pieces);
        const int code = p.PieceAt(square);
        const Bitboard attacks = AttacksOf(code, square, occupied);
        attacksFrom[square] = attacks;
        attacked[OwnerOf(code)] |= attacks;
        attackedByType[OwnerOf(code)][TypeOf(code)] |= attacks;
        if (TypeOf(code) != OU) guarded[OwnerOf(code)] |= attacks;
    }

    const int us = p.Side();
    for (const int side : {us, us ^ 1}) {
        const int sign = side == us ? 1 : -1;
        const int mover = side == us ? 0 : 1;  // the index of terms that differ by the move
        const int enemy = side ^ 1;
        const auto seat = [side](int square) {
            return side == SENTE ? square : SQUARES - 1 - square;
        };
        const int ownKing = p.KingSquare(side);
        const int enemyKing = p.KingSquare(enemy);
        const int ownKingSeat = seat(ownKing);
        const int enemyKingSeat = seat(enemyKing);
        const Bitboard enemyZone = attackTables.kingZone[enemyKing] | Bit(enemyKing);
        const Bitboard ownZone = attackTables.kingZone[ownKing];
        // The squares the enemy attacks with a piece of lower exchange value than each type.
        Bitboard attackedByLesser[PIECE_TYPES] = {};
        Bitboard lower = 0, sameValue = 0;
        for (int i = 0; i < int(std::size(TYPES_BY_VALUE)); ++i) {
            const int type = TYPES_BY_VALUE[i];
            if (i > 0 && ExchangeValue(type) != ExchangeValue(TYPES_BY_VALUE[i - 1])) {
                lower |= sameValue;
                sameValue = 0;
            }
            attackedByLesser[type] = lower;
            sameValue |= attackedByType[enemy][type];
        }
        int zoneAttacks = 0;
        int zoneGuards = 0;
        for (Bitboard pieces = p.Pieces(side); pieces;) {
            const int square = PopLowest(pieces);
            const int type = TypeOf(p.PieceAt(square));
            const int at = seat(square);
            add(w.pieceSquare[type][at], sign);
            if (type == OU) continue;
            add(w.material[type], sign);
            add(w.nearEnemyKing[type][RankOf(at) - RankOf(enemyKingSeat) + 4]
                               [std::abs(FileOf(at) - FileOf(enemyKingSeat))],
                sign);
            add(w.nearOwnKing[type][RankOf(at) - RankOf(ownKingSeat) + 4]
                             [std::abs(FileOf(at) - FileOf(ownKingSeat))],
                sign);
            const Bitboard attacks = attacksFrom[square];
            zoneAttacks += Count(attacks & enemyZone);
            zoneGuards += Count(attacks & ownZone);
            if (type == KA || type == HI || type == UM || type == RY)
                add(w.reach[type][Count(attacks & ~p.Pieces(side))], sign);
            if ((attacked[enemy] & ~attacked[side]) & Bit(square))
                add(w.hanging[mover][type], sign);
            if (attackedByLesser[type] & Bit(square)) add(w.threatened[mover][type], sign);
        }
        add(w.zoneAttacks[mover][std::min(zoneAttacks, ZONE_COUNTS - 1)], sign);
        add(w.zoneGuards[std::min(zoneGuards, ZONE_COUNTS - 1)], sign);

        // A checking drop is safe where no enemy piece but the king guards the square and the
        // king cannot take it unpunished.
        const Bitboard safeDrops =
            ~occupied & ~guarded[enemy] & (~attackTables.kingZone[enemyKing] | attacked[side]);
        int checkDrops = 0;
        int enemyHand = 0;
        for (int type = FU; type <= KI; ++type) {
            const int held = p.InHand(side, type);
            if (held >= 1) add(w.hand[type][0], sign);
            if (held >= 2) add(w.hand[type][1], sign * (held - 1));
            if (held >= 1 && type != FU)
                checkDrops +=
                    Count(AttacksOf(PieceCode(type, enemy), enemyKing, occupied) & safeDrops);
            enemyHand += p.InHand(enemy, type) * (type == FU ? 1 : 2);
        }
        add(w.checkDrops[mover][std::min(checkDrops, CHECK_DROP_COUNTS - 1)], sign);
        const int openSquares = Count(ownZone & ~occupied);
        const int handUnits = std::min(enemyHand, HAND_UNITS - 1);
        add(w.handPressure[handUnits][openSquares], sign);
        add(w.weakSquares[mover][Count(ownZone & attacked[enemy] & ~guarded[side])][handUnits],
            sign);
        add(w.escapes[Count(ownZone & ~p.Pieces(side) & ~attacked[enemy])], sign);
    }
    add(w.tempo, 1);
}

}  // namespace strong
