#pragma once

#include <cstdint>

#include "engine/strong/bitboard.h"
#include "rules/move.h"

namespace strong {

// A move in 16 bits: origin square 0..24, or 25 + type (FU..KI) for a drop, in bits 0-4; the
// destination in bits 5-9; promotion in bit 10. Zero is no move (origin and destination differ
// in every real move).
using SMove = std::uint16_t;
constexpr SMove NO_MOVE = 0;
constexpr int DROP_BASE = 25;

constexpr SMove MakeBoardMove(int from, int to, bool promote = false)
{
    return SMove(from | to << 5 | (promote ? 1 << 10 : 0));
}
constexpr SMove MakeDrop(int type, int to) { return SMove((DROP_BASE + type) | to << 5); }
constexpr int FromOf(SMove m) { return m & 31; }
constexpr int ToOf(SMove m) { return (m >> 5) & 31; }
constexpr bool IsDropMove(SMove m) { return FromOf(m) >= DROP_BASE; }
constexpr int DroppedType(SMove m) { return FromOf(m) - DROP_BASE; }
constexpr bool PromotesMove(SMove m) { return (m & (1 << 10)) != 0; }

// Conversions to and from the rules core's move.
inline Move ToRulesMove(SMove m)
{
    const int to = ToOf(m);
    if (IsDropMove(m)) return Move::Drop(DroppedType(m), FileOf(to), RankOf(to));
    const int from = FromOf(m);
    return Move::BoardMove(FileOf(from), RankOf(from), FileOf(to), RankOf(to), PromotesMove(m));
}
inline SMove FromRulesMove(Move m)
{
    if (m.IsNone() || !IsOnBoard(m.toX, m.ToRank())) return NO_MOVE;
    const int to = SquareOf(m.toX, m.ToRank());
    if (m.IsDrop())
        return (m.DropType() >= FU && m.DropType() <= KI) ? MakeDrop(m.DropType(), to) : NO_MOVE;
    if (!IsOnBoard(m.fromX, m.fromY)) return NO_MOVE;
    return MakeBoardMove(SquareOf(m.fromX, m.fromY), to, m.Promotes());
}

constexpr int MAX_MOVES = 256;
struct MoveList {
    SMove moves[MAX_MOVES];
    int size = 0;
    void Add(SMove m) { moves[size++] = m; }
};

}  // namespace strong
