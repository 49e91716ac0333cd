#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

#include "rules/position.h"

// What one player's search of a bench position gives: its count of work (the classic player's
// evaluations, the strong player's nodes) and its move.
struct BenchResult {
    long long count = 0;
    Move move;
};
using BenchSearch = std::function<BenchResult(const std::vector<Position>& game)>;

// Searches each bench position with a fresh search and prints one line per position,
// "NAME UNIT N seconds S bestmove M", then the total, "TOTAL_LABEL N seconds S UNIT-per-second R";
// the total count is that player's bench signature. Returns the exit status.
int RunBench(std::ostream& out, std::ostream& err, const char* unit, const char* totalLabel,
             const BenchSearch& search);
