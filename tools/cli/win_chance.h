#pragma once

#include <cmath>

// A value in centipawns as the chance of winning for the side it belongs to, on 0..1:
// 1 / (1 + exp(-value / WIN_CHANCE_SCALE)).
//
// The scale is fitted to our own games: the 2,480,269 positions of the network's self-play
// records n2047 and n2049 in tools/train/data (depth 8, each position's search value and its
// game's result, a draw counting one half; values of 3000 and beyond, where those games were
// resigned, left out), by least cross-entropy with tools/cli/fit_win_chance.py: 257.9
// (loss 0.33703; 0.33925 at the trainer's 300). The games against Fairy-Stockfish (f2059) give
// 287.9.
constexpr double WIN_CHANCE_SCALE = 258.0;

inline double WinChance(double centipawns)
{
    return 1.0 / (1.0 + std::exp(-centipawns / WIN_CHANCE_SCALE));
}
