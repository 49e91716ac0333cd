/*
 * Builds single record lines as strings; a move line needs the position after the move, and adding
 * lines to a record is left to the caller.
 */
#include "app/csa_record.h"

#include <cstdio>

namespace {

constexpr const char* PIECE_NAMES[PIECE_TYPES] = {"",   "FU", "GI", "KA", "HI", "KI",
                                                  "OU", "TO", "NG", "UM", "RY"};

}  // namespace

std::string CsaNameLine(int side, bool computer)
{
    return std::string(side == SENTE ? "N+" : "N-") + (computer ? COMPUTER_NAME : "");
}

std::string CsaMoveLine(Move move, const Position& after)
{
    // The turn has already passed on, so gote to move means sente made this move.
    const char sign = after.SideToMove() == GOTE ? '+' : '-';
    // Squares count from 0 but print from 1, so fromX 4 gives 5; a drop prints 00.
    const int fromFile = move.IsDrop() ? 0 : move.fromX + 1;
    const int fromRank = move.IsDrop() ? 0 : move.fromY + 1;
    const int code = after.BoardAt(move.toX, move.ToRank());  // 0 outside the board
    char line[32];
    std::snprintf(line, sizeof line, "%c%d%d%d%d%s", sign, fromFile, fromRank, move.toX + 1,
                  move.ToRank() + 1, PIECE_NAMES[TypeOf(code)]);
    return line;
}

std::string CsaTimeLine(int chargedSeconds) { return "T" + std::to_string(chargedSeconds); }
