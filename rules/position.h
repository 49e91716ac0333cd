#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/move.h"

using BoardCodes = std::array<std::array<int, BOARD_SIZE>, BOARD_SIZE>;  // [x][y]
using HandCounts = std::array<int, HAND_CODES>;                          // by piece code

// The complete state of a game at one moment, a value type: copying it copies its history.
// Every change of a square or a hand count goes through PutPiece/RemovePiece, which keep the
// hash, the score and the pawn-file flags up to date. One thread uses a position at a time.
class Position {
public:
    // Draws the process-wide hash keys the first time any position is constructed.
    Position();

    void SetStartPosition();
    // Copies the codes and counts in and recomputes hash, score and pawn flags; leaves the side to
    // move, ply and history alone. Codes the rules do not know (1, negative, above 21) are stored
    // as empty squares; counts are kept within 0..7, the range the hash keys cover; the counts of
    // codes 0 and 1 are always 0.
    void SetBoard(const BoardCodes& codes, const HandCounts& hands);
    void GetBoard(BoardCodes& codes, HandCounts& hands) const;
    // Gives the move to the other side without a move, for positions set up from a description
    // with gote to move: the hash takes the side key as if a move had been made; ply and history
    // stay as they are.
    void SetSideToMove(int side);

    int BoardAt(int x, int y) const { return IsOnBoard(x, y) ? board[x][y] : 0; }
    int HandCount(int code) const { return unsigned(code) < unsigned(HAND_CODES) ? hand[code] : 0; }
    int SideToMove() const { return sideToMove; }
    int SideSign() const { return 1 - 2 * sideToMove; }
    int Ply() const { return ply; }
    std::uint64_t Hash() const { return hash; }
    int Score() const { return score; }
    bool PawnOnFile(int side, int x) const { return pawnOnFile[side & 1][x] != 0; }
    const std::vector<HistoryEntry>& History() const { return history; }
    // +1 when sente holds a king (sente has won), -1 when gote does, else 0.
    int Winner() const { return hand[SENTE_KING] > 0 ? 1 : hand[GOTE_KING] > 0 ? -1 : 0; }

    // Legality and enumeration. Both may make and take back a pawn drop internally (the pawn-drop
    // mate test), so they are not const; the position is unchanged on return.
    bool IsLegal(Move move, int flags);
    bool NextMove(Move& move, MoveCursor& cursor, int flags);
    int KingCaptureSearch(int depth, int maxDepth, int alpha, int beta);
    bool IsMated();

    // MakeMove trusts its argument: only moves that IsLegal or NextMove accept may be made.
    bool MakeMove(Move move);
    bool MakeNullMove();
    bool UnmakeMove();

private:
    int RemovePiece(int x, int y);
    void PutPiece(int code, int x, int y);
    void RemoveFromHand(int code);
    void PutToHand(int code);

    // The checks a candidate of NextMove still needs (its origin, piece and displacement come
    // from the tables and the board, so they are known to be sound).
    bool PassesBoardMoveChecks(int code, int fromX, int fromY, int toX, int toY, bool promote,
                               int flags) const;
    bool PassesDropChecks(int code, int toX, int toY, int flags);
    bool IsPawnDropMate(Move drop);
    bool PathIsClear(int fromX, int fromY, int toX, int toY) const;

    bool NextBoardMove(Move& move, MoveCursor& cursor, int flags);
    bool NextDrop(Move& move, MoveCursor& cursor, int flags, int startCode, int startX, int startY);

    // Cells 5..7 of each file are always 0; the hash keys are laid out the same way.
    std::int32_t board[BOARD_SIZE][8] = {};
    std::int32_t hand[HAND_CODES] = {};
    std::int32_t sideToMove = SENTE;
    std::int32_t ply = 0;
    std::uint64_t hash = 0;
    std::int32_t score = 0;
    std::uint8_t pawnOnFile[2][BOARD_SIZE] = {};
    std::vector<HistoryEntry> history;
};

const BoardCodes& StartBoard();
