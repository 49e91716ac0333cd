#include "rules/position.h"
#include "rules/score_tables.h"
#include "rules/zobrist.h"

// The four primitives: each changes one square or one hand count and updates hash, score and the
// pawn-file flag with it, so that a move costs a few table reads.

int Position::RemovePiece(int x, int y)
{
    const int code = board[x][y];
    board[x][y] = 0;
    hash ^= squareKeys[x][y][code];
    score -= scoreTables.squareScore[code][x][y];
    // Clears the flag even if another pawn of the side stands on the file (edited positions).
    if (TypeOf(code) == FU) pawnOnFile[OwnerOf(code)][x] = 0;
    return code;
}

void Position::PutPiece(int code, int x, int y)
{
    board[x][y] = code;
    hash ^= squareKeys[x][y][code];
    score += scoreTables.squareScore[code][x][y];
    if (TypeOf(code) == FU) pawnOnFile[OwnerOf(code)][x] = 1;
}

void Position::RemoveFromHand(int code)
{
    const int n = --hand[code];
    hash ^= HandKey(code, n + 1) ^ HandKey(code, n);
    score -= scoreTables.handScore[code];
}

void Position::PutToHand(int code)
{
    const int n = ++hand[code];
    hash ^= HandKey(code, n - 1) ^ HandKey(code, n);
    score += scoreTables.handScore[code];
}

namespace {

// A captured piece goes to hand unpromoted and with its owner changed.
int HandCodeOfCaptured(int captured) { return Unpromoted(captured) ^ 1; }

}  // namespace

bool Position::MakeMove(Move move)
{
    const int toX = move.toX;
    const int toY = move.ToRank();

    int code;
    if (move.IsDrop()) {
        code = sideToMove + 2 * move.DropType();
        RemoveFromHand(code);
    } else {
        code = RemovePiece(move.fromX, move.fromY);
    }
    const int captured = board[toX][toY];
    if (captured != 0) {
        RemovePiece(toX, toY);
        PutToHand(HandCodeOfCaptured(captured));
    }
    if (move.Promotes()) code = Promoted(code);
    PutPiece(code, toX, toY);

    hash ^= sideKey;
    sideToMove ^= 1;
    ++ply;
    history.push_back({move, captured});
    return true;
}

bool Position::MakeNullMove()
{
    hash ^= sideKey;
    sideToMove ^= 1;
    ++ply;
    history.push_back({Move::Pass(), 0});
    return true;
}

bool Position::UnmakeMove()
{
    if (history.empty()) return false;
    const HistoryEntry last = history.back();
    history.pop_back();
    hash ^= sideKey;
    sideToMove ^= 1;
    --ply;

    const Move move = last.move;
    if (move.IsNone()) return true;

    const int toX = move.toX;
    const int toY = move.ToRank();
    int code = RemovePiece(toX, toY);
    if (move.Promotes()) code = Unpromoted(code);
    if (last.captured != 0) {
        PutPiece(last.captured, toX, toY);
        RemoveFromHand(HandCodeOfCaptured(last.captured));
    }
    if (move.IsDrop())
        PutToHand(code);
    else
        PutPiece(code, move.fromX, move.fromY);
    return true;
}
