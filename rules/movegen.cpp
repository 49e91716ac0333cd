#include "rules/movement_tables.h"
#include "rules/position.h"

// Legality and the lazy move enumerator. There is no check test: a move that leaves the mover's
// king attacked is legal, and the capture of a king ends the game. The only look-ahead is the
// two-ply IsMated, which serves the pawn-drop mate rule and the end of the game.

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

bool IsUnpromotedPawn(int code) { return TypeOf(code) == FU; }

}  // namespace

bool Position::PathIsClear(int fromX, int fromY, int toX, int toY) const
{
    const int sx = Sign(toX - fromX);
    const int sy = Sign(toY - fromY);
    for (int x = fromX + sx, y = fromY + sy; x != toX || y != toY; x += sx, y += sy)
        if (board[x][y] != 0) return false;
    return true;
}

bool Position::IsPawnDropMate(Move drop)
{
    const int front = drop.ToRank() + (sideToMove == SENTE ? -1 : 1);
    const int enemyKing = PieceCode(OU, sideToMove ^ 1);
    if (BoardAt(drop.toX, front) != enemyKing) return false;
    MakeMove(drop);
    const bool mated = IsMated();
    UnmakeMove();
    return mated;
}

// The checks of a board move whose origin holds the mover's piece and whose displacement comes
// from the piece's table: the promotion rule, no capture of one's own piece, a capture when
// captures are asked for, a clear path for sliding pieces, and no unpromoted pawn on the last
// rank.
bool Position::PassesBoardMoveChecks(int code, int fromX, int fromY, int toX, int toY, bool promote,
                                     int flags) const
{
    if (promote && !MayPromote(code, fromY, toY)) return false;
    const int target = board[toX][toY];
    if (target != 0 && OwnerOf(target) == sideToMove) return false;
    if ((flags & CAPTURES_ONLY) && target == 0) return false;
    if (IsSlidingPiece(code) && !PathIsClear(fromX, fromY, toX, toY)) return false;
    if (MustPromote(code, toY) && !promote) return false;
    return true;
}

// The checks of a drop of a piece the mover holds: an empty destination, never a capture, and
// for a pawn no second unpromoted pawn on the file, not on the last rank, and no pawn-drop mate.
bool Position::PassesDropChecks(int code, int toX, int toY, int flags)
{
    if (board[toX][toY] != 0) return false;
    if (flags & CAPTURES_ONLY) return false;
    if (!IsUnpromotedPawn(code)) return true;
    if (pawnOnFile[sideToMove][toX]) return false;
    if (MustPromote(code, toY)) return false;  // a drop never promotes
    return !IsPawnDropMate(Move::Drop(FU, toX, toY));
}

bool Position::IsLegal(Move move, int flags)
{
    const int toX = move.toX;
    const int toY = move.ToRank();
    if (!IsOnBoard(toX, toY)) return false;

    int code;
    if (move.IsDrop()) {
        code = sideToMove + 2 * move.DropType();
    } else {
        if (!IsOnBoard(move.fromX, move.fromY)) return false;
        code = board[move.fromX][move.fromY];
    }

    if (move.Promotes() && (move.IsDrop() || !MayPromote(code, move.fromY, toY))) return false;

    if (code == 0 || OwnerOf(code) != sideToMove) return false;
    if (move.IsDrop()) {
        // Also refuses a dropped type outside the hand codes, so hand[] is never read outside.
        if (unsigned(code) >= unsigned(HAND_CODES) || hand[code] <= 0) return false;
        return PassesDropChecks(code, toX, toY, flags);
    }

    const int dx = toX - move.fromX;
    const int dy = toY - move.fromY;
    bool inTable = false;
    for (const Displacement* d = movementTables.list[code]; d->dx != 0 || d->dy != 0; ++d)
        if (d->dx == dx && d->dy == dy) {
            inTable = true;
            break;
        }
    if (!inTable) return false;
    return PassesBoardMoveChecks(code, move.fromX, move.fromY, toX, toY, move.Promotes(), flags);
}

bool Position::NextMove(Move& move, MoveCursor& cursor, int flags)
{
    const int phase = cursor.state / 16;
    const bool fresh = (cursor.x == 0 && cursor.y == 0 && cursor.index == 0 && cursor.state == 0);
    if (!fresh && phase == 1) {
        // A stale cursor naming a code the side cannot drop starts the drop phase afresh.
        const int code = cursor.index;
        if (code >= FirstDropCode(sideToMove) && code <= LastDropCode(sideToMove) &&
            OwnerOf(code) == sideToMove && IsOnBoard(cursor.x, cursor.y))
            return NextDrop(move, cursor, flags, code, cursor.x, cursor.y + 1);
        return NextDrop(move, cursor, flags, FirstDropCode(sideToMove), 0, 0);
    }
    MoveCursor boardCursor = cursor;
    if (fresh || phase != 0) {
        boardCursor = {};
        boardCursor.state = -1;  // before the first variant of square (0, 0)'s first displacement
    }
    if (NextBoardMove(move, boardCursor, flags)) {
        cursor = boardCursor;
        return true;
    }
    return NextDrop(move, cursor, flags, FirstDropCode(sideToMove), 0, 0);
}

// Board moves: origin file x (outer) and rank y (inner); each displacement in table order; the
// promoting variant before the plain one. Resumes after the variant the cursor names.
bool Position::NextBoardMove(Move& move, MoveCursor& cursor, int flags)
{
    int startX = cursor.x, startY = cursor.y, startIndex = cursor.index;
    int startVariant = cursor.state % 16 + 1;
    if (!IsOnBoard(startX, startY) || startIndex < 0 || startIndex >= MAX_DISPLACEMENTS - 1 ||
        startVariant < 0 || startVariant > 2)
        startX = startY = startIndex = startVariant = 0;

    for (int x = startX; x < BOARD_SIZE; ++x) {
        for (int y = (x == startX ? startY : 0); y < BOARD_SIZE; ++y) {
            const bool resumeHere = (x == startX && y == startY);
            const int code = board[x][y];
            if (code == 0 || OwnerOf(code) != sideToMove) continue;
            const Displacement* list = movementTables.list[code];
            for (int i = resumeHere ? startIndex : 0; list[i].dx != 0 || list[i].dy != 0; ++i) {
                const int toX = x + list[i].dx;
                const int toY = y + list[i].dy;
                if (!IsOnBoard(toX, toY)) continue;
                for (int variant = (resumeHere && i == startIndex) ? startVariant : 0; variant < 2;
                     ++variant) {
                    const bool promote = variant == 0;
                    if (!PassesBoardMoveChecks(code, x, y, toX, toY, promote, flags)) continue;
                    move = Move::BoardMove(x, y, toX, toY, promote);
                    cursor = {std::int8_t(x), std::int8_t(y), std::int8_t(i), std::int8_t(variant)};
                    return true;
                }
            }
        }
    }
    return false;
}

// Drops: FU, GI, KA, HI, KI in this order, each the side holds; destination file x (outer) and
// rank y (inner). Starts at (startX, startY) of startCode; a rank of 5 moves on to the next file.
bool Position::NextDrop(Move& move, MoveCursor& cursor, int flags, int startCode, int startX,
                        int startY)
{
    if (flags & CAPTURES_ONLY) return false;  // a drop never captures
    for (int code = startCode; code <= LastDropCode(sideToMove); code += 2) {
        if (hand[code] <= 0) {
            startX = startY = 0;
            continue;
        }
        for (int x = startX; x < BOARD_SIZE; ++x) {
            for (int y = (x == startX ? startY : 0); y < BOARD_SIZE; ++y) {
                if (!PassesDropChecks(code, x, y, flags)) continue;
                move = Move::Drop(TypeOf(code), x, y);
                cursor = {std::int8_t(x), std::int8_t(y), std::int8_t(code), 16};
                return true;
            }
        }
        startX = startY = 0;
    }
    return false;
}

int Position::KingCaptureSearch(int depth, int maxDepth, int alpha, int beta)
{
    if (hand[SENTE_KING] > 0) return SideSign();
    if (hand[GOTE_KING] > 0) return -SideSign();
    if (depth == maxDepth) return 0;
    int best = alpha;
    Move move;
    MoveCursor cursor;
    while (NextMove(move, cursor, 0)) {
        MakeMove(move);
        const int v = -KingCaptureSearch(depth + 1, maxDepth, -beta, -best);
        UnmakeMove();
        if (v > best) best = v;
        if (best >= beta) break;
    }
    return best;
}

bool Position::IsMated() { return KingCaptureSearch(0, 2, -1, 0) < 0; }
