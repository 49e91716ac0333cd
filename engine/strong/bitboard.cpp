/*
 * Fills the step and ray tables during static initialisation and answers attack queries from them.
 * Steppers need one lookup by code and square, whatever the occupancy. Sliders join four rays,
 * each cut at its first occupied square, and UM and RY add their king steps.
 */
#include "engine/strong/bitboard.h"

#include "rules/movement_tables.h"

namespace strong {

namespace {

// (dx, dy) of the eight directions: even ones raise the square index, odd ones lower it.
constexpr int DIRECTION_DX[8] = {1, -1, -1, 1, 1, -1, 0, 0};
// The index changes by 5 * dy + dx: 6, -6, 4, -4, 1, -1, 5, -5 in this order.
constexpr int DIRECTION_DY[8] = {1, -1, 1, -1, 0, 0, 1, -1};

AttackTables MakeTables()
{
    AttackTables t{};
    for (int square = 0; square < SQUARES; ++square) {
        const int x = FileOf(square), y = RankOf(square);
        for (int code = 2; code <= MAX_PIECE_CODE; ++code) {
            const int type = TypeOf(code);
            if (type == KA || type == HI) continue;
            for (const Displacement* d = movementTables.list[code]; d->dx != 0 || d->dy != 0; ++d) {
                // The long-range lines of UM and RY come from the rays; only their steps here.
                if (d->dx > 1 || d->dx < -1 || d->dy > 1 || d->dy < -1) continue;
                if (IsOnBoard(x + d->dx, y + d->dy))
                    t.step[code][square] |= Bit(SquareOf(x + d->dx, y + d->dy));
            }
        }
        for (int dir = 0; dir < 8; ++dir)
            for (int k = 1; IsOnBoard(x + k * DIRECTION_DX[dir], y + k * DIRECTION_DY[dir]); ++k)
                t.ray[dir][square] |=
                    Bit(SquareOf(x + k * DIRECTION_DX[dir], y + k * DIRECTION_DY[dir]));
        // Copied from the king's steps, so it must follow the loop over codes that fills them.
        t.kingZone[square] = t.step[PieceCode(OU, SENTE)][square];
    }
    return t;
}

const AttackTables tables = MakeTables();

inline Bitboard RayAttacks(int dir, int square, Bitboard occupied)
{
    const Bitboard ray = tables.ray[dir][square];
    const Bitboard blockers = ray & occupied;
    // An empty set has no first blocker: the bit scan would give an index outside the table.
    if (!blockers) return ray;
    // The nearest blocker is the lowest bit on a rising ray, the highest on a falling one.
    const int first = (dir & 1) == 0 ? LowestSquare(blockers) : HighestSquare(blockers);
    // The blocker's own ray is the part hidden behind it. Direction 4 from square 10 covers 11 to
    // 14; a blocker on 12 removes 13 and 14, leaving 11 and 12. The blocker's square stays in,
    // whichever side owns it.
    return ray ^ tables.ray[dir][first];
}

}  // namespace

const AttackTables& attackTables = tables;

Bitboard BishopAttacks(int square, Bitboard occupied)
{
    return RayAttacks(0, square, occupied) | RayAttacks(1, square, occupied) |
           RayAttacks(2, square, occupied) | RayAttacks(3, square, occupied);
}

Bitboard RookAttacks(int square, Bitboard occupied)
{
    return RayAttacks(4, square, occupied) | RayAttacks(5, square, occupied) |
           RayAttacks(6, square, occupied) | RayAttacks(7, square, occupied);
}

Bitboard AttacksOf(int code, int square, Bitboard occupied)
{
    switch (TypeOf(code)) {
    case KA: return BishopAttacks(square, occupied);
    case HI: return RookAttacks(square, occupied);
    case UM: return BishopAttacks(square, occupied) | tables.step[code][square];
    case RY: return RookAttacks(square, occupied) | tables.step[code][square];
    default: return tables.step[code][square];
    }
}

}  // namespace strong
