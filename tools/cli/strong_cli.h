#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/cli/cli_arguments.h"

// The strong player's side of hadrik-cli: "think ... --player strong" and "bench --player strong".
int StrongThinkCommand(const CliArguments& arguments, std::ostream& out, std::ostream& err);
// "eval POS --player strong [--eval-file built-in|PATH]": both evaluations, side to move's view.
int StrongEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int StrongBenchCommand(std::ostream& out, std::ostream& err, bool network);

// The depth "think --player strong" searches to when no --depth is given.
constexpr int STRONG_THINK_DEPTH = 12;

// The nodes of the strong player's benchmark: the bench positions, each searched by a fresh
// player to STRONG_BENCH_DEPTH. It changes exactly when the strong search's behaviour changes.
constexpr int STRONG_BENCH_DEPTH = 13;
// Change it only together with the strong search or its evaluation, and say why in the commit.
constexpr long long STRONG_BENCH_SIGNATURE = 969042;
// The same with the built-in network (bench --player strong --nnue); it follows the network.
constexpr long long STRONG_NNUE_BENCH_SIGNATURE = 3072693;
