#pragma once

#include <cstdint>

#include "engine/strong/bitboard.h"
#include "engine/strong/strong_move.h"
#include "rules/position.h"

namespace strong {

constexpr int MAX_GAME_PLIES = 1024;  // the game before the root and the search line together

// What one move changed on the board and in the hands, for the network's accumulator: up to two
// pieces taken off (the mover, a captured piece), one put on, and one hand count that gained or
// lost its count-th piece (count 0: none).
struct BoardChange {
    std::int8_t removedCode[2];
    std::int8_t removedSquare[2];
    std::int8_t removedCount;
    std::int8_t addedCode;  // 0 after a null move
    std::int8_t addedSquare;
    std::int8_t handOwner;
    std::int8_t handType;
    std::int8_t handCount;
    bool handAdded;
};

// The strong player's board: piece codes as in the rules core, square sets by side and by type,
// hands by side and type (FU..KI), and its own hash. Moves are made and taken back on a stack.
// Unlike the rules core it keeps to strict legality: a move may not leave the mover's king
// attacked.
class SPosition {
public:
    SPosition();
    // From a rules-core position; false when the position has no king of either side or holds
    // more than the stack allows (the strong player then declines it).
    bool Set(const Position& position);
    void SetStart();

    int Side() const { return side; }
    int PieceAt(int square) const { return board[square]; }
    int InHand(int owner, int type) const { return hand[owner][type]; }
    Bitboard Occupied() const { return bySide[0] | bySide[1]; }
    Bitboard Pieces(int owner) const { return bySide[owner]; }
    Bitboard Pieces(int owner, int type) const { return bySide[owner] & byType[type]; }
    int KingSquare(int owner) const { return kingSquare[owner]; }
    std::uint64_t Key() const { return key; }
    int GamePly() const { return ply; }
    std::uint64_t KeyAt(int index) const { return keys[index]; }
    bool CheckAt(int index) const { return checks[index]; }
    bool InCheck() const { return checks[ply]; }
    // What the move into the position at the index changed (index 1..GamePly()).
    const BoardChange& ChangeAt(int index) const { return changes[index]; }

    // The side's pieces that attack the square, on the given occupancy.
    Bitboard AttackersOf(int square, int attacker, Bitboard occupied) const;
    bool IsAttacked(int square, int attacker) const
    {
        return AttackersOf(square, attacker, Occupied()) != 0;
    }

    // Pseudo-legal moves (every rule but the king's safety and the pawn-drop mate, which
    // IsLegalMove checks). GenerateCaptures: captures and promotions only.
    void GenerateAll(MoveList& list) const;
    void GenerateCaptures(MoveList& list) const;
    // The pseudo-legal moves of GenerateAll that give check.
    void GenerateChecks(MoveList& list) const;
    // A pseudo-legal move of GenerateAll: whether it keeps the king and is no pawn-drop mate.
    bool IsLegalMove(SMove move);
    // Any move of the rules (for moves from the tables and from the other thread's line).
    bool IsPseudoLegal(SMove move) const;
    bool HasLegalMove();
    // Whether a check of the side to move leaves the other side no legal move (the pawn-drop
    // mate, illegal, is no such check).
    bool HasMateInOne();
    // The legal moves: GenerateAll's that pass IsLegalMove, in its order.
    void GenerateLegal(MoveList& list);
    bool GivesCheck(SMove move) const;

    void Make(SMove move);
    void Unmake();
    void MakeNull();
    void UnmakeNull();

    std::uint64_t Perft(int depth);

private:
    void Put(int code, int square);
    int Remove(int square);
    // One more or one fewer of a type (FU..KI) in a side's hand, the hash kept with the count.
    void AddToHand(int owner, int type);
    void TakeFromHand(int owner, int type);
    void AddTargets(MoveList& list, int code, int from, Bitboard targets) const;
    // Every move of the pieces on the board.
    void AddBoardMoves(MoveList& list) const;
    // The drops of a piece in hand onto the given empty squares, less those the pawn may not take.
    void AddDrops(MoveList& list, int type, Bitboard targets) const;
    bool DroppedPawnMates(SMove move);
    // Whether the move leaves the other side no legal move.
    bool LeavesNoMove(SMove move);

    struct Undo {
        SMove move;
        std::int8_t captured;
    };

    std::int8_t board[SQUARES] = {};
    Bitboard bySide[2] = {};
    Bitboard byType[PIECE_TYPES] = {};
    std::int8_t hand[2][KI + 1] = {};
    int kingSquare[2] = {-1, -1};
    int side = SENTE;
    int ply = 0;  // index into the stacks
    std::uint64_t key = 0;
    Undo undo[MAX_GAME_PLIES];
    std::uint64_t keys[MAX_GAME_PLIES + 1];
    bool checks[MAX_GAME_PLIES + 1];
    BoardChange changes[MAX_GAME_PLIES + 1];
};

// Keys of the strong player's hash (its own set, drawn from a fixed seed).
struct StrongKeys {
    std::uint64_t square[MAX_PIECE_CODE + 1][SQUARES];
    std::uint64_t hand[2][KI + 1][HASHED_HAND_COUNTS];
    std::uint64_t side;
};
extern const StrongKeys& strongKeys;

}  // namespace strong
