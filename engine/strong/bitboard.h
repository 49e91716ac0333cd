#pragma once

#include <bit>
#include <cstdint>

#include "rules/move.h"

// Squares and square sets of the strong player. Square s = 5 * y + x, so a set of the 25 squares
// fits in 32 bits; the rank y = 0 is sente's last rank, as in the rules core.
namespace strong {

using Bitboard = std::uint32_t;
constexpr int SQUARES = 25;
constexpr Bitboard ALL_SQUARES = (1u << SQUARES) - 1;

constexpr int SquareOf(int x, int y) { return 5 * y + x; }
constexpr int FileOf(int square) { return square % 5; }
constexpr int RankOf(int square) { return square / 5; }
constexpr Bitboard Bit(int square) { return 1u << square; }
inline int LowestSquare(Bitboard b) { return std::countr_zero(b); }
inline int HighestSquare(Bitboard b) { return 31 - std::countl_zero(b); }
inline int PopLowest(Bitboard& b)
{
    const int square = std::countr_zero(b);
    b &= b - 1;
    return square;
}
// Without the popcount instruction in the target, std::popcount is a library call; the same
// count inline is several times faster.
inline int Count(Bitboard b)
{
#ifdef __POPCNT__
    return std::popcount(b);
#else
    b = b - ((b >> 1) & 0x55555555u);
    b = (b & 0x33333333u) + ((b >> 2) & 0x33333333u);
    return int((((b + (b >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
#endif
}

constexpr Bitboard RankMask(int y) { return 0x1Fu << (5 * y); }
constexpr Bitboard FileMask(int x) { return 0x108421u << x; }

// The attack tables, filled once before main by a static initialiser.
struct AttackTables {
    // The squares a piece code reaches in one step from a square (every code; for KA, HI only
    // the empty set, for UM, RY their king steps).
    Bitboard step[MAX_PIECE_CODE + 1][SQUARES];
    // The ray from a square in each of eight directions, the square itself excluded.
    Bitboard ray[8][SQUARES];
    Bitboard kingZone[SQUARES];  // the king's eight neighbours
};
extern const AttackTables& attackTables;

// Directions 0..3 are the bishop's, 4..7 the rook's; even ones run toward higher squares.
Bitboard BishopAttacks(int square, Bitboard occupied);
Bitboard RookAttacks(int square, Bitboard occupied);
// Every square the piece of the code attacks from the square on the given occupancy.
Bitboard AttacksOf(int code, int square, Bitboard occupied);
// The squares strictly between two squares on one file, rank or diagonal (where a long-range
// check can be blocked); none for squares next to each other or on no common line.
Bitboard Between(int a, int b);

}  // namespace strong
