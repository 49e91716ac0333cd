#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "rules/position.h"

// The opening lines a match starts its games from: each a list of USI moves from the start
// position, played once with each engine as sente.
using Opening = std::vector<std::string>;

// Whether a position is fit to start a game from: the side to move is not mated, and a short
// capture search from it finds neither side ahead by more than a pawn in hand.
bool IsBalanced(const Position& position);

// After this many tries in a row without a new opening the openings are taken to have run out.
constexpr int OPENING_TRIES_IN_A_ROW = 2000;

// A further test an opening's final position must pass, after IsBalanced's.
using OpeningJudge = std::function<bool(const Position&)>;

// count distinct balanced openings of plies random moves each, the same for the same seed (and
// judge). Fewer when the moves allow fewer: the search stops once OPENING_TRIES_IN_A_ROW tries
// have found nothing new. progress, when given, hears the number found after every hundredth;
// judge, when given, must find each final position balanced too.
std::vector<Opening> RandomOpenings(std::uint64_t seed, int plies, int count,
                                    const std::function<void(int found)>& progress = nullptr,
                                    const OpeningJudge& judge = nullptr);
// The same openings, judged by as many threads at once as there are judges (each judge is called
// from one thread only; none means no further test). A judge that searches takes most of the
// time, and the lines are drawn and taken in the same order whatever the number of judges.
std::vector<Opening> RandomOpenings(std::uint64_t seed, int plies, int count,
                                    const std::function<void(int found)>& progress,
                                    const std::vector<OpeningJudge>& judges);

// Bounds on an openings file, far past any real one: the bytes of a line (a file without
// newlines is refused at once) and the openings it holds.
constexpr std::size_t MAX_OPENING_LINE_BYTES = 64 * 1024;
constexpr std::size_t MAX_OPENINGS = 1000000;

// One opening a line: USI moves, optionally after "startpos moves"; blank lines and lines that
// start with '#' are skipped. False, with the line and the fault in error, on an illegal move, an
// opening that has already ended the game (a fourfold repetition within it, a mate at its end, or
// more than maxPlies moves when maxPlies is set), a line past the bounds, or when there is no
// line; out is then left as it was.
bool ReadOpenings(std::istream& in, int maxPlies, std::vector<Opening>& out, std::string& error);
