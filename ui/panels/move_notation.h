#pragma once

#include <QString>

#include "rules/move.h"
#include "rules/position.h"

// A root move of a search in Japanese notation, e.g. "▲５三歩(43420)": the mark of the side to
// move in `root`, the destination file and rank, the name of the piece before the move (the
// dropped type for a drop, else the piece on the origin square of `root`), then the five move
// numbers back to back (from-x and from-y as signed bytes, to-x, to-rank, promotion 0 or 1).
// Bytes outside the board or the piece types give empty texts, never a failure.
QString MoveNotation(Move move, const Position& root);
