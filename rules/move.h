#pragma once

#include <cstdint>

// Sides, squares and piece codes shared by the whole program.
//
// A square is (x, y): x = file digit - 1, y = rank digit - 1. Sente moves toward y = 0.
// A piece code is 2 * type + side; promotion adds 12 (FU..HI only); code 0 is an empty square.
constexpr int SENTE = 0;
constexpr int GOTE = 1;
constexpr int BOARD_SIZE = 5;

// clang-format off: the types in rows, unpromoted then promoted
enum PieceType : int {
    NO_PIECE = 0,
    FU = 1,
    GI = 2,
    KA = 3,
    HI = 4,
    KI = 5,
    OU = 6,
    TO = 7,
    NG = 8,
    UM = 9,
    RY = 10,
};
// clang-format on
constexpr int PIECE_TYPES = 11;     // types 0..10
constexpr int MAX_PIECE_CODE = 21;  // gote RY
constexpr int PROMOTION_STEP = 12;  // code + 12 promotes FU, GI, KA, HI
constexpr int HAND_CODES = 14;      // hand counts are indexed by codes 0..13
constexpr int MAX_HAND_COUNT = 7;  // the most pieces of a kind a hand holds and the keys tell apart
constexpr int HASHED_HAND_COUNTS = MAX_HAND_COUNT + 1;  // counts 0..MAX_HAND_COUNT have keys
constexpr int SENTE_KING = 2 * OU + SENTE;
constexpr int GOTE_KING = 2 * OU + GOTE;

constexpr int PieceCode(int type, int side) { return 2 * type + side; }
constexpr int TypeOf(int code) { return code / 2; }
constexpr int OwnerOf(int code) { return code & 1; }
// The codes of real pieces, 2 (sente FU) to 21 (gote RY); 0 is empty and 1 is no piece at all.
constexpr int FIRST_PIECE_CODE = PieceCode(FU, SENTE);
constexpr bool IsPieceCode(int code) { return code >= FIRST_PIECE_CODE && code <= MAX_PIECE_CODE; }
// FU, GI, KA and HI of either side, before promotion.
constexpr bool CanPromote(int code) { return TypeOf(code) >= FU && TypeOf(code) <= HI; }
// TO, NG, UM and RY of either side.
constexpr bool IsPromoted(int code) { return TypeOf(code) >= TO; }
// Promotion and its undoing. Promoted and PromotedType take only what CanPromote accepts;
// Unpromoted leaves a piece that is not promoted as it is (a captured piece goes to hand so).
constexpr int Promoted(int code) { return code + PROMOTION_STEP; }
constexpr int PromotedType(int type) { return type + PROMOTION_STEP / 2; }
constexpr int Unpromoted(int code) { return IsPromoted(code) ? code - PROMOTION_STEP : code; }
// KA, HI, UM and RY of either side: every square strictly between origin and destination must
// be empty.
constexpr bool IsSlidingPiece(int code)
{
    const int type = TypeOf(code);
    return type == KA || type == HI || type == UM || type == RY;
}
// The pieces a hand holds, FU to KI, and the first and last code a side can drop.
constexpr int FirstDropCode(int side) { return PieceCode(FU, side); }
constexpr int LastDropCode(int side) { return PieceCode(KI, side); }
constexpr bool IsOnBoard(int x, int y) { return unsigned(x) < 5u && unsigned(y) < 5u; }
// The mover's last rank, which is the whole promotion zone of this game.
constexpr int LastRank(int side) { return side == SENTE ? 0 : 4; }
// The promotion rule: a piece that can promote may do so on a move that enters, leaves or moves
// within its owner's promotion zone.
constexpr bool MayPromote(int code, int fromY, int toY)
{
    return CanPromote(code) && (fromY == LastRank(OwnerOf(code)) || toY == LastRank(OwnerOf(code)));
}
// A pawn on its owner's last rank could never move again, so it may only get there promoted
// (and is never dropped there).
constexpr bool MustPromote(int code, int toY)
{
    return TypeOf(code) == FU && toY == LastRank(OwnerOf(code));
}
// A hand count as a position keeps it: within 0..MAX_HAND_COUNT, the counts the keys tell apart.
constexpr int KeptHandCount(int count)
{
    return count < 0 ? 0 : count > MAX_HAND_COUNT ? MAX_HAND_COUNT : count;
}

// A move, drop or pass in four signed bytes, copied as one 4-byte unit:
//   byte 0 fromX   origin file 0..4, or negative (0xFF) for a drop
//   byte 1 fromY   origin rank 0..4, or the dropped type 1..5 (FU, GI, KA, HI, KI)
//   byte 2 toX     destination file 0..4; negative (0xFF) marks a pass, or an empty killer or
//                  table slot ("no move"), which is never played
//   byte 3 toY     bits 0-6 destination rank 0..4, bit 7 (0x80) promotion
// Two moves are equal when all four bytes are equal.
struct Move {
    std::int8_t fromX = 0;
    std::int8_t fromY = 0;
    std::int8_t toX = 0;
    std::int8_t toY = 0;

    static constexpr int PROMOTE_BIT = 0x80;

    static constexpr Move BoardMove(int fromX, int fromY, int toX, int toY, bool promote = false)
    {
        return {std::int8_t(fromX), std::int8_t(fromY), std::int8_t(toX),
                std::int8_t(toY | (promote ? PROMOTE_BIT : 0))};
    }
    static constexpr Move Drop(int type, int toX, int toY)
    {
        return {std::int8_t(-1), std::int8_t(type), std::int8_t(toX), std::int8_t(toY)};
    }
    // The pass of null-move pruning; the same bytes mark "no move" in killer and table slots.
    static constexpr Move Pass() { return {0, 0, std::int8_t(-1), std::int8_t(-1)}; }
    static constexpr Move NoMove() { return Pass(); }
    // All four bytes zero: the best move a search reports before it has searched a root move,
    // and what "0000" reads as. File 1, rank 1 to itself: never legal.
    static constexpr Move Unset() { return {}; }

    constexpr bool IsDrop() const { return fromX < 0; }
    // A pass or an empty slot: byte 2 negative.
    constexpr bool IsNone() const { return toX < 0; }
    constexpr bool IsUnset() const { return fromX == 0 && fromY == 0 && toX == 0 && toY == 0; }
    // A board move or a drop, neither a pass, "no move" nor unset; it may still be illegal.
    constexpr bool NamesAMove() const { return !IsNone() && !IsUnset(); }
    constexpr int DropType() const { return fromY; }
    constexpr int ToRank() const { return toY & 0x7F; }
    constexpr bool Promotes() const { return (toY & PROMOTE_BIT) != 0; }
    constexpr Move WithPromotion() const
    {
        return {fromX, fromY, toX, std::int8_t(toY | PROMOTE_BIT)};
    }

    friend constexpr bool operator==(const Move&, const Move&) = default;
};
static_assert(sizeof(Move) == 4);

// The resumable state of NextMove, opaque to callers; all zero before the first call.
//   phase 0 (board moves): x, y = origin of the move last yielded, index = displacement index in
//     the piece's table, state = variant last yielded (0 promoting, 1 plain)
//   phase 1 (drops): x, y = destination of the drop last yielded, index = code dropped,
//     state = 16 + a leftover the drop phase ignores
// phase = state / 16, variant = state % 16.
struct MoveCursor {
    std::int8_t x = 0;
    std::int8_t y = 0;
    std::int8_t index = 0;
    std::int8_t state = 0;
};

// One move made on a position: the move exactly as made and the code it captured (0 for none
// and for a pass).
struct HistoryEntry {
    Move move;
    std::int32_t captured = 0;
};

// IsLegal and NextMove flag: only moves that capture an opponent piece.
constexpr int CAPTURES_ONLY = 1;
