#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "analyse RECORD [--movetime SECONDS] [--depth N] [--threads N] [--multipv N] [--kif FILE]
// [--graph FILE.svg]": the game of a CSA, KIF or USI record analysed move by move by the strong
// player; the table on out, a progress bar on err while it works when err is a terminal.
int AnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool progressBar);

// The time per position when neither --movetime nor --depth is given.
constexpr double DEFAULT_ANALYSIS_SECONDS = 1.0;
