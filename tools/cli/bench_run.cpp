/*
 * Replays each bench position into a game, times the caller's search on it and prints its line at
 * once, adding counts and seconds up for the closing total line.
 */
#include "tools/cli/bench_run.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "rules/notation.h"
#include "tools/cli/bench_positions.h"
#include "tools/cli/cli_arguments.h"

int RunBench(std::ostream& out, std::ostream& err, const char* unit, const char* totalLabel,
             const BenchSearch& search)
{
    long long total = 0;
    double totalSeconds = 0;
    for (const BenchPosition& b : BENCH_POSITIONS) {
        std::vector<Position> game;
        std::string error;
        // A position that fails to parse ends the run here: lines already printed stay, but no
        // total follows.
        if (!ParseGame(SplitWords(b.position), 0, true, game, error))
            return ReportBadInput(err, "bench position: " + error);
        // The clock starts after parsing, so the rate covers the search alone.
        const auto start = std::chrono::steady_clock::now();
        const BenchResult result = search(game);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += result.count;
        totalSeconds += seconds;
        char line[160];
        std::snprintf(line, sizeof line, "%-12s %s %10lld seconds %7.3f bestmove %s\n", b.name,
                      unit, result.count, seconds, FormatMove(result.move).c_str());
        out << line;
    }
    char line[160];
    // A zero time gives rate 0 instead of a division by zero; 3000 nodes in 1.5 seconds print
    // 2000.
    std::snprintf(line, sizeof line, "%s %lld seconds %.3f %s-per-second %.0f\n", totalLabel, total,
                  totalSeconds, unit, totalSeconds > 0 ? total / totalSeconds : 0.0);
    out << line;
    return 0;
}
