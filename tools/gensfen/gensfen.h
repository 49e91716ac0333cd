#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Training data by self-play: the strong player against itself from random openings, at a
// fixed depth, every position after the opening written with the search's value and the game's
// result (see training_record.h); optionally only from balanced openings, with the first moves
// varied among near-best ones, and with decided games ended early. With an opponent, the strong
// player meets that USI engine instead, on a side drawn for each game, and only its own
// positions are written. Game i of the whole run (0..games-1) belongs to shard i % shards + 1 and
// draws its opening and its varied moves from (seed, i) alone, so that the shards of a run are
// disjoint and together make exactly the games of the run in one piece.
struct GensfenSettings {
    int games = 100;
    int shard = 1;  // 1..shards
    int shards = 1;
    std::uint64_t seed = 1;
    int depth = 6;
    int randomPlies = 8;  // uniformly random legal moves before the player's
    int maxPlies = 256;   // a game this long is a draw
    // 0: off. Else a game whose first search values the position beyond this many centipawns
    // either way is dropped: the openings that random moves have already decided teach little.
    int openingMargin = 0;
    // 0: off. Else a search value this far from even ends the game, won by the side ahead: the
    // rest of a decided game would only add more of the same.
    int resignValue = 0;
    // 0: off. Else in the first varyPlies plies after the opening the player's move is drawn,
    // all alike, among its best varyLines moves (MultiPV) that the search values within
    // varyMargin centipawns of the best: distinct games, even from one opening, without the
    // blunders of random moves. The record keeps the best move's value.
    int varyPlies = 0;
    int varyLines = 4;
    int varyMargin = 50;
    std::string evalFile;  // empty: the fitted evaluation; else a network's name (NamedNetwork)
    std::vector<std::string> opponent;         // empty: self-play; else a program and its arguments
    std::vector<std::string> opponentOptions;  // NAME=VALUE, sent to it as setoption
    std::string opponentGo = "nodes 10000";    // how it searches a move: the words after "go"
};

struct GensfenSummary {
    int games = 0;
    long long positions = 0;
    int wins[2] = {0, 0};  // sente, gote
    int draws = 0;
    int unbalanced = 0;  // openings dropped by openingMargin
};

// Plays the shard's games and writes their records, a game's at a time; false with the reason on
// a bad setting, or when a write fails: the run stops there, and summary counts the games and
// positions written whole before it.
bool GenerateTrainingData(const GensfenSettings& settings, std::ostream& out,
                          GensfenSummary& summary, std::string& error);
