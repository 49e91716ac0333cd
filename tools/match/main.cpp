#include <algorithm>
#include <fstream>
#include <ios>
#include <iostream>
#include <memory>
#include <vector>

#include "tools/common/replacing_file.h"
#include "tools/match/match_arguments.h"
#include "tools/match/search_balance.h"

// hadrik-match: plays a refereed match between two USI engines and prints its figures.
int main(int argc, char** argv)
{
    constexpr int BAD_INPUT = 2;
    const std::vector<std::string> args(argv + 1, argv + argc);
    MatchCommand command;
    std::string error;
    if (!ParseMatchArguments(args, command, error)) {
        std::cerr << "hadrik-match: " << error << '\n' << MATCH_USAGE;
        return BAD_INPUT;
    }
    if (command.help) {
        std::cout << MATCH_USAGE;
        return 0;
    }
    MatchSettings& settings = command.settings;
    if (!command.openingsPath.empty()) {
        std::ifstream in(command.openingsPath);
        if (!in) {
            std::cerr << "hadrik-match: cannot read the openings file " << command.openingsPath
                      << '\n';
            return BAD_INPUT;
        }
        if (!ReadOpenings(in, settings.game.maxPlies, settings.openings, error)) {
            std::cerr << "hadrik-match: " << command.openingsPath << ": " << error << '\n';
            return BAD_INPUT;
        }
    } else {
        // Many games take a while to find openings for: the search says how far it is.
        const int wanted = (settings.games + 1) / 2;
        // The search that judges the openings takes one core per judge, as many as the games.
        std::vector<std::unique_ptr<SearchBalance>> balances;
        std::vector<OpeningJudge> judges;
        if (command.balanceDepth > 0)
            for (int i = 0; i < std::max(1, settings.concurrency); ++i) {
                balances.push_back(
                    std::make_unique<SearchBalance>(command.balanceDepth, command.balanceMargin));
                judges.push_back([balance = balances.back().get()](const Position& position) {
                    return balance->IsBalanced(position);
                });
            }
        settings.openings = RandomOpenings(
            command.seed, command.openingPlies, wanted,
            [&](int found) {
                if (found % 1000 == 0)
                    std::cerr << "hadrik-match: " << found << " of " << wanted
                              << " openings found\n";
            },
            judges);
        if (settings.openings.empty()) {
            std::cerr << "hadrik-match: no balanced opening of " << command.openingPlies
                      << " plies found\n";
            return BAD_INPUT;
        }
        if (int(settings.openings.size()) < wanted)
            std::cerr << "hadrik-match: only " << settings.openings.size()
                      << " balanced openings of " << command.openingPlies << " plies found for "
                      << settings.games << " games; they are played more than once\n";
    }
    // Written beside an older record file and renamed over it once the match is over, so that a
    // failed write (a full disk, a size limit) leaves the older one as it was.
    ReplacingFile record;
    if (!command.recordPath.empty() && !record.Open(command.recordPath, std::ios::out, error)) {
        std::cerr << "hadrik-match: the record file: " << error << '\n';
        return BAD_INPUT;
    }
    const MatchResult result =
        RunMatch(settings, std::cout, command.recordPath.empty() ? nullptr : &record.Stream());
    if (!result.error.empty()) {
        std::cerr << "hadrik-match: " << result.error << '\n';
        if (result.recordFailed && record.Replaces())
            std::cerr << "hadrik-match: " << command.recordPath << " is left as it was\n";
        return 1;
    }
    if (!command.recordPath.empty() && !record.Commit(error)) {
        std::cerr << "hadrik-match: the record file: " << error << '\n';
        return 1;
    }
    PrintSummary(settings, result, std::cout);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "hadrik-match: cannot write the summary to the standard output\n";
        return 1;
    }
    return 0;
}
