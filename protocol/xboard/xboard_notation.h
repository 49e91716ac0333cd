#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/players/search_report.h"
#include "rules/notation.h"

// The XBoard protocol's text forms for the 5x5 board.
//
// Squares: file letter a-e from sente's left (USI file 5 is "a"), rank digit 1-5 from sente's
// side (USI rank e is "1"), so sente, XBoard's "white", starts on ranks 1 and 2.
// Moves: "a2a3", "+" appended for a promotion ("=" or nothing for a move that could promote and
// does not); drops "P@c3" with the piece letter in either case.
// FEN: the board as SFEN writes it (ranks from 5 down to 1, files from a to e, "+" before a
// promoted piece), then the pieces in hand in brackets ("[PPs]", "[-]" or "[]"), then the side to
// move, "w" for sente and "b" for gote; any later fields are skipped, the last of them taken as
// the move number when it is a number.

std::string FormatXboardMove(Move move);
// Syntax only: the move may still be illegal in a given position.
bool ParseXboardMove(std::string_view text, Move& out, std::string& error);

// words[start..] hold the FEN, split at the spaces. Fails with a one-line reason.
bool ParseXboardFen(const std::vector<std::string>& words, std::size_t start, SfenPosition& out,
                    std::string& error);
std::string ToXboardFen(const Position& position);

// A score in XBoard's terms: centipawns, or 100000 + N for a mate in N moves (-100000 - N when
// mated; N is 0 when the distance is unknown).
long long XboardScore(const SearchScore& score);
// The protocol's extended thinking line: "ply score centiseconds nodes seldepth nps<TAB>pv", the
// moves in XBoard's notation, then "!" when the score is a lower bound or "?" when it is an upper
// one.
std::string XboardThinkingLine(const SearchIteration& iteration);
