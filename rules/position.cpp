#include "rules/position.h"

#include "rules/evaluator.h"
#include "rules/zobrist.h"

namespace {

// [x][y]: x = 0 is file 1, on sente's right; gote's pieces stand on rank 1 (y = 0).
constexpr BoardCodes START_BOARD = {{
    {13, 3, 0, 0, 8},
    {11, 0, 0, 0, 6},
    {5, 0, 0, 0, 4},
    {7, 0, 0, 0, 10},
    {9, 0, 0, 2, 12},
}};

// The codes a square may hold: empty, or a real piece.
bool IsPieceCodeOrEmpty(int code) { return code == 0 || IsPieceCode(code); }

}  // namespace

const BoardCodes& StartBoard() { return START_BOARD; }

Position::Position()
{
    // The first key of a draw is never zero in practice, so zero means "never drawn".
    if (squareKeys[0][0][2] == 0) DrawZobristKeys();
}

void Position::SetStartPosition()
{
    sideToMove = SENTE;
    ply = 0;
    history.clear();
    SetBoard(START_BOARD, HandCounts{});
}

void Position::SetBoard(const BoardCodes& codes, const HandCounts& hands)
{
    BoardCodes sound{};
    HandCounts soundHands{};
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            // Code 1 can come only from an edited board; it has no movement, value or key, so it
            // is kept as the empty square it stands for rather than as a piece nobody owns.
            sound[x][y] = IsPieceCodeOrEmpty(codes[x][y]) ? codes[x][y] : 0;
            board[x][y] = sound[x][y];
        }
    for (int code = FIRST_PIECE_CODE; code < HAND_CODES; ++code)
        soundHands[code] = KeptHandCount(hands[code]);
    for (int code = 0; code < HAND_CODES; ++code) hand[code] = soundHands[code];

    hash = FullHash(sound, soundHands);
    score = FullScore(sound, soundHands);
    for (int side = 0; side < 2; ++side)
        for (int x = 0; x < BOARD_SIZE; ++x) {
            pawnOnFile[side][x] = 0;
            for (int y = 0; y < BOARD_SIZE; ++y)
                if (board[x][y] == PieceCode(FU, side)) pawnOnFile[side][x] = 1;
        }
}

void Position::SetSideToMove(int side)
{
    if ((side & 1) == sideToMove) return;
    sideToMove ^= 1;
    hash ^= sideKey;
}

void Position::GetBoard(BoardCodes& codes, HandCounts& hands) const
{
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) codes[x][y] = board[x][y];
    for (int code = 0; code < HAND_CODES; ++code) hands[code] = hand[code];
}
